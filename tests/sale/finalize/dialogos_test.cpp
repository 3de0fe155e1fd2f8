// The payment dialogs driven through their real forms on the offscreen platform.
#include "FinalizaFixture.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"

#include <functional>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

using Apoio::botao;
using Apoio::campo;

void clicar(QWidget *w, const QString &nome)
{
    auto *b = w->findChild<QPushButton *>(nome);
    ASSERT_NE(b, nullptr) << nome.toStdString();
    b->click();
}

class Dialogos : public FinalizaFixture
{
};

TEST_F(Dialogos, KeyboardDiscountSwitchesKindRefusesLettersAndConfirmsByValue)
{
    definirConfig("CFG_VALIDDESCTO", "20");
    aoAbrirModal("frmDesconto", [](QWidget *w) {
        auto *tipo = w->findChild<QLabel *>("lbTipo");
        EXPECT_EQ(tipo->text(), "Percentual");
        tecla(w, Qt::Key_Return); // empty: switches to value
        EXPECT_EQ(tipo->text(), "Valor");
        digitar(w, "12x.5");      // the letter is dropped, the point becomes a comma
        EXPECT_EQ(campo(w, "edDesconto")->text(), "12,5");
        tecla(w, Qt::Key_Return);
    });
    const std::optional<Currency> desconto =
        TfrmDesconto::ExibirForm({.ValorReferencia = Currency(100), .ValorTotal = Currency(100), .sValorExibido = "Valor Total"});
    ASSERT_TRUE(desconto);
    EXPECT_EQ(*desconto, Currency::fromRaw(125000));
}

TEST_F(Dialogos, TouchDiscountByKeypadAndItsBound)
{
    definirConfig("CFG_VALIDDESCTO", "100");
    Currency desconto(2);
    prompter.esperarMensagem("O valor do desconto deve ser menor que o valor total (R$ 50,00).");
    aoAbrirModal("frmTouchDesconto", [](QWidget *w) {
        EXPECT_EQ(campo(w, "edDesconto")->text(), "2,00"); // opens by value with the discount so far
        clicar(w, "tecla_Limpar");
        for (const char *k : {"5", "0"})
            clicar(w, QStringLiteral("tecla_") + k);
        clicar(w, "tecla_Enter");   // 50 of 50: refused, emptied
        EXPECT_EQ(campo(w, "edDesconto")->text(), "");
        for (const char *k : {"5", ",", "2", "5", "9"})
            clicar(w, QStringLiteral("tecla_") + k);
        EXPECT_EQ(campo(w, "edDesconto")->text(), "5,25");
        clicar(w, "tecla_Enter");
    });
    const std::optional<Currency> confirmado = TfrmTouchDesconto::ExibirForm(
        {.ValorReferencia = Currency(50), .ValorTotal = Currency(50), .vVlrDescto = desconto, .sValorExibido = "Valor Total"});
    ASSERT_TRUE(confirmado);
    EXPECT_EQ(*confirmado, Currency::fromRaw(72500));
}

TEST_F(Dialogos, ItemDiscountOverTheChosenItems)
{
    abrirVenda({"1", "2"}); // 5,50 and 6,00
    definirConfig("CFG_VALIDDESCTO", "100");
    aoAbrirModal("frmDesctoItem", [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>("lstItens");
        ASSERT_EQ(lista->count(), 2);
        emit lista->itemClicked(lista->item(1)); // leaves 5,50 chosen
        EXPECT_TRUE(w->findChild<QLabel *>("lbValorReferencia")->text().endsWith("5,50"));
        campo(w, "edDesconto")->setFocus();
        digitar(w, "10");
        tecla(w, Qt::Key_Return);
    });
    const std::optional<Currency> desconto = TfrmDesctoItem::ExibirForm(
        {.ValorReferencia = Currency::fromRaw(115000), .ValorTotal = Currency::fromRaw(115000), .sValorExibido = "Total Produto"});
    ASSERT_TRUE(desconto);
    EXPECT_EQ(*desconto, Currency::fromRaw(5500)); // 10 % of 5,50
}

