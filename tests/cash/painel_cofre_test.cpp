// The terminal situation panel's lists and the drop-safe collection on a real database.
#include "CaixaFixture.h"

#include "cash/RetiradaCofre.h"
#include "cash/SituacaoPDV.h"

#include <QDir>
#include <QFile>

namespace {

// The rows are dated relative to hoje(), so the expected days move with the calendar. Each
// situation letter has one opening on an open day, which lets the tests compare whole lists and
// notice an extra row as well as a missing one.
class PainelTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        // Two open days: yesterday with terminal 1 closed and 2 reduced, today with 1 open.
        abrirDia(hoje().addDays(-1));
        abrirDia(hoje());
        // MATCHING makes this work whether or not terminal 2 already exists: the row is updated or
        // inserted, and either way ends with the description the tests look for.
        executar("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 2, 'BALCÃO 2', 'S') "
                 "MATCHING (LOJ_CODIGO, PDV_CODIGO)");
        // The arguments are the date, the terminal, the opening number and the situation. Terminal
        // 1 has opening 1 yesterday and opening 2 today, so a list that mixed up the days would
        // show the wrong "ab" number.
        abrirCaixa(hoje().addDays(-1), 1, 1, "F");
        abrirCaixa(hoje().addDays(-1), 2, 1, "R");
        abrirCaixa(hoje(), 1, 2, "A");
        // An old closed day is not on the panel.
        abrirDia(hoje().addDays(-5), "N");
        // The opening is left at "A" on purpose. Only its closed day keeps it off the panel, so a
        // list filtering on the opening's situation alone would return two rows for 'A'.
        abrirCaixa(hoje().addDays(-5), 2, 1, "A");
    }
    // Turns each row into one line, such as "PDV 2 BALCÃO 2 ab 1 Reduzido" after its day. One
    // comparison then covers the fields, the order and the number of rows, and a failure prints
    // readable text.
    static QStringList texto(const std::vector<LinhaSituacaoPDV> &l)
    {
        QStringList out;
        for (const LinhaSituacaoPDV &x : l)
            out << QStringLiteral("%1 PDV %2 %3 ab %4 %5")
                       .arg(x.CAI_DATA.toString(QStringLiteral("dd/MM")))
                       .arg(x.PDV_CODIGO)
                       .arg(x.PDV_DESCRICAO)
                       .arg(x.CAI_ABERTURA)
                       .arg(x.SITUACAO);
        return out;
    }
};

TEST_F(PainelTest, ListsEachSituationOfTheOpenDaysAndFilters)
{
    SituacaoPDV::AtualizarIntervalo(md);
    const QString ontem = hoje().addDays(-1).toString(QStringLiteral("dd/MM")), hj = hoje().toString(QStringLiteral("dd/MM"));
    // Terminal 1's description is read from the database because this fixture does not set it.
    const QString pdv1 = ler("SELECT PDV_DESCRICAO FROM CADPDV WHERE PDV_CODIGO = 1").asString();
    EXPECT_EQ(texto(SituacaoPDV::Listar(md, 'A')), QStringList{hj + " PDV 1 " + pdv1 + " ab 2 Aberto"});
    EXPECT_EQ(texto(SituacaoPDV::Listar(md, 'R')), QStringList{ontem + " PDV 2 BALCÃO 2 ab 1 Reduzido"});
    EXPECT_EQ(texto(SituacaoPDV::Listar(md, 'F')), QStringList{ontem + " PDV 1 " + pdv1 + " ab 1 Fechado"});
    // By terminal code and by description.
    EXPECT_TRUE(SituacaoPDV::Listar(md, 'A', 2).empty());
    // The third argument filters by terminal code. In the next check it is 0, which leaves the
    // code unfiltered and lets the description alone find the row.
    EXPECT_EQ(SituacaoPDV::Listar(md, 'R', 2).size(), 1u);
    EXPECT_EQ(SituacaoPDV::Listar(md, 'R', 0, QStringLiteral("BALCÃO 2")).size(), 1u);
    EXPECT_TRUE(SituacaoPDV::Listar(md, 'F', 0, QStringLiteral("BALCÃO 2")).empty());
    // The description list: "TODOS" first, then the terminals whose description has the text.
    const auto terminais = SituacaoPDV::Terminais(md, QStringLiteral("ALC"));
    // Guards the element access below. Other descriptions containing "ALC" may sit between the two
    // checked entries, so the size is a minimum.
    ASSERT_GE(terminais.size(), 2u);
    EXPECT_EQ(terminais[0].second, QStringLiteral("TODOS"));
    EXPECT_EQ(terminais.back().second, QStringLiteral("BALCÃO 2"));
}

