#include "CaixaFixture.h"

#include "cash/AberturaCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class AberturaTest : public CaixaFixture
{
protected:
    // Enters the screen as the manager, picks the operator and the fund.
    bool preparar(AberturaCaixa &a, const QString &pdv, Currency fundo)
    {
        if (!a.Entrar())
            return false;
        a.cedPDV = pdv;
        if (!a.ValidarTerminal())
            return false;
        a.operadorIndice = int(a.slCadFuncionario.indexOf("2"));
        a.ccyFundoInicial = fundo;
        return true;
    }
    qint64 contar(const QString &sql, const SqlParams &p = {}) { return ler(sql, p).asInteger(); }
};

TEST_F(AberturaTest, FirstOpeningOfANewDay)
{
    // An open delivery order of an older day moves to the new day with a new number.
    abrirDia(hoje().addDays(-3), "N");
    venda(hoje().addDays(-3), 7, 2, "A", 1, 1, 2);
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 7)", {{"D", hoje().addDays(-3)}});
    venda(hoje().addDays(-3), 8, 1, "A", 1, 1, 1);   // counter sales stay
    venda(hoje().addDays(-3), 9, 3, "F", 1, 1, 1);   // finished ones too
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(150)));
    EXPECT_TRUE(a.bPrimeiraAbertura);
    EXPECT_EQ(a.pnlAbertura, "1");
    EXPECT_EQ(a.dedData, hoje());
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(a.aberturaDestePDV);
    // The success is told as information, not as a warning.
    const auto sucesso = std::find_if(prompter.mensagens.begin(), prompter.mensagens.end(), [](const PromptMessage &m) {
        return m.texto.startsWith("A abertura do caixa foi realizada com sucesso.");
    });
    ASSERT_NE(sucesso, prompter.mensagens.end());
    EXPECT_EQ(sucesso->titulo, "INFORMAÇÃO");
    EXPECT_EQ(sucesso->texto, "A abertura do caixa foi realizada com sucesso.\rO sistema será reinicializado para acesso do "
                              "operador de caixa.");

    EXPECT_EQ(ler("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE CAI_DATA = :D", {{"D", hoje()}}).asString(), "S");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CONTROLEDATA WHERE CAI_DATA = :D", {{"D", hoje()}}), 1);
    EXPECT_EQ(contar("SELECT CAI_SEQUENCIA FROM CAIXASITUACAO WHERE CAI_DATA = :D", {{"D", hoje()}}), 1);
    EXPECT_EQ(ler("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 1 AND CAI_DATA = :D AND CAI_ABERTURA = 1", {{"D", hoje()}}).asString(),
              "A");
    EXPECT_EQ(ler("SELECT CAI_VLRINICIAL FROM CAIXA").asCurrency(), Currency(150));
    EXPECT_EQ(contar("SELECT CAI_OPERADOR * 10 + CAI_GERENTE FROM CAIXA"), 21);
    ASSERT_EQ(ecf.aberturas, QStringList{"150,00"});
    EXPECT_TRUE(ecf.diaAberto);

    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D AND VEN_TIPOVENDA = 2 AND VEN_CONTROLE = 1", {{"D", hoje()}}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE CAI_DATA = :D AND VEN_CONTROLE = 1", {{"D", hoje()}}), 2);
    EXPECT_EQ(ler("SELECT VDE_DTABERTURA FROM VENDADELIVERY WHERE CAI_DATA = :D", {{"D", hoje()}}).asDate(), hoje().addDays(-3));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D", {{"D", hoje().addDays(-3)}}), 2);
    EXPECT_EQ(contar("SELECT VEN_CONTROLE FROM CONTROLEDATA WHERE CAI_DATA = :D", {{"D", hoje()}}), 1);
}

