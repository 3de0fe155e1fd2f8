// The payment dialogs driven through their real forms on the offscreen platform.
#include "FinalizaFixture.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "sale/finalize/ui/TfrmDesconto.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace {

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

    prompter.responder(true, "Confirma o cancelamento da doação?");
    aoAbrirModal("frmConsDoacoes", [](QWidget *w) {
        auto *grade = w->findChild<QTableView *>("grdDoacoes");
        ASSERT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "Não");
        aoAbrirModal("frmJustificativaDoacao", [](QWidget *j) { tecla(j, Qt::Key_Return); });
        tecla(w, Qt::Key_F6);
        EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "Sim");
        EXPECT_EQ(grade->model()->index(0, 7).data().toString(), "Cliente desistiu");
        tecla(w, Qt::Key_F7);
    });
    TfrmConsDoacoes::ExibirForm();
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
}

TEST_F(Dialogos, DonationsScreenClosesOnEscFromTheListAndFromAFilter)
{
    // Esc leaves the screen wherever the focus is, as nothing on it waits to be saved.
    for (const char *foco : {"grdDoacoes", "QComboBox"}) {
        SCOPED_TRACE(foco);
        bool fechou = false;
        aoAbrirModal("frmConsDoacoes", [&fechou, foco](QWidget *w) {
            QWidget *alvo = w->findChild<QTableView *>("grdDoacoes");
            if (QString::fromLatin1(foco) == "QComboBox")
                alvo = w->findChild<QComboBox *>();
            ASSERT_NE(alvo, nullptr);
            alvo->setFocus();
            tecla(alvo, Qt::Key_Escape);
            fechou = esperarAte([w] { return !w->isVisible(); }, 1000);
            if (!fechou)
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
        });
        TfrmConsDoacoes::ExibirForm();
        EXPECT_TRUE(fechou);
    }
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
