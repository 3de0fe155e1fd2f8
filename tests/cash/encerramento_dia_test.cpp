// The day closing of a 24-hour store terminal by terminal, the printers without Z-reduction data
// and the checks of the terminal choice, on the demo store.
#include "CaixaFixture.h"

#include "cash/FechamentoDia.h"
#include "cash/ReducaoZPendente.h"
#include "cash/SelecaoPDV.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "kit/Untfuncoes_travas.h"
#include "support/Apoio.h"

namespace {

using Apoio::dma;

// The daily update's own question. The text must match the program's to the character, including
// the \r line breaks, because the tests use it to pick the question they answer.
QString confirmacao(const QDate &d)
{
    return QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + dma(d)
         + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + dma(d) + QStringLiteral("?");
}

QString sucesso(const QDate &d)
{
    return QStringLiteral("Atualização do dia ") + dma(d) + QStringLiteral(" realizada com sucesso.");
}

// The question for a single terminal, asked before the store's own confirmation when that terminal
// is the last one.
QString perguntaPDV(const QDate &d, int pdv)
{
    return QStringLiteral("Confirma o encerramento do dia ") + dma(d) + QStringLiteral(" do PDV ") + QString::number(pdv)
         + QStringLiteral("?");
}

// A 24-hour store with yesterday and today open; terminals 1 and 2 worked yesterday and closed
// their openings.
class Encerramento24hTest : public CaixaFixture
{
protected:
    // The base set-up runs first because the statements after it need its database and prompter.
    // The services replaced at the end belong to a shared instance, so the functions found there
    // are kept for TearDown.
    void SetUp() override
    {
        CaixaFixture::SetUp();
        // Gives the user GERENTE access to the daily update, which the closing of the store's day
        // goes through.
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'GERENTE', 'AtualizacaoDiaria', '2')"));
        // Enciphered, as the program expects to read it. Together with the two open days below, it
        // puts the store in 24-hour mode.
        definirConfig(QStringLiteral("CFG_LOJA24H"),
                      Untfuncoes::Criptografar(QStringLiteral("S"), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
        abrirDia(ontem());
        abrirDia(hoje());
        for (int pdv : {1, 2}) {
            diaPDV(ontem(), pdv, "S");
            abrirCaixa(ontem(), pdv, 1, QStringLiteral("F"));
        }
        // The progress message may appear any number of times and is not part of what these tests
        // check.
        prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
        AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
        m_escolher = srv.escolherPDV.funcao();
        m_reducaoZ = srv.reducaoZPendente.funcao();
        // Stands in for the screen where the operator picks a terminal. It counts its calls and
        // answers with escolhido; the value 0 means that the operator left without choosing.
        srv.escolherPDV = [this](int &pdv) {
            ++escolhas;
            pdv = escolhido;
            return escolhido > 0;
        };
        // Records the date and terminal of each check and lets the closing go on, so the tests can
        // tell which printers were asked about and when.
        srv.reducaoZPendente = [this](const QDate &d, int pdv) {
            consultasZ.push_back({d, pdv});
            return true;
        };
    }
    // The replacements capture this test object. They must be taken out of the shared instance
    // before the object is gone, or a later test would call into a destroyed one.
    void TearDown() override
    {
        AtualizacaoDiariaServicos &srv = AtualizacaoDiariaServicos::instancia();
        srv.escolherPDV = m_escolher;
        srv.reducaoZPendente = m_reducaoZ;
        CaixaFixture::TearDown();
    }
    static QDate ontem() { return hoje().addDays(-1); }
    void diaPDV(const QDate &d, int pdv, const char *aberto)
    {
        executar(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, :P, :A)"),
                 {{"D", d}, {"P", pdv}, {"A", QString::fromLatin1(aberto)}});
    }
    // Reads S or N from the terminal's day row, by default yesterday's, which is the day these
    // tests close.
    QString abertoPDV(int pdv, const QDate &d = ontem())
    {
        return ler(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAOPDV WHERE CAI_DATA = :D AND PDV_CODIGO = :P"), {{"D", d}, {"P", pdv}})
            .asString();
    }
    QString abertoDia(const QDate &d)
    {
        return ler(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", d}}).asString();
    }
    qint64 contar(const QString &sql, const SqlParams &p = {}) { return ler(sql, p).asInteger(); }

    int escolhido = 0;
    int escolhas = 0;
    // One entry per check of the printers, in call order. Terminal 0 in an entry stands for all
    // the printers of the day.
    std::vector<std::pair<QDate, int>> consultasZ;

private:
    decltype(AtualizacaoDiariaServicos::escolherPDV)::Funcao m_escolher;
    decltype(AtualizacaoDiariaServicos::reducaoZPendente)::Funcao m_reducaoZ;
};

// The first terminal closes only its own day row; the last one closes the store's day through the
// daily update. The printers' Z data is checked for every terminal but the last.
TEST_F(Encerramento24hTest, TerminalsCloseOneByOneAndTheLastClosesTheStoreDay)
{
    // Turns on the check for printers without Z data; what it was asked is read from consultasZ.
    definirConfig(QStringLiteral("CFG_REDZVALIDARDADOSNAOCAPT"), QStringLiteral("S"));
    prompter.responder(true, perguntaPDV(ontem(), 2));
    Untfuncoes::EncerramentoDia(2);
    // Terminal 2 is closed but terminal 1 is not, so the store's day must stay open.
    EXPECT_EQ(abertoPDV(2), "N");
    EXPECT_EQ(abertoPDV(1), "S");
    EXPECT_EQ(abertoDia(ontem()), "S");
    // The terminal came as an argument, so the choice screen was not needed.
    EXPECT_EQ(escolhas, 0);
    ASSERT_EQ(consultasZ.size(), 1u);
    EXPECT_EQ(consultasZ[0], std::make_pair(ontem(), 2));

    // From the menu (terminal 0) the operator chooses this computer's own terminal, the last one.
    escolhido = 1;
    // Closing the last terminal asks twice, first for the terminal and then for the store's day,
    // and ends with the success message.
    prompter.responder(true, perguntaPDV(ontem(), 1)).responder(true, confirmacao(ontem())).esperarMensagem(sucesso(ontem()));
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(escolhas, 1);
    // The last terminal's closing does not ask for its printer; the daily update then checks
    // every printer of the day.
    ASSERT_EQ(consultasZ.size(), 2u);
    EXPECT_EQ(consultasZ[1], std::make_pair(ontem(), 0));
    EXPECT_EQ(abertoPDV(1), "N");
    EXPECT_EQ(abertoDia(ontem()), "N");
    // Closing yesterday must leave today untouched, since both days were open.
    EXPECT_EQ(abertoDia(hoje()), "S");
}

// With no terminal of the older day open, the store's day closes at once; what belongs to the
// day still open (its withdrawal numbers, its pre-sales, its open sales moved there) stays.
TEST_F(Encerramento24hTest, OlderDayWithoutOpenTerminalClosesAndKeepsTheOpenDaysRows)
{
    executar(QStringLiteral("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N'"));
    // An open sale dated yesterday. The update must ask about it and, once confirmed, carry it to
    // today instead of deleting it.
    venda(ontem(), 7, 2, QStringLiteral("A"), 1, 1);
    // The same kind of row is written for both days, so that a delete without a date filter would
    // show.
    for (const QDate &d : {ontem(), hoje()})
        executar(QStringLiteral("INSERT INTO SANGRIAAUX (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE) VALUES (1, :D, 1)"), {{"D", d}});
    executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_SITUACAO) VALUES (1, 1, :D, 'F')"), {{"D", ontem()}});
    executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_SITUACAO) VALUES (1, 2, :D, 'A')"), {{"D", hoje()}});
    // First the usual confirmation, then the question on the open delivery order; both are
    // answered yes and the closing goes on.
    prompter.responder(true, confirmacao(ontem()))
        .responder(true, QStringLiteral("Foi constatado o seguinte:\r- há pedido aberto (venda Delivery)\r\rDeseja encerrar o dia mesmo assim?"))
        .esperarMensagem(sucesso(ontem()));
    Untfuncoes::EncerramentoDia(0);
    ASSERT_EQ(prompter.questoes.size(), 2u);
    EXPECT_EQ(prompter.questoes[1].botao, 1) << "the open sales' question proposes \"Sim\", as the store's procedure has it";
    // No terminal was left to choose from, so the choice screen was skipped although the call came
    // with terminal 0.
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(abertoDia(ontem()), "N");
    EXPECT_EQ(abertoDia(hoje()), "S");
    // The sale is gone from yesterday and is found once under today, still open, so it was moved
    // and not copied or closed.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D"), {{"D", ontem()}}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D AND VEN_SITUACAO = 'A'"), {{"D", hoje()}}), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SANGRIAAUX WHERE CAI_DATA = :D"), {{"D", ontem()}}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SANGRIAAUX WHERE CAI_DATA = :D"), {{"D", hoje()}}), 1);
    // Yesterday's finished pre-sale is removed, while today's open one is kept.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PREVENDA WHERE PRV_CONTROLE = 1")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PREVENDA WHERE PRV_CONTROLE = 2")), 1);
}

// Each refusal says why, leaves the terminal's day open and lets go of what it took.
TEST_F(Encerramento24hTest, RefusalsKeepTheTerminalsDayOpenAndReleaseTheLocks)
{
    {
        Untfuncoes::ArquivoTrava emUso;
        // Holds the window lock of terminal 2, as the program does while it runs there. It is
        // released in the same block so that the next refusal has a single cause.
        ASSERT_TRUE(Untfuncoes::TravarJanela(2, QStringLiteral("MENDRO"), emUso, md.sPathINI));
        prompter.esperarMensagem(QStringLiteral("PDV em uso.\r\rVá até o PDV 2 e finalize o sistema."));
        Untfuncoes::EncerramentoDia(2);
        Untfuncoes::DestravarJanela(2, QStringLiteral("MENDRO"), emUso);
    }
    {
        Untfuncoes::ArquivoTrava outro;
        // Holds the lock of the closing itself, as if somebody else were closing the day at
        // another terminal.
        ASSERT_TRUE(Untfuncoes::TravarModulo(QStringLiteral("EncerramentoDia"), outro, md.sPathINI));
        prompter.esperarMensagem(QStringLiteral("Existe outra pessoa realizando o encerramento de dia em outro PDV. Por favor, aguarde um "
                                                "momento e tente novamente."));
        Untfuncoes::EncerramentoDia(2);
        Untfuncoes::DestravarModulo(outro);
    }
    // An opening reduced on an earlier date holds the terminal, whatever day is closing.
    abrirCaixa(hoje().addDays(-3), 2, 1, QStringLiteral("R"));
    prompter.esperarMensagem(QStringLiteral("NÃO SERÁ POSSÍVEL ENCERRAR ESSE PDV.\rFoi constatado o seguinte:\r"
                                            "- O PDV 2 está reduzido (pendente fechamento de caixa)."));
    Untfuncoes::EncerramentoDia(2);
    // Puts the reduced opening back to closed. Otherwise the steps below would stop at the same
    // refusal before reaching their own.
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F'"));

    // Answering no to the question ends the closing without any message.
    prompter.responder(false, perguntaPDV(ontem(), 2));
    Untfuncoes::EncerramentoDia(2);

    // A terminal that holds no open day; leaving the choice ends at once.
    prompter.esperarMensagem(QStringLiteral("Não há nenhum dia em aberto para esse PDV."));
    // Terminal 3 has no day row in this set-up, so it is refused before any question.
    Untfuncoes::EncerramentoDia(3);
    escolhido = 0;
    Untfuncoes::EncerramentoDia(0);
    // Of all the calls in this test, just the last one came without a terminal, so the choice was
    // shown once.
    EXPECT_EQ(escolhas, 1);

    EXPECT_EQ(abertoPDV(2), "S");
    EXPECT_EQ(abertoDia(ontem()), "S");
    // Nothing stayed held.
    Untfuncoes::ArquivoTrava marca, modulo;
    // If one of the refusals above had kept its lock, taking it again here would fail.
    EXPECT_TRUE(Untfuncoes::TravarJanela(2, QStringLiteral("MENDRO"), marca, md.sPathINI));
    EXPECT_TRUE(Untfuncoes::TravarModulo(QStringLiteral("EncerramentoDia"), modulo, md.sPathINI));
}

// A normal store closes its day only while no other terminal runs the program.
TEST_F(CaixaFixture, DailyUpdateRefusedWhileAnotherTerminalRunsTheProgram)
{
    executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                            "VALUES (1, 'GERENTE', 'AtualizacaoDiaria', '2')"));
    abrirDia(hoje());
    Untfuncoes::ArquivoTrava emUso;
    // The lock stands for the program running at terminal 3.
    ASSERT_TRUE(Untfuncoes::TravarJanela(3, QStringLiteral("MENDRO"), emUso, md.sPathINI)); // the waiter terminal is running
    prompter.esperarMensagem(QStringLiteral("Não será possível fazer a Atualização Diária, pois há outro terminal acessando o sistema "
                                            "e isto não é permitido."));
    Untfuncoes::EncerramentoDia(0);
    // The refusal comes before anything is written, so the day is still open and the second
    // attempt below can close it.
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", hoje()}}).asString(), "S");
    // While the lock is held the answer is true if terminal 3 is left out of the search; after the
    // release it is true without leaving any out.
    EXPECT_TRUE(Untfuncoes::AcessandoModoExclusivo(1, 3)); // the one it holds left out
    Untfuncoes::DestravarJanela(3, QStringLiteral("MENDRO"), emUso);
    EXPECT_TRUE(Untfuncoes::AcessandoModoExclusivo(1));

    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter.responder(true, confirmacao(hoje())).esperarMensagem(sucesso(hoje()));
    Untfuncoes::EncerramentoDia(0);
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", hoje()}}).asString(), "N");
}

