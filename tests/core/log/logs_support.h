/*
 * Gives a log test a terminal of its own, with a temporary data folder that goes away with it and
 * log paths that all lie under that folder.
 */
#pragma once
// A terminal's identity and folders for the log tests.
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "support/Arquivos.h"

#include <QStringList>
#include <QTemporaryDir>

struct TerminalDeTeste
{
    QTemporaryDir pasta;
    TMDIdentity id;
    TMDDatabase banco;
    // Comes after banco and id because members are built in declaration order and it takes both;
    // id gets its values later, in the constructor body.
    TMDLogs logs{banco, id};

    TerminalDeTeste()
    {
        id.iLOJ_CODIGO = 1;
        id.iPDV_CODIGO = 3;
        id.sIP = QStringLiteral("192.168.0.10");
        id.sUSU_NOME = QStringLiteral("MARIA");
        id.sPathDados = pasta.path() + QStringLiteral("/");
        id.sPathLOG = id.sPathDados + QStringLiteral("Log/");
        id.sPathLogPDV = id.sPathDados + QStringLiteral("LogPDV/");
        id.sPathAuditoria = id.sPathDados + QStringLiteral("Auditoria/");
        id.sLOJ_CODLJSITE = QStringLiteral("005");
        id.sLOJ_CODFRSITE = QStringLiteral("012");
    }

    static QStringList linhas(const QString &arquivo)
    {
        QStringList l = QString::fromUtf8(readAll(arquivo)).split(QLatin1Char('\n'));
        // Text ending in a newline splits with an empty last piece: "a\n" gives "a" and "", one
        // line once the last is dropped.
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    QStringList geral() const { return linhas(pasta.path() + QStringLiteral("/Log/Mendro.LOG")); }
};
