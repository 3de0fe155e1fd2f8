/*
 * Keeps, for one terminal, the three display codes of each product, edited in memory as a vector
 * of Linha and written back in batches. Carregar first creates the missing RELTRPPDV rows, which
 * Salvar needs because it only updates. Definir, AplicarTodos and Importar change trp and
 * descricao and leave original alone, so alterada() tells a pending edit until Salvar commits and
 * makes the two equal. A filter is passed around as Visiveis, positions in that same vector, so it
 * must be rebuilt whenever the vector is loaded again. The reading functions close their dataset
 * and then call EncerrarLeitura before they return.
 */
#include "backoffice/catalogue/ConfigTRPPDV.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/db/Untfuncoes_db.h"

#include <QHash>

namespace ConfigTRPPDV {

namespace {
// Bounds the size of one UPDATE: a full batch has 600 WHEN branches and 1402 parameters, that is
// 1200 for the branches, 200 for the IN list and two for store and terminal.
constexpr int ProdutosPorComando = 200;

// The pointer leads into the caller's vector and holds only while that vector is unchanged;
// nullptr means the code is not in it.
const Display *achar(const std::vector<Display> &displays, int codigo)
{
    for (const Display &d : displays)
        if (d.TRP_CODIGO == codigo)
            return &d;
    return nullptr;
}
} // namespace

// Gives back an empty list when the query fails, just as for a store with no display.
std::vector<Display> Displays(int loja)
{
    TMDCore &md = ModuloAtual();
    std::vector<Display> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT TRP_CODIGO, TRP_DESCRICAO FROM CADTRP WHERE LOJ_CODIGO = :LOJ ORDER BY TRP_DESCRICAO"), ds,
                     TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next())
            r.push_back({int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("TRP_DESCRICAO")).asString()});
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return r;
}

// The description is written only on success, so on false the caller's string keeps its old text;
// a null pointer asks for the check alone.
bool ValidarPDV(int loja, int pdv, QString *descricao)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    const bool ok = MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                                 TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("PDV"), pdv}})
                        == TMDDatabase::rsOk
                    && !ds->IsEmpty();
    if (ok && descricao)
        *descricao = ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString();
    // The pointer is tested because this line is also reached after a failed query, when there may
    // be no dataset to close.
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return ok;
}

bool Carregar(int loja, int pdv, int grupo, std::vector<Linha> &linhas)
{
    linhas.clear();
    TMDCore &md = ModuloAtual();
    // The list is emptied before this check, so a refusal leaves no rows of another terminal
    // behind. Displays has also finished its own reading by the time the insert transaction opens
    // on the same component.
    if (Displays(loja).empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe TRP cadastrado para configurar."));
        return false;
    }
    {
        // The inner block makes the transaction end before the SELECT below. An early return
        // inside it leaves the scope unconfirmed, which undoes the sequences already inserted.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        for (int seq = 1; seq <= 3; ++seq) {
            // Each pass adds one sequence for every product of the store that lacks it. NOT EXISTS
            // makes a second run insert nothing and keeps codes already configured. The group
            // filter plays no part here; it narrows only the reading. The casts give a type to
            // parameters that stand in the select list, where no column supplies one.
            if (MDDatabase(md).ExecutarSQL(QStringLiteral(
                    "INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) "
                    "SELECT P.LOJ_CODIGO, CAST(:PDV AS INTEGER), P.PRO_CODIGO, CAST(:SEQ AS INTEGER), 0 FROM CADPRODUTO P "
                    "WHERE P.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM RELTRPPDV R WHERE R.LOJ_CODIGO = P.LOJ_CODIGO "
                    "AND R.PDV_CODIGO = :PDV2 AND R.PRO_CODIGO = P.PRO_CODIGO AND R.TPD_SEQUENCIA = :SEQ2)"),
                               0, tr.componente(),
                               {{QStringLiteral("PDV"), pdv}, {QStringLiteral("SEQ"), seq}, {QStringLiteral("LOJ"), loja},
                                {QStringLiteral("PDV2"), pdv}, {QStringLiteral("SEQ2"), seq}})
                != TMDDatabase::rsOk) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
                return false;
            }
        }
        tr.confirmar();
    }
    // The inner join with CADTRP drops the sequences whose code is not registered, and their
    // positions in Linha stay at 0 with an empty description. The reference product is a left
    // join, since a product without one must still be listed.
    QString sql = QStringLiteral(
        "SELECT R.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_DATAIMPORTACAO, P.PRO_CODIGOREFERENCIA, "
        "P2.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO, R.TPD_SEQUENCIA, T.TRP_CODIGO, T.TRP_DESCRICAO "
        "FROM RELTRPPDV R INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO) "
        "INNER JOIN CADPDV PD ON (PD.LOJ_CODIGO = R.LOJ_CODIGO AND PD.PDV_CODIGO = R.PDV_CODIGO) "
        "INNER JOIN CADTRP T ON (T.LOJ_CODIGO = R.LOJ_CODIGO AND T.TRP_CODIGO = R.TRP_CODIGO) "
        "LEFT JOIN CADPRODUTO P2 ON (P2.LOJ_CODIGO = P.LOJ_CODIGO AND P2.PRO_CODIGO = P.PRO_CODIGOREFERENCIA) "
        "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = :PDV");
    SqlParams params{{QStringLiteral("LOJ"), loja}, {QStringLiteral("PDV"), pdv}};
    if (grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    sql += QStringLiteral(" ORDER BY P.PRO_DESCRICAO, R.PRO_CODIGO, R.TPD_SEQUENCIA");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) == TMDDatabase::rsOk) {
        // Maps a product code to its position in linhas, so that up to three result rows fold into
        // one Linha. Rows (10, seq 1), (10, seq 2), (20, seq 1) give two lines, at positions 0 and
        // 1. A position is kept instead of a pointer because push_back may move the elements.
        QHash<int, size_t> pos;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int pro = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            auto it = pos.find(pro);
            if (it == pos.end()) {
                Linha l;
                l.PRO_CODIGO = pro;
                l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
                l.PRO_DATAIMPORTACAO = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
                l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
                l.PRO_REFERENCIADESCRICAO = ds->FieldByName(QStringLiteral("PRO_REFERENCIADESCRICAO")).asString();
                linhas.push_back(l);
                it = pos.insert(pro, linhas.size() - 1);
            }
            const int seq = int(ds->FieldByName(QStringLiteral("TPD_SEQUENCIA")).asInteger());
            if (seq >= 1 && seq <= 3) {
                Linha &l = linhas[it.value()];
                // Sequence 1 to 3 goes to index 0 to 2. Both arrays get the same code, so a
                // freshly loaded line does not count as changed.
                l.trp[seq - 1] = l.original[seq - 1] = int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
                l.descricao[seq - 1] = ds->FieldByName(QStringLiteral("TRP_DESCRICAO")).asString();
            }
        }
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return true;
}

