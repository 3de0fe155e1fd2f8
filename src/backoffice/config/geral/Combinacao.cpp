/*
 * Supplies the settings screens for combination rules and composition operations with their texts,
 * checks and database access. Rules live in the edition: linhasRegras turns them into list lines
 * that carry the rule's code, and ExcluirRegra uses that code to find the rule again. Operations
 * are read from CADCOMPOSICAOOPERACAO row by row and written straight back by gravarOperacao,
 * which relies on verificarOperacao having accepted the values first. Checks return the first
 * refusal found, with the control it concerns, or nothing when all is well.
 */
#include "backoffice/config/geral/Combinacao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace ConfigGeral {

namespace {

// A number as the lists show it: thousands with a point, decimals with a comma, at least
// `minimo` and at most `maximo` decimals.
QString numeroBr(Currency v, int minimo, int maximo)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString t = br.toString(v.toDouble(), 'f', maximo);
    // Trailing zeros are cut down to `minimo` decimals. With 0 and 3, "2,500" becomes "2,5", while
    // "2,000" loses all its zeros and then the comma too, giving "2". With equal limits the text
    // is left as formatted.
    if (maximo > minimo) {
        const QChar virgula = br.decimalPoint().at(0);
        const int pos = int(t.indexOf(virgula));
        int corte = int(t.size());
        while (corte > pos + 1 + minimo && t.at(corte - 1) == QLatin1Char('0'))
            --corte;
        if (corte == pos + 1)
            corte = pos;
        t.truncate(corte);
    }
    return t;
}

// Both helpers cut the text to the width before padding it, so every column of a rule line keeps
// its place: a unit "KG" in 3 places becomes "KG" and one space.
QString aDireita(const QString &t, int largura) { return t.left(largura).rightJustified(largura, QLatin1Char(' ')); }
QString aEsquerda(const QString &t, int largura) { return t.left(largura).leftJustified(largura, QLatin1Char(' ')); }

QString simNao(const QString &v) { return v.trimmed() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

// "Pizza" with level "Grande" gives "Pizza/Grande"; a blank level adds no slash.
QString descricaoComNivel(const QString &produto, const QString &nivel)
{
    const QString n = nivel.trimmed();
    return n.isEmpty() ? produto.trimmed() : produto.trimmed() + QLatin1Char('/') + n;
}

std::vector<LinhaRegra> linhasRegras(const std::vector<RegraCombinacao> &regras)
{
    std::vector<LinhaRegra> v;
    if (regras.empty()) {
        // Code 0 marks a line that is not a rule. Headings and blank separators carry it as well,
        // and ExcluirRegra refuses it.
        v.push_back({QStringLiteral("Não há nenhuma regra..."), 0});
        return v;
    }
    std::vector<RegraCombinacao> ordem = regras;
    // Sorting brings rules of the same combination size together under one heading; the stable
    // sort keeps their given order within it. The work is done on a copy, so the caller's rules
    // are not reordered.
    std::stable_sort(ordem.begin(), ordem.end(), [](const RegraCombinacao &a, const RegraCombinacao &b) { return a.numCombinacao < b.numCombinacao; });
    int grupo = 0;
    // Only the first rule after sorting decides whether the "toda combinação" heading appears.
    if (ordem.front().todas == QLatin1String("S"))
        v.push_back({QStringLiteral("Para toda combinação, lançar o(s) seguinte(s) produto(s):"), 0});
    for (const RegraCombinacao &r : ordem) {
        // `grupo` starts at 0, so rules with numCombinacao 0 open no heading of their own. For
        // sizes 0, 0, 2, 2, 3 new headings come before the first 2 and before the 3, each after a
        // blank line when something precedes it.
        if (r.numCombinacao != grupo) {
            if (!v.empty())
                v.push_back({QString(), 0});
            v.push_back({QStringLiteral("Para combinação de %1 produtos, lançar o(s) seguinte(s) produto(s):").arg(r.numCombinacao), 0});
            grupo = r.numCombinacao;
        }
        // Rounded half up to cents: 1,5 x 3,33 = 4,995 is shown as 5,00.
        const Currency total = Currency::productRounded({r.qtde, r.preco}, 1, 2, Currency::Rounding::HalfUp);
        v.push_back({QStringLiteral("   ") + aDireita(QString::number(r.produto), 6) + QLatin1Char(' ')
                         + aEsquerda(descricaoComNivel(r.descricao, r.nivelDescricao), 40) + QLatin1Char(' ') + aEsquerda(r.unidade, 3)
                         + QLatin1Char(' ') + aDireita(numeroBr(r.qtde, 0, 3), 6) + QStringLiteral(" x ") + aDireita(numeroBr(r.preco, 2, 2), 6)
                         + QStringLiteral(" = ") + aDireita(numeroBr(total, 2, 2), 6),
                     r.codigo});
    }
    return v;
}

bool ExcluirRegra(Edicao &e, const std::vector<LinhaRegra> &linhas, std::optional<int> linha)
{
    // `linha` is a position in the displayed lines, headings included, so `linhas` must be the
    // same list the user sees.
    if (!linha || *linha < 0 || std::size_t(*linha) >= linhas.size()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma regra de combinação."));
        return false;
    }
    const int codigo = linhas[std::size_t(*linha)].codigo;
    const auto &rs = e.regras();
    // The code is looked up in the edition again because the displayed lines may be older than its
    // rules. A heading or blank line, with code 0, ends here too.
    if (codigo <= 0 || std::none_of(rs.begin(), rs.end(), [&](const RegraCombinacao &r) { return r.codigo == codigo; })) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Regra não encontrada."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão da regra selecionada?"), false, 2))
        return false;
    e.excluirRegra(codigo);
    return true;
}

