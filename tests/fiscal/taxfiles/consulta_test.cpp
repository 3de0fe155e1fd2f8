// The consultation of the stored Z reductions: filters, warnings before an alteration, deletion,
// and the screen reached from the fiscal modules.
#include "../ecf/EcfTeste.h"

#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/taxfiles/ConsultaReducaoZ.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "fiscal/taxfiles/ui/TfrmConsDadosRedZ.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using namespace ConsultaReducaoZ;

namespace {

// Only the store and the dates are set; the other fields keep the defaults of Filtro. The tests
// rely on those defaults not narrowing the result, since a one-day period must still find the row
// whose flags are null.
Filtro periodo(int loja, const QDate &inicio, const QDate &fim)
{
    Filtro f;
    f.Loja = loja;
    f.Inicio = inicio;
    f.Fim = fim;
    return f;
}

} // namespace

// Fixture with five reductions in store 1, one per day from 1 to 5 December 2026, each with its
// own CRZ. A one-day period therefore picks exactly one known row, and a list of CRZ numbers
// identifies the rows a filter returned.
class ConsultaTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        md->DefinirBancoLog(db.log());
        // Just printer 1 with serial BE01 is registered. Row 4 (XX99) has no registration at all,
        // and the listing has to return it all the same.
        executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_ECF) VALUES (1, 'BE01', 1)");
        // captured, typed, typed and exported, typed for a broken printer and exported, no flags at all
        linha(1, "2026-12-01", "BE01", 1, 10, "'N'", "NULL", "'N'");
        linha(2, "2026-12-02", "BE01", 1, 11, "'S'", "'N'", "'N'");
        linha(3, "2026-12-03", "BE01", 1, 12, "'S'", "'S'", "'N'");
        linha(4, "2026-12-04", "XX99", 2, 3, "'S'", "'S'", "'S'");
        linha(5, "2026-12-05", "BE01", -1, 13, "NULL", "NULL", "NULL");
        // Gives reduction 2 a totaliser, so that the deletion test has something to remove:
        // without it, its zero count in ARQMAGA would prove nothing.
        executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 2, 'F', 5)");
        Untsintegra::Ganchos::instancia() = Untsintegra::Ganchos();
    }
    void TearDown() override
    {
        // The hooks outlive the test, and one test installs a lambda that holds references to its
        // local variables. Resetting here drops it even when an ASSERT has left the test body
        // early.
        Untsintegra::Ganchos::instancia() = Untsintegra::Ganchos();
        EcfTeste::TearDown();
    }
    // The three flags are SQL literals with their own quotes, because they are pasted into the
    // statement: "'S'" stores the letter S and "NULL" stores a real null. The other values are
    // bound as parameters, and a negative ecf is bound as an empty value.
    void linha(int c, const char *data, const char *serie, int ecf, int crz, const char *manual, const char *exportado,
               const char *quebrado)
    {
        executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_CRZ, ARM_MANUAL, "
                                "ARM_EXPORTADO, ARM_ECFQUEBRADO) VALUES (1, :C, :D, :S, :E, :Z, %1, %2, %3)")
                     .arg(manual, exportado, quebrado),
                 {{"C", c}, {"D", QDate::fromString(data, Qt::ISODate)}, {"S", QString(serie)},
                  {"E", ecf < 0 ? SqlValue() : SqlValue(ecf)}, {"Z", crz}});
    }
    // The stores the user may open the screen in.
    void permitir(const QList<int> &lojas)
    {
        md->sUSU_NOME = QStringLiteral("GERENTE");
        executar("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)");
        for (int l : lojas) {
            executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (:L, :F) MATCHING (LOJ_CODIGO)",
                     {{"L", l}, {"F", QStringLiteral("Loja %1").arg(l)}});
            executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (:L, 'GERENTE', "
                     "'LanctoDadosRedZ', '2')",
                     {{"L", l}});
        }
    }
    // sendEvent delivers the key before it returns, so the caller can check focus and visibility
    // on the next line. A key the widget ignores goes on to its parents, up to the form.
    static void tecla(QWidget *w, int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Keeps the order of the rows, so comparing the result checks the sequence as well as the
    // selection.
    static QStringList crzs(const std::vector<Linha> &l)
    {
        QStringList r;
        for (const Linha &x : l)
            r << QString::number(x.CRZ);
        return r;
    }
};

