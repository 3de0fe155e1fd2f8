// The manual sale's screens driven as an operator does: the keyboard screen from the note's header
// to the payment, the touch screen with its note dialog and tax-rate dialog, and the way in.
#include "ManualTeste.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/finalize/ui/TfrmTouchManualDadosNota.h"
#include "sale/manual/TmdManual.h"
#include "sale/manual/ui/TfrmVdManual.h"
#include "sale/manual/ui/VendaManual.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

using Apoio::campo;

// Base for tests that work the real screens. Opening a modal window blocks the caller, so a test
// first hands aoAbrirModal the work to do in the window of that name and then calls
// AbrirVendaManual. An ASSERT that fails inside such a function leaves just that function; feito,
// set at its end, stays false, and the ASSERT after the call then stops the test before the
// database is read.
class TelasManual : public ManualTeste
{
protected:
    void SetUp() override
    {
        ManualTeste::SetUp();
        // The series and subseries proposed on a new note. Tests that type no series rely on this
        // "1", and the touch tests on the "A" as well.
        definirConfig(QStringLiteral("CFG_MANSERIE"), QStringLiteral("1"));
        definirConfig(QStringLiteral("CFG_MANSUBSERIE"), QStringLiteral("A"));
    }
    // Enters one field as an operator would, ending with Enter, which runs the field's checks and
    // moves the focus. The text is set in one go over whatever was proposed, so key-by-key filters
    // are not exercised here. If the field does not exist, the ASSERT names it and leaves only
    // this helper.
    void entrar(QWidget *w, const char *nome, const QString &texto)
    {
        QLineEdit *e = campo(w, nome);
        ASSERT_NE(e, nullptr) << nome;
        e->setFocus();
        e->setText(texto);
        tecla(e, Qt::Key_Return);
    }
};

TEST_F(TelasManual, TecladoDigitaANotaComDoisItensEAPagaNaTelaDePagamento)
{
    // Chooses the screen that AbrirVendaManual opens: false for the keyboard one, true for the
    // touch one.
    md->bPDV_TOUCHVDMANUAL = false;
    // A recognisable value that must not reach the note: after the sale md holds -1 and the stored
    // row has NULL in VEN_CRZ.
    md->iVEN_CRZ = 15;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        entrar(w, "edtNroOrdem", QStringLiteral("321"));
        EXPECT_EQ(campo(w, "edtSerie")->text(), QStringLiteral("1")); // the store's series proposed
        // Registered before the subseries is entered, because that Enter opens the consumer dialog
        // and the test would block in it with nobody to close it.
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        // The focus arrives once the consumer dialog has closed and pending events have run, so it
        // is waited for and not read at once.
        ASSERT_TRUE(esperarFoco(tipo)); // after the consumer question
        // The list counts from 0 and the stored kind from 1, so index 2 becomes the 3 at the end
        // of "321/1/A/3".
        tipo->setCurrentIndex(2); // "Mesa"
        tecla(tipo, Qt::Key_Return);
        ASSERT_TRUE(campo(w, "edProduto")->hasFocus());
        entrar(w, "edProduto", QStringLiteral("1"));
        EXPECT_EQ(campo(w, "edtAliquota")->text(), QStringLiteral("18,00")); // the product's rate proposed
        entrar(w, "edtAliquota", QStringLiteral("7"));
        // Enter puts the rate in its full form, and that form is what the item is stored with.
        EXPECT_EQ(campo(w, "edtAliquota")->text(), QStringLiteral("07,00"));
        entrar(w, "edQtde", QStringLiteral("3"));
        entrar(w, "edProduto", QStringLiteral("2"));
        // A lone letter is doubled on Enter, whatever its case: the item is stored with FF.
        entrar(w, "edtAliquota", QStringLiteral("f"));
        entrar(w, "edQtde", QStringLiteral("1"));
        // Three units at 5.50 plus one at 6.00: 16.50 + 6.00 = 22.50.
        EXPECT_EQ(Apoio::rotulo(w, "lbVlrTotal"), TmdManual::ValorTela(Currency::fromString(QStringLiteral("22.5"))));
        // F5 closes the note through the payment function set in the fixture, so no payment window
        // opens.
        tecla(w, Qt::Key_F5);
        // Paid: a new note starts on the number, which closes the screen on Esc.
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        EXPECT_TRUE(campo(w, "edtNroOrdem")->text().isEmpty());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    EXPECT_EQ(md->iVEN_CRZ, -1);
    EXPECT_EQ(mdManual, nullptr); // freed with the screen
    EXPECT_EQ(ler("SELECT VMA_NUMERO || '/' || VMA_SERIE || '/' || VMA_SUBSERIE || '/' || VMA_TIPOVENDA FROM VENDAMANUAL").asString(),
              QStringLiteral("321/1/A/3"));
    // The amount is compared as the database's own text, with four decimals, hence "22.5000".
    EXPECT_EQ(ler("SELECT VEN_SITUACAO || '/' || VEN_VLRTOTAL FROM VENDA WHERE VEN_TIPOVENDA = 5").asString(),
              QStringLiteral("F/22.5000"));
    EXPECT_TRUE(ler("SELECT VEN_CRZ FROM VENDA WHERE VEN_TIPOVENDA = 5").isNull());
    // Both rates are read back in launch order, which shows that each item kept its own.
    EXPECT_EQ(ler("SELECT LIST(VIT_ALIQUOTA, '|') FROM (SELECT VIT_ALIQUOTA FROM VENDAITEM ORDER BY VIT_NUMLANCTO)").asString(),
              QStringLiteral("07,00|FF"));
}

// Leaving the quantity launches the item: launched, the line keeps showing it (description, rate,
// quantity and its value) with the product field emptied for the next one; not launched (here a
// required observation refused), the whole line is emptied and the value reads "0,00".
TEST_F(TelasManual, TecladoALinhaMostraOItemLancadoEEsvaziaSeNaoLancou)
{
    md->bPDV_TOUCHVDMANUAL = false;
    const auto observacaoAntes = md->aoLancarObservacao;
    // The observation hook refuses in both rounds. What differs is PRO_OBSOBRIGATORIA: with 'N'
    // the launch does not depend on the observation, with 'S' the refusal stops it.
    for (const bool lanca : {true, false}) {
        SCOPED_TRACE(lanca ? "launched" : "not launched");
        executar(lanca ? "UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'N' WHERE PRO_CODIGO = 1"
                       : "UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
        md->aoLancarObservacao = [](int, const QString &, bool) { return false; };
        bool feito = false;
        aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
            // Each round needs its own number, since the note stored by the first would be refused
            // as already launched in the second.
            entrar(w, "edtNroOrdem", QString::number(lanca ? 331 : 332));
            aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
            entrar(w, "edtSubserie", QStringLiteral("A"));
            auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
            ASSERT_TRUE(esperarFoco(tipo));
            tipo->setCurrentIndex(0);
            tecla(tipo, Qt::Key_Return);
            entrar(w, "edProduto", QStringLiteral("1"));
            const QString descricao = Apoio::rotulo(w, "lbDescricao");
            ASSERT_FALSE(descricao.isEmpty());
            // Worked out before the launch, while the module still holds the loaded product: 5.50
            // times 3 is 16.50.
            const Currency valor = mdManual->vPNI_VALOR * 3; // the unit price shown, three times
            entrar(w, "edtAliquota", QStringLiteral("7"));
            entrar(w, "edQtde", QStringLiteral("3"));
            // The focus goes back to an empty product field in both rounds, so the operator can go
            // straight on to another code.
            EXPECT_EQ(w->focusWidget(), campo(w, "edProduto"));
            EXPECT_TRUE(campo(w, "edProduto")->text().isEmpty());
            if (lanca) {
                EXPECT_EQ(Apoio::rotulo(w, "lbDescricao"), descricao);
                EXPECT_EQ(campo(w, "edtAliquota")->text(), QStringLiteral("07,00"));
                // Compared as a number, after changing the comma to a point, so the count of
                // decimals shown does not matter.
                EXPECT_EQ(Currency::fromString(campo(w, "edQtde")->text().replace(QLatin1Char(','), QLatin1Char('.'))), Currency(3));
                EXPECT_FALSE(Apoio::rotulo(w, "lbUnidade").isEmpty());
                EXPECT_EQ(Apoio::rotulo(w, "lbSubtotal"), TmdManual::ValorTela(valor));
            } else {
                // After a failed launch nothing of the product may stay in view, or the line would
                // look like that of an item that went in.
                for (const char *rotulo : {"lbDescricao", "lbUnidade", "lbVlrUnitario"})
                    EXPECT_TRUE(Apoio::rotulo(w, rotulo).isEmpty()) << rotulo;
                EXPECT_TRUE(campo(w, "edtAliquota")->text().isEmpty());
                EXPECT_TRUE(campo(w, "edQtde")->text().isEmpty());
                EXPECT_EQ(Apoio::rotulo(w, "lbSubtotal"), QStringLiteral("0,00"));
            }
            // Both rounds end on the number after F5, the note with an item as well as the one
            // without. Esc on that field then closes the screen and lets AbrirVendaManual return.
            tecla(w, Qt::Key_F5);
            EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
            tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
            feito = true;
        });
        VendaManual::AbrirVendaManual();
        ASSERT_TRUE(feito);
    }
    md->aoLancarObservacao = observacaoAntes;
}

