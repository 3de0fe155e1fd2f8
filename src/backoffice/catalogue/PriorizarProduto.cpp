/*
 * Lets a screen list a store's products with their prices, change the PRO_PRIORIZAR flag in memory
 * and save the differences. Carregar fills a vector of Linha, Ordenar, Marcar and MarcarTodos work
 * on that vector alone, and Salvar compares each row's flag with its original to decide what to
 * write. The list may hold several rows for one product, so code that changes a flag must change
 * it on all of them. Reads and writes here go through ibtAuxiliar, and each read ends with
 * ConfigAliquotaGeral::EncerrarLeitura.
 */
#include "backoffice/catalogue/PriorizarProduto.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TransacaoEscopo.h"

#include <QMap>
#include <algorithm>

namespace PriorizarProduto {

namespace {

// Shared look-up behind ValidarGrupo and ValidarProduto; the SQL must use the parameters :LOJ and
// :COD. A failed query and an empty result both give false, and in both cases *descricao keeps the
// text it had.
bool achar(const QString &sql, int loja, int codigo, const QString &campo, QString *descricao)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    bool ok = MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("COD"), codigo}})
                  == TMDDatabase::rsOk
              && !ds->IsEmpty();
    if (ok && descricao)
        *descricao = ds->FieldByName(campo).asString();
    // The description has been copied out by now, so the dataset can be closed; the test covers a
    // query that left no dataset behind.
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return ok;
}

} // namespace

// An inactive group gives the same false as a missing one, because GRP_ATIVO = 'S' is part of the
// search.
bool ValidarGrupo(int loja, int grupo, QString *descricao)
{
    return achar(QStringLiteral("SELECT GRP_ATIVO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                "AND GRP_ATIVO = 'S' AND GRP_CODIGO = :COD"),
                 loja, grupo, QStringLiteral("GRP_DESCRICAO"), descricao);
}

bool ValidarProduto(int loja, int produto, QString *descricao)
{
    return achar(QStringLiteral("SELECT PRO_ATIVO, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                "AND PRO_ATIVO = 'S' AND PRO_CODIGO = :COD"),
                 loja, produto, QStringLiteral("PRO_DESCRICAO"), descricao);
}

std::vector<Linha> Carregar(int loja, int grupo, int produto)
{
    TMDCore &md = ModuloAtual();
    // The inner join leaves out a product with no active price level, while one with three active
    // levels comes back as three rows that share code, description and flag.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_PRIORIZAR, N.PNI_VALOR "
        "FROM CADPRODUTO P INNER JOIN CADPRODUTONIVEL N ON (P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO) "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S'");
    // Each optional filter adds its SQL clause and its parameter in the same branch, so the
    // placeholders in the text and the bound values stay in step.
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    if (grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), grupo});
    }
    if (produto > 0) {
        sql += QStringLiteral(" AND P.PRO_CODIGO = :PRO");
        params.push_back({QStringLiteral("PRO"), produto});
    }
    sql += QStringLiteral(" ORDER BY P.PRO_DESCRICAO, P.PRO_CODIGO, N.PNI_NIVEL");
    std::vector<Linha> linhas;
    DataSetPtr ds;
    // A failed query returns an empty list, which the caller cannot tell from a filter that
    // matched nothing.
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk) {
        ConfigAliquotaGeral::EncerrarLeitura(md);
        return linhas;
    }
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        l.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        // Salvar tests this rounded price against zero, not the value as stored.
        l.PNI_VALOR = Untfuncoes::Arredondar(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency(), 2);
        // The original keeps an empty flag as "" while PRO_PRIORIZAR becomes "N". The two then
        // differ, so Salvar writes "N" for that product even if nobody touched the row.
        l.original = ds->FieldByName(QStringLiteral("PRO_PRIORIZAR")).asString().trimmed().toUpper();
        l.PRO_PRIORIZAR = l.original == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        linhas.push_back(std::move(l));
    }
    ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return linhas;
}

