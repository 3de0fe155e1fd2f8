// The end of a table: its payment handed to the payment screen (played by the test) and stored,
// and its cancellation with the question, the justification and the supervisor.
#include "MesaTeste.h"

#include "core/Autorizacao.h"
#include "core/db/TMDDatabase.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"

#include <QScopeGuard>

namespace {

using Entrada = TmdMesa::Entrada;

// Takes a table through its conference, payment or cancellation and checks what is stored, what
// the receipt shows and whether the table's lock is released. The payment screen, the
// justification screen and the supervisor check are replaced by lambdas, which record what they
// receive and return the outcome a case needs. A table is normally opened, given launches,
// conferred and entered again, and only then paid. The open locking transaction tells whether this
// terminal still holds the table.
class FechamentoMesaTeste : public MesaTeste
{
protected:
    void TearDown() override
    {
        // The screens and the verifier are shared by the whole process, and the screen lambdas
        // refer to variables of the test that set them, so both are emptied before the fixture
        // goes away.
        TelasFinaliza::instancia() = TelasFinaliza();
        Autorizacao::registrarVerificador({});
        MesaTeste::TearDown();
    }

    // Table `numero` conferred with 2 x 5.50 and a 10% service charge, then chosen again.
    void mesaConferida(int numero)
    {
        // The service charge must be configured before the conference, which works it out: 2 x
        // 5.50 = 11.00, and 10% of that is 1.10.
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("S"));
        definirConfig(QStringLiteral("CFG_MESTAXASERVICO"), QStringLiteral("10"));
        ASSERT_EQ(mesa->EntrarMesa(numero, QStringLiteral("D")), Entrada::Aberta);
        ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2")));
        bool sair = false;
        ASSERT_TRUE(mesa->FechatoParcial(QStringLiteral("D"), sair));
        // Entering again loads the conferred sale; the result shows that the conference was stored
        // and the table now waits for payment.
        ASSERT_EQ(mesa->EntrarMesa(numero, QStringLiteral("D")), Entrada::AguardandoPagamento);
    }

    // Reads the stored state, not the module's copy. The tests meet P for awaiting payment, F for
    // paid and C for cancelled.
    QString situacao(int venda)
    {
        return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString();
    }
};

struct CasoPagamento
{
    const char *nome;
    // "D" is the keyboard screen and "T" the waiter terminal.
    const char *modo;
    bool pago;           // what the payment screen answers
    bool telaChamada;
    const char *situacao; // stored afterwards
};

