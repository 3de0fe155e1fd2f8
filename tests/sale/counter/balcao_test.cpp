#include "BalcaoTeste.h"

#include <QDir>
#include <algorithm>
#include <QFile>

#include "core/Untfuncoes_number.h"
#include "core/db/FbClient.h"
#include "core/journal/Untmd_journal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "production/ImprimirDepto.h"
#include "shell/RegistroProducaoVendas.h"
#include "sale/counter/QuedaFinalizacao.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "kit/Untfuncoes_executartela.h"

namespace {

class Balcao : public BalcaoTeste
{
protected:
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
};

TEST_F(Balcao, FirstItemOpensTheFiscalSaleAndEachItemIsJournalledBeforeThePrinter)
{
    fiscal(true);
    etiquetaBalanca();
    // At each registration on the printer the journal holds that very item.
    QStringList journal;
    Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
        if (op != Untecf::Operacao::RegistrarItem)
            return;
        Untmd::tDadosControleOperacao d;
        journal << (md->ExisteControleOperacao() && md->CarregarDadosControleOperacao(d)
                        ? d.VendaItem.PRO_CODIGO + QLatin1Char('/') + d.VendaItem.VIT_NUMLANCTOF
                        : QStringLiteral("none"));
    };

    const QString cooAntes = cooImpressora();
    ASSERT_TRUE(lancar("1", "2")) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(cupomAberto());
    const int ven = bal->iVEN_CONTROLE;
    ASSERT_GT(ven, 0);
    EXPECT_EQ(bal->iVBA_CTRLALEAT, 1);
    EXPECT_EQ(bal->lbControle, "1");
    EXPECT_EQ(venda("VEN_CF", ven).asString(), "S");
    EXPECT_EQ(venda("VEN_COO", ven).asString().toInt(), cooImpressora().toInt());
    EXPECT_GT(cooImpressora().toInt(), cooAntes.toInt());
    EXPECT_EQ(ler("SELECT VBA_CTRLALEAT FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", ven}}).asInteger(), 1);

    ASSERT_TRUE(lancar("7890000000024"));  // bar code: coffee
    ASSERT_TRUE(lancar("2000030003501"));  // scale label: 0,350 kg of salad
    EXPECT_EQ(journal, (QStringList{"1/1", "2/2", "3/3"}));
    EXPECT_FALSE(md->ExisteControleOperacao()); // each item stored: nothing left to recover

    EXPECT_EQ(item("PRO_CODIGO", ven, 2).asInteger(), 2);
    EXPECT_EQ(item("PRO_CODIGO", ven, 3).asInteger(), 3);
    EXPECT_EQ(item("VIT_QTDE", ven, 3).asCurrency(), Currency::fromRaw(3500));
    EXPECT_EQ(item("VIT_CF", ven, 1).asString(), "S");
    EXPECT_EQ(item("VIT_NUMLANCTOF", ven, 3).asInteger(), 3);
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 4);
    // 2 x 5,50 + 6,00 + 0,350 x 59,90 (20,965 to two decimals by the printer's rounding)
    EXPECT_EQ(bal->vTotBruto, Currency(11) + Currency(6) + Untfuncoes::Arredondar(Currency::fromRaw(209650), 2));
    Currency subtotal;
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(2, subtotal));
    EXPECT_EQ(subtotal, bal->vTotBruto);
    EXPECT_EQ(bal->memCupom.size() > 3, true);

    // The screen's description comes back after the printed one was stored.
    EXPECT_TRUE(item("PRO_DESCRICAO", ven, 1).asString().endsWith(" / UN"));
    ASSERT_TRUE(Untecf::CancelarCupom(2, true, "0", false, false));
}

