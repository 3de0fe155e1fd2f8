// The end of a tab card on a real store database: its fees, its payment, its conference, and its
// cancelling.
#include "CartaoTeste.h"

#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/card/SaidaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "shell/RegistroBalcaoPagamento.h"
#include "support/SimuladorECF.h"

namespace {

// Screen mode passed to the card's closing, conference, cancelling and restart. In the preview
// test "D" is the mode that has a preview and "TS" the one without; the tests that drive
// PagamentoTouch themselves mostly give it the same value as sModoTela.
const QString kTeclado = QStringLiteral("D");

// Turns the amounts written in the case tables into Currency from their text, so an expectation
// such as "3.55" does not pass through a binary floating-point literal before it is compared.
Currency valor(const char *texto)
{
    return Currency::fromString(QString::fromLatin1(texto));
}

// One closing of the fee table: the settings, the quantity launched, and the four amounts the
// payment screen must receive for it. The amounts are text so that valor() can build them.
struct CasoTaxas
{
    const char *nome;
    const char *qtde; // of product 2, 6.00 each
    // Key and value pairs for this row alone. The loop blanks the five fee keys before it writes
    // these, so a key left out here is empty and does not keep the value of the row before.
    std::vector<std::pair<const char *, const char *>> config;
    const char *bruto, *acrescimo, *consumacaoReal, *portaria;
};

// The keyboard card screen's preview: the closing adds the totals block before the payment screen,
// which shows it, and the payment block after it; a closing not paid takes its lines out again;
// the cancelling adds the cancellation. The touch screen has no such preview.
TEST_F(CartaoTeste, TheKeyboardPreviewTakesTheTotalsThePaymentAndTheCancellation)
{
    QStringList mostrado;
    // Sends the touch screen's payment through the same hook as the keyboard's, with a null
    // preview. The hook is looked up at the moment of the call, so this also reaches the recording
    // wrapper installed just below.
    TelasFinaliza::instancia().TouchFinalizaVenda = [this](const EntradaFinalizaVenda &e) {
        return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
    };
    // Copied before the hook is replaced. The wrapper has to call this copy: going through the
    // instance again would find the wrapper itself and recurse without end.
    const auto fechar = TelasFinaliza::instancia().FinalizaVenda;
    TelasFinaliza::instancia().FinalizaVenda = [&mostrado, fechar](const EntradaFinalizaVenda &e, QStringList *cupom) {
        // A copy taken as the payment screen is entered, after the totals block and before the
        // payment block. The preview changes afterwards, so this is the one record of what the
        // screen was given; a null preview is recorded as an empty list.
        mostrado = cupom ? *cupom : QStringList();
        return fechar(e, cupom);
    };
    const QStringList itens{QStringLiteral("1 PAO DE QUEIJO")};
    // Raised before each launch, so each mode uses two cards, one to close and one to cancel: 71
    // and 72 for "D", then 73 and 74 for "TS".
    qint64 numero = 70;
    for (const QString &modo : {QStringLiteral("D"), QStringLiteral("TS")}) {
        SCOPED_TRACE(modo.toStdString());
        const bool teclado = modo == QLatin1String("D");
        // Not paid: the preview as it was.
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        // Replaces whatever the launch left on the preview with one known line, so the later
        // comparisons depend on what the closing and the cancelling add and on nothing else.
        cartao->memCupom = itens;
        pago = false;
        EXPECT_FALSE(cartao->FinalizarVenda(modo));
        EXPECT_EQ(cartao->memCupom, itens);
        if (teclado) {
            // The totals are looked for in the recorded copy, because by now the unpaid closing
            // has taken them off memCupom again.
            EXPECT_EQ(mostrado.mid(0, 1), itens);
            EXPECT_TRUE(mostrado.filter(QStringLiteral("TOTAL")).size() >= 1) << mostrado.join('|').toStdString();
        }
        // Paid: the totals and the payment stay on it.
        pago = true;
        // Closes the same card again without loading it, which also shows that the unpaid closing
        // left it open on the screen and ready to be paid.
        EXPECT_TRUE(cartao->FinalizarVenda(modo));
        if (teclado) {
            EXPECT_GT(cartao->memCupom.size(), mostrado.size()) << "the payment block after the totals";
            // The recorded preview must be an unchanged beginning of the final one. Together with
            // the larger size this proves the payment block was appended, and neither replaced nor
            // moved the totals.
            EXPECT_EQ(cartao->memCupom.mid(0, mostrado.size()), mostrado);
        } else {
            EXPECT_EQ(cartao->memCupom, itens);
        }
        cartao->InicializarVenda(modo);
        // Cancelled: the cancellation block.
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        cartao->memCupom = itens;
        // The answer is queued before the question is asked, and its text carries the card number,
        // so a cancelling that named another card would not match it: 72 in mode "D", 74 in mode
        // "TS".
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão %1?").arg(numero));
        ASSERT_TRUE(cartao->CancelarCartao(modo));
        if (teclado) {
            EXPECT_EQ(cartao->memCupom.filter(QStringLiteral("CANCELAMENTO DE CARTÃO")).size(), 1);
            EXPECT_EQ(cartao->memCupom.filter(QStringLiteral("Cartão: %1").arg(numero)).size(), 1);
        } else {
            EXPECT_EQ(cartao->memCupom, itens);
        }
        cartao->InicializarVenda(modo);
    }
}

// Runs one closing for each row and checks the fees in two places: in what the payment hook
// received, kept in recebida, and in the stored VENDACARTAO row. Checking both catches a fee that
// is handed over but not saved, or the reverse.
TEST_F(CartaoTeste, TheClosingSettlesTheFeesAndHandsThemToThePayment)
{
    // In the first row 5 x 6.00 gives 30, the 10 % charge is 3, and 50 - 30 - 3 leaves 17 to
    // complete the minimum. In the second, 60 is already above 50, so nothing is completed. With
    // type "P" the charge of 3 moves into the gross, 30 + 3 = 33, and the surcharge stays zero.
    const CasoTaxas casos[] = {
        {"consumption below the minimum is completed", "5",
         {{"CFG_CARTXSERV", "S"}, {"CFG_CARVLRCONSUMA", "50"}}, "30", "3", "17", "0"},
        {"consumption above the minimum", "10",
         {{"CFG_CARTXSERV", "S"}, {"CFG_CARVLRCONSUMA", "50"}}, "60", "6", "0", "0"},
        {"service charge as a product joins the gross", "5",
         {{"CFG_CARTXSERV", "S"}, {"CFG_CARTIPOTXSERVICO", "P"}}, "33", "0", "0", "0"},
        {"entrance charged at the exit", "1", {{"CFG_CARPORTARIA", "S"}}, "6", "0", "0", "30"},
        {"service charge asked and refused", "5", {{"CFG_CARTXSERV", "S"}, {"CFG_CARTXSERVPERG", "S"}}, "30", "0", "0", "0"},
    };
    qint64 numero = 100;
    for (const CasoTaxas &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *chave : {"CFG_CARTXSERV", "CFG_CARTXSERVPERG", "CFG_CARVLRCONSUMA", "CFG_CARTIPOTXSERVICO", "CFG_CARPORTARIA"})
            definirConfig(QString::fromLatin1(chave), QString());
        for (const auto &[chave, v] : c.config)
            definirConfig(QString::fromLatin1(chave), QString::fromLatin1(v));
        // Reads the settings again once the row's keys are written and before the launch, so the
        // card works with this row's values and not with those loaded for the previous one.
        cartao->CarregarConfiguracoesTela();
        // The entrance answer and its price of 30 are set for each row, though a single row turns
        // CFG_CARPORTARIA on. The zeros expected in the others therefore show that the setting,
        // and not a missing price, keeps the entrance out.
        portaria = 1;
        valorPortaria = Currency(30);
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2"), QString::fromLatin1(c.qtde)));
        // Noted before the closing, because the card is left afterwards while the queries below
        // still need the key of its sale.
        const int venda = cartao->iVEN_CONTROLE;
        // Queued for this row alone. An answer prepared for a row that does not ask would stay
        // pending and fail the semRespostasPendentes check below.
        if (std::string(c.nome) == "service charge asked and refused")
            prompter->responder(false, QStringLiteral("Confirma Taxa de Serviço 10%?"));
        // Emptied so that the entry captured in the previous row cannot pass for this one if the
        // closing never reaches the payment.
        recebida.reset();
        ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
        EXPECT_TRUE(prompter->semRespostasPendentes());
        ASSERT_TRUE(recebida.has_value());
        EXPECT_EQ(recebida->TipoVenda, 4);
        EXPECT_EQ(recebida->VEN_CONTROLE, venda);
        EXPECT_EQ(recebida->VEN_VLRBRUTO, valor(c.bruto));
        EXPECT_EQ(recebida->Acrescimo, valor(c.acrescimo));
        EXPECT_EQ(recebida->VlrConsumacaoReal, valor(c.consumacaoReal));
        EXPECT_EQ(recebida->VlrPortaria, valor(c.portaria));
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        EXPECT_EQ(ler("SELECT VCA_CONSUMACAOREAL FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
                  valor(c.consumacaoReal));
        EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), valor(c.portaria));
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the closed card is free again";
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "and no longer held";
    }
}

