// The ends of a counter sale in the data module: storing what the payment screen closed,
// cancelling the open sale (question, supervisor, coupon), reopening a stored sale, the discount
// check, and deleting marked items of the touch receipt.
#include "BalcaoTeste.h"

#include "core/Autorizacao.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "kit/access/TfrmAutorizar.h"

namespace {

class Fechamento : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        criarUsuarios();
        RegistrarVerificadorSupervisor();
    }
    void TearDown() override
    {
        Autorizacao::registrarVerificador({});
        BalcaoTeste::TearDown();
    }
    SqlValue venda(const char *coluna, int controle)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V")
                       .arg(QLatin1String(coluna)),
                   {{"D", md->dCAI_DATA}, {"V", controle}});
    }
    SqlValue item(const char *coluna, int controle, int numero)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                  "AND VIT_NUMLANCTO = :N")
                       .arg(QLatin1String(coluna)),
                   {{"D", md->dCAI_DATA}, {"V", controle}, {"N", numero}});
    }
    // What the payment screen leaves in the record set when it took cash for the whole sale.
    void pagarEmDinheiro()
    {
        (void)md->IncluirVendaFinal(1, bal->vTotBruto);
    }
};

TEST_F(Fechamento, StoringAClosedSaleWritesItsPaymentsAndEndsTheTextReceipt)
{
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("2"));
    const int ven = bal->iVEN_CONTROLE;
    pagarEmDinheiro();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", ven}}).asInteger(), 0);

    ASSERT_TRUE(bal->GravarVendaFinalizada("D", false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", ven}}).asCurrency(), Currency(17));
    EXPECT_FALSE(md->VendaAberta()); // the sale model is closed for the next sale
    ASSERT_FALSE(bal->memCupom.isEmpty());
    EXPECT_EQ(bal->memCupom.last(), QStringLiteral("NÚMERO DE CONTROLE: 1"));
}

TEST_F(Fechamento, AClosingThatCancelledTheSaleEndsTheTextReceiptAsCancelled)
{
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(bal->GravarVendaFinalizada("D", true));
    EXPECT_TRUE(bal->memCupom.join('\n').contains(QStringLiteral("CUPOM CANCELADO"))) << bal->memCupom.join('\n').toStdString();
    EXPECT_FALSE(bal->memCupom.join('\n').contains(QStringLiteral("NÚMERO DE CONTROLE")));
}

// In homologation mode every closed sale replays the terminal's local database to the server once
// (the replay has nothing to carry: the sale is on the server already); outside it, never.
TEST_F(Fechamento, InHomologationEachClosedSaleIsReplayedToTheServerOnce)
{
    int replays = 0;
    TMDGanchos &g = TMDGanchos::instancia();
    const auto antes = g.sincronizarLocalComServidor;
    g.sincronizarLocalComServidor = [&replays] {
        ++replays;
        return true;
    };
    // The payment screen takes cash for the whole sale and finishes it.
    TelasFinaliza::instancia().FinalizaVenda = [this](const EntradaFinalizaVenda &e, QStringList *) {
        pagarEmDinheiro();
        MDVenda->AlterarSituacaoVenda(md->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
    for (const bool homologacao : {true, false}) {
        SCOPED_TRACE(homologacao ? "homologation" : "ordinary");
        ASSERT_TRUE(lancar("1"));
        const int ven = bal->iVEN_CONTROLE;
        const int antesDaVenda = replays;
        MDConfigFiscal(*md).gb_SISTHMLG = homologacao;
        const bool fechou = bal->FinalizarVenda(QStringLiteral("D"));
        MDConfigFiscal(*md).gb_SISTHMLG = false;
        ASSERT_TRUE(fechou);
        EXPECT_EQ(replays - antesDaVenda, homologacao ? 1 : 0) << (homologacao ? "homologation" : "ordinary");
        EXPECT_EQ(venda("VEN_SITUACAO", ven).asString(), QStringLiteral("F"));
        bal->InicializarVenda("D"); // the next sale, as the screen starts it
    }
    g.sincronizarLocalComServidor = antes;
    TelasFinaliza::instancia() = TelasFinaliza();
}

TEST_F(Fechamento, AdditionalInformationFollowsTheControlNumber)
{
    ASSERT_TRUE(lancar("1"));
    md->cdsVenda.Edit();
    md->cdsVenda.setValue(QStringLiteral("VEN_INFADICIONAL"), QStringLiteral("MESA DO FUNDO"));
    md->cdsVenda.Post();
    ASSERT_TRUE(bal->GravarVendaFinalizada("D", false));
    EXPECT_EQ(bal->memCupom.last(), QStringLiteral("NÚMERO DE CONTROLE: 1\r\nMESA DO FUNDO"));
}

TEST_F(Fechamento, CancellingAsksThenWantsASupervisorAndCancelsTheCoupon)
{
    fiscal(true);
    definirConfig("CFG_BALAUTCANCITEM", "S");
    ASSERT_TRUE(lancar("1", "1", "TS"));
    const int ven = bal->iVEN_CONTROLE;
    ASSERT_TRUE(cupomAberto());

    // "Não" keeps the sale as it is.
    prompter->responder(false, QStringLiteral("Deseja cancelar a venda?"));
    EXPECT_FALSE(bal->CancelarVendaAberta("TS", false));
    EXPECT_TRUE(bal->bVendaAberta);
    // A refused supervisor too.
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?")).cancelarAutorizacao();
    EXPECT_FALSE(bal->CancelarVendaAberta("TS", false));
    EXPECT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(cupomAberto());

    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?")).autorizar("ANA", "4826");
    ASSERT_TRUE(bal->CancelarVendaAberta("TS", false)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_FALSE(cupomAberto());
    EXPECT_EQ(venda("VEN_SITUACAO", ven).asString(), QStringLiteral("C"));
    EXPECT_TRUE(bal->cdsCupom.IsEmpty());
    EXPECT_EQ(bal->vTotBruto, Currency());
    EXPECT_FALSE(md->ExisteControleOperacao());
}

TEST_F(Fechamento, AnExpiredPreSaleIsCancelledWithoutQuestionNorSupervisor)
{
    definirConfig("CFG_BALAUTCANCITEM", "S");
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    ASSERT_TRUE(bal->CancelarVendaAberta("D", true));
    EXPECT_TRUE(prompter->perguntas.isEmpty());
    EXPECT_EQ(venda("VEN_SITUACAO", ven).asString(), QStringLiteral("C"));
}

TEST_F(Fechamento, ACancelledKeyboardSaleLeavesTheCancelledReceiptWithTheGrossTotal)
{
    ASSERT_TRUE(lancar("2", "2"));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    ASSERT_TRUE(bal->CancelarVendaAberta("D", false));
    const QString memo = bal->memCupom.join('\n');
    EXPECT_TRUE(memo.contains(QStringLiteral("CUPOM CANCELADO"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("12,00"))) << memo.toStdString();
}

TEST_F(Fechamento, AStoredSaleIsReopenedIntoTheModule)
{
    fiscal(true);
    ASSERT_TRUE(lancar("1", "2"));
    const int ven = bal->iVEN_CONTROLE;
    const QString coo = bal->sVEN_COO;
    pagarEmDinheiro();
    ASSERT_TRUE(bal->GravarVendaFinalizada("TS", false));
    // What the closing stores of the totals.
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 11, VEN_VLRDESCTO = 1 WHERE VEN_CONTROLE = :V", {{"V", ven}});
    bal->InicializarVenda("TS");

    ASSERT_TRUE(bal->AbrirVendaBalcao(1, md->dCAI_DATA, ven));
    EXPECT_EQ(bal->iVEN_CONTROLE, ven);
    EXPECT_EQ(bal->iVBA_CTRLALEAT, 1);
    EXPECT_EQ(bal->vTotBruto, Currency(11));
    EXPECT_EQ(bal->vVEN_VLRDESCTO, Currency(1));
    EXPECT_EQ(bal->sVEN_COO, coo);
    EXPECT_EQ(bal->sVEN_NUMSERIE, serieImpressora());
    EXPECT_FALSE(bal->bVendaAberta); // reopening loads the sale, it does not start one
    md->FecharVenda();
}

TEST_F(Fechamento, DiscountMustStayBelowTheTotalOfAFiscalCoupon)
{
    struct Caso { int bruto; int desconto; bool fiscal; bool aceito; };
    const Caso casos[] = {
        {10, 5, true, true}, {10, 0, true, true}, {10, -5, true, true}, {10, 10, true, false},
        {10, -10, true, false}, {10, 12, false, true}, {0, 0, true, true},
    };
    for (const Caso &c : casos) {
        if (!c.aceito)
            prompter->esperarMensagem(QStringLiteral("O valor de desconto deve ser menor que o valor total do cupom."));
        EXPECT_EQ(bal->ValidarValorTotal(Currency(c.bruto), Currency(c.desconto), c.fiscal), c.aceito)
            << c.bruto << " " << c.desconto << " " << c.fiscal;
    }
}

TEST_F(Fechamento, MarkedItemsAreCancelledOnThePrinterWithTheSupervisorRecorded)
{
    fiscal(true);
    definirConfig("CFG_BALAUTCANCITEM", "S");
    ASSERT_TRUE(lancar("1", "1", "TS"));
    ASSERT_TRUE(lancar("2", "1", "TS"));
    const int ven = bal->iVEN_CONTROLE;
    ASSERT_EQ(bal->cdsCupom.RecordCount(), 2);

    // Refused: nothing goes and the marks are gone.
    ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {1}));
    bal->cdsCupom.Edit();
    bal->cdsCupom.setValue(QStringLiteral("ExcluirItem"), QStringLiteral("S"));
    bal->cdsCupom.Post();
    prompter->responder(true).cancelarAutorizacao();
    EXPECT_FALSE(bal->ExcluirItensMarcados("TS"));
    EXPECT_EQ(item("VIT_CANCELADO", ven, 1).asString(), QStringLiteral("N"));
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 2);
    bal->cdsCupom.First();
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("ExcluirItem")).asString(), QStringLiteral("N"));

    ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {1}));
    bal->cdsCupom.Edit();
    bal->cdsCupom.setValue(QStringLiteral("ExcluirItem"), QStringLiteral("S"));
    bal->cdsCupom.Post();
    prompter->responder(true).autorizar("ANA", "4826");
    ASSERT_TRUE(bal->ExcluirItensMarcados("TS")) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->perguntas.at(prompter->perguntas.size() - 2).startsWith(QStringLiteral("Confirma exclusão do item \rNº 1 - ")))
        << prompter->perguntas.join('|').toStdString();
    EXPECT_EQ(item("VIT_CANCELADO", ven, 1).asString(), QStringLiteral("S"));
    EXPECT_EQ(item("VIT_CANCELADO", ven, 2).asString(), QStringLiteral("N"));
    EXPECT_EQ(ler("SELECT CCI_USUGERENTE FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", ven}})
                  .asString(),
              QStringLiteral("ANA"));
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 1);
    EXPECT_EQ(bal->vTotBruto, Currency(6));
    Currency subtotal;
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(2, subtotal));
    EXPECT_EQ(subtotal, Currency(6)); // the printer cancelled the item too
}

TEST_F(Fechamento, ItemDeletionSwitchedOffAtTheCounterRefusesAndUnmarks)
{
    definirConfig("CFG_BALNAOPERMITIREXCITEM", "S");
    ASSERT_TRUE(lancar("1", "1", "TS"));
    bal->MarcarItensExclusao(true);
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de exclusão de item."));
    EXPECT_FALSE(bal->ExcluirItensMarcados("TS"));
    bal->cdsCupom.First();
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("ExcluirItem")).asString(), QStringLiteral("N"));
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 1);
}

} // namespace