// "Sim" to the reduction of a terminal whose cash register is open: this build has no reduction
// screen, so the operator is told and the opening stays as when no reduction was made, both with
// the program's wiring and without any.
TEST_F(AberturaTest, ReductionAnsweredYesRunsTheReductionOfThatTerminal)
{
    abrirDia(hoje());
    abrirCaixa(hoje(), 1, 1, "A");
    struct Caso
    {
        const char *nome;
        bool ligado;   // a reduction screen registered
        bool reduz;    // the operator reduces there
    };
    for (const Caso &c : {Caso{"unwired", false, false}, Caso{"not reduced", true, false}, Caso{"reduced", true, true}}) {
        SCOPED_TRACE(c.nome);
        executar("UPDATE CAIXA SET CAI_SITUACAO = 'A'");
        AberturaServicos::instancia() = AberturaServicos();
        int pedido = 0;
        if (c.ligado)
            AberturaServicos::instancia().reducaoCaixa = [&](int pdv) {
                pedido = pdv;
                if (c.reduz)
                    executar("UPDATE CAIXA SET CAI_SITUACAO = 'R'");
            };
        prompter.limpar();
        AberturaCaixa a;
        ASSERT_TRUE(a.Entrar()) << prompter.textos().join('|').toStdString();
        a.cedPDV = "01";
        prompter.responder(true, "O caixa está aberto.\rDeseja realizar a redução do caixa neste momento?");
        if (!c.ligado)
            prompter.esperarMensagem("A redução de caixa ainda não está disponível.");
        // Still open after it: nothing more; reduced: the next opening number is offered.
        EXPECT_EQ(a.ValidarTerminal(), c.reduz);
        EXPECT_EQ(a.btConfirmaHabilitado, c.reduz);
        EXPECT_EQ(pedido, c.ligado ? 1 : 0);
        if (c.reduz) {
            EXPECT_EQ(a.pnlAbertura, "2");
        }
        EXPECT_FALSE(prompter.contem("sucesso"));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 1);
    }
    AberturaServicos::instancia() = AberturaServicos();
}

// Homologation: the pre-sales are cancelled from the printer's movement date, which may lag the
// opening date; an unreadable movement date cancels nothing.
struct CasoHomologacao
{
    const char *nome;
    int diasAtras;        // movement date this many days before today; -1: the text below
    const char *texto;    // the printer's answer when diasAtras is -1
    bool cancela;
};

class AberturaHomologacaoTest : public AberturaTest, public ::testing::WithParamInterface<CasoHomologacao>
{
};

TEST_P(AberturaHomologacaoTest, PreSalesCancelledFromThePrintersMovementDate)
{
    const CasoHomologacao &c = GetParam();
    const QDate movimento = hoje().addDays(-c.diasAtras);
    md.gb_SISTHMLG = true;
    ecf.dataMovimento = c.diasAtras >= 0 ? movimento.toString("dd/MM/yy") : QString::fromLatin1(c.texto);
    QList<QDate> chamadas;
    AberturaServicos::instancia().cancelarPreVendaDatasAnteriores = [&](const QDate &d) { chamadas << d; };
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(10)));
    ASSERT_TRUE(a.bPrimeiraAbertura);
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    EXPECT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    if (c.cancela)
        EXPECT_EQ(chamadas, QList<QDate>{movimento.addDays(-2)});
    else
        EXPECT_TRUE(chamadas.isEmpty());
    AberturaServicos::instancia() = AberturaServicos();
}

