#include "ModuloTEF.h"

#include "core/TMDCore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

ModuloTEF::ModuloTEF(const FbConnectionParams &banco, const QString &pasta) : m_md(std::make_unique<TMDCore>())
{
    TMDCore &md = *m_md;
    md.abrirConexao(banco);
    md.iLOJ_CODIGO = md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iECF = 0;
    md.dCAI_DATA = QDate(2026, 12, 15);
    md.sPathDados = pasta;
    md.sPathLogPDV = pasta + QLatin1Char('/');
    md.bDebbug = true;
    md.sTEF_GP = QStringLiteral("S");
    md.bPDV_TEF = true;
    md.sTEF_REQ = pasta + QStringLiteral("/req/");
    md.sTEF_RESP = pasta + QStringLiteral("/resp/");
    md.iTEF_NUMVIAS = 2;
    TMDCore::makeCurrent(&md);
}

ModuloTEF::~ModuloTEF()
{
    TMDCore::forget(m_md.get());
}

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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.toUtf8());
}
