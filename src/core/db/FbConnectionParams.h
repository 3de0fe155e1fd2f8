#pragma once
// Where a database is and who opens it: its own header, so a unit that only keeps the parameters
// (the log part of the central module) needs nothing of the client library.
#include <QString>

struct FbConnectionParams
{
    // A bare path opens the file in-process; "host:path" or "host/port:path" goes to a server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};
