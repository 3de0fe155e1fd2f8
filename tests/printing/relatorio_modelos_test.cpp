// Every report template the program ships fills every blank of its title and footer: each blank
// names a parameter the template declares, and the preview's title and page show the values the
// report screen gave, never a "{name}" left over.
#include "printing/RelatorioWindows.h"

#include "core/Currency.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(RelatorioModelos, EveryTemplateFillsEveryBlankOfItsTitleAndFooter)
{
    const QDir pasta(QStringLiteral(MENDRO_DEMO_DIR "/../../Relatorios"));
    const QStringList modelos = pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(modelos.isEmpty()) << pasta.absolutePath().toStdString();
    const QRegularExpression lacuna(QStringLiteral("\\{[A-Za-z_][A-Za-z0-9_]*\\}"));
    for (const QString &nome : modelos) {
        SCOPED_TRACE(nome.toStdString());
        RelatorioWindows r;
        QString erro;
        ASSERT_TRUE(r.Carregar(pasta.filePath(nome), erro)) << erro.toStdString();
        // A value of the parameter's kind, a text one naming its parameter.
        QStringList esperados;
        for (const QString &p : r.parametros()) {
            if (p.startsWith(QLatin1Char('p')) || p.contains(QLatin1String("NOME")) || p == QLatin1String("TIPOVENDA")) {
                const QString v = QStringLiteral("<%1>").arg(p);
                ASSERT_TRUE(r.DefinirParametro(p, SqlValue(v)));
                esperados << v;
            } else if (p.contains(QLatin1String("DATA"))) {
                ASSERT_TRUE(r.DefinirParametro(p, SqlValue(QDate(2026, 11, 26))));
            } else if (p.startsWith(QLatin1String("TOT"))) {
                ASSERT_TRUE(r.DefinirParametro(p, SqlValue(Currency::fromString(QStringLiteral("12.5")))));
            } else {
                ASSERT_TRUE(r.DefinirParametro(p, SqlValue(QStringLiteral("7"))));
            }
        }
        r.DefinirLinhas({});
        const QString titulo = r.titulo(), pagina = r.html();
        EXPECT_FALSE(lacuna.match(titulo).hasMatch()) << titulo.toStdString();
        EXPECT_FALSE(lacuna.match(pagina).hasMatch()) << lacuna.match(pagina).captured().toStdString();
        for (const QString &v : esperados)
            if (r.tituloModelo().contains(QLatin1Char('{') + v.mid(1, v.size() - 2) + QLatin1Char('}'))) {
                EXPECT_TRUE(titulo.contains(v)) << titulo.toStdString();
            }
    }
}