TEST_F(ConsultaTeste, TheFiltersSelectTheRowsAndNullFlagsReadAsNo)
{
    struct Caso { const char *nome; Filtro f; QStringList esperado; };
    const QDate i(2026, 12, 1), f(2026, 12, 31);
    // The filter values follow the dates as serial, printer number, typed, exported and broken.
    // CRZ 3 stands between 12 and 13 because the expected order follows the reductions' dates, not
    // the CRZ. Row 13 has null flags and must appear under "NÃO": not exported gives 10 (null), 11
    // ('N') and 13 (null).
    const Caso casos[] = {
        {"all", {1, i, f, {}, {}, "TODOS", "TODOS", "TODOS"}, {"10", "11", "12", "3", "13"}},
        {"one day", {1, QDate(2026, 12, 2), QDate(2026, 12, 2), {}, {}, "TODOS", "TODOS", "TODOS"}, {"11"}},
        {"serial in lower case", {1, i, f, "xx99", {}, "TODOS", "TODOS", "TODOS"}, {"3"}},
        {"printer number", {1, i, f, {}, "2", "TODOS", "TODOS", "TODOS"}, {"3"}},
        {"typed", {1, i, f, {}, {}, "SIM", "TODOS", "TODOS"}, {"11", "12", "3"}},
        {"not typed", {1, i, f, {}, {}, "NÃO", "TODOS", "TODOS"}, {"10", "13"}},
        {"not exported", {1, i, f, {}, {}, "TODOS", "NÃO", "TODOS"}, {"10", "11", "13"}},
        {"broken", {1, i, f, {}, {}, "TODOS", "TODOS", "SIM"}, {"3"}},
        {"other store", {2, i, f, {}, {}, "TODOS", "TODOS", "TODOS"}, {}},
    };
    for (const Caso &c : casos) {
        std::vector<Linha> l;
        // True means that the query ran, not that it found rows: the case of the other store
        // expects true with an empty list.
        ASSERT_TRUE(Listar(c.f, l)) << c.nome;
        EXPECT_EQ(crzs(l), c.esperado) << c.nome;
    }
    std::vector<Linha> l;
    // Row 5 carries the registered serial BE01 but a null printer number, so the serial alone must
    // not be enough to fill in the ECF.
    ASSERT_TRUE(Listar(periodo(1, QDate(2026, 12, 5), QDate(2026, 12, 5)), l));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].ECF, ""); // no number: the registered printer is not joined
    EXPECT_EQ(l[0].Manual + l[0].Exportado + l[0].Quebrado, "NNN");
    ASSERT_TRUE(Listar(periodo(1, QDate(2026, 12, 1), QDate(2026, 12, 1)), l));
    EXPECT_EQ(l[0].ECF, "1");
}

TEST_F(ConsultaTeste, TheFilterChecksAndTheWarningsBeforeAnAlteration)
{
    // Each call breaks one rule only, so the order of the checks is not tested. An empty text
    // means that the filter is accepted, as for a period that starts and ends on the same day.
    EXPECT_EQ(ValidarFiltro(periodo(0, QDate(2026, 1, 1), QDate(2026, 1, 1))), "Selecione uma Loja.");
    EXPECT_EQ(ValidarFiltro(periodo(1, QDate(), QDate(2026, 1, 1))), "Data Inicial invalida.");
    EXPECT_EQ(ValidarFiltro(periodo(1, QDate(2026, 1, 1), QDate())), "Data Final invalida.");
    EXPECT_EQ(ValidarFiltro(periodo(1, QDate(2026, 1, 2), QDate(2026, 1, 1))), "Data final deve ser maior ou igual a data inicial.");
    EXPECT_EQ(ValidarFiltro(periodo(1, QDate(2026, 1, 1), QDate(2026, 1, 1))), "");

    const QString capturado = "Os dados foram capturados automaticamente.\rVocê poderá visualizá-los, mas não será\rpermitida a alteração.";
    const QString exportado = "Os dados já foram exportados.\rVocê poderá visualizá-los, mas não será\rpermitida a alteração.";
    Linha l;
    // Captured and exported at once: the capture warning takes precedence.
    l.Manual = "N", l.Exportado = "S", l.Quebrado = "N";
    EXPECT_EQ(AvisoAlteracao(l), capturado);
    l.Manual = "S";
    EXPECT_EQ(AvisoAlteracao(l), exportado);
    // Typed, exported and broken: the broken printer lifts the block that exporting alone would
    // cause, so no warning is given.
    l.Quebrado = "S";
    EXPECT_EQ(AvisoAlteracao(l), "");
    l.Exportado = "N", l.Quebrado = "N";
    EXPECT_EQ(AvisoAlteracao(l), "");
}

TEST_F(ConsultaTeste, DeletingTakesTheReductionWithItsTotalisersAndNothingWhenItIsGone)
{
    std::vector<Linha> l;
    ASSERT_TRUE(Listar(periodo(1, QDate(2026, 12, 2), QDate(2026, 12, 2)), l));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(Excluir(1, l[0]));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = 2"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGA WHERE ARM_CONTROLE = 2"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 4);
    // deleted meanwhile by another terminal
    EXPECT_FALSE(Excluir(1, l[0]));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), 4);
}

