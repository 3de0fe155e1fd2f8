#include "CaixaFixture.h"

#include "cash/Untfuncoes_queda.h"
#include "cash/RegistroCaixa.h"
#include "core/startup/TMDGanchos.h"

#include <QDir>
#include <QFile>

namespace {

// The completions the sale model registers on the journal, reduced to what the recovery needs.
void registrarConclusoes(TMD &md)
{
    md.aoIncluirVendaItemControleOperacao = [&md](const Untmd::tDadosControleOperacao &d, int modo, int comp) {
        return md.ExecutarSQL("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                              "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, VIT_CANCITEM, VIT_CF) VALUES (:L, :D, :V, :N, :F, "
                              ":P, 1, 1, 5.5, 'N', 'N', 'S')",
                              modo, comp,
                              {{"L", d.LOJ_CODIGO.toInt()},
                               {"D", QDate::fromString(d.CAI_DATA, "yyyy/MM/dd")},
                               {"V", d.VEN_CONTROLE.toInt()},
                               {"N", d.VendaItem.VIT_NUMLANCTO.toInt()},
                               {"F", d.VendaItem.VIT_NUMLANCTOF.toInt()},
                               {"P", d.VendaItem.PRO_CODIGO.toInt()}})
            == TMDDatabase::rsOk;
    };
    auto situacao = [&md](const char *sit) {
        return [&md, sit](const Untmd::tDadosControleOperacao &d, auto, int comp) {
            return md.ExecutarSQL("UPDATE VENDA SET VEN_SITUACAO = :S WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V", 0,
                                  comp,
                                  {{"S", sit},
                                   {"L", d.LOJ_CODIGO.toInt()},
                                   {"D", QDate::fromString(d.CAI_DATA, "yyyy/MM/dd")},
                                   {"V", d.VEN_CONTROLE.toInt()}})
                == TMDDatabase::rsOk;
        };
    };
    md.aoTratarControleOperacaoCancelamento = situacao("C");
    md.aoTratarControleOperacaoFinalizarVenda = situacao("F");
}

struct CasoQueda
{
    const char *nome;
    int etapa;
    int tipoVenda;          // of the journalled sale
    const char *situacao;   // its situation in the database
    bool itemNoBanco;       // stage 1: the journalled item already saved
    bool ligado;            // printer answers
    int ultimoItem;         // printer's last item
    int cooDiferenca;       // printer's COO minus the journalled one
    bool homologacaoTef;
    // Expected
    bool resultado;
    const char *situacaoFinal;
    int itensFinal;         // items of the sale not cancelled
    int cancelamentosECF;
    bool journalFica;
    const char *mensagem;
};

class QuedaTest : public CaixaFixture, public ::testing::WithParamInterface<CasoQueda>
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        registrarConclusoes(md);
        abrirDia(hoje());
        abrirCaixa(hoje(), 1, 1);
        md.dCAI_DATA = hoje();
        md.iCAI_ABERTURA = 1;
    }
    void gravarJournal(int etapa, int tipo, const QString &coo, const QMap<QString, QString> &operacao = {})
    {
        Untmd::tDadosControleOperacao d;
        d.Operacao = operacao;
        d.Etapa = QString::number(etapa);
        d.VEN_CF = "S";
        d.LOJ_CODIGO = "1";
        d.CAI_DATA = hoje().toString("yyyy/MM/dd");
        d.VEN_CONTROLE = "10";
        d.VEN_TIPOVENDA = QString::number(tipo);
        d.COO = coo;
        d.CVA_TENTATIVA = "1";
        d.VendaItem.VIT_NUMLANCTO = "3";
        d.VendaItem.VIT_NUMLANCTOF = "3";
        d.VendaItem.VIT_CF = "S";
        d.VendaItem.PRO_CODIGO = "1";
        ASSERT_TRUE(md.GravarControleOperacao(d, "teste"));
    }
    qint64 itensAtivos()
    {
        return ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 10 AND VIT_CANCELADO = 'N'").asInteger();
    }
    QString situacao() { return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 10").asString(); }
};