TEST_F(FechamentoMesaTeste, APaidTableIsStoredAndReleasedAndAnUnpaidOneStaysAwaitingPayment)
{
    definirConfig(QStringLiteral("CFG_MESAREA"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESAREAEXPANDIDA"), QStringLiteral("S"));
    const CasoPagamento casos[] = {
        {"paid on the keyboard screen", "D", true, true, "F"},
        {"not paid", "D", false, true, "P"},
        {"the waiter terminal takes no payment", "T", false, false, "P"},
    };
    // Each case takes the next table number, so no case finds the sale of the one before and
    // nothing has to be erased.
    int numero = 0;
    for (const CasoPagamento &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fatal assertion inside a helper only leaves the helper; this wrapper makes it end the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(mesaConferida(++numero));
        const int venda = mesa->iVEN_CONTROLE;
        // Stays empty unless the payment screen is called, which is how the waiter case shows that
        // it was not.
        std::optional<EntradaFinalizaVenda> recebida;
        // Plays the payment screen. When paid, it stores state F itself before reporting success,
        // because the sale's state is expected to come from that screen; when not paid, it returns
        // a default result and touches nothing.
        TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *) {
            recebida = e;
            if (!c.pago)
                return ResultadoFinalizaVenda{};
            MDVenda->AlterarSituacaoVenda(mesa->dDataVenda, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
        const Currency bruto(11), servico = Currency::fromString(QStringLiteral("1.10"));
        // The waiter terminal also returns true although nothing was paid: leaving the sale as it
        // is counts as success there. Only a payment screen that was shown and given up gives
        // false.
        EXPECT_EQ(mesa->FinalizarVenda(bruto, Currency(), servico, QString::fromLatin1(c.modo)), c.pago || !c.telaChamada);
        EXPECT_EQ(recebida.has_value(), c.telaChamada);
        if (recebida) {
            EXPECT_EQ(recebida->TipoVenda, 3);
            EXPECT_EQ(recebida->VEN_CONTROLE, venda);
            // The additions are passed as zero and the service charge separately, so the screen
            // must receive 11.00 + 1.10 = 12.10.
            EXPECT_EQ(recebida->VEN_VLRBRUTO, bruto + servico) << "the service charge outside the additions joins the gross";
            EXPECT_EQ(recebida->Mensagem, (QStringList{QString(), QStringLiteral("VARANDA")}));
        }
        EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacao));
        EXPECT_EQ(ler("SELECT VME_AREA FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("VARANDA"));
        // Paid or stored as it is, the table is released; an unpaid one is still this terminal's.
        EXPECT_EQ(md->TrabalhoAberto(TMDDatabase::ibtTravamento), c.telaChamada && !c.pago);
        // Only the unpaid case still holds its table, and it must leave it before the next case
        // enters another one.
        if (md->TrabalhoAberto(TMDDatabase::ibtTravamento)) {
            ASSERT_TRUE(mesa->SairMesa());
        }
    }
}

// The partial closing pays the table with its receipt rebuilt: the items, then the conference's
// service charge and total; the map pays it with no receipt open.
TEST_F(FechamentoMesaTeste, ThePartialClosingShowsTheTablesReceiptOnThePaymentScreen)
{
    const struct
    {
        const char *nome;
        bool refazer;
    } casos[] = {{"partial closing", true}, {"map", false}};
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(mesaConferida(++numero));
        QStringList recebido;
        // The receipt pointer may be null. The list then stays empty, and none of the texts
        // searched for below is found.
        TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &, QStringList *cupom) {
            if (cupom)
                recebido = *cupom;
            return ResultadoFinalizaVenda{};
        };
        // Additions and service charge are both passed as zero, so the 1,10 on a rebuilt receipt
        // has to come from the stored conference. The result is false in both cases because the
        // screen reports no payment.
        EXPECT_FALSE(mesa->FinalizarVenda(Currency(11), Currency(), Currency(), QStringLiteral("D"), c.refazer, false));
        const QString texto = recebido.join(QLatin1Char('\n'));
        EXPECT_EQ(texto.contains(QStringLiteral("SUBTOTAL")), c.refazer) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("TX. DE SERVICO 10 %")), c.refazer) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("1,10")), c.refazer) << texto.toStdString();
        ASSERT_TRUE(mesa->SairMesa());
    }
}