std::optional<Recusa> verificarRegra(const RegraDigitada &r)
{
    if (r.tipo != 0 && r.tipo != 1)
        return Recusa{QStringLiteral("Selecione o tipo de regra de combinação."), QStringLiteral("cbxTipoRegra")};
    // The quantity matters only for type 1; type 0 covers every combination and ignores it.
    if (r.tipo == 1 && r.quantidade < 2)
        return Recusa{QStringLiteral("Quantidade de combinação inválida."), QStringLiteral("speQtdeEspec")};
    if (r.produto <= 0)
        return Recusa{QStringLiteral("Preencha o campo PRODUTO."), QStringLiteral("edtProduto")};
    if (r.qtde <= Currency())
        return Recusa{QStringLiteral("Preencha o campo QUANTIDADE."), QStringLiteral("ccyQtde")};
    return std::nullopt;
}

QString textoAjudaRegra(int tipo, const QString &quantidade, bool daQuantidade)
{
    const auto texto = [](int n) { return QStringLiteral("Para combinação de %1 produtos, lançar o seguinte produto:").arg(n); };
    // toInt gives 0 for text that is not a number, so "abc" gets the warning when the text is
    // asked for by quantity, and no text when it is asked for by type 1.
    const int n = quantidade.trimmed().toInt();
    // A quantity still blank shows nothing rather than a warning.
    if (daQuantidade) {
        if (quantidade.trimmed().isEmpty())
            return {};
        return n < 2 ? QStringLiteral("A quantidade de combinação deve ser 2 ou mais produtos") : texto(n);
    }
    if (tipo == 0)
        return QStringLiteral("Para toda combinação, lançar o seguinte produto: ");
    if (tipo != 1 || n < 1)
        return {};
    return texto(n);
}

// Empty both when the query fails and when the store has no such product; the caller can't tell
// the two apart.
std::optional<ProdutoDaLoja> produtoDaLoja(int loja, int produto)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAO, PRO_UNIDADE FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ProdutoDaLoja{ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(), ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString().trimmed()};
}