// The printers of the store's active terminals without stored Z data for the date, and whether
// each sold on it.
class ReducaoZTest : public CaixaFixture
{
protected:
    // Adds a printer to terminal 2 and another to terminal 3, then makes terminal 3 inactive, so
    // its printer has to be missing from the lists. The entry function is kept because the derived
    // tests replace it in a shared instance.
    void SetUp() override
    {
        CaixaFixture::SetUp();
        executar(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) "
                                "VALUES (1, 'EP000000000000000002', 2, 5, 2, 'TM-T81')"));
        executar(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) "
                                "VALUES (1, 'GA000000000000000003', 3, 1, 3, 'MP-4200 TH FI')"));
        executar(QStringLiteral("UPDATE CADPDV SET PDV_ATIVO = 'N' WHERE PDV_CODIGO = 3"));
        m_lancto = ReducaoZServicos::instancia().lanctoDadosRZ.funcao();
    }
    void TearDown() override
    {
        ReducaoZServicos::instancia().lanctoDadosRZ = m_lancto;
        CaixaFixture::TearDown();
    }
    // Lists today's printers without Z data; 0 takes every terminal and another number just that
    // one. A failed query is reported here, so the tests look at the list alone.
    std::vector<ECFSemReducaoZ> listar(int pdv)
    {
        std::vector<ECFSemReducaoZ> l;
        EXPECT_TRUE(ReducaoZPendente::Listar(md, hoje(), pdv, l));
        return l;
    }
    decltype(ReducaoZServicos::lanctoDadosRZ)::Funcao m_lancto;
};