// The keyboard screen's receipt: the conference's block once the conference is stored; after the
// payment the sale's closing lines with the table and its control number, emptied when the
// payment is given up, untouched when the payment screen cancelled the sale.
TEST_F(FechamentoMesaTeste, TheKeyboardReceiptTakesTheConferenceAndThePaymentsClosing)
{
    definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_MESTAXASERVICO"), QStringLiteral("10"));
    const struct
    {
        const char *nome;
        bool pago, cancelada;
    } casos[] = {{"paid", true, false}, {"given up", false, false}, {"cancelled on the payment screen", true, true}};
    int numero = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ASSERT_EQ(mesa->EntrarMesa(numero, QStringLiteral("D")), Entrada::Aberta);
        ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2")));
        // Stands for the lines the keyboard screen already shows; the conference must add its
        // block after them and not replace them.
        QStringList cupom{QStringLiteral("ITENS")};
        bool sair = false;
        ASSERT_TRUE(mesa->FechatoParcial(QStringLiteral("D"), sair, true, true, true, &cupom));
        const QString conferencia = cupom.join(QLatin1Char('\n'));
        EXPECT_TRUE(conferencia.startsWith(QStringLiteral("ITENS"))) << conferencia.toStdString();
        EXPECT_TRUE(conferencia.contains(QStringLiteral("TX. DE SERVICO 10 %"))) << conferencia.toStdString();
        EXPECT_TRUE(conferencia.contains(QStringLiteral("1,10"))) << conferencia.toStdString();

        ASSERT_EQ(mesa->EntrarMesa(numero, QStringLiteral("D")), Entrada::AguardandoPagamento);
        // Noted before the payment, since the closing lines are expected to carry the control
        // number of this visit to the table.
        const int controleMesa = mesa->iVME_CONTROLE;
        QStringList mostrado;
        TelasFinaliza::instancia().FinalizaVenda = [&](const EntradaFinalizaVenda &e, QStringList *recibo) {
            if (recibo)
                mostrado = *recibo;
            if (!c.pago)
                return ResultadoFinalizaVenda{};
            MDVenda->AlterarSituacaoVenda(mesa->dDataVenda, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            // In the third case the screen reports both a finished and a cancelled sale.
            // FinalizarVenda still returns true, but the receipt must not gain closing lines.
            return ResultadoFinalizaVenda{.Finalizada = true, .VendaCancelada = c.cancelada};
        };
        // FinalizarVenda changes the receipt through the pointer, so a copy is needed to compare
        // with what the screen was shown and with the untouched case.
        const QStringList antes = cupom;
        EXPECT_EQ(mesa->FinalizarVenda(Currency(11), Currency::fromString(QStringLiteral("1.10")), Currency(), QStringLiteral("D"),
                                       false, true, &cupom),
                  c.pago);
        EXPECT_EQ(mostrado, antes) << "the payment screen shows the keyboard receipt";
        const QString texto = cupom.join(QLatin1Char('\n'));
        // For table 1 with control number 12 this reads "1  CONTROLE: 12".
        const QString legenda = QString::number(numero) + QStringLiteral("  CONTROLE: ") + QString::number(controleMesa);
        if (!c.pago)
            EXPECT_TRUE(cupom.isEmpty()) << texto.toStdString();
        else if (c.cancelada)
            EXPECT_EQ(cupom, antes);
        else {
            EXPECT_TRUE(texto.startsWith(conferencia)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL"))) << texto.toStdString();
            // The caption must finish a line, either the last one or one followed by a line break;
            // otherwise control number 1 would also match a receipt that says 12.
            EXPECT_TRUE(texto.endsWith(legenda) || texto.contains(legenda + QLatin1Char('\n'))) << texto.toStdString();
        }
        if (md->TrabalhoAberto(TMDDatabase::ibtTravamento)) {
            ASSERT_TRUE(mesa->SairMesa());
        }
    }
}

// Tries the cancellation four times on one sale, each attempt getting one step further: the
// question is refused, no justification is chosen, the supervisor gives up, and finally everything
// is granted. Only the last may change the sale, so the earlier ones have to leave it open for the
// next.
TEST_F(FechamentoMesaTeste, ACancelledTableHasItsItemsCancelledAndIsFreed)
{
    ASSERT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    const int venda = mesa->iVEN_CONTROLE;

    prompter->responder(false, QStringLiteral("Deseja cancelar a mesa 2?"));
    EXPECT_FALSE(mesa->CancelarMesa(QStringLiteral("D")));
    EXPECT_TRUE(mesa->bVendaAberta);

    definirConfig(QStringLiteral("CFG_MESAINFOJUSTCANC"), QStringLiteral("S"));
    // Confirms the screen without choosing anything: true with code 0 and no text. That must bring
    // up the message and stop the cancellation.
    TmdMesa::Telas::instancia().Justificativa = [](int &codigo, QString &texto) {
        codigo = 0;
        texto.clear();
        return true;
    };
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 2?"));
    prompter->esperarMensagem(QStringLiteral("Selecione uma justificativa."));
    EXPECT_FALSE(mesa->CancelarMesa(QStringLiteral("D")));

    TmdMesa::Telas::instancia().Justificativa = [](int &codigo, QString &texto) {
        codigo = 7;
        texto = QStringLiteral("CLIENTE DESISTIU");
        return true;
    };
    definirConfig(QStringLiteral("CFG_MESAUTCANCMESA"), QStringLiteral("S"));
    // Accepts any user name with the right password and hands the name back through its first
    // parameter.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 2?"));
    prompter->cancelarAutorizacao();
    EXPECT_FALSE(mesa->CancelarMesa(QStringLiteral("D"))) << "the supervisor gave up";

    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 2?"));
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    ASSERT_TRUE(mesa->CancelarMesa(QStringLiteral("D"))) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(situacao(venda), QStringLiteral("C"));
    // The code chosen on the justification screen is stored with the sale.
    EXPECT_EQ(ler("SELECT JUS_CODIGOCANC FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 7);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", venda}}).asInteger(), 2);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // A cancelled table is free: choosing it opens a new sale.
    EXPECT_EQ(mesa->EntrarMesa(2, QStringLiteral("D")), Entrada::Aberta);
}