// A card paid where the store identifies card customers: the document of the customer searched as
// the payment screen opens is kept by the card's module with its kind (none searched: no document,
// not an earlier card's), and the consumer's identification starts from it and gives it to the sale.
TEST_F(CartaoTeste, TheCustomerSearchedAtThePaymentGivesTheCardItsDocument)
{
    Shell::LigarDocumentoCartao();
    struct Limpar
    {
        // A failed ASSERT returns from the test function at once. Resetting the hooks in a
        // destructor puts the default ones back on that path too, so the wiring made here does not
        // reach the next test.
        ~Limpar() { GanchosFechamento::instancia() = GanchosFechamento(); }
    } limpar;
    struct Caso
    {
        const char *nome;
        const char *buscar, *identificar, *dotz; // CFG_CARIDENTCLIVENDA, CFG_CARIDENTCLIAUTO, CFG_DOTZABRIRAUTO
        const char *encontrado;                  // the search's document
        const char *noCartao;                    // kept by the card's module
        int tipo;
        bool identificacao; // the identification dialog opened (from the card's document)
        const char *naVenda;
    };
    // The kind follows the document: 2 for the CPF, 1 for the CNPJ, and 1 as well when there is no
    // document. The last row has spaces round the document that the card must not keep, and no
    // identification, so the card holds the document while the sale stays without one.
    const Caso casos[] = {
        {"CPF", "S", "S", "N", "529.982.247-25", "529.982.247-25", 2, true, "529.982.247-25"},
        {"CNPJ", "S", "S", "N", "11.222.333/0001-81", "11.222.333/0001-81", 1, true, "11.222.333/0001-81"},
        {"no search", "N", "S", "N", "529.982.247-25", "", 1, true, ""},
        {"Dotz only", "S", "N", "S", " 529.982.247-25 ", "529.982.247-25", 2, false, ""},
    };
    qint64 numero = 300;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_CARIDENTCLIVENDA"), QString::fromLatin1(c.buscar));
        definirConfig(QStringLiteral("CFG_CARIDENTCLIAUTO"), QString::fromLatin1(c.identificar));
        definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
        definirConfig(QStringLiteral("CFG_DOTZABRIRAUTO"), QString::fromLatin1(c.dotz));
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
        const int venda = cartao->iVEN_CONTROLE;
        // Neither this document nor kind 0 is expected in a row, so a module that was left
        // untouched cannot pass. The row without a search needs this most, since its expected
        // document is empty.
        cartao->sDOC_DOCUMENTO = QStringLiteral("123.456.789-09"); // an earlier card's
        cartao->iDOI_CODIGO = 0;
        std::optional<QString> inicio;
        QString noCartao, naVenda;
        int tipo = -1;
        // Stands in for the payment screen but opens a real PagamentoTouch with scripted dialogs.
        // The checks inside are EXPECT and not ASSERT because the lambda returns a value, and a
        // gtest ASSERT can only be used in a function returning void.
        TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
            PagamentoTouch p;
            EXPECT_TRUE(p.Preparar(e));
            PagamentoTouch::DialogosAbertura d;
            // Offers the row's document whatever the settings say. In the "no search" row the
            // document would therefore turn up on the card if the search ran in spite of its
            // setting.
            d.consultarCliente = [&](int, int &codigo, QString &, QString &documento) {
                codigo = 7;
                documento = QString::fromLatin1(c.encontrado);
                return true;
            };
            d.identificarCliente = [&](int, int &, QString &documento, QString &, QString &) {
                // Keeps the document the dialog started from. The optional tells a dialog that
                // never opened (no value) from one opened on an empty document (a value, but
                // empty), which is what separates the last two rows.
                inicio = documento;
                return true; // confirmed as it started
            };
            QString nome;
            EXPECT_TRUE(p.AbrirTela(d, nome));
            // Read straight after AbrirTela and not once FinalizarVenda has returned, so whatever
            // the rest of the closing does to the card's module has no part in the result.
            noCartao = cartao->sDOC_DOCUMENTO;
            tipo = cartao->iDOI_CODIGO;
            naVenda = MDVenda->cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
            MDVenda->AlterarSituacaoVenda(MDIdentity->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
        ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(noCartao, QString::fromLatin1(c.noCartao));
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(inicio.has_value(), c.identificacao);
        if (inicio) {
            EXPECT_EQ(*inicio, QString::fromLatin1(c.noCartao));
        }
        EXPECT_EQ(naVenda.trimmed(), QString::fromLatin1(c.naVenda));
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    }
}

