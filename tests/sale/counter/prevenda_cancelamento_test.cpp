#include "BalcaoTeste.h"

#include "core/input/TMDInput.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/ObservacaoItem.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "kit/access/TfrmAutorizar.h"

#include <QFile>

namespace {

class PreVenda : public BalcaoTeste
{
protected:
    // A pre-sale of 2 cheese breads (the first with an observation) and a coffee, stored.
    int preVendaGravada()
    {
        preVendaTerminal(true);
        EXPECT_TRUE(lancar("1", "2"));
        ObservacaoItem obs(true);
        EXPECT_TRUE(obs.LocalizarItem(1));
        EXPECT_TRUE(obs.Incluir(2, "BEM PASSADO"));
        EXPECT_TRUE(lancar("7890000000024"));
        const int prv = bal->iPRV_CONTROLE;
        EXPECT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
        preVendaTerminal(false);
        return prv;
    }
};

TEST_F(PreVenda, StoredOnAPreSaleTerminalWithoutAnySale)
{
    definirConfig("CFG_PREVDCTRLALEAT", "S");
    preVendaTerminal(true);
    ASSERT_TRUE(lancar("1", "2"));
    EXPECT_EQ(bal->iVEN_CONTROLE, 0);
    const int prv = bal->iPRV_CONTROLE;
    ASSERT_GT(prv, 0);
    EXPECT_EQ(bal->iPRV_CTRLALEAT, 307);
    ASSERT_TRUE(lancar("7890000000024"));
    // Nothing reaches the database before the pre-sale is finished.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM PREVENDA").asInteger(), 0);
    EXPECT_EQ(TMDPreVenda::instancia().TotalItemPreVenda(prv), Currency(17));
    ASSERT_TRUE(bal->FinalizarPreVenda("D"));
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", prv}}).asString(), "A");
    EXPECT_EQ(ler("SELECT PRV_POCKETID FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", prv}}).asInteger(), 3);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM PREVENDAITEM WHERE PRV_CONTROLE = :P", {{"P", prv}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);

    // The next one shows the next number of the walk.
    ASSERT_TRUE(lancar("1"));
    EXPECT_EQ(bal->iPRV_CTRLALEAT, 614);
}

// With items sent to production at each launch, a pre-sale terminal's launch is named as a
// pre-sale's, so the sender never takes it for the sale in memory; a sale's launch is a sale's.
TEST_F(PreVenda, PerLaunchProductionSendingNamesThePreSalesLaunches)
{
    definirConfig("CFG_BALTRPPORLANCTO", "S");
    // Launches go to production one by one with the touch groups' guided sale (none here).
    definirConfig("CFG_GRUPOTOUCH", "S");
    TmdBalcao::ganchos().VendaGuiada = [](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &) { return true; };
    QList<bool> envios;
    TmdBalcao::ganchos().EnviarTRPporLancto = [&envios](int, bool PreVenda, const QDateTime &) {
        envios << PreVenda;
        return true;
    };
    preVendaTerminal(true);
    ASSERT_TRUE(lancar("1"));
    ASSERT_TRUE(lancar("7890000000024"));
    ASSERT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
    preVendaTerminal(false);
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(envios, (QList<bool>{true, true, false}));
}

TEST_F(PreVenda, ImportedIntoAFiscalCounterSaleWithItsObservation)
{
    const int prv = preVendaGravada();
    fiscal(true);
    ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(prv, 1, false)) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(cupomAberto());
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CF = 'S'", {{"V", ven}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VEN_CONTROLE FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 2", {{"P", prv}}).asInteger(), ven);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEMIMPPREVENDA WHERE VEN_CONTROLE = :V", {{"V", ven}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAIMPPREVENDA WHERE VEN_CONTROLE = :V AND PRV_CONTROLE = :P",
                  {{"V", ven}, {"P", prv}})
                  .asInteger(),
              1);
    EXPECT_EQ(ler("SELECT OBS_CODIGO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", ven}}).asInteger(), 2);
    EXPECT_EQ(bal->vTotBruto, Currency(17));
    EXPECT_EQ(TMDPreVenda::instancia().AgruItemPreVenda(md->dCAI_DATA, ven, prv, "2, 1"), "1, 2");
    Currency subtotal;
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(2, subtotal));
    EXPECT_EQ(subtotal, Currency(17));
    ASSERT_TRUE(Untecf::CancelarCupom(2, true, "0", false, false));

    // A pre-sale without items cannot be imported.
    prompter->limpar();
    prompter->esperarMensagem("Não há item para ser importado.");
    EXPECT_FALSE(TMDPreVenda::instancia().ImportarPreVenda(prv + 100, 1, false));
    EXPECT_TRUE(prompter->contem("Não há item para ser importado."));
}