void Ordenar(std::vector<Linha> &linhas, bool porDescricao)
{
    // Rows of one product compare as equal, and the stable sort leaves them in the price level
    // order Carregar gave them. The code breaks ties between descriptions: without it, two
    // products with the same description could have their rows mixed.
    std::stable_sort(linhas.begin(), linhas.end(), [porDescricao](const Linha &a, const Linha &b) {
        if (porDescricao) {
            const int c = QString::compare(a.PRO_DESCRICAO, b.PRO_DESCRICAO);
            return c != 0 ? c < 0 : a.PRO_CODIGO < b.PRO_CODIGO;
        }
        return a.PRO_CODIGO < b.PRO_CODIGO;
    });
}

void Marcar(std::vector<Linha> &linhas, size_t linha, bool priorizar)
{
    // at() throws std::out_of_range for a position outside the list, before any row is changed.
    const int produto = linhas.at(linha).PRO_CODIGO;
    for (Linha &l : linhas)
        if (l.PRO_CODIGO == produto)
            l.PRO_PRIORIZAR = priorizar ? QStringLiteral("S") : QStringLiteral("N");
}

void MarcarTodos(std::vector<Linha> &linhas, bool priorizar)
{
    // The originals stay as they are, which is how Salvar later finds the rows that changed.
    for (Linha &l : linhas)
        l.PRO_PRIORIZAR = priorizar ? QStringLiteral("S") : QStringLiteral("N");
}

ResultadoGravacao Salvar(int loja, std::vector<Linha> &linhas, const Progresso &progresso, int *linhaRecusada)
{
    TMDCore &md = ModuloAtual();
    if (MDConfigFiscal(md).gb_SISTHMLG) {
        // The check covers the whole list, including rows whose flag did not change, and stops at
        // the first row refused.
        for (size_t k = 0; k < linhas.size(); ++k)
            if (linhas[k].PNI_VALOR <= Currency()) {
                if (linhaRecusada)
                    *linhaRecusada = int(k);
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor de produto inválido. Ele deve ser maior que zero."));
                return ResultadoGravacao::Recusado;
            }
    }
    // One write per product whose flag changed; the rows of one product carry the same flag.
    QMap<int, QString> gravar;
    // Keyed by product code, so three changed rows of product 10 make one entry and one UPDATE.
    // The total given to the progress callback therefore counts products, not rows.
    for (const Linha &l : linhas)
        if (l.PRO_PRIORIZAR != l.original)
            gravar.insert(l.PRO_CODIGO, l.PRO_PRIORIZAR);
    static const QString sql =
        QStringLiteral("UPDATE CADPRODUTO SET PRO_PRIORIZAR = :FLAG WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO");
    QStringList auditoria;
    const int total = int(gravar.size());
    {
        // The transaction lives in this block: a return before confirmar() leaves nothing written,
        // and the steps after the block run only once the commit has been requested.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        int feito = 0;
        for (auto it = gravar.cbegin(); it != gravar.cend(); ++it) {
            // Called before the first update and then every 250 products: with 600 to write it
            // gets 0, 250 and 500, and the call after the loop gets 600. With nothing to write,
            // only that last call happens, with 0 of 0.
            if (progresso && feito % 250 == 0 && !progresso(feito, total))
                return ResultadoGravacao::Interrompido;
            ++feito;
            if (MDDatabase(md).ExecutarSQL(sql, 0, tr.componente(),
                               {{QStringLiteral("FLAG"), it.value()}, {QStringLiteral("LOJ"), loja}, {QStringLiteral("PRO"), it.key()}})
                != TMDDatabase::rsOk) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
                return ResultadoGravacao::Erro;
            }
            auditoria << QStringLiteral("PROD: %1 - PRIORIZAR: %2").arg(it.key()).arg(it.value());
        }
        // Last chance to stop: the updates have all run, but none is committed yet.
        if (progresso && !progresso(total, total))
            return ResultadoGravacao::Interrompido;
        tr.confirmar();
    }
    // Done after the commit so that an interrupted or failed save keeps the old originals, and the
    // next attempt finds the same products to write.
    for (Linha &l : linhas)
        l.original = l.PRO_PRIORIZAR;
    if (!auditoria.isEmpty())
        MDLogs(md).GravarLogBDLote(MDIdentity(md).iLojaPadrao, 41, 2, auditoria);
    return ResultadoGravacao::Gravado;
}

} // namespace PriorizarProduto
