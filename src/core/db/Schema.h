#pragma once
// The database schema: ordered scripts carried in the package (db/NNNN_theme.sql for the store
// database, db/log_NNNN_theme.sql for the log database), applied once each and recorded in
// MENDRO_VERSAO.
#include <QString>
#include <QStringList>

class FbAttachment;

namespace Schema {

enum class Banco { Loja, Log };

// Scripts of the database, in order (resource paths).
QStringList scripts(Banco banco);
// Applies what is missing; returns the scripts applied. Throws FbError on failure.
QStringList aplicar(FbAttachment &att, Banco banco);
// Creates a new database file and applies every script.
void criarBanco(const QString &caminho, Banco banco, const QString &usuario = QStringLiteral("SYSDBA"),
                const QString &senha = {});
// Splits a script into statements: ';' ends one, "SET TERM" changes the terminator.
QStringList dividirComandos(const QString &script);
// A digest of every script, so a saved template can tell it is out of date.
QByteArray assinatura();

} // namespace Schema