TEST_F(PainelTest, DaysOfA24HourStoreAndClosingOneTerminalsDay)
{
    const auto dias = SituacaoPDV::ListarDias24h(md);
    // Yesterday has two rows in the list but appears once in the text: three rows give two dates
    // joined by " - ".
    EXPECT_EQ(SituacaoPDV::DiasAbertos(dias), hoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                                                  + hoje().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(dias.size(), 3u); // yesterday with terminals 1 and 2, today with 1
    // Both terminals get the same 'S' row for yesterday. What separates the two answers below is
    // then the situation of the opening: "F" for terminal 1 and "R" for terminal 2.
    executar("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 1, 'S')",
             {{"D", hoje().addDays(-1)}});
    executar("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 2, 'S')",
             {{"D", hoje().addDays(-1)}});
    EXPECT_TRUE(SituacaoPDV::PodeEncerrarPDV(md, hoje().addDays(-1), 1)) << "closed opening, day open, not in the future";
    // The expected message is queued before the call because the refusal shows it while the call
    // is running.
    prompter.esperarMensagem(QStringLiteral("Não será possivel encerrar o PDV 2, pois o mesmo não consta fechado"));
    EXPECT_FALSE(SituacaoPDV::PodeEncerrarPDV(md, hoje().addDays(-1), 2));
    // The opening of terminal 1 is still "F". Changing this flag alone turns the earlier yes into
    // a refusal, now for being already closed.
    executar("UPDATE CAIXASITUACAOPDV SET CAI_ABERTO = 'N' WHERE PDV_CODIGO = 1");
    prompter.esperarMensagem(QStringLiteral("Não será possivel encerrar o PDV 1, pois o mesmo já consta encerrado"));
    EXPECT_FALSE(SituacaoPDV::PodeEncerrarPDV(md, hoje().addDays(-1), 1));
}

class CofreTest : public CaixaFixture
{
protected:
    // Each test has its own folder, removed with the fixture, so a collection file found there was
    // written by that same test.
    QTemporaryDir integracao;
    void SetUp() override
    {
        CaixaFixture::SetUp();
        abrirDia(hoje());
        abrirCaixa(hoje(), 1, 1);
        md.dCAI_DATA = hoje();
        md.iCAI_ABERTURA = 1;
        md.sPathIntegracao = integracao.path() + QLatin1Char('/');
        // Short codes and an accented name are chosen to exercise the file name: "12" becomes
        // 0012, "34" becomes 0034 and the accents are dropped.
        md.sLOJ_CODFRSITE = QStringLiteral("12");
        md.sLOJ_CODLJSITE = QStringLiteral("34");
        md.sLOJ_FANTASIA = QStringLiteral("PÃO DE AÇÚCAR");
        // The valid withdrawals add up to 100 + 50 = 150. If the cancelled one were counted, the
        // total would be 1149.
        sangria(1, "08:00:00", 100, "N");
        sangria(2, "09:00:00", 50, "N");
        sangria(3, "09:30:00", 999, "S"); // cancelled: its money went back to the drawer
    }
    // Inserts the row directly, without going through the withdrawal screen's class, so a test can
    // choose the hour and the cancelled flag freely. The hour matters because it decides which
    // collection takes the withdrawal.
    void sangria(int n, const char *hora, int valor, const char *cancelada)
    {
        executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, SAN_CANCELADA, SAN_HORA) "
                 "VALUES (1, :D, :N, 1, 1, :V, :C, :H)",
                 {{"D", hoje()}, {"N", n}, {"V", valor}, {"C", QString::fromLatin1(cancelada)},
                  {"H", QTime::fromString(QString::fromLatin1(hora), QStringLiteral("HH:mm:ss"))}});
    }
};