TEST_F(ReducaoZTest, ListsActiveTerminalsPrintersWithoutTheDaysData)
{
    venda(hoje(), 1, 1, QStringLiteral("F"), 1, 1);
    // Ties the sale to the printer of terminal 1 by its serial number. That is what makes
    // MOVIMENTO say SIM for it, while the printer of terminal 2 has no sale and says NÃO.
    executar(QStringLiteral("UPDATE VENDA SET VEN_NUMSERIE = 'BE0000000SIM00000001'"));
    std::vector<ECFSemReducaoZ> l = listar(0);
    ASSERT_EQ(l.size(), 2u); // terminal 3 is inactive
    EXPECT_EQ(l[0].ECF_NUMSERIE, "BE0000000SIM00000001");
    EXPECT_EQ(l[0].MOVIMENTO, "SIM");
    EXPECT_EQ(l[1].PDV_CODIGO, 2);
    EXPECT_EQ(l[1].MOVIMENTO, "NÃO");
    EXPECT_EQ(listar(2).size(), 1u);

    // Stored data of the day (not of another day) takes the printer off the list.
    executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ) "
                            "VALUES (1, 1, :D, 'BE0000000SIM00000001', 1)"),
             {{"D", hoje()}});
    // This row is dated yesterday, so the printer of terminal 2 must stay on today's list. The row
    // before it, dated today, takes out the printer of terminal 1.
    executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ) "
                            "VALUES (1, 2, :D, 'EP000000000000000002', 1)"),
             {{"D", hoje().addDays(-1)}});
    l = listar(0);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].PDV_CODIGO, 2);
}