TEST_F(Dialogos, VoucherKeyboardAndTouch)
{
    executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 123, 25, 'E')");
    int numero = -1;
    prompter.esperarMensagem("Número inválido.");
    aoAbrirModal("frmValidarContraVale", [](QWidget *w) {
        campo(w, "edNumero")->setText("1a");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(campo(w, "edNumero")->text(), "");
        digitar(w, "123");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmValidarContraVale::ExibirForm(Currency(25), numero, {}));
    EXPECT_EQ(numero, 123);

    prompter.responder(false, "O valor não confere.\nDeseja aceitá-lo mesmo assim?");
    aoAbrirModal("frmTouchValidarContraVale", [](QWidget *w) {
        for (const char *k : {"1", "2", "3"})
            clicar(w, QStringLiteral("tecla_") + k);
        clicar(w, "tecla_Enter");
        EXPECT_TRUE(w->isVisible());
        clicar(w, "btnCancelar");
    });
    // The touch twin builds its own cancel button.
    EXPECT_FALSE(TfrmTouchValidarContraVale::ExibirForm(Currency(20), numero, {}));
    EXPECT_EQ(numero, 0);
}

TEST_F(Dialogos, DonationsScreenCancelsWithTheChosenJustification)
{
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", Dia}});
    executar("INSERT INTO CAIXA (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, :D, 1, 1, 'A')", {{"D", Dia}});
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 4, 'Cliente desistiu', 'D')");
    abrirVenda({"1"});
    gravarVenda();
    executar("UPDATE VENDA SET VEN_VLRDOACAO = 1.5, VEN_TROCO = 3.5 WHERE VEN_CONTROLE = :V", {{"V", venda}});

    prompter.responder(true, "Confirma o cancelamento da doação?").responder(true, "Confirma Justificativa?");
    aoAbrirModal("frmConsDoacoes", [](QWidget *w) {
        auto *grade = w->findChild<QTableView *>("grdDoacoes");
        ASSERT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "Não");
        // The store's picker of the donations' justifications, where one may also be registered.
        aoAbrirModal("frmJustificativaNFCE", [](QWidget *j) {
            EXPECT_EQ(j->findChild<QLabel *>("lblTitulo")->text(), "JUSTIFICATIVA DE CANCELAMENTO PARA DOAÇÃO");
            EXPECT_EQ(botao(j, "btnIncluir")->text(), "Incluir [F3]");
            auto *lista = j->findChild<QListWidget *>("lstJustificativas");
            ASSERT_EQ(lista->count(), 1);
            EXPECT_EQ(lista->item(0)->text(), "Cliente desistiu");
            clicar(j, "btnConfirmar");
        });
        tecla(w, Qt::Key_F6);
        EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "Sim");
        EXPECT_EQ(grade->model()->index(0, 7).data().toString(), "Cliente desistiu");
        tecla(w, Qt::Key_F7);
    });
    TfrmConsDoacoes::ExibirForm();
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
}