INSTANTIATE_TEST_SUITE_P(MovementDate, AberturaHomologacaoTest,
                         ::testing::Values(CasoHomologacao{"LaggingPrinter", 10, "", true},
                                           CasoHomologacao{"SameDay", 0, "", true},
                                           CasoHomologacao{"NoMovementDate", -1, "00/00/00", false},
                                           CasoHomologacao{"Blank", -1, "", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The jobs of subsystems this build does not have: what the operator asked for or the terminal
// needs is said plainly, the background jobs are logged, and none counts as done.
TEST_F(AberturaTest, MissingServicesAreToldOrLoggedNeverTakenAsDone)
{
    AberturaServicos::instancia() = AberturaServicos();
    md.gb_Sincronismo = true;
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    for (const char *texto : {"A sincronização de início do dia com a retaguarda ainda não está disponível.",
                              "O envio das NFC-e em contingência ainda não está disponível.",
                              "Aguarde, abrindo o dia no ECF..."})
        prompter.permitirMensagem(QString::fromUtf8(texto));
    prompter.permitirMensagem(kAberturaRealizada);
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(20)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    for (const char *texto : {"A sincronização de início do dia com a retaguarda ainda não está disponível.",
                              "O envio das NFC-e em contingência ainda não está disponível."})
        EXPECT_TRUE(prompter.contem(QString::fromUtf8(texto))) << texto << '\n' << prompter.textos().join('|').toStdString();
    QFile log(md.ArquivoLogPDV("ABERTURA", QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString linhas = QString::fromUtf8(log.readAll());
    for (const char *servico : {"reenvio das requisições de fidelidade", "verificação dos produtos opcionais das promoções",
                                "captura dos dados da última Redução Z (Sintegra); os dados não foram capturados",
                                "envio dos arquivos de estoque", "assistente de configuração de produtos"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(servico))) << servico << '\n' << linhas.toStdString();
}

// With the services there, they run and their answers count: a failed capture of the last Z
// data keeps the fiscal day closed and nothing is written.
TEST_F(AberturaTest, ServicesPresentRunAndAFailedCaptureStopsTheOpening)
{
    md.gb_Sincronismo = true;
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    AberturaServicos &srv = AberturaServicos::instancia();
    QStringList chamados;
    srv.sincronizarInicioDia = [&] { chamados << "sincronizar"; };
    srv.listarNFCeContingencia = [&](int pdv) { chamados << QStringLiteral("nfce %1").arg(pdv); };
    srv.enviarFidelidade = [&] { chamados << "fidelidade"; };
    srv.obterDadosSintegra = [&] { chamados << "sintegra"; return false; };
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(20)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...");
    EXPECT_FALSE(a.Confirmar());
    EXPECT_EQ(chamados, (QStringList{"sincronizar", "nfce 1", "fidelidade", "sintegra"}));
    EXPECT_FALSE(prompter.contem("não está disponível")) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(ecf.aberturas.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    AberturaServicos::instancia() = AberturaServicos();
}

// The day-start updates hand the day to the agreement's balance import whenever the store names a
// balance-exchange client, whatever its customer-account mode; with no client nothing is asked.
struct CasoSaldoConvenio
{
    const char *nome, *contaCliente, *cliente;
    bool importa;
};

class AberturaSaldoConvenioTest : public AberturaTest, public ::testing::WithParamInterface<CasoSaldoConvenio>
{
};

TEST_P(AberturaSaldoConvenioTest, TheBalanceImportFollowsTheClientNotTheAccountMode)
{
    const CasoSaldoConvenio &c = GetParam();
    definirConfig("CFG_CTACLIENTE", c.contaCliente);
    definirConfig("CFG_IMPSALDOCTA", c.cliente);
    QList<QDate> pedidos;
    AberturaServicos::instancia().importacaoArquivoSaldo = [&](const QDate &d) { pedidos << d; };
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(150)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.permitirMensagem("Aguarde, abrindo o dia no ECF...").permitirMensagem(kAberturaRealizada);
    const bool aberto = a.Confirmar();
    AberturaServicos::instancia().importacaoArquivoSaldo = {};
    ASSERT_TRUE(aberto) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(pedidos, c.importa ? QList<QDate>{hoje()} : QList<QDate>{});
}

INSTANTIATE_TEST_SUITE_P(Abertura, AberturaSaldoConvenioTest,
                         ::testing::Values(CasoSaldoConvenio{"PostPaidWithTheClient", "O", "C", true},
                                           CasoSaldoConvenio{"NoAccountsWithTheClient", "N", "C", true},
                                           CasoSaldoConvenio{"PrePaidWithTheClient", "E", "C", true},
                                           CasoSaldoConvenio{"PrePaidWithoutAClient", "E", "N", false},
                                           CasoSaldoConvenio{"NothingSet", "O", "", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

// "Sim" to closing the previous day without the situation panel in this build.
TEST_F(AberturaTest, SituationPanelAskedForSaysItIsNotAvailable)
{
    if (md.DataHoraServidor().time().hour() <= 6)
        GTEST_SKIP() << "the previous-day question comes from 07:00 server time";
    AberturaServicos::instancia() = AberturaServicos();
    abrirDia(md.DataHoraServidor().date().addDays(-1));
    prompter.responder(true); // close the previous day now?
    prompter.esperarMensagem("O painel de situação dos PDVs ainda não está disponível.");
    AberturaCaixa a;
    EXPECT_TRUE(a.Entrar()) << prompter.textos().join('|').toStdString();
}

TEST_F(AberturaTest, SecondOpeningRecordsASupplyOnlyWithAFund)
{
    abrirDia(hoje());
    abrirCaixa(hoje(), 1, 1, "F");
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(80)));
    EXPECT_FALSE(a.bPrimeiraAbertura);
    EXPECT_EQ(a.pnlAbertura, "2");
    prompter.responder(true);
    prompter.esperarMensagem("Aguarde, efetuando suprimento de caixa no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar());
    EXPECT_EQ(ecf.suprimentos, QStringList{"80,00"});
    EXPECT_TRUE(ecf.aberturas.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXASITUACAO"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE CAI_ABERTURA = 2 AND CAI_SITUACAO = 'A'"), 1);
}

TEST_F(AberturaTest, TwoPCsOpeningOneTerminalAtOnce)
{
    // The other PC works as terminal 1 too, on its own attachment.
    TMD outro;
    outro.abrirConexao(db.loja());
    outro.iLOJ_CODIGO = outro.iLojaPadrao = 1;
    outro.iPDV_CODIGO = 1;
    outro.sUSU_NOME = "GERENTE";
    outro.iFUN_CODIGO = 1;
    QTemporaryDir pastaOutro; // no shared folder: only the database keeps them apart
    outro.sPathINI = pastaOutro.path();
    bool outroConseguiu = true;
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(10)));
    AberturaCaixa b(&outro);
    ASSERT_TRUE(preparar(b, "01", Currency(20)));
    // While this PC opens the fiscal day, the other one confirms its own opening.
    // Runs once; it must not empty itself while running (that frees its own captures).
    bool outroTentou = false;
    ecf.durante = [&] {
        if (outroTentou)
            return;
        outroTentou = true;
        outroConseguiu = b.Confirmar();
    };
    prompter.responder(true);
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...")
        .esperarMensagem("Existe outra máquina realizando a abertura de caixa para este PDV. Por favor, aguarde um "
                         "momento e tente novamente.")
        .esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar());
    EXPECT_TRUE(outroTentou);
    EXPECT_FALSE(outroConseguiu);
    EXPECT_TRUE(prompter.contem("Existe outra máquina realizando a abertura de caixa para este PDV."));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 1);
    EXPECT_EQ(ler("SELECT CAI_VLRINICIAL FROM CAIXA").asCurrency(), Currency(10));
    EXPECT_EQ(ecf.aberturas.size(), 1);
    // Once done, the other PC meets the open cash register instead.
    prompter.responder(false, "O caixa está aberto.\rDeseja realizar a redução do caixa neste momento?");
    EXPECT_FALSE(b.ValidarTerminal());
    EXPECT_FALSE(b.btConfirmaHabilitado);
}

TEST_F(AberturaTest, RefusalsBeforeAnythingIsWritten)
{
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(1000000)));
    prompter.esperarMensagem("Valor de \"Fundo inicial de troco\" inválido").esperarMensagem("Selecione o Operador");
    EXPECT_FALSE(a.Confirmar());
    EXPECT_TRUE(prompter.contem("Valor de \"Fundo inicial de troco\" inválido"));
    a.ccyFundoInicial = Currency(999999);
    a.operadorIndice = -1;
    EXPECT_FALSE(a.Confirmar());
    EXPECT_TRUE(prompter.contem("Selecione o Operador"));
    a.operadorIndice = 0;
    ecf.ligado = false; // the printer does not answer: nothing written
    prompter.responder(true);
    EXPECT_FALSE(a.Confirmar());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXASITUACAO"), 0);
    // General users never open a cash register.
    md.sUSU_NOME = "g.matriz";
    prompter.esperarMensagem("Usuário geral não pode realizar a abertura de caixa.\rÉ permitido somente usuário de loja.");
    AberturaCaixa g;
    EXPECT_FALSE(g.Entrar());
    EXPECT_TRUE(prompter.contem("Usuário geral não pode realizar a abertura de caixa."));
}

// The keyboard and touch screens share the rules but word the audit row differently, and only the
// keyboard screen wants a fund above zero in homologation mode.
struct CasoTela
{
    const char *nome;
    bool touch;
    bool zeroRecusado;
    const char *auditoria; // %1: the opening date
};

class AberturaTelaTest : public AberturaTest, public ::testing::WithParamInterface<CasoTela>
{
protected:
    QStringList auditoria()
    {
        QStringList l;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT MOD_CODIGO, LOG_DESCRICAO FROM LOG ORDER BY LOG_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QStringLiteral("%1 %2").arg(ds->FieldByName(QStringLiteral("MOD_CODIGO")).asInteger())
                     .arg(Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(), U_cipher::chaveBasica()));
        return l;
    }
};

