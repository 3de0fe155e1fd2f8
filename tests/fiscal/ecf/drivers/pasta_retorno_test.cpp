// The makers' answer folders, read from their settings files as the Windows INI functions read
// them: the section and the key are found whatever their case.
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untsweda.h"

#include "support/ModuloParcial.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

TEST(PastaRetorno, EachMakersAnswerFolderIsFoundWhateverTheCaseOfItsSectionAndKey)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString sistema = pasta.filePath(QStringLiteral("sistema"));
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    const QString retorno = pasta.filePath(QStringLiteral("retorno"));
    ASSERT_TRUE(QDir().mkpath(sistema + QStringLiteral("/SWEDA")));
    ASSERT_TRUE(QDir().mkpath(programa));
    Untfuncoes::setSystemFolder(sistema);
    ModuloParcial modulo;
    TMDIdentity &md = modulo.identidade();
    md.sPathExecApli = programa + QLatin1Char('/');
    md.sPathLogPDV = pasta.filePath(QStringLiteral("LogPDV/"));

    const struct { const char *fabricante; QString arquivo; std::function<QString()> ler; } fabricantes[] = {
        {"Sweda", sistema + QStringLiteral("/SWEDA/CONVERSOR.INI"), Untsweda::Swe1_PathRetorno},
        {"Elgin", sistema + QStringLiteral("/ELGIN.INI"), Untelgin::Elg_PathRetorno},
        {"Bematech", programa + QStringLiteral("/BemaFI32.ini"), Untbematech::Bem1_PathRetorno},
    };
    const char *const grafias[] = {"[Sistema]\r\nPath=", "[SISTEMA]\r\nPATH=", "[sistema]\r\npath="};
    for (const auto &f : fabricantes) {
        for (const char *grafia : grafias) {
            SCOPED_TRACE(std::string(f.fabricante) + " " + grafia);
            QFile ini(f.arquivo);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(QByteArray("[Outra]\r\nPath=/outra\r\n") + grafia + QFile::encodeName(retorno) + "\r\n");
            ini.close();
            EXPECT_EQ(f.ler(), retorno + QLatin1Char('/'));
        }
    }
    Untfuncoes::setSystemFolder(QString());
}
