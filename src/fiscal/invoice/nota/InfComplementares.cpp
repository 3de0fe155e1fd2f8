/*
 * Reads and maintains a store's complementary texts, keyed by store and code. Each write that
 * succeeds is followed by an audit row. Incluir and Excluir then bring the code counter into line
 * with the table. Only Incluir opens a transaction scope, because it may need several attempts to
 * find a free code.
 */
#include "fiscal/invoice/nota/InfComplementares.h"

#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"

namespace InfComplementares {

namespace {

constexpr int kModuloAuditoria = 20;
// Names both the counter and the column whose maximum Excluir looks up.
const QString kCampoContador = QStringLiteral("INF_CODIGO");

// The cut comes last because upper-casing can lengthen a text ("ß" becomes "SS").
QString normalizar(const QString &descricao) { return descricao.trimmed().toUpper().left(250); }

void auditar(TMDCore &md, int loja, int acao, int codigo, const QString &descricao)
{
    MDLogs(md).GravarLogBD(loja, kModuloAuditoria, acao, QStringLiteral("%1 - %2").arg(codigo).arg(descricao));
}

} // namespace

bool Carregar(TMDCore &md, int loja, int codigo, QString &descricao, bool &encontrada)
{
    // Both outputs are reset first, so a failed query never leaves an earlier text behind.
    encontrada = false;
    descricao.clear();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L AND INF_CODIGO = :C"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", codigo}})
        != TMDDatabase::rsOk)
        return false;
    // A missing row is a successful read: the result is true and encontrada stays false.
    if (ds->IsEmpty())
        return true;
    encontrada = true;
    descricao = ds->Field(0).asString().trimmed();
    return true;
}

bool Incluir(TMDCore &md, int loja, int &codigo, const QString &descricao)
{
    TMDDatabase &db = MDDatabase(md);
    const QString texto = normalizar(descricao);
    if (codigo <= 0 || codigo > kCodigoMaximo)
        return false;
    TransacaoEscopo tr(db, TMDDatabase::ibtAuxiliar2);
    // Starting as a duplicate lets the loop make its first attempt.
    quint8 r = TMDDatabase::rsChaveDuplicada;
    // A code another terminal stored meanwhile: the next one.
    for (; r == TMDDatabase::rsChaveDuplicada && codigo <= kCodigoMaximo; ++codigo) {
        r = db.ExecutarSQL(QStringLiteral("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) "
                                          "VALUES (:L, :C, :D, 'S')"),
                           0, TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}, {"D", texto}});
        // Leaves before the increment, so codigo is the code stored: if 12 is taken and 13 is
        // free, it ends at 13.
        if (r == TMDDatabase::rsOk)
            break;
    }
    // Also reached when every code up to the maximum was taken.
    if (r != TMDDatabase::rsOk)
        return false; // rolled back by the scope; the error was shown
    tr.confirmar();
    // Logged after the commit, so the audit names only a stored row and its final code.
    auditar(md, loja, 1, codigo, texto);
    (void)MDCounters(md).GerarControle(loja, kCampoContador, codigo); // raised when lower; the row is stored either way
    return true;
}

bool Alterar(TMDCore &md, int loja, int codigo, const QString &descricao)
{
    const QString texto = normalizar(descricao);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADINFCOMPLEMENTAR SET INF_DESCRICAO = :D WHERE LOJ_CODIGO = :L AND INF_CODIGO = :C"),
                                   3, TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}, {"D", texto}})
        != TMDDatabase::rsOk)
        return false;
    auditar(md, loja, 2, codigo, texto);
    return true;
}

bool Excluir(TMDCore &md, int loja, int codigo, const QString &descricao)
{
    TMDDatabase &db = MDDatabase(md);
    if (db.ExecutarSQL(QStringLiteral("DELETE FROM CADINFCOMPLEMENTAR WHERE LOJ_CODIGO = :L AND INF_CODIGO = :C"), 3,
                       TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}})
        != TMDDatabase::rsOk)
        return false;
    // The text comes from the caller, since the row is already gone.
    auditar(md, loja, 3, codigo, normalizar(descricao));
    // The counter follows the highest code left, so the deleted one is proposed again.
    return MDCounters(md).GerarControle(loja, kCampoContador, db.MaxCodigo(loja, kCampoContador, QStringLiteral("CADINFCOMPLEMENTAR")), true)
           >= 0;
}

} // namespace InfComplementares