// A card closed on the keyboard screen where the consumer's document is asked at the payment: the
// card's module loses its customer and takes the document the consumer gave, with its kind, for
// the coupon the card opens.
TEST_F(CartaoTeste, TheKeyboardClosingGivesTheCardsModuleTheConsumersDocumentAndClearsItsCustomer)
{
    Shell::LigarDocumentoCartao();
    struct Limpar
    {
        ~Limpar() { GanchosFechamento::instancia() = GanchosFechamento(); }
    } limpar;
    definirConfig(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI"), QStringLiteral("D"));
    md->iECF = 0; // no fiscal printer of the model that asks the document itself
    ASSERT_TRUE(lancar(*cartao, 401, QStringLiteral("2")));
    // A customer is put on the card first, so that the 0 expected at the end shows it was cleared
    // and not merely never set.
    cartao->iCLI_CODIGO = 7;
    // Both start at -1, which no check below accepts, so a payment hook that was never called
    // cannot look like a success.
    int cliente = -1, tipo = -1;
    QString documento;
    TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
        PagamentoTouch p;
        p.sModoTela = kTeclado;
        EXPECT_TRUE(p.Preparar(e));
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        // Pays exactly what is still due: ccyValor is filled with text, so the amount to pay is
        // formatted with two decimals first. With the full amount launched the closing gets as far
        // as its confirmation question.
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        EXPECT_TRUE(p.LancarPagamento());
        // The refusal stops the closing after the consumer has been identified and before the sale
        // is finished. That is why Executar ends in Ficar, with the document already on the card's
        // module and ready to be read.
        prompter->responder(false, QStringLiteral("Conta ok!\n\nCONFIRMA FECHAMENTO?"));
        DialogosFechamento d;
        d.identificarCliente = [](int, int &, QString &doc, QString &, QString &) {
            doc = QStringLiteral("11.222.333/0001-81");
            return true;
        };
        FechamentoTouch f(p, d);
        EXPECT_EQ(f.Executar(), FechamentoTouch::Resultado::Ficar);
        cliente = cartao->iCLI_CODIGO;
        tipo = cartao->iDOI_CODIGO;
        documento = cartao->sDOC_DOCUMENTO;
        // Takes the launched payment back before reporting the default, unfinished result, so the
        // hook leaves as a payment screen that was given up and FinalizarVenda returns false.
        p.CancelarFinalizadores();
        return ResultadoFinalizaVenda{};
    };
    EXPECT_FALSE(cartao->FinalizarVenda(kTeclado));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(cliente, 0);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(documento, QStringLiteral("11.222.333/0001-81"));
}

// Works on one card that is loaded without a launch, so it has no sale yet. With nothing to charge
// the closing is refused and no VENDA row is created; with an entrance of 20 the same card gets
// its sale during the closing, with a gross of zero.
TEST_F(CartaoTeste, ACardWithFeesOnlyOpensItsSaleAtTheClosingAndAnEmptyOneIsRefused)
{
    ASSERT_TRUE(carregar(*cartao, 3));
    prompter->esperarMensagem(QStringLiteral("Não é possível fechar a venda, pois o valor total é igual a zero."));
    EXPECT_FALSE(cartao->FinalizarVenda(kTeclado));
    EXPECT_FALSE(recebida.has_value());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);

    definirConfig(QStringLiteral("CFG_CARPORTARIA"), QStringLiteral("S"));
    cartao->CarregarConfiguracoesTela();
    portaria = 2;
    valorPortaria = Currency(20);
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VEN_VLRBRUTO, Currency());
    EXPECT_EQ(recebida->VlrPortaria, Currency(20));
    // No key is needed in this query: VENDA was counted as empty above, so the row found is the
    // one the closing opened.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT POR_CODIGO FROM VENDACARTAO").asInteger(), 2);

    // A refused entrance stops the closing with nothing paid.
    ASSERT_TRUE(lancar(*cartao, 4, QStringLiteral("1")));
    // Makes the entrance question come back unconfirmed. The closing has to stop there: nothing
    // reaches the payment hook and the sale stays "A". The card is still held at that point, hence
    // the release that ends the test.
    portariaConfirma = false;
    recebida.reset();
    EXPECT_FALSE(cartao->FinalizarVenda(kTeclado));
    EXPECT_FALSE(recebida.has_value());
    EXPECT_EQ(situacao(cartao->iVEN_CONTROLE), QStringLiteral("A"));
    cartao->LiberarCartao();
}

