// Money held in the drawer and the mandatory withdrawal.
#include "cash/TMDCaixa.h"

#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"

#include <stdexcept>
#include <exception>

namespace {

// Keys of the current opening in every query below.
const char *const SUB_VENDA_ABERTURA = " V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.PDV_CODIGO = :PDV "
                                       "AND V.CAI_ABERTURA = :ABE ";

} // namespace

// Adds up one payment method for the opening held in the identity, so CaixaAberto must have loaded
// it. Method 1 is treated as cash and gets a second query for the money that moves outside the
// payment rows.
Currency TMDCaixa::CalcVlrFinalizadorEmCaixa(int FIN_CODIGO)
{
    const SqlParams p{{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"DATA", MDIdentity(m_md).dCAI_DATA}, {"PDV", MDIdentity(m_md).iPDV_CODIGO},
                      {"ABE", MDIdentity(m_md).iCAI_ABERTURA}, {"FIN", FIN_CODIGO}};
    // The fragment needs the alias V for VENDA and follows directly after a WHERE. Its own leading
    // and trailing blanks keep the joined SQL valid.
    const QString abertura = QString::fromLatin1(SUB_VENDA_ABERTURA);
    // Finished sales plus credits, less withdrawals, plus customer payments: 500 + 50 - 200 + 30 =
    // 380. Sales and credits with a VCL_CONTROLE are left out of the first two terms, and payments
    // recorded under that key enter through the last one. Each sum has its own COALESCE because a
    // single null would make the whole total null.
    const QString sql =
        QStringLiteral("SELECT "
                       " COALESCE((SELECT SUM(VF.VFI_VALOR) FROM VENDA V JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO "
                       "  AND VF.CAI_DATA = V.CAI_DATA AND VF.VEN_CONTROLE = V.VEN_CONTROLE WHERE")
        + abertura
        + QStringLiteral("  AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE, 0) = 0 AND VF.FIN_CODIGO = F.FIN_CODIGO), 0)"
                         " + COALESCE((SELECT SUM(VC.VCR_VLRFIN) FROM VENDA V JOIN VENDACREDITO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                         "  AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE")
        + abertura
        + QStringLiteral("  AND V.VEN_SITUACAO <> 'C' AND COALESCE(V.VCL_CONTROLE, 0) = 0 AND VC.FIN_CODIGO = F.FIN_CODIGO), 0)"
                         " - COALESCE((SELECT SUM(SF.SAF_VALOR) FROM SANGRIA S JOIN SANGRIAFINAL SF ON SF.LOJ_CODIGO = S.LOJ_CODIGO "
                         "  AND SF.CAI_DATA = S.CAI_DATA AND SF.SAN_CONTROLE = S.SAN_CONTROLE WHERE S.LOJ_CODIGO = :LOJ "
                         "  AND S.CAI_DATA = :DATA AND S.PDV_CODIGO = :PDV AND S.CAI_ABERTURA = :ABE AND S.SAN_CANCELADA = 'N' "
                         "  AND SF.FIN_CODIGO = F.FIN_CODIGO), 0)"
                         " + COALESCE((SELECT SUM(PF.VCF_VALOR) FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTEPAGTOFINAL PF "
                         "  ON PF.LOJ_CODIGO = P.LOJ_CODIGO AND PF.VCL_CONTROLE = P.VCL_CONTROLE AND PF.VCP_NUMPAGTO = P.VCP_NUMPAGTO "
                         "  WHERE P.LOJ_CODIGO = :LOJ AND P.CAI_DATA = :DATA AND P.PDV_CODIGO = :PDV AND P.CAI_ABERTURA = :ABE "
                         "  AND P.VCP_CANCELADO = 'N' AND PF.FIN_CODIGO = F.FIN_CODIGO), 0) AS TOTAL "
                         "FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_CODIGO = :FIN AND F.FIN_ATIVO = 'S' "
                         "AND COALESCE(F.FIN_DEBITO, 'N') <> 'S'");
    DataSetPtr ds;
    // A total that cannot be read must not read as zero: the operation stops (the database layer
    // showed the error; the screen boundary tells the operator).
    if (MDDatabase(m_md).Consultar(sql, ds, 1, p) != TMDDatabase::rsOk)
        throw std::runtime_error("Não foi possível calcular o valor do finalizador no caixa.");
    // The outer row comes from CADFINALIZADOR, so an unknown or inactive method, or one with
    // FIN_DEBITO 'S', returns no row and gives a default Currency.
    Currency total = !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("TOTAL")).asCurrency() : Currency();
    if (FIN_CODIGO != 1)
        return total;

    // Adds float and supplies and takes off change. The last term corrects credits, which the
    // first query counted at VCR_VLRFIN: with VCR_VLRFIN 50 and VCR_VALOR 42 it subtracts 8,
    // leaving 42. Continuing from 380: + 100 float + 20 supplies - 15 and - 5 change - 8 = 472.
    // RDB$DATABASE is Firebird's one-row table, used here to return a single computed row.
    const QString dinheiro =
        QStringLiteral("SELECT "
                       " COALESCE((SELECT SUM(CAI_VLRINICIAL) FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                       "  AND PDV_CODIGO = :PDV AND CAI_ABERTURA = :ABE), 0)"
                       " + COALESCE((SELECT SUM(SUP_VALOR) FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                       "  AND PDV_CODIGO = :PDV AND CAI_ABERTURA = :ABE AND SUP_CANCELADO = 'N'), 0)"
                       " - COALESCE((SELECT SUM(V.VEN_TROCO) FROM VENDA V WHERE")
        + abertura
        + QStringLiteral("  AND V.VEN_SITUACAO = 'F'), 0)"
                         " - COALESCE((SELECT SUM(VCP_TROCO) FROM VENDACLIENTEPAGTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                         "  AND PDV_CODIGO = :PDV AND CAI_ABERTURA = :ABE AND VCP_CANCELADO = 'N'), 0)"
                         " - COALESCE((SELECT SUM(VC.VCR_VLRFIN - VC.VCR_VALOR) FROM VENDA V JOIN VENDACREDITO VC "
                         "  ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE")
        + abertura
        + QStringLiteral("  AND V.VEN_SITUACAO <> 'C' AND COALESCE(V.VCL_CONTROLE, 0) = 0), 0) AS TOTAL "
                         "FROM RDB$DATABASE");
    DataSetPtr ds2;
    // A separate parameter list, because this text has no :FIN placeholder.
    if (MDDatabase(m_md).Consultar(dinheiro, ds2, 1,
                       {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"DATA", MDIdentity(m_md).dCAI_DATA}, {"PDV", MDIdentity(m_md).iPDV_CODIGO}, {"ABE", MDIdentity(m_md).iCAI_ABERTURA}})
        != TMDDatabase::rsOk)
        throw std::runtime_error("Não foi possível calcular o valor em dinheiro no caixa.");
    if (!ds2->IsEmpty())
        total += ds2->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    return total;
}

