#pragma once
// Thin RAII layer over the Firebird client: attachments, transactions, statements with bound
// parameters. Firebird headers stay in the .cpp.
#include "core/db/DataSet.h"
#include "core/db/FbConnectionParams.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird { class IAttachment; class ITransaction; }

// Error codes the program reacts to.
namespace FbCodes {
constexpr qint64 UniqueKeyViolation = 335544665;
constexpr qint64 Deadlock = 335544336;
constexpr qint64 LockConflict = 335544345;
constexpr qint64 UpdateConflict = 335544451;
// A write attempted in a read-only transaction.
constexpr qint64 ReadOnlyTransaction = 335544361;
// Codes that mean "someone else holds the row": the callers retry or report quietly.
bool isLockCode(qint64 code);
}

// Stops the client library (the embedded engine, its plugins and threads) from the calling thread,
// once every attachment is gone. Left to the library's own exit handlers, its shutdown thread and
// the exit handlers of the main thread may unload the engine at the same time and crash the
// process on its way out.
void FbEncerrarCliente();


class FbError : public std::runtime_error
{
public:
    FbError(std::vector<qint64> codes, int sqlCode, const QString &message);
    // The first engine code of the status vector, as the error analysis reads it.
    qint64 code() const { return m_codes.empty() ? 0 : m_codes.front(); }
    const std::vector<qint64> &codes() const { return m_codes; }
    bool has(qint64 code) const;
    bool isUniqueViolation() const { return has(FbCodes::UniqueKeyViolation); }
    bool isLockConflict() const;
    int sqlCode() const { return m_sqlCode; }
    QString message() const { return m_message; }

private:
    std::vector<qint64> m_codes;
    int m_sqlCode;
    QString m_message;
};

class FbTransaction;
class FbStatementCache;

// A statement with "?" placeholders and the values bound to them, in order.
struct BoundSql
{
    QString sql;
    std::vector<SqlValue> values;
};

// One row of a result read row by row (FbAttachment::lerLinhas): each field decoded on demand as a
// dataset would hold it. Valid only inside the call that receives it.
class FbLinha
{
public:
    virtual int campos() const = 0;
    virtual SqlValue valor(int campo) const = 0;

protected:
    ~FbLinha() = default;
};

class FbAttachment
{
public:
    static std::unique_ptr<FbAttachment> attach(const FbConnectionParams &params);
    // Creates a new UTF8 database file (fails if it exists).
    static std::unique_ptr<FbAttachment> create(const FbConnectionParams &params, int pageSize = 8192);
    ~FbAttachment();
    FbAttachment(const FbAttachment &) = delete;
    FbAttachment &operator=(const FbAttachment &) = delete;

    // Read committed, record version, no wait: a row another transaction updated fails at once.
    // A read-only one refuses every write made through it, by any statement or block it runs
    // (FbCodes::ReadOnlyTransaction).
    enum class Acesso { LeituraEscrita, SomenteLeitura };
    std::unique_ptr<FbTransaction> startTransaction(Acesso acesso = Acesso::LeituraEscrita);

    // Runs a statement without a result set; returns the rows it touched.
    qint64 execute(FbTransaction &tr, const QString &sql, const SqlParams &params = {});
    // The same for a statement already written with "?" placeholders: for a writer that builds
    // its own statements and binds many values (no names to look up).
    qint64 execute(FbTransaction &tr, const BoundSql &bound);
    // Runs a query and fetches every row.
    DataSetPtr query(FbTransaction &tr, const QString &sql, const SqlParams &params = {});
    // Runs a query and hands its columns, then each row as it is fetched, to the reader, keeping
    // no row: for a reader that copies a large result into compact structures of its own. A
    // statement that is not a select is refused (std::invalid_argument).
    using ColunasLidas = std::function<void(const std::vector<FieldDef> &)>;
    using LinhaLida = std::function<void(const FbLinha &)>;
    void lerLinhas(FbTransaction &tr, const QString &sql, const SqlParams &params, const ColunasLidas &colunas,
                   const LinhaLida &linha);
    // The same query left open to be read a slice at a time (FbCursor::ler), on a read-only
    // transaction and a statement of its own, so that nothing else run on the attachment meanwhile
    // touches it. Failures throw FbError; a statement that is not a select, std::invalid_argument.
    std::unique_ptr<class FbCursor> abrirCursor(const QString &sql, const SqlParams &params);
    // Same, into an existing dataset (kept closed on failure). True when the statement was not a
    // select: it may have written rows (a procedure, INSERT ... RETURNING).
    bool fetchInto(DataSet &target, FbTransaction &tr, const QString &sql, const SqlParams &params);

    const FbConnectionParams &params() const { return m_params; }
    Firebird::IAttachment *handle() const { return m_att; }

    // Statements are prepared once per attachment and kept, keyed by their SQL text, up to this
    // many (the least recently used goes first). DDL is never kept and drops what is kept.
    static constexpr int kStatementCacheSize = 96;
    int statementsKept() const;
    // How many times this attachment asked the engine to prepare a statement.
    qint64 statementsPrepared() const;

private:
    explicit FbAttachment(Firebird::IAttachment *att, FbConnectionParams params);
    Firebird::IAttachment *m_att;
    FbConnectionParams m_params;
    std::unique_ptr<FbStatementCache> m_statements;
};

// An open query read a slice at a time. It ends (its cursor, statement and transaction let go)
// when the last row has been read, on a failure, or when destroyed; the attachment must outlive it.
class FbCursor
{
public:
    ~FbCursor();
    FbCursor(const FbCursor &) = delete;
    FbCursor &operator=(const FbCursor &) = delete;

    const std::vector<FieldDef> &campos() const;
    // Hands up to `maximo` more rows to the reader; false once there is no row left (the cursor
    // then ended). A failure ends the cursor and throws FbError.
    bool ler(int maximo, const FbAttachment::LinhaLida &linha);
    bool terminado() const;

private:
    friend class FbAttachment;
    struct Estado;
    explicit FbCursor(std::unique_ptr<Estado> e);
    std::unique_ptr<Estado> m_e;
};

class FbTransaction
{
public:
    ~FbTransaction(); // rolls back when still active
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit();
    void rollback();
    void commitRetaining();
    bool active() const { return m_tra != nullptr; }
    Firebird::ITransaction *handle() const { return m_tra; }

private:
    friend class FbAttachment;
    explicit FbTransaction(Firebird::ITransaction *tra) : m_tra(tra) {}
    Firebird::ITransaction *m_tra;
};

// Turns ":NAME" placeholders of the given params into "?" and lists the bound values in order.
// A name not among the params is left alone (PSQL variables); a param not used is an error.
BoundSql bindNamedParams(const QString &sql, const SqlParams &params);

// An identifier (table or column) taken from the program's own constants: letters, digits, _ and $.
bool isPlainIdentifier(const QString &name);