// The pre-sale's items read as the lists show them: a composition part led by its operation's
// production text, or by the kind of part it is.
TEST_F(PreVenda, ItemsReadWithTheirCompositionPrefix)
{
    const int prv = preVendaGravada();
    executar("INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_DESCCUPOMPRODUCAO, COP_ATIVO) VALUES (1, 5, 'TROCAR', 'S')");
    struct Caso
    {
        int composto;
        const char *tipo;
        int operacao;
        QString esperado;
    } const casos[] = {
        {0, "S", 0, "Pão de queijo/UN"},   // not a composition part
        {1, "S", 0, "SEM Pão de queijo/UN"},
        {1, "C", 0, "COM Pão de queijo/UN"},
        {1, "E", 0, "EXTRA Pão de queijo/UN"},
        {1, "M", 0, "MENOS Pão de queijo/UN"},
        {1, "S", 5, "TROCAR Pão de queijo/UN"}, // the operation's text over the kind
        {1, "C", 9, "COM Pão de queijo/UN"}, // an operation the store lacks: by the kind
    };
    TMDPreVenda &pv = TMDPreVenda::instancia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        executar("UPDATE PREVENDAITEM SET PVI_COMPOSTO = :C, PVI_COMPOSTOTIPO = :T, COP_CODIGO = :O WHERE PRV_CONTROLE = :P AND "
                 "PVI_NUMLANCTO = 1",
                 {{"C", c.composto}, {"T", QString::fromLatin1(c.tipo)}, {"O", c.operacao}, {"P", prv}});
        ASSERT_TRUE(pv.AbrirPreVenda(md->dCAI_DATA, prv));
        ASSERT_TRUE(pv.cdsPreVendaItem.Locate(QStringLiteral("PVI_NUMLANCTO"), {1}));
        EXPECT_EQ(pv.cdsPreVendaItem.FieldByName(QStringLiteral("ProdutoNivel")).asString(), c.esperado);
        pv.FecharPreVenda();
    }
}

// The touch counter's import gives each item its product's counter discount, as a launch on the
// touch screen does; the keyboard import hands the items over as the pre-sale has them.
TEST_F(PreVenda, TheTouchImportGivesEachItemItsCounterDiscount)
{
    executar("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PDE_SEQUENCIA, PRO_CODIGO, PDE_TIPOVENDA, PDE_TIPO, PDE_ATIVO, PDE_VALOR, "
             "PDE_QTDEMIN) VALUES (1, 1, 1, 1, '$', 'S', 0.5, 1)");
    for (const char *modo : {"TS", "D"}) {
        SCOPED_TRACE(modo);
        const int prv = preVendaGravada();
        ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(prv, 1, false, QString::fromLatin1(modo)))
            << prompter->textos().join('|').toStdString();
        ASSERT_TRUE(md->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {1}));
        EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("PDE_VALOR")).asCurrency(),
                  QLatin1String(modo) == QLatin1String("TS") ? Currency::fromString(QStringLiteral("0,5")) : Currency());
        ASSERT_TRUE(bal->CancelarVendaAberta(QString::fromLatin1(modo), true)) << prompter->textos().join('|').toStdString();
    }
}

TEST_F(PreVenda, CancelledAndExpiredPreSales)
{
    const int prv = preVendaGravada();
    TMDPreVenda &pv = TMDPreVenda::instancia();
    ASSERT_TRUE(pv.AbrirPreVenda(md->dCAI_DATA, prv));
    pv.CancelarPreVenda(prv, "ANA", "D");
    EXPECT_EQ(pv.TotalItemPreVenda(prv), Currency());
    ASSERT_TRUE(pv.GravarPreVenda());
    EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", prv}}).asString(), "C");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_CANCELADO = 'N'", {{"P", prv}}).asInteger(), 0);

    // One pre-sale of three days ago and one of yesterday: only the first expires.
    const int velha = preVendaGravada();
    const int ontem = preVendaGravada();
    executar("UPDATE PREVENDA SET CAI_DATA = :D WHERE PRV_CONTROLE = :P", {{"D", md->dCAI_DATA.addDays(-3)}, {"P", velha}});
    executar("UPDATE PREVENDA SET CAI_DATA = :D WHERE PRV_CONTROLE = :P", {{"D", md->dCAI_DATA.addDays(-1)}, {"P", ontem}});
    prompter->esperarMensagem("Aguarde, cancelando pré-vendas...");
    prompter->limpar();
    ASSERT_TRUE(pv.CancelarPreVendaDatasAnteriores(md->dCAI_DATA.addDays(-2), false))
        << prompter->textos().join('|').toStdString();
    // The wait box does not outlive the run.
    ASSERT_FALSE(prompter->fechamentos.empty());
    EXPECT_EQ(prompter->fechamentos.back(), prompter->mensagens.size());
    EXPECT_FALSE(MDInput->TecladoMouseBloqueado());
    EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", velha}}).asString(), "C");
    EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", ontem}}).asString(), "A");
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDAIMPPREVENDA I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND "
                  "I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE WHERE I.PRV_CONTROLE = :P",
                  {{"P", velha}})
                  .asString(),
              "C");
    EXPECT_FALSE(bal->bVendaAberta);
}

