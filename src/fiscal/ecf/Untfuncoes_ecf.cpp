/*
 * Turns fiscal-printer error codes into lines of a daily log, normalises a typed tax-rate code and
 * opens the fiscal menu. An error code goes through TratarErroECF, which has TextoErroECF join the
 * fixed text to the message held in the identity's sMsgErroECF; that message must be set before
 * the call. The menu is reached through hooks held by GanchosECF, so the screen has to be
 * registered there first, otherwise the operator only gets a notice.
 */
#include "fiscal/ecf/Untfuncoes_ecf.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <cmath>

namespace Untfuncoes {

// Codes 1, 2 and 5 have a fixed text, 11 is the printer's message alone, and an unlisted code such
// as 9 gives an empty text.
QString TextoErroECF(int Codigo, const QString &MsgErroECF)
{
    // The fixed texts passed here end in an open parenthesis, which this closes after the message.
    const auto comMensagem = [&](const char *fixo) { return QString::fromUtf8(fixo) + MsgErroECF + QLatin1Char(')'); };
    switch (Codigo) {
    case 1: return QStringLiteral("OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV.");
    case 2: return QStringLiteral("OPERAÇÃO NÃO REALIZADA. O número de série registrado não confere com o da impressora fiscal.");
    case 3: return comMensagem("NÃO FOI POSSÍVEL ABRIR O CUPOM FISCAL. (");
    case 4: return comMensagem("ERRO AO TENTAR OBTER NÚMERO DE SÉRIE E VERSÃO DO FIRMWARE DO ECF. (");
    case 5: return QStringLiteral("VENDA POSSUI PRODUTO COM ALIQUOTA NÃO CADASTRADA, CUPOM DEVE SER CANCELADO.");
    case 6: return comMensagem("ERRO AO TENTAR REGISTRAR ITEM. IMPRESSORA FISCAL EM ERRO. (");
    case 7: return comMensagem("ERRO AO TENTAR CANCELAR ITEM. IMPRESSORA FISCAL EM ERRO. (");
    case 8: return comMensagem("ERRO AO TENTAR RETORNAR O NÚMERO DO CUPOM (COO). (");
    case 10: return comMensagem("ERRO AO FINALIZAR IMPRESSAO NO ECF. (");
    case 11: return MsgErroECF;
    default: return QString();
    }
}

void TratarErroECF(int Codigo)
{
    if (Codigo == 0)
        return;
    TMDCore &m = ModuloAtual();
    const QString arquivo = MDIdentity(m).sPathLOG + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_ECF.log");
    MDLogs(m).GravarLog(arquivo, TextoErroECF(Codigo, MDIdentity(m).sMsgErroECF));
}

bool FormatarAliquota(QString &Aliquota)
{
    if (Aliquota.isEmpty())
        return false;
    Aliquota = Aliquota.toUpper();
    const QChar c = Aliquota.at(0);
    if (c == QLatin1Char('F') || c == QLatin1Char('I') || c == QLatin1Char('N')) {
        Aliquota = QString(2, c);
        return true;
    }
    // the system's decimal separator is the comma
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(Aliquota, &ok);
    // Both bounds are excluded: "0" and "100" are refused.
    if (!ok || !(v > 0 && v < 100))
        return false;
    // Whole hundredths split without fractions: "7,5" gives 750, then 7 and 50, written "07,50".
    const qint64 centesimos = qRound64(v * 100);
    Aliquota = QStringLiteral("%1,%2").arg(centesimos / 100, 2, 10, QLatin1Char('0')).arg(centesimos % 100, 2, 10, QLatin1Char('0'));
    return true;
}

} // namespace Untfuncoes

namespace Untecf {

bool ExibeMenuFiscal()
{
    // a screen built before the central module exists offers no fiscal menu
    if (!ModuloExiste())
        return false;
    const TMDCore &m = ModuloAtual();
    return MDConfigFiscal(m).gb_ExibMenuFisc;
}

void MenuFiscal()
{
    TMDCore &m = ModuloAtual();
    if (CupomFiscalAberto(MDIdentity(m).iECF)) {
        MDInput(m).DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Documento fiscal aberto."));
        return;
    }
    constexpr quint32 Cor = 0x00424EE2;
    const GanchosECF &g = GanchosECF::instancia();
    // The version is compared in rounded tenths, because a value such as 5.6 has no exact binary
    // form and a direct comparison could miss it.
    const bool versao56 = std::round(MDConfigFiscal(m).gr_VersSistPAF * 10) == 56;
    const auto &tela = versao56 ? g.menuFiscal56 : g.menuFiscalAnterior;
    if (tela) {
        tela(Cor, Cor);
        return;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O Menu Fiscal não está disponível nesta versão do sistema."));
}

} // namespace Untecf