// With the combination at the note's first item, the combination opens as soon as the type is
// confirmed and the product field is entered; after an item it stays closed.
TEST_F(TelasManual, TecladoCombinacaoAbreAntesDoPrimeiroItem)
{
    md->bPDV_TOUCHVDMANUAL = false;
    definirConfig(QStringLiteral("CFG_COMBPRODQTDMAX"), QStringLiteral("2"));
    definirConfig(QStringLiteral("CFG_COMBVDBALCAO"), QStringLiteral("P"));
    int combinacoes = 0;
    // Answers each opening and not just one, so an unwanted second combination would be counted
    // and closed instead of blocking the test. Rejecting it launches nothing, which leaves the
    // note without items.
    aoAbrirModalSempre(QStringLiteral("TfrmCombProduto"), [](QWidget *) { return true; }, [&](QWidget *c) {
        ++combinacoes;
        static_cast<QDialog *>(c)->reject();
    });
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        entrar(w, "edtNroOrdem", QStringLiteral("323"));
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0); // "Balcão"
        tecla(tipo, Qt::Key_Return);
        // The combination is waited for, as it may open only when the events set off by Enter are
        // handled.
        EXPECT_TRUE(esperarAte([&] { return combinacoes == 1; }));
        ASSERT_TRUE(esperarFoco(campo(w, "edProduto")));
        entrar(w, "edProduto", QStringLiteral("1"));
        entrar(w, "edtAliquota", QStringLiteral("7"));
        entrar(w, "edQtde", QStringLiteral("1"));
        ASSERT_TRUE(esperarFoco(campo(w, "edProduto")));
        // Gives an opening still waiting in the event queue its chance to happen. Without this the
        // count could read 1 just because the second combination had not opened yet.
        QApplication::processEvents();
        EXPECT_EQ(combinacoes, 1);
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
}

