// The open tables looked up by area, and items held back from production.
#include "MesaTeste.h"

#include "sale/table/AreasMesa.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/TfrmConsMesaArea.h"
#include "sale/table/ui/TfrmMesaArea.h"
#include "sale/table/ui/TfrmProdutoEspera.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Reduces the result to its table numbers in the order received, so a comparison checks the
// sorting as well as which tables were found.
std::vector<int> mesas(const std::vector<AreasMesa::MesaArea> &l)
{
    std::vector<int> r;
    for (const AreasMesa::MesaArea &m : l)
        r.push_back(m.MES_CODIGO);
    return r;
}

// The same reduction for held or available items, by launch number.
std::vector<int> numeros(const std::vector<ProdutosEspera::Item> &l)
{
    std::vector<int> r;
    for (const ProdutosEspera::Item &i : l)
        r.push_back(i.VIT_NUMLANCTO);
    return r;
}

// Goes from the empty case, where the lookup gives a message and returns 0, to the query, the text
// filter and finally the dialog, all on the same four sales.
TEST_F(MesaTeste, TheAreaLookupListsTheTablesOpenTodayAndSearchesTheirAreas)
{
    const QDate hoje = md->dCAI_DATA;
    prompter->esperarMensagem(QStringLiteral("Não há mesa aberta ou em estado de conferência."));
    EXPECT_EQ(TfrmConsMesaArea::ExibirForm(false), 0);

    // Situations 'A' and 'P' both count as open here, while 'F' on table 4 does not.
    vendaMesa(hoje, 1, 1, 1, "A");
    vendaMesa(hoje, 2, 2, 2, "P");
    vendaMesa(hoje.addDays(-1), 3, 3, 3, "A"); // the day before: on the map, not in the lookup
    vendaMesa(hoje, 4, 4, 4, "F");
    // Tables 3 and 4 get the same area as table 1, so their absence from the result comes from the
    // date and the situation, not from the area.
    executar("UPDATE VENDAMESA SET VME_AREA = 'VARANDA' WHERE MES_CODIGO IN (1, 3, 4)");
    executar("UPDATE VENDAMESA SET VME_AREA = 'BAR' WHERE MES_CODIGO = 2");
    const std::optional<std::vector<AreasMesa::MesaArea>> abertas = AreasMesa::MesasAbertas();
    ASSERT_TRUE(abertas);
    // The order follows the area, not the table number: BAR (table 2) comes before VARANDA (table
    // 1).
    EXPECT_EQ(mesas(*abertas), (std::vector<int>{2, 1}));
    // "AR" is inside both BAR and VARANDA but starts neither; "va" finds VARANDA despite the lower
    // case; a text of blanks filters nothing, even in the starts-with mode.
    const struct
    {
        const char *texto;
        bool inicio;
        std::vector<int> esperadas;
    } casos[] = {
        {"AR", false, {2, 1}}, {"AR", true, {}}, {"va", true, {1}}, {"  ", true, {2, 1}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(mesas(AreasMesa::Filtrar(*abertas, QString::fromLatin1(c.texto), c.inicio)), c.esperadas);
    }
    // The handler is registered before the call that opens the dialog, because ExibirForm returns
    // only once the dialog has closed; the checks inside run while it is open.
    aoAbrirModal(QStringLiteral("frmConsMesaArea"), [](QWidget *w) {
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr); // the sale screens' frame
        digitar(w, QStringLiteral("VA"));
        // Two columns under their headings; the part found drawn in yellow on the current row.
        const QString colunas = w->findChild<QLabel *>(QStringLiteral("lblColunas"))->text();
        EXPECT_TRUE(colunas.startsWith(QStringLiteral("Área")) && colunas.trimmed().endsWith(QStringLiteral("Mesa")));
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstMesas"));
        ASSERT_EQ(lista->count(), 1);
        // The row is drawn by a label set on the list item, so the text to check is the label's
        // markup and not the item's own text.
        auto *celula = qobject_cast<QLabel *>(lista->itemWidget(lista->item(0)));
        ASSERT_NE(celula, nullptr);
        EXPECT_TRUE(celula->text().contains(QStringLiteral("<span style=\"color:yellow\">VA</span>"))) << celula->text().toStdString();
        // Return chooses the current row, the one left by the filter, which is why ExibirForm
        // answers 1 below.
        tecla(w, Qt::Key_Return);
    });
    EXPECT_EQ(TfrmConsMesaArea::ExibirForm(false), 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// The touch lookup: the whole screen under the table sale's title bar; the tables as panels,
// seven on a page; the mode on two grouped buttons, either pressed filtering again; one touch on a
// panel chooses its table.
TEST_F(MesaTeste, TheTouchAreaLookupPagesItsPanelsAndOneTouchChooses)
{
    const QDate hoje = md->dCAI_DATA;
    // Nine tables make one full page of seven panels and a second page with two.
    for (int m = 1; m <= 9; ++m)
        vendaMesa(hoje, m, m, m, "A");
    // The areas become SALA1 to SALA9, then table 9 moves to BAR. BAR sorts before every SALA, so
    // table 9 is expected on the first panel, ahead of table 1.
    executar("UPDATE VENDAMESA SET VME_AREA = 'SALA' || MES_CODIGO");
    executar("UPDATE VENDAMESA SET VME_AREA = 'BAR' WHERE MES_CODIGO = 9");
    // Collects the first line of each panel shown, in panel order. A panel that is hidden or not
    // found is skipped, so a short page gives a shorter list.
    const auto visiveis = [](QWidget *w) {
        QStringList r;
        for (int i = 0; i < 7; ++i)
            if (auto *p = w->findChild<QPushButton *>(QStringLiteral("pnlMesa%1").arg(i)); p && !p->isHidden())
                r << p->text().section(QLatin1Char('\n'), 0, 0);
        return r;
    };
    // Presses the on-screen key with the given caption. Returning after the click leaves the last
    // line for a missing key, which is reported as a failure instead of passing as a key without
    // effect.
    const auto tocar = [](QWidget *w, const QString &texto) {
        for (QPushButton *k : w->findChild<QWidget *>(QStringLiteral("pnlTeclado"))->findChildren<QPushButton *>())
            if (k->text() == texto) {
                k->click();
                return;
            }
        ADD_FAILURE() << texto.toStdString();
    };
    aoAbrirModal(QStringLiteral("frmTouchConsMesaArea"), [&](QWidget *w) {
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr);
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlRodape")), nullptr);
        EXPECT_EQ(visiveis(w), (QStringList{QStringLiteral("Mesa 9"), QStringLiteral("Mesa 1"), QStringLiteral("Mesa 2"),
                                            QStringLiteral("Mesa 3"), QStringLiteral("Mesa 4"), QStringLiteral("Mesa 5"),
                                            QStringLiteral("Mesa 6")}));
        auto *descer = w->findChild<QPushButton *>(QStringLiteral("btnPgDown"));
        descer->click();
        EXPECT_EQ(visiveis(w), (QStringList{QStringLiteral("Mesa 7"), QStringLiteral("Mesa 8")}));
        // The two panels are the end of the list, so there is no further page to go to.
        EXPECT_FALSE(descer->isEnabled());
        w->findChild<QPushButton *>(QStringLiteral("btnPgUp"))->click();
        EXPECT_EQ(visiveis(w).size(), 7);
        // "AR": no area starts with it; pressing "Parte do Texto" finds the bar.
        tocar(w, QStringLiteral("A"));
        tocar(w, QStringLiteral("R"));
        EXPECT_TRUE(visiveis(w).isEmpty());
        w->findChild<QPushButton *>(QStringLiteral("btnParteTexto"))->click();
        // The typed text survives the change of mode: BAR contains "AR" and SALA1 to SALA8 do not,
        // so table 9 alone remains, again on panel 0.
        EXPECT_EQ(visiveis(w), QStringList{QStringLiteral("Mesa 9")});
        w->findChild<QPushButton *>(QStringLiteral("pnlMesa0"))->click();
    });
    EXPECT_EQ(TfrmConsMesaArea::ExibirForm(true), 9);
    // Closed without a touch: nothing chosen.
    aoAbrirModal(QStringLiteral("frmTouchConsMesaArea"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_EQ(TfrmConsMesaArea::ExibirForm(true), 0);
}

// Each case opens the entry with a current area, records what the field offers, types or leaves
// it, and closes with Return or Escape. ExibirForm tells whether it was confirmed and changes the
// area through its argument.
TEST_F(MesaTeste, TheAreaEntryOffersTheAreaCutToItsLengthAndReturnsItTrimmed)
{
    const struct
    {
        const char *nome;
        const char *expandida;
        const char *atual;
        const char *digitado; // empty: confirmed as offered
        bool touch, confirma;
        const char *oferecida, *esperada;
    } casos[] = {
        {"a short code keeps two characters", "N", "SALAO", "", false, true, "SA", "SA"},
        {"an expanded area is offered whole", "S", "SALAO NOBRE", "", false, true, "SALAO NOBRE", "SALAO NOBRE"},
        {"typed blanks are trimmed", "S", "BAR", "  TERRACO ", false, true, "BAR", "TERRACO"},
        {"lower case is shown and kept in upper case", "S", "BAR", "varanda 2", false, true, "BAR", "VARANDA 2"},
        {"the touch entry types on its own keys", "S", "", "VARANDA", true, true, "", "VARANDA"},
        {"cancelling leaves the area as it was", "N", "BAR", "XY", false, false, "BA", "BAR"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in every round because the cases switch between 'N' and 'S': with 'N' SALAO is
        // offered as SA, with 'S' the area comes whole.
        definirConfig(QStringLiteral("CFG_MESAREAEXPANDIDA"), QString::fromLatin1(c.expandida));
        QString oferecida;
        aoAbrirModal(QString::fromLatin1(c.touch ? "frmTouchMesaArea" : "frmMesaArea"), [&](QWidget *w) {
            auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edArea"));
            // Read before anything is typed, since the field is cleared further down; the
            // comparison waits until the dialog has closed.
            oferecida = ed->text();
            if (c.touch) { // the whole screen, under the title bar with its clock
                EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr);
            }
            // Both entries carry the footer.
            EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlRodape")), nullptr);
            // An empty text skips the typing, so Return confirms the offer itself.
            if (*c.digitado) {
                ed->clear();
                if (c.touch) {
                    for (const QChar ch : QString::fromLatin1(c.digitado)) {
                        QPushButton *b = nullptr;
                        // Keys are found by caption, one character at a time, so a touch case can
                        // use only characters that have a key of their own.
                        for (QPushButton *k : w->findChild<QWidget *>(QStringLiteral("pnlTeclado"))->findChildren<QPushButton *>())
                            if (k->text() == QString(ch))
                                b = k;
                        ASSERT_TRUE(b) << ch.toLatin1();
                        b->click();
                    }
                } else {
                    digitar(w, QString::fromLatin1(c.digitado));
                    // The blanks around TERRACO are still in the field at this point; they are
                    // gone only from the area returned after Return.
                    EXPECT_EQ(ed->text(), QString::fromLatin1(c.digitado).toUpper()) << "upper case while typing";
                }
            }
            tecla(w, c.confirma ? Qt::Key_Return : Qt::Key_Escape);
        });
        QString area = QString::fromLatin1(c.atual);
        EXPECT_EQ(TfrmMesaArea::ExibirForm(area, c.touch), c.confirma);
        EXPECT_EQ(oferecida, QString::fromLatin1(c.oferecida));
        // In the cancelled case the field offered BA, yet the area is still BAR: the cut reaches
        // the caller only on confirmation.
        EXPECT_EQ(area, QString::fromLatin1(c.esperada));
    }
}

// Itens(true) gives the items on hold and Itens(false) those that can still be held. The test
// moves three items between the two views, then closes the table partially with one item still
// held.
TEST_F(MesaTeste, ItemsHeldBackFromProductionAreAskedAboutAtTheConference)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(lancar(QStringLiteral("2")));
    EXPECT_TRUE(ProdutosEspera::Itens(true).empty());
    EXPECT_EQ(numeros(ProdutosEspera::Itens(false)), (std::vector<int>{1, 2, 3}));
    // Alterar answers how many items it changed; launches 1 and 2 go on hold and 3 stays
    // available.
    EXPECT_EQ(ProdutosEspera::Alterar({1, 2}, true), 2);
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{1, 2}));
    EXPECT_EQ(numeros(ProdutosEspera::Itens(false)), (std::vector<int>{3}));
    // An item sent to production already is in neither view.
    ClientDataSet &it = MDVenda->cdsVendaItem;
    ASSERT_TRUE(it.Locate(QStringLiteral("VIT_NUMLANCTO"), {3}));
    it.Edit();
    it.setValue(QStringLiteral("VIT_IMPR"), QStringLiteral("S"));
    it.Post();
    // Launches 1 and 2 are on hold and 3 is marked as sent, so nothing is left to hold.
    EXPECT_TRUE(ProdutosEspera::Itens(false).empty());
    EXPECT_EQ(ProdutosEspera::Alterar({1}, false), 1);
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{2}));

    // The conference asks first; a refusal keeps the table as it is.
    const QString pergunta = QStringLiteral("Há produto em espera para essa mesa, deseja enviá-lo para produção?");
    prompter->responder(false, pergunta);
    bool sair = false;
    EXPECT_FALSE(mesa->FechatoParcial(QStringLiteral("D"), sair));
    // A refusal returns false and also sets sair; the held item 2 is untouched.
    EXPECT_TRUE(sair);
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{2}));
    prompter->responder(true, pergunta);
    // Put back to false because the refused call left it true, otherwise the check after the
    // second call would prove nothing.
    sair = false;
    ASSERT_TRUE(mesa->FechatoParcial(QStringLiteral("D"), sair));
    EXPECT_FALSE(sair);
    // Counted in the stored rows, not in the module's item set, so the release of item 2 must have
    // reached the database.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_ESPERAPROD = 'S'").asInteger(), 0);
}