// The joining is written directly to the table: card 22 stops being a main card and points to the
// VCA_CONTROLE of card 21. The closing then has to gather both cards' charges for the payment
// without mixing them in the stored rows.
TEST_F(CartaoTeste, AJoinedCardsChargesAreAddedAndItsSaleClosesWithTheMainCard)
{
    definirConfig(QStringLiteral("CFG_CARTXSERV"), QStringLiteral("S"));
    cartao->CarregarConfiguracoesTela();
    ASSERT_TRUE(lancar(*cartao, 21, QStringLiteral("2"), QStringLiteral("5")));
    // Two different keys are kept: the main card's VCA_CONTROLE, which the joined row refers to,
    // and the joined card's VEN_CONTROLE, by which its sale is looked up after the closing. Both
    // are read before the card is released.
    const int principal = cartao->iVCA_CONTROLE;
    cartao->LiberarCartao();
    ASSERT_TRUE(lancar(*cartao, 22, QStringLiteral("1")));
    const int juntada = cartao->iVEN_CONTROLE;
    cartao->LiberarCartao();
    executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P, VCA_VLRTXSERV = 0.55 WHERE CAR_CODIGO = 22",
             {{"P", principal}});
    // Loading the joined card's number brings up its main card, so the closing asked for on 22 is
    // carried out on 21.
    ASSERT_TRUE(carregar(*cartao, 22));
    EXPECT_EQ(cartao->rCAR_CODIGO, 21);
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
    ASSERT_TRUE(recebida.has_value());
    // The main card has 5 x 6.00 = 30 and a 10 % charge of 3; the joined card brings its stored
    // 0.55, giving 3.55. The check on the main row below expects 3, so the sum is for the payment
    // only and is not written back.
    EXPECT_EQ(recebida->Acrescimo, valor("3.55")) << "the main card's 10 % and the joined card's own charge";
    EXPECT_EQ(situacao(juntada), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VCA_VLRTXSERV FROM VENDACARTAO WHERE CAR_CODIGO = 21").asCurrency(), Currency(3))
        << "the main row keeps its own share";
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0);
}

// What the payment screen reports decides the joined cards: paid, they close with the main card;
// cancelled with the sale, they are cancelled too; a closing lost while the card's sale stays open
// (its card receipt failed, its coupon opening only at payment) leaves them joined and open.
TEST_F(CartaoTeste, TheJoinedCardsFollowWhatThePaymentLeftOfTheMainCard)
{
    const struct
    {
        const char *nome;
        const char *situacaoDada; // what the payment screen left on the main card's sale
        bool cancelada;           // the payment screen reports the sale cancelled
        const char *juntada;      // the joined card's sale afterwards
    } casos[] = {
        {"paid", "F", false, "F"},
        {"cancelled with its sale", "C", true, "C"},
        {"lost, the sale left open", "A", true, "A"},
    };
    qint64 numero = 70;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 principalNumero = ++numero;
        ASSERT_TRUE(lancar(*cartao, principalNumero, QStringLiteral("2")));
        const int principal = cartao->iVCA_CONTROLE;
        const int venda = cartao->iVEN_CONTROLE;
        cartao->LiberarCartao();
        const qint64 juntadaNumero = ++numero;
        ASSERT_TRUE(lancar(*cartao, juntadaNumero, QStringLiteral("1")));
        const int juntada = cartao->iVEN_CONTROLE;
        cartao->LiberarCartao();
        executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P WHERE CAR_CODIGO = :C",
                 {{"P", principal}, {"C", juntadaNumero}});
        TelasFinaliza::instancia().FinalizaVenda = [&c](const EntradaFinalizaVenda &e, QStringList *) {
            MDVenda->AlterarSituacaoVenda(MDIdentity->dCAI_DATA, e.VEN_CONTROLE, QString::fromLatin1(c.situacaoDada), 0);
            return ResultadoFinalizaVenda{.Finalizada = true, .VendaCancelada = c.cancelada};
        };
        ASSERT_TRUE(carregar(*cartao, principalNumero));
        // True in the three cases, also for the cancelled sale and for the one left open. The
        // return value says that the payment screen ended its work, not that the card was paid;
        // the stored situation tells that.
        EXPECT_TRUE(cartao->FinalizarVenda(kTeclado));
        EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacaoDada));
        EXPECT_EQ(situacao(juntada), QString::fromLatin1(c.juntada));
        // The joined card is still marked as not being a main card, so following the main card,
        // whatever the outcome, does not undo the joining.
        EXPECT_EQ(ler("SELECT VCA_CARPRINCIPAL FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", juntada}}).asString(), "N");
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the card is stored and left";
    }
}

