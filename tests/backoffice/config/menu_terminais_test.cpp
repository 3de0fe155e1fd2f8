// The configuration menu's own buttons: the store's TEF switch with its caption and right, the
// settings-flag view, and the buttons of the terminal screens registered in their places.
#include "TerminaisTeste.h"

#include "backoffice/config/AcoesMenuConfiguracao.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/ui/RegistroTelasTerminais.h"
#include "backoffice/config/ui/TfrmConsMndrCFG.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/Untmd.h"
#include "sale/model/TMD.h"
#include "kit/MendroBtnMenu.h"

#include <QLabel>

namespace {

// Drives the configuration menu through its static button registry and its forms, with the
// fixture's scripted prompter standing in for the user and direct SQL checking what reached the
// database. The switch and visibility tests first register the terminal screens' buttons, then
// either build the menu form and click, or ask the registry which buttons are visible. The flag
// view test needs no registration: it sets fields on md and Untmd and reads the labels back.
class MenuTerminais : public TerminaisTeste
{
protected:
    // The registry is static and would carry its buttons into the next test, so it is emptied
    // here, which gtest also runs after a failed ASSERT.
    void TearDown() override
    {
        MenuConfiguracao::limpar();
        TerminaisTeste::TearDown();
    }
    QString tefNoBanco() { return texto("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_TEF'"); }
};

TEST_F(MenuTerminais, TefSwitchAsksWritesTheStoresRowAndTurnsTheCaption)
{
    // Another store's row is not touched by this store's switch.
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (2, 'OUTRA')");
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (2, 'CFG_TEF', 'N')");
    // The lower-case value still has to count as enabled, and it also marks the row: after a
    // declined question it must read "s" exactly as stored.
    definirConfig(QStringLiteral("CFG_TEF"), QStringLiteral("s"));
    RegistrarTelasTerminais();
    TfrmMenuConfiguracao menu;
    auto *btn = menu.findChild<MendroBtnMenu *>(QStringLiteral("btnHabTEF"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->text(), QStringLiteral("TEF Habilitado. Clique para desabilitá-lo."));

    // Answers are queued before the click because click() runs the handler before it returns.
    prompter->responder(false, QStringLiteral("Deseja desabilitar o TEF? "));
    btn->click();
    EXPECT_EQ(tefNoBanco(), QStringLiteral("s"));

    prompter->responder(true, QStringLiteral("Deseja desabilitar o TEF? "));
    btn->click();
    EXPECT_EQ(tefNoBanco(), QStringLiteral("N"));
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_TEF")), QStringLiteral("N"));
    EXPECT_EQ(btn->text(), QStringLiteral("TEF Desabilitado. Clique para habilitá-lo."));
    EXPECT_EQ(texto("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 2 AND CFG_HABILITACAO = 'CFG_TEF'"), QStringLiteral("N"));
    // Two clicks so far but a single audit entry: the declined one leaves no trace.
    EXPECT_EQ(auditoria(), QStringList{QStringLiteral("1/42/2/N")});

    // A user with view access only may not switch.
    md->sUSU_NOME = QStringLiteral("BETO");
    // The user changes after the menu was built, so the right has to be checked at the click and
    // not only when the button is created.
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    btn->click();
    EXPECT_EQ(tefNoBanco(), QStringLiteral("N"));
}

TEST_F(MenuTerminais, HomologationModeHidesTheSwitchAndThePurge)
{
    RegistrarTelasTerminais();
    // Asks the registry afresh on each call, so one registration serves both modes.
    auto nomes = [] {
        QStringList l;
        for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis())
            l << QStringLiteral("%1 %2").arg(b.numero).arg(b.nome);
        return l;
    };
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("2 btnCadLoja"), QStringLiteral("3 btnCadPdv"), QStringLiteral("12 btnMesaCartao"),
                                    QStringLiteral("17 btnConfigBalanca"), QStringLiteral("27 btnHabTEF"), QStringLiteral("29 btnExcluiMovto"), QStringLiteral("33 btnCadPainelSenha"),
                                    QStringLiteral("36 endroBtnMenu2")}));
    // Only 27 and 29 drop out; the other six keep their numbers and order.
    md->gb_SISTHMLG = true;
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("2 btnCadLoja"), QStringLiteral("3 btnCadPdv"), QStringLiteral("12 btnMesaCartao"),
                                    QStringLiteral("17 btnConfigBalanca"), QStringLiteral("33 btnCadPainelSenha"), QStringLiteral("36 endroBtnMenu2")}));
    md->gb_SISTHMLG = false;
}

TEST_F(MenuTerminais, SettingsFlagViewShowsTheModulesFields)
{
    struct Caso
    {
        double versao;
        QString tipoCupom, tipoBalcao;
        bool mesa;
        QStringList esperado;
    };
    // The last row uses codes the others do not: "X" shows as "SIM" and "?" as "Resumido".
    const Caso casos[] = {
        {2.0, QStringLiteral("N"), QStringLiteral("P"), true, {QStringLiteral("2.0"), QStringLiteral("Normal"), QStringLiteral("Paraguai"), QStringLiteral("SIM")}},
        {5.6, QStringLiteral("A"), QStringLiteral("S"), false, {QStringLiteral("5.6"), QStringLiteral("Angola"), QStringLiteral("Senha"), QStringLiteral("NÃO")}},
        {3.0, QStringLiteral("X"), QStringLiteral("?"), false, {QStringLiteral("3.0"), QStringLiteral("SIM"), QStringLiteral("Resumido"), QStringLiteral("NÃO")}},
    };
    // A static flag outlives the test, so its value is put back at the end; a failed EXPECT does
    // not skip that.
    const bool antes = Untmd::gb_VendMesaConfFisc;
    for (const Caso &c : casos) {
        md->gr_VersSistPAF = c.versao;
        md->gs_TipoCupoNaoFisc = c.tipoCupom;
        md->gs_VendBalcTipoCupo = c.tipoBalcao;
        Untmd::gb_VendMesaConfFisc = c.mesa;
        // A new form per case, so no label can keep the previous case's text.
        TfrmConsMndrCFG f;
        f.Preencher(*md);
        EXPECT_EQ((QStringList{f.lblVersaoPAF->text(), f.lblTipoCupom->text(), f.lblTipoCupomBalcao->text(), f.lblConfVendaMesa->text()}),
                  c.esperado);
    }
    Untmd::gb_VendMesaConfFisc = antes;
}

} // namespace