TEST_F(MesaTeste, TheHoldDialogMovesTheMarkedItemsBetweenItsViews)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    // With no item launched the dialog does not open: the message is the whole answer, and no
    // handler is registered for this call.
    prompter->esperarMensagem(QStringLiteral("Não há item lançado."));
    TfrmProdutoEspera::ExibirForm(QStringLiteral("N"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(lancar(QStringLiteral("2")));
    // Cleared after the launches, so that the true found later comes from the dialog.
    mesa->bAlterado = false;
    aoAbrirModal(QStringLiteral("frmProdutoEspera"), [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstItens"));
        EXPECT_EQ(lista->count(), 0) << "nothing on hold yet";
        // The dialog opens on the held items, an empty view here; this button switches to the
        // three available ones.
        w->findChild<QPushButton *>(QStringLiteral("btnDisponivel"))->click();
        ASSERT_EQ(lista->count(), 3);
        lista->item(0)->setCheckState(Qt::Checked);
        lista->item(1)->setCheckState(Qt::Checked);
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(lista->count(), 1) << "the held items leave the view";
        // One item is still available, so the dialog stays open after Return and has to be closed
        // by hand.
        tecla(w, Qt::Key_Escape);
    });
    TfrmProdutoEspera::ExibirForm(QStringLiteral("N"));
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(mesa->bAlterado);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // Holding the last available item closes the dialog by itself.
    aoAbrirModal(QStringLiteral("frmProdutoEspera"), [](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("btnDisponivel"))->click();
        w->findChild<QPushButton *>(QStringLiteral("btnSelecionarTudo"))->click();
        // No Escape follows: item 3 was the last one available, and the test can go on only if the
        // dialog closes once the view is empty.
        w->findChild<QPushButton *>(QStringLiteral("btnAcao"))->click();
    });
    TfrmProdutoEspera::ExibirForm(QStringLiteral("N"));
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{1, 2, 3}));
}