// Cancels the same card twice, first answering no and then yes. One yes is enough for both sales:
// no second question is queued for the joined card, yet its sale ends as "C" too.
TEST_F(CartaoTeste, CancellingAsksFirstAndCancelsTheJoinedCardsToo)
{
    ASSERT_TRUE(lancar(*cartao, 50, QStringLiteral("1")));
    const int principal = cartao->iVCA_CONTROLE;
    const int venda = cartao->iVEN_CONTROLE;
    cartao->LiberarCartao();
    ASSERT_TRUE(lancar(*cartao, 51, QStringLiteral("2")));
    const int juntada = cartao->iVEN_CONTROLE;
    cartao->LiberarCartao();
    executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P WHERE CAR_CODIGO = 51", {{"P", principal}});

    ASSERT_TRUE(carregar(*cartao, 50));
    prompter->responder(false, QStringLiteral("Deseja cancelar a venda do cartão 50?"));
    EXPECT_FALSE(cartao->CancelarCartao(kTeclado));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the answer no leaves the card";
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));

    // The answer no has already left the card and ended its hold, so it must be loaded again
    // before it can be cancelled.
    ASSERT_TRUE(carregar(*cartao, 50));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 50?"));
    EXPECT_TRUE(cartao->CancelarCartao(kTeclado));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_EQ(situacao(juntada), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// Two conferences and then a closing of one card. With 5 x 6.00 the charge is 3 and the entrance
// 10; these must stay the same however often the conference is repeated, and the closing must take
// them from the stored row.
TEST_F(CartaoTeste, TheConferenceFixesTheFeesOnceAndTheClosingTakesThemWithoutAsking)
{
    definirConfig(QStringLiteral("CFG_CARPORTARIA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CARTXSERV"), QStringLiteral("S"));
    cartao->CarregarConfiguracoesTela();
    portaria = 1;
    valorPortaria = Currency(10);
    ASSERT_TRUE(lancar(*cartao, 60, QStringLiteral("2"), QStringLiteral("5")));
    const int venda = cartao->iVEN_CONTROLE;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // The first conference leaves the card, so the second has to load it again, while in the
        // first round it is still on the screen from the launch.
        if (vez == 2) {
            ASSERT_TRUE(carregar(*cartao, 60));
        }
        ASSERT_TRUE(cartao->EmitirConferenciaCartao(kTeclado)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(10))
            << "a second conference does not add the entrance twice";
        EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
        EXPECT_EQ(ler("SELECT VCA_VLRTXSERV FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(3));
        EXPECT_EQ(situacao(venda), QStringLiteral("A"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the conference stores everything and leaves the card";
    }
    // One entrance question for each conference. The count has to be still 2 after the closing on
    // the other terminal, which proves that it took the stored entrance without asking.
    EXPECT_EQ(perguntasPortaria, 2);

    // Closed on another terminal: no fee question, the conference's values.
    auto md2 = outroTerminal();
    {
        // The inner block ends the second terminal's card before that terminal is torn down. The
        // first terminal is then made current again ahead of md2.reset(), so the queries that
        // follow run on a live one.
        TmdCartao outro;
        ASSERT_TRUE(carregar(outro, 60));
        ASSERT_TRUE(outro.FinalizarVenda(kTeclado));
    }
    TMDCore::makeCurrent(md.get());
    md2.reset();
    EXPECT_EQ(perguntasPortaria, 2);
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VlrPortaria, Currency(10));
    EXPECT_EQ(recebida->Acrescimo, Currency(3));
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));

    // A launch after a conference reopens it.
    ASSERT_TRUE(lancar(*cartao, 61, QStringLiteral("1")));
    ASSERT_TRUE(cartao->EmitirConferenciaCartao(kTeclado));
    ASSERT_TRUE(lancar(*cartao, 61, QStringLiteral("1")));
    EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE CAR_CODIGO = 61").asString(), QStringLiteral("N"));
    cartao->LiberarCartao();
}

// Covers two ways the entrance could be added twice: a conference that stored it before the
// closing asks again, and a closing that is given up at the payment and repeated.
TEST_F(CartaoTeste, TheEntranceIsChargedOnceWhateverWasAskedBeforeTheClosing)
{
    definirConfig(QStringLiteral("CFG_CARPORTARIA"), QStringLiteral("S"));
    cartao->CarregarConfiguracoesTela();
    portaria = 1;
    valorPortaria = Currency(10);

    // A conference reopened by a launch: the closing asks again and charges the entrance once.
    ASSERT_TRUE(lancar(*cartao, 80, QStringLiteral("2")));
    const int conferida = cartao->iVEN_CONTROLE;
    ASSERT_TRUE(cartao->EmitirConferenciaCartao(kTeclado));
    ASSERT_TRUE(lancar(*cartao, 80, QStringLiteral("2")));
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
    // One question from the conference and one from the closing. The launch in between reopened
    // the card, so unlike a card still under conference it is asked again, and the new answer
    // replaces the stored 10 instead of adding to it.
    EXPECT_EQ(perguntasPortaria, 2);
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VlrPortaria, Currency(10));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", conferida}}).asCurrency(), Currency(10));

    // A closing stopped at the payment, tried again, on a card with a joined card's entrance of 5.
    ASSERT_TRUE(lancar(*cartao, 81, QStringLiteral("2")));
    const int principal = cartao->iVCA_CONTROLE;
    const int venda = cartao->iVEN_CONTROLE;
    cartao->LiberarCartao();
    ASSERT_TRUE(lancar(*cartao, 82, QStringLiteral("1")));
    cartao->LiberarCartao();
    executar("UPDATE VENDACARTAO SET VCA_CARPRINCIPAL = 'N', VCA_CONTROLE_PRINCIPAL = :P, VCA_VLRPORTARIA = 5 WHERE CAR_CODIGO = 82",
             {{"P", principal}});
    ASSERT_TRUE(carregar(*cartao, 81));
    pago = false;
    EXPECT_FALSE(cartao->FinalizarVenda(kTeclado));
    ASSERT_TRUE(recebida.has_value());
    // 10 for the main card and 5 for the joined one. The closing is then repeated without loading
    // the card again, so a total that kept growing would show in the second check: adding its own
    // entrance once more would give 25.
    EXPECT_EQ(recebida->VlrPortaria, Currency(15));
    pago = true;
    recebida.reset();
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VlrPortaria, Currency(15)) << "its own 10 and the joined card's 5, each once";
    // 21 - 15 leaves 6, the one unit of product 2 on the main card. The joined card's product is
    // not part of this gross, because it stays on a sale of its own.
    EXPECT_EQ(recebida->VEN_VLRBRUTO + recebida->VlrPortaria, Currency(21));
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 81").asCurrency(), Currency(10));
    EXPECT_EQ(ler("SELECT VCA_VLRPORTARIA FROM VENDACARTAO WHERE CAR_CODIGO = 82").asCurrency(), Currency(5));
}