namespace {

// The order here is shared: titulosOperacoes splits this text into the column titles, and
// colunasOperacao must return its cells in the same sequence. The split is on a comma and one
// space, so that separator has to stay exact.
const QString kColunasOperacao = QStringLiteral("COP_CODIGO, COP_DESCRICAOTELA, COP_DESCCUPOMPRODUCAO, COP_TIPO, COP_ATIVO, COP_CATEGORIZARINGREDIENTE, "
                                                "COP_TRABCHECKBOX, COP_PRIORIDADE, COP_CONSIDERARVALOR, COP_NUMLANCTOMIN, COP_NUMLANCTOMAX, "
                                                "COP_TRABOPERACAO");

// Reads the row the data set stands on without moving it. Null columns become empty text, and the
// flags are true only for "S".
OperacaoComposicao operacaoDaLinha(const DataSetPtr &ds)
{
    auto texto = [&](const char *c) {
        const SqlValue v = ds->FieldByName(QString::fromLatin1(c));
        return v.isNull() ? QString() : v.asString().trimmed();
    };
    OperacaoComposicao op;
    op.codigo = ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger();
    op.descricaoTela = texto("COP_DESCRICAOTELA");
    op.descricaoCupom = texto("COP_DESCCUPOMPRODUCAO");
    op.tipo = texto("COP_TIPO");
    op.ativo = texto("COP_ATIVO");
    op.prioridade = texto("COP_PRIORIDADE");
    op.minimo = texto("COP_NUMLANCTOMIN");
    op.maximo = texto("COP_NUMLANCTOMAX");
    op.trabalhaOperacao = texto("COP_TRABOPERACAO") == QLatin1String("S");
    op.categorizar = texto("COP_CATEGORIZARINGREDIENTE") == QLatin1String("S");
    op.caixaSelecao = texto("COP_TRABCHECKBOX") == QLatin1String("S");
    op.considerarValor = texto("COP_CONSIDERARVALOR");
    return op;
}

} // namespace

bool operacoesDaLoja(int loja, std::vector<OperacaoComposicao> &ops)
{
    // Cleared before the query, so a failure leaves an empty list and not the previous store's
    // operations.
    ops.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT %1 FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ ORDER BY COP_CODIGO").arg(kColunasOperacao), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        ops.push_back(operacaoDaLinha(ds));
    return true;
}

std::optional<OperacaoComposicao> lerOperacao(int loja, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT %1 FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ AND COP_CODIGO = :COD").arg(kColunasOperacao), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return operacaoDaLinha(ds);
}

QStringList titulosOperacoes() { return kColunasOperacao.split(QStringLiteral(", ")); }

// One cell for each title of titulosOperacoes. An unknown type is shown as stored, while an
// unknown considerarValor gives an empty cell.
QStringList colunasOperacao(const OperacaoComposicao &op)
{
    static const std::map<QString, QString> considerar = {
        {QStringLiteral("S"), QStringLiteral("Sempre")},
        {QStringLiteral("N"), QStringLiteral("Nunca")},
        {QStringLiteral("D"), QStringLiteral("Desde que o valor do adicional seja maior que o valor da retirada")}};
    const auto c = considerar.find(op.considerarValor);
    return {QString::number(op.codigo),
            op.descricaoTela,
            op.descricaoCupom,
            op.tipo == QLatin1String("A") ? QStringLiteral("ADICIONAL") : op.tipo == QLatin1String("R") ? QStringLiteral("RETIRADA") : op.tipo,
            simNao(op.ativo),
            op.categorizar ? QStringLiteral("Sim") : QStringLiteral("Não"),
            op.caixaSelecao ? QStringLiteral("Sim") : QStringLiteral("Não"),
            op.prioridade,
            c == considerar.end() ? QString() : c->second,
            op.minimo,
            op.maximo,
            op.trabalhaOperacao ? QStringLiteral("S") : QStringLiteral("N")};
}

// The two lists run in parallel: the text at a position belongs to the code at the same position.
// "D" is offered only for type "R", and verificarOperacao uses the same list to decide which codes
// it accepts.
void itensConsiderarValor(const QString &tipo, QStringList &itens, QStringList &codigos)
{
    itens = {QStringLiteral("Sempre"), QStringLiteral("Nunca")};
    codigos = {QStringLiteral("S"), QStringLiteral("N")};
    if (tipo.trimmed() == QLatin1String("R")) {
        itens << QStringLiteral("Desde que o valor do adicional seja maior que o valor da retidada");
        codigos << QStringLiteral("D");
    }
}