// One combination of the two settings, the result of the manual entry and whether the printer
// sold, with the decision expected from them.
struct CasoZ
{
    const char *nome;
    const char *abrirInclusao;   // CFG_REDZABRIRINCLUSAO
    const char *permitir;        // CFG_REDZPERMITIRENCERRARSEMDADO
    int entrada;                 // -1 no entry screen, 0 the entry stores nothing, 1 it stores the data
    bool vendeu;                 // the printer sold on the day
    bool continua;
};

class ReducaoZRegraTest : public ReducaoZTest, public ::testing::WithParamInterface<CasoZ>
{
};

// Gives Continuar a list with one printer and checks three things: whether the closing may go on,
// which messages appear and whether the entry was opened.
TEST_P(ReducaoZRegraTest, GoesOnOnlyAsTheStoreAllows)
{
    const CasoZ &c = GetParam();
    definirConfig(QStringLiteral("CFG_REDZABRIRINCLUSAO"), QString::fromLatin1(c.abrirInclusao));
    definirConfig(QStringLiteral("CFG_REDZPERMITIRENCERRARSEMDADO"), QString::fromLatin1(c.permitir));
    QStringList series;
    if (c.entrada >= 0)
        ReducaoZServicos::instancia().lanctoDadosRZ = [&](const QString &s, const QDate &, bool &vendas) {
            series << s;
            vendas = true;
            return c.entrada == 1;
        };
    else
        ReducaoZServicos::instancia().lanctoDadosRZ = nullptr;
    // Asking for terminal 1 gives a list with a single printer, so one call of the entry is the
    // most that can happen.
    std::vector<ECFSemReducaoZ> l = listar(1);
    ASSERT_EQ(l.size(), 1u);
    // Set by hand instead of through sales: Continuar takes the movement from the list it
    // receives.
    l[0].MOVIMENTO = c.vendeu ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    const bool abre = QString::fromLatin1(c.abrirInclusao) == QLatin1String("S");
    // The entry is wanted but no function is set, so its absence is announced. The closing may
    // still go on afterwards if the printer did not sell.
    if (abre && c.entrada < 0)
        prompter.esperarMensagem(QStringLiteral("A inclusão manual dos dados de Redução Z ainda não está disponível."));
    if (!c.continua)
        prompter.esperarMensagem(QStringLiteral("Não será permitido realizar o Encerramento de Dia enquando não existir os dados de "
                                                "Redução Z de todos os ECF."));
    EXPECT_EQ(ReducaoZPendente::Continuar(md, hoje(), l), c.continua);
    // The entry opens once when the setting asks for it and a function exists. With the setting at
    // N it must stay closed even though a function is there.
    EXPECT_EQ(series.size(), abre && c.entrada >= 0 ? 1 : 0);
}