TEST_F(Balcao, RefusedProductAndQuantityLeaveNoSaleAndNoItem)
{
    fiscal(true);
    prompter->esperarMensagem("Produto não cadastrado.")
        .esperarMensagem("Quantidade inválida.")
        .esperarMensagem("Este produto não permite quantidade fracionada.");
    EXPECT_FALSE(lancar("999"));
    EXPECT_TRUE(prompter->contem("Produto não cadastrado."));
    EXPECT_FALSE(lancar("1", "0"));
    EXPECT_TRUE(prompter->contem("Quantidade inválida."));
    EXPECT_FALSE(lancar("1", "1.5"));
    EXPECT_TRUE(prompter->contem("Este produto não permite quantidade fracionada."));
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_FALSE(cupomAberto());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);
}

TEST_F(Balcao, FailedRegistrationKeepsTheJournalAndInsertsNothing)
{
    fiscal(true);
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    // The printer runs out of paper in the middle of the sale.
    simular("papel", "fim");
    prompter->limpar();
    // The driver waits three rounds for a new roll, then gives up.
    for (int i = 0; i < 3; ++i)
        prompter->esperarMensagem("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar.")
            .esperarMensagem("Aguarde, verificando a impressora...");
    EXPECT_FALSE(lancar("2"));
    EXPECT_TRUE(md->ExisteControleOperacao());
    Untmd::tDadosControleOperacao d;
    ASSERT_TRUE(md->CarregarDadosControleOperacao(d));
    EXPECT_EQ(d.VendaItem.PRO_CODIGO, "2");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", ven}}).asInteger(), 1);
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 2);
    simular("papel", "normal");
    ASSERT_TRUE(Untecf::CancelarCupom(2, true, "0", false, false));
}

TEST_F(Balcao, NonFiscalSaleNumbersResetAndShownNumberWalk)
{
    definirConfig("CFG_BALCTRLALEATORIO", "S");
    definirConfig("CFG_BALVIAGEM", "N");
    bal->sVBA_VIAGEM = "S";
    ASSERT_TRUE(lancar("1"));
    EXPECT_EQ(bal->iVBA_CTRLALEAT, 307);
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(venda("VEN_CF", ven).asString(), "N");
    EXPECT_TRUE(ler("SELECT VBA_VIAGEM FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", ven}}).isNull());
    EXPECT_EQ(item("VIT_CF", ven, 1).asString(), "N");
    EXPECT_FALSE(md->ExisteControleOperacao());
    // A second opening while a sale is open changes nothing.
    EXPECT_FALSE(bal->NovaVenda("D"));
    EXPECT_EQ(bal->iVEN_CONTROLE, ven);

    // An item priced 0 (a guided-sale step) gets no fiscal number and does not move the counter.
    ASSERT_TRUE(bal->CarregarProduto("2", "D", bal->rQtdeAux));
    bal->vPNI_VALOR = Currency();
    ASSERT_TRUE(bal->InserirItem("D", "2", Currency(1)));
    EXPECT_EQ(item("VIT_NUMLANCTOF", ven, 2).asInteger(), 0);
    EXPECT_EQ(bal->iVIT_NUMLANCTOF, 2);

    md->FecharVenda();
    bal->InicializarVenda("D");
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(bal->iVEN_CONTROLE, 0);
    EXPECT_EQ(bal->iVIT_NUMLANCTO, 1);
    EXPECT_TRUE(bal->memCupom.isEmpty());
    EXPECT_EQ(bal->lbVlrTotal, "R$ 0,00");
    ASSERT_TRUE(lancar("1"));
    EXPECT_EQ(bal->iVBA_CTRLALEAT, 614);
}

