/*
 * Brings a database up to date from SQL files held as Qt resources. The file list for one kind of
 * database is compared with the names stored in MENDRO_VERSAO, and each file not yet there is cut
 * into statements that run and commit one by one, its name being stored last. A new database goes
 * through the same path as an existing one, starting from an empty list of names. The digest reads
 * the same file lists but touches no database.
 */
#include "core/db/Schema.h"

#include "core/db/FbClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace Schema {

QStringList scripts(Banco banco)
{
    // The names sort as text, so the zero-padded number decides the order: 0002 comes before 0010,
    // while an unpadded 10 would come before 2.
    QDir dir(QStringLiteral(":/db"));
    QStringList out;
    const QStringList all = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : all) {
        const bool isLog = f.startsWith(QStringLiteral("log_"));
        // Both sides are booleans: for Banco::Log a file is kept when it has the log_ prefix, for
        // Banco::Loja when it has not, so a file belongs to exactly one of the two.
        if ((banco == Banco::Log) == isLog)
            out << dir.filePath(f);
    }
    return out;
}

// Scans once from left to right, copying text into cur until the current terminator turns up.
// Quotes and comments are tested before the terminator, so a ';' inside either does not end a
// statement. Comments are left out of the result.
QStringList dividirComandos(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    const int n = int(script.size());
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        if (c == '\'' || c == '"') {
            int j = i + 1;
            // A doubled quote is an escaped one and is stepped over as a pair: in 'it''s' the scan
            // passes both middle quotes and stops at the last. An unclosed quote takes the rest of
            // the script.
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            cur += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            const int j = script.indexOf('\n', i);
            // Resumes at the line break itself, which is then copied and keeps the words of the
            // two lines apart.
            i = j < 0 ? n : j;
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            const int j = script.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (QStringView(script).mid(i).startsWith(term)) {
            const QString stmt = cur.trimmed();
            cur.clear();
            i += int(term.size());
            const auto m = setTerm.match(stmt);
            if (m.hasMatch()) {
                // SET TERM is consumed here and never sent to the engine. With "SET TERM ^ ;" the
                // ';' ends the statement and '^' takes over, so the semicolons of a procedure body
                // are plain text until "SET TERM ; ^" restores ';'.
                term = m.captured(1);
                continue;
            }
            if (!stmt.isEmpty())
                out << stmt;
        } else {
            cur += c;
            ++i;
        }
    }
    // The last statement may lack a terminator.
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QStringList aplicar(FbAttachment &att, Banco banco)
{
    // What is applied already, read in one short transaction: this runs at every start.
    auto lerAplicados = [&att]() {
        QSet<QString> feitos;
        auto tr = att.startTransaction();
        auto ds = att.query(*tr, QStringLiteral(
            "SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MENDRO_VERSAO'"));
        if (ds->FieldByName(QStringLiteral("N")).asInteger() > 0) {
            auto lista = att.query(*tr, QStringLiteral("SELECT SCRIPT FROM MENDRO_VERSAO"));
            for (lista->First(); !lista->Eof(); lista->Next())
                feitos.insert(lista->FieldByName(QStringLiteral("SCRIPT")).asString().trimmed());
        } else {
            // The table does not exist yet: the reading transaction is closed and the table made
            // in one of its own. The empty set returned makes every script of this database count
            // as missing.
            tr->commit();
            auto t2 = att.startTransaction();
            att.execute(*t2, QStringLiteral(
                "CREATE TABLE MENDRO_VERSAO (SCRIPT VARCHAR(100) NOT NULL PRIMARY KEY, "
                "APLICADO TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL)"));
            t2->commit();
            return feitos;
        }
        tr->commit();
        return feitos;
    };
    const QSet<QString> feitos = lerAplicados();
    QStringList applied;
    for (const QString &path : scripts(banco)) {
        const QString name = QFileInfo(path).fileName();
        if (feitos.contains(name))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw FbError({}, 0, QStringLiteral("Script não encontrado: %1").arg(path));
        const QString text = QString::fromUtf8(f.readAll());
        try {
            // DDL becomes visible only after commit, so each statement gets its own transaction.
            for (const QString &stmt : dividirComandos(text)) {
                auto t = att.startTransaction();
                try {
                    att.execute(*t, stmt);
                    t->commit();
                } catch (const FbError &e) {
                    // Rethrown with the same codes, adding the script name and the first 200
                    // characters of the statement.
                    throw FbError(e.codes(), e.sqlCode(),
                                  QStringLiteral("%1: %2\n%3").arg(name, e.message(), stmt.left(200)));
                }
            }
            // Recorded after all statements of the script have committed, so a name in the table
            // means the script ran to its end.
            auto t = att.startTransaction();
            att.execute(*t, QStringLiteral("INSERT INTO MENDRO_VERSAO (SCRIPT) VALUES (:S)"), {{QStringLiteral("S"), name}});
            t->commit();
        } catch (const FbError &) {
            // Another terminal starting at the same time may have applied it first.
            if (lerAplicados().contains(name))
                continue;
            throw;
        }
        applied << name;
    }
    return applied;
}

void criarBanco(const QString &caminho, Banco banco, const QString &usuario, const QString &senha)
{
    FbConnectionParams p;
    p.database = caminho;
    p.user = usuario;
    p.password = senha;
    auto att = FbAttachment::create(p);
    aplicar(*att, banco);
}

QByteArray assinatura()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (Banco b : {Banco::Loja, Banco::Log}) {
        for (const QString &path : scripts(b)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) {
                // The path is hashed along with the content, so renaming a script changes the
                // digest even when its text stays the same.
                h.addData(path.toUtf8());
                h.addData(f.readAll());
            }
        }
    }
    return h.result().toHex();
}

} // namespace Schema