TEST_P(QuedaTest, DatabaseAndPrinterAgreeAgain)
{
    const CasoQueda &c = GetParam();
    venda(hoje(), 10, c.tipoVenda, QString::fromLatin1(c.situacao), 1, 1, 2);
    if (c.itemNoBanco)
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_CANCELADO, "
                 "VIT_CANCITEM, VIT_CF) VALUES (1, :D, 10, 3, 1, 1, 1, 'N', 'N', 'S')", {{"D", hoje()}});
    ecf.ligado = c.ligado;
    ecf.ultimoItem = c.ultimoItem;
    ecf.cupomAberto = true;
    gravarJournal(c.etapa, c.tipoVenda, QString::number(ecf.coo - c.cooDiferenca));
    md.gb_SISTHMLGTEF = c.homologacaoTef;
    if (*c.mensagem)
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));

    EXPECT_EQ(Untfuncoes::TratarQuedaSistema(hoje(), 1, true), c.resultado);
    EXPECT_EQ(situacao(), QString::fromLatin1(c.situacaoFinal));
    EXPECT_EQ(itensAtivos(), c.itensFinal);
    EXPECT_EQ(ecf.cancelamentos, c.cancelamentosECF);
    EXPECT_EQ(QFile::exists(md.ArquivoControleOperacao()), c.journalFica);
    if (*c.mensagem)
        EXPECT_TRUE(prompter.contem(QString::fromUtf8(c.mensagem))) << prompter.textos().join('|').toStdString();
    else
        EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join('|').toStdString();
    // A cancelled sale has a cancelled coupon; nothing changes on a second run.
    const auto cancelamentos = ecf.cancelamentos;
    const auto itens = itensAtivos();
    ecf.ligado = true;
    if (!c.journalFica || c.etapa == 11) {
        EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
        EXPECT_EQ(ecf.cancelamentos, cancelamentos);
        EXPECT_EQ(itensAtivos(), itens);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 10 AND VIT_NUMLANCTO = 3").asInteger(),
                  (c.itemNoBanco || (c.etapa <= 2 && c.ultimoItem == 3)) ? 1 : 0);
    }
}

const char *const SEM_ECF_CUPOM = "O sistema foi interrompido durante a impressão de um cupom fiscal. Para continuar, o "
                                  "sistema precisa fazer comunicação com a impressora fiscal.";

