// The payment-methods menu: what each terminal reaches, and the configuration menu's button.
#include "CadTiposFinalizadoresFixture.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/staff/ui/RegistroTelasFinalizadores.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"
#include "backoffice/staff/ui/TfrmMenuFinalizadores.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "shell/kit/MendroBtnMenu.h"
#include "shell/kit/TMenuPadrao.h"

#include <QLineEdit>

namespace {

class MenuFinalizadores : public CadTiposFinalizadoresFixture
{
protected:
    QStringList botoes(const TfrmMenuFinalizadores &m)
    {
        QStringList r;
        for (const MendroBtnMenu *b : m.botoes())
            if (b->isVisibleTo(&m))
                r << b->hint() + " " + b->text();
        return r;
    }
};

TEST_F(MenuFinalizadores, ButtonTwoFollowsTheTerminalAndHomologationHidesTheCurrencies)
{
    {
        TfrmMenuFinalizadores m;
        EXPECT_EQ(botoes(m), (QStringList{"1 Cadastro de Finalizador", "2 Configuração de Finalizador com ECF",
                                          "3 Finalizador Sugestão (ECF)", "4 Cadastro de Moeda Estrangeira",
                                          "6 Cadastro de Administradora", "7 Configuração de Finalizadores "}));
    }
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    md.gb_SISTHMLG = true;
    TfrmMenuFinalizadores m;
    const QStringList vistos = botoes(m);
    EXPECT_TRUE(vistos.contains("2 Configuração de Finalizador com NFC-e/S@T"));
    EXPECT_FALSE(vistos.join("|").contains("Moeda"));
    // Typing 4 reaches no button.
    m.show();
    TMenuPadrao::FocoMenu(&m, Qt::Key_4);
    auto *foco = qobject_cast<MendroBtnMenu *>(m.focusWidget());
    EXPECT_TRUE(!foco || foco->numero() != 4);
}

TEST_F(MenuFinalizadores, TheFirstButtonOpensTheRegistrationAndTheConfigurationMenuOffersTheMenu)
{
    MenuConfiguracao::limpar();
    RegistrarTelasFinalizadores();
    const auto registrados = MenuConfiguracao::botoesVisiveis();
    ASSERT_EQ(registrados.size(), 1u);
    EXPECT_EQ(registrados.front().numero, 11);
    EXPECT_EQ(registrados.front().legenda, "Finalizadores");
    EXPECT_TRUE(bool(Untecf::GanchosECF::instancia().configurarFinalizadores));
    MenuConfiguracao::limpar();

    TfrmMenuFinalizadores m;
    bool abriu = false;
    aoAbrirModal("frmCadTiposFinalizadores", [&](QWidget *w) {
        abriu = true;
        EXPECT_EQ(static_cast<TCadPadrao *>(w)->edtCodigo()->text(), "3");
        tecla(w, Qt::Key_F7);
    });
    m.findChild<MendroBtnMenu *>("btnAtualizacaoProduto")->click();
    EXPECT_TRUE(abriu);
}

} // namespace
