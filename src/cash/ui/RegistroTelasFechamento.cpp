/*
 * Connects the opening, the operational menu, the day close and the micro terminal to the screens
 * and routines they call, by storing lambdas in their service objects. Most screen hooks ask
 * touch() when they run and open either the touch or the classic dialog. Registration has to come
 * before the first use of a hook, and registering again simply overwrites the same hooks.
 */
#include "cash/ui/RegistroTelasFechamento.h"

#include "cash/AberturaCaixa.h"
#include "cash/BackupDia.h"
#include "cash/FechamentoDia.h"
#include "cash/MenuOperacional.h"
#include "cash/MicroTerminal.h"
#include "cash/ui/TfrmFechatoCaixa.h"
#include "cash/ui/TfrmMensagemEmissaoReducaoZPendente.h"
#include "cash/ui/TfrmMensagemMicroTerminal.h"
#include "cash/ui/TfrmPDV.h"
#include "cash/ui/TfrmReducaoCaixa.h"
#include "cash/ui/TfrmTouchFechatoCaixa.h"
#include "cash/ui/TfrmTouchReducaoCaixa.h"
#include "core/TMDIdentity.h"
#include "core/TMDRetaguarda.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MDAtual.h"

namespace {

// Existence is tested first, so MDIdentity is not dereferenced without a module; the classic
// screens are then used.
bool touch()
{
    return MD.exists() && MDIdentity->bPDV_TOUCHOPERACIONAL;
}

} // namespace

void RegistrarTelasFechamentoCaixa()
{
    // The opening offers the reduction of a terminal still open.
    AberturaServicos::instancia().reducaoCaixa = [](int pdv) {
        if (touch())
            TfrmTouchReducaoCaixa::ExibirForm(QString::number(pdv), false, true);
        else
            TfrmReducaoCaixa::ExibirForm(QString::number(pdv), true);
    };
    // The operational menu's buttons (0: the screen asks for the terminal).
    MenuOperacionalServicos &menu = MenuOperacionalServicos::instancia();
    menu.reducaoCaixa = [](int pdv) {
        // Terminal 3 is passed as "3"; 0 or a negative number becomes an empty text, and the touch
        // screen's second argument turns true to match.
        const QString terminal = pdv > 0 ? QString::number(pdv) : QString();
        if (touch())
            TfrmTouchReducaoCaixa::ExibirForm(terminal, pdv <= 0, true);
        else
            TfrmReducaoCaixa::ExibirForm(terminal, true);
    };
    // Unlike the button's hook, this one passes the number on as it is, with no case for 0, and
    // gives false as the last argument.
    menu.reducaoCaixaPainel = [](int pdv) {
        if (touch())
            TfrmTouchReducaoCaixa::ExibirForm(QString::number(pdv), false, false);
        else
            TfrmReducaoCaixa::ExibirForm(QString::number(pdv), false);
    };
    menu.fechatoCaixa = [](int pdv) {
        if (touch())
            TfrmTouchFechatoCaixa::ExibirForm(pdv, false);
        else
            TfrmFechatoCaixa::ExibirForm(pdv, false, true);
    };
    menu.fechatoCaixaPainel = [](int pdv) {
        if (touch())
            TfrmTouchFechatoCaixa::FechatoPorPDV(pdv, false);
        else
            TfrmFechatoCaixa::FechatoPorPDV(pdv, false);
    };
    AtualizacaoDiariaServicos &ad = AtualizacaoDiariaServicos::instancia();
    ad.compactarArquivosLog = [] { Untfuncoes::CompactarArquivosLog(); };
    // The answer is a reference, so what LimpezaLog writes there reaches the day close along with
    // the returned value.
    ad.limpezaLog = [](int &resposta) { return TMDRetaguarda(*MDDatabase).LimpezaLog(resposta); };
    ad.backupAutomatico = [] {
        Untfuncoes::BackupAutomatico();
        // The configurable backup comes after the automatic one and in addition to it; "s" counts
        // as "S" here.
        if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BKPCONFIGURAVEL")).toUpper() == QLatin1String("S"))
            Untfuncoes::BackupAutomaticoConfiguravel();
    };
    menu.encerramentoDia = [](int pdv) { Untfuncoes::EncerramentoDia(pdv); };
    // Same screens as the menu's count, but with true as the second argument where the menu passes
    // false.
    MicroTerminalServicos::instancia().fechatoCaixa = [](int pdv) {
        if (touch())
            TfrmTouchFechatoCaixa::ExibirForm(pdv, true);
        else
            TfrmFechatoCaixa::ExibirForm(pdv, true, true);
    };
    MicroTerminalServicos::instancia().mensagemDescarregamento = [] { TfrmMensagemMicroTerminal::ExibirForm(); };
    ad.reducaoZPendente = [](const QDate &d, int pdv) { return TfrmMensagemEmissaoReducaoZPendente::ExibirForm(d, pdv); };
    // The terminal is the caller's own variable, handed on to the dialog, and the dialog's result
    // is returned unchanged.
    ad.escolherPDV = [](int &pdv) {
        return touch() ? TfrmTouchPDV::ExibirForm(pdv, QStringLiteral("Encerramento de Dia"), true, 4) : TfrmPDV::ExibirForm(pdv, true, 4);
    };
}