INSTANTIATE_TEST_SUITE_P(
    Etapas, QuedaTest,
    ::testing::Values(
        // Stage 1 (table sale): the printer registered the item the database lost.
        CasoQueda{"Item_ImpressoNoECF", 1, 3, "A", false, true, 3, 0, false, true, "A", 3, 0, false, ""},
        CasoQueda{"Item_NaoImpresso", 1, 3, "A", false, true, 2, 0, false, true, "A", 2, 0, false, ""},
        CasoQueda{"Item_JaNoBanco", 1, 3, "A", true, false, 0, 0, false, true, "A", 3, 0, false, ""},
        CasoQueda{"Item_ECFDesligado", 1, 3, "A", false, false, 0, 0, false, false, "A", 2, 0, true, SEM_ECF_CUPOM},
        // Stage 2: an item registered at the end, attempt 1.
        CasoQueda{"Registro_ImpressoNoECF", 2, 3, "A", false, true, 3, 0, false, true, "A", 3, 0, false, ""},
        CasoQueda{"Registro_ECFDesligado", 2, 3, "A", false, false, 0, 0, false, false, "A", 2, 0, true, SEM_ECF_CUPOM},
        // Stage 3: a cancellation in progress (the items are the cancellation's own work).
        CasoQueda{"Cancelamento_MesmoCOO", 3, 1, "F", false, true, 0, 0, false, true, "C", 2, 1, false, ""},
        CasoQueda{"Cancelamento_COODiferente", 3, 1, "F", false, true, 0, 1, false, true, "C", 2, 1, false, ""},
        CasoQueda{"Cancelamento_ECFDesligado", 3, 1, "F", false, false, 0, 0, false, false, "F", 2, 0, true,
                  "O sistema foi interrompido durante o cancelamento. Para continuar, o sistema precisa fazer "
                  "comunicação com a impressora fiscal."},
        // Stage 6: closing the coupon.
        CasoQueda{"FechandoCupom_Balcao", 6, 1, "F", false, true, 0, 0, false, true, "C", 0, 1, false, ""},
        CasoQueda{"FechandoCupom_Delivery", 6, 2, "A", false, true, 0, 0, false, true, "C", 0, 1, false, ""},
        CasoQueda{"FechandoCupom_ECFDesligado", 6, 1, "F", false, false, 0, 0, false, false, "F", 2, 0, true, SEM_ECF_CUPOM},
        // Stage 7: the coupon was closed; the sale is completed.
        CasoQueda{"CupomFechado", 7, 1, "A", false, true, 0, 0, false, true, "F", 2, 0, false, ""},
        CasoQueda{"CupomFechado_HomologacaoTEF", 7, 1, "A", false, true, 0, 0, true, true, "C", 0, 1, false, ""},
        CasoQueda{"CupomFechado_HomologacaoTEFDesligado", 7, 1, "A", false, false, 0, 0, true, false, "A", 2, 0, true, SEM_ECF_CUPOM},
        // Stage 11: the coupon is open; the journal stays, the half-made counter sale is voided and
        // its open coupon cancelled on the printer.
        CasoQueda{"CupomAberto", 11, 1, "A", false, true, 0, 0, false, true, "C", 0, 1, true, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(QuedaTest, WithoutJournalHalfMadeSalesOfThisTerminalAreVoided)
{
    venda(hoje(), 20, 1, "A", 1, 1, 2);   // counter, open: voided
    venda(hoje(), 21, 1, "A", 2, 1, 1);   // another terminal's
    venda(hoje(), 22, 2, "A", 1, 1, 1);   // an open delivery order stays
    venda(hoje(), 23, 4, "T", 1, 1, 1);   // a tab card marked for voiding
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, false));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 20").asString(), "C");
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 21").asString(), "A");
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 22").asString(), "A");
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 23").asString(), "C");
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = 20 AND CCI_MOMENTO = 'Q' AND CCI_USUOPERADOR = 'SISTEMA' "
                  "AND CCI_USUGERENTE = 'SISTEMA' AND CCI_PDV = 1").asInteger(),
              2);
    // Terminal 0 (the daily update) voids every terminal's.
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 0, false));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = 21").asString(), "C");
}

// A counter sale cut while its items were being registered leaves its coupon open on the printer;
// voiding the sale cancels that coupon too. A printer that cannot tell stops the recovery with
// nothing written, so the sale is not voided while its coupon may stay open.
TEST_F(QuedaTest, TheOpenCouponOfAVoidedSaleIsCancelledOnThePrinter)
{
    struct Caso
    {
        const char *nome;
        bool ligado, cupomAberto;
        bool resultado;
        const char *situacao;
        int cancelamentos;
    };
    const Caso casos[] = {
        {"open coupon", true, true, true, "C", 1},
        {"no coupon open", true, false, true, "C", 0},
        {"printer off", false, true, false, "A", 0},
    };
    int controle = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++controle;
        venda(hoje(), controle, 1, "A", 1, 1, 2);
        ecf.ligado = c.ligado;
        ecf.cupomAberto = c.cupomAberto;
        ecf.cancelamentos = 0;
        const int coo = ecf.coo;
        if (!c.resultado)
            prompter.esperarMensagem(QString::fromUtf8(SEM_ECF_CUPOM));
        EXPECT_EQ(Untfuncoes::TratarQuedaSistema(hoje(), 1, true), c.resultado);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", controle}}).asString(),
                  QString::fromLatin1(c.situacao));
        EXPECT_EQ(ecf.cancelamentos, c.cancelamentos);
        EXPECT_EQ(ecf.coo, coo) << "an open coupon is cancelled in place, not the last closed one";
        // Once voided, the next start cancels nothing more.
        ecf.ligado = true;
        EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
        EXPECT_EQ(ecf.cancelamentos, c.resultado ? c.cancelamentos : 1);
        EXPECT_FALSE(ecf.cupomAberto);
    }
}