TEST_P(AberturaTelaTest, ZeroFundInHomologationAndTheAuditRow)
{
    const CasoTela &c = GetParam();
    md.gb_SISTHMLG = true;
    AberturaServicos::instancia().cancelarPreVendaDatasAnteriores = [](const QDate &) {};
    AberturaCaixa a;
    a.touch = c.touch;
    ASSERT_TRUE(preparar(a, "01", Currency()));
    if (c.zeroRecusado) {
        prompter.esperarMensagem("O \"Fundo inicial de troco\" deve ser maior que Zero");
        EXPECT_FALSE(a.Confirmar());
        EXPECT_TRUE(prompter.contem("O \"Fundo inicial de troco\" deve ser maior que Zero"));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
        a.ccyFundoInicial = Currency(10);
    }
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    EXPECT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    AberturaServicos::instancia() = AberturaServicos();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE CAI_SITUACAO = 'A'"), 1);
    EXPECT_TRUE(auditoria().contains(QStringLiteral("112 ") + QString::fromUtf8(c.auditoria).arg(hoje().toString("dd/MM/yyyy"))))
        << auditoria().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Telas, AberturaTelaTest,
                         ::testing::Values(CasoTela{"Keyboard", false, true, "LOJ: 1 - PDV: 1 - DATA: %1"},
                                           CasoTela{"Touch", true, false, "1- PDV: 1- DATA: %1"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AberturaTest, WaiterTerminalOpenedFromThisPCWithoutPrinter)
{
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "03", Currency(50)));
    prompter.responder(true);
    ASSERT_TRUE(a.Confirmar());
    EXPECT_FALSE(a.aberturaDestePDV);
    EXPECT_TRUE(ecf.aberturas.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE PDV_CODIGO = 3"), 1);
    AberturaCaixa b;
    ASSERT_TRUE(b.Entrar());
    b.cedPDV = "02";
    prompter.esperarMensagem("É possível fazer apenas a abertura deste PDV (1) neste computador.\rPara abrir o PDV 2, dirija-se até ele.");
    EXPECT_FALSE(b.ValidarTerminal());
}

TEST_F(AberturaTest, MovingOneDaysOpenSalesWithTheirMapping)
{
    const QDate ontem = hoje().addDays(-1);
    venda(ontem, 5, 3, "A", 1, 1, 1);
    executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 5)", {{"D", ontem}});
    executar("INSERT INTO MAPEAMENTOVENDA (LOJ_CODIGO, MPV_CONTROLE, CAI_DATAcaixa, VEN_CONTROLEcaixa) VALUES (1, 77, :D, 5)", {{"D", ontem}});
    executar("INSERT INTO MAPEAMENTOVENDAITEM (LOJ_CODIGO, MPV_CONTROLE, MPI_ITEM, CAI_DATAcaixa, VEN_CONTROLEcaixa) VALUES (1, 77, 1, :D, 5)", {{"D", ontem}});
    venda(hoje().addDays(-2), 6, 4, "A");
    venda(ontem, 7, 2, "T");
    executar("UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 40) MATCHING (LOJ_CODIGO, CAI_DATA)",
             {{"D", hoje()}});
    md.IniciarTransacao(1);
    ASSERT_TRUE(Untfuncoes::MudarDataVenda(hoje(), true, ontem));
    md.ConfirmarTransacao(1);
    EXPECT_EQ(ler("SELECT VEN_CONTROLE FROM VENDA WHERE CAI_DATA = :D", {{"D", hoje()}}).asInteger(), 41);
    EXPECT_EQ(ler("SELECT VME_DTABERTURA FROM VENDAMESA WHERE VEN_CONTROLE = 41").asDate(), ontem);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 41 AND CAI_DATA = :D", {{"D", hoje()}}), 1);
    EXPECT_EQ(contar("SELECT VEN_CONTROLEcaixa FROM MAPEAMENTOVENDA"), 41);
    EXPECT_EQ(ler("SELECT CAI_DATAcaixa FROM MAPEAMENTOVENDAITEM").asDate(), hoje());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDA WHERE VEN_CONTROLE IN (6, 7)"), 2); // other day, and "T"
}

} // namespace

