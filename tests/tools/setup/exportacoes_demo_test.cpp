// The demo store with its past days gives every file export of the export menu something to
// write, and the manager may open the export screens.
#include "DemoSetup.h"

#include "exports/Balanca.h"
#include "exports/ItensVendaMesa.h"
#include "exports/MovimentoExportacao.h"
#include "sale/model/TMD.h"
#include "shell/Package.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Prepares a store in a temporary folder, adds its earlier sales, opens it through a TMD and asks
// the exports for their lines. The lines come back in a QStringList, so no written file is
// checked. Both DemoSetup steps come before Iniciar, which opens the same folder.
TEST(DemoExportacoes, PastDaysGiveEveryExportLinesToWrite)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QStringList relatorio;
    QString erro;
    ASSERT_TRUE(DemoSetup::criar(pasta.path(), relatorio, erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::gravarVendasAnteriores(pasta.path(), erro)) << erro.toStdString();
    ScriptedPrompter prompter;
    TMD md;
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    for (const char *form : {"frmExportarArquivo", "frmExportarItensVDMesa", "frmExportarBalanca"})
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QString::fromLatin1(form)), 2) << form;

    // The range ends yesterday and leaves today out: run on the 10th, it covers the 8th and the
    // 9th.
    const QDate ontem = QDate::currentDate().addDays(-1), anteontem = ontem.addDays(-1);
    QStringList linhas;
    EXPECT_EQ(Exportacao::LinhasMovimento(1, anteontem, ontem, linhas), Exportacao::Resultado::Gerado);
    // contains() compares whole entries, so one line must be exactly this text.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|VendaMesa|")));
    EXPECT_EQ(Exportacao::LinhasItensMesa(1, anteontem, ontem, linhas), Exportacao::Resultado::Gerado);
    EXPECT_GT(linhas.size(), 1);
    // The same list serves each call, so a size of 1 also shows that earlier lines were replaced.
    for (auto a : {Exportacao::ArquivoBalanca::Itens, Exportacao::ArquivoBalanca::InfoNutricional, Exportacao::ArquivoBalanca::Receita}) {
        EXPECT_EQ(Exportacao::LinhasBalanca(a, 1, linhas), Exportacao::Resultado::Gerado);
        EXPECT_EQ(linhas.size(), 1); // the salad sold by weight
    }
    TMDCore::forget(&md);
}
