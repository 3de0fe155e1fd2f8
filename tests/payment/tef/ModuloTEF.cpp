/*
 * Sets up a central module configured for card payments through exchange files, and prepares the
 * data its tests run on. The constructor connects the module to the given database, points it at
 * the test's folders and makes it current; the destructor withdraws it. The free functions read a
 * simulator's book, write its script, and store the print settings and printer rows in the
 * database.
 */
#include "ModuloTEF.h"

#include "core/TMDCore.h"
#include "core/settings/TMDSettings.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

ModuloTEF::ModuloTEF(const FbConnectionParams &banco, const QString &pasta) : m_md(std::make_unique<TMDCore>())
{
    TMDCore &md = *m_md;
    md.abrirConexao(banco);
    // Store 1 and terminal 1 must match the rows written by the printing helpers below, which use
    // the same codes.
    md.iLOJ_CODIGO = md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iECF = 0;
    // Sales that the tests insert directly have to carry this cash date to be found as sales of
    // this terminal's day.
    md.dCAI_DATA = QDate(2026, 12, 15);
    md.sPathDados = pasta;
    md.sPathLogPDV = pasta + QLatin1Char('/');
    md.bDebbug = true;
    md.sTEF_GP = QStringLiteral("S");
    md.bPDV_TEF = true;
    // These two folders are set but not created here; whoever plays the card program has to make
    // them.
    md.sTEF_REQ = pasta + QStringLiteral("/req/");
    md.sTEF_RESP = pasta + QStringLiteral("/resp/");
    md.iTEF_NUMVIAS = 2;
    TMDCore::makeCurrent(&md);
}

ModuloTEF::~ModuloTEF()
{
    // Runs before m_md is destroyed, so the module is withdrawn while it still exists.
    TMDCore::forget(m_md.get());
}

// A missing or unreadable book gives an empty map, the same as a book without transactions. If an
// NSU is repeated, the later entry wins.
QMap<QString, QString> LivroSimulador(const QString &arquivo)
{
    QMap<QString, QString> m;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
            m.insert(v.toObject().value(QStringLiteral("nsu")).toString(), v.toObject().value(QStringLiteral("estado")).toString());
    return m;
}

void RoteiroSimulador(const QString &arquivo, const QString &linhas)
{
    QFile f(arquivo);
    // A failed ASSERT leaves just this function; the caller goes on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.toUtf8());
}

void ImpressaoDireta(TestDatabase &db, TMDCore &md)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, "
                               "'CFG_GERENCIADORIMPRESSAO', 'N') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    // The module holds settings already loaded, so the changed row takes effect through this
    // reload.
    ASSERT_TRUE(MDSettings(md).CarregarConfigGeral());
}

// The rows form a chain: report 90 on terminal 1 leads to printer 9, and printer 9 on that
// terminal to the port "file:" plus the path.
void ImpressoraComprovante(TestDatabase &db, const QString &saida)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                               "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_CMDGUILHOTINA, IMP_GAVETA, IMP_VERIFICACAO, "
                               "IMP_PAUSAIMPRESSAO, IMP_WINDOWS) VALUES (1, 9, 'Teste', 'S', 2, '27,33,32', '27,33,0', 2, "
                               "'29,86,1', '27,112,0,25,250', 0, 'S', 'N') MATCHING (LOJ_CODIGO, IMP_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) "
                               "VALUES (1, 1, 9, :P) MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
                {{"P", QStringLiteral("file:") + saida}});
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
                               "VALUES (1, 90, 'TEF', '', 'N') MATCHING (LOJ_CODIGO, REL_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) "
                               "VALUES (1, 90, 1, 9) MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"));
}