TEST_F(Balcao, MandatoryObservationIsDemandedAfterTheItem)
{
    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    int pedidos = 0;
    md->aoLancarObservacao = [&](int produto, const QString &modo, bool) {
        ++pedidos;
        EXPECT_EQ(produto, 1);
        EXPECT_EQ(modo, "TS");
        return md->IncluirObservacao(1, "SEM CEBOLA", false);
    };
    ASSERT_TRUE(lancar("1", "1", "TS"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(ler("SELECT OBS_CODIGO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asInteger(),
              1);
    EXPECT_EQ(bal->cdsCupom.RecordCount(), 1);
    ASSERT_TRUE(lancar("2", "1", "TS"));
    EXPECT_EQ(pedidos, 1); // the coffee needs none

    // Without the observation screen the launch reports the item unfinished.
    md->aoLancarObservacao = nullptr;
    prompter->limpar();
    prompter->esperarMensagem("Tela de observações indisponível neste terminal.");
    EXPECT_FALSE(lancar("1", "1", "TS"));
    EXPECT_TRUE(prompter->contem("Tela de observações indisponível neste terminal."));
}

TEST_F(Balcao, LostConnectionDuringTheItemLaunchReachesTheScreenBoundary)
{
    // The observation step of the launch loses the database: the launch is not just "not launched",
    // the error reaches the screen boundary, which rolls back and tells the operator.
    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    md->aoLancarObservacao = [](int, const QString &, bool) -> bool {
        throw FbError({335544726}, -902, QStringLiteral("Error reading data from the connection."));
    };
    EXPECT_THROW((void)lancar("1", "1", "TS"), FbError);
    prompter->esperarMensagemContendo("Error reading data from the connection.");
    const bool ok = Untfuncoes::ExecutarTela([&] { (void)lancar("1", "1", "TS"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompter->contem("Error reading data from the connection."));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    md->aoLancarObservacao = nullptr;
    md->CancelarAlteracoesVenda();
}

// A terminal whose settings ask for the guided sale while the guided-sale screen is missing: the
// item stays in the sale, the launch is not reported done, the operator is told and the log names
// the hook. Settings that do not ask for it launch quietly.
TEST_F(Balcao, GuidedSaleWithoutItsScreenIsToldWhenTheSettingsAskForIt)
{
    struct Caso
    {
        const char *nome;
        const char *grupoTouch;
        bool avisa;
    };
    const QString aviso = QStringLiteral("A venda guiada ainda não está disponível neste terminal.");
    for (const Caso &c : {Caso{"asked", "S", true}, Caso{"not asked", "N", false}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_GRUPOTOUCH", c.grupoTouch);
        TmdBalcao::ganchos().VendaGuiada = nullptr;
        QFile::remove(md->ArquivoLogGeral());
        prompter->limpar();
        if (c.avisa)
            prompter->esperarMensagem(aviso);
        const int itens = md->cdsVendaItem.Active() ? md->cdsVendaItem.RecordCount() : 0;
        EXPECT_EQ(lancar("2"), !c.avisa);
        EXPECT_EQ(md->cdsVendaItem.RecordCount(), itens + 1); // the item itself is in the sale
        EXPECT_EQ(prompter->contem(aviso), c.avisa) << prompter->textos().join('|').toStdString();
        QFile log(md->ArquivoLogGeral());
        const QString linhas = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        EXPECT_EQ(linhas.contains(QStringLiteral("TmdBalcao::Ganchos.VendaGuiada")), c.avisa) << linhas.toStdString();
    }
}

// Production per launch: with the touch groups' guided sale each launch goes to the production
// display (or the operator is told it cannot); a plain launch otherwise sends nothing, its rows go
// with the sale's closing.
TEST_F(Balcao, ProductionPerLaunchIsSentOrSaidUnavailable)
{
    definirConfig("CFG_BALTRPPORLANCTO", "S");
    TmdBalcao::ganchos().VendaGuiada = [](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &) { return true; };
    {
        definirConfig("CFG_GRUPOTOUCH", "N");
        int chamadas = 0;
        TmdBalcao::ganchos().EnviarTRPporLancto = [&chamadas](int, bool, const QDateTime &) { return ++chamadas > 0; };
        EXPECT_TRUE(lancar("1"));
        EXPECT_EQ(chamadas, 0) << "a plain launch without touch groups sends nothing";
        TmdBalcao::ganchos().EnviarTRPporLancto = nullptr;
        bal->InicializarVenda(QStringLiteral("D"));
        definirConfig("CFG_GRUPOTOUCH", "S");
    }
    prompter->limpar();
    prompter->esperarMensagem("Envio de itens à produção indisponível neste terminal. Os itens lançados não foram enviados "
                              "à produção.");
    EXPECT_FALSE(lancar("1"));
    EXPECT_TRUE(prompter->contem("Os itens lançados não foram enviados à produção."));
    EXPECT_EQ(md->cdsVendaItem.RecordCount(), 1); // the item itself is in the sale

    QList<int> enviados;
    TmdBalcao::ganchos().EnviarTRPporLancto = [&](int primeiro, bool, const QDateTime &hora) {
        enviados << primeiro;
        EXPECT_TRUE(hora.isValid());
        return true;
    };
    EXPECT_TRUE(lancar("2"));
    EXPECT_EQ(enviados, QList<int>{2});
}

// Department tickets while the sale goes on: after a launch of a store that works with the touch
// groups' guided sale, never for a plain launch otherwise (they print with the sale's closing).
TEST_F(Balcao, DepartmentTicketsAtEachLaunchFollowTheGuidedSaleSetting)
{
    struct Caso
    {
        const char *nome;
        const char *ticketsPorLancto; // CFG_BALDEPTOLANCTOITEM
        const char *grupoTouch;       // CFG_GRUPOTOUCH
        int tickets;                  // runs asked by the launch
    };
    TmdBalcao::ganchos().VendaGuiada = [](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &) { return true; };
    for (const Caso &c : {Caso{"asked, guided sale", "S", "S", 1}, Caso{"asked, plain launch", "S", "N", 0},
                          Caso{"not asked", "N", "S", 0}}) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_BALDEPTOLANCTOITEM", c.ticketsPorLancto);
        definirConfig("CFG_GRUPOTOUCH", c.grupoTouch);
        int tickets = 0;
        TmdBalcao::ganchos().ImprimirDepto = [&] {
            ++tickets;
            // The run prints what is stored: the launched item is there already.
            EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(),
                      md->cdsVendaItem.RecordCount());
        };
        EXPECT_TRUE(lancar("2", "1", "TS")) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(tickets, c.tickets);
    }
    TmdBalcao::ganchos().ImprimirDepto = nullptr;
    TmdBalcao::ganchos().VendaGuiada = nullptr;
}

// The kitchen's ticket of a launch marks its item printed in the database and in the sale in
// memory: the closing's run, and the item's deletion, see it printed; nothing prints twice.
TEST_F(Balcao, ATicketPrintedAtTheLaunchIsNotPrintedAgainAtTheClosing)
{
    const QString porta = pasta.filePath(QStringLiteral("cozinha"));
    ASSERT_TRUE(QDir().mkpath(porta));
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_QTDEBEEP, DPI_IMPPRODINDIVIDUAL) "
             "VALUES (1, 1, 'COZINHA', 1, 'N')");
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) "
             "VALUES (1, 11, 'TERMICA PRODUCAO', 'S', 1, 2)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 11, :P)", {{"P", porta + "/"}});
    executar("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 3, 1, 11)");
    executar("UPDATE RCADPRODUTO SET DPI_CODIGO = 1 WHERE PRO_CODIGO = 2");
    definirConfig("CFG_BALDEPTOLANCTOITEM", "S");
    definirConfig("CFG_GRUPOTOUCH", "S");
    TmdBalcao::ganchos().VendaGuiada = [](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &) { return true; };
    TmdBalcao::ganchos().ImprimirDepto = [this] { (void)Shell::ProducaoBalcao(*md); };
    auto tickets = [&] { return QDir(porta).entryList(QDir::Files).size(); };

    ASSERT_TRUE(lancar("2", "1", "TS")) << prompter->textos().join('|').toStdString();
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(item("VIT_IMPR", ven, 1).asString(), "S");
    ASSERT_TRUE(md->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {1}));
    EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_IMPR")).asString(), "S");

    ASSERT_TRUE(lancar("2", "1", "TS")); // the next launch prints only its own item
    EXPECT_EQ(tickets(), 2);
    // The closing's run finds nothing left to print.
    Producao::ProducaoVenda(*md, md->dCAI_DATA, ven, false);
    EXPECT_EQ(tickets(), 2);
    TmdBalcao::ganchos().ImprimirDepto = nullptr;
    TmdBalcao::ganchos().VendaGuiada = nullptr;
}