// The coupon the printer holds open belongs to a tab card of this terminal still open with that
// COO, whatever its day: a card opened on an earlier day the store has not closed keeps its coupon.
// A coupon no such sale owns is cancelled.
TEST_F(QuedaTest, AnOpenCouponIsKeptForTheOpenCardOfThisTerminalThatOwnsItOnAnyDay)
{
    const QDate ontem = hoje().addDays(-1);
    abrirDia(ontem);
    struct Caso
    {
        const char *nome;
        QDate dia;
        int pdv;
        int cooDiferenca; // the card's COO below the printer's
        int cancelamentos;
    };
    const Caso casos[] = {
        {"today's card", hoje(), 1, 0, 0},
        {"a card of an earlier open day", ontem, 1, 0, 0},
        {"an earlier day's card with another coupon", ontem, 1, 1, 1},
        {"another terminal's card", ontem, 2, 0, 1},
    };
    int controle = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++controle;
        venda(c.dia, controle, 4, "A", c.pdv, 1, 1);
        venda(hoje(), controle + 100, 1, "A", 1, 1, 1); // a counter sale the start voids: the open coupon is looked at
        executar("UPDATE VENDA SET VEN_COO = :COO WHERE VEN_CONTROLE = :V", {{"COO", QString::number(ecf.coo - c.cooDiferenca)}, {"V", controle}});
        ecf.cupomAberto = true;
        ecf.cancelamentos = 0;
        EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
        EXPECT_EQ(ecf.cancelamentos, c.cancelamentos);
        EXPECT_EQ(ecf.cupomAberto, c.cancelamentos == 0);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", controle}}).asString(), "A");
        EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join('|').toStdString();
        executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", {{"V", controle}});
    }
}

TEST_F(QuedaTest, AlteredJournalIsKeptAsideAndVoidingStillRuns)
{
    venda(hoje(), 10, 1, "A", 1, 1, 1);
    gravarJournal(3, 1, "100");
    QFile f(md.ArquivoControleOperacao());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("Etapa=7\n");
    f.close();
    prompter.esperarMensagem("O arquivo de Controle de Operação foi alterado. Portanto, não será possível realizar o controle de queda.");
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, false));
    EXPECT_TRUE(prompter.contem("O arquivo de Controle de Operação foi alterado."));
    EXPECT_FALSE(QFile::exists(md.ArquivoControleOperacao()));
    // Kept, not deleted: the only record of the interrupted step goes to the log folder.
    const QStringList guardados = QDir(md.PastaLog()).entryList({"ControleOperacao_*.TXT"}, QDir::Files);
    ASSERT_EQ(guardados.size(), 1);
    QFile guardado(QDir(md.PastaLog()).filePath(guardados[0]));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(guardado.readAll().endsWith("Etapa=7\n"));
    EXPECT_EQ(ecf.cancelamentos, 0);
    EXPECT_EQ(situacao(), "C");
}