// "*" in the product field opens the observations of the items launched; in the quantity field,
// the observation of the item in entry.
TEST_F(TelasManual, TecladoObservacaoSegueOCampoComOFoco)
{
    md->bPDV_TOUCHVDMANUAL = false;
    DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
    // The two hooks are saved and put back as a pair. They are restored before the ASSERT on
    // feito, because the replacements refer to local variables of this test.
    const auto antes = std::tuple(dlg.ObsItem, dlg.Observacao);
    QStringList chamados;
    // Each hook notes its own word, so the list at the end shows which observation was asked and
    // in what order.
    dlg.ObsItem = [&] { chamados << QStringLiteral("itens"); return true; };
    dlg.Observacao = [&](QString &obs) { chamados << QStringLiteral("item"); obs = QStringLiteral("SEM GELO"); return true; };
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        entrar(w, "edtNroOrdem", QStringLiteral("322"));
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0); // "Balcão"
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("1"));
        entrar(w, "edtAliquota", QStringLiteral("7"));
        entrar(w, "edQtde", QStringLiteral("1"));
        ASSERT_TRUE(campo(w, "edProduto")->hasFocus());
        // The asterisk is sent as the numeric keypad's key. It has to act as a command and leave
        // the focus where it was.
        tecla(campo(w, "edProduto"), Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_TRUE(campo(w, "edProduto")->hasFocus());
        entrar(w, "edProduto", QStringLiteral("2"));
        // The focus is placed directly on the quantity, so the rate of this second product is
        // never confirmed and the product is not launched.
        campo(w, "edQtde")->setFocus();
        tecla(campo(w, "edQtde"), Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_TRUE(campo(w, "edQtde")->hasFocus());
        // The text must land in the module's field for the item in entry, since product 2 has no
        // launched row to hold it yet.
        EXPECT_EQ(mdManual->sVIT_OBSERVACAO, QStringLiteral("SEM GELO"));
        // Back to the product field (through the tax rate), where "Finalizar" is on.
        tecla(campo(w, "edQtde"), Qt::Key_Escape);
        tecla(campo(w, "edtAliquota"), Qt::Key_Escape);
        // Product 2 was given up on the way back, so the note is finished with product 1 alone.
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    std::tie(dlg.ObsItem, dlg.Observacao) = antes;
    ASSERT_TRUE(feito);
    EXPECT_EQ(chamados, (QStringList{QStringLiteral("itens"), QStringLiteral("item")}));
}

// With "Compor Produto" off a product that composes by itself is neither composed nor launched;
// the product search's price level is the one launched; a scale label's weight goes in as soon as
// the rate is accepted, with no quantity typed and no supervisor asked.
TEST_F(TelasManual, TecladoComposicaoDesligadaNivelDaConsultaEEtiquetaDaBalanca)
{
    md->bPDV_TOUCHVDMANUAL = false;
    definirConfig(QStringLiteral("CFG_COMPORPRODUTO"), QStringLiteral("N"));
    // No supervisor's answer is scripted in this test, so an authorisation asked for the label's
    // weight would show up as a failure.
    definirConfig(QStringLiteral("CFG_AUTPESOMANUAL"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_ETIQUETACODBARRAS"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MODELOETIQUETA"), QStringLiteral("Q"));
    // Positions count from 1. In 2000030003501 the five digits from position 2 are 00003, product
    // 3, and the five from position 8 are 00350, which with three decimals is 0.350.
    definirConfig(QStringLiteral("CFG_POSINICIALCODIGO"), QStringLiteral("2"));
    definirConfig(QStringLiteral("CFG_QTDEDIGITOSCODIGO"), QStringLiteral("5"));
    definirConfig(QStringLiteral("CFG_POSINICIALQTDETOTAL"), QStringLiteral("8"));
    definirConfig(QStringLiteral("CFG_QTDEDIGITOSQTDETOTAL"), QStringLiteral("5"));
    definirConfig(QStringLiteral("CFG_QTDECASASDECQTDETOTAL"), QStringLiteral("3"));
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE PRO_CODIGO = 1");
    // Product 2 sells at 6.00 on its usual level. The 9.00 of level 2 makes it visible which level
    // was launched.
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 2, 2, 'GR', 9, 'S')");
    DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
    const auto antes = dlg.ConsProduto;
    // Takes the place of the search window and answers as if level 2 of product 2 had been picked.
    dlg.ConsProduto = [](int &produto, int &nivel, const FiltroConsProduto &) {
        produto = 2;
        nivel = 2;
        return true;
    };
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        entrar(w, "edtNroOrdem", QStringLiteral("323"));
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("1")); // composes by itself: refused
        EXPECT_TRUE(campo(w, "edProduto")->hasFocus());
        EXPECT_TRUE(Apoio::rotulo(w, "lbDescricao").isEmpty());
        // F2 runs the product search. The price shown has to be that of the level it returned, not
        // the one a typed code 2 would bring.
        tecla(campo(w, "edProduto"), Qt::Key_F2);
        EXPECT_EQ(Apoio::rotulo(w, "lbVlrUnitario"), QStringLiteral("9,00"));
        entrar(w, "edtAliquota", QStringLiteral("7"));
        entrar(w, "edQtde", QStringLiteral("1"));
        // Nothing is typed in the quantity field for this item: the weight is already in the code,
        // and accepting the rate launches it.
        entrar(w, "edProduto", QStringLiteral("2000030003501")); // 0,350 kg of salad
        entrar(w, "edtAliquota", QStringLiteral("7"));
        EXPECT_TRUE(campo(w, "edProduto")->hasFocus()) << "launched at once";
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    dlg.ConsProduto = antes;
    ASSERT_TRUE(feito);
    // Product, level, quantity and unit price of each item. Product 1 is absent because it was
    // refused, and the weight read from the label is stored as 0.3500.
    EXPECT_EQ(ler("SELECT LIST(ITEM, '|') FROM (SELECT PRO_CODIGO || '/' || PNI_NIVEL || '/' || VIT_QTDE || '/' || VIT_VLRUNIT AS ITEM "
                  "FROM VENDAITEM ORDER BY VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("2/2/1.0000/9.0000|3/1/0.3500/59.9000"));
}

TEST_F(TelasManual, TecladoRecusaNotaJaLancadaESairComNotaAbertaAvisa)
{
    md->bPDV_TOUCHVDMANUAL = false;
    // The stored note is five days old and from another terminal, so the refusal must not be
    // limited to today's notes or to this terminal's.
    notaGravada(40, md->dCAI_DATA.addDays(-5), 4, 222, QStringLiteral("1"), QStringLiteral("A"));
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        // The message is expected from here on, but it comes when the subseries is entered:
        // number, series and subseries together identify the note.
        prompter->esperarMensagem(QStringLiteral("Nota já lançada. Não é possível alterá-la."));
        entrar(w, "edtNroOrdem", QStringLiteral("222"));
        entrar(w, "edtSubserie", QStringLiteral("A"));
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        prompter->verificarPendentes();
        // Registered only after the refusal, because a refused note goes back to its number
        // without asking for the consumer.
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtNroOrdem", QStringLiteral("223"));
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo)); // after the consumer question
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("1"));
        entrar(w, "edtAliquota", QStringLiteral("18"));
        entrar(w, "edQtde", QStringLiteral("1"));
        // Esc closes the screen from the number field, so the focus goes there first. With an item
        // on the note the same key must warn and leave the window open.
        campo(w, "edtNroOrdem")->setFocus();
        prompter->esperarMensagem(QStringLiteral("Venda em andamento, exclua os itens lançados para poder cancelar a venda ou "
                                                 "finalize a venda."));
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        prompter->verificarPendentes();
        // The note is cancelled so the screen can go.
        prompter->responder(true, QStringLiteral("Deseja cancelar a NF?"));
        // Cancels through the module and not through a button. Once no sale is open, the Esc that
        // was refused above closes the screen.
        ASSERT_TRUE(mdManual->CancelarVendaManual(QStringLiteral("D")));
        tecla(w, Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // A cancelled note is kept with situation "C" and its VENDAMANUAL row, not deleted. The join
    // uses store, cash date and sale number, the columns the two tables share as their key.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA V JOIN VENDAMANUAL M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA "
                  "AND M.VEN_CONTROLE = V.VEN_CONTROLE WHERE M.VMA_NUMERO = 223")
                  .asString(),
              QStringLiteral("C"));
}

TEST_F(TelasManual, TecladoEscNoTipoPedeOConsumidorEVoltaAoNumeroSemVenda)
{
    md->bPDV_TOUCHVDMANUAL = false;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        entrar(w, "edtNroOrdem", QStringLiteral("401"));
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        // The first consumer question has been answered by the time the kind has the focus, so the
        // one counted below is a new one.
        ASSERT_TRUE(esperarFoco(tipo));
        // Esc asks the consumer again; not identified, the note without a sale goes back to its number.
        bool perguntou = false;
        // Registered afresh for the second opening. The flag proves that Esc really asked, since
        // the focus alone could come back to the number without any question.
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&](QWidget *c) {
            perguntou = true;
            Apoio::botao(c, "btCancelar")->click();
        });
        tecla(tipo, Qt::Key_Escape);
        EXPECT_TRUE(perguntou);
        EXPECT_TRUE(esperarFoco(campo(w, "edtNroOrdem")));
        // The number has to be editable again, otherwise the operator could not correct the header
        // of a note that has no sale yet.
        EXPECT_FALSE(campo(w, "edtNroOrdem")->isReadOnly());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // Going through the header and back must leave no note row behind.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMANUAL").asInteger(), 0);
}

TEST_F(TelasManual, TouchPedeANotaLancaPeloCodigoComAliquotaEFecha)
{
    md->bPDV_TOUCHVDMANUAL = true;
    bool feito = false;
    // The windows open one from another, so their functions are nested: each click or Enter that
    // opens a window comes after the function for that window has been registered.
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        // "Confirmar" without a kind is refused: the kind is touched again on every note.
        campo(d, "edtNroOrdem")->setText(QStringLiteral("808"));
        prompter->esperarMensagem(QStringLiteral("Selecione um tipo de venda."));
        Apoio::botao(d, "btnConfirmar")->click();
        prompter->verificarPendentes();
        Apoio::botao(d, "btnDelivery")->click();
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btnCancelar")->click(); });
        aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
            // Number, series and subseries in one label; the last two come from the store's
            // settings, as only the number was typed.
            EXPECT_EQ(Apoio::rotulo(w, "lbNF"), QStringLiteral("808 1 A"));
            Apoio::botao(w, "btLanctoCodigo")->click();
            // Entering the code opens the rate dialog, so its function is ready before the key is
            // sent. Confirming the proposed 18,00 unchanged launches the item.
            aoAbrirModal(QStringLiteral("frmTouchAliquota"), [](QWidget *a) {
                EXPECT_EQ(campo(a, "edtAliquota")->text(), QStringLiteral("18,00"));
                Apoio::botao(a, "btnConfirmar")->click();
            });
            QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
            ASSERT_NE(codigo, nullptr);
            codigo->setText(QStringLiteral("1"));
            tecla(codigo, Qt::Key_Return);
            EXPECT_EQ(Apoio::rotulo(w, "lbVlrTotal"), TmdManual::ValorTela(Currency::fromString(QStringLiteral("5.5"))));
            // Paid: the next note is asked, and cancelling it closes the screen.
            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d2) { Apoio::botao(d2, "btnCancNum")->click(); });
            // Paying leads straight to the dialog for the next note, hence its function is
            // registered just before this click.
            Apoio::botao(w, "btFinalizar")->click();
            feito = true;
        });
        Apoio::botao(d, "btnConfirmar")->click();
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // The delivery button stores kind 2; the other tests show the counter button as 1 and the
    // table button as 3.
    EXPECT_EQ(ler("SELECT VMA_NUMERO || '/' || VMA_TIPOVENDA FROM VENDAMANUAL").asString(), QStringLiteral("808/2"));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 5").asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VIT_ALIQUOTA FROM VENDAITEM").asString(), QStringLiteral("18,00"));
}