// The donations screen's keys: Esc steps back to the previous control and leaves the screen open;
// Enter in the "Doação Cancelada" filter runs the query; the two page buttons move a page of rows;
// the title bar's close button closes it as "Fechar [F7]" does.
TEST_F(Dialogos, DonationsScreenEscStepsBackEnterInTheFilterQueriesAndTheButtonsPage)
{
    executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", Dia}});
    for (int v = 9001; v <= 9060; ++v)
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRTOTAL) "
                 "VALUES (1, :D, :V, 1, 1, 'F', 10)",
                 {{"D", Dia}, {"V", v}});
    bool visto = false;
    aoAbrirModal("frmConsDoacoes", [&visto](QWidget *w) {
        visto = true;
        auto *grade = w->findChild<QTableView *>("grdDoacoes");
        auto *cancelada = w->findChild<QComboBox *>("cbDoacaoCancelada");
        ASSERT_TRUE(grade && cancelada);
        ASSERT_EQ(grade->model()->rowCount(), 60);
        grade->setFocus();
        tecla(grade, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(cancelada->hasFocus());
        tecla(cancelada, Qt::Key_Escape);
        EXPECT_TRUE(w->findChild<QComboBox *>("cbTipoVenda")->hasFocus());

        // the page buttons: a page further on, with the row in view, then back to the first
        clicar(w, "btnPaginaAbaixo");
        const int pagina = grade->currentIndex().row();
        EXPECT_GT(pagina, 1);
        EXPECT_TRUE(grade->viewport()->rect().intersects(grade->visualRect(grade->currentIndex())));
        for (int i = 0; i < 60; ++i)
            clicar(w, "btnPaginaAbaixo");
        EXPECT_EQ(grade->currentIndex().row(), 59);
        for (int i = 0; i < 60; ++i)
            clicar(w, "btnPaginaAcima");
        EXPECT_EQ(grade->currentIndex().row(), 0);

        // a filter chosen is queried by Enter in the "Doação Cancelada" field (no donation was cancelled)
        cancelada->setCurrentIndex(1);
        EXPECT_EQ(grade->model()->rowCount(), 60);
        cancelada->setFocus();
        tecla(cancelada, Qt::Key_Return);
        EXPECT_EQ(grade->model()->rowCount(), 0);

        auto *fechar = w->findChild<QAbstractButton *>("btnFecharTitulo");
        ASSERT_TRUE(fechar);
        fechar->click();
        EXPECT_FALSE(w->isVisible());
    });
    TfrmConsDoacoes::ExibirForm();
    EXPECT_TRUE(visto);
}

TEST_F(Dialogos, ForeignCurrencyPaymentAndChange)
{
    executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 1, 'Real', 'R$', 'S')");
    executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 2, 'Dólar', 'US$', 'S')");
    executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, MOE_CODIGO, CON_DATA, CON_VALOR) VALUES (1, 2, :D, 5)", {{"D", Dia}});
    definirConfig("CFG_MOEDAPADRAO", "1");
    int codigo = 0;
    Currency moeda;
    prompter.esperarMensagem("Valor inválido.");
    aoAbrirModal("frmTouchFinalizadorMoeda", [](QWidget *w) {
        EXPECT_EQ(campo(w, "edValor")->text(), "4,00"); // 20,00 to pay at 5,00 a dollar
        clicar(w, "tecla_Limpar");
        clicar(w, "tecla_Enter");                      // nothing typed
        for (const char *k : {"1", "0"})
            clicar(w, QStringLiteral("tecla_") + k);
        EXPECT_TRUE(w->findChild<QLabel *>("lbInformado")->text().endsWith("50,00"));
        tecla(w, Qt::Key_F5);
    });
    const auto pago = TfrmTouchFinalizadorMoeda::ExibirForm({.cModoVenda = 'D', .iTipoVenda = 1, .vlrSaldo = Currency(20)});
    ASSERT_TRUE(pago);
    EXPECT_EQ(pago->MOE_CODIGO, 2);
    EXPECT_EQ(pago->vlrMoedaEstrangeira, Currency(10));
    EXPECT_EQ(pago->vlrReal, Currency(50));

    aoAbrirModal("frmTouchTrocoMoeda", [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>("lstMoedas");
        ASSERT_EQ(lista->count(), 2);
        lista->setCurrentRow(1);
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchTrocoMoeda::ExibirForm(Currency(15), codigo, moeda));
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(moeda, Currency(3));
}