// Works out the cash of any opening from the arguments rather than the current one, which lets a
// caller check an opening that is not loaded. Only the store code comes from the identity.
Currency TMDCaixa::RetoValoCaix(const QDate &pd_Data, int pi_PDV, int pi_Abertura, bool pb_SomarFundoCaixa)
{
    try {
        // Every subquery is tied to the single CAIXA row C. Cash sales lose their change and
        // VEN_VLRDOACAO, and payments lose their change: (500 - 15 - 2) + 20 supplies + (30 - 5) -
        // 200 withdrawn + 42 credits = 370. With a float of 100 and :FUNDO = 'S' the result is
        // 470. The inner COALESCE calls matter because a sale without a cash payment, or with a
        // null change, would otherwise drop out of the sum.
        const QString sql = QStringLiteral(
            "SELECT "
            " COALESCE((SELECT SUM(COALESCE((SELECT SUM(VF.VFI_VALOR) FROM VENDAFINAL VF WHERE VF.LOJ_CODIGO = V.LOJ_CODIGO "
            "   AND VF.CAI_DATA = V.CAI_DATA AND VF.VEN_CONTROLE = V.VEN_CONTROLE AND VF.FIN_CODIGO = 1), 0) "
            "   - COALESCE(V.VEN_TROCO, 0) - COALESCE(V.VEN_VLRDOACAO, 0)) FROM VENDA V WHERE V.LOJ_CODIGO = C.LOJ_CODIGO "
            "   AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO AND V.CAI_ABERTURA = C.CAI_ABERTURA "
            "   AND V.VEN_SITUACAO = 'F'), 0)"
            " + COALESCE((SELECT SUM(S.SUP_VALOR) FROM SUPRIMENTO S WHERE S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA "
            "   AND S.PDV_CODIGO = C.PDV_CODIGO AND S.CAI_ABERTURA = C.CAI_ABERTURA AND S.SUP_CANCELADO = 'N'), 0)"
            " + COALESCE((SELECT SUM(COALESCE((SELECT SUM(PF.VCF_VALOR) FROM VENDACLIENTEPAGTOFINAL PF "
            "   WHERE PF.LOJ_CODIGO = P.LOJ_CODIGO AND PF.VCL_CONTROLE = P.VCL_CONTROLE AND PF.VCP_NUMPAGTO = P.VCP_NUMPAGTO "
            "   AND PF.FIN_CODIGO = 1), 0) - COALESCE(P.VCP_TROCO, 0)) FROM VENDACLIENTEPAGTO P WHERE P.LOJ_CODIGO = C.LOJ_CODIGO "
            "   AND P.CAI_DATA = C.CAI_DATA AND P.PDV_CODIGO = C.PDV_CODIGO AND P.CAI_ABERTURA = C.CAI_ABERTURA), 0)"
            " - COALESCE((SELECT SUM(SF.SAF_VALOR) FROM SANGRIA S JOIN SANGRIAFINAL SF ON SF.LOJ_CODIGO = S.LOJ_CODIGO "
            "   AND SF.CAI_DATA = S.CAI_DATA AND SF.SAN_CONTROLE = S.SAN_CONTROLE WHERE S.LOJ_CODIGO = C.LOJ_CODIGO "
            "   AND S.CAI_DATA = C.CAI_DATA AND S.PDV_CODIGO = C.PDV_CODIGO AND S.CAI_ABERTURA = C.CAI_ABERTURA "
            "   AND S.SAN_CANCELADA = 'N' AND SF.FIN_CODIGO = 1), 0)"
            " + COALESCE((SELECT SUM(VC.VCR_VALOR) FROM VENDACREDITO VC WHERE VC.LOJ_CODIGO = C.LOJ_CODIGO "
            "   AND VC.CAI_DATA = C.CAI_DATA AND VC.PDV_CODIGO = C.PDV_CODIGO AND VC.CAI_ABERTURA = C.CAI_ABERTURA "
            "   AND VC.FIN_CODIGO = 1), 0)"
            " + CASE WHEN :FUNDO = 'S' THEN COALESCE(C.CAI_VLRINICIAL, 0) ELSE 0 END AS VALOR_CAIXA "
            "FROM CAIXA C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND C.PDV_CODIGO = :PDV AND C.CAI_ABERTURA = :ABE");
        DataSetPtr ds;
        // The float choice travels as a parameter, so the same SQL text serves both cases.
        if (MDDatabase(m_md).Consultar(sql, ds, 3,
                           {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO},
                            {"DATA", pd_Data},
                            {"PDV", pi_PDV},
                            {"ABE", pi_Abertura},
                            {"FUNDO", QString::fromLatin1(pb_SomarFundoCaixa ? "S" : "N")}})
            != TMDDatabase::rsOk)
            throw std::runtime_error("consulta recusada");
        // An opening with no CAIXA row gives a default Currency, unlike a failed query, which
        // throws.
        return ds && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("VALOR_CAIXA")).asCurrency() : Currency();
    } catch (const std::exception &e) {
        // A cash amount that cannot be read must not read as zero: logged here, told by the screen
        // boundary.
        MDLogs(m_md).GravarLogTXT(QStringLiteral("Verifica Sangria Obrigatoria: ") + QString::fromUtf8(e.what()));
        // A bare throw passes on the same exception object, so its original type is kept for the
        // caller.
        throw;
    }
}