// With entry off, the permission alone decides. With entry on, stored data is enough, and a failed
// entry falls back on the permission. With the screen missing and no permission, a printer that
// sold blocks the closing and an idle one does not.
INSTANTIATE_TEST_SUITE_P(
    Regras, ReducaoZRegraTest,
    ::testing::Values(CasoZ{"NoEntryNotAllowed", "N", "N", 1, true, false}, CasoZ{"NoEntryAllowed", "N", "S", 1, true, true},
                      CasoZ{"EntryStoresTheData", "S", "N", 1, true, true}, CasoZ{"EntryStoresNothing", "S", "N", 0, true, false},
                      CasoZ{"EntryFailsButAllowed", "S", "S", 0, true, true},
                      CasoZ{"EntryScreenMissingPrinterSold", "S", "N", -1, true, false},
                      CasoZ{"EntryScreenMissingPrinterIdle", "S", "N", -1, false, true}),
    [](const auto &info) { return std::string(info.param.nome); });

// The terminal typed in the choice: refused with its message, or the terminal.
struct CasoPDV
{
    const char *nome;
    const char *texto;
    bool touch;
    int esperado;
    const char *mensagem; // null: accepted
    // True when the message must come in the system's own message box instead of the program's.
    bool caixaSistema;
};

class SelecaoPDVTest : public CaixaFixture, public ::testing::WithParamInterface<CasoPDV>
{
};

