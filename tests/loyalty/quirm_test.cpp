// The Quirm client against its stand-in: the addresses it builds, a sale accrued once however often
// it is sent, a sale kept pending while the service is down or refuses it and resent at the next
// cash operation, and the cancellation guard.
#include "FidelidadeTeste.h"

#include "loyalty/FidelidadeCentral.h"
#include "loyalty/TMDQurmProgFide.h"

using Fidelidade::ChaveVenda;
using Fidelidade::Reenvio;

namespace {

const QString kSemConexaoReenvio =
    QStringLiteral("Exitem dados do Programa de Fidelidade que precisam ser enviados. Verifique sua conexão com a Internet");
const QString kTituloFalhas =
    QStringLiteral("Retorno das vendas que apresentaram problema no envio dos dados para o Programa de Fidelidade Zunt");

} // namespace

TEST_F(FidelidadeTeste, ServiceAddressTakesOnePlainPrefixTheTestLabelAndOneFinalSlash)
{
    struct Caso { const char *configurado; const char *homologacao; const char *esperado; };
    const Caso casos[] = {
        {"fidelidade.quirm.com.br/api", "N", "http://fidelidade.quirm.com.br/api/"},
        {"HTTP://Fidelidade.Quirm.com.br/api/", "N", "http://fidelidade.quirm.com.br/api/"},
        {"http://http://fidelidade.quirm.com.br/", "N", "http://fidelidade.quirm.com.br/"},
        {"http://fidelidade.quirm.com.br/api", "S", "http://fidelidade.stg.quirm.com.br/api/"},
        {"fidelidade.quirm.com.br/api/", "s", "http://fidelidade.quirm.com.br/api/"}, // only an exact "S" is the test environment
    };
    for (const Caso &c : casos) {
        definirConfig(QStringLiteral("CFG_QUIRMENDERECOWS"), QString::fromLatin1(c.configurado));
        definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADEHOMOLOGACAO"), QString::fromLatin1(c.homologacao));
        TMDQurmProgFide cliente(md);
        EXPECT_EQ(cliente.RetoUrlPadrao(), QString::fromLatin1(c.esperado)) << c.configurado;
    }
}

TEST_F(FidelidadeTeste, SaleAddressListsTheLiveItemsInGroupsAndEndsAfterTheDiscountWhenAllAreCancelled)
{
    definirConfig(QStringLiteral("CFG_QUIRMENDERECOWS"), QStringLiteral("q.exemplo/api"));
    definirConfig(QStringLiteral("CFG_QUIRMCODIGOLOJA"), QStringLiteral("77"));
    venda(5, 25.5, Documento, {{10, 2, 4.75}, {11, 1, 9.99, true}, {12, 0.5, 12.005, false, true}});
    venda(6, 0, Documento, {{10, 1, 4.75, true}});
    TMDQurmProgFide cliente(md);
    THDadosNota nota;
    ASSERT_TRUE(cliente.LerVenda({1, Dia, 5}, nota));
    nota.ui_Servico = 43;
    nota.ui_Loja = 77;
    const qint64 hora = QDateTime(Dia, QTime(12, 30, 15), Qt::UTC).toSecsSinceEpoch(); // the time as written, no zone
    EXPECT_EQ(cliente.PopuEndeEnviInfoVenda(nota),
              QStringLiteral("http://q.exemplo/api/receipt/12345678909.json?sid=43&psid=77&co=7&time=%1&pdv=1&rid=140520265&vc=2550&vd=50&"
                             "cod=10&cod=12&q=2000&q=500&v=475&v=1200&ecod=0&ecod=1")
                  .arg(hora));
    THDadosNota vazia;
    ASSERT_TRUE(cliente.LerVenda({1, Dia, 6}, vazia));
    EXPECT_TRUE(cliente.PopuEndeEnviInfoVenda(vazia).endsWith(QStringLiteral("&vc=0&vd=50&")));
}

