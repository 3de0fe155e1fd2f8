/*
 * Reads, checks and writes which ingredients a composed product accepts in each composition
 * operation. CarregarOperacoes supplies the active operations, and CarregarLinhas folds the
 * table's rows into screen lines with one flag per operation, in that same order. Gravar turns the
 * operator's input back into rows, after using DescricaoProduto to confirm the ingredient and
 * FormaCiclo to refuse a loop. Operation 0 means every operation, and both the reading and the
 * writing side must honour it.
 */
#include "backoffice/config/RestricaoComposicao.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace RestricaoComposicao {

namespace {

const QString kProdutoInvalido = QStringLiteral("Código de Produto inválido.");

// A typed whole number; none when empty or not a number.
std::optional<int> numero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

bool CarregarOperacoes(int LOJ_CODIGO, std::vector<Operacao> &Operacoes)
{
    Operacoes.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO, COP_DESCRICAOTELA FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ "
                                             "AND COP_ATIVO = 'S' ORDER BY COP_PRIORIDADE, COP_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        Operacoes.push_back({int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger()),
                             ds->FieldByName(QStringLiteral("COP_DESCRICAOTELA")).asString()});
    return true;
}

// None covers both a missing product and a failed query, so Gravar refuses the ingredient in
// either case.
std::optional<QString> DescricaoProduto(int LOJ_CODIGO, int PRO_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"PRO", PRO_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
}

bool CarregarLinhas(int LOJ_CODIGO, int PRO_CODIGO, const std::vector<Operacao> &Operacoes, std::vector<Linha> &Linhas)
{
    Linhas.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CPC_CODPRODUTO, C.COP_CODIGO, C.CPC_PRIORIDADE, C.CPC_REPETIR, C.CPC_QTDELANCTO, "
                                             "P.PRO_DESCRICAO FROM CONFIGPRODUTOCOMPOSICAO C LEFT JOIN CADPRODUTO P ON "
                                             "P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRO_CODIGO = C.CPC_CODPRODUTO "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND C.PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"PRO", PRO_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    // The operations of each ingredient, priority and repeat flag (whatever the quantity).
    using ChaveOperacoes = std::tuple<int, int, bool>;
    // The quantity is left out of this key but is part of the line key below. Rows for ingredient
    // 12, priority 1, no repeat, with operation 3 at quantity 2 and operation 5 at quantity 4,
    // give two lines, and both show operations 3 and 5.
    std::map<ChaveOperacoes, std::set<int>> operacoes;
    // The key also sets the order of the lines: by ingredient, then non-repeating before
    // repeating, then quantity, then priority.
    std::map<std::tuple<int, bool, int, int>, Linha> linhas; // ingredient, repeat, quantity, priority
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CPC_CODPRODUTO = int(ds->FieldByName(QStringLiteral("CPC_CODPRODUTO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        // The code is padded to five characters so the descriptions line up: 42 becomes "42",
        // three spaces, then " - ". A longer code is not cut.
        l.Descricao = QString::number(l.CPC_CODPRODUTO).leftJustified(5) + QStringLiteral(" - ") + l.PRO_DESCRICAO;
        l.CPC_PRIORIDADE = int(ds->FieldByName(QStringLiteral("CPC_PRIORIDADE")).asInteger());
        l.CPC_REPETIR = ds->FieldByName(QStringLiteral("CPC_REPETIR")).asString().trimmed().toUpper() == QLatin1String("S");
        l.CPC_QTDELANCTO = int(ds->FieldByName(QStringLiteral("CPC_QTDELANCTO")).asInteger());
        operacoes[{l.CPC_CODPRODUTO, l.CPC_PRIORIDADE, l.CPC_REPETIR}].insert(int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger()));
        // emplace keeps the first row of each key; later rows that differ only in the operation
        // add nothing but their entry in `operacoes`.
        linhas.emplace(std::tuple{l.CPC_CODPRODUTO, l.CPC_REPETIR, l.CPC_QTDELANCTO, l.CPC_PRIORIDADE}, l);
    }
    for (auto &[chave, l] : linhas) {
        const std::set<int> &ops = operacoes[{l.CPC_CODPRODUTO, l.CPC_PRIORIDADE, l.CPC_REPETIR}];
        // One flag per active operation, in the caller's order. With operations 3 and 5 active, a
        // set holding 3 gives true, false; a set holding 0 gives true, true.
        for (const Operacao &o : Operacoes)
            l.Operacoes.push_back(ops.count(o.COP_CODIGO) > 0 || ops.count(0) > 0);
        Linhas.push_back(l);
    }
    return true;
}

// Walks down from the ingredient one level at a time, looking for the composed product. With 20
// being added to 10, where 20 contains 30 and 30 contains 10, the first level yields 30 and the
// second meets 10, so the answer is true.
bool FormaCiclo(int PRO_CODIGO, int CPC_CODPRODUTO)
{
    // Products already seen are not expanded again, which ends the walk even when the stored data
    // already contain a loop.
    std::set<int> vistos{CPC_CODPRODUTO};
    std::vector<int> nivel{CPC_CODPRODUTO};
    while (!nivel.empty()) {
        std::vector<int> proximo;
        for (int produto : nivel) {
            DataSetPtr ds;
            if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT CPC_CODPRODUTO FROM CONFIGPRODUTOCOMPOSICAO WHERE PRO_CODIGO = :PRO"), ds,
                                      TMDDatabase::ibtAuxiliar, {{"PRO", produto}})
                != TMDDatabase::rsOk)
                return true; // unknown: refuse rather than store a cycle
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const int ingrediente = int(ds->FieldByName(QStringLiteral("CPC_CODPRODUTO")).asInteger());
                if (ingrediente == PRO_CODIGO)
                    return true;
                if (vistos.insert(ingrediente).second)
                    proximo.push_back(ingrediente);
            }
        }
        nivel = std::move(proximo);
    }
    return false;
}