TEST_F(TelasManual, NotaZeradaSoFechaPresaAUmCupomIdentificado)
{
    md->bPDV_TOUCHVDMANUAL = false;
    // With this setting on, a note without value may be closed, provided a fiscal coupon is tied
    // to it.
    definirConfig(QStringLiteral("CFG_MANFECHARZERADA"), QStringLiteral("S"));
    // The coupon is finished, from the day before and printed by terminal 4, so the search finds
    // it within its 30 days.
    cupomFiscal(90, md->dCAI_DATA.addDays(-1), 4, QStringLiteral("BE77"), QStringLiteral("000042"));
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtNroOrdem", QStringLiteral("600"));
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo)); // after the consumer question
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        // F5 on a note without items opens this dialog, so its function is registered before the
        // key is sent below.
        aoAbrirModal(QStringLiteral("frmTouchIdentificaCupom"), [](QWidget *c) {
            auto *pdvs = c->findChild<QListWidget *>(QStringLiteral("dbcgPDV"));
            ASSERT_NE(pdvs, nullptr);
            // Rows count from 0, so this is the second terminal in the list, the one added by the
            // fixture's SetUp and the one that printed the coupon.
            pdvs->setCurrentRow(1); // "Caixa 4"
            // Enter on the terminal list moves on to the COO, asking nothing yet.
            pdvs->setFocus();
            tecla(pdvs, Qt::Key_Return);
            EXPECT_TRUE(esperarFoco(campo(c, "edtCOO")));
            // Typed without the leading zeros; the search matches it to the stored 000042.
            campo(c, "edtCOO")->setText(QStringLiteral("42"));
            Apoio::botao(c, "btnConfirmar")->click();
        });
        // The question comes when the coupon has been found. The answer has to be scripted before
        // F5, as everything up to the final message runs inside that key press.
        prompter->responder(true, QStringLiteral("Confirma o vínculo do Cupom Fiscal selecionado a esta Nota ?"));
        prompter->esperarMensagem(QStringLiteral("NF finalizada com sucesso."));
        tecla(w, Qt::Key_F5);
        prompter->verificarPendentes();
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // The note takes the coupon's printer series and its COO as stored, zeros included, and is
    // finished with a total of zero.
    EXPECT_EQ(ler("SELECT VEN_NUMSERIE || '/' || VEN_COO || '/' || VEN_VLRTOTAL || '/' || VEN_SITUACAO FROM VENDA WHERE "
                  "VEN_TIPOVENDA = 5")
                  .asString(),
              QStringLiteral("BE77/000042/0.0000/F"));
}

// The touch deletion mode: the bar is off while items are marked on the receipt, the marked item
// leaves the total on "Confirmar Exclusão", and every bar button is on again afterwards.
TEST_F(TelasManual, TouchModoExclusaoTiraOItemMarcadoDoTotal)
{
    md->bPDV_TOUCHVDMANUAL = true;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        campo(d, "edtNroOrdem")->setText(QStringLiteral("809"));
        Apoio::botao(d, "btnBalcao")->click();
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btnCancelar")->click(); });
        aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
            QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
            ASSERT_NE(codigo, nullptr);
            Apoio::botao(w, "btLanctoCodigo")->click();
            // One rate dialog opens for each product, so its function is registered anew in each
            // turn of the loop.
            for (const char *produto : {"1", "2"}) {
                aoAbrirModal(QStringLiteral("frmTouchAliquota"), [](QWidget *a) { Apoio::botao(a, "btnConfirmar")->click(); });
                codigo->setText(QString::fromLatin1(produto));
                tecla(codigo, Qt::Key_Return);
            }
            // 5.50 + 6.00 with both items still on the note.
            EXPECT_EQ(Apoio::rotulo(w, "lbVlrTotal"), TmdManual::ValorTela(Currency::fromString(QStringLiteral("11.5"))));
            EXPECT_FALSE(Apoio::botao(w, "btCancCupom")->isEnabled()); // only the deletion mode enables it
            Apoio::botao(w, "btExcluir")->click();
            QWidget *painel = w->findChild<QWidget *>(QStringLiteral("pnlModoExclusao"));
            ASSERT_NE(painel, nullptr);
            EXPECT_TRUE(painel->isVisible());
            // With these buttons off, the note cannot be paid, closed or given another header
            // while its items are being marked.
            for (const char *b : {"btFinalizar", "btExcluir", "btnDadosNF", "btFechar", "btnInformacoes"})
                EXPECT_FALSE(Apoio::botao(w, b)->isEnabled()) << b;
            auto *lista = w->findChild<QListView *>(QStringLiteral("dbcgCupom"));
            ASSERT_NE(lista, nullptr);
            ASSERT_EQ(lista->model()->rowCount(), 2);
            // Sends the list's signal directly, as a tap on the first row would, which marks that
            // item. The total changes only when the deletion is confirmed.
            emit lista->clicked(lista->model()->index(0, 0)); // the first item, product 1
            Apoio::botao(w, "btnConfirmarExclusao")->click();
            EXPECT_FALSE(painel->isVisible());
            // 11.50 less the 5.50 of product 1.
            EXPECT_EQ(Apoio::rotulo(w, "lbVlrTotal"), TmdManual::ValorTela(Currency(6)));
            EXPECT_EQ(lista->model()->rowCount(), 1);
            // "btCancCupom" was off before the deletion mode and is now on with the rest of the
            // bar.
            for (const char *b : {"btFinalizar", "btExcluir", "btnDadosNF", "btFechar", "btCancCupom"})
                EXPECT_TRUE(Apoio::botao(w, b)->isEnabled()) << b;
            // The note is paid with what is left; leaving the next note closes the screen.
            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d2) { Apoio::botao(d2, "btnCancNum")->click(); });
            Apoio::botao(w, "btFinalizar")->click();
            feito = true;
        });
        Apoio::botao(d, "btnConfirmar")->click();
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // The deleted item left the receipt but not the database: it is stored with the note, marked
    // 'S', and the total of 6.00 leaves it out.
    EXPECT_EQ(ler("SELECT LIST(L, ' ') FROM (SELECT PRO_CODIGO || '/' || VIT_CANCELADO AS L FROM VENDAITEM ORDER BY "
                  "VIT_NUMLANCTO)")
                  .asString(),
              QStringLiteral("1/S 2/N"));
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_TIPOVENDA = 5").asCurrency(), Currency(6));
}

