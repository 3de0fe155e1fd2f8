// The Dotz card read against the card-data library's stand-in: the swiped data decoded under the
// installation's fixed string, the data the library refuses read again, and a missing library or
// fixed string told instead of a read.
#include "loyalty/LeituraDotz.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The fixed string and the swipes of card 6367000000000012 made with it (see platform/dotz-sim).
const QString kFixa = QStringLiteral("314159265358979323846264338327950288419716939937");
const QString kSwipe = QStringLiteral(";9408592653589705=2912?");
const QString kSwipeDigitoErrado = QStringLiteral(";9408592653589706=2912?");

} // namespace

TEST(LeituraDotz, TheLibraryDecodesTheSwipeOrRefusesIt)
{
    ScriptedPrompter prompter;
    struct Caso { const char *nome; QString dado; QString fixa; Untdotz::ResultadoDadoAberto esperado; const char *numero; };
    const Caso casos[] = {
        {"read", kSwipe, kFixa, Untdotz::ResultadoDadoAberto::Lido, "6367000000000012"},
        {"blanks around the data", QStringLiteral("  ") + kSwipe + QStringLiteral(" "), kFixa, Untdotz::ResultadoDadoAberto::Lido,
         "6367000000000012"},
        {"check digit", kSwipeDigitoErrado, kFixa, Untdotz::ResultadoDadoAberto::Invalido, ""},
        {"another installation's string", kSwipe, QStringLiteral("2").repeated(48), Untdotz::ResultadoDadoAberto::Invalido, ""},
        {"string not 48 digits", kSwipe, kFixa.left(47), Untdotz::ResultadoDadoAberto::Invalido, ""},
        {"not a track", QStringLiteral("6367000000000012"), kFixa, Untdotz::ResultadoDadoAberto::Invalido, ""},
        {"blank", QStringLiteral("   "), kFixa, Untdotz::ResultadoDadoAberto::Invalido, ""},
    };
    for (const Caso &c : casos) {
        QString numero = QStringLiteral("old");
        EXPECT_EQ(Untdotz::ObterDadoAberto(c.dado, c.fixa, numero), c.esperado) << c.nome;
        EXPECT_EQ(numero, QString::fromLatin1(c.numero)) << c.nome;
    }
    EXPECT_TRUE(prompter.mensagens.empty()); // the library answers by its code alone
}

TEST(LeituraDotz, ARefusedSwipeIsReadAgainUntilTheSwipeIsCancelled)
{
    ScriptedPrompter prompter;
    std::deque<QString> swipes{kSwipeDigitoErrado, kSwipe};
    int leituras = 0;
    const auto leitura = [&](QString &dados) {
        ++leituras;
        if (swipes.empty())
            return false; // cancelled at the card program
        dados = swipes.front();
        swipes.pop_front();
        return true;
    };
    prompter.esperarMensagem(QStringLiteral("Cartão inválido."));
    QString numero;
    EXPECT_TRUE(Untdotz::LerCartaoDotz(leitura, kFixa, numero));
    EXPECT_EQ(numero, QStringLiteral("6367000000000012"));
    EXPECT_EQ(leituras, 2);

    // A refused swipe, then the operation cancelled: no number.
    swipes = {kSwipeDigitoErrado};
    prompter.esperarMensagem(QStringLiteral("Cartão inválido."));
    EXPECT_FALSE(Untdotz::LerCartaoDotz(leitura, kFixa, numero));
    EXPECT_EQ(numero, QString());
    EXPECT_EQ(leituras, 4);

    // Without the installation's fixed string nothing is swiped.
    prompter.esperarMensagemContendo(QStringLiteral("ChaveDadoAberto"));
    EXPECT_FALSE(Untdotz::LerCartaoDotz(leitura, QString(), numero));
    EXPECT_EQ(leituras, 4);
}

TEST(LeituraDotz, AMissingLibraryIsToldAndEndsTheReading)
{
    ScriptedPrompter prompter;
    QString numero = QStringLiteral("old");
    prompter.esperarMensagem(
        QStringLiteral("Biblioteca SEDevolveDadoAbertoAusente não encontrada. A leitura do cartão Dotz não será realizada."));
    EXPECT_EQ(Untdotz::ObterDadoAberto(kSwipe, kFixa, numero, QStringLiteral("SEDevolveDadoAbertoAusente")),
              Untdotz::ResultadoDadoAberto::SemBiblioteca);
    EXPECT_EQ(numero, QString());
}

TEST(LeituraDotz, TheFixedStringIsTheTerminalsOwn)
{
    QTemporaryDir pasta;
    EXPECT_EQ(Untdotz::StringFixaDotz(pasta.path()), QString());
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("PDVMendro.Ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Configuracoes]\r\nPDV=1\r\n[Dotz]\r\nChaveDadoAberto= " + kFixa.toLatin1() + "\r\n");
    f.close();
    EXPECT_EQ(Untdotz::StringFixaDotz(pasta.path()), kFixa);
}