// The caller must pass seq from 1 to 3, as it is used directly as an index. The lookup comes
// before any assignment, which is what leaves the row whole on refusal. Code 0 is accepted only if
// the list holds a display with that code.
bool Definir(const std::vector<Display> &displays, Linha &linha, int seq, int codigo)
{
    const Display *d = achar(displays, codigo);
    if (!d) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("TRP não cadastrado."));
        return false;
    }
    linha.trp[seq - 1] = codigo;
    linha.descricao[seq - 1] = d->TRP_DESCRICAO;
    return true;
}

// The identity filter: three rows give positions 0, 1, 2. The overloads without a filter use it to
// share one implementation with the filtered ones.
Visiveis Todas(const std::vector<Linha> &linhas)
{
    Visiveis r(linhas.size());
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = int(i);
    return r;
}

QDate UltimaImportacao(int loja)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    QDate data;
    // MAX without grouping returns one row even when no product matches, holding NULL then, so a
    // date that exists has to be told by its validity and not by the row count.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(PRO_DATAIMPORTACAO) AS PRO_DATAIMPORTACAO FROM CADPRODUTO "
                                    "WHERE LOJ_CODIGO = :LOJ AND PRO_ATIVO = 'S'"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        data = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return data;
}

Visiveis UltimosProdutos(const std::vector<Linha> &linhas, const QDate &data)
{
    // A store without import dates filters on the empty date and lists nothing.
    Visiveis r;
    // Two null QDate values compare equal, so without this test the products that have no import
    // date would all be listed.
    if (!data.isValid())
        return r;
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].PRO_DATAIMPORTACAO == data)
            r.push_back(int(i));
    return r;
}

bool ExisteProdutoReferencia()
{
    TMDCore &md = ModuloAtual();
    const bool existe = Untfuncoes::VeriExisRegiBD(MDDatabase(md), QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGOREFERENCIA IS NOT NULL"),
                                                   TMDDatabase::ibtAuxiliar);
    // Called after the answer is stored, so that the reading is ended before returning.
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return existe;
}

void AplicarTodos(const std::vector<Display> &displays, std::vector<Linha> &linhas, const int codigo[3])
{
    AplicarTodos(displays, linhas, Todas(linhas), codigo);
}

// A code of 0 skips its sequence: codigo {5, 0, 7} sets the first and third displays and keeps the
// second of each row. The changes stay in memory until Salvar.
void AplicarTodos(const std::vector<Display> &displays, std::vector<Linha> &linhas, const Visiveis &visiveis, const int codigo[3])
{
    for (int i : visiveis)
        for (int s = 0; s < 3; ++s)
            if (codigo[s] > 0)
                (void)Definir(displays, linhas.at(size_t(i)), s + 1, codigo[s]);
}

bool Importar(int lojaPadrao, int outroPdv, std::vector<Linha> &linhas)
{
    return Importar(lojaPadrao, outroPdv, linhas, Todas(linhas));
}