// A fall after the coupon closed, its card receipts still to print: the start completes the
// closing on the stored sale, which becomes effective; one effective already, or none, is told.
TEST_F(Balcao, AClosingCutOffAfterItsCouponIsCompletedAtTheNextStart)
{
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    md->FecharVenda();
    bal->InicializarVenda("D");
    Untmd::tDadosControleOperacao d;
    d.LOJ_CODIGO = QStringLiteral("1");
    d.CAI_DATA = md->dCAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
    d.VEN_TIPOVENDA = QStringLiteral("1");
    struct Caso
    {
        const char *nome;
        int venda;
        bool concluiu;
        const char *situacao;
    };
    for (const Caso &c : {Caso{"stored, not effective", ven, true, "F"}, Caso{"effective already", ven, true, "F"},
                          Caso{"no such sale", ven + 50, false, ""}}) {
        SCOPED_TRACE(c.nome);
        d.VEN_CONTROLE = QString::number(c.venda);
        EXPECT_EQ(QuedaFinalizacao::ConcluirFinalizacao(*md, d), c.concluiu);
        EXPECT_EQ(venda("VEN_SITUACAO", c.venda).asString(), QString::fromLatin1(c.situacao));
        EXPECT_FALSE(md->VendaAberta());
        EXPECT_FALSE(bal->bVendaAberta);
    }
}