TEST_F(Dialogos, ServiceChargeQuestionChangeAndRefusal)
{
    definirConfig("CFG_MESTAXASERVICO", "10");
    Currency taxa(7);
    aoAbrirModal("frmTouchTaxaServMesa", [](QWidget *w) { clicar(w, "btnSim"); });
    TfrmTouchTaxaServMesa::ExibirForm(3, Currency::fromRaw(555500), taxa, false);
    EXPECT_EQ(taxa, Currency::fromRaw(55500)); // the test printer truncates

    aoAbrirModal("frmTouchTaxaServMesa", [](QWidget *w) { clicar(w, "btnNao"); });
    TfrmTouchTaxaServMesa::ExibirForm(3, Currency(100), taxa, false);
    EXPECT_EQ(taxa, Currency());

    // A change from the payment screen: the supervisor is asked for a new value.
    definirConfig("CFG_MESAUTALTERARTXSERV", "S");
    taxa = Currency(10);
    prompter.autorizar("ANA", "4826");
    aoAbrirModal("frmTouchTaxaServMesa", [](QWidget *w) {
        EXPECT_EQ(campo(w, "edNovoValor")->text(), "10,00");
        clicar(w, "tecla_Limpar");
        for (const char *k : {"8", ",", "5"})
            clicar(w, QStringLiteral("tecla_") + k);
        clicar(w, "btnConfirmar");
    });
    TfrmTouchTaxaServMesa::ExibirForm(3, Currency(100), taxa, true);
    EXPECT_EQ(taxa, Currency::fromRaw(85000));
}