TEST_F(TelasManual, TecladoDigitaADataDaEmissaoSobreAMascara)
{
    md->bPDV_TOUCHVDMANUAL = false;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        QLineEdit *data = campo(w, "mkeEmissao");
        ASSERT_NE(data, nullptr);
        ASSERT_FALSE(data->isReadOnly()); // a new note takes its header
        // Over the date proposed, and into an emptied date clicked in its middle.
        data->setFocus();
        data->selectAll();
        // Digits alone are typed, as the bars belong to the mask: 16122026 reads 16/12/2026. The
        // selected date must be replaced, not mixed with the new digits.
        digitar(data, QStringLiteral("16122026"));
        EXPECT_EQ(data->text(), QStringLiteral("16/12/2026"));
        data->clear();
        // The click lands halfway along an empty field. The cursor has to go to the first position
        // all the same, otherwise the day's digits would fall into a later part of the date.
        const QPointF meio(data->width() / 2, data->height() / 2);
        // A press and a release are sent as a pair, with the button down in the first and up in
        // the second, because a line edit places its cursor from real mouse events.
        QMouseEvent aperta(QEvent::MouseButtonPress, meio, data->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, meio, data->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(data, &aperta);
        QApplication::sendEvent(data, &solta);
        digitar(data, QStringLiteral("15122026"));
        EXPECT_EQ(data->text(), QStringLiteral("15/12/2026"));
        // Nothing was entered besides the date, so Esc on the number closes the screen without a
        // note.
        campo(w, "edtNroOrdem")->setFocus();
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    EXPECT_TRUE(feito);
}

// A new note's number is checked as the sub-series is left: a missing number is asked for, a
// stored one refused, and an accepted one is not checked again by "Confirmar" unless the number,
// series or sub-series changed.
TEST_F(TelasManual, TouchNoteNumberIsCheckedAsTheSubseriesIsLeft)
{
    bool livre = false;
    int consultas = 0;
    // The check handed to the dialog, in place of a database search. It counts its calls and shows
    // the refusal itself, because the dialog only gets a yes or no back.
    const auto consultar = [&](int, const QString &, const QString &, const QDate &) {
        ++consultas;
        if (!livre)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nota já lançada. Não é possível alterá-la."));
        return livre;
    };
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        QLineEdit *sub = campo(d, "edtSubserie");
        // Leaving the subseries is played by a focus-out event sent straight to it, with the Tab
        // key as its reason. No other field has to take the focus, so the check can be triggered
        // again and again from the same place.
        auto sair = [sub] {
            sub->setFocus();
            QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(sub, &e);
        };
        // The last column is a running total. An empty number is stopped before any check, so it
        // stays 0. The refused 55 counts 1 and, not being remembered, is checked again for 2. Once
        // accepted it is not asked again, and the 56 brings it to 3.
        const struct
        {
            const char *numero;
            bool livre;
            const char *mensagem; // empty: accepted
            int consultas;        // checks made so far
        } passos[] = {
            {"", false, "Digite o número de ordem.", 0},
            {"55", false, "Nota já lançada. Não é possível alterá-la.", 1},
            {"55", true, "", 2},
            {"55", true, "", 2}, // accepted already
            {"56", true, "", 3}, // a new number is checked again
        };
        for (const auto &p : passos) {
            SCOPED_TRACE(p.numero);
            // The field is left alone when the number is unchanged, since the fourth step must
            // show that leaving it again without an edit keeps the acceptance.
            if (campo(d, "edtNroOrdem")->text() != QLatin1String(p.numero))
                campo(d, "edtNroOrdem")->setText(QString::fromLatin1(p.numero));
            // Set before the subseries is left, because the check reads it at that moment.
            livre = p.livre;
            if (*p.mensagem)
                prompter->esperarMensagem(QString::fromUtf8(p.mensagem));
            sair();
            prompter->verificarPendentes();
            EXPECT_EQ(consultas, p.consultas);
        }
        // Enter walks the fields: an empty series is asked for, the number is checked at the sub-series.
        QLineEdit *numero = campo(d, "edtNroOrdem"), *serie = campo(d, "edtSerie");
        numero->setFocus();
        tecla(numero, Qt::Key_Return);
        EXPECT_TRUE(serie->hasFocus());
        serie->clear();
        // An empty series is asked for before the number is checked, so the count does not move
        // here.
        prompter->esperarMensagem(QStringLiteral("Digite a série da Nota Fiscal."));
        tecla(serie, Qt::Key_Return);
        prompter->verificarPendentes();
        // The keypad's "Ç" goes in as "C", its "Espaço" as a blank.
        serie->setFocus();
        // The buttons are looked up by their caption. The break ends the search for one caption,
        // and the outer loop goes on with the next.
        for (const char *k : {"Ç", "Espaço"})
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QString::fromUtf8(k)) {
                    b->click();
                    break;
                }
        EXPECT_EQ(serie->text(), QStringLiteral("C "));
        // The series is back to the value accepted before, yet the number will be checked once
        // more: an edit drops the acceptance even if the text ends up the same.
        serie->setText(QStringLiteral("1"));
        tecla(serie, Qt::Key_Return);
        EXPECT_TRUE(sub->hasFocus());
        tecla(sub, Qt::Key_Return);
        EXPECT_EQ(consultas, 4) << "the series changed: the number is checked again";
        EXPECT_TRUE(Apoio::botao(d, "btnConfirmar")->hasFocus());
        // A kind has to be touched before "Confirmar" is accepted; this one comes back as 3.
        Apoio::botao(d, "btnMesa")->click();
        Apoio::botao(d, "btnConfirmar")->click();
    });
    QDate emissao = md->dCAI_DATA;
    int numero = 0, tipo = 0;
    QString serie = QStringLiteral("1"), subserie = QStringLiteral("A");
    // Blocks until the function registered above has confirmed the dialog. The variables are
    // passed as the proposed header and hold the operator's values afterwards.
    ASSERT_TRUE(TfrmTouchManualDadosNota::ExibirForm(false, emissao, numero, serie, subserie, tipo, consultar));
    EXPECT_EQ(consultas, 4) << "the number accepted is not checked again";
    EXPECT_EQ(numero, 56);
    EXPECT_EQ(tipo, 3);
}

// "Dados da NF" asks the consumer again once the note data are confirmed; "Sair" on a note without
// items asks the next note, whose refusal closes the screen.
TEST_F(TelasManual, TouchDadosDaNFPedeOConsumidorDeNovo)
{
    md->bPDV_TOUCHVDMANUAL = true;
    int consumidor = 0;
    // One function serves both consumer dialogs, so the counter tells how often the consumer was
    // asked.
    const auto identificar = [&consumidor](QWidget *c) {
        ++consumidor;
        Apoio::botao(c, "btnCancelar")->click();
    };
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        campo(d, "edtNroOrdem")->setText(QStringLiteral("810"));
        Apoio::botao(d, "btnBalcao")->click();
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), identificar);
        aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
            // The first question belongs to the new note and is over before the touch screen
            // appears.
            ASSERT_EQ(consumidor, 1);
            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d2) {
                Apoio::botao(d2, "btnBalcao")->click(); // the kind is touched again
                // Registered inside the second note dialog, before its "Confirmar", which is the
                // click that asks the consumer again.
                aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), identificar);
                Apoio::botao(d2, "btnConfirmar")->click();
            });
            Apoio::botao(w, "btnDadosNF")->click();
            EXPECT_EQ(consumidor, 2);
            EXPECT_EQ(Apoio::rotulo(w, "lbNF"), QStringLiteral("810 1 A")); // the note itself unchanged
            // Leaving a note without items raises no warning. It goes to the next note's dialog,
            // and cancelling that one ends the sale.
            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d3) { Apoio::botao(d3, "btnCancNum")->click(); });
            Apoio::botao(w, "btFechar")->click();
            feito = true;
        });
        Apoio::botao(d, "btnConfirmar")->click();
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // Still 2: the next note was given up in its dialog, before its consumer would have been
    // asked.
    EXPECT_EQ(consumidor, 2);
    EXPECT_EQ(mdManual, nullptr);
}