TEST_F(Balcao, RedemptionListLaunchesItsProductsMarkedRedeemed)
{
    const QList<QPair<int, int>> resgate{{0, 1000}, {3, 1500}, {2, 1000}};
    EXPECT_FALSE(bal->LanctoItemProgFidelidade("TS", &resgate)); // a redemption never reports launched
    ASSERT_TRUE(bal->bVendaAberta);
    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(item("PRO_CODIGO", ven, 1).asInteger(), 3);
    EXPECT_EQ(item("VIT_QTDE", ven, 1).asCurrency(), Currency::fromRaw(15000));
    EXPECT_EQ(item("VIT_QUIRMRESGATE", ven, 1).asString(), "S");
    EXPECT_EQ(item("PRO_CODIGO", ven, 2).asInteger(), 2);
}

} // namespace

namespace {

// What reaches the printer for a product whose own register and the fiscal rules disagree.
struct CasoAliquota
{
    const char *nome;
    const char *st;
    int aliquota;
    int tributos;         // federal tax share in the product register (the law 12.741 rates)
    bool exigeTributos;   // CFG_EXIBIRTRIBUTOSCF
    const char *impressa; // the rate group the printer records; empty when refused
    const char *recusa;   // the operator's message on a refusal
};

const CasoAliquota kCasosAliquota[] = {
    {"taxed at 18 percent", "T", 18, 5, true, "01T1800", ""},
    // The register alone would send "00,00"; the fiscal rules refuse a taxed product without a rate.
    {"taxed without a rate", "T", 0, 5, false, "", "Alíquota de ICMS do produto [1] não está cadastrada."},
    // The register alone would send "18,00"; the store prints the tax burden and the product has none.
    {"without the tax burden rates", "T", 18, 0, true, "",
     "Alíquota de Tributos do produto não cadastrada. (Lei 12.741/2012). Produto [1]"},
};

} // namespace