TEST_F(FidelidadeTeste, ConsultationReadsPointsNameAndPrizesOfAKnownConsumer)
{
    ligarQuirm();
    TMDQurmProgFide cliente(md);
    cliente.g_ConsCli.us_Doc = Documento;
    EXPECT_EQ(cliente.ConsCli(1, QStringLiteral("D")), TRetoConsCli::rcTrue);
    EXPECT_TRUE(cliente.g_RetoCli.ub_CliFideProg);
    EXPECT_EQ(cliente.g_RetoCli.ur_PontAtual, 150);
    EXPECT_EQ(cliente.g_RetoCli.us_Cli, QStringLiteral("Cliente Demo"));
    ASSERT_EQ(cliente.g_RetoCli.TotalProd(), 1);
    EXPECT_EQ(cliente.g_RetoCli.RetoProd(0)->ui_Prod, 1);
    EXPECT_EQ(cliente.g_RetoCli.RetoProd(1), nullptr);

    // A document the programme does not know: told, not identified.
    prompter.esperarMensagem(QStringLiteral("O documento informado não está cadastrado no Programa de Fidelidade Zunt."));
    TMDQurmProgFide outro(md);
    outro.g_ConsCli.us_Doc = QStringLiteral("11111111111");
    EXPECT_EQ(outro.ConsCli(1, QStringLiteral("D")), TRetoConsCli::rcFalse);

    // The service down: no connection, the sale is still marked by the caller.
    servico.foraDoAr(true);
    prompter.esperarMensagemContendo(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado."));
    TMDQurmProgFide semRede(md);
    semRede.g_ConsCli.us_Doc = Documento;
    EXPECT_EQ(semRede.ConsCli(1, QStringLiteral("D")), TRetoConsCli::rcInternet);
}

// The connection test shows its small progress window, the no-connection notice between its last
// two steps, and closes it whatever the answer.
TEST_F(FidelidadeTeste, TheConnectionTestShowsItsProgressAndClosesIt)
{
    ligarQuirm();
    for (const bool fora : {false, true}) {
        servico.foraDoAr(fora);
        prompter.limpar();
        if (fora)
            prompter.esperarMensagemContendo(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado."));
        TMDQurmProgFide cliente(md);
        EXPECT_EQ(cliente.TestConeInte(true), !fora);
        EXPECT_EQ(passosProgresso(), fora ? QStringList({"40", "80", "aviso", "100", "fechada"}) : QStringList({"40", "80", "100", "fechada"}));
    }
}

TEST_F(FidelidadeTeste, ASaleIsAccruedOnceHoweverOftenItIsSent)
{
    ligarQuirm();
    venda(5, 25.5, Documento, {{10, 2, 12.75}});
    {
        TMDQurmProgFide cliente(md);
        EXPECT_TRUE(cliente.EnviDadosNota({1, Dia, 5}));
    }
    // The operator saw the wait notice, without having to answer it, while the sale was sent
    // (beside the connection test's progress window).
    std::erase_if(prompter.mensagens, [](const PromptMessage &m) { return m.progresso >= 0; });
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("AGUARDE"));
    EXPECT_EQ(prompter.mensagens[0].texto, kAvisoEnvioQuirm);
    EXPECT_FALSE(prompter.mensagens[0].modal);
    EXPECT_EQ(pendentes(5), 0);
    EXPECT_EQ(servico.acumulos(), QStringList{QStringLiteral("ACUMULO 140520265 12345678909 2550")});
    // Sent again (a resend after a lost answer): the service already holds it, which counts as delivered.
    executar(QStringLiteral("INSERT INTO FIDELIDADEREQUISICAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FID_CODIGO, FID_TIPO, FID_RETORNO) "
                            "VALUES (1, :D, 5, 1, 'QUIRM', 'Envio em andamento.')"),
             {{"D", Dia}});
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Reenvio::Enviado);
    EXPECT_EQ(pendentes(5), 0);
    EXPECT_EQ(servico.acumulos().size(), 1);
}