// Validates the typed text and checks the terminal returned, where 0 stands for a refusal, as well
// as the kind of box the message was shown in.
TEST_P(SelecaoPDVTest, TypedTerminalIsCheckedAgainstTheStore)
{
    const CasoPDV &c = GetParam();
    if (c.mensagem)
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
    EXPECT_EQ(SelecaoPDV::Validar(md, QString::fromLatin1(c.texto), c.touch), c.esperado);
    if (c.mensagem) {
        ASSERT_EQ(prompter.mensagens.size(), 1u);
        EXPECT_EQ(prompter.mensagens[0].caixaSistema, c.caixaSistema);
    }
}

// The same text can be refused differently by keyboard and by touch: 0 is "não encontrado" on the
// keyboard and "inválido" on the touch screen. A leading zero is accepted, so 02 gives 2. The
// fourteen digits do not fit a 32-bit integer and must end as not found, not as some other
// terminal's number.
INSTANTIATE_TEST_SUITE_P(
    Casos, SelecaoPDVTest,
    ::testing::Values(CasoPDV{"Known", "2", false, 2, nullptr, false}, CasoPDV{"KnownTouch", "02", true, 2, nullptr, false},
                      CasoPDV{"Empty", "", false, 0, "PDV inválido.", true}, CasoPDV{"EmptyTouch", "", true, 0, "PDV inválido.", true},
                      CasoPDV{"ZeroKeyboard", "0", false, 0, "PDV não encontrado.", false},
                      CasoPDV{"ZeroTouch", "0", true, 0, "PDV inválido.", false},
                      CasoPDV{"Unknown", "99", false, 0, "PDV não encontrado.", false},
                      CasoPDV{"BeyondTheFieldTouch", "99999999999999", true, 0, "PDV não encontrado.", false}),
    [](const auto &info) { return std::string(info.param.nome); });

// Starts with no terminal row, so the list is empty: the message appears and the result is true,
// telling the caller to stop.
TEST_F(CaixaFixture, TerminalsWithAnOpenDayOrNoneSaid)
{
    prompter.esperarMensagem(QStringLiteral("Não existe nenhum PDV com dia em aberto."));
    EXPECT_TRUE(SelecaoPDV::AvisarSemAbertos(SelecaoPDV::ListarAbertos(md)));
    abrirDia(hoje());
    executar(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 2, 'S')"),
             {{"D", hoje()}});
    // Terminal 1 has a row for the same day, but closed, so it must not be offered; terminal 2 is
    // the one left.
    executar(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 1, 'N')"),
             {{"D", hoje()}});
    const std::vector<PDVDiaAberto> l = SelecaoPDV::ListarAbertos(md);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].PDV_CODIGO, 2);
    EXPECT_EQ(l[0].PDV_DESCRICAO, "Retaguarda");
    // With a terminal in the list the result is false and no further message is expected.
    EXPECT_FALSE(SelecaoPDV::AvisarSemAbertos(l));
}

} // namespace
