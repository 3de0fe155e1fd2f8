#pragma once
// A fresh copy of the store and log databases for one test, from templates built once per run.
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "core/db/FbClient.h"

class TestDatabase
{
public:
    TestDatabase();
    QString dir() const { return m_dir.path(); }
    QString lojaPath() const { return m_dir.filePath(QStringLiteral("Mendro.fdb")); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("MendroLog.fdb")); }
    FbConnectionParams loja() const;
    FbConnectionParams log() const;
    // A direct attachment, like another terminal.
    std::unique_ptr<FbAttachment> anexar() const { return FbAttachment::attach(loja()); }
    // One statement on the store database in a transaction of its own, committed.
    void executar(const QString &sql, const SqlParams &params = {}) const;
    // The first column of the first row (empty when there is none).
    SqlValue ler(const QString &sql, const SqlParams &params = {}) const;
    // The store's cash day closed, with the terminal's cash opening of that day closed as well
    // (CAIXASITUACAO and CAIXA), as the day's end leaves them; a sale of the day belongs to it by
    // its PDV_CODIGO and CAI_ABERTURA.
    void fecharDia(int Loja, const QDate &Data, int Pdv = 1, int Abertura = 1) const;

    // Where the templates live (built on first use, rebuilt when the schema changes).
    static QString templateDir();

private:
    QTemporaryDir m_dir;
};
