/*
 * Checks the rules on the cash date: which date an opening may take, what the terminal's own day
 * rows add, when the day closing falls due and how the open interval and the 24-hour mode are
 * read. The tests write day rows and openings through the fixture, declare the messages they
 * expect on the prompter, call the code under test, then compare the result, the texts and the
 * fields left in md. Expected messages have to be declared before the call that shows them. Dates
 * are offsets from hoje(), so the cases hold on whatever day they run. Several results go through
 * md and the TMDCaixa instance, which is why some tests first fill a field with a wrong value to
 * prove that the call replaces it.
 */
#include "CaixaFixture.h"

#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "support/Apoio.h"

namespace {

using Apoio::dma;

// One opening attempt against a set of day rows. The offsets count days from today, so {-1, true}
// is yesterday still open and {0, false} is today already closed. The refusal text is compared by
// its beginning, which leaves out the dates that follow it.
struct CasoData
{
    const char *nome;
    int diasAtras;          // the store's day rows: {offset from today, open?}
    std::vector<std::pair<int, bool>> dias;
    bool loja24h;
    int aberturaOffset;     // opening date, days from today
    bool passa;
    const char *inicio;     // how the refusal begins
};

class DataCaixaTest : public CaixaFixture, public ::testing::WithParamInterface<CasoData>
{
};

// Builds the day rows, works out the open interval from them as a caller would, and checks both
// the answer and the number of messages.
TEST_P(DataCaixaTest, RefusesWithItsMessage)
{
    const CasoData &c = GetParam();
    for (auto [offset, aberto] : c.dias)
        abrirDia(hoje().addDays(offset), QString::fromLatin1(aberto ? "S" : "N"));
    md.bCFG_LOJA24H = c.loja24h;
    if (!c.passa)
        prompter.esperarMensagemContendo(QString::fromUtf8(c.inicio));
    QDate d1, d2;
    int abertos = 0;
    // d1 ends as the oldest open day and d2 as the newest; closed rows do not count. With {-2,
    // open} and {-1, open}, d1 is two days ago, d2 is yesterday and abertos is 2. With no open row
    // both dates stay invalid.
    for (auto [offset, aberto] : c.dias)
        if (aberto) {
            const QDate d = hoje().addDays(offset);
            if (!d1.isValid() || d < d1) d1 = d;
            if (!d2.isValid() || d > d2) d2 = d;
            ++abertos;
        }
    // The two flags say "no day open" and "two days open". With a single open day both are false,
    // and d1 and d2 are the same date.
    const bool ok = Untfuncoes::ValidaDataCaixa(1, abertos == 0, abertos == 2, hoje().addDays(c.aberturaOffset), d1, d2);
    EXPECT_EQ(ok, c.passa);
    if (c.passa) {
        EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    } else {
        // A refusal must stop at the first broken rule: a second message would fail here even if
        // the first one were right.
        ASSERT_EQ(prompter.mensagens.size(), 1u);
        EXPECT_TRUE(prompter.textos().first().startsWith(QString::fromUtf8(c.inicio)))
            << prompter.textos().first().toStdString();
    }
}

// Neighbouring cases mark the limits. In a 24-hour store with one day open, an opening one day
// after it passes (-1 open, opening 0), but two days after it is refused (-2 open, opening 0).
// With two days open (-2 and -1), an opening today is refused because it is later than the newest
// open day. A closed row dated tomorrow makes today earlier than the last day.
INSTANTIATE_TEST_SUITE_P(
    Regras, DataCaixaTest,
    ::testing::Values(
        CasoData{"PrimeiroDia", 0, {}, false, 0, true, ""},
        CasoData{"DataDiferenteDoComputador", 0, {}, false, 1, false, "A data de abertura ("},
        CasoData{"AnteriorAoUltimoDia", 0, {{1, false}}, false, 0, false,
                 "DATA INVÁLIDA.\rA data de abertura ("},
        CasoData{"DiaJaEncerrado", 0, {{0, false}}, false, 0, false,
                 "DIA ENCERRADO.\rJá foi feito o encerramento de dia da data: "},
        // A normal store whose day was left open since yesterday: the opening takes that day,
        // which is not the computer's date.
        CasoData{"DiaAbertoHaMaisDe24Horas", 0, {{-1, true}}, false, -1, false, "A data de abertura ("},
        CasoData{"DiaAbertoDeHojeLojaNormal", 0, {{0, true}}, false, 0, true, ""},
        CasoData{"Loja24hAlemDoDiaSeguinte", 0, {{-2, true}}, true, 0, false,
                 "DATA INVÁLIDA.\rA data de abertura pode ser no máximo o dia seguinte"},
        CasoData{"Loja24hDiaSeguinte", 0, {{-1, true}}, true, 0, true, ""},
        CasoData{"Loja24hDuasDatasAbertas", 0, {{-2, true}, {-1, true}}, true, 0, false,
                 "DATA INVÁLIDA.\rA data de abertura não pode ser superior à maior data"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The parameterized cases look at how a refusal begins; this one checks the whole text, including
// the first date offered, which is the day after the closed one.
TEST_F(CaixaFixture, ClosedDayOffersTomorrow)
{
    abrirDia(hoje(), QStringLiteral("N"));
    prompter.esperarMensagem(QStringLiteral("DIA ENCERRADO.\rJá foi feito o encerramento de dia da data: ") + dma(hoje())
                             + QStringLiteral(".\rÉ possível abrir o caixa com data a partir de ") + dma(hoje().addDays(1)) + ".");
    // No day is open, so the first flag is true and the interval is passed as two invalid dates.
    EXPECT_FALSE(Untfuncoes::ValidaDataCaixa(1, true, false, hoje(), QDate(), QDate()));
    EXPECT_TRUE(prompter.contem(QStringLiteral("É possível abrir o caixa com data a partir de ") + dma(hoje().addDays(1))));
}

// Yesterday is open for the store and for terminal 1, but the terminal's row for today is already
// closed. Opening today is therefore wrong for two reasons, and one call reports both: first the
// older day not closed, then the chosen day already closed.
TEST_F(CaixaFixture, TerminalDayRowsOf24HourStore)
{
    abrirDia(hoje().addDays(-1));
    executar("INSERT INTO CAIXASITUACAOPDV VALUES (1, :D, 1, 'S')", {{"D", hoje().addDays(-1)}});
    executar("INSERT INTO CAIXASITUACAOPDV VALUES (1, :D, 1, 'N')", {{"D", hoje()}});
    md.bCFG_LOJA24H = true;
    prompter.esperarMensagem(QStringLiteral("O DIA ") + dma(hoje().addDays(-1))
                             + QStringLiteral(" NÃO FOI ENCERRADO PARA ESTE PDV.\rPortanto, realize o encerramento de dia desta data para o PDV 1."))
        .esperarMensagem(QStringLiteral("DIA ENCERRADO PARA ESTE PDV.\rJá foi feito o encerramento de dia desta data para o PDV 1."));
    EXPECT_FALSE(Untfuncoes::ValidaDataCaixa(1, false, false, hoje(), hoje().addDays(-1), hoje().addDays(-1)));
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_TRUE(prompter.textos()[0].startsWith(QStringLiteral("O DIA ") + dma(hoje().addDays(-1)) + " NÃO FOI ENCERRADO"));
    EXPECT_TRUE(prompter.textos()[1].startsWith(QStringLiteral("DIA ENCERRADO PARA ESTE PDV.")));
    // Drops the two recorded messages before the next call, which must be accepted for the same
    // dates.
    prompter.limpar();
    // Terminal 0 leaves the terminal rows out.
    EXPECT_TRUE(Untfuncoes::ValidaDataCaixa(0, false, false, hoje(), hoje().addDays(-1), hoje().addDays(-1)));
}

// The first argument is the cash date and the second the terminal's date. A cash date one day
// behind is accepted, as happens when work runs past midnight; two days behind or one day ahead is
// refused with both dates in the message.
TEST_F(CaixaFixture, PdvDateAcceptsTodayAndYesterdayOnly)
{
    TMDCaixa &cx = TMDCaixa::instancia();
    // The two messages are declared in the order of the refusals below: first the date two days
    // back, then tomorrow's.
    prompter.esperarMensagem(QStringLiteral("A Data do PDV(") + dma(hoje()) + ") está diferente da Data do Caixa("
                             + dma(hoje().addDays(-2)) + ").")
        .esperarMensagem(QStringLiteral("A Data do PDV(") + dma(hoje()) + ") está diferente da Data do Caixa("
                         + dma(hoje().addDays(1)) + ").");
    EXPECT_TRUE(cx.ValidarDataPDV(hoje(), hoje()));
    EXPECT_TRUE(cx.ValidarDataPDV(hoje().addDays(-1), hoje()));
    EXPECT_FALSE(cx.ValidarDataPDV(hoje().addDays(-2), hoje()));
    EXPECT_FALSE(cx.ValidarDataPDV(hoje().addDays(1), hoje()));
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(prompter.textos()[1], QStringLiteral("A Data do PDV(") + dma(hoje()) + ") está diferente da Data do Caixa("
                                        + dma(hoje().addDays(1)) + ").");
}

// Moves a fake clock through the morning while the cash date is still yesterday. Up to the
// deadline the check refuses at most once per half hour, as a reminder; from the deadline on it
// refuses each time.
TEST_F(CaixaFixture, DayClosingDeadlineWarnsEvery30MinutesAndBlocksAfterIt)
{
    // The setting holds a date and a time, but the warning shows just the time, 14:00:00.
    definirConfig("CFG_NFCEHORABLOQUEIODIARIO", "30/12/1899 14:00:00");
    QTime agora(10, 0);
    // The clock captures agora by reference, so assigning a new time to agora is enough to move it
    // for the next call.
    Caixa::DefinirRelogio([&] { return QDateTime(hoje(), agora); });
    // A separate object instead of the shared instance, so the time of the last warning set here
    // stays within this test.
    TMDCaixa cx(md);
    // The last warning counts as given at 9:00. At 10:00 an hour has passed, so a new one is due
    // at the first call.
    cx.hHoraMsgCaixa = QTime(9, 0);
    const QDate ontem = hoje().addDays(-1);
    const QString aviso = QStringLiteral("O sistema está trabalhando com a data ") + dma(ontem)
        + QStringLiteral(". Realize o encerramento de dia até no máximo 14:00:00 h.");
    const QString bloqueio = QStringLiteral("Realize o encerramento do dia ") + dma(ontem) + ".";
    // Four messages for seven calls: warnings at 10:00 and 10:30, then the block twice at 14:00.
    prompter.esperarMensagem(aviso).esperarMensagem(aviso).esperarMensagem(bloqueio).esperarMensagem(bloqueio);
    EXPECT_FALSE(cx.ValidarDataAberturaCaixa(ontem)); // warning due: refuses once
    EXPECT_TRUE(prompter.textos().last().startsWith(QStringLiteral("O sistema está trabalhando com a data ") + dma(ontem)));
    EXPECT_TRUE(prompter.textos().last().endsWith(QStringLiteral("até no máximo 14:00:00 h.")));
    agora = QTime(10, 29);
    // 29 minutes after the warning of 10:00 the call passes without a message. One minute later
    // the half hour is complete and it refuses again, so the limit itself counts as due.
    EXPECT_TRUE(cx.ValidarDataAberturaCaixa(ontem));
    agora = QTime(10, 30);
    EXPECT_FALSE(cx.ValidarDataAberturaCaixa(ontem));
    agora = QTime(14, 0);
    // 14:00 exactly is already blocked, although the warning names it as the latest time.
    EXPECT_FALSE(cx.ValidarDataAberturaCaixa(ontem));
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("Realize o encerramento do dia ") + dma(ontem) + ".");
    // Repeated at the same minute to show that the block, unlike the warning, has no half-hour
    // pause.
    EXPECT_FALSE(cx.ValidarDataAberturaCaixa(ontem));
    // Today's date passes even after the deadline, since the rule concerns a day left open from
    // before.
    EXPECT_TRUE(cx.ValidarDataAberturaCaixa(hoje()));
}

// Uses one set of rows for three questions: the next opening number, the interval of open days and
// the opening that is currently in use.
TEST_F(CaixaFixture, OpeningNumbersAndOpenDays)
{
    abrirDia(hoje().addDays(-3), "N");
    abrirDia(hoje().addDays(-2));
    abrirDia(hoje().addDays(-1));
    abrirDia(hoje());
    abrirCaixa(hoje(), 1, 1, "F");
    abrirCaixa(hoje(), 1, 2, "A");
    abrirCaixa(hoje(), 2, 1, "A");
    // Terminal 1 already has openings 1 and 2 today, so its next number is 3. Terminal 3 has none
    // and starts at 1. With the first argument true the answer is 1 even though terminal 1 has
    // those two openings.
    EXPECT_EQ(Untfuncoes::NumeroAbertura(false, 1, hoje()), "3");
    EXPECT_EQ(Untfuncoes::NumeroAbertura(false, 3, hoje()), "1");
    EXPECT_EQ(Untfuncoes::NumeroAbertura(true, 1, hoje()), "1");
    TMDCaixa &cx = TMDCaixa::instancia();
    cx.ObterIntervaloCaixaAberto();
    // The row of three days ago is closed, so the interval starts two days ago.
    EXPECT_EQ(md.dMenorDataAberta, hoje().addDays(-2));
    EXPECT_EQ(md.dMaiorDataAberta, hoje());
    // Terminal 2 also has an open opening today, but the one loaded is number 2 of terminal 1,
    // whose first opening is closed.
    ASSERT_TRUE(cx.CaixaAberto());
    EXPECT_EQ(md.dCAI_DATA, hoje());
    EXPECT_EQ(md.iCAI_ABERTURA, 2);
    EXPECT_EQ(cx.iCAI_OPERADOR, 2);
    // Without per-opening sale types the codes stay 0.
    definirConfig("CFG_TIPOVENDAABERTURA", "s");
    // A value other than 0 is put in first, so that the 0 expected below can come only from the
    // call.
    md.gi_CodiVendSiteBalc = 9;
    cx.CarregarTipoVendaPorAbertura();
    EXPECT_EQ(md.gi_CodiVendSiteBalc, 0);
}

TEST_F(CaixaFixture, TerminalDayClosingStatus)
{
    const QDate d = hoje();
    QString st = "X";
    for (int pdv : {1, 2, 3})
        executar("INSERT INTO CAIXASITUACAOPDV VALUES (1, :D, :P, 'S')", {{"D", d}, {"P", pdv}});
    ASSERT_TRUE(Untfuncoes::VerificarEncerramento(d, st));
    EXPECT_EQ(st, "P");
    executar("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N' WHERE PDV_CODIGO = 1");
    ASSERT_TRUE(Untfuncoes::VerificarEncerramento(d, st));
    EXPECT_EQ(st, "I");
    executar("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N' WHERE PDV_CODIGO = 2");
    ASSERT_TRUE(Untfuncoes::VerificarEncerramento(d, st));
    EXPECT_EQ(st, "F");
    executar("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N' WHERE PDV_CODIGO = 3");
    // With no terminal open st is not written. It is set to X again because it still holds F from
    // the previous call, which would hide a wrong write of F.
    st = "X";
    ASSERT_TRUE(Untfuncoes::VerificarEncerramento(d, st));
    EXPECT_EQ(st, "X");
}

// The four terminals cover the outcomes: 1 is this computer's own, 3 is accepted as a waiter
// terminal and sets garcom, 2 is registered but belongs to another computer, and 7 is not
// registered.
TEST_F(CaixaFixture, OtherTerminalsOnlyWhenWaiterOrMicroTerminal)
{
    bool micro = false, garcom = false;
    EXPECT_TRUE(Untfuncoes::ValidarPDV(1, micro, garcom));
    EXPECT_TRUE(Untfuncoes::ValidarPDV(3, micro, garcom));
    EXPECT_TRUE(garcom);
    prompter.esperarMensagem("É possível fazer apenas a abertura deste PDV (1) neste computador.\rPara abrir o PDV 2, dirija-se até ele.")
        .esperarMensagem("PDV não cadastrado.");
    EXPECT_FALSE(Untfuncoes::ValidarPDV(2, micro, garcom));
    EXPECT_TRUE(prompter.textos().last().startsWith("É possível fazer apenas a abertura deste PDV (1) neste computador."));
    EXPECT_FALSE(Untfuncoes::ValidarPDV(7, micro, garcom));
    EXPECT_EQ(prompter.textos().last(), "PDV não cadastrado.");
}

// The open interval as the cash server's database has it, apart from this store's own rows.
TEST_F(CaixaFixture, OpenDaysReadFromTheCashServer)
{
    abrirDia(hoje().addDays(-1));
    TMDCaixa &cx = TMDCaixa::instancia();
    // No cash server: said, and no interval.
    md.dMenorDataAbertaSrvCx = md.dMaiorDataAbertaSrvCx = hoje();
    prompter.esperarMensagem("O servidor do caixa não está conectado.");
    cx.ObterIntervaloCaixaAbertoServidorCaixa();
    // Both fields held today's date before the call, so invalid dates prove that a missing server
    // clears the interval instead of leaving an old one.
    EXPECT_FALSE(md.dMenorDataAbertaSrvCx.isValid());
    EXPECT_FALSE(md.dMaiorDataAbertaSrvCx.isValid());

    // A second database plays the cash server. It has its own rows, so a query sent to the wrong
    // connection would return the store's yesterday.
    TestDatabase servidor;
    md.paramsServidorCaixa = servidor.loja();
    ASSERT_TRUE(md.ConectarServidorCaixa());
    cx.ObterIntervaloCaixaAbertoServidorCaixa(); // no open day there
    EXPECT_FALSE(md.dMenorDataAbertaSrvCx.isValid());
    EXPECT_FALSE(md.dMaiorDataAbertaSrvCx.isValid());
    struct Dia { int offset; const char *aberto; int loja; };
    // Each row tests one filter. The closed day at -6 must not start the interval, and neither
    // must the open day at -9, which belongs to store 2. What remains is -5 to -3.
    for (const Dia d : {Dia{-6, "N", 1}, Dia{-5, "S", 1}, Dia{-4, "S", 1}, Dia{-3, "S", 1}, Dia{-9, "S", 2}})
        servidor.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (:L, :D, :A)",
                          {{"L", d.loja}, {"D", hoje().addDays(d.offset)}, {"A", QString::fromLatin1(d.aberto)}});
    cx.ObterIntervaloCaixaAbertoServidorCaixa();
    EXPECT_EQ(md.dMenorDataAbertaSrvCx, hoje().addDays(-5));
    EXPECT_EQ(md.dMaiorDataAbertaSrvCx, hoje().addDays(-3));
    // Leaves the middle day as the only open one of store 1, so both ends have to move: the newest
    // from -3 back to -4 and the oldest from -5 up to -4.
    servidor.executar("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N' WHERE CAI_DATA <> :D", {{"D", hoje().addDays(-4)}});
    cx.ObterIntervaloCaixaAbertoServidorCaixa();
    EXPECT_EQ(md.dMenorDataAbertaSrvCx, hoje().addDays(-4));
    EXPECT_EQ(md.dMaiorDataAbertaSrvCx, hoje().addDays(-4));
    // This store's own database is another thing.
    cx.ObterIntervaloCaixaAberto();
    EXPECT_EQ(md.dMenorDataAberta, hoje().addDays(-1));
    EXPECT_EQ(md.dMaiorDataAberta, hoje().addDays(-1));
}

// Loading the terminal's settings settles the 24-hour mode: on only for a 24-hour store with two
// days open.
struct Caso24h
{
    const char *nome;
    const char *valor; // CFG_LOJA24H before it is enciphered; null: no setting
    int diasAbertos;
    bool esperado;
};

class Loja24hTest : public CaixaFixture, public ::testing::WithParamInterface<Caso24h>
{
};

// Writes the setting and the day rows, loads the terminal's configuration and reads the mode it
// settled on.
TEST_P(Loja24hTest, SettledWhenTheTerminalSettingsLoad)
{
    const Caso24h &c = GetParam();
    // The setting is stored enciphered, so the case's letter is enciphered before it is written.
    // With a null valor no setting is written here.
    if (c.valor)
        definirConfig("CFG_LOJA24H", Untfuncoes::Criptografar(QString::fromLatin1(c.valor),
                                                               U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
    // Counts back from today: 2 gives today and yesterday. The closed row of five days ago is
    // added to show that closed days are not counted.
    for (int i = 0; i < c.diasAbertos; ++i)
        abrirDia(hoje().addDays(-i));
    abrirDia(hoje().addDays(-5), "N");
    // Starts from the opposite of the expected mode, so a load that leaves the field alone fails
    // in every case.
    md.bCFG_LOJA24H = !c.esperado;
    (void)md.CarregarConfigSistema();
    EXPECT_EQ(md.bCFG_LOJA24H, c.esperado);
}

// Changing one thing at a time from the first case turns the mode off: one open day instead of
// two, N instead of S, or no setting. The letter's case makes no difference.
INSTANTIATE_TEST_SUITE_P(Configuracao, Loja24hTest,
                         ::testing::Values(Caso24h{"TwoDaysOpen", "S", 2, true}, Caso24h{"LowerCase", "s", 2, true},
                                           Caso24h{"OneDayOpen", "S", 1, false}, Caso24h{"NotA24HourStore", "N", 2, false},
                                           Caso24h{"NoSetting", nullptr, 2, false}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
