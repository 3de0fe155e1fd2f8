// The payment-methods menu: what each terminal reaches, and the configuration menu's button.
#include "CadTiposFinalizadoresFixture.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/staff/ui/RegistroTelasFinalizadores.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"
#include "backoffice/staff/ui/TfrmConfigFinalizador.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "backoffice/staff/ui/TfrmMenuFinalizadores.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QStandardItemModel>

namespace {

// Checks which buttons the payment-methods menu offers, where they stand and what they open. Flags
// in the shared md object are set before a menu is built, and the buttons are then read by
// visibility or by position on the screen. The last tests go through process-wide registrations:
// the screens register themselves, the configuration menu's list is emptied around that, and the
// printer check opens the mapping form through the registered hook.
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
        EXPECT_EQ(botoes(m), (QStringList{"01 Cadastro de Finalizador", "02 Configuração de Finalizador com ECF",
                                          "03 Finalizador Sugestão (ECF)", "04 Cadastro de Moeda Estrangeira",
                                          "05 Conversão de Moeda", "06 Cadastro de Administradora", "07 Configuração de Finalizadores "}));
    }
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    md.gb_SISTHMLG = true;
    TfrmMenuFinalizadores m;
    const QStringList vistos = botoes(m);
    EXPECT_TRUE(vistos.contains("02 Configuração de Finalizador com NFC-e/S@T"));
    EXPECT_FALSE(vistos.join("|").contains("Moeda"));
    // Typing 4 reaches no button.
    m.show();
    TMenuPadrao::FocoMenu(&m, Qt::Key_4);
    auto *foco = qobject_cast<MendroBtnMenu *>(m.focusWidget());
    // No focus at all is accepted too; what must not happen is that the hidden button 4 receives
    // it.
    EXPECT_TRUE(!foco || foco->numero() != 4);
}

// The numbers of the shown buttons, column by column (left to right, top to bottom).
QList<QList<int>> colunasDoMenu(TfrmMenuFinalizadores &m)
{
    m.show();
    // Positions are settled only once the menu is shown and its events have run; read earlier, the
    // buttons would not yet stand in their columns.
    QCoreApplication::processEvents();
    // QMap keeps its keys sorted, so buttons sharing an x form a column, columns run from left to
    // right and numbers from top to bottom. The full menu gives {1, 2, 3}, {4, 5, 6}, {7}.
    QMap<int, QMap<int, int>> porX; // x -> y -> number
    for (const MendroBtnMenu *b : m.botoes())
        if (b->isVisibleTo(&m))
            porX[b->mapTo(&m, QPoint(0, 0)).x()][b->mapTo(&m, QPoint(0, 0)).y()] = b->numero();
    QList<QList<int>> r;
    for (const auto &coluna : std::as_const(porX))
        r << coluna.values();
    return r;
}

TEST_F(MenuFinalizadores, TheButtonsStandInThreeColumnsAndHomologationMovesSixToTheTop)
{
    {
        TfrmMenuFinalizadores m;
        EXPECT_EQ(colunasDoMenu(m), (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
    }
    md.gb_SISTHMLG = true;
    TfrmMenuFinalizadores m;
    EXPECT_EQ(colunasDoMenu(m), (QList<QList<int>>{{1, 2, 3}, {6}, {7}}));
    const auto *um = m.findChild<MendroBtnMenu *>("btnAtualizacaoProduto");
    const auto *seis = m.findChild<MendroBtnMenu *>("btnAdministradora");
    // With 4 and 5 hidden, 6 must move up to the height of button 1 instead of leaving a gap above
    // it.
    EXPECT_EQ(seis->mapTo(&m, QPoint(0, 0)).y(), um->mapTo(&m, QPoint(0, 0)).y()) << "06 heads its column";
    for (const char *nome : {"btnCadMoedaEstrangeira", "btnConversaoMoeda"})
        EXPECT_FALSE(m.findChild<MendroBtnMenu *>(nome)->isEnabled()) << nome;
}

TEST_F(MenuFinalizadores, TheFirstButtonOpensTheRegistrationAndTheConfigurationMenuOffersTheMenu)
{
    // The button list outlives a single test, so it is emptied first, or the count of one below
    // could include older entries; it is emptied again after the checks.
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
    // The handler is set before the click because a modal window blocks the click until it closes;
    // F7 closes it from inside. The code shown is 3, the next after the fixture's methods 1 and 2.
    aoAbrirModal("frmCadTiposFinalizadores", [&](QWidget *w) {
        abriu = true;
        EXPECT_EQ(static_cast<TCadPadrao *>(w)->edtCodigo()->text(), "3");
        tecla(w, Qt::Key_F7);
    });
    m.findChild<MendroBtnMenu *>("btnAtualizacaoProduto")->click();
    EXPECT_TRUE(abriu);
}

} // namespace

namespace {

TEST_F(MenuFinalizadores, ThePrinterCheckBeforeASaleOpensTheMappingOfThisTerminal)
{
    RegistrarTelasFinalizadores();
    // Clearing the menu buttons leaves the printer hook in place, which is what the check below
    // uses to open the form.
    MenuConfiguracao::limpar();
    md.iECF = 2;
    sql("INSERT INTO CADFINALIZADORSUGESTAO (LOJ_CODIGO, FSG_CODIGO, FSG_NOME) VALUES (1, 1, 'Dinheiro')");
    prompter.esperarMensagem("Existe(m) finalizador(es) sem configuração com o ECF! Verifique.");
    prompter.permitirMensagem("Aguarde, processando...").permitirMensagem(QString());
    // Starting at -1 tells a handler that never ran apart from a grid that stayed empty.
    int linhas = -1;
    aoAbrirModal("frmConfigFinalizador", [&](QWidget *w) {
        auto *f = static_cast<TfrmConfigFinalizador *>(w);
        EXPECT_EQ(f->edtPDV->text(), "1");
        f->edtPDV->setFocus();
        tecla(f->edtPDV, Qt::Key_Return);
        esperarAte([&] { return f->modelo->rowCount() > 0; }, 2000);
        linhas = f->modelo->rowCount();
        tecla(w, Qt::Key_F7);
    });
    // The window is closed without choosing any name, so the check still answers false after the
    // form was shown.
    EXPECT_FALSE(TMDFiscal::ValidarConfigFinalizadorECF());
    EXPECT_EQ(linhas, 2);
    // The check completed this terminal's rows, still without names.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADFINALIZADORECF WHERE PDV_CODIGO = 1 AND ECF_DESCRICAO = ''").asInteger(), 2);
}

} // namespace