namespace {

// Blank, negative, or a whole number of zero or more.
std::optional<Recusa> inteiroNaoNegativo(const QString &v, const QString &campo, const QString &controle, int &n)
{
    if (v.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo %1.").arg(campo), controle};
    bool ok = false;
    // "abc", "1,5" and a number too large for an int all fail the conversion and get the same
    // refusal as a negative one. `n` is meaningful only when nothing is refused.
    n = v.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return Recusa{QStringLiteral("Informe um valor maior ou igual a zero no campo %1.").arg(campo), controle};
    return std::nullopt;
}

} // namespace

std::optional<Recusa> verificarOperacao(const OperacaoComposicao &op)
{
    if (op.descricaoTela.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo Descrição."), QStringLiteral("edtDescr")};
    if (op.descricaoCupom.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo Descrição Cupom Produção."), QStringLiteral("edtDescrCupom")};
    int prioridade = 0, minimo = 0, maximo = 0;
    if (auto r = inteiroNaoNegativo(op.prioridade, QStringLiteral("Prioridade"), QStringLiteral("edtPrioridade"), prioridade))
        return r;
    if (auto r = inteiroNaoNegativo(op.minimo, QStringLiteral("Qtde Min. Produtos"), QStringLiteral("edtQdteMin"), minimo))
        return r;
    if (auto r = inteiroNaoNegativo(op.maximo, QStringLiteral("Qtde Max. Produtos"), QStringLiteral("edtQtdeMax"), maximo))
        return r;
    // Equal limits pass, 0 and 0 included; a minimum of 2 with a maximum of 1 is refused. Both
    // numbers are known to be valid by this point.
    if (maximo < minimo)
        return Recusa{QStringLiteral("A Qtde Max. Produtos não pode ser inferior a Qdte Min. Produtos."), QStringLiteral("edtQtdeMax")};
    QStringList itens, codigos;
    itensConsiderarValor(op.tipo, itens, codigos);
    // The match is exact, so an empty value is refused, and so is "D" on an operation whose type
    // is not "R".
    if (!codigos.contains(op.considerarValor))
        return Recusa{QStringLiteral("Selecione uma opção para Considerar Valor."), QStringLiteral("cbConsiderarValor")};
    return std::nullopt;
}

// Updates an existing operation only; its type and active flag are not among the columns written.
// Nothing is checked here: a priority or limit that is not a number would be stored as 0, so
// verificarOperacao has to come first.
bool gravarOperacao(int loja, const OperacaoComposicao &op)
{
    auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADCOMPOSICAOOPERACAO SET COP_DESCRICAOTELA = :TELA, COP_DESCCUPOMPRODUCAO = :CUPOM, "
                                                  "COP_TRABOPERACAO = :TRAB, COP_CATEGORIZARINGREDIENTE = :CATEG, COP_TRABCHECKBOX = :CHECK, "
                                                  "COP_PRIORIDADE = :PRIOR, COP_CONSIDERARVALOR = :CONS, COP_NUMLANCTOMAX = :MAX, "
                                                  "COP_NUMLANCTOMIN = :MIN WHERE LOJ_CODIGO = :LOJ AND COP_CODIGO = :COD"),
                                   3, TMDDatabase::ibtPrincipal,
                                   {{"TELA", op.descricaoTela.trimmed()},
                                    {"CUPOM", op.descricaoCupom.trimmed()},
                                    {"TRAB", sn(op.trabalhaOperacao)},
                                    {"CATEG", sn(op.categorizar)},
                                    {"CHECK", sn(op.caixaSelecao)},
                                    {"PRIOR", op.prioridade.trimmed().toInt()},
                                    {"CONS", op.considerarValor},
                                    {"MAX", op.maximo.trimmed().toInt()},
                                    {"MIN", op.minimo.trimmed().toInt()},
                                    {"LOJ", loja},
                                    {"COD", op.codigo}})
           == TMDDatabase::rsOk;
}

} // namespace ConfigGeral