TEST_F(QuedaTest, DeliveryFeeItemGoesBackToTheOrder)
{
    definirConfig("CFG_DELTIPOTXENTREGA", "P");
    definirConfig("CFG_DELPROCODTXENTREGA", "2");
    venda(hoje(), 10, 2, "A", 1, 1, 1);
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 10)", {{"D", hoje()}});
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, "
             "VIT_CANCELADO, VIT_CANCITEM, VIT_CF) VALUES (1, :D, 10, 2, 2, 1, 1, 7.5, 'N', 'N', 'S')", {{"D", hoje()}});
    gravarJournal(7, 2, "100");
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, false));
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = 10").asCurrency(), Currency::fromString("7.5"));
    EXPECT_EQ(ler("SELECT VIT_CANCELADO || VIT_CANCITEM || VIT_CF FROM VENDAITEM WHERE VEN_CONTROLE = 10 AND VIT_NUMLANCTO = 2").asString(),
              "SSN");
}

TEST_F(QuedaTest, DeliveryDispatchResumesFromTheStepReached)
{
    venda(hoje(), 10, 2, "A", 1, 1, 1);
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 10)", {{"D", hoje()}});
    QStringList passos;
    auto &srv = Untfuncoes::QuedaServicos::instancia();
    srv.imprimirDadosClienteDelivery = [&](bool, bool, bool, bool) { passos << "cliente"; };
    srv.enviarTRP = [&](bool, const QTime &) { passos << "producao"; };
    srv.imprimirDepto = [&](bool, bool, bool) { passos << "cozinha"; };
    ecf.ligado = false;
    gravarJournal(8, 2, "100");
    prompter.esperarMensagem("O sistema foi interrompido durante a impressão de uma Conferência. Para continuar, o sistema "
                             "precisa fazer comunicação com a impressora fiscal.");
    EXPECT_FALSE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
    EXPECT_TRUE(prompter.contem("O sistema foi interrompido durante a impressão de uma Conferência."));
    EXPECT_TRUE(passos.isEmpty());
    ecf.ligado = true;
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
    EXPECT_EQ(passos, (QStringList{"cliente", "producao", "cozinha"}));
    EXPECT_FALSE(QFile::exists(md.ArquivoControleOperacao()));
    // Interrupted after the production step: only the kitchen tickets are left.
    passos.clear();
    ecf.ligado = false; // not needed from stage 9 on
    gravarJournal(10, 2, "100");
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true));
    EXPECT_EQ(passos, QStringList{"cozinha"});
    EXPECT_EQ(situacao(), "A");
    srv = Untfuncoes::QuedaServicos();
}

// The customer slip printed again is the one of the step that was interrupted: a sale closing's
// is the sale's own, the dispatch's carries the pre-order's lines.
TEST_F(QuedaTest, TheCustomerSlipPrintedAgainIsTheInterruptedSteps)
{
    venda(hoje(), 10, 2, "A", 1, 1, 1);
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 10)", {{"D", hoje()}});
    definirConfig("CFG_DELIMPCONFRELGERENCIAL", "S");
    auto &srv = Untfuncoes::QuedaServicos::instancia();
    srv.enviarTRP = [](bool, const QTime &) {};
    srv.imprimirDepto = [](bool, bool, bool) {};
    const struct
    {
        const char *nome;
        QMap<QString, QString> operacao;
        const char *esperado; // keep the input block, management report, pre-order lines
    } casos[] = {
        {"dispatch", {}, "false true true"},
        {"closing", {{Untmd::kOrigemDadosCliente, Untmd::kOrigemFechamento}}, "false true false"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QString chamada;
        srv.imprimirDadosClienteDelivery = [&chamada](bool manter, bool rel, bool pre, bool) {
            chamada = QStringList{manter ? "true" : "false", rel ? "true" : "false", pre ? "true" : "false"}.join(' ');
        };
        gravarJournal(8, 2, "", c.operacao);
        EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true)) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(chamada, QString::fromLatin1(c.esperado));
        EXPECT_FALSE(QFile::exists(md.ArquivoControleOperacao()));
    }
    srv = Untfuncoes::QuedaServicos();
}

