/*
 * Checks that a window lock admits one holder per terminal and name, and a module lock one per
 * name, both kept as files in a temporary folder.
 */
#include "kit/Untfuncoes_travas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Untfuncoes;

TEST(Travas, OneHolderPerTerminalWindowAndModule)
{
    QTemporaryDir pasta;
    ArquivoTrava a, b;
    ASSERT_TRUE(TravarJanela(7, "Mendro", a, pasta.path()));
    // The terminal number becomes a three-digit extension: 7 gives .007.
    const QString arquivo = pasta.filePath("ATIVO_Mendro.007");
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(TravarJanela(7, "Mendro", b, pasta.path()));   // held
    EXPECT_TRUE(TravarJanela(8, "Mendro", b, pasta.path()));    // another terminal
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("PDV 7 ATIVADO EM "));
    DestravarJanela(7, "Mendro", a);
    EXPECT_FALSE(QFile::exists(arquivo));
    ArquivoTrava c;
    EXPECT_TRUE(TravarJanela(7, "Mendro", c, pasta.path()));

    ArquivoTrava m1, m2;
    ASSERT_TRUE(TravarModulo("Fechamento", m1, pasta.path()));
    EXPECT_FALSE(TravarModulo("Fechamento", m2, pasta.path()));
    DestravarModulo(m1);
    // Releasing a module leaves its file behind, unlike a window's, so the file's presence alone
    // does not mean the module is held.
    EXPECT_TRUE(QFile::exists(pasta.filePath("AcessoExclusivo_Fechamento.dat")));
    EXPECT_TRUE(TravarModulo("Fechamento", m2, pasta.path()));
}