// A digit typed on the touch screen (a bar-code reader, too) opens the product-code box starting
// with it, while the code pad is closed; the receipt sits on the operator's side of the screen.
TEST_F(TelasManual, TouchDigitoAbreOCodigoDoProdutoNoLadoDoCupomDoOperador)
{
    md->bPDV_TOUCHVDMANUAL = true;
    // The operator asks for layout 1 while the store's setting below is 0, so a receipt on the
    // right shows that the operator's choice wins.
    executar("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_LAYOUTVDCUPOM) "
             "VALUES (:LOJ, 77, 'OPERADOR', 1) MATCHING (LOJ_CODIGO, FUN_CODIGO)",
             {{"LOJ", md->iLOJ_CODIGO}});
    md->iFUN_CODIGO = 77;
    definirConfig(QStringLiteral("CFG_LAYOUTVENDA"), QStringLiteral("0"));
    DialogosTouchVenda &dialogos = DialogosTouchVenda::instancia();
    const auto codigoAntes = dialogos.CodigoBarras;
    QStringList pedidos; // what the code box was opened with
    // Gives back the code it was opened with, as if the operator confirmed the first digit alone.
    // The list keeps what each box started with.
    dialogos.CodigoBarras = [&pedidos](QString &codigo) {
        pedidos << codigo;
        return true; // the digit alone: product 1
    };
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        campo(d, "edtNroOrdem")->setText(QStringLiteral("811"));
        Apoio::botao(d, "btnBalcao")->click();
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btnCancelar")->click(); });
        aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
            QWidget *cupom = w->findChild<QWidget *>(QStringLiteral("pnlLayoutCupom"));
            QWidget *produto = w->findChild<QWidget *>(QStringLiteral("pnlLayoutProduto"));
            ASSERT_TRUE(cupom && produto);
            // Both panels are measured from the same window, as their own positions are relative
            // to their parents and could not be compared.
            EXPECT_GT(cupom->mapTo(w, QPoint(0, 0)).x(), produto->mapTo(w, QPoint(0, 0)).x()) << "the receipt on the right";
            aoAbrirModal(QStringLiteral("frmTouchAliquota"), [](QWidget *a) { Apoio::botao(a, "btnConfirmar")->click(); });
            // The focus goes to the window itself, so that the digit reaches the screen and not an
            // input field.
            w->setFocus();
            tecla(w, Qt::Key_1);
            EXPECT_EQ(pedidos, QStringList{QStringLiteral("1")});
            EXPECT_EQ(Apoio::rotulo(w, "lbVlrTotal"), TmdManual::ValorTela(Currency::fromString(QStringLiteral("5.5"))));
            // With the code pad open the digit is the pad's, not a new box.
            Apoio::botao(w, "btLanctoCodigo")->click();
            // Had this digit opened a box, the list would have grown to two and product 2 could
            // have been launched; the stored items hold product 1 alone.
            tecla(w, Qt::Key_2);
            EXPECT_EQ(pedidos.size(), 1);
            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d2) { Apoio::botao(d2, "btnCancNum")->click(); });
            Apoio::botao(w, "btFinalizar")->click();
            feito = true;
        });
        Apoio::botao(d, "btnConfirmar")->click();
    });
    VendaManual::AbrirVendaManual();
    // Put back before the ASSERT, because the replacement refers to the local list pedidos and
    // must not outlive the test.
    dialogos.CodigoBarras = codigoAntes;
    ASSERT_TRUE(feito);
    EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO) FROM VENDAITEM").asString(), QStringLiteral("1"));
}

// A product sold by weight takes the terminal's scale reading once its rate is accepted, and is
// launched at once with it.
TEST_F(TelasManual, TecladoProdutoPesadoLeABalancaELancaNaHora)
{
    // The scale reading depends on this variable being set, so without it the test is skipped and
    // not failed.
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    // Points the scale reading at a temporary folder, which is deleted with balanca at the end of
    // the test.
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        // The block closes the file before the screen opens, so the readings are on disk by the
        // time they are wanted.
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        // The first reading differs from the two that follow. The quantity stored must come from
        // the repeated 640, giving 0.64, and not from the 600.
        pesos.write("600\n640\n640\n");
    }
    // The scale belongs to terminal 3, the one this test sells from.
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    md->bPDV_TOUCHVDMANUAL = false;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtNroOrdem", QStringLiteral("611"));
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("3"));
        // Launched as the product is left, the product field emptied and back (the line still shows
        // the item): F5 finishes from there (not from the tax rate or the quantity, where
        // "Finalizar" is off).
        EXPECT_TRUE(mdManual->VendaPossuiItens());
        EXPECT_TRUE(campo(w, "edProduto")->text().isEmpty());
        EXPECT_EQ(w->focusWidget(), campo(w, "edProduto"));
        tecla(w, Qt::Key_F5);
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    // Cleared before the ASSERT, so that later tests do not look for readings in a folder that is
    // gone.
    qunsetenv("MENDRO_BALANCA_DIR");
    ASSERT_TRUE(feito);
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("0.64")));
}

namespace {

// The launch rules the keyboard manual note runs on a code typed (it has no hour restriction): a
// product a rule refuses is not launched (neither its rate nor its quantity is asked) and the
// operator is told why.
class RecusaManual : public TelasManual, public ::testing::WithParamInterface<RecusaLancamento>
{
};

// Runs once for each refusal it is given. The rule's name goes into the messages so that a failure
// tells which rule let the product through.
TEST_P(RecusaManual, TheManualNoteLaunchesNothingARuleRefuses)
{
    const char *regra = nomeRecusa(GetParam());
    md->bPDV_TOUCHVDMANUAL = false;
    // The condition that makes product 2 refusable and the message expected for it are both set
    // before the screen opens, since the refusal happens inside the Enter on the code.
    prepararRecusa(GetParam(), 2);
    esperarRecusa(GetParam(), 2);
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtNroOrdem", QStringLiteral("612"));
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("2"));
        // The focus staying on the code shows that the product was stopped before the rate or the
        // quantity was asked.
        EXPECT_TRUE(campo(w, "edProduto")->hasFocus()) << "manual note, " << regra;
        // Nothing launched: Esc walks back to the note's number, the consumer asked again, and closes.
        tecla(campo(w, "edProduto"), Qt::Key_Escape);
        // Esc on the kind asks the consumer again, so a second function is registered between the
        // two Esc keys.
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        tecla(tipo, Qt::Key_Escape);
        EXPECT_TRUE(esperarFoco(campo(w, "edtNroOrdem"))) << "manual note, " << regra;
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito) << "manual note, " << regra;
    // Checks that the announced message was really shown. A rule that refused in silence would
    // pass the focus check but fail here.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << "manual note, " << regra << ": " << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << "manual note, " << regra;
}

INSTANTIATE_RECUSAS(RecusaManual, RecusaLancamento::Acompanhamento, RecusaLancamento::ProdutoNFCe);

} // namespace

