// The month's initial stock count, taken at the month's first opening.
#include "cash/TMDCaixa.h"

#include "cash/RelogioCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"

#include <stdexcept>

namespace {
// Marks a failure that was already shown and logged. The type is local to this source file, so
// callers can catch it only as std::runtime_error or another base.
struct FalhaSilenciosa : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace

// Does its work only while CAIXA has no row dated in the current month or later, so it has to run
// before the month's first opening is inserted. Any failed statement ends in an exception.
void TMDCaixa::TransfEstoqueInicioMes(const QDate &pd_DataRefe, bool pb_MantTransAber)
{
    const quint8 modo = pb_MantTransAber ? 0 : 3;
    const QDate hoje = Caixa::Agora().date();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    // Reduced to the first day of its month: a reference date on the 17th is stored as the 1st. It
    // comes from the argument, while inicioMes comes from the clock.
    const QDate referencia(pd_DataRefe.year(), pd_DataRefe.month(), 1);
    const int loja = MDIdentity(m_md).iLOJ_CODIGO;
    // Turns a refused statement into an exception, so the inserts after it are not tried. The
    // first 60 characters of the SQL become the text that reaches the log.
    auto executar = [&](const QString &sql, const SqlParams &p) {
        if (MDDatabase(m_md).ExecutarSQL(sql, modo, 1, p) != TMDDatabase::rsOk)
            throw std::runtime_error(sql.left(60).toStdString());
    };
    try {
        DataSetPtr ds;
        if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT COUNT(*) AS QTD FROM CAIXA WHERE CAI_DATA >= :INI"), ds, 1, {{"INI", inicioMes}})
            != TMDDatabase::rsOk)
            throw std::runtime_error("CAIXA");
        if (ds && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("QTD")).asInteger() > 0)
            return;
        DataSetPtr depto;
        if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT 1 FROM CADDEPTOESTOQUE WHERE LOJ_CODIGO = :LOJ AND DPE_CODIGO = 1"), depto, 1,
                           {{"LOJ", loja}})
            != TMDDatabase::rsOk)
            throw std::runtime_error("CADDEPTOESTOQUE");
        // The rows below refer to department 1, so it is created first when the store lacks it.
        if (depto->IsEmpty())
            executar(QStringLiteral("INSERT INTO CADDEPTOESTOQUE (LOJ_CODIGO, DPE_CODIGO, DPE_DESCRICAO) "
                                    "VALUES (:LOJ, 1, 'ESTOQUE DA LOJA')"),
                     {{"LOJ", loja}});
        // Copies the stock position with each item's value. The inner join leaves out items that
        // have no row in RCADITEMESTOQUE.
        executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, "
                                "CTI_QTDE, CTI_ESTATUALIZADO, CTI_DATA) "
                                "SELECT P.LOJ_CODIGO, 1, :REF, P.ITE_CODIGO, I.ITE_VALOR, P.POS_QTDE, 'S', CURRENT_DATE "
                                "FROM ESTPOSICAODIAANT P JOIN RCADITEMESTOQUE I ON I.LOJ_CODIGO = P.LOJ_CODIGO "
                                "AND I.ITE_CODIGO = P.ITE_CODIGO WHERE P.LOJ_CODIGO = :LOJ"),
                 {{"REF", referencia}, {"LOJ", loja}});
        // One row for the whole count, with the same store, reference and department as the item
        // rows.
        executar(QStringLiteral("INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFRECIBO, "
                                "CTI_PAFENVIADO, CTI_PAFDATAENVIO, CTI_PAFDATAGERACAO) "
                                "VALUES (:LOJ, :REF, 1, NULL, 'N', NULL, CURRENT_DATE)"),
                 {{"LOJ", loja}, {"REF", referencia}});
    } catch (const std::exception &e) {
        Untfuncoes::Mensagem(QStringLiteral("ATEÇÃO"), QStringLiteral("Problemas na transferência dos itens de estoque."));
        MDLogs(m_md).GravarLogTXT(QStringLiteral("Problemas na transferência dos itens de estoque -> ") + QString::fromUtf8(e.what()));
        // Thrown again so that the caller does not carry on as if the count had been taken.
        throw FalhaSilenciosa(e.what());
    }
}