// A conference refused by a credit above the amount leaves the sale awaiting payment in the module
// while the operator goes on launching: leaving the table stores the visit, the items launched
// before and after the refusal, and sends them to production. A table that was loaded awaiting
// payment and left untouched stays as its conference stored it, with nothing sent.
TEST_F(FechamentoMesaTeste, LeavingAfterARefusedConferenceStoresTheVisitsItems)
{
    // This hook is shared too, and the fixture's clean-up does not cover it, so the test keeps the
    // previous function in order to put it back.
    Gancho<bool(bool)> &producao = TmdMesa::Ganchos::instancia().ProducaoConferencia;
    const auto antes = producao.funcao();
    int envios = 0;
    producao = [&envios](bool) {
        ++envios;
        return true;
    };
    // Runs on every way out, including a failed ASSERT, and before the counter that the
    // replacement refers to is destroyed.
    const auto restaurar = qScopeGuard([&] { producao = antes; });
    const auto itens = [this](int venda) {
        return ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger();
    };

    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2")));
    const int venda = mesa->iVEN_CONTROLE;
    // A credit of 100.00 against launches worth 11.00 makes the conference refuse.
    mesa->vCredito = Currency(100);
    prompter->esperarMensagem(QStringLiteral("Não é possível finalizar a venda, pois o crédito lançado é superior ao total da "
                                             "venda.\r Lance o consumo restante ou estorne o crédito."));
    bool sair = false;
    EXPECT_FALSE(mesa->FechatoParcial(QStringLiteral("D"), sair));
    // The refusal leaves P in the module, the same state a conferred table has, so leaving cannot
    // go by that letter alone to decide whether there is something to store.
    ASSERT_EQ(mesa->sVEN_SITUACAO, QStringLiteral("P"));
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    VisitaMesa::Sair(*mesa, QStringLiteral("D"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // Two rows, not three units: the first launch is one row with quantity 2.
    EXPECT_EQ(itens(venda), 2) << "both launches of the visit are stored";
    EXPECT_EQ(envios, 1);
    EXPECT_FALSE(mesa->bVendaAberta);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the table is released";

    ASSERT_NO_FATAL_FAILURE(mesaConferida(2));
    // Set back after the helper, so that anything its conference sent to production is not counted
    // as sent by the leaving.
    envios = 0;
    const int conferida = mesa->iVEN_CONTROLE;
    VisitaMesa::Sair(*mesa, QStringLiteral("D"));
    EXPECT_EQ(situacao(conferida), QStringLiteral("P"));
    EXPECT_EQ(itens(conferida), 1);
    EXPECT_EQ(envios, 0) << "nothing was launched on the visit";
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

} // namespace
