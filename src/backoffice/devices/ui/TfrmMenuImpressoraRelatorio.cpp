/*
 * Shows a modal two-column menu whose buttons come from the entries held by MenuDispositivos.
 * RegistrarMenuImpressoraRelatorio supplies those entries as number, object name, caption and
 * callable, so it has to run before the menu is opened or its buttons will be absent. The
 * constructor reads the list each time a menu is built, and a click passes the stored callable to
 * Untfuncoes::ExecutarTela. The same registration puts an entry on MenuConfiguracao whose callable
 * opens this menu.
 */
#include "backoffice/devices/ui/TfrmMenuImpressoraRelatorio.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/devices/MenuDispositivos.h"
#include "backoffice/producao/ui/TfrmCadTRP.h"
#include "backoffice/producao/ui/TfrmConfigTRPProduto.h"
#include "backoffice/devices/ui/TfrmCadCatraca.h"
#include "backoffice/devices/ui/TfrmCadDeptoImpressao.h"
#include "backoffice/devices/ui/TfrmCadDisplay.h"
#include "backoffice/devices/ui/TfrmCadImpressora.h"
#include "backoffice/devices/ui/TfrmCadPager.h"
#include "backoffice/devices/ui/TfrmConfigPagerProtocolo.h"
#include "backoffice/devices/ui/TfrmConfigRotaPDV.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDStore.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuImpressoraRelatorio::TfrmMenuImpressoraRelatorio(QWidget *parent) : TMenuPadrao(QStringLiteral("IMPRESSORA / RELATÓRIO"), parent)
{
    setObjectName(QStringLiteral("frmMenuImpressoraRelatorio"));
    for (const MenuDispositivos::Botao &b : MenuDispositivos::botoes()) {
        // Copied to a local because the click handler runs long after the loop has ended;
        // capturing b by reference would leave it pointing at a loop variable that is gone.
        auto abrir = b.abrir;
        MendroBtnMenu *btn = adicionarBotao(b.numero, b.legenda, [abrir] { (void)Untfuncoes::ExecutarTela(abrir); });
        btn->setObjectName(b.nome);
    }
    setColunas(2);
}

void TfrmMenuImpressoraRelatorio::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    // The menu lives on the stack: exec() blocks until it closes, and the next call builds a fresh
    // one from the entries registered by then.
    TfrmMenuImpressoraRelatorio menu;
    // The default arguments are invalid colours, so a call without colours keeps the menu's own.
    // Only btnColor is tested; btnColorHot goes along with it as given.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // Must stay a named local: it lives through exec() and, being declared after the menu, is
    // destroyed before it.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

void RegistrarMenuImpressoraRelatorio()
{
    using MenuDispositivos::registrar;
    registrar({1, QStringLiteral("btnCadImpressora"), QStringLiteral("Impressoras não Fiscais"),
               [] { TfrmCadImpressora::ExibirForm(QStringLiteral("frmCadImpressora"), QStringLiteral("IMP_CODIGO")); }});
    registrar({2, QStringLiteral("btnCadDeptoImpressao"), QStringLiteral("Departamento de Impressão"),
               [] { TfrmCadDeptoImpressao::ExibirForm(QStringLiteral("frmCadDeptoImpressao"), QStringLiteral("DPI_CODIGO")); }});
    // These two screens hand over only what opens them; their button number, name and caption are
    // not given here.
    MenuDispositivos::RegistrarTelaCadTRP([] { TfrmCadTRP::ExibirForm(QStringLiteral("frmCadTRP"), QStringLiteral("TRP_CODIGO")); });
    MenuDispositivos::RegistrarTelaConfigTRPProduto([] { TfrmConfigTRPProduto::ExibirForm(); });
    // The action has a second step once the registration screen returns: a terminal with
    // bPDV_DISPLAY set configures its display again, and other terminals skip it. The result is
    // discarded, so a failure there does not reach the menu.
    registrar({4, QStringLiteral("btnCadDisplay"), QStringLiteral("Display para Cliente"), [] {
                   TfrmCadDisplay::ExibirForm(QStringLiteral("frmCadDisplay"), QStringLiteral("DIS_CODIGO"));
                   // A changed protocol takes effect on this terminal at once.
                   TMDCore &md = ModuloAtual();
                   if (MDIdentity(md).bPDV_DISPLAY)
                       (void)MDStore(md).ConfigurarDisplay();
               }});
    registrar({5, QStringLiteral("btnCadPager"), QStringLiteral("Cadastro de Pager"),
               [] { TfrmCadPager::ExibirForm(QStringLiteral("frmCadPager"), QStringLiteral("PGE_CODIGO")); }});
    registrar({6, QStringLiteral("btnConfigPdvImpr"), QStringLiteral("Configuração de Impressora por PDV"), [] { TfrmConfigPdvImpr::ExibirForm(); }});
    registrar({7, QStringLiteral("btnConfigRelImpr"), QStringLiteral("Configuração de Relatório por PDV"), [] { TfrmConfigRelImpr::ExibirForm(); }});
    registrar({8, QStringLiteral("btnConfigDeptoImpr"), QStringLiteral("Config. de Depto. de Impressão por PDV"),
               [] { TfrmConfigDeptoImpr::ExibirForm(); }});
    registrar({10, QStringLiteral("btnConfigPagerProtocolo"), QStringLiteral("Configuração de Protocolo de Pager"),
               [] { TfrmConfigPagerProtocolo::ExibirForm(); }});
    registrar({13, QStringLiteral("btnCadCatraca"), QStringLiteral("Catracas"),
               [] { TfrmCadCatraca::ExibirForm(QStringLiteral("frmCadCatraca"), QStringLiteral("CAT_CODIGO")); }});

    // Opened from here the menu gets no colours, so the isValid() test in ExibirForm leaves its
    // buttons as they are.
    MenuConfiguracao::registrar({22, QStringLiteral("btnConfigImpressoraTRP"), QStringLiteral("Configuração Impressoras relatórios TRP"),
                                 [] { TfrmMenuImpressoraRelatorio::ExibirForm(); }, {}});
}
