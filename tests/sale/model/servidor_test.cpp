// Several terminals on one store: a Firebird server on loopback (our own instance, with its own
// configuration, lock and security folders, on a free port) and two terminal processes selling on
// the store's database at once. Every control number is unique, no sale is lost, and neither
// terminal is kept out by the other's row locks for more than a second (each terminal waits that
// long at most for a counter row, and a sale it cannot number is a lost sale).
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"

#include "core/db/FbClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

TEST(VariosTerminais, DoisProcessosVendemNoMesmoBancoPeloServidor)
{
    const QString terminal = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-terminal-teste"));
    if (!QFile::exists(terminal))
        GTEST_SKIP() << "mendro-terminal-teste not built (MENDRO_PLATFORM_DIR)";
    ServidorFirebird servidor;
    if (!servidor.motivo.empty())
        GTEST_SKIP() << "several-terminal test skipped: " << servidor.motivo;

    TestDatabase db; // the store database, served by our server from here on
    const QString banco = db.lojaPath();
    const QString dia = QStringLiteral("2026-05-14");
    constexpr int Vendas = 25;

    QProcess terminais[2];
    for (int i = 0; i < 2; ++i) {
        terminais[i].start(terminal, {servidor.conexao(banco), QStringLiteral("SYSDBA"), servidor.senha,
                                      QString::number(i + 1), QString::number(Vendas), dia});
        ASSERT_TRUE(terminais[i].waitForStarted(10000));
    }
    for (QProcess &t : terminais) // both start selling together
        t.write("\n");
    std::set<int> numeros;
    int vendidas = 0;
    for (int i = 0; i < 2; ++i) {
        QProcess &t = terminais[i];
        ASSERT_TRUE(t.waitForFinished(120000)) << "terminal " << i + 1 << " did not finish";
        const QString erros = QString::fromUtf8(t.readAllStandardError());
        EXPECT_EQ(t.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(t.exitCode(), 0) << "terminal " << i + 1 << ": " << erros.toStdString();
        for (const QByteArray &l : t.readAllStandardOutput().split('\n')) {
            if (l.trimmed().isEmpty())
                continue;
            ++vendidas;
            EXPECT_TRUE(numeros.insert(l.trimmed().toInt()).second) << "control number given twice: " << l.constData();
        }
    }
    EXPECT_EQ(vendidas, 2 * Vendas) << "a sale was lost";

    // What the database holds through the server: every sale, each under its own number.
    auto att = FbAttachment::attach(servidor.parametros(banco));
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT VEN_CONTROLE, PDV_CODIGO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"),
                         {{"D", QDate::fromString(dia, Qt::ISODate)}});
    std::set<int> gravados;
    int porTerminal[3] = {0, 0, 0};
    for (ds->First(); !ds->Eof(); ds->Next()) {
        gravados.insert(int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()));
        const int pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        if (pdv >= 1 && pdv <= 2)
            ++porTerminal[pdv];
    }
    EXPECT_EQ(gravados, numeros);
    EXPECT_EQ(porTerminal[1], Vendas);
    EXPECT_EQ(porTerminal[2], Vendas);
}

} // namespace
