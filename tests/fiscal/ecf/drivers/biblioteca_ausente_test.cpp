// A terminal whose maker's library is missing: the driver's call is not made, the operator reads
// which library and entry failed, and the wrapper answers false.
#include "fabricantes_support.h"

#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untdecdarumaframework.h"

TEST(BibliotecaAusente, AMissingLibraryIsToldAndNothingIsCalled)
{
    QTemporaryDir pasta;
    TMDCore md;
    md.sPathExecApli = pasta.path(); // no library there
    md.sPathLogPDV = pasta.path() + QStringLiteral("/LogPDV/");
    TMDCore::makeCurrent(&md);
    ScriptedPrompter operador;
    operador.esperarMensagemContendo(QStringLiteral("Erro ao carregar a Ausente.dll [Ausente_LeituraX:"));
    DriverComum::Biblioteca b(QStringLiteral("Ausente.dll"), QStringLiteral("Ausente"));
    const char *const nomes[] = {"Ausente_LeituraX"};
    int tentativas = 0;
    void *p = DriverComum::EntradaSobDemanda(
        b, [&](const QString &dir) { ++tentativas; return b.Carregar(dir, nomes, 1); }, "Ausente_LeituraX",
        QStringLiteral("AUSENTE"), QStringLiteral("Aus_LeituraX"));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(tentativas, 1);
    EXPECT_FALSE(b.Carregada());
    TMDCore::forget(&md);
}

// The message of a missing entry names the Daruma library as its maker's messages spell it.
TEST(BibliotecaAusente, TheDarumaMessageNamesItsLibrary)
{
    EXPECT_TRUE(DarumaDll.ErroEntrada("eDefinirProduto_Daruma")
                    .startsWith(QStringLiteral("Erro ao carregar a DarumaFramework.dll [eDefinirProduto_Daruma:")))
        << DarumaDll.ErroEntrada("eDefinirProduto_Daruma").toStdString();
}