// A refusal at the question has to end the conference before anything is stored: the card is not
// marked as conferred and its item is still waiting for production.
TEST_F(CartaoTeste, HeldItemsRefusedToProductionStopTheConference)
{
    ASSERT_TRUE(lancar(*cartao, 70, QStringLiteral("1")));
    const int venda = cartao->iVEN_CONTROLE;
    executar("UPDATE VENDAITEM SET VIT_ESPERAPROD = 'S' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    // The waiting flag was written directly to the table, so the card is loaded again to bring it
    // into the data the conference works on.
    ASSERT_TRUE(carregar(*cartao, 70));
    prompter->responder(false, QStringLiteral("Há produto em espera para esse cartão, deseja enviá-lo para produção?"));
    EXPECT_FALSE(cartao->EmitirConferenciaCartao(kTeclado));
    EXPECT_EQ(ler("SELECT VCA_PREFECHATO FROM VENDACARTAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("N"));
    EXPECT_EQ(ler("SELECT VIT_ESPERAPROD FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    cartao->LiberarCartao();
}

// A conference on a store that sends items to production at their launch brings their finish
// times back before storing the card; otherwise nothing is asked of production.
// The conference starts the kitchen on the card: the items without a production start get the
// server's time, stored with the conference, and an item started already keeps its own.
TEST_F(CartaoTeste, TheConferenceStartsProductionOfTheItemsNotStartedYet)
{
    ASSERT_TRUE(lancar(*cartao, 95, QStringLiteral("2")));
    ASSERT_TRUE(lancar(*cartao, 95, QStringLiteral("1")));
    const int venda = cartao->iVEN_CONTROLE;
    const QDate dia = cartao->dDataVenda;
    // The day before the sale's date, so a start time the conference had overwritten would show at
    // once by its date.
    const QDateTime antes(dia.addDays(-1), QTime(23, 45)); // launched before midnight
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ASSERT_TRUE(itens.FieldByName(QStringLiteral("VIT_HRPRODUCAOINI")).isNull()) << "not started at launch";
        if (itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() == 1) {
            itens.Edit();
            // Set in the card's own dataset and not by SQL, so it reaches the table when the
            // conference stores the items. Launch 1 becomes the item already started; launch 2
            // keeps its null start.
            itens.setValue(QStringLiteral("VIT_HRPRODUCAOINI"), antes);
            itens.Post();
        }
    }
    ASSERT_TRUE(cartao->EmitirConferenciaCartao(kTeclado)) << prompter->textos().join('|').toStdString();
    // Reads the start time from the table and not from the dataset, so a time that was set in
    // memory and never stored does not pass.
    const auto inicio = [&](int lancto) {
        return ler("SELECT VIT_HRPRODUCAOINI FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :L",
                   {{"V", venda}, {"L", lancto}});
    };
    EXPECT_EQ(inicio(1).asDateTime(), antes);
    const SqlValue segundo = inicio(2);
    ASSERT_FALSE(segundo.isNull()) << "started by the conference";
    // The hour comes from the server and cannot be known beforehand, so the date alone is
    // compared.
    EXPECT_EQ(segundo.asDateTime().date(), dia) << "on the card's cash day";
}

// Counts the calls to the production hook with the setting off and then on. The hook records the
// sale it was called for, so the comparison with a one-element list checks both that it ran
// exactly once and that it ran for this sale.
TEST_F(CartaoTeste, TheConferenceBringsBackProductionFinishTimesOfItemsSentAtLaunch)
{
    std::vector<int> horasFinais;
    TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao = [&](int v, const QDate &) { horasFinais.push_back(v); };
    qint64 numero = 80;
    for (const char *porLancto : {"N", "S"}) {
        SCOPED_TRACE(porLancto);
        horasFinais.clear();
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("1")));
        const int venda = cartao->iVEN_CONTROLE;
        // Written after the launch and without reloading the screen settings, so the conference
        // has to look this key up when it runs.
        definirConfig(QStringLiteral("CFG_CARTRPPORLANCTO"), QString::fromLatin1(porLancto));
        ASSERT_TRUE(cartao->EmitirConferenciaCartao(kTeclado)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(horasFinais, *porLancto == 'S' ? std::vector<int>{venda} : std::vector<int>{});
        definirConfig(QStringLiteral("CFG_CARTRPPORLANCTO"), QStringLiteral("N"));
    }
    TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao = nullptr;
}

} // namespace

namespace {

// Card sales of this terminal go to the fiscal printer: the coupon opens at the card's first item
// and each item is registered as it is launched.
class CartaoFiscalTeste : public CartaoTeste
{
protected:
    void SetUp() override
    {
        CartaoTeste::SetUp();
        // A fatal failure inside fiscal() would only return from that function. The macro makes it
        // end this set-up as well, before the card is switched to a printer that is not ready.
        ASSERT_NO_FATAL_FAILURE(fiscal(true));
        cartao->bSistemaECF = true;
    }
};

// Follows the coupon in three places at once: the sale's row, the items' rows and the printer's
// tape. The operation journal must be empty after the launches and again after the cancelling, as
// a record left there would mean an unfinished printer operation.
TEST_F(CartaoFiscalTeste, ItemsAreRegisteredOnTheCouponOpenedAtTheFirstItemAndCancellingCancelsIt)
{
    ASSERT_TRUE(lancar(*cartao, 8, QStringLiteral("1"))) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(lancar(*cartao, 8, QStringLiteral("2")));
    const int venda = cartao->iVEN_CONTROLE;
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_FALSE(ler("SELECT VEN_COO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed().isEmpty());
    // Joins each item's coupon number with its coupon flag, so two registered items read "1S 2S".
    // The inner query sorts by launch first, which makes the text show that the coupon follows the
    // order of the launches.
    EXPECT_EQ(ler("SELECT LIST(VIT_NUMLANCTOF || VIT_CF, ' ') FROM (SELECT * FROM VENDAITEM WHERE VEN_CONTROLE = :V "
                  "ORDER BY VIT_NUMLANCTO)",
                  {{"V", venda}})
                  .asString(),
              QStringLiteral("1S 2S"));
    EXPECT_EQ(bobina().count(QStringLiteral(" UN X ")), 2) << "two items on the coupon";
    EXPECT_FALSE(md->ExisteControleOperacao()) << "each registered item is stored and its journal cleared";

    prompter->responder(true, QStringLiteral("Deseja cancelar a venda do cartão 8?"));
    ASSERT_TRUE(cartao->CancelarCartao(kTeclado)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    EXPECT_TRUE(bobina().contains(QStringLiteral("CANCELAMENTO"), Qt::CaseInsensitive)) << bobina().toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao());

    // The next card opens a coupon of its own and hands it to the payment to close.
    ASSERT_TRUE(lancar(*cartao, 9, QStringLiteral("1")));
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado));
    ASSERT_TRUE(recebida.has_value());
    EXPECT_TRUE(recebida->FinalizarCupFiscal);
}

// A fiscal card closed through the real payment closing: one coupon with each item once, whether
// the coupon opened at the card's first item (normal mode, with or without the card stored between
// its launches) or opens at the closing (closed at once).
TEST_F(CartaoFiscalTeste, TheClosingClosesTheCardsOwnCouponWithEachItemOnce)
{
    struct Caso
    {
        const char *nome;
        const char *modo;
        bool guardadoEntreLancamentos;
        // The sale's coupon flag expected after both launches and before the closing: "S" where
        // the first item opened the coupon, "N" where it waits for the closing.
        const char *cfAntes;
    };
    const Caso casos[] = {
        {"normal mode", "N", false, "S"},
        {"normal mode, stored between its launches", "N", true, "S"},
        {"closed at once", "S", false, "N"},
    };
    struct Limpar
    {
        ~Limpar() { GanchosFechamento::instancia() = GanchosFechamento(); }
    } limpar;
    qint64 numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QString::fromLatin1(c.modo));
        cartao->CarregarConfiguracoesTela();
        ++numero;
        // The tape keeps growing from case to case. Its length here marks where this card's
        // printing begins, so the counts after the closing take in this coupon alone.
        const QString antes = bobina();
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("1"))) << prompter->textos().join('|').toStdString();
        if (c.guardadoEntreLancamentos) {
            // Left on the screen with its coupon open, as the card screens store it, and taken again.
            ASSERT_TRUE(SaidaCartao::GuardarAberto(*cartao));
            cartao->InicializarVenda(kTeclado);
            ASSERT_TRUE(carregar(*cartao, numero));
        }
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("2"))) << prompter->textos().join('|').toStdString();
        const int venda = cartao->iVEN_CONTROLE;
        EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed(),
                  QString::fromLatin1(c.cfAntes));
        // Starts as an outcome the test does not accept, so the check for Concluida also fails if
        // the payment hook was never called.
        FechamentoTouch::Resultado resultado = FechamentoTouch::Resultado::Ficar;
        TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
            PagamentoTouch p;
            p.sModoTela = kTeclado;
            EXPECT_TRUE(p.Preparar(e));
            EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
            p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
            EXPECT_TRUE(p.LancarPagamento());
            prompter->responder(true, QStringLiteral("Conta ok!\n\nCONFIRMA FECHAMENTO?"));
            prompter->permitirMensagem(QStringLiteral("Conta ok!"));
            DialogosFechamento d;
            FechamentoTouch f(p, d);
            resultado = f.Executar();
            // Translates the closing's outcome into what the card expects from a payment screen:
            // Concluida alone counts as finished, and a cancelled sale is reported separately.
            return ResultadoFinalizaVenda{.Finalizada = resultado == FechamentoTouch::Resultado::Concluida,
                                          .VendaCancelada = p.bVendaCancelada};
        };
        ASSERT_TRUE(cartao->FinalizarVenda(kTeclado)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(resultado, FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(prompter->textos().join('|').contains(QStringLiteral("Destrava Cupom?")))
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed(), QStringLiteral("S"));
        const QString tape = bobina().mid(antes.size());
        // The items already registered at launch must not be sent again when the payment closes
        // the coupon; a second registration would make the count 4.
        EXPECT_EQ(tape.count(QStringLiteral(" UN X ")), 2) << "each item once\n" << tape.toStdString();
        EXPECT_FALSE(tape.contains(QStringLiteral("CUPOM FISCAL CANCELADO"))) << tape.toStdString();
        EXPECT_FALSE(md->ExisteControleOperacao());
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the card is free again";
    }
}

