// The menus opened from another menu's button take the colours given to them: each menu's buttons
// show them once it is up (the menu base gives its buttons its colours as it shows), and the
// communication menu's "DOTZ" hands its own colours to the Dotz menu.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "backoffice/catalogue/ui/TfrmMenuConfigProduto.h"
#include "backoffice/catalogue/ui/TfrmMenuConfigValor.h"
#include "backoffice/catalogue/ui/TfrmMenuObservacao.h"
#include "backoffice/devices/MenuDispositivos.h"
#include "backoffice/devices/ui/TfrmMenuImpressoraRelatorio.h"
#include "backoffice/staff/ui/TfrmMenuAcessos.h"
#include "backoffice/staff/ui/TfrmMenuFuncionario.h"
#include "customers/retaguarda/TfrmCadLocalidade.h"
#include "customers/retaguarda/TfrmMenuCliente.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"
#include "loyalty/ui/TfrmCadDesconto.h"
#include "loyalty/ui/TfrmMenuDotz.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"
#include "sync/ui/TfrmMenuComunicacao.h"

#include <QColor>
#include <QDialog>
#include <functional>

namespace {

using CoresMenus = TerminalBalcaoTeste;

// The two colours differ in every channel (0x12, 0x34, 0x56 against 0xab, 0xcd, 0xef), so a menu
// that swaps them, or uses one for both, fails the comparison.
const QColor kNormal(0x12, 0x34, 0x56);
const QColor kDestaque(0xab, 0xcd, 0xef);

TEST_F(CoresMenus, AMenuOpenedWithColoursShowsItsButtonsInThem)
{
    // Each row's name only labels a failure; the menu opens when `abrir` is called, so the handler
    // that inspects it can be armed first.
    const struct
    {
        const char *nome;
        std::function<void()> abrir;
    } menus[] = {
        {"Dotz", [] { TfrmMenuDotz::ExibirForm(kNormal, kDestaque); }},
        {"Desconto", [] { TfrmMenuDesconto::ExibirForm(kNormal, kDestaque); }},
        {"Cliente", [] { TfrmMenuCliente::ExibirForm(kNormal, kDestaque); }},
        {"Logradouro", [] { TfrmMenuLogradouro::ExibirForm(kNormal, kDestaque); }},
        {"Acessos", [] { TfrmMenuAcessos::ExibirForm(kNormal, kDestaque); }},
        {"Funcionario", [] { TfrmMenuFuncionario::ExibirForm(kNormal, kDestaque); }},
        {"ConfigProduto", [] { TfrmMenuConfigProduto::ExibirForm(kNormal, kDestaque); }},
        {"ConfigValor", [] { TfrmMenuConfigValor::ExibirForm(kNormal, kDestaque); }},
        {"Observacao", [] { TfrmMenuObservacao::ExibirForm(kNormal, kDestaque); }},
        {"ImpressoraRelatorio",
         [] {
             // its buttons are those the device screens registered: one here, the others back after
             const std::vector<MenuDispositivos::Botao> antes = MenuDispositivos::botoes();
             // `antes` is a copy, so emptying the shared registry leaves it intact for the loop
             // that puts the buttons back in their order.
             MenuDispositivos::limpar();
             // Without this one button the menu would have none to check and the count below would
             // fail.
             MenuDispositivos::registrar({1, QStringLiteral("btnImpressora"), QStringLiteral("Impressora"), [] {}});
             TfrmMenuImpressoraRelatorio::ExibirForm(kNormal, kDestaque);
             MenuDispositivos::limpar();
             for (const MenuDispositivos::Botao &b : antes)
                 MenuDispositivos::registrar(b);
         }},
        {"VdDelivery", [] { TfrmMenuVdDelivery::ExibirForm(kNormal, kDestaque); }},
    };
    for (const auto &m : menus) {
        SCOPED_TRACE(m.nome);
        QStringList fora;
        int botoes = 0;
        // Armed before the menu opens and run while it is up; it captures this turn's locals by
        // reference, so it must run before the turn ends.
        aoAbrirModal([&](QWidget *w) {
            for (const MendroBtnMenu *b : w->findChildren<MendroBtnMenu *>()) {
                // A hidden button neither counts nor faults.
                if (!b->isVisible())
                    continue;
                ++botoes;
                // Names are gathered instead of asserted here, so one failure lists every button
                // with a wrong colour.
                if (b->cor() != kNormal || b->corDestaque() != kDestaque)
                    fora << b->objectName();
            }
            // Closes the menu so that `abrir` returns.
            static_cast<QDialog *>(w)->reject();
        });
        m.abrir();
        // With no button seen, `fora` would be empty too and the next check would pass having
        // compared nothing.
        EXPECT_GT(botoes, 0);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char(',')).toStdString();
    }
}

// The communication menu's "DOTZ" opens the Dotz menu with the button's own colours.
TEST_F(CoresMenus, TheDotzButtonHandsItsColoursToTheDotzMenu)
{
    // A reference, so assigning to `gancho` replaces the hook in the shared instance, while
    // `anterior` is a copy that keeps the old one.
    auto &gancho = GanchosComunicacao::instancia().menuDotz;
    const auto anterior = gancho;
    QColor cor, destaque;
    gancho = [&](const QColor &c, const QColor &d) {
        cor = c;
        destaque = d;
    };
    {
        TfrmMenuComunicacao menu;
        // Set before `show()`, since the buttons take the menu's colours as it shows.
        menu.setCoresBotoes(kNormal, kDestaque);
        menu.show();
        auto *dotz = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnDotz"));
        ASSERT_NE(dotz, nullptr);
        dotz->click();
    }
    // Put back because the test's hook refers to the local `cor` and `destaque`.
    gancho = anterior;
    // Both start as invalid colours, so a click that never reaches the hook fails here.
    EXPECT_EQ(cor, kNormal);
    EXPECT_EQ(destaque, kDestaque);
}

} // namespace