// The back key of a touch value keypad takes the last character of a value proposed selected,
// not the whole value: the service charge's own keypad and the kit's, which the discount uses.
TEST_F(Dialogos, TheKeypadsBackKeyTakesTheLastCharacterOfASelectedValue)
{
    definirConfig("CFG_VALIDDESCTO", "100");
    struct Caso
    {
        const char *tela, *campo;
        std::function<void()> abrir;
        const char *depois;
    };
    Currency taxa(10), desconto(2);
    const Caso casos[] = {
        {"frmTouchTaxaServMesa", "edNovoValor", [&taxa] { TfrmTouchTaxaServMesa::ExibirForm(3, Currency(100), taxa, true); }, "10,0"},
        {"frmTouchDesconto", "edDesconto",
         [&desconto] {
             (void)TfrmTouchDesconto::ExibirForm(
                 {.ValorReferencia = Currency(50), .ValorTotal = Currency(50), .vVlrDescto = desconto, .sValorExibido = "Valor Total"});
         },
         "2,0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        QString visto;
        aoAbrirModal(c.tela, [&c, &visto](QWidget *w) {
            QLineEdit *ed = campo(w, c.campo);
            ed->setFocus();
            ed->selectAll();
            clicar(w, "tecla_apagar");
            visto = ed->text();
            static_cast<QDialog *>(w)->reject();
        });
        c.abrir();
        EXPECT_EQ(visto, QString::fromLatin1(c.depois));
    }
}

// The payment dialogs' digits-only fields take a paste (Ctrl+V) or a keypad's text as they take
// keys: anything with a letter is refused whole, digits go in. The touch ticket's own keys carry
// letters, but a keyboard paste reaches it as the typed keys do.
TEST_F(Dialogos, DigitsOnlyFieldsRefuseAPasteWithLettersAndTakeOneOfDigits)
{
    struct Caso
    {
        const char *tela, *campo;
        std::function<void()> abrir;
        const char *comLetra, *depoisDigitos;
    };
    QString texto;
    int codigo = 0, qtde = 0;
    Currency total;
    TDadosCheque cheque;
    const Caso casos[] = {
        {"frmTouchDotz", "edNumero", [&] { (void)TfrmTouchDotz::ExibirForm(1, texto, 1); }, "", "123"},
        {"frmTouchValidarContraVale", "edNumero", [&] { (void)TfrmTouchValidarContraVale::ExibirForm(Currency(10), codigo, QString()); },
         "", "123"},
        {"frmValidarTicket", "edTicket", [&] { (void)TfrmValidarTicket::ExibirForm(Currency(10), 1, codigo, texto); }, "", "123"},
        {"frmTouchValidarTicket", "edTicket", [&] { (void)TfrmTouchValidarTicket::ExibirForm(Currency(10), 1, codigo, texto); },
         "", "123"},
        {"frmTouchVlrAdicional", "edQtde", [&] { (void)TfrmTouchVlrAdicional::ExibirForm(QLatin1Char('C'), Currency(5), qtde, total); },
         "", "123"},
        {"frmDadosAdicionaisCheque", "edtCHQ_CONTA",
         [&] { (void)TfrmDadosAdicionaisCheque::ExibirForm(QStringLiteral("Cheque"), QStringLiteral("10,00"), cheque); }, "", "123"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        bool aberto = false;
        QString comLetra, depoisDigitos;
        aoAbrirModal(c.tela, [&](QWidget *w) {
            aberto = true;
            QLineEdit *ed = campo(w, c.campo);
            if (!ed) {
                static_cast<QDialog *>(w)->reject();
                FAIL() << "no field " << c.campo;
            }
            ed->setFocus();
            ed->clear();
            QApplication::clipboard()->setText(QStringLiteral("12a3"));
            tecla(ed, Qt::Key_V, Qt::ControlModifier);
            tecla(ed, Qt::Key_Insert, Qt::ShiftModifier);
            comLetra = ed->text();
            QApplication::clipboard()->setText(QStringLiteral("123"));
            tecla(ed, Qt::Key_V, Qt::ControlModifier);
            depoisDigitos = ed->text();
            ed->clear(); // nothing left for a check on leaving the field
            static_cast<QDialog *>(w)->reject();
        });
        c.abrir();
        EXPECT_TRUE(aberto);
        EXPECT_EQ(comLetra, QString::fromLatin1(c.comLetra));
        EXPECT_EQ(depoisDigitos, QString::fromLatin1(c.depoisDigitos));
    }
    // The touch ticket's on-screen letters still type, where the keyboard's are dropped.
    QString teclado;
    aoAbrirModal("frmTouchValidarTicket", [&teclado](QWidget *w) {
        QLineEdit *ed = campo(w, "edTicket");
        ed->setFocus();
        clicar(w, "tecla_1");
        digitar(ed, QStringLiteral("q"));
        clicar(w, "tecla_Q");
        teclado = ed->text();
        ed->clear();
        static_cast<QDialog *>(w)->reject();
    });
    (void)TfrmTouchValidarTicket::ExibirForm(Currency(10), 1, codigo, texto);
    EXPECT_EQ(teclado, QStringLiteral("1Q"));
}

TEST_F(Dialogos, DotzNumberIsCheckedAndKept)
{
    QString numero;
    prompter.esperarMensagem("Campo inválido.");
    aoAbrirModal("frmTouchDotz", [](QWidget *w) {
        digitar(w, "12345678901x2");
        EXPECT_EQ(campo(w, "edNumero")->text(), "123456789012"); // the letter is dropped
        tecla(w, Qt::Key_Return);
        campo(w, "edNumero")->setText("1234567890123456");
        clicar(w, "tecla_Enter");
    });
    ASSERT_TRUE(TfrmTouchDotz::ExibirForm(1, numero, 1));
    EXPECT_EQ(numero, "1234567890123456");
}

// In loyalty mode the dialog asks the CPF alone: no document type is named or offered, no name,
// no address; the full identification shows them all.
TEST_F(Dialogos, LoyaltyIdentificationShowsTheDocumentFieldAlone)
{
    for (const bool fidelidade : {false, true}) {
        SCOPED_TRACE(fidelidade ? "loyalty" : "consumer");
        QStringList vistos;
        aoAbrirModal("frmTouchIdentificarCliente", [&vistos](QWidget *w) {
            for (QWidget *c : w->findChildren<QWidget *>())
                if (c->isVisible() && (c->objectName() == QLatin1String("lbDoc") || c->objectName() == QLatin1String("edNome")
                                       || c->objectName() == QLatin1String("edEndereco") || c->objectName() == QLatin1String("edDocumento")
                                       || (c->objectName().startsWith(QLatin1String("btnTipo_")))))
                    vistos << (c->objectName().startsWith(QLatin1String("btnTipo_")) ? QStringLiteral("btnTipo") : c->objectName());
            clicar(w, "btnCancelar");
        });
        (void)TfrmTouchIdentificarCliente::ExibirForm(
            {.TipoVenda = 1, .TipoVendaManual = 0, .CupomFidelidade = fidelidade, .ls_NomeProgFide = QStringLiteral("Clube")});
        vistos.removeDuplicates();
        vistos.sort();
        EXPECT_EQ(vistos.join(' ').toStdString(), fidelidade ? "edDocumento" : "btnTipo edDocumento edEndereco edNome lbDoc");
    }
}

TEST_F(Dialogos, ConsumerIdentificationRefusesABadCpfAndReturnsTheGoodOne)
{
    prompter.esperarMensagem("Número do(a) CPF inválido.");
    aoAbrirModal("frmTouchIdentificarCliente", [](QWidget *w) {
        auto *ed = campo(w, "edDocumento");
        ed->setFocus();
        ed->setCursorPosition(0);
        digitar(w, "52998224724");
        clicar(w, "btnConfirmar");
        EXPECT_TRUE(w->isVisible());
        ed->clear();
        ed->setCursorPosition(0);
        digitar(w, "52998224725");
        campo(w, "edNome")->setText("jose");
        clicar(w, "btnConfirmar");
    });
    const auto cliente = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1, .TipoVendaManual = 0});
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->TipoDoc, 1);
    EXPECT_EQ(cliente->sDoc, "529.982.247-25");
    EXPECT_EQ(cliente->Nome, "JOSE");
}