// Two independent settings, a warning and a block, each with its own limit. The block is tested
// first, and only the block can make the result false. An exception means that no answer could be
// reached.
bool TMDCaixa::VeriSangObriCaix(const QDate &pd_Data, int pi_PDV, int pi_Abertura)
{
    const bool fundo = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_SOMARFUNDOCAIXABLOQSANGRIA")) == QLatin1String("S");
    const bool aviso = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_SANGRIAAVISO")) == QLatin1String("S");
    const bool bloqueio = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_SANGRIABLOQUEIO")) == QLatin1String("S");
    // With both settings off, neither the limits nor the cash amount are read.
    if (!aviso && !bloqueio)
        return true;
    try {
        // The limits are read inside the try so that an exception raised here is logged like one
        // from the cash query.
        const Currency valorAviso = MDSettings(m_md).LerConfiguracaoCurrency(QStringLiteral("CFG_SANGRIAAVISOVALOR"));
        const Currency valorBloqueio = MDSettings(m_md).LerConfiguracaoCurrency(QStringLiteral("CFG_SANGRIABLOQUEIOVALOR"));
        Currency dinheiro = RetoValoCaix(pd_Data, pi_PDV, pi_Abertura, fundo);
        // Reaching the limit is enough: with a limit of 1000.00, exactly 1000.00 in the drawer
        // blocks.
        if (bloqueio && dinheiro >= valorBloqueio) {
            // Without a withdrawal screen nothing could lift the block: the operator is warned and
            // selling goes on.
            if (!aoAbrirTelaSangria()) {
                MDLogs(m_md).GravarLogTXT(QStringLiteral("Verifica Sangria Obrigatoria: bloqueio não aplicado, tela de sangria indisponível"));
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor em caixa (dinheiro) ultrapassou o limite permitido.\r"
                                                             "A tela de sangria ainda não está disponível: as vendas não serão "
                                                             "bloqueadas."));
                return true;
            }
            // Declining the withdrawal leaves the cash at or above the limit, so selling stops.
            if (!Untfuncoes::Confirmar(QStringLiteral("O valor em caixa (dinheiro) ultrapassou o limite permitido. Para fazer "
                                                      "outras vendas será necessário realizar uma Sangria. Deseja realizar a sangria?"),
                                       false, 1))
                return false;
            AbreTelaSang();
            // The screen reports no result, so the cash is read again, with the same float rule as
            // before. From 1200 with a limit of 1000, withdrawing 150 leaves 1050 and still
            // blocks, while withdrawing 300 leaves 900 and releases the sale.
            dinheiro = RetoValoCaix(pd_Data, pi_PDV, pi_Abertura, fundo);
            return dinheiro < valorBloqueio;
        }
        // With the block active, this point is reached only below the block limit, so the warning
        // shows only if its own limit is the lower one. Either answer lets selling go on, and the
        // cash is not read again.
        if (aviso && dinheiro >= valorAviso) {
            if (Untfuncoes::Confirmar(QStringLiteral("O valor em caixa (dinheiro) ultrapassou o valor de R$ ")
                                          + valorAviso.format(QStringLiteral("0.00")) + QStringLiteral(". Deseja realizar a sangria?"),
                                      false, 2))
                AbreTelaSang();
        }
        return true;
    } catch (const std::exception &e) {
        MDLogs(m_md).GravarLogTXT(QStringLiteral("Verifica Sangria Obrigatoria: ") + QString::fromUtf8(e.what()));
        // Passing the failure on keeps an unread cash amount from being taken for permission to
        // sell.
        throw; // told by the screen boundary
    }
}

// Used by both branches of VeriSangObriCaix and open to other callers, so it tests for a
// registered screen itself.
void TMDCaixa::AbreTelaSang()
{
    if (aoAbrirTelaSangria())
        aoAbrirTelaSangria()();
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela de sangria ainda não está disponível."));
}