// The printer refuses the payment of a card whose coupon opened at its first item: the coupon is
// cancelled and the card stays open, stored without a coupon; its next closing opens a coupon with
// each item once and closes it.
TEST_F(CartaoFiscalTeste, AClosingThatCancelsTheCardsCouponLeavesTheNextClosingAFreshOne)
{
    struct Limpar
    {
        ~Limpar() { GanchosFechamento::instancia() = GanchosFechamento(); }
    } limpar;
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("N"));
    cartao->CarregarConfiguracoesTela();
    constexpr qint64 numero = 71;
    ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("1"))) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("2")));
    const int venda = cartao->iVEN_CONTROLE;
    // The hook reads this by reference, so the same hook serves both closings: it refuses the
    // payment in the first and, once the flag is cleared, lets the second through.
    bool recusar = true;
    FechamentoTouch::Resultado resultado = FechamentoTouch::Resultado::Ficar;
    TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
        PagamentoTouch p;
        p.sModoTela = kTeclado;
        EXPECT_TRUE(p.Preparar(e));
        if (recusar) // a payment the printer does not know
            p.finalizadores[size_t(p.LinhaFinalizador(1))].ECF_DESCRICAO = QStringLiteral("Inexistente");
        EXPECT_TRUE(p.EscolherFinalizador(p.LinhaFinalizador(1)));
        p.ccyValor = p.vVlrPagar.format(QStringLiteral("0.00"));
        EXPECT_TRUE(p.LancarPagamento());
        prompter->responder(true, QStringLiteral("Conta ok!\n\nCONFIRMA FECHAMENTO?"));
        prompter->permitirMensagem(QStringLiteral("Conta ok!"));
        if (recusar) {
            prompter->esperarMensagemContendo(QStringLiteral("Comando não executado."));
            // Declining the retry is what makes the closing give the coupon up and end as Perdida
            // instead of trying the same payment again.
            prompter->responder(false, QStringLiteral("Impressora não responde, tentar imprimir novamente?"));
        }
        DialogosFechamento d;
        FechamentoTouch f(p, d);
        resultado = f.Executar();
        return ResultadoFinalizaVenda{.Finalizada = resultado == FechamentoTouch::Resultado::Concluida,
                                      .VendaCancelada = p.bVendaCancelada};
    };
    QString antes = bobina();
    prompter->permitirMensagem(QStringLiteral("Cupom Cancelado. Lance-o novamente."));
    (void)cartao->FinalizarVenda(kTeclado);
    EXPECT_EQ(resultado, FechamentoTouch::Resultado::Perdida) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO")), 1) << bobina().toStdString();
    // Left on the screen and taken again.
    if (cartao->bVendaAberta) {
        // Stores the card only if the closing left it open on the screen. The closing's return
        // value is ignored as well, so the test fixes what ends up stored and not which of the two
        // states the screen is left in.
        ASSERT_TRUE(SaidaCartao::GuardarAberto(*cartao));
    }
    cartao->InicializarVenda(kTeclado);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    // Compared as different from "S" and not as equal to "N", so an empty flag is accepted as
    // well.
    EXPECT_NE(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString().trimmed(), QStringLiteral("S"))
        << "stored without a coupon";
    ASSERT_TRUE(carregar(*cartao, numero));
    recusar = false;
    // Taken again after the refused coupon, which holds the same two items; counted from the
    // earlier mark they would come to 4.
    antes = bobina();
    ASSERT_TRUE(cartao->FinalizarVenda(kTeclado)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(resultado, FechamentoTouch::Resultado::Concluida) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    const QString tape = bobina().mid(antes.size());
    EXPECT_EQ(tape.count(QStringLiteral(" UN X ")), 2) << "each item once on the new coupon\n" << tape.toStdString();
    // Counted over the whole tape and still 1, the cancellation of the first closing, so the
    // second closing cancelled nothing.
    EXPECT_EQ(bobina().count(QStringLiteral("CUPOM FISCAL CANCELADO")), 1) << bobina().toStdString();
}