// Space toggles the current item's mark and turns the select-all control off, so that the next F6
// marks every item again; the panels show under their captions.
TEST_F(MesaTeste, SpaceInTheHoldDialogTogglesTheItemAndClearsSelectAll)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(lancar(QStringLiteral("2")));
    aoAbrirModal(QStringLiteral("frmProdutoEspera"), [](QWidget *w) {
        const QString colunas = w->findChild<QLabel *>(QStringLiteral("lblColunas"))->text();
        for (const char *c : {"Lançto", "Código", "Produto"})
            EXPECT_TRUE(colunas.contains(QString::fromUtf8(c))) << c;
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), nullptr) << "the sale screens' title bar";
        w->findChild<QPushButton *>(QStringLiteral("btnDisponivel"))->click();
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstItens"));
        ASSERT_EQ(lista->count(), 3);
        tecla(w, Qt::Key_F6);
        // Space is sent to the list and acts on its current row, so focus and row are set first;
        // Return and F6 go to the window.
        lista->setFocus();
        lista->setCurrentRow(0);
        tecla(lista, Qt::Key_Space);
        EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
        // Row 1 keeps the mark given by F6, which shows that Space changed row 0 alone.
        EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
        tecla(w, Qt::Key_F6); // select-all was turned off: every item marked again
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lista->item(i)->checkState(), Qt::Checked) << i;
        tecla(w, Qt::Key_Return); // the last items held: the dialog closes
    });
    TfrmProdutoEspera::ExibirForm(QStringLiteral("N"));
    EXPECT_EQ(numeros(ProdutosEspera::Itens(true)), (std::vector<int>{1, 2, 3}));
}

} // namespace