bool Importar(int lojaPadrao, int outroPdv, std::vector<Linha> &linhas, const Visiveis &visiveis)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    bool achou = false;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT R.PRO_CODIGO, R.TRP_CODIGO, T.TRP_DESCRICAO, R.TPD_SEQUENCIA FROM RELTRPPDV R "
                                    "INNER JOIN CADTRP T ON (T.LOJ_CODIGO = R.LOJ_CODIGO AND T.TRP_CODIGO = R.TRP_CODIGO) "
                                    "WHERE R.LOJ_CODIGO = :LOJ AND R.PDV_CODIGO = :PDV"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), lojaPadrao}, {QStringLiteral("PDV"), outroPdv}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        achou = true;
        // Only the listed rows enter the map, so products of the other terminal that a filter
        // hides are passed over below.
        QHash<int, size_t> pos;
        for (int i : visiveis)
            pos.insert(linhas.at(size_t(i)).PRO_CODIGO, size_t(i));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto it = pos.find(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
            const int seq = int(ds->FieldByName(QStringLiteral("TPD_SEQUENCIA")).asInteger());
            if (it == pos.end() || seq < 1 || seq > 3)
                continue;
            Linha &l = linhas[it.value()];
            // Replaces the pending code and its description without touching original. A sequence
            // the other terminal does not have keeps its present value.
            l.trp[seq - 1] = int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
            l.descricao[seq - 1] = ds->FieldByName(QStringLiteral("TRP_DESCRICAO")).asString();
        }
    }
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    // The message waits until the dataset is closed and the reading ended. achou speaks of the
    // other terminal's configuration: it is true even if none of its products is among the listed
    // rows.
    if (!achou)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há configuração de TRP para o PDV informado."));
    return achou;
}

bool Salvar(int loja, int pdv, std::vector<Linha> &linhas, int *comandos)
{
    return Salvar(loja, pdv, linhas, Todas(linhas), comandos);
}

bool Salvar(int loja, int pdv, std::vector<Linha> &linhas, const Visiveis &visiveis, int *comandos, const Progresso &progresso)
{
    // Nothing to write counts as success; comandos is left as the caller had it.
    if (visiveis.empty())
        return true;
    TMDCore &md = ModuloAtual();
    int enviados = 0;
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        // Steps through the filter and not the whole list: 450 listed rows go out as batches of
        // 200, 200 and 50.
        for (size_t inicio = 0; inicio < visiveis.size(); inicio += ProdutosPorComando) {
            const size_t fim = std::min(visiveis.size(), inicio + ProdutosPorComando);
            QString sql = QStringLiteral("UPDATE RELTRPPDV SET TRP_CODIGO = (CASE");
            SqlParams params;
            int n = 0;
            for (size_t i = inicio; i < fim; ++i) {
                const Linha &l = linhas.at(size_t(visiveis[i]));
                for (int s = 0; s < 3; ++s, ++n) {
                    // n numbers the branches across the batch, so row 0 uses P0 to P2 and row 1
                    // uses P3 to P5; it starts again with each statement. All three codes of a row
                    // are sent, changed or not.
                    sql += QStringLiteral(" WHEN (TPD_SEQUENCIA = %1 AND PRO_CODIGO = :P%2) THEN CAST(:T%2 AS INTEGER)").arg(s + 1).arg(n);
                    params.push_back({QStringLiteral("P%1").arg(n), l.PRO_CODIGO});
                    params.push_back({QStringLiteral("T%1").arg(n), l.trp[s]});
                }
            }
            // Only the batch's products are touched: the rows of the others would keep their code anyway.
            sql += QStringLiteral(" ELSE TRP_CODIGO END) WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND PRO_CODIGO IN (");
            for (size_t i = inicio; i < fim; ++i) {
                sql += QStringLiteral("%1:I%2").arg(i == inicio ? QString() : QStringLiteral(", ")).arg(i - inicio);
                params.push_back({QStringLiteral("I%1").arg(i - inicio), linhas.at(size_t(visiveis[i])).PRO_CODIGO});
            }
            sql += QLatin1Char(')');
            params.push_back({QStringLiteral("LOJ"), loja});
            params.push_back({QStringLiteral("PDV"), pdv});
            ++enviados;
            if (MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(), params) != TMDDatabase::rsOk) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
                return false;
            }
            // Also asked after the last batch, so a false at 100 percent still cancels, since the
            // commit comes later.
            if (progresso && !progresso(int(fim), int(visiveis.size())))
                return false;
        }
        tr.confirmar();
    }
    if (comandos)
        *comandos = enviados;
    // Done only after the commit, so that after a failed or cancelled save the rows still show as
    // changed and can be saved again.
    for (int i : visiveis)
        for (int s = 0; s < 3; ++s)
            linhas.at(size_t(i)).original[s] = linhas.at(size_t(i)).trp[s];
    return true;
}

} // namespace ConfigTRPPDV