// A homologation set-up closes a card whose items come to nothing through a coupon printed and at
// once cancelled, the sale cancelled with it and no payment taken, from the closing and from the
// conference alike; a printer that refuses the coupon leaves the card open with its fees cleared.
TEST_F(CartaoFiscalTeste, AHomologationSetUpEndsAZeroCardThroughACancelledCoupon)
{
    struct Caso
    {
        const char *nome;
        // In order: whether the card is ended by the conference or by the closing, whether the
        // printer is switched on, and what the call must return.
        bool conferencia, ligada, resultado;
        const char *situacao;
    };
    const Caso casos[] = {
        {"closing", false, true, true, "C"},
        {"conference", true, true, true, "C"},
        {"closing with the printer switched off", false, false, false, "A"},
    };
    // The flag that lets a card with a zero total end through a cancelled coupon.
    MDConfigFiscal->gb_SISTHMLG = true;
    // The coupon is printed when the card ends, not at its first item.
    definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("S"));
    qint64 numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The card's only item deleted, as the deletion dialog leaves it.
        ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("1"))) << prompter->textos().join('|').toStdString();
        ClientDataSet &itens = md->cdsVendaItem;
        itens.First();
        itens.Edit();
        itens.setValue(QStringLiteral("VIT_CANCELADO"), QStringLiteral("S"));
        itens.Post();
        ASSERT_TRUE(cartao->GravarItens());
        // A precondition of the whole case: the deleted item must have brought the gross down to
        // zero when the items were stored, or the card would go to the payment in the ordinary
        // way.
        ASSERT_EQ(cartao->vTotBruto, Currency());
        const int venda = cartao->iVEN_CONTROLE;
        const QString antes = situacao(venda);
        md->cdsVendaCartao.Edit();
        // Without this fee the check in the refused case, that the charge is zero, would hold even
        // if nothing had been cleared.
        md->cdsVendaCartao.setValue(QStringLiteral("VCA_VLRTXSERV"), Currency(3)); // a fee left by an earlier conference
        md->cdsVendaCartao.Post();
        // Earlier cases leave their cancellations on the tape, so each case is measured as a
        // difference: one more when the coupon went through, none more when the printer refused
        // it.
        const int coupons = int(bobina().count(QStringLiteral("CANCELAMENTO"), Qt::CaseInsensitive));
        if (!c.ligada) {
            // Switched off only now, after the launch, so the card itself is prepared normally and
            // the closing is the first to meet the silent printer. The same message is then
            // expected twice in a row, before the closing gives up.
            ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
            prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
            prompter->esperarMensagemContendo(QStringLiteral("Impressora fiscal desligada ou off-line"));
            prompter->esperarMensagemContendo(QStringLiteral("continua DESLIGADA ou OFF-LINE"));
            prompter->esperarMensagemContendo(QStringLiteral("continua DESLIGADA ou OFF-LINE"));
        }
        recebida.reset();
        const bool r = c.conferencia ? cartao->EmitirConferenciaCartao(kTeclado) : cartao->FinalizarVenda(kTeclado);
        EXPECT_EQ(r, c.resultado) << prompter->textos().join('|').toStdString();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_FALSE(recebida.has_value()) << "no payment is taken";
        EXPECT_FALSE(md->ExisteControleOperacao()) << "nothing left for the recovery";
        if (c.resultado) {
            EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacao));
            EXPECT_EQ(bobina().count(QStringLiteral("CANCELAMENTO"), Qt::CaseInsensitive), coupons + 1) << bobina().toStdString();
            EXPECT_EQ(ler("SELECT COUNT(*) FROM CARTAOABERTO").asInteger(), 0) << "the card is free again";
            EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
        } else {
            // The printer is switched on again before the remaining checks and the release of the
            // card, so these do not run against a printer that is off.
            ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);
            EXPECT_TRUE(cartao->bVendaAberta) << "the card stays open on the screen";
            // Read from the card's dataset, because the card is still open on the screen. The
            // stored sale is compared separately, after the release, with the situation noted
            // before the closing.
            EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_SITUACAO")).asString(), QString::fromLatin1(c.situacao));
            EXPECT_EQ(md->cdsVendaCartao.FieldByName(QStringLiteral("VCA_VLRTXSERV")).asCurrency(), Currency());
            EXPECT_EQ(bobina().count(QStringLiteral("CANCELAMENTO"), Qt::CaseInsensitive), coupons);
            cartao->LiberarCartao();
            EXPECT_EQ(situacao(venda), antes) << "nothing of the closing was stored";
        }
    }
}

} // namespace
