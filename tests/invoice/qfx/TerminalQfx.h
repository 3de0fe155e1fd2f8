/*
 * Gives the invoice tests a terminal they can throw away: its identity, database, logs and
 * middleware client live in a temporary folder that goes with it. The constructor points every
 * path into that folder and the client at the local host, but leaves the port to the test. The
 * helpers then read back the log and the copies that a send leaves on disk.
 */
#pragma once
// A terminal's identity, folders and logs with a middleware client, for the invoice tests.
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline QString lerTexto(const QString &arquivo)
{
    // A file that cannot be opened reads as an empty text, the same as an empty file.
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Terminal
{
    QTemporaryDir pasta;
    TMDIdentity id;
    TMDDatabase banco;
    // Members are built in declaration order: logs takes banco and id, and qfx takes logs, so
    // these four must stay in this order.
    TMDLogs logs{banco, id};
    Nfce::TQfxNFCe qfx{logs, 3};

    Terminal()
    {
        id.iLOJ_CODIGO = 1;
        id.iPDV_CODIGO = 3;
        // The slash at the end matters, because the two log paths below are made by plain joining.
        id.sPathDados = pasta.path() + QStringLiteral("/");
        id.sPathLOG = id.sPathDados + QStringLiteral("Log/");
        id.sPathLogPDV = id.sPathDados + QStringLiteral("LogPDV/");
        qfx.sPastaCopias = pasta.filePath(QStringLiteral("JsonQFX"));
        qfx.iPrazoMs = 3000;
        qfx.EnderecoIP = QStringLiteral("127.0.0.1");
    }
    QString logQfx() const { return lerTexto(logs.ArquivoLogQFX(QDate::currentDate())); }
    QString pastaDoDia() const { return qfx.PastaDoDia(QDateTime::currentDateTime()); }
    QStringList copias() const { return QDir(pastaDoDia()).entryList(QDir::Files, QDir::Name); }

    // A sale of one item paid in cash, as the document generation fills it.
    void vendaSimples(int numero)
    {
        Nfce::TNota &n = qfx.NotaFiscal.Nota();
        n.tpAmb = 2;
        n.versao = QStringLiteral("3.10");
        n.serie = 1;
        n.nNF = numero;
        n.CNPJ = QStringLiteral("12345678000195");
        n.dhEmi = QStringLiteral("2026-12-15T11:00:00-03:00");
        n.vProd = Currency(25);
        n.vNF = Currency(25);
        n.GeraDanfe = true;
        n.tpDANFE = QStringLiteral("2");
        // Products and payments are added, not replaced: a second call on the same terminal would
        // leave two of each.
        Nfce::TProdutos &p = qfx.NotaFiscal.NovoProduto();
        p.nItem = 1;
        p.cProd = QStringLiteral("101");
        p.xProd = QStringLiteral("PÃO DE QUEIJO");
        p.qCom = Currency(1);
        p.vUnCom = Currency(25);
        p.vProd = Currency(25);
        Nfce::TFormaPagtos &pg = qfx.NotaFiscal.NovaFormaPagto();
        pg.vPag = Currency(25);
    }
};
