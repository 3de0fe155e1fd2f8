// The terminal's scale through the two simulated maker libraries (PcScale for "Outras", LePeso for
// Urano scales): a weight is taken only when two equal readings above 0 come in a row; an empty,
// moving or failed scale gives none, and the library's session is always closed.
#include "ProducaoFixture.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "production/balanca/Balanca.h"
#include "production/balanca/TfrmBalanca.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Balanca;

namespace {

// Each test gets its own database, its own module and its own temporary folder. The folder is the
// channel to the simulated libraries: a test writes readings into it before a reading starts, and
// finds there the log of the calls the library received.
class BalancaTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, so the test body does not run, but TearDown still
        // does; it meets an empty md, on which reset() does nothing.
        if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
            GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
        // Set before the module is made, so the folder is known from the first use of a library
        // on.
        qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        md = std::make_unique<ProducaoTeste::Modulo>(ProducaoTeste::terminal1(db.lojaPath(), pasta));
        // The rounding mode is shared by the whole process, not held by the module, so the present
        // one is kept here and put back in TearDown; otherwise later tests would round by this
        // fixture's choice.
        modoArredondamento = Untfuncoes::roundingMode();
        Untfuncoes::setRoundingMode(1); // a printer that rounds half up
    }
    void TearDown() override
    {
        md.reset();
        qunsetenv("MENDRO_BALANCA_DIR");
        Untfuncoes::setRoundingMode(modoArredondamento);
    }
    // Each line is one reading, and the last line goes on being answered once the file is used up:
    // a file with just "1234" gives the two equal readings a weight needs. Truncating drops the
    // readings of an earlier call. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void leituras(const QString &arquivo, const QStringList &linhas)
    {
        QFile f(balanca.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    }
    // A library that wrote no log gives an empty string, so a check for an entry fails on its own
    // instead of needing a test for the file first.
    QString log(const char *biblioteca) const
    {
        QFile f(balanca.filePath(QString::fromLatin1(biblioteca) + QStringLiteral(".log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // MATCHING makes the call repeatable: the first one may insert terminal 1 and later ones
    // change the same row. A null `marca` is stored as NULL, a terminal with no scale family. The
    // port counts from 0, so 2 is COM3.
    void terminal(const QVariant &marca, int modelo = 0, int porta = 0)
    {
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_MARCABALANCA, "
                                   "PDV_MODELOBALANCA, PDV_PORTABALANCA) VALUES (1, 1, 'Caixa 1', :M, :MO, :P) "
                                   "MATCHING (LOJ_CODIGO, PDV_CODIGO)"),
                    {{"M", marca.isNull() ? SqlValue() : SqlValue(marca.toInt())}, {"MO", modelo}, {"P", porta}});
    }

    // Members go in reverse order, so the module is destroyed before the prompter, the database
    // and this folder even where TearDown has not released it.
    QTemporaryDir balanca;
    TestDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<ProducaoTeste::Modulo> md;
    int modoArredondamento = 0;
};

// One row of the table: what the library will answer, the kind of weight asked for, and how the
// reading must start, end and report.
struct Caso
{
    const char *nome;
    int marca;
    const char *arquivo;        // nullptr: no scale answers
    QStringList linhas;
    int tipoPeso;
    bool inicia;
    // Aguardar as the expected end means the reading was still waiting when the polls ran out.
    Passo fim;                  // after at most 12 polls
    const char *peso;           // the weight taken, when Sim
    int consultas;              // polls until the end (0: not checked)
    const char *mensagem;       // a message the operator sees (nullptr: none)
};

} // namespace

TEST_F(BalancaTeste, LeituraDasDuasBibliotecas)
{
    // PcScale answers in grams, as "gross;net" when there are two values, and LePeso in kilograms:
    // 1234.56 g is 1.23456 kg, rounded to 1.235. After "aguarde", 1200, 1210 and 1234, the fifth
    // poll is the first to repeat its predecessor, hence 5. The alternating row has 14 readings so
    // that 12 polls never reach the repeated last line. With no scale, PcScale already fails in
    // iniciar, while LePeso starts and fails at the first poll.
    const Caso casos[] = {
        {"PcScale: 1234 g gives 1,234 kg", Outras, "PcScale.txt", {"1234"}, Bruto, true, Passo::Sim, "1.234", 2, nullptr},
        {"PcScale: the net weight for kind 1", Outras, "PcScale.txt", {"1250;1234"}, Liquido, true, Passo::Sim, "1.234", 2, nullptr},
        {"PcScale: the gross weight for kind 0", Outras, "PcScale.txt", {"1250;1234"}, Bruto, true, Passo::Sim, "1.25", 2, nullptr},
        {"PcScale: rounded to 3 decimals", Outras, "PcScale.txt", {"1234.56"}, Bruto, true, Passo::Sim, "1.235", 2, nullptr},
        {"PcScale: not ready, then moving, then stable", Outras, "PcScale.txt", {"aguarde", "1200", "1210", "1234", "1234"},
         Bruto, true, Passo::Sim, "1.234", 5, nullptr},
        {"PcScale: a weight that keeps changing never ends", Outras, "PcScale.txt",
         {"100", "200", "100", "200", "100", "200", "100", "200", "100", "200", "100", "200", "100", "200"}, Bruto, true,
         Passo::Aguardar, nullptr, 0, nullptr},
        {"PcScale: an empty scale never ends", Outras, "PcScale.txt", {"0"}, Bruto, true, Passo::Aguardar, nullptr, 0, nullptr},
        {"PcScale: a weight kind other than 0 and 1 reads nothing", Outras, "PcScale.txt", {"1234"}, 2, true, Passo::Aguardar,
         nullptr, 0, nullptr},
        {"PcScale: the scale fails", Outras, "PcScale.txt", {"1234", "falha"}, Bruto, true, Passo::Nao, nullptr, 2, nullptr},
        {"PcScale: library not registered", Outras, "PcScale.txt", {"naoregistrada"}, Bruto, true, Passo::Nao, nullptr, 1,
         "Biblioteca da balança não registrada."},
        {"PcScale: no scale", Outras, nullptr, {}, Bruto, false, Passo::Nao, nullptr, 0, nullptr},
        {"LePeso: 1,234 kg", Urano, "LePeso-COM1.txt", {"1,234"}, Bruto, true, Passo::Sim, "1.234", 2, nullptr},
        {"LePeso: a point as the decimal separator", Urano, "LePeso-COM1.txt", {"2.5"}, Bruto, true, Passo::Sim, "2.5", 2, nullptr},
        {"LePeso: moving, then stable", Urano, "LePeso-COM1.txt", {"*", "0,998", "1,002", "1,002"}, Bruto, true, Passo::Sim,
         "1.002", 4, nullptr},
        {"LePeso: an empty scale never ends", Urano, "LePeso-COM1.txt", {"0,000"}, Bruto, true, Passo::Aguardar, nullptr, 0, nullptr},
        {"LePeso: a reading that is no number ends with no weight", Urano, "LePeso-COM1.txt", {"1,234", "E1"}, Bruto, true,
         Passo::Nao, nullptr, 2, nullptr},
        {"LePeso: no scale on the port", Urano, nullptr, {}, Bruto, true, Passo::Nao, nullptr, 1,
         "Não foi possivel conectar na porta COM1"},
        {"any other family reads nothing", 7, nullptr, {}, Bruto, false, Passo::Nao, nullptr, 0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both files go, whichever library the row uses: a row without a file must find no scale,
        // not the readings of the row before.
        QFile::remove(balanca.filePath(QStringLiteral("PcScale.txt")));
        QFile::remove(balanca.filePath(QStringLiteral("LePeso-COM1.txt")));
        if (c.arquivo)
            leituras(QString::fromLatin1(c.arquivo), c.linhas);
        prompter.limpar();
        if (c.mensagem)
            prompter.permitirMensagem(QString::fromUtf8(c.mensagem));
        // Only the family is given; the port keeps its default, which the LePeso rows show to be
        // COM1.
        Leitura l(Terminal{.marca = c.marca}, c.tipoPeso);
        ASSERT_EQ(l.iniciar(), c.inicia);
        // Stays Nao when the reading does not start, which is the end those rows expect, as
        // consultar is then not called.
        Passo fim = Passo::Nao;
        int consultas = 0;
        if (c.inicia) {
            // The limit of 12 ends the rows whose scale never settles; the longest row that does
            // settle needs 5 polls.
            do {
                fim = l.consultar();
                ++consultas;
            } while (fim == Passo::Aguardar && consultas < 12);
        }
        EXPECT_EQ(int(fim), int(c.fim));
        if (c.consultas) {
            EXPECT_EQ(consultas, c.consultas);
        }
        if (c.peso) {
            EXPECT_EQ(l.peso(), Currency::fromString(QString::fromLatin1(c.peso)));
        }
        if (c.mensagem) {
            EXPECT_TRUE(prompter.contem(QString::fromUtf8(c.mensagem)));
        } else {
            EXPECT_TRUE(prompter.mensagens.empty());
        }
    }
}

TEST_F(BalancaTeste, UranoAbreAPortaEOModeloDoTerminalEFechaAoFim)
{
    // Model 3 and port 2 differ from the defaults, so the log shows whether the stored values
    // reach the library.
    terminal(Urano, 3, 2);
    leituras(QStringLiteral("LePeso-COM3.txt"), {"0,450", "0,450"});
    Terminal t;
    ASSERT_TRUE(LerTerminal(*md, t));
    EXPECT_EQ(t.marca, int(Urano));
    {
        // The inner block ends the reading before the log is read, so the closing of the port must
        // be logged by then.
        Leitura l(t, Bruto);
        ASSERT_TRUE(l.iniciar());
        // The first 0,450 has no earlier reading to equal, so it can only wait; the second one
        // confirms it.
        EXPECT_EQ(int(l.consultar()), int(Passo::Aguardar));
        EXPECT_EQ(int(l.consultar()), int(Passo::Sim));
        EXPECT_EQ(l.peso(), Currency::fromString(QStringLiteral("0.45")));
    }
    const QString registro = log("LePeso");
    EXPECT_TRUE(registro.contains(QStringLiteral("_AbrePortaSerial(COM3) modelo 3 modo 0 -> 1"))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(QStringLiteral("_FechaPortaSerial"))) << registro.toStdString();
}

TEST_F(BalancaTeste, LerDadosBalancaDaOPesoEstavelDoTerminal)
{
    terminal(Outras);
    leituras(QStringLiteral("PcScale.txt"), {"900", "1500", "1500"});
    // Starts at 7 so that a call that left the value alone could not pass. The 900 is dropped when
    // 1500 follows, and the second 1500 confirms 1,5 kg.
    Currency peso(7);
    ASSERT_TRUE(TfrmBalanca::LerDadosBalanca(peso, Bruto));
    EXPECT_EQ(peso, Currency::fromString(QStringLiteral("1.5")));
    EXPECT_TRUE(log("PcScale").contains(QStringLiteral("FinalizaLeitura(0)")));
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(BalancaTeste, SemPesoOValorFicaComoEstava)
{
    struct Situacao
    {
        const char *nome;
        QVariant marca;
        bool arquivo;
        QStringList linhas;
        bool autoatendimento;
        const char *mensagem;
    };
    // The first row has a steady 1000 ready to be read, so it is the terminal's missing family
    // that prevents the weight, not a lack of readings.
    const Situacao situacoes[] = {
        {"terminal without a scale family", QVariant(), true, {"1000"}, false, nullptr},
        {"no scale answers", Outras, false, {}, false, nullptr},
        {"library not registered", Outras, true, {"naoregistrada"}, false, "Biblioteca da balança não registrada."},
        {"library not registered on a self-service terminal: no message", Outras, true, {"naoregistrada"}, true, nullptr},
    };
    for (const Situacao &s : situacoes) {
        SCOPED_TRACE(s.nome);
        terminal(s.marca);
        QFile::remove(balanca.filePath(QStringLiteral("PcScale.txt")));
        if (s.arquivo)
            leituras(QStringLiteral("PcScale.txt"), s.linhas);
        // The flag lives in the module, which all rows share, so each row sets it, whether true or
        // false.
        MDIdentity(*md).bPDV_AUTOATENDIMENTOLANCTO = s.autoatendimento;
        prompter.limpar();
        if (s.mensagem)
            prompter.permitirMensagem(QString::fromUtf8(s.mensagem));
        // A new 3 for each row: a value changed by one row cannot hide in the next.
        Currency peso(3);
        EXPECT_FALSE(TfrmBalanca::LerDadosBalanca(peso, Bruto));
        EXPECT_EQ(peso, Currency(3));
        if (s.mensagem) {
            EXPECT_TRUE(prompter.contem(QString::fromUtf8(s.mensagem)));
        } else {
            EXPECT_TRUE(prompter.mensagens.empty());
        }
    }
    MDIdentity(*md).bPDV_AUTOATENDIMENTOLANCTO = false;
}

TEST_F(BalancaTeste, NaoEncerraAEsperaDeUmaBalancaVaziaEFechaASessao)
{
    terminal(Outras);
    leituras(QStringLiteral("PcScale.txt"), {"0"});
    // Starts false, so the check below also fails if the window never opened.
    bool viu = false;
    // Registered before the call, because LerDadosBalanca blocks while its window is up and this
    // function runs inside that wait. Pressing btnNao is what ends it: on a terminal that is not
    // self-service an empty scale would keep it open.
    aoAbrirModal(QStringLiteral("frmBalanca"), [&](QWidget *w) {
        // the empty scale is polled a while, and the wait stays up
        viu = !esperarAte([w] { return !w->isVisible(); }, 800);
        w->findChild<QPushButton *>(QStringLiteral("btnNao"))->click();
    });
    Currency peso(2);
    EXPECT_FALSE(TfrmBalanca::LerDadosBalanca(peso, Bruto));
    EXPECT_TRUE(viu);
    EXPECT_EQ(peso, Currency(2));
    EXPECT_TRUE(log("PcScale").contains(QStringLiteral("FinalizaLeitura(0)")));
}

TEST_F(BalancaTeste, TerminalDeAutoatendimentoDesisteApos10Segundos)
{
    terminal(Outras);
    leituras(QStringLiteral("PcScale.txt"), {"0"});
    MDIdentity(*md).bPDV_AUTOATENDIMENTOLANCTO = true;
    // Nobody presses a button here, so the wait must end by itself. The time is real, making this
    // a test of about ten seconds; the bounds allow a timer slightly early and a slow machine.
    QElapsedTimer relogio;
    relogio.start();
    Currency peso(2);
    EXPECT_FALSE(TfrmBalanca::LerDadosBalanca(peso, Bruto));
    EXPECT_GE(relogio.elapsed(), 9500);
    EXPECT_LT(relogio.elapsed(), 15000);
    MDIdentity(*md).bPDV_AUTOATENDIMENTOLANCTO = false;
}