// The keyboard screen's buttons follow the field that has the focus.
TEST(BotoesVdManual, CadaCampoHabilitaOsSeusBotoes)
{
    using C = TfrmVdManual::CampoFoco;
    using E = TfrmVdManual::EstadoNota;
    // The buttons are bits joined in one number. These three go with the product field whatever
    // the state of the note, and the second set adds the ones that need something on the note.
    constexpr int produto = TfrmVdManual::ConsProduto | TfrmVdManual::Combinado | TfrmVdManual::Compor;
    constexpr int todos = produto | TfrmVdManual::ConsLancto | TfrmVdManual::ExcluirItem | TfrmVdManual::Finalizar
                          | TfrmVdManual::Observacao;
    const E comValor{.vendaAberta = true, .totalAcimaDeZero = true, .possuiItens = true};
    const E semItensZerada{.vendaAberta = true, .fecharZerada = true};
    const E semVendaZerada{.fecharZerada = true};
    // Items were launched but are worth nothing. This is the state in which zero closing does not
    // help: "Finalizar" stays off, although it is on for a note without items.
    const E itensDeValorZeroZerada{.vendaAberta = true, .possuiItens = true, .fecharZerada = true};
    const E semVenda{};
    // Each row is one field with one state of the note. A result of 0 turns all the buttons off;
    // the issue date gives -1 instead, which is not a set of these buttons.
    const struct
    {
        const char *caso;
        C campo;
        E estado;
        int botoes;
    } casos[] = {
        {"number, with value", C::Nota, comValor, 0},
        {"sale kind, with value", C::TipoVenda, comValor, TfrmVdManual::ConsLancto | TfrmVdManual::ExcluirItem | TfrmVdManual::Finalizar},
        {"sale kind, no value", C::TipoVenda, semItensZerada, 0},
        {"product, with value", C::Produto, comValor, todos},
        {"product, open sale without items, zero closing", C::Produto, semItensZerada, produto | TfrmVdManual::Finalizar},
        {"product, no sale, zero closing", C::Produto, semVendaZerada, produto | TfrmVdManual::Finalizar},
        {"product, items of no value, zero closing", C::Produto, itensDeValorZeroZerada, produto},
        {"product, no sale", C::Produto, semVenda, produto},
        {"tax rate, with value", C::Aliquota, comValor, 0},
        {"quantity, with value", C::Qtde, comValor, TfrmVdManual::Observacao},
        {"quantity, no sale", C::Qtde, semVenda, TfrmVdManual::Observacao},
        {"issue date", C::Emissao, comValor, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The set is worked out from the field and the state alone, so the rules are tested
        // without opening the screen.
        EXPECT_EQ(TfrmVdManual::BotoesDoCampo(c.campo, c.estado), c.botoes);
    }
}

// On the screen: with an item launched F5 finishes nothing from the tax rate or the quantity,
// and "Finalizar" comes back with the product field.
TEST_F(TelasManual, TecladoBotoesSeguemOCampoComOFoco)
{
    md->bPDV_TOUCHVDMANUAL = false;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        QPushButton *finalizar = Apoio::botao(w, "btFinalizar");
        ASSERT_NE(finalizar, nullptr);
        entrar(w, "edtNroOrdem", QStringLiteral("612"));
        // The number has the note's header still open, and nothing may be finished from there.
        EXPECT_FALSE(finalizar->isEnabled());
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("1"));
        ASSERT_TRUE(campo(w, "edtAliquota")->hasFocus());
        EXPECT_FALSE(finalizar->isEnabled());
        // The observation belongs to the quantity field, so it is still off on the rate and comes
        // on one field later.
        EXPECT_FALSE(Apoio::botao(w, "btObservacao")->isEnabled());
        entrar(w, "edtAliquota", QStringLiteral("7"));
        ASSERT_TRUE(campo(w, "edQtde")->hasFocus());
        EXPECT_TRUE(Apoio::botao(w, "btObservacao")->isEnabled());
        EXPECT_FALSE(finalizar->isEnabled());
        entrar(w, "edQtde", QStringLiteral("1"));
        ASSERT_TRUE(campo(w, "edProduto")->hasFocus());
        EXPECT_TRUE(finalizar->isEnabled());
        // A second product loaded: F5 in its tax rate or quantity does not finish the note.
        entrar(w, "edProduto", QStringLiteral("2"));
        // The item already launched gives the note a value, so F5 would pay it if the focused
        // field were not taken into account.
        tecla(w, Qt::Key_F5);
        campo(w, "edQtde")->setFocus();
        tecla(w, Qt::Key_F5);
        // An open sale proves that both F5 keys did nothing, as a payment would have closed it.
        EXPECT_TRUE(mdManual->bVendaAberta);
        // Esc goes back one field at a time, from quantity to rate and from rate to product,
        // dropping the second product.
        tecla(campo(w, "edQtde"), Qt::Key_Escape);
        tecla(campo(w, "edtAliquota"), Qt::Key_Escape);
        ASSERT_TRUE(campo(w, "edProduto")->hasFocus());
        EXPECT_TRUE(finalizar->isEnabled());
        tecla(w, Qt::Key_F5);
        EXPECT_TRUE(campo(w, "edtNroOrdem")->hasFocus());
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // The note was stored once, by the last F5, with its one item of product 1.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE PRO_CODIGO = 1").asInteger(), 1);
}

// The note dialog's keypads: the numeric one on the number, the alphanumeric one elsewhere, each
// walking the fields with its own "Enter"; entering the number releases the kind buttons.
TEST_F(TelasManual, TouchDadosDaNotaTecladoSegueOCampoEOEnterAnda)
{
    int consultas = 0;
    const auto consultar = [&](int, const QString &, const QString &, const QDate &) {
        ++consultas;
        return true;
    };
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        QWidget *numerico = d->findChild<QWidget *>(QStringLiteral("pnlTeclado"));
        QWidget *alfa = d->findChild<QWidget *>(QStringLiteral("pnlTecladoAlfaEnter"));
        ASSERT_NE(numerico, nullptr);
        ASSERT_NE(alfa, nullptr);
        QLineEdit *numero = campo(d, "edtNroOrdem"), *serie = campo(d, "edtSerie"), *sub = campo(d, "edtSubserie");
        ASSERT_TRUE(esperarFoco(numero));
        // Asks whether the pad is shown as part of the dialog, which depends on the pad's own
        // state and not on the dialog being on screen.
        EXPECT_TRUE(numerico->isVisibleTo(d));
        EXPECT_FALSE(alfa->isVisibleTo(d));
        const auto numTecla = [&](const char *nome) { Apoio::botao(numerico, nome)->click(); };
        // The numeric Enter on an empty number asks for it.
        prompter->esperarMensagem(QStringLiteral("Digite o número de ordem da Nota Fiscal."));
        numTecla("btnEnter");
        prompter->verificarPendentes();
        EXPECT_TRUE(numero->hasFocus());
        // The erase key takes off the 7 just typed: 42 is left, and the 1 makes it 421.
        for (const char *k : {"btn4", "btn2", "btn7", "btnApagar", "btn1"})
            numTecla(k);
        EXPECT_EQ(numero->text(), QStringLiteral("421"));
        numTecla("btnEnter");
        ASSERT_TRUE(serie->hasFocus());
        EXPECT_FALSE(numerico->isVisibleTo(d));
        EXPECT_TRUE(alfa->isVisibleTo(d));
        // The alphanumeric Enter: an empty series is asked for, then the subseries, then back to the number.
        QPushButton *enterAlfa = Apoio::botao(alfa, "btEnterAlfa");
        // Emptied with the focus already on the series, so that the pad's Enter has an empty field
        // to refuse.
        serie->clear();
        prompter->esperarMensagem(QStringLiteral("Digite a série da Nota Fiscal."));
        enterAlfa->click();
        prompter->verificarPendentes();
        serie->setText(QStringLiteral("1"));
        enterAlfa->click();
        ASSERT_TRUE(sub->hasFocus());
        // A kind is touched early on purpose, so the return to the number below has something to
        // release.
        Apoio::botao(d, "btnMesa")->click();
        enterAlfa->click();
        ASSERT_TRUE(numero->hasFocus());
        EXPECT_TRUE(numerico->isVisibleTo(d));
        EXPECT_FALSE(Apoio::botao(d, "btnMesa")->isChecked()) << "entering the number releases the kinds";
        // The alphanumeric Enter on the subseries went round to the number without checking it,
        // unlike the numeric one tried next.
        EXPECT_EQ(consultas, 0);
        // The numeric Enter on the subseries checks the number and goes to "Confirmar".
        sub->setFocus();
        // The button is clicked by the program, which works although the numeric pad is not the
        // one in view for this field.
        numTecla("btnEnter");
        EXPECT_EQ(consultas, 1);
        EXPECT_TRUE(Apoio::botao(d, "btnConfirmar")->hasFocus());
        // The kind touched earlier was released on the way through the number, so one has to be
        // chosen again before confirming.
        Apoio::botao(d, "btnBalcao")->click();
        Apoio::botao(d, "btnConfirmar")->click();
    });
    QDate emissao = md->dCAI_DATA;
    int numero = 0, tipo = 0;
    QString serie = QStringLiteral("1"), subserie = QStringLiteral("A");
    ASSERT_TRUE(TfrmTouchManualDadosNota::ExibirForm(false, emissao, numero, serie, subserie, tipo, consultar));
    // The 421 typed on the pad reaches the caller, and the counter button gives kind 1.
    EXPECT_EQ(numero, 421);
    EXPECT_EQ(tipo, 1);
}