TEST_F(CofreTest, CollectionTakesTheWithdrawalsSinceThePreviousOneAndWritesItsFile)
{
    RetiradaCofre r;
    EXPECT_EQ(r.ProximoNumero(), 1);
    // The first collection of the store takes every withdrawal standing.
    ASSERT_EQ(r.Gravar(1, hoje(), QStringLiteral("09:45:00"), QStringLiteral("carro forte"), 1), 1);
    EXPECT_EQ(ler("SELECT RCO_VALOR FROM RETIRADACOFRE WHERE RCO_CODIGO = 1").asCurrency(), Currency(150));
    EXPECT_EQ(ler("SELECT RCO_OBSERVACAO FROM RETIRADACOFRE WHERE RCO_CODIGO = 1").asString(), QStringLiteral("CARRO FORTE"));
    EXPECT_EQ(r.ProximoNumero(), 2);
    // The file for the collection process.
    const QString nome = RetiradaCofre::NomeArquivo(md.sLOJ_CODFRSITE, md.sLOJ_CODLJSITE, hoje(), 1, md.sLOJ_FANTASIA);
    // The name is checked against a literal and then used to open the file, which also proves that
    // Gravar wrote under that name.
    EXPECT_EQ(nome, QStringLiteral("RETIRADA_FRQ0012_LJ0034_") + hoje().toString(QStringLiteral("ddMMyyyy"))
                        + QStringLiteral("_001_PAO DE ACUCAR.txt"));
    QFile f(QDir(integracao.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // Lines up to index 6 are read below, so at least seven must exist.
    ASSERT_GE(linhas.size(), 7);
    EXPECT_EQ(linhas[0].trimmed(), QStringLiteral("BAIXA DO CARRO FORTE"));
    // The title has 20 characters: (80 - 20) / 2 = 30 blanks before it, 50 in total.
    EXPECT_EQ(linhas[0].size(), 50) << "centred in 80 columns, blanks on the left only";
    // The value is right-aligned in 10 columns after the time: four blanks and "150,00".
    EXPECT_EQ(linhas[3], hoje().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 09:45:00    150,00"));
    EXPECT_EQ(linhas[4], QStringLiteral("Observação: CARRO FORTE"));
    EXPECT_TRUE(linhas[6].startsWith(QStringLiteral("Gerente: ")));

    // A later withdrawal; the next collection takes only it.
    sangria(4, "10:00:00", 30, "N");
    ASSERT_EQ(r.Gravar(2, hoje(), QStringLiteral("10:30:00"), QString(), 1), 2);
    EXPECT_EQ(ler("SELECT RCO_VALOR FROM RETIRADACOFRE WHERE RCO_CODIGO = 2").asCurrency(), Currency(30));

    // Cancelling the last one: it no longer counts as the previous collection.
    prompter.responder(true, QStringLiteral("Confirma a exclusão?"));
    ASSERT_TRUE(r.Excluir(2));
    EXPECT_EQ(ler("SELECT RCO_CANCELADO FROM RETIRADACOFRE WHERE RCO_CODIGO = 2").asString(), QStringLiteral("S"));
    // With collection 2 cancelled, the previous one is again that of 09:45, so the withdrawal of
    // 10:00 is taken a second time. Counting from 10:30 would give zero instead of 30.
    ASSERT_EQ(r.Gravar(3, hoje(), QStringLiteral("11:00:00"), QString(), 1), 3);
    EXPECT_EQ(ler("SELECT RCO_VALOR FROM RETIRADACOFRE WHERE RCO_CODIGO = 3").asCurrency(), Currency(30));
    // Cancelling marks the row and does not delete it, so the list still has collections 1, 2 and
    // 3.
    EXPECT_EQ(r.Listar().size(), 3u);
}

TEST_F(CofreTest, TakenNumberMovesUpAndLineFourKeepsItsColumns)
{
    // Number 1 is held by a cancelled row. It still cannot be reused, so asking for 1 stores the
    // collection as 2.
    executar("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_CANCELADO, RCO_DTRETIRADA, RCO_HRRETIRADA) "
             "VALUES (1, :D, 1, 'S', :D, '07:00:00')", {{"D", hoje()}});
    RetiradaCofre r;
    EXPECT_EQ(r.Gravar(1, hoje(), QStringLiteral("12:00:00"), QString(), 1), 2);
    RetiradaCofreDados d;
    // A fixed date with one-digit day and month shows the zero padding, which today's date would
    // not always do.
    d.RCO_DTRETIRADA = QDate(2026, 3, 5);
    d.RCO_HRRETIRADA = QStringLiteral("14:05:09");
    d.RCO_VALOR = Currency::fromString(QStringLiteral("1234.5"));
    EXPECT_EQ(RetiradaCofre::LinhasArquivo(d, {}, {})[3], QStringLiteral("05/03/2026 14:05:09   1234,50"));
    EXPECT_TRUE(RetiradaCofre::HoraValida(QStringLiteral("23:59:59")));
    // In order: an hour out of range, missing seconds, letters in place of digits, and an empty
    // text.
    for (const char *h : {"24:00:00", "12:00", "ab:cd:ef", ""})
        EXPECT_FALSE(RetiradaCofre::HoraValida(QString::fromLatin1(h))) << h;
}

} // namespace