// The checks run in a fixed order and the first failure returns with the field to focus, so the
// operator sees one message at a time. Nothing is written until all of them pass.
ResultadoGravacao Gravar(const Gravacao &g)
{
    // Text that is not a whole number, such as "12a", is refused with the same message as an empty
    // field.
    const std::optional<int> ingrediente = numero(g.CPC_CODPRODUTO);
    if (!ingrediente) {
        Avisos::aviso(QStringLiteral("Preencha o campo Produto (Ingrediente)."));
        return {false, Campo::Ingrediente};
    }
    if (!DescricaoProduto(g.LOJ_CODIGO, *ingrediente)) {
        Avisos::aviso(kProdutoInvalido);
        return {false, Campo::Ingrediente};
    }
    if (FormaCiclo(g.PRO_CODIGO, *ingrediente)) {
        Avisos::aviso(QStringLiteral("Esse Produto (Ingrediente) já está associado como Principal para o Produto."));
        return {false, Campo::Ingrediente};
    }
    const std::optional<int> prioridade = numero(g.CPC_PRIORIDADE);
    if (!prioridade) {
        Avisos::aviso(QStringLiteral("Preencha o campo Prioridade."));
        return {false, Campo::Prioridade};
    }
    // Zero is accepted, here and for the quantity.
    if (*prioridade < 0) {
        Avisos::aviso(QStringLiteral("Informe um valor maior ou igual a zero no campo Prioridade."));
        return {false, Campo::Prioridade};
    }
    const std::optional<int> quantidade = numero(g.CPC_QTDELANCTO);
    if (!quantidade) {
        Avisos::aviso(QStringLiteral("Preencha o campo Qtde. para Lançamento."));
        return {false, Campo::Quantidade};
    }
    if (*quantidade < 0) {
        Avisos::aviso(QStringLiteral("Informe um valor maior ou igual a zero no campo Qtde. para Lançamento."));
        return {false, Campo::Quantidade};
    }
    if (g.Marcadas.empty()) {
        Avisos::aviso(QStringLiteral("Selecione pelo menos uma Operação."));
        return {false, Campo::Operacoes};
    }
    // When everything is ticked, a single row of operation 0 replaces the list: 4 ticked of 4
    // gives {0}, while 3 of 4 keeps the three codes. `TotalOperacoes` must therefore count the
    // operations offered on the screen.
    const std::vector<int> operacoes = g.Marcadas.size() >= g.TotalOperacoes ? std::vector<int>{0} : g.Marcadas;
    const QString repetir = g.CPC_REPETIR ? QStringLiteral("S") : QStringLiteral("N");
    const SqlParams chave{{"LOJ", g.LOJ_CODIGO}, {"PRO", g.PRO_CODIGO}, {"ING", *ingrediente}};
    // Adds a statement's own parameters to a copy of the store, product and ingredient key,
    // leaving `chave` unchanged for the next call.
    auto com = [&chave](SqlParams extra) {
        SqlParams p = chave;
        p.insert(p.end(), extra.begin(), extra.end());
        return p;
    };
    // Both loops below run inside this scope. Leaving before confirmar() undoes the work, so a
    // failure cannot leave the old rows deleted without the new ones.
    TransacaoEscopo tr(ModuloAtual(), TMDDatabase::ibtPrincipal);
    // Removes three kinds of row for the ingredient: those with the same repeat flag and priority,
    // those of operation 0, and those of the operation being written under any flag or priority. A
    // null repeat flag is treated as 'N'.
    const QString apagar = QStringLiteral("DELETE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                          "AND CPC_CODPRODUTO = :ING AND ((COALESCE(CPC_REPETIR, 'N') = :REP AND "
                                          "CPC_PRIORIDADE = :PRI) OR COP_CODIGO = 0 OR COP_CODIGO = :COP)");
    // All deletions must finish before the first insert. With operations 3 and 5 in a single loop,
    // the deletion for 5 would match the repeat flag and priority of the row just inserted for 3
    // and remove it.
    for (int op : operacoes)
        if (MDDatabase->ExecutarSQL(apagar, 0, tr.componente(), com({{"REP", repetir}, {"PRI", *prioridade}, {"COP", op}}))
            != TMDDatabase::rsOk)
            return {false, Campo::Nenhum};
    for (int op : operacoes) {
        if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, PRO_CODIGO, COP_CODIGO, "
                                                   "CPC_CODPRODUTO, CPC_REPETIR, CPC_PRIORIDADE, CPC_QTDELANCTO) VALUES "
                                                   "(:LOJ, :PRO, :COP, :ING, :REP, :PRI, :QTD)"),
                                    0, tr.componente(),
                                    com({{"COP", op}, {"REP", repetir}, {"PRI", *prioridade}, {"QTD", *quantidade}}))
            != TMDDatabase::rsOk) {
            Avisos::aviso(QStringLiteral("Falha na gravação."));
            MDLogs->GravarLogTXT(QStringLiteral("Falha na gravação das composições."));
            return {false, Campo::Nenhum}; // the scope rolls the deletions back too
        }
    }
    // Reached only when every deletion and insert succeeded.
    tr.confirmar();
    return {true, Campo::Nenhum};
}

// The quantity is not part of the condition, so lines that differ only in quantity are deleted
// together, for all their operations. A null repeat flag matches a line without repeat.
bool Excluir(int LOJ_CODIGO, int PRO_CODIGO, const Linha &l)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                                  "AND CPC_CODPRODUTO = :ING AND COALESCE(CPC_REPETIR, 'N') = :REP "
                                                  "AND CPC_PRIORIDADE = :PRI"),
                                   3, TMDDatabase::ibtAuxiliar,
                                   {{"LOJ", LOJ_CODIGO}, {"PRO", PRO_CODIGO}, {"ING", l.CPC_CODPRODUTO},
                                    {"REP", l.CPC_REPETIR ? QStringLiteral("S") : QStringLiteral("N")}, {"PRI", l.CPC_PRIORIDADE}})
           == TMDDatabase::rsOk;
}

} // namespace RestricaoComposicao