TEST_F(FidelidadeTeste, SaleMadeWhileTheServiceIsDownStaysPendingAndIsSentOnceAtTheNextResend)
{
    ligarQuirm();
    venda(5, 25.5, Documento, {{10, 2, 12.75}});
    servico.foraDoAr(true);
    {
        TMDQurmProgFide cliente(md);
        EXPECT_FALSE(cliente.EnviDadosNota({1, Dia, 5}));
    }
    ASSERT_EQ(pendentes(5), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT FID_RETORNO FROM FIDELIDADEREQUISICAO WHERE VEN_CONTROLE = 5")).asString(),
              QStringLiteral("Está sem conexão com a internet."));
    EXPECT_TRUE(servico.acumulos().isEmpty());
    // Still down at the next cash operation: told, nothing sent, the row stays.
    prompter.esperarMensagem(kSemConexaoReenvio);
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Reenvio::SemConexao);
    EXPECT_EQ(pendentes(5), 1);
    // Back: sent once; a second run finds nothing to send.
    servico.foraDoAr(false);
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Reenvio::Enviado);
    EXPECT_EQ(pendentes(5), 0);
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Reenvio::NadaPendente);
    EXPECT_EQ(servico.acumulos().size(), 1);
}

TEST_F(FidelidadeTeste, ResendWithDatesTouchesOnlyThoseDatesAndListsRefusalsWithoutQuotes)
{
    ligarQuirm();
    const QDate ontem = Dia.addDays(-1);
    venda(5, 10, Documento, {{10, 1, 10}});
    venda(6, 10, QStringLiteral("99999999999"), {{10, 1, 10}}, ontem); // unknown to the programme: refused
    venda(7, 10, Documento, {{10, 1, 10}}, ontem);
    for (const auto &[controle, data] : {std::pair{5, Dia}, std::pair{6, ontem}, std::pair{7, ontem}})
        (void)Fidelidade::SalvTabeLogFide(md, {1, data, controle}, {}, {}, TTpProgFide::tpfQuirm, QStringLiteral("falhou"));

    prompter.esperarMensagem(QStringLiteral("Data Caixa: 13/05/2026 - Controle: 6 - Motivo Rejeição: Cliente não cadastrado."));
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm, {ontem}), Reenvio::ComFalhas);
    EXPECT_EQ(prompter.mensagens.back().titulo, kTituloFalhas);
    EXPECT_EQ(pendentes(5), 1); // another date: untouched
    EXPECT_EQ(pendentes(7, ontem), 0);
    EXPECT_EQ(pendentes(6, ontem), 2); // its earlier row and the refusal's
    EXPECT_EQ(servico.acumulos(), QStringList{QStringLiteral("ACUMULO 130520267 12345678909 1000")});
}

TEST_F(FidelidadeTeste, ASaleStillPendingMayBeCancelledOneTheProgrammeHoldsMayNot)
{
    ligarQuirm();
    venda(5, 10, Documento, {{10, 1, 10}});
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL) VALUES (1, :D, 9, 'F', 3)"),
             {{"D", Dia}});
    servico.foraDoAr(true);
    {
        TMDQurmProgFide cliente(md);
        EXPECT_FALSE(cliente.EnviDadosNota({1, Dia, 5}));
    }
    EXPECT_TRUE(Fidelidade::VeriVendQurmTran(md, 5, Dia));
    EXPECT_TRUE(Fidelidade::VeriVendQurmTran(md, 9, Dia)); // never marked
    servico.foraDoAr(false);
    EXPECT_EQ(Fidelidade::EnviVendProgFide(md, TTpProgFide::tpfQuirm), Reenvio::Enviado);
    prompter.esperarMensagem(
        QStringLiteral("Está venda não pode ser cancelada, pois os dados dela já foram enviados para o Programa de Fidelidade."));
    EXPECT_FALSE(Fidelidade::VeriVendQurmTran(md, 5, Dia));
}