// A dispatch interrupted at its customer slip, on a terminal where nobody provides the slip, the
// production sending or the kitchen tickets: each step the journal asks for is told to the
// operator and the log names its hook; the recovery still finishes the dispatch.
TEST_F(QuedaTest, DispatchStepsWithoutTheirProviderAreToldAndLogged)
{
    venda(hoje(), 10, 2, "A", 1, 1, 1);
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 10)", {{"D", hoje()}});
    Untfuncoes::QuedaServicos::instancia() = Untfuncoes::QuedaServicos();
    QFile::remove(md.ArquivoLogGeral());
    const char *const avisos[] = {"A reimpressão dos dados do cliente do delivery", "O reenvio à produção",
                                  "A reimpressão dos tickets de produção"};
    for (const char *a : avisos)
        prompter.esperarMensagem(QString::fromUtf8(a) + QStringLiteral(" ainda não está disponível neste terminal."));
    gravarJournal(8, 2, "100");
    EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true)) << prompter.textos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(md.ArquivoControleOperacao()));
    QFile log(md.ArquivoLogGeral());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    for (const char *gancho : {"Untfuncoes::QuedaServicos.imprimirDadosClienteDelivery", "Untfuncoes::QuedaServicos.enviarTRP",
                               "Untfuncoes::QuedaServicos.imprimirDepto"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(gancho))) << gancho << "\n" << linhas.toStdString();
}

// A dispatch interrupted after its production rows reached the display: they are not sent again.
TEST_F(QuedaTest, DispatchSendsProductionOnlyWhenNoRowIsStillOpen)
{
    struct Caso { const char *nome; bool tabela; const char *situacao; int vitTrp; bool enviada; }; // tabela: a row on the display
    const Caso casos[] = {
        {"no production row", false, "", 1, true},
        {"row still open", true, "A", 1, false},
        {"rows finished", true, "F", 1, true},
        {"item not routed to production", true, "A", 0, true},
    };
    auto &srv = Untfuncoes::QuedaServicos::instancia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar("DELETE FROM VENDAITEM");
        executar("DELETE FROM VENDADELIVERY");
        executar("DELETE FROM VENDA");
        // The production display's rows of the sale.
        executar("DELETE FROM TRP");
        if (c.tabela)
            executar("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                     "TRP_SITUACAO) VALUES (1, 1, 1, 1, :D, 10, 1, :S)",
                     {{"D", hoje()}, {"S", QString::fromLatin1(c.situacao)}});
        venda(hoje(), 10, 2, "A", 1, 1, 1);
        executar("UPDATE VENDAITEM SET VIT_TRP = :T", {{"T", c.vitTrp}});
        executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 10)", {{"D", hoje()}});
        QStringList passos;
        srv.enviarTRP = [&](bool, const QTime &) { passos << "producao"; };
        srv.imprimirDepto = [&](bool, bool, bool) { passos << "cozinha"; };
        gravarJournal(9, 2, "100");
        EXPECT_TRUE(Untfuncoes::TratarQuedaSistema(hoje(), 1, true)) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(passos, c.enviada ? (QStringList{"producao", "cozinha"}) : (QStringList{"cozinha"}));
        EXPECT_FALSE(QFile::exists(md.ArquivoControleOperacao()));
    }
    srv = Untfuncoes::QuedaServicos();
}

TEST_F(QuedaTest, RunsAtStartWhileTheTerminalsCashRegisterIsOpen)
{
    RegistrarCaixa(); // as the program's start does
    auto &gancho = TMDGanchos::instancia().tratarQuedaSistema;
    ASSERT_TRUE(bool(gancho));
    venda(hoje(), 10, 1, "A", 1, 1, 1);
    md.dCAI_DATA = QDate();
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'R'");
    gancho(md);
    EXPECT_EQ(situacao(), "A"); // no open cash register: nothing to do
    executar("UPDATE CAIXA SET CAI_SITUACAO = 'A'");
    gancho(md);
    EXPECT_EQ(md.dCAI_DATA, hoje());
    EXPECT_EQ(situacao(), "C");
}

} // namespace