TEST_F(Balcao, ItemReachesThePrinterWithTheFiscalRulesTaxCode)
{
    fiscal(true);
    for (const CasoAliquota &c : kCasosAliquota) {
        SCOPED_TRACE(c.nome);
        executar("UPDATE RCADPRODUTO SET PRO_ST = :ST, PRO_ALIQUOTA = :ALI, PRO_ALIQTRIBUTOSFED = :FED "
                 "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1",
                 {{"ST", QString::fromUtf8(c.st)}, {"ALI", c.aliquota}, {"FED", c.tributos}});
        definirConfig("CFG_EXIBIRTRIBUTOSCF", c.exigeTributos ? "S" : "N");
        QStringList registrados;
        Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
            if (op == Untecf::Operacao::RegistrarItem)
                registrados << QStringLiteral("item");
        };
        prompter->limpar();
        if (!*c.impressa)
            prompter->esperarMensagemContendo(QString::fromUtf8(c.recusa));
        const bool lancou = lancar("1");
        Untecf::GanchosECF::instancia().aoDespachar = nullptr;
        if (*c.impressa) {
            ASSERT_TRUE(lancou) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(registrados.size(), 1);
            EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_ALIQUOTA")).asString(), QStringLiteral("18,00"));
            QFile bobina(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
            ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(bobina.readAll()).contains(QString::fromUtf8(c.impressa)));
            ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("D"), true));
        } else {
            EXPECT_FALSE(lancou);
            EXPECT_TRUE(registrados.isEmpty()) << "nothing reaches the printer";
            EXPECT_TRUE(prompter->contem(QString::fromUtf8(c.recusa))) << prompter->textos().join('|').toStdString();
        }
    }
}

// Each counter launch stores the ticket split flag and the promotion its look-up returned.
TEST_F(Balcao, EachItemKeepsWhatItsProductsLookUpReturned)
{
    conferirLancamentosDoProduto1([&] { return lancar(QStringLiteral("1")); }, [&] { return bal->iVEN_CONTROLE; });
}

// A kitchen that prints one product per ticket splits a guided sale's item off its main item's
// ticket by the flag its product had when it was launched: the coffee launched while its product
// asked for its own ticket gets one, the coffee launched before that stays with its bread.
TEST_F(Balcao, AGuidedItemLeavesItsMainItemsTicketByTheFlagStoredAtItsLaunch)
{
    const QString porta = pasta.filePath(QStringLiteral("cozinha"));
    ASSERT_TRUE(QDir().mkpath(porta));
    executar("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_QTDEBEEP, DPI_IMPPRODINDIVIDUAL) "
             "VALUES (1, 1, 'COZINHA', 1, 'S')");
    executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) "
             "VALUES (1, 11, 'TERMICA PRODUCAO', 'S', 1, 2)");
    executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 11, :P)", {{"P", porta + "/"}});
    executar("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 3, 1, 11)");
    executar("UPDATE RCADPRODUTO SET DPI_CODIGO = 1 WHERE PRO_CODIGO IN (1, 2)");
    // The bread, then a coffee hanging on it as its guided sale's item.
    auto combo = [&] {
        ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
        const int principal = bal->iVIT_NUMLANCTO - 1;
        Currency q(1);
        ASSERT_TRUE(bal->CarregarProdutoVO(QStringLiteral("2"), QStringLiteral("D"), q));
        ASSERT_TRUE(bal->InserirItem(QStringLiteral("D"), QStringLiteral("2"), q, principal, QStringLiteral("S")));
    };
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'N' WHERE PRO_CODIGO = 2");
    combo();
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE PRO_CODIGO = 2");
    combo();
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'N' WHERE PRO_CODIGO = 2");

    Producao::ProducaoVenda(*md, md->dCAI_DATA, bal->iVEN_CONTROLE, false);
    QDir dir(porta);
    QStringList tickets;
    for (const QString &a : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        tickets << QString::fromLatin1(f.readAll());
    }
    ASSERT_EQ(tickets.size(), 3) << tickets.join(QStringLiteral("\n----\n")).toStdString();
    const int comPao = int(std::count_if(tickets.begin(), tickets.end(),
                                         [](const QString &t) { return t.contains(QStringLiteral("QUEIJO"), Qt::CaseInsensitive); }));
    const int comCafe = int(std::count_if(tickets.begin(), tickets.end(),
                                          [](const QString &t) { return t.contains(QStringLiteral("EXPRESSO"), Qt::CaseInsensitive); }));
    EXPECT_EQ(comPao, 2) << "each bread on a ticket of its own";
    EXPECT_EQ(comCafe, 2) << "one coffee with its bread, the other alone";
}
