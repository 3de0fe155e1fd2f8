// The setup's file-based loyalty options on a prepared demo store: the Vantagens day that writes
// its file, and the Dotz day with its points and the card swipe the card program's stand-in gives.
#include "DemoSetup.h"

#include "core/TMDIdentity.h"
#include "loyalty/LeituraDotz.h"
#include "loyalty/RelatorioDotz.h"
#include "loyalty/Untdotz.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own store folder, simulator folder and data module. SetUp prepares the
// store, the test then writes its loyalty options into the folder, and only after that does
// iniciar() open it. The folder is declared before md, so it is destroyed after it.
class FidelidadeArquivosDemo : public ::testing::Test
{
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString simulador = pasta.filePath(QStringLiteral("ecf-sim"));
        QDir().mkpath(simulador);
        // The variable belongs to the whole process, so TearDown clears it before this temporary
        // folder disappears.
        qputenv("MENDRO_ECF_SIM_DIR", simulador.toLocal8Bit());
        QStringList relatorio;
        QString erro;
        ASSERT_TRUE(DemoSetup::criar(pasta.path(), relatorio, erro)) << erro.toStdString();
    }
    void TearDown() override
    {
        TMDCore::forget(&md);
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }
    // A failed ASSERT here returns from this helper only, so callers check HasFatalFailure()
    // before they go on.
    void iniciar()
    {
        TMDCore::makeCurrent(&md);
        ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
        // Set after Iniciar so that these values stand. The closing slashes matter because names
        // are joined directly, giving Fidelidade/Temp/ plus the file name.
        md.sPathFidelidade = pasta.filePath(QStringLiteral("Fidelidade")) + QLatin1Char('/');
        md.sPathFidelidadeTemp = md.sPathFidelidade + QStringLiteral("Temp/");
    }
    QDate dia() const { return QDate::currentDate().addDays(-4); }

    ScriptedPrompter prompter;
    TMD md;
};

TEST_F(FidelidadeArquivosDemo, TheVantagensDayWritesItsFile)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirVantagens(pasta.path(), erro)) << erro.toStdString();
    // Doubled sales would show below, where the file must still count 2 orders.
    ASSERT_TRUE(DemoSetup::definirVantagens(pasta.path(), erro)) << erro.toStdString(); // again, nothing doubled
    iniciar();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Untdotz::GerarArquivoVantagens(md, 1, {dia()}, false), Untdotz::Geracao::Gravado);
    QStringList nomes;
    // The name comes from the program rather than being spelled out here, and the single entry
    // completes the path opened next.
    ASSERT_TRUE(Untdotz::GerarNomeArquivoFidelidade(md, 1, dia(), nomes));
    ASSERT_EQ(nomes.size(), 1);
    QFile f(md.sPathFidelidadeTemp + nomes[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nomes[0].toStdString();
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<qtdeTotalPedidos>2</qtdeTotalPedidos>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<cpf>52998224725</cpf>"));
}

TEST_F(FidelidadeArquivosDemo, TheDotzDayHasItsPointsAndTheSwipeGivesTheDemoCard)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirTEF(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirDescontos(pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirDescontos(pasta.path(), erro)) << erro.toStdString();
    iniciar();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Untdotz::GerarArquivoDotz(md, 1, {dia()}, false), Untdotz::Geracao::Gravado);
    QList<RelatorioDotz::PontosDia> dias;
    ASSERT_TRUE(RelatorioDotz::Consultar(md, 1, dia(), dia(), dias));
    ASSERT_EQ(dias.size(), 1);
    // 27.00 x 2 gives 54, and 16.00 x 1 gives 16, so 70 points. Sales repeated by the second
    // definirDescontos call would raise the sum.
    EXPECT_EQ(dias[0].pontos, 54 + 16); // 27.00 earns twice its value, 16.00 its value

    // The card program's stand-in reads its swipe as the client will: the library takes it under
    // the terminal's fixed string.
    const QString swipe = QSettings(pasta.filePath(QStringLiteral("tef/gp-sim.ini")), QSettings::IniFormat).value(QStringLiteral("cartao_dotz")).toString();
    // ObterDadoAberto hands the card number back through numero and reports success separately, so
    // both are checked.
    QString numero;
    EXPECT_EQ(Untdotz::ObterDadoAberto(swipe, Untdotz::StringFixaDotz(md.sPathDados), numero), Untdotz::ResultadoDadoAberto::Lido)
        << swipe.toStdString();
    EXPECT_EQ(numero, QStringLiteral("6367000000000012"));
}

} // namespace
