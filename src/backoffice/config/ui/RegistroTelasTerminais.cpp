/*
 * Adds the terminal-related buttons to the configuration menu and one to the devices menu, and
 * tells Untfuncoes how to find out whether the terminal registration is open. No screen opens
 * here: an entry carries its number, object name, caption and functions that run later. Those
 * functions ask for ModuloAtual() when they run, so they work on the module of that moment and not
 * on the one at registration.
 */
#include "backoffice/config/ui/RegistroTelasTerminais.h"

#include "backoffice/config/AcoesMenuConfiguracao.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/devices/MenuDispositivos.h"
#include "backoffice/config/ui/TfrmCadPDV.h"
#include "backoffice/config/ui/TfrmCadMesa.h"
#include "backoffice/config/ui/TfrmCadPainelSenha.h"
#include "backoffice/config/ui/TfrmConfigTipoVendaPDV.h"
#include "backoffice/config/ui/TfrmConsMndrCFG.h"
#include "backoffice/config/ui/TfrmExclusaoMovimento.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_gaveta.h"
#include "backoffice/config/balanca/ConfigBalanca.h"
#include "backoffice/config/ui/TfrmConfigBalancaUrano.h"
#include "backoffice/config/ui/TfrmCadLoja.h"

#include <QApplication>
#include <QWidget>

void RegistrarTelasTerminais()
{
    // While the terminal registration is open its display test tells the result itself, so a
    // failed write to the display does not bring up a second message.
    Untfuncoes::registrarTelaCadastroPdvAberta([] {
        // Found by object name, the same "frmCadPdv" that is handed to TfrmCadPDV::ExibirForm
        // below; the two must stay equal. A form that exists but is hidden does not count as open.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmCadPdv") && w->isVisible())
                return true;
        return false;
    });
    // Shared by the TEF and movement purge buttons. ModuloExiste() is tested first, so the fiscal
    // settings are read only when there is a module; without one the answer is true.
    const auto foraHomologacao = [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; };
    MenuConfiguracao::registrar({2, QStringLiteral("btnCadLoja"), QStringLiteral("Loja"),
                                 [] {
                                     // The 0 opens the screen with no store preselected.
                                     // ExibirForm returns when the dialog has closed, so the
                                     // reload below sees what was saved in it.
                                     TfrmCadLoja::ExibirForm(0);
                                     AcoesMenuConfiguracao::RecarregarLoja(ModuloAtual());
                                 },
                                 {}});
    MenuConfiguracao::registrar({3, QStringLiteral("btnCadPdv"), QStringLiteral("PDV"),
                                 [] {
                                     TfrmCadPDV::ExibirForm(QStringLiteral("frmCadPdv"), QStringLiteral("PDV_CODIGO"));
                                     // Follows the screen for the same reason as with the store:
                                     // the running program takes over changes made to its own
                                     // terminal.
                                     AcoesMenuConfiguracao::RecarregarTerminal(ModuloAtual());
                                 },
                                 {}});
    MenuConfiguracao::registrar({12, QStringLiteral("btnMesaCartao"), QStringLiteral("Mesas / Cartões"), [] { TfrmMenuMesaCartao::ExibirForm(); }, {}});
    MenuConfiguracao::registrar({27, QStringLiteral("btnHabTEF"), QStringLiteral("TEF"),
                                 [] { (void)AcoesMenuConfiguracao::AlternarTEF(ModuloAtual()); }, foraHomologacao});
    // The number 27 ties this caption to the TEF button registered above. The caption is a
    // function because the text depends on the state the button switches.
    MenuConfiguracao::definirLegendaAtual(27, [] { return AcoesMenuConfiguracao::LegendaBotaoTEF(ModuloAtual()); });
    // The screen is passed as a function, which leaves it to AbrirExclusaoMovimento whether and
    // when it opens.
    MenuConfiguracao::registrar({29, QStringLiteral("btnExcluiMovto"), QStringLiteral("Exclusão de Movimento"),
                                 [] { AcoesMenuConfiguracao::AbrirExclusaoMovimento(ModuloAtual(), [] { TfrmExclusaoMovimento::ExibirForm(); }); },
                                 foraHomologacao});
    MenuConfiguracao::registrar({33, QStringLiteral("btnCadPainelSenha"), QStringLiteral("Painel de senha"),
                                 [] { TfrmCadPainelSenha::ExibirForm(QStringLiteral("frmCadPainelSenha"), QStringLiteral("PNL_CODIGO")); }, {}});
    MenuConfiguracao::registrar({36, QStringLiteral("endroBtnMenu2"), QStringLiteral("Configuração Mendro "), [] { TfrmConsMndrCFG::ExibirForm(); },
                                 {}});
    // Held in a variable because `habilitado` is filled in separately; it is set before the button
    // is registered.
    MenuConfiguracao::Botao balanca{17, QStringLiteral("btnConfigBalanca"), QStringLiteral("Configuração de Balança"),
                                    [] {
                                        QWidget *janela = QApplication::activeWindow();
                                        // The window handle is taken from the active window at the
                                        // click and is null when the program has none. The form is
                                        // passed as a function that receives the terminal number.
                                        ConfigBalanca::Configurar(
                                            ModuloAtual(), [](int pdv) { TfrmConfigBalancaUrano::ExibirForm(pdv); },
                                            janela ? reinterpret_cast<void *>(janela->winId()) : nullptr);
                                    },
                                    {}};
    // Enabled while the store works with scales; the menu asks again after the general settings save.
    balanca.habilitado = [] { return !ModuloExiste() || MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALANCA")); };
    MenuConfiguracao::registrar(balanca);
    // The printers and devices menu: the terminal of each sale type.
    MenuDispositivos::registrar({11, QStringLiteral("btnConfigTipoVendaPDV"), QStringLiteral("Configuração de PDV por Tipo de Venda (Mendro Mobile)"),
                                 [] { TfrmConfigTipoVendaPDV::ExibirForm(); }});
}