class Cancelamento : public BalcaoTeste
{
protected:
    // A counter sale paid in cash and closed on the printer.
    int vendaFechada()
    {
        EXPECT_TRUE(lancar("1", "2"));
        const int ven = bal->iVEN_CONTROLE;
        fecharVendaEmDinheiro(*md, *bal, bal->bSistemaECF, bal->bSistemaECF ? serieImpressora() : QString());
        return ven;
    }
    QString situacao(int ven)
    {
        return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", ven}}).asString();
    }
    CancelamentoCupomBalcao::Autorizador supervisor()
    {
        return [](QString &usuario) { return TfrmAutorizar::ExibirForm(usuario); };
    }
};

TEST_F(Cancelamento, LastFiscalCouponNeedsTheSupervisor)
{
    fiscal(true);
    criarUsuarios();
    definirConfig("CFG_BALAUTCANCCUP", "S");
    const int ven = vendaFechada();
    ASSERT_EQ(situacao(ven), "F");
    const QString coo = cooImpressora();

    UltimaVendaBalcao ultima;
    ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ultima.VEN_CONTROLE, ven);
    EXPECT_EQ(ultima.VBA_CTRLALEAT, 1);
    EXPECT_EQ(ultima.VEN_VLRTOTAL, Currency(11));

    // A cashier is refused and the operator gives up: nothing changes.
    prompter->autorizar("BETO", "7391").cancelarAutorizacao();
    prompter->esperarMensagem("Este usuário não é gerente.");
    EXPECT_FALSE(CancelamentoCupomBalcao::Cancelar(ultima, false, supervisor()));
    EXPECT_TRUE(prompter->contem("Este usuário não é gerente."));
    EXPECT_EQ(situacao(ven), "F");
    EXPECT_EQ(cooImpressora(), coo);

    prompter->autorizar("ANA", "4826");
    // Nobody provides the production display's cancellation in this build.
    prompter->permitirMensagem("O cancelamento dos itens na produção ainda não está disponível neste terminal.");
    ASSERT_TRUE(CancelamentoCupomBalcao::Cancelar(ultima, false, supervisor())) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(ven), "C");
    EXPECT_GT(cooImpressora().toInt(), coo.toInt()); // the cancellation was printed
    EXPECT_FALSE(md->ExisteControleOperacao());

    prompter->limpar();
    prompter->esperarMensagem("Cupom já cancelado.");
    EXPECT_FALSE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    EXPECT_TRUE(prompter->contem("Cupom já cancelado."));
}

// The loyalty programme's check answers whether the sale may still be cancelled: a sale it already
// took stays; one it did not take is cancelled.
TEST_F(Cancelamento, LoyaltyProgrammeDecidesWhetherTheLastSaleMayBeCancelled)
{
    const int ven = vendaFechada();
    UltimaVendaBalcao ultima;
    ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    auto &g = CancelamentoCupomBalcao::Ganchos::instancia();
    struct Soltar
    {
        ~Soltar() { CancelamentoCupomBalcao::Ganchos::instancia().VeriVendQurmTran = nullptr; }
    } soltar;
    g.VeriVendQurmTran = [](int, const QDate &) { return false; }; // already sent (the programme told why)
    EXPECT_FALSE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr));
    EXPECT_EQ(situacao(ven), "F");
    g.VeriVendQurmTran = [](int, const QDate &) { return true; };
    ASSERT_TRUE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(ven), "C");
}