// A store that exports its prices gets the price file at the first opening of a day, in the
// folder of its setting, named after its CNPJ and the moment; a later opening of the day writes
// none.
// Pictures of products still to be put in place send the opening to the store's updater ("/I"),
// which this machine has not: the log says so and the opening goes on. Pictures already moved, or
// another store's, ask for nothing.
struct CasoImagens
{
    const char *nome;
    int loja;
    const char *movido;
    bool pedido;
};

class AberturaImagensTest : public AberturaTest, public ::testing::WithParamInterface<CasoImagens>
{
};

TEST_P(AberturaImagensTest, PicturesStillToMoveAskForTheUpdater)
{
    const CasoImagens &c = GetParam();
    executar("INSERT INTO DOWNLOADIMAGEM (LOJ_CODIGO, DOW_CODIGO, DOW_NOMEARQUIVO, DOW_ARQUIVOBAIXADO, DOW_ARQUIVOMOVIDO) "
             "VALUES (:L, 1, 'pao.png', 'S', :M)",
             {{"L", c.loja}, {"M", QString::fromLatin1(c.movido)}});
    prompter.permitirMensagem("Aguarde, abrindo o dia no ECF...");
    prompter.permitirMensagem(kAberturaRealizada);
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(20)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    QFile log(md.ArquivoLogPDV("MENDROUPDATE", QDate::currentDate()));
    const QString linhas = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    EXPECT_EQ(linhas.contains("Imagens pendentes; o MendroUpdate não foi encontrado."), c.pedido) << linhas.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Imagens, AberturaImagensTest,
                         ::testing::Values(CasoImagens{"StillToMove", 1, "N", true}, CasoImagens{"AlreadyMoved", 1, "S", false},
                                           CasoImagens{"AnotherStores", 2, "N", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(AberturaTest, NewDayWritesThePriceFile)
{
    QTemporaryDir pasta;
    definirConfig("CFG_EXPORTPRECOPRODUTO", "S");
    definirConfig("CFG_PATHEXPORTPRECOPRODUTO", "  " + pasta.path() + "  "); // no separator at the end
    md.sLOJ_CNPJ = "12.345.678/0001-90";
    // A product of another store is exported too; an inactive one is not.
    executar("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO, PRO_PRIORIZAR) "
             "VALUES (2, 9, 'SUCO DE UVA', 'UN', 'S', 'S')");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (2, 9, 1, 'UN', 7.25, 'S')");
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(150)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();

    const QString nome = "preco12345678000190_" + hoje().toString("ddMMyyyy") + "100000_v100.CSV";
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{nome}); // no temporary file left
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.first(), "CODIGO;DESCRICAO;UNIDADE;VALOR;PRIORIZAR");
    const qint64 niveis = contar("SELECT COUNT(*) FROM CADPRODUTO P JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO "
                                 "AND N.PRO_CODIGO = P.PRO_CODIGO WHERE P.PRO_ATIVO = 'S'");
    EXPECT_EQ(linhas.size() - 1, niveis);
    EXPECT_FALSE(linhas.filter(QRegularExpression("^3;")).size()) << linhas.join('\n').toStdString();
    ASSERT_EQ(linhas.filter(QRegularExpression("^9;")).size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.filter(QRegularExpression("^9;")).first().startsWith("9;SUCO DE UVA;UN;7,25"))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.filter(QRegularExpression("^9;")).first().endsWith(";S"));

    // The second opening of the same day is no new day: no file.
    QFile::remove(f.fileName());
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'F'");
    prompter.limpar();
    AberturaCaixa b;
    ASSERT_TRUE(preparar(b, "01", Currency()));
    prompter.responder(true, "Confirma a abertura de caixa?").esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(b.Confirmar()) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// A price file that cannot be written is told: the cash register is open, but the store must
// know that the other programs did not get the day's prices.
class AberturaPrecoTest : public AberturaTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(AberturaPrecoTest, PriceFileThatCannotBeWrittenIsTold)
{
    QTemporaryDir pasta;
    QFile ocupado(QDir(pasta.path()).filePath("arquivo"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    const QString destino = QString::fromUtf8(GetParam()) == "file" ? ocupado.fileName() // a file where the folder should be
                                                                     : QString("   ");    // no folder at all
    definirConfig("CFG_EXPORTPRECOPRODUTO", "S");
    definirConfig("CFG_PATHEXPORTPRECOPRODUTO", destino);
    AberturaCaixa a;
    ASSERT_TRUE(preparar(a, "01", Currency(10)));
    prompter.responder(true, "Confirma a abertura de caixa?");
    prompter.esperarMensagem("Aguarde, abrindo o dia no ECF...")
        .esperarMensagemContendo("Não foi possível gerar o arquivo de preço de produto.\r")
        .esperarMensagem(kAberturaRealizada);
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE CAI_SITUACAO = 'A'"), 1);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"arquivo"});
}

INSTANTIATE_TEST_SUITE_P(Destino, AberturaPrecoTest, ::testing::Values("file", "blank"));
