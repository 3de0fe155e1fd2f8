// Loading the maker's library: by name from the program folder, and what an operation does when
// the library or one of its entries is missing.
#include "bematech_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Untbematech;

namespace {
// Binds the simulator again after a test that replaced it.
struct Recarregar
{
    ~Recarregar() { carregarSimulador(); }
};
} // namespace

TEST(BematechCarga, TheLibraryIsLookedForInTheProgramFolderThenBySystemName)
{
    QTemporaryDir vazia;
    EXPECT_EQ(Untdecbematech::CaminhoBiblioteca(QStringLiteral("BemaFI32"), vazia.path()), QStringLiteral("BemaFI32.so"));
    EXPECT_EQ(Untdecbematech::CaminhoBiblioteca(QStringLiteral("BemaFI32"), pastaPlataforma()),
              QFileInfo(pastaPlataforma() + QStringLiteral("/BemaFI32.so")).absoluteFilePath());
    EXPECT_EQ(Untdecbematech::CaminhoBiblioteca(QStringLiteral("/opt/x/BemaFI32.so"), pastaPlataforma()),
              QStringLiteral("/opt/x/BemaFI32.so"));
}

TEST_F(BematechTest, AMissingLibraryGivesItsMessageAndFalse)
{
    Recarregar recarregar;
    ScriptedPrompter prompter;
    QTemporaryDir vazia;
    // dlopen's own words follow the library's path.
    prompter.esperarMensagemContendo(QStringLiteral("Erro ao carregar a Bemafi32.dll [Bematech_FI_LeituraX:") + vazia.path()
                                     + QStringLiteral("/BemaFI32.so: "))
        .esperarMensagemContendo(QStringLiteral("Erro ao carregar a Bemafi32.dll [Bematech_FI_NumeroCupom:") + vazia.path()
                                 + QStringLiteral("/BemaFI32.so: "));
    EXPECT_FALSE(BematechDll.CarregarDLL(vazia.path() + QStringLiteral("/BemaFI32.so"),
                                         vazia.path() + QStringLiteral("/BemaMFD2.so")));
    EXPECT_FALSE(Bem1_LeituraX());
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Erro ao carregar a Bemafi32.dll [Bematech_FI_LeituraX:")))
        << qPrintable(prompter.mensagens[0].texto);
    EXPECT_TRUE(prompter.mensagens[0].texto.endsWith(QStringLiteral("]. ")));
    EXPECT_TRUE(logContem(QStringLiteral("Bematech_FI_LeituraX()")));
    EXPECT_TRUE(logContem(QStringLiteral("Result = False")));

    // readers and probes answer false too, without calling anything
    QString coo = QStringLiteral("x");
    EXPECT_FALSE(Bem1_NumeroCupom(coo));
    EXPECT_EQ(coo, QStringLiteral("x"));
    EXPECT_FALSE(Bem1_VerificaECFLigado());
    bool erro = false;
    EXPECT_FALSE(Bem1_CupomFiscalAberto(erro));
    EXPECT_TRUE(erro);
    EXPECT_TRUE(esperas.empty());
}

TEST_F(BematechTest, AMissingEntryGivesItsMessageAndFalse)
{
    Recarregar recarregar;
    ScriptedPrompter prompter;
    // a library that exports none of the printer commands
    const QString outra = pastaPlataforma() + QStringLiteral("/BemaMFD2.so");
    ASSERT_TRUE(BematechDll.CarregarDLL(outra, outra));
    prompter.esperarMensagem(QStringLiteral("Erro ao carregar a Bemafi32.dll [Bematech_FI_AbreCupom:função não encontrada em ")
                             + outra + QStringLiteral("]. "));
    EXPECT_FALSE(Bem1_AbrirCupom(QString()));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_TRUE(prompter.mensagens[0].texto.startsWith(QStringLiteral("Erro ao carregar a Bemafi32.dll [Bematech_FI_AbreCupom:")))
        << qPrintable(prompter.mensagens[0].texto);
    EXPECT_NE(BematechDll.Entrada("BemaGeraRegistrosTipoE"), nullptr);
    EXPECT_EQ(BematechDll.Entrada("Bematech_FI_AbreCupom"), nullptr);
}

TEST_F(BematechTest, AMissingDetailMemoryLibraryLeavesThePrinterCommandsBound)
{
    Recarregar recarregar;
    ScriptedPrompter prompter;
    QTemporaryDir vazia;
    ASSERT_TRUE(BematechDll.CarregarDLL(pastaPlataforma() + QStringLiteral("/BemaFI32.so"),
                                        vazia.path() + QStringLiteral("/BemaMFD2.so")));
    EXPECT_EQ(BematechDll.Entrada("BemaGeraRegistrosTipoE"), nullptr);
    EXPECT_TRUE(Bem1_LeituraX());
}

TEST_F(BematechTest, TheCentralModuleLoadsTheLibraryOnlyForBematechModels)
{
    Recarregar recarregar;
    ScriptedPrompter prompter;
    QTemporaryDir vazia;
    BematechDll.CarregarDLL(vazia.path() + QStringLiteral("/x.so"), vazia.path() + QStringLiteral("/y.so"));
    md->sPathExecApli = pastaPlataforma();
    for (int codigo : {1, 3, 6, 7, 8, 9}) {
        md->iECF = codigo;
        EXPECT_FALSE(CarregarNaCriacao(*md)) << codigo;
        EXPECT_EQ(BematechDll.FHwdDll, nullptr) << codigo;
    }
    md->iECF = 4;
    ASSERT_TRUE(CarregarNaCriacao(*md));
    EXPECT_TRUE(Bem1_LeituraX());
}

TEST_F(BematechTest, TheAnswerFolderIsCreatedWhenTheLibraryIsLoadedAtStart)
{
    Recarregar recarregar;
    ScriptedPrompter prompter;
    // the library's settings name an answer folder that does not exist yet
    md->sPathExecApli = pastaPlataforma();
    md->sPathDados = pasta.path();
    {
        QSettings ini(pasta.path() + QStringLiteral("/BemaFI32.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sistema/Path"), pasta.path() + QStringLiteral("/respostas/bema"));
    }
    for (int codigo : {2, 4}) {
        SCOPED_TRACE(codigo);
        const QString retorno = pasta.path() + QStringLiteral("/respostas/bema");
        QDir(pasta.path() + QStringLiteral("/respostas")).removeRecursively();
        md->iECF = codigo;
        ASSERT_TRUE(CarregarNaCriacao(*md));
        EXPECT_TRUE(QFileInfo(retorno).isDir());
        EXPECT_EQ(Bem1_PathRetorno(), retorno + QStringLiteral("/"));
    }
}