TEST_F(Cancelamento, ChecksOfTheLastSale)
{
    UltimaVendaBalcao ultima;
    prompter->esperarMensagem("Nenhuma venda realizada.");
    EXPECT_FALSE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    EXPECT_TRUE(prompter->contem("Nenhuma venda realizada."));

    // Non-fiscal: straight to the database, no authorisation asked without the setting.
    const int ven = vendaFechada();
    // A later sale of another terminal never counts as this terminal's last.
    md->iPDV_CODIGO = 4;
    const int outra = vendaFechada();
    md->iPDV_CODIGO = 3;
    ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    EXPECT_EQ(ultima.VEN_CONTROLE, ven);

    // A sale paid by card is always refused.
    executar("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFT_SEQUENCIA, VFI_NUMFINA, FIN_CODIGO, VFT_VALOR) "
             "VALUES (1, :D, :V, 1, 1, 1, 11)",
             {{"D", md->dCAI_DATA}, {"V", ven}});
    prompter->limpar();
    prompter->esperarMensagem("Não é possível cancelar a última venda, pois foi feita com transação TEF. Para cancelar a "
                              "transação TEF, entre no módulo administrativo.");
    EXPECT_FALSE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr));
    EXPECT_TRUE(prompter->contem("Não é possível cancelar a última venda, pois foi feita com transação TEF."));
    executar("DELETE FROM VENDAFINALTEF");

    ASSERT_TRUE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(situacao(ven), "C");
    EXPECT_EQ(situacao(outra), "F");
}

// With CFG_BALIMPRCANC the cancelled sale's slip goes to the printer of the counter cancellation
// (as the program wires it at start), while the sale record set still holds the cancelled sale.
TEST_F(Cancelamento, CancelledSaleSlipOnItsPrinter)
{
    const QString porta = pasta.filePath(QStringLiteral("cancelamento.txt"));
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) VALUES (1, 9, 'S', 1, 1)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, :P)",
             {{"P", QStringLiteral("file:") + porta}});
    executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 3, 'Cancelamento balcão')");
    executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 3, 3, 9)");
    definirConfig("CFG_GERENCIADORIMPRESSAO", "N");
    definirConfig("CFG_BALIMPRCANC", "S");
    auto &g = CancelamentoCupomBalcao::Ganchos::instancia();
    g.ImprimirCancelamento = [] { Untfuncoes::ImprimirCancelamento(); };
    const int ven = vendaFechada();
    UltimaVendaBalcao ultima;
    ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    ASSERT_TRUE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr)) << prompter->textos().join('|').toStdString();
    g.ImprimirCancelamento = nullptr;
    EXPECT_EQ(situacao(ven), "C");
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString slip = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(slip.contains(QStringLiteral("CANCELAMENTO BALCAO"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("BALCAO:      1"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("VALOR TOTAL: 11,00")));
    EXPECT_TRUE(slip.contains(QStringLiteral("Assinatura Gerente")));
}

// The receipt hook is always filled at start: the setting alone decides whether a cancellation
// prints its receipt (any case of "s" asks for it).
TEST_F(Cancelamento, CancellationReceiptFollowsItsSetting)
{
    struct Caso
    {
        const char *valor;
        int impressoes;
    };
    const Caso casos[] = {{"S", 1}, {"s", 1}, {"N", 0}, {"", 0}};
    auto &g = CancelamentoCupomBalcao::Ganchos::instancia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        definirConfig("CFG_BALIMPRCANC", c.valor);
        int impressoes = 0;
        g.ImprimirCancelamento = [&impressoes] { ++impressoes; };
        const int ven = vendaFechada();
        UltimaVendaBalcao ultima;
        ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
        ASSERT_TRUE(CancelamentoCupomBalcao::Cancelar(ultima, true, nullptr)) << prompter->textos().join('|').toStdString();
        g.ImprimirCancelamento = nullptr;
        EXPECT_EQ(situacao(ven), "C");
        EXPECT_EQ(impressoes, c.impressoes);
    }
}

} // namespace

// A fiscal withdrawal printed after the coupon makes it no longer the printer's last document:
// the counter refuses to cancel it.
TEST_F(Cancelamento, ACouponFollowedByAFiscalWithdrawalIsNotTheLastDocument)
{
    fiscal(true);
    const int ven = vendaFechada();
    const int coo = cooImpressora().toInt();
    executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_COO, SAN_CF) "
             "VALUES (1, :D, 1, :PDV, 1, :COO, 'S')",
             {{"D", md->dCAI_DATA}, {"PDV", md->iPDV_CODIGO}, {"COO", QString::number(coo + 1).rightJustified(6, QLatin1Char('0'))}});
    UltimaVendaBalcao ultima;
    prompter->esperarMensagem("A venda não pode ser cancelada. Este documento não foi o último emitido por este ECF.");
    EXPECT_FALSE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima));
    EXPECT_TRUE(prompter->contem("A venda não pode ser cancelada. Este documento não foi o último emitido por este ECF."));
    EXPECT_EQ(situacao(ven), "F");
}