// The document types show two at a time, the up and down buttons stepping through them (left out
// with two types or fewer, off for a type captured on the pin pad); a type without a mask, typed on
// a physical keyboard at a terminal that issues NFC-e, takes only the characters such a document
// holds; a mandatory identification cannot be left by Esc or the close button.
TEST_F(Dialogos, TouchConsumerIdentificationStepsThroughTheTypesAndFiltersAFreeDocument)
{
    md.gb_PDVTrabNotaFiscCons = md.gb_NFCSAT = true;
    md.aDocIdentificacao = {{1, 1, QStringLiteral("CPF"), QStringLiteral("###.###.###-##;1;_")},
                            {2, 2, QStringLiteral("CNPJ"), QStringLiteral("##.###.###/####-##;1;_")},
                            {3, 0, QStringLiteral("PASSAPORTE"), QString()}};
    const auto tile = [](QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QStringLiteral("btnTipo_") + nome); };
    aoAbrirModal("frmTouchIdentificarCliente", [&tile](QWidget *w) {
        auto *abaixo = w->findChild<QPushButton *>("btnTipoAbaixo");
        auto *acima = w->findChild<QPushButton *>("btnTipoAcima");
        ASSERT_TRUE(abaixo && acima);
        EXPECT_TRUE(abaixo->isVisible() && abaixo->isEnabled());
        EXPECT_TRUE(tile(w, "CPF")->isVisible() && tile(w, "CPF")->isChecked());
        EXPECT_TRUE(tile(w, "CNPJ")->isVisible());
        EXPECT_FALSE(tile(w, "PASSAPORTE")->isVisible());
        abaixo->click();
        abaixo->click();
        abaixo->click(); // stays on the last
        EXPECT_TRUE(tile(w, "PASSAPORTE")->isVisible() && tile(w, "PASSAPORTE")->isChecked());
        EXPECT_FALSE(tile(w, "CPF")->isVisible());
        auto *ed = campo(w, "edDocumento");
        EXPECT_TRUE(ed->inputMask().isEmpty());
        ed->setFocus();
        digitar(w, "ab-1 2*%/x;(9)");
        EXPECT_EQ(ed->text(), "ab-1 2/x(9)");
        acima->click();
        EXPECT_TRUE(tile(w, "CNPJ")->isChecked());
        EXPECT_EQ(ed->text().remove(QRegularExpression("[^0-9A-Za-z]")), ""); // a new type empties the field
        static_cast<QDialog *>(w)->reject();
    });
    (void)TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1});

    // the type captured on the pin pad stays; with two types all are in view and no button shows
    md.aDocIdentificacao.pop_back();
    aoAbrirModal("frmTouchIdentificarCliente", [](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPushButton *>("btnTipoAbaixo")->isVisible());
        EXPECT_FALSE(w->findChild<QPushButton *>("btnTipoAcima")->isVisible());
        EXPECT_FALSE(w->findChild<QPushButton *>("btnTipo_CPF")->isEnabled());
        // mandatory: neither Esc nor the close button leaves
        tecla(campo(w, "edDocumento"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        auto *fechar = w->findChild<QAbstractButton *>("btnFecharTitulo");
        ASSERT_TRUE(fechar);
        fechar->click();
        EXPECT_TRUE(w->isVisible());
        static_cast<QDialog *>(w)->done(QDialog::Rejected); // the test leaves past the guard
    });
    EXPECT_FALSE(TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1, .TipoDoc = 1, .Obrigatorio = true, .CPF_PinPad = true}));
}