// Esc away from the note's and the item's fields (the issue date, the series and subseries, a
// button) goes back to the previous field, with or without a note open, keeping what was typed;
// only the note's number closes the screen.
TEST_F(TelasManual, TecladoEscForaDosCamposVoltaAoCampoAnteriorEFechaSoPeloNumero)
{
    md->bPDV_TOUCHVDMANUAL = false;
    bool feito = false;
    aoAbrirModal(QStringLiteral("frmVdManual"), [&](QWidget *w) {
        QLineEdit *emissao = campo(w, "mkeEmissao");
        // The date is reached without any header entered, the case in which Esc might be taken for
        // a wish to leave the screen.
        emissao->setFocus();
        tecla(emissao, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()) << "no note open: Esc on the issue date does not close the screen";
        EXPECT_EQ(w->focusWidget(), campo(w, "edtSubserie"));
        // Back from the subseries to the series and on to the number, the typed header kept.
        campo(w, "edtNroOrdem")->setText(QStringLiteral("512"));
        campo(w, "edtSerie")->setText(QStringLiteral("B"));
        campo(w, "edtSubserie")->setText(QStringLiteral("C"));
        tecla(campo(w, "edtSubserie"), Qt::Key_Escape);
        EXPECT_EQ(w->focusWidget(), campo(w, "edtSerie"));
        tecla(campo(w, "edtSerie"), Qt::Key_Escape);
        EXPECT_EQ(w->focusWidget(), campo(w, "edtNroOrdem"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(campo(w, "edtNroOrdem")->text(), QStringLiteral("512"));
        EXPECT_EQ(campo(w, "edtSerie")->text(), QStringLiteral("B"));
        EXPECT_EQ(campo(w, "edtSubserie")->text(), QStringLiteral("C"));

        // The header is now entered for real. The series keeps the "B" left above, and the
        // subseries is changed back to "A".
        entrar(w, "edtNroOrdem", QStringLiteral("512"));
        aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btCancelar")->click(); });
        entrar(w, "edtSubserie", QStringLiteral("A"));
        auto *tipo = w->findChild<QComboBox *>(QStringLiteral("cbxTipoVenda"));
        ASSERT_TRUE(esperarFoco(tipo));
        tipo->setCurrentIndex(0);
        tecla(tipo, Qt::Key_Return);
        entrar(w, "edProduto", QStringLiteral("1"));
        entrar(w, "edtAliquota", QStringLiteral("18"));
        entrar(w, "edQtde", QStringLiteral("1"));
        ASSERT_TRUE(mdManual->bVendaAberta);
        // A button is none of the note's fields, so this Esc must only move the focus back, even
        // with an item launched and a sale open.
        QPushButton *botao = Apoio::botao(w, "btConsLancto");
        botao->setFocus();
        tecla(botao, Qt::Key_Escape); // no "Venda em andamento" here: the prompter refuses any message
        EXPECT_TRUE(w->isVisible());
        EXPECT_NE(w->focusWidget(), botao);

        // The open note would hold the screen, so it is cancelled through the module before the
        // last Esc, which then closes the window from the number.
        prompter->responder(true, QStringLiteral("Deseja cancelar a NF?"));
        ASSERT_TRUE(mdManual->CancelarVendaManual(QStringLiteral("D")));
        campo(w, "edtNroOrdem")->setFocus();
        tecla(campo(w, "edtNroOrdem"), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        feito = true;
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
}

// The touch screen shows the consumer's three labels, the address with the name and the document.
// "Sair" is refused while a note is open even before anything went in: the open note's rows are
// still in the record set, and a new note begun over them would store them with it.
TEST_F(TelasManual, TouchMostraOEnderecoDoConsumidorENaoSaiComANotaAberta)
{
    md->bPDV_TOUCHVDMANUAL = true;
    bool feito = false;
    const QString emAndamento = QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda.");
    aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [&](QWidget *d) {
        campo(d, "edtNroOrdem")->setText(QStringLiteral("809"));
        Apoio::botao(d, "btnDelivery")->click();
        aoAbrirModal(QStringLiteral("frmTouchIdentificarCliente"), [](QWidget *c) { Apoio::botao(c, "btnCancelar")->click(); });
        aoAbrirModal(QStringLiteral("frmTouchVdManual"), [&](QWidget *w) {
            // Opens the sale through the module, without launching an item. bVendaAlterada is
            // still false, so the refusal that follows can only come from the sale being open.
            ASSERT_TRUE(mdManual->NovaVenda(QStringLiteral("TS"), mdManual->dVMA_DTEMISSAO));
            ASSERT_FALSE(mdManual->bVendaAlterada);
            prompter->esperarMensagem(emAndamento);
            Apoio::botao(w, "btFechar")->click();
            prompter->verificarPendentes();
            EXPECT_TRUE(w->isVisible());

            // The consumer is changed in the module and not in a dialog. The labels are read after
            // the next launch, by which time the screen has to show all three values.
            mdManual->AlterarConsumidor(1, QStringLiteral("12345678909"), QStringLiteral("MARIA SILVA"),
                                        QStringLiteral("RUA DAS FLORES 10"));
            Apoio::botao(w, "btLanctoCodigo")->click();
            aoAbrirModal(QStringLiteral("frmTouchAliquota"), [](QWidget *a) { Apoio::botao(a, "btnConfirmar")->click(); });
            QLineEdit *codigo = w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
            ASSERT_NE(codigo, nullptr);
            codigo->setText(QStringLiteral("1"));
            tecla(codigo, Qt::Key_Return);
            EXPECT_EQ(Apoio::rotulo(w, "lblVEN_NOMECLI"), QStringLiteral("MARIA SILVA"));
            EXPECT_EQ(Apoio::rotulo(w, "lblVEN_CPFCNPJ"), QStringLiteral("12345678909"));
            EXPECT_EQ(Apoio::rotulo(w, "lblVEN_ENDERECOCLI"), QStringLiteral("RUA DAS FLORES 10"));

            aoAbrirModal(QStringLiteral("frmTouchManualDadosNota"), [](QWidget *d2) { Apoio::botao(d2, "btnCancNum")->click(); });
            // The same sale that refused "Sair" is paid here, now with an item, and cancelling the
            // next note closes the screen.
            Apoio::botao(w, "btFinalizar")->click();
            feito = true;
        });
        Apoio::botao(d, "btnConfirmar")->click();
    });
    VendaManual::AbrirVendaManual();
    ASSERT_TRUE(feito);
    // The address shown on the label is also the one saved with the sale.
    EXPECT_EQ(ler("SELECT VEN_ENDERECOCLI FROM VENDA WHERE VEN_TIPOVENDA = 5").asString(), QStringLiteral("RUA DAS FLORES 10"));
}
