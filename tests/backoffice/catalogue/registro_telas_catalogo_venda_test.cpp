// The configuration menu's buttons of sale types, unavailable products, observations and the
// guided sale; those outside the certified functions are hidden in homologation mode.
#include "TelasCatalogoVendaTeste.h"

#include "backoffice/catalogue/ui/RegistroTelasCatalogoVenda.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"

namespace {

// Fills the MenuConfiguracao registry with RegistrarTelasCatalogoVenda, then checks which buttons
// it offers and that each one opens its screen. The registry is static and outlives a test, so it
// is emptied before each registration and again in TearDown; otherwise buttons left by another
// test would join the lists compared here.
class RegistroTelasCatalogoVendaTeste : public TelasCatalogoVendaTeste
{
protected:
    void TearDown() override
    {
        MenuConfiguracao::limpar();
        TelasCatalogoVendaTeste::TearDown();
    }
    // Joins number and caption, as in "6 Observações", in the order the registry gives them, so
    // one comparison covers contents and order.
    QStringList botoes()
    {
        QStringList l;
        for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis())
            l << QStringLiteral("%1 %2").arg(b.numero).arg(b.legenda);
        return l;
    }
};

TEST_F(RegistroTelasCatalogoVendaTeste, ButtonsAndTheHomologationMode)
{
    MenuConfiguracao::limpar();
    RegistrarTelasCatalogoVenda();
    EXPECT_EQ(botoes(), (QStringList{"6 Observações", "10 Venda Orientada", "30 Tipo de venda",
                                     "31 Produto indisponível por tipo de venda"}));
    // Nothing is registered again: visibility is worked out when the buttons are asked for, and
    // numbers 10 and 30 drop out.
    md->gb_SISTHMLG = true;
    EXPECT_EQ(botoes(), (QStringList{"6 Observações", "31 Produto indisponível por tipo de venda"}));
}

TEST_F(RegistroTelasCatalogoVendaTeste, EachButtonOpensItsScreenFromTheConfigurationMenu)
{
    MenuConfiguracao::limpar();
    RegistrarTelasCatalogoVenda();
    // Created after the registration, since the buttons it shows come from the registry.
    TfrmMenuConfiguracao menu;
    const struct
    {
        const char *botao, *tela;
        int tecla;
    } casos[] = {{"btnCadObs", "frmMenuObservacao", Qt::Key_Escape},
                 {"btnConfigVO", "frmMenuTouchPDA", Qt::Key_Escape},
                 {"btnTipoVenda", "frmCadTipoVenda", Qt::Key_Escape},
                 {"btnProdInativoTPV", "frmConsProdutoInativoTPV", Qt::Key_F7}};
    // The unavailable products screen needs its program and an access entry for the user ANA
    // before it is opened.
    executar("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONSPRODUTOINATIVOTPV', 'Lista')");
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'ANA', 'FRMCONSPRODUTOINATIVOTPV', '2')");
    for (const auto &c : casos) {
        bool aberta = false;
        aoAbrirModal(QString::fromLatin1(c.tela), [&](QWidget *w) {
            aberta = true;
            // Each screen is closed with a key it answers to, F7 for the list and Escape for the
            // others; the click returns only after that.
            tecla(w, c.tecla);
        });
        auto *b = menu.findChild<MendroBtnMenu *>(QString::fromLatin1(c.botao));
        ASSERT_NE(b, nullptr) << c.botao;
        b->click();
        EXPECT_TRUE(aberta) << c.tela;
    }
}

} // namespace