// A mandatory identification has its "Cancelar" off, and neither Esc nor the window's close leave
// it without a document.
TEST_F(Dialogos, AMandatoryConsumerIdentificationIsNotLeftWithoutADocument)
{
    bool ficou = false;
    aoAbrirModal("frmTouchIdentificarCliente", [&ficou](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPushButton *>("btnCancelar")->isEnabled());
        auto *ed = campo(w, "edDocumento");
        ed->setFocus();
        tecla(w, Qt::Key_Escape);
        w->close();
        ficou = w->isVisible();
        ed->setCursorPosition(0);
        digitar(w, "52998224725");
        campo(w, "edNome")->setText("ana");
        clicar(w, "btnConfirmar");
    });
    const auto cliente = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1, .TipoVendaManual = 0, .Obrigatorio = true});
    EXPECT_TRUE(ficou);
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->sDoc, "529.982.247-25");
}

// A touch-only terminal types the document on the digits keypad and the name on the letters, and
// the printers of maker "P" take 30 characters of the name.
TEST_F(Dialogos, ConsumerIdentificationIsTypedOnItsTouchKeypads)
{
    struct Caso
    {
        const char *nome;
        int ecf;
        int tamanhoNome;
    };
    for (const Caso &c : {Caso{"Bematech", 2, 48}, Caso{"maker P", 9, 30}}) {
        SCOPED_TRACE(c.nome);
        md.iECF = c.ecf;
        aoAbrirModal("frmTouchIdentificarCliente", [&c](QWidget *w) {
            auto *numeros = w->findChild<QWidget *>("pnlTecladoNumerico");
            auto *letras = w->findChild<QWidget *>("pnlTecladoAlfa");
            ASSERT_NE(numeros, nullptr);
            ASSERT_NE(letras, nullptr);
            EXPECT_TRUE(numeros->isVisible());
            EXPECT_FALSE(letras->isVisible());
            auto *doc = campo(w, "edDocumento");
            doc->setCursorPosition(0);
            for (QChar k : QStringLiteral("52998224725"))
                clicar(numeros, QStringLiteral("tecla_") + k);
            clicar(numeros, "tecla_Enter"); // on to the name: the letters show
            EXPECT_TRUE(letras->isVisible());
            EXPECT_FALSE(numeros->isVisible());
            for (int i = 0; i < 60; ++i)
                clicar(letras, "tecla_A");
            EXPECT_EQ(campo(w, "edNome")->text().size(), c.tamanhoNome);
            clicar(letras, "tecla_Enter"); // on to the address
            clicar(letras, "tecla_R");
            clicar(letras, "tecla_Espaço");
            clicar(letras, "tecla_B");
            clicar(letras, "tecla_Enter"); // the address's Enter confirms
        });
        const auto cliente = TfrmTouchIdentificarCliente::ExibirForm({.TipoVenda = 1, .TipoVendaManual = 0});
        ASSERT_TRUE(cliente);
        EXPECT_EQ(cliente->sDoc, "529.982.247-25");
        EXPECT_EQ(cliente->Nome, QString(c.tamanhoNome, QLatin1Char('A')));
        EXPECT_EQ(cliente->Endereco, "R B");
    }
}

} // namespace