TEST_F(ConsultaTeste, TheFiscalModulesButtonOpensTheScreenWhichListsAndWarnsBeforeTheEntry)
{
    RegistrarTelasArquivosFiscais();
    ASSERT_TRUE(Untecf::GanchosReducaoZ::instancia().consultarDadosReducaoZ);
    // The permission has to exist before PrepararLojas, which fills the store list from it.
    permitir({1});
    TfrmConsDadosRedZ frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.cbxLojaClick();
    frm.edtDataInicial->setText("01/12/2026");
    frm.edtDataFinal->setText("01/12/2026");
    // Expected messages are queued before the action that shows them; semRespostasPendentes later
    // confirms that all of them were used up.
    prompter->esperarMensagem("Aguarde, processando...");
    frm.Consultar();
    ASSERT_EQ(frm.grdRedZ->rowCount(), 1);
    EXPECT_EQ(frm.grdRedZ->item(0, 2)->text(), "BE01");
    EXPECT_EQ(frm.grdRedZ->item(0, 4)->text(), "N");
    QString serie;
    // Both start as true, so finding them false afterwards proves that the hook was called and
    // received false.
    bool inclusao = true, manual = true;
    // Stands in for the entry screen and records what Alterar passes to it.
    Untsintegra::Ganchos::instancia().lanctoDadosRZ = [&](const QString &s, const QDate &, int, bool inc, bool man, bool, int) {
        serie = s;
        inclusao = inc;
        manual = man;
        return false;
    };
    // The warning informs but does not stop the flow: the entry is still opened after it, with the
    // typed flag false because the row was captured.
    prompter->esperarMensagemContendo("Os dados foram capturados automaticamente.");
    prompter->esperarMensagem("Aguarde, processando...");
    frm.Alterar();
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(serie, "BE01");
    EXPECT_FALSE(inclusao);
    EXPECT_FALSE(manual);

    // A day without reductions must also clear the row left in the grid by the earlier search.
    frm.edtDataInicial->setText("31/12/2025");
    frm.edtDataFinal->setText("31/12/2025");
    prompter->esperarMensagem("Aguarde, processando...");
    prompter->esperarMensagem("Pesquisa não encontrada.");
    frm.Consultar();
    EXPECT_EQ(frm.grdRedZ->rowCount(), 0);
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    // TearDown resets only the hooks of Untsintegra, so the ones registered at the start of this
    // test are cleared here.
    Untecf::GanchosReducaoZ::instancia() = Untecf::GanchosReducaoZ();
}

TEST_F(ConsultaTeste, TheStoreComboChoosesTheStoreAndEscWalksBackToItThenCloses)
{
    struct Caso { const char *nome; QList<int> lojas; bool painel; };
    const Caso casos[] = {{"one store", {1}, false}, {"two stores", {1, 2}, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The second case grants store 1 again, and the permission left by the first would
        // duplicate it.
        executar("DELETE FROM CADPERMISSAO");
        permitir(c.lojas);
        md->iLOJ_CODIGO = 1;
        TfrmConsDadosRedZ frm;
        ASSERT_TRUE(frm.PrepararLojas());
        EXPECT_EQ(frm.cbxLoja->count(), c.lojas.size());
        EXPECT_EQ(frm.pnlLoja->isEnabled(), c.painel);
        EXPECT_EQ(frm.cbxLoja->currentIndex(), 0);
        frm.show();
        QApplication::setActiveWindow(&frm);
        // the current store is chosen on show: the focus waits in the initial date
        EXPECT_EQ(frm.focusWidget(), frm.edtDataInicial);
        frm.edtDataFinal->setFocus();
        tecla(frm.edtDataFinal, Qt::Key_Escape);
        EXPECT_EQ(frm.focusWidget(), frm.edtDataInicial);
        EXPECT_TRUE(frm.isVisible());
        // With a single store the panel is disabled, so there is no combo to walk back to and the
        // remaining steps apply to two stores only.
        if (!c.painel)
            continue;
        tecla(frm.edtDataInicial, Qt::Key_Escape);
        EXPECT_EQ(frm.focusWidget(), frm.cbxLoja);
        EXPECT_TRUE(frm.isVisible());
        tecla(frm.cbxLoja, Qt::Key_Escape);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
}

TEST_F(ConsultaTeste, WithoutAStoreChosenTheConsultationAsksForOne)
{
    permitir({1, 2});
    md->iLOJ_CODIGO = 0;
    TfrmConsDadosRedZ frm;
    ASSERT_TRUE(frm.PrepararLojas());
    // Index -1 leaves the combo without a selection. The search must then stop at the store
    // message, before the processing one, and leave the grid empty.
    frm.cbxLoja->setCurrentIndex(-1);
    frm.edtDataInicial->setText("01/12/2026");
    frm.edtDataFinal->setText("31/12/2026");
    prompter->esperarMensagem("Selecione uma Loja.");
    frm.Consultar();
    EXPECT_EQ(frm.grdRedZ->rowCount(), 0);
    // choosing store 1 reads its rows
    frm.cbxLoja->setCurrentIndex(0);
    // The handler is called explicitly to apply the choice: the current store moves from 0 to 1,
    // and the December period then finds all five rows.
    frm.cbxLojaClick();
    prompter->esperarMensagem("Aguarde, processando...");
    frm.Consultar();
    EXPECT_EQ(frm.grdRedZ->rowCount(), 5);
    EXPECT_EQ(md->iLOJ_CODIGO, 1);
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
}
