/*
 * Drives a Firebird database straight through the engine's object interface to repeat a sales
 * program's work: storing sales, cash reports, searches, kitchen tickets, bulk changes and export
 * files. Operations share one rhythm: bind values into a prepared statement's input message, run
 * it in a transaction, read its output message, commit, and write any file last or once its data
 * is complete. Prepared statements, their buffers and one throwing status object live in the
 * shared state, so an operation must finish with a statement before that statement runs again.
 * Some calls depend on earlier ones: the audit database is opened before an audited change, and a
 * stored sale is read before it is replayed. Engine objects are given up before the connection
 * they came from is detached.
 */
#include "Bruto.h"

#include "LeiturasBrutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace Firebird;

namespace {

// The pointer is fetched on the first call and kept for the process; the language runs a static's
// initialiser once even when two threads arrive together. The master interface has no reference
// count, so nobody releases it.
IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// The raw statements work on a day of their own, so they never meet the program's sales.
QDate diaBruto()
{
    // Computed anew at each call, while the constructor keeps its own encoded copy in `dia`; the
    // two name the same day as long as a run stays inside one calendar day.
    return QDate::currentDate().addDays(1);
}

// A message laid out as the statement describes it, filled and read by position. Its fields'
// layout is read once. An input message takes texts as variable-length strings whatever the
// column (the engine converts them, a text blob included), and every input may be null.
class Mensagem
{
public:
    // An output message takes the statement's description as it stands. An input message gets a
    // rewritten description, so the engine accepts the simple layouts the setters below produce
    // and converts them to the column types itself.
    Mensagem(ThrowStatusWrapper &st, IStatement *s, bool entrada)
    {
        IMessageMetadata *meta = entrada ? s->getInputMetadata(&st) : s->getOutputMetadata(&st);
        if (entrada) {
            // The builder starts as a copy of the statement's description, so the loop only has to
            // change types and lengths; names, scales and the rest carry over.
            IMetadataBuilder *b = meta->getBuilder(&st);
            for (unsigned i = 0, n = meta->getCount(&st); i < n; ++i) {
                // Firebird marks a nullable field in the lowest bit of its type code: 449 is a
                // nullable SQL_VARYING, and masking the bit gives the plain 448. Adding 1 further
                // down sets the mark again.
                const unsigned tipo = meta->getType(&st, i) & ~1u;
                // A field that is already SQL_VARYING takes the other branch: its layout is right
                // and only needs to become nullable.
                if (tipo == SQL_TEXT || tipo == SQL_BLOB) {
                    b->setType(&st, i, SQL_VARYING + 1);
                    // A blob has no useful length of its own here, so its text is limited to 32000
                    // bytes; a fixed text keeps the column's byte length. The two bytes of the
                    // length prefix are not part of this figure.
                    b->setLength(&st, i, tipo == SQL_BLOB ? 32000 : meta->getLength(&st, i));
                } else {
                    b->setType(&st, i, tipo + 1);
                }
            }
            // The getters hand over a reference the caller owns, so the first description is
            // released once the builder has been filled, and the builder once it has produced the
            // new one.
            meta->release();
            meta = b->getMetadata(&st);
            b->release();
        }
        // This object now owns the single remaining reference and drops it in the destructor.
        m_meta = meta;
        // Zeroed bytes mean "not null" in the null indicators and length 0 in a variable text. An
        // input field nobody sets therefore goes as zero or as an empty text, not as null; null
        // has to be asked for with nulo().
        m_buf.assign(m_meta->getMessageLength(&st), 0);
        // The type is kept without its nullable bit, so the switches in the other methods can
        // compare it with the plain SQL_ codes.
        for (unsigned i = 0, n = m_meta->getCount(&st); i < n; ++i)
            m_campos.push_back({m_meta->getType(&st, i) & ~1u, m_meta->getScale(&st, i), m_meta->getLength(&st, i),
                                m_meta->getOffset(&st, i), m_meta->getNullOffset(&st, i)});
    }
    ~Mensagem() { m_meta->release(); }
    // A copy would hold the same metadata pointer and release it a second time, so copying is
    // ruled out.
    Mensagem(const Mensagem &) = delete;
    Mensagem &operator=(const Mensagem &) = delete;

    IMessageMetadata *meta() const { return m_meta; }
    // The engine reads inputs from here and writes fetched rows to here. The buffer is sized in
    // the constructor and never resized afterwards, so the address stays the same for the life of
    // the message.
    unsigned char *dados() { return m_buf.data(); }
    unsigned campos() const { return unsigned(m_campos.size()); }

    // The value is narrowed to the field's width and no scale is applied: for a field with two
    // decimals, 11.25 has to be passed as 1125.
    void inteiro(unsigned i, qint64 v)
    {
        unsigned char *p = campo(i);
        // The bytes are copied with memcpy instead of through a cast pointer, so neither alignment
        // nor aliasing rules of the byte buffer matter.
        switch (m_campos[i].tipo) {
        case SQL_SHORT: { const qint16 x = qint16(v); std::memcpy(p, &x, 2); break; }
        case SQL_LONG: { const qint32 x = qint32(v); std::memcpy(p, &x, 4); break; }
        default: std::memcpy(p, &v, 8); break;
        }
    }
    // Gives the unscaled integer, so 4.50 in a field with two decimals reads as 450. The null flag
    // is not consulted; a caller for whom null matters asks eNulo() first.
    qint64 inteiro(unsigned i) const
    {
        const unsigned char *p = m_buf.data() + m_campos[i].offset;
        switch (m_campos[i].tipo) {
        case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return x; }
        case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return x; }
        default: { qint64 x; std::memcpy(&x, p, 8); return x; }
        }
    }
    // Copies the engine's encoded day as it is, without looking at the field's type, so the
    // position must be that of a date parameter. Use codificar() to get the value.
    void data(unsigned i, ISC_DATE d) { std::memcpy(campo(i), &d, sizeof d); }
    void momento(unsigned i, ISC_TIMESTAMP t) { std::memcpy(campo(i), &t, sizeof t); }
    // Writes the layout of a variable text: a two-byte length, then the bytes, with no terminator.
    // Text longer than the field is cut to its byte length, so 8 bytes into a field of 6 store the
    // first 6 and a length of 6. The limit counts bytes, not characters.
    void texto(unsigned i, const QByteArray &t)
    {
        unsigned char *p = campo(i);
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(t.size(), m_campos[i].tamanho));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, t.constData(), n);
    }
    // An empty text goes as null, as the program's screens store it.
    void textoOuNulo(unsigned i, const QString &t)
    {
        if (t.isEmpty())
            nulo(i);
        else
            texto(i, t.toUtf8());
    }
    // Only the indicator changes and the old value bytes stay behind it. The next setter called on
    // the field clears the indicator through campo(), so a reused statement needs no separate step
    // to leave null.
    void nulo(unsigned i)
    {
        const short sim = -1;
        std::memcpy(m_buf.data() + m_campos[i].nullOffset, &sim, 2);
    }
    // The field named so in the result, or -1.
    int indice(ThrowStatusWrapper &st, const QString &nome) const
    {
        // The comparison is on the column alias, which is the column's own name unless the
        // statement renames it. If two columns share an alias, the first wins.
        for (unsigned i = 0; i < campos(); ++i)
            if (QString::fromUtf8(m_meta->getAlias(&st, i)).compare(nome, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    // This is the live buffer, overwritten by the next fetch; whoever wants to keep a row must
    // copy it, as consultaOrdenada does.
    const std::vector<unsigned char> &mensagem() const { return m_buf; }
    // Two fetched messages compared on field i as an ORDER BY compares it: null first, a text by
    // its bytes without trailing blanks, a number or a date by value.
    int comparar(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b, unsigned i) const
    {
        // Both buffers must have this message's layout, since the offsets used for them come from
        // here. The result is -1, 0 or 1.
        const Campo &c = m_campos[i];
        short na, nb;
        std::memcpy(&na, a.data() + c.nullOffset, 2);
        std::memcpy(&nb, b.data() + c.nullOffset, 2);
        // With a null and b not, this is 0 - 1 = -1, so the null sorts first; the opposite case
        // gives 1 and two nulls give 0. The value bytes behind a null are never compared.
        if (na || nb)
            return int(na == 0) - int(nb == 0);
        const unsigned char *pa = a.data() + c.offset, *pb = b.data() + c.offset;
        if (c.tipo == SQL_VARYING || c.tipo == SQL_TEXT) {
            const auto texto = [&](const unsigned char *p) {
                // A fixed text always fills its field, so its length is the field's; a variable
                // one carries its count in the first two bytes, which are then skipped.
                unsigned short n = static_cast<unsigned short>(c.tamanho);
                if (c.tipo == SQL_VARYING) {
                    std::memcpy(&n, p, 2);
                    p += 2;
                }
                // Blank padding does not count, so "AB" and "AB  " come out equal whether the
                // field is fixed or variable.
                while (n > 0 && p[n - 1] == ' ')
                    --n;
                return std::string_view(reinterpret_cast<const char *>(p), n);
            };
            const int r = texto(pa).compare(texto(pb));
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        // Integers are compared unscaled. That keeps the right order because both rows come from
        // the same field and so share its scale: 450 and 1125 order just as 4.50 and 11.25 do.
        qint64 x = 0, y = 0;
        switch (c.tipo) {
        case SQL_SHORT: { qint16 u, v; std::memcpy(&u, pa, 2); std::memcpy(&v, pb, 2); x = u; y = v; break; }
        case SQL_LONG: case SQL_TYPE_DATE: { qint32 u, v; std::memcpy(&u, pa, 4); std::memcpy(&v, pb, 4); x = u; y = v; break; }
        default: std::memcpy(&x, pa, 8); std::memcpy(&y, pb, 8); break;
        }
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // A fetched value as text (ISO-8859-1); empty when null.
    QByteArray valorTexto(unsigned i) const { return eNulo(i) ? QByteArray() : valor(i); }
    // Any indicator other than zero means null; the engine uses -1, as nulo() does.
    bool eNulo(unsigned i) const
    {
        short n;
        std::memcpy(&n, m_buf.data() + m_campos[i].nullOffset, 2);
        return n != 0;
    }
    // A fetched text, as stored (UTF-8).
    QByteArray textoLido(unsigned i) const
    {
        // Does not look at the null flag. A variable text gives exactly the bytes it counts, while
        // a fixed one is trimmed to shed its padding, which takes leading blanks off as well.
        const unsigned char *p = m_buf.data() + m_campos[i].offset;
        if (m_campos[i].tipo == SQL_VARYING) {
            unsigned short n;
            std::memcpy(&n, p, 2);
            return QByteArray(reinterpret_cast<const char *>(p + 2), n);
        }
        return QByteArray(reinterpret_cast<const char *>(p), m_campos[i].tamanho).trimmed();
    }

    // The fetched row laid out as a line of a text file in ISO-8859-1: the fields between bars, or
    // each in a fixed width (numbers right-aligned with zeros, texts left-aligned with blanks).
    void linha(QByteArray &saida, bool barras) const
    {
        // One bar opens the line and one follows every field, so the values 1, null and AB come
        // out as |1||AB|.
        if (barras)
            saida += '|';
        for (unsigned i = 0; i < campos(); ++i) {
            // A null turns into an empty value, which the fixed layout then fills up: all zeros
            // for a number, all blanks for a text.
            const QByteArray v = eNulo(i) ? QByteArray() : valor(i);
            if (barras) {
                saida += v;
                saida += '|';
                continue;
            }
            const unsigned tipo = m_campos[i].tipo;
            const bool numero = tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64 || tipo == SQL_DOUBLE;
            // Numbers take 14 places. With the connection in UTF8 the engine counts four bytes per
            // character, so a text's length divided by 4 gives its characters, held between 1 and
            // 40: a field of 8 bytes takes 2 places, one of 240 bytes would take 60 and is held to
            // 40.
            const qsizetype largura = numero ? 14 : std::min<qsizetype>(std::max<unsigned>(m_campos[i].tamanho / 4, 1), 40);
            // The last argument cuts a value longer than its width, which keeps the columns
            // aligned. A value of 4,50 becomes ten zeros followed by 4,50.
            saida += numero ? v.rightJustified(largura, '0', true) : v.leftJustified(largura, ' ', true);
        }
        saida += "\r\n";
    }

private:
    // Where one field sits in the message. `tipo` has no nullable bit, `escala` is negative for
    // decimals (-2 means two), `tamanho` is in bytes and excludes a variable text's length prefix,
    // and both offsets count from the start of the buffer.
    struct Campo
    {
        unsigned tipo;
        int escala;
        unsigned tamanho, offset, nullOffset;
    };
    // Gives the address to write a value to and marks the field as not null on the way. The value
    // setters go through it, so writing a value always undoes an earlier nulo(); readers compute
    // the address themselves to leave the flag alone.
    unsigned char *campo(unsigned i)
    {
        const short naoNulo = 0;
        std::memcpy(m_buf.data() + m_campos[i].nullOffset, &naoNulo, 2);
        return m_buf.data() + m_campos[i].offset;
    }
    // The caller must have ruled out null. The text form depends on the field's type, and a type
    // without a case, such as a blob, gives an empty text.
    QByteArray valor(unsigned i) const
    {
        const Campo &c = m_campos[i];
        const unsigned char *p = m_buf.data() + c.offset;
        IUtil *util = master()->getUtilInterface();
        char b[40];
        switch (c.tipo) {
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: {
            const qint64 v = inteiro(i);
            if (c.escala >= 0)
                return QByteArray::number(v);
            // The decimals are split off by whole-number arithmetic, so no rounding creeps in. For
            // -1234 with scale -2, div is 100 and a is 1234, giving -12,34; for 5 it gives 0,05,
            // where the zero padding of the remainder matters.
            qint64 div = 1;
            for (int k = 0; k < -c.escala; ++k)
                div *= 10;
            const qint64 a = v < 0 ? -v : v;
            return (v < 0 ? "-" : "") + QByteArray::number(a / div) + ',' + QByteArray::number(a % div).rightJustified(-c.escala, '0');
        }
        case SQL_DOUBLE: { double v; std::memcpy(&v, p, 8); return QByteArray::number(v, 'f', 2); }
        // The connection delivers UTF-8 and the files are ISO-8859-1, so the text is converted
        // here, on its way out.
        case SQL_TEXT: case SQL_VARYING: return QString::fromUtf8(textoLido(i)).toLatin1();
        case SQL_TYPE_DATE: {
            ISC_DATE d; std::memcpy(&d, p, sizeof d);
            unsigned y, m, dd; util->decodeDate(d, &y, &m, &dd);
            // Day, month, year in eight digits. The readers of day lists parse this text back with
            // "ddMMyyyy", so changing the format here means changing it there too.
            std::snprintf(b, sizeof b, "%02u%02u%04u", dd, m, y);
            return b;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t; std::memcpy(&t, p, sizeof t);
            unsigned h, mi, s, f; util->decodeTime(t, &h, &mi, &s, &f);
            // Fractions of a second are decoded but left out, here and in the timestamp below.
            std::snprintf(b, sizeof b, "%02u%02u%02u", h, mi, s);
            return b;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP t; std::memcpy(&t, p, sizeof t);
            unsigned y, m, dd, h, mi, s, f;
            util->decodeDate(t.timestamp_date, &y, &m, &dd);
            util->decodeTime(t.timestamp_time, &h, &mi, &s, &f);
            std::snprintf(b, sizeof b, "%02u%02u%04u%02u%02u%02u", dd, m, y, h, mi, s);
            return b;
        }
        default: return {};
        }
    }
    IMessageMetadata *m_meta = nullptr;
    std::vector<unsigned char> m_buf;
    std::vector<Campo> m_campos;
};

// A statement prepared once with its input and output messages.
struct Instrucao
{
    // Must stay declared before `in` and `out`: members are initialised in declaration order, and
    // both messages are built from this statement.
    IStatement *s;
    Mensagem in;
    Mensagem out;
    // The length 0 tells the engine that the text ends at its zero byte, and 3 is the SQL dialect.
    // The descriptions of both messages are asked for together with the prepare, because the two
    // Mensagem members read them straight away. `tra` is needed for preparing only; each run names
    // its own transaction.
    Instrucao(ThrowStatusWrapper &st, IAttachment *att, ITransaction *tra, const char *sql)
        : s(att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA)), in(st, s, true), out(st, s, false)
    {
    }
    // Must run while the attachment is still open, which is why the owner resets its statements
    // before detaching.
    ~Instrucao() { s->release(); }
    // Every row fetched (at most `maximo` when not negative); the last one stays in `out`. With
    // `linhas`, a line laid out of each row is added to it.
    int ler(ThrowStatusWrapper &st, ITransaction *tra, int maximo = -1, QByteArray *linhas = nullptr, bool barras = false)
    {
        // The cursor reads the input message as it is now, so the parameters have to be bound
        // before this call.
        IResultSet *rs = s->openCursor(&st, tra, in.meta(), in.dados(), out.meta(), 0);
        int n = 0;
        // The limit is tested before the fetch, so a row beyond it is never requested, and a limit
        // of 0 reads nothing. When no row comes, `out` has nothing new to offer, so callers check
        // the count before they use its values.
        while ((maximo < 0 || n < maximo) && rs->fetchNext(&st, out.dados()) == IStatus::RESULT_OK) {
            ++n;
            if (linhas)
                out.linha(*linhas, barras);
        }
        // A successful close also frees the cursor interface, so there is no release() to go with
        // it.
        rs->close(&st);
        return n;
    }
    // For statements that give no row back. One with RETURNING needs an output message and calls
    // execute itself, as numerar() does.
    void executar(ThrowStatusWrapper &st, ITransaction *tra)
    {
        s->execute(&st, tra, in.meta(), in.dados(), nullptr, nullptr);
    }
};

// The statement with "?" for each of its named parameters (":NAME"), and the names in order.
QString posicional(const QString &sql, QStringList &nomes)
{
    // A parameter is a colon followed by a capital letter, then capitals, digits or underscores.
    // Quoted texts get no special treatment, so a statement must not contain such a sequence
    // inside a literal.
    static const QRegularExpression nome(QStringLiteral(":([A-Z][A-Z0-9_]*)"));
    QString saida;
    qsizetype desde = 0;
    for (auto it = nome.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // "A = :LOJ AND B = :P AND C = :LOJ" becomes "A = ? AND B = ? AND C = ?" with the names
        // LOJ, P, LOJ. A repeated name is listed once for each place, because each "?" is a
        // position of its own to be bound.
        saida += sql.mid(desde, m.capturedStart() - desde) + QLatin1Char('?');
        nomes << m.captured(1);
        desde = m.capturedEnd();
    }
    return saida + sql.mid(desde);
}

// Turns a date into the engine's own day number, the form Mensagem::data() stores.
ISC_DATE codificar(const QDate &x)
{
    return master()->getUtilInterface()->encodeDate(unsigned(x.year()), unsigned(x.month()), unsigned(x.day()));
}

} // namespace

// Everything one connection needs: attachments, statements kept prepared, and the data carried
// between calls. It has no destructor of its own for the engine objects, so its owner closes them
// in the right order, as ~Bruto and partida() do.
struct Bruto::Impl
{
    // One status serves every call made through this object. The wrapper below turns an engine
    // error into an exception, which is why the calls are not followed by checks of their own.
    IStatus *status = master()->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr; // only while the statements are prepared; every operation has its own
    // Prepared in the constructor and reused for the whole run. Their input messages keep the last
    // values bound, so a parameter that does not change between executions is set once.
    std::unique_ptr<Instrucao> produto, niveis, barras, item, venda, balcao, fechar, pagamento, contador, todos,
        niveisTodos, itemDepto;
    // The audit database of the bulk changes.
    IAttachment *attLog = nullptr;
    std::unique_ptr<Instrucao> auditoria;
    // The cash reports' aggregates; each takes the store, terminal, date and opening in the order
    // its pattern names them (L, P, D, A).
    // A set for each report, prepared in its first run, as each of the program's reports prepares
    // its own reads in its first run.
    std::vector<std::pair<std::unique_ptr<Instrucao>, const char *>> relatorio[3];
    // The raw day in the engine's form, set in the constructor and bound by the statements that
    // write raw sales.
    ISC_DATE dia = 0;
    // The table map's statement and its parameters' names by position.
    std::unique_ptr<Instrucao> mapa;
    QStringList nomesMapa;
    // Statements with named parameters, by their text, with the names by position.
    struct Preparada
    {
        QString sql;
        std::unique_ptr<Instrucao> instrucao;
        QStringList nomes;
    };
    // preparada() returns a reference into this vector, and adding an element may move the others.
    // Such a reference is therefore good only until the next call that prepares a new text; the
    // Instrucao behind the pointer does not move.
    std::vector<Preparada> consultas;
    // The program's stored sale, a table at a time: the INSERT of every column the table stores,
    // prepared once, and the rows read, in the layout of the read; the positions of the keys
    // the raw sale gives its own values.
    struct Copia
    {
        // The rows in `linhas` have the layout of this read's output message, so the two must be
        // kept and dropped together.
        std::unique_ptr<Instrucao> leitura, insercao;
        std::vector<std::vector<unsigned char>> linhas;
        // Positions among the table's columns; -1 means the table has no such column and nothing
        // is replaced.
        int data = -1, venda = -1, balcao = -1, produto = -1;
    };
    std::vector<Copia> copias;
    // A read transaction kept open between operations, as the program's auxiliary one is.
    ITransaction *leitura = nullptr;

    // Uses whatever transaction is in `tra`, so the caller sets that first and clears it
    // afterwards.
    std::unique_ptr<Instrucao> preparar(const char *sql) { return std::make_unique<Instrucao>(st, att, tra, sql); }
    // One short transaction, as the program's operation has: started, used, committed.
    ITransaction *iniciar() { return att->startTransaction(&st, 0, nullptr); }

    // The statement with named parameters, prepared on its first use.
    Preparada &preparada(const QString &sql)
    {
        // The whole text is the key, so two statements that differ by a single blank are prepared
        // separately. The search is linear over the statements seen so far.
        auto it = std::find_if(consultas.begin(), consultas.end(), [&](const Preparada &c) { return c.sql == sql; });
        if (it != consultas.end())
            return *it;
        QStringList nomes;
        const QString texto = posicional(sql, nomes);
        // Preparing gets a transaction of its own, apart from the one the caller may have open,
        // and the statement stays usable after it is committed.
        ITransaction *t = iniciar();
        tra = t;
        std::unique_ptr<Instrucao> i = preparar(texto.toUtf8().constData());
        // Cleared before the commit, because the destructor rolls back whatever `tra` still points
        // to.
        tra = nullptr;
        t->commit(&st);
        consultas.push_back({sql, std::move(i), nomes});
        return consultas.back();
    }
    // The named parameters bound by name (dates, texts, whole numbers); a missing one throws.
    static void vincular(Preparada &p, const std::vector<std::pair<QString, QVariant>> &valores)
    {
        // Goes by position and looks each name up, so a name used twice is bound twice and values
        // the statement does not mention are ignored. That lets callers pass one common list to
        // several statements. If a name occurs twice in the list, the first entry counts.
        for (unsigned i = 0; i < unsigned(p.nomes.size()); ++i) {
            const auto v = std::find_if(valores.begin(), valores.end(), [&](const auto &x) { return x.first == p.nomes[int(i)]; });
            if (v == valores.end())
                throw std::runtime_error("raw: parameter without a value: " + p.nomes[int(i)].toStdString());
            // The type of the value, not of the column, picks the setter, so the caller must hand
            // over a date for a date parameter and a string for a text one. Everything else goes
            // as an unscaled whole number: 1125 for 11.25 in a field with two decimals. An empty
            // string is bound as an empty text, not as null.
            if (v->second.typeId() == QMetaType::QDate)
                p.instrucao->in.data(i, codificar(v->second.toDate()));
            else if (v->second.typeId() == QMetaType::QString)
                p.instrucao->in.texto(i, v->second.toString().toUtf8());
            else
                p.instrucao->in.inteiro(i, v->second.toLongLong());
        }
    }
};

namespace {

// Opens a database and hands the attachment to the caller, who must detach it. The same routine
// serves the sales database and the audit one.
IAttachment *anexar(ThrowStatusWrapper &st, const QString &arquivo)
{
    IProvider *prov = master()->getDispatcher();
    IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    // With the connection in UTF8, texts travel as UTF-8 both ways. The toUtf8() calls at the
    // bindings and the division by four in linha() rest on this.
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *att = prov->attachDatabase(&st, arquivo.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    // The parameter block and the provider were needed only for attaching; the attachment lives on
    // without them.
    dpb->dispose();
    prov->release();
    return att;
}

// Reads errno, so it has to be called directly after the system call it judges, before anything
// else can change the value.
void exigirSistema(bool ok, const char *o_que)
{
    if (!ok)
        throw std::runtime_error(std::string("raw: ") + o_que + ": " + std::strerror(errno));
}

} // namespace

// Puts a file in place whole: the bytes go to a neighbour named .tmp, are flushed, and take the
// final name by a rename. A reader sees the former file or the complete new one, not a
// half-written one, and after the return the new one has been flushed along with its folder. Any
// failed step throws.
void Bruto::gravarArquivo(const QString &arquivo, const QByteArray &bytes)
{
    const QByteArray destino = QFile::encodeName(arquivo);
    const QByteArray temporario = destino + ".tmp";
    ::unlink(temporario.constData());
    // O_EXCL refuses a file that already exists, which is why a leftover of an interrupted run is
    // unlinked first. The result of that unlink is ignored, since usually there is nothing to
    // remove.
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    exigirSistema(fd >= 0, "file not created");
    // A write may accept fewer bytes than offered: if 4096 of 10000 go through, the next turn
    // offers the remaining 5904. With no bytes the loop is skipped and an empty file is put in
    // place.
    for (qsizetype feito = 0; feito < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        // An interrupted call has written nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        exigirSistema(n > 0, "file not written");
        feito += n;
    }
    // The contents must be flushed before the rename; otherwise the final name could survive a
    // power cut while pointing to data that never reached the disk.
    exigirSistema(::fsync(fd) == 0 && ::close(fd) == 0, "file not flushed");
    // Source and target are in the same folder, hence on the same file system, which is what makes
    // the replacement a single step.
    exigirSistema(::rename(temporario.constData(), destino.constData()) == 0, "file not renamed");
    // The rename is a change to the folder, so the folder is flushed too; without this the new
    // name itself could be lost.
    const int pasta = ::open(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    exigirSistema(pasta >= 0 && ::fsync(pasta) == 0 && ::close(pasta) == 0, "folder not flushed");
}

// Attaches, prepares the statements the sale operations repeat, and makes the raw day's counter
// row. Their preparation cost thus falls here and not in the first operation. Parameters are bound
// by position elsewhere, so changing the order of the "?" in a text means changing the code that
// fills it.
Bruto::Bruto(const QString &arquivo) : d(std::make_unique<Impl>())
{
    d->att = anexar(d->st, arquivo);
    d->tra = d->att->startTransaction(&d->st, 0, nullptr);
    // The outer join keeps a product without a store row in the result, and the subqueries add
    // columns, not rows. lerProduto() relies on getting exactly one row for a product that exists.
    d->produto = d->preparar(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMAGEM, P.PRO_ATIVO, P.PRO_ACOMPANHAMENTO, "
        "P.PRO_CODIGOPRINCIPAL, R.PRO_CODBARRA, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, R.DPI_CODIGO, "
        "R.PRO_PRIORIDADE, R.PRO_COMBINACAO, "
        "(SELECT FIRST 1 1 FROM CADPRODUTO S WHERE S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO "
        "AND S.PRO_ATIVO = 'S'), "
        "(SELECT T.TRP_CODIGO FROM RELTRPPRODUTO T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND T.PRO_CODIGO = P.PRO_CODIGO "
        "AND T.TPP_SEQUENCIA = 1) FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
        "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = ? AND P.PRO_CODIGO = ?");
    d->niveis = d->preparar("SELECT PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = ? "
                            "AND PRO_CODIGO = ? AND PNI_ATIVO = 'S' ORDER BY PNI_NIVEL");
    // lancarItemBarras() accepts exactly one row from this, so a code carried by two products
    // counts as not found.
    d->barras = d->preparar("SELECT PRO_CODIGO FROM RCADPRODUTO WHERE LOJ_CODIGO = ? AND PRO_CODBARRA = ?");
    // Quantity 1 and price 4.5 are fixed in the text; the four parameters are day, sale, item
    // number and product.
    d->item = d->preparar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, "
                          "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, ?, ?, ?, ?, 1, 1, 4.5, 'N')");
    // The item of a sale for the kitchen: its department, as the launch stores it.
    d->itemDepto = d->preparar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, "
                               "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO, DPI_CODIGO, VIT_IMPR) "
                               "VALUES (1, ?, ?, ?, ?, 1, 1, 4, 'N', ?, 'N')");
    // The sale starts in situation 'A' with no totals; `fechar` fills them in and moves it to 'F'.
    d->venda = d->preparar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, "
                           "VEN_TIPOVENDA, VEN_SITUACAO, VEN_CF) VALUES (1, ?, ?, 3, 1, 1, 'A', 'N')");
    d->balcao = d->preparar("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE) "
                            "VALUES (1, ?, ?, ?)");
    d->todos = d->preparar("SELECT PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 ORDER BY 2, 1");
    d->niveisTodos = d->preparar(
        "SELECT N.PRO_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, N.PNI_VALOR, R.PRO_CODBARRA, N.PNI_NIVEL FROM CADPRODUTONIVEL N "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO AND P.PRO_ATIVO = 'S' "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = N.LOJ_CODIGO AND R.PRO_CODIGO = N.PRO_CODIGO "
        "WHERE N.LOJ_CODIGO = 1 AND N.PNI_ATIVO = 'S' ORDER BY P.PRO_DESCRICAO, P.PRO_CODIGO");
    // Increment and read are one statement, so two sessions cannot be given the same number: the
    // second waits on the row or fails. COALESCE makes a null counter start at 1. The day's row
    // must already exist, and the end of the constructor sees to that.
    d->contador = d->preparar("UPDATE CONTROLEDATA SET VEN_CONTROLE = COALESCE(VEN_CONTROLE, 0) + 1, "
                              "VBA_CONTROLE = COALESCE(VBA_CONTROLE, 0) + 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? "
                              "RETURNING VEN_CONTROLE, VBA_CONTROLE");
    // The totals are constants: 22.5 is what five items at the fixed price of 4.5 come to, and
    // also what the two payments of 11.25 below add up to. Changing one of these figures means
    // changing the others.
    d->fechar = d->preparar("UPDATE VENDA SET VEN_VLRBRUTO = 22.5, VEN_VLRTOTAL = 22.5, VEN_VLRDESCTO = 0, VEN_VLRPAGO = 22.5, "
                            "VEN_TROCO = 0, VEN_CF = 'S', VEN_SITUACAO = 'F', VEN_HORACF = CURRENT_TIME "
                            "WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? AND VEN_CONTROLE = ?");
    d->pagamento = d->preparar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                               "VFI_VALOR) VALUES (1, ?, ?, ?, ?, 11.25)");
    const QDate dia = diaBruto();
    d->dia = codificar(dia);
    // Prepared statements outlive the transaction they were prepared in: none stays open to hold
    // back the engine's garbage collection during the run.
    d->tra->commit(&d->st);
    d->tra = nullptr;
    // The raw day's counter row, as the program's first sale of a day makes it.
    ITransaction *t = d->iniciar();
    // MATCHING finds an existing row of the day and sets both counters back to 0, so the first
    // number handed out after construction is 1. CURRENT_DATE + 1 is worked out by the engine and
    // has to be the day diaBruto() gives.
    d->att->execute(&d->st, t, 0, "UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE) "
                    "VALUES (1, CURRENT_DATE + 1, 0, 0) MATCHING (LOJ_CODIGO, CAI_DATA)", 3, nullptr, nullptr, nullptr, nullptr);
    t->commit(&d->st);
}

// Must be called before alterarComAuditoria(), which uses both the attachment and the statement
// set up here. The audit statement belongs to this second connection and can only run in
// transactions started on it.
void Bruto::abrirLog(const QString &arquivo)
{
    d->attLog = anexar(d->st, arquivo);
    ITransaction *t = d->attLog->startTransaction(&d->st, 0, nullptr);
    d->auditoria = std::make_unique<Instrucao>(
        d->st, d->attLog, t,
        "INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_HORA, LOG_USUARIO, LOG_IP, LOG_PDV, MOD_CODIGO, LAC_CODIGO, "
        "LOG_DESCRICAO) VALUES (1, CURRENT_DATE, CURRENT_TIME, 'CAIXA', '127.0.0.1', 3, 41, 2, ?)");
    t->commit(&d->st);
}

// `linhas` must select the product code first and the old value second, both readable as integers.
// `auditoria` is a template with %1 for the code and %2 for the old value.
int Bruto::alterarComAuditoria(const char *alteracao, const char *linhas, const QString &auditoria)
{
    // The rows to change read (code and old value), one UPDATE, one audit row a product in the
    // audit database, both committed.
    ITransaction *t = d->iniciar();
    std::vector<std::pair<qint64, QString>> antigos;
    {
        // The old values have to be collected before the UPDATE runs, since the same transaction
        // would see the new ones afterwards. The braces release the statement as soon as its rows
        // are in memory.
        Instrucao q(d->st, d->att, t, linhas);
        IResultSet *rs = q.s->openCursor(&d->st, t, q.in.meta(), q.in.dados(), q.out.meta(), 0);
        // The old value is taken unscaled, so 4.50 in a column with two decimals is noted as 450.
        while (rs->fetchNext(&d->st, q.out.dados()) == IStatus::RESULT_OK)
            antigos.emplace_back(q.out.inteiro(0), QString::number(q.out.inteiro(1)));
        rs->close(&d->st);
    }
    // Run directly with no input message, so the text must carry its values itself.
    d->att->execute(&d->st, t, 0, alteracao, 3, nullptr, nullptr, nullptr, nullptr);
    ITransaction *tl = d->attLog->startTransaction(&d->st, 0, nullptr);
    for (const auto &[produto, antes] : antigos) {
        // Each arg() fills the lowest marker left, the code first and the old value next: "%1: %2"
        // with 15 and 450 gives "15: 450".
        d->auditoria->in.texto(0, auditoria.arg(produto).arg(antes).toUtf8());
        d->auditoria->executar(d->st, tl);
    }
    // The audit rows are committed before the change. If their commit throws, the change has not
    // been committed yet, so no change is stored ahead of its audit.
    tl->commit(&d->st);
    t->commit(&d->st);
    // Counts the rows read beforehand, not the rows the UPDATE reports.
    return int(antigos.size());
}

namespace {

// Four "?" in the order store, terminal, date, opening, which is the "LPDA" of the patterns
// further down. It begins and ends with a blank so that it can be joined to its neighbours.
#define VENDAS_ABERTURA " V.LOJ_CODIGO = ? AND V.PDV_CODIGO = ? AND V.CAI_DATA = ? AND V.CAI_ABERTURA = ? "
// A sum tied to the CAIXA row of the outer query through CX, so it adds no parameter. It ends in a
// comma and must therefore be followed by another column.
#define BRUTO(cond) "(SELECT SUM(V.VEN_VLRBRUTO) FROM VENDA V WHERE V.LOJ_CODIGO = CX.LOJ_CODIGO AND V.PDV_CODIGO = CX.PDV_CODIGO " \
    "AND V.CAI_DATA = CX.CAI_DATA AND V.CAI_ABERTURA = CX.CAI_ABERTURA AND V.VEN_SITUACAO = 'F' AND " cond "), "
// Begins with AND, so it can only follow another condition. A null VCL_CONTROLE counts as 0 and
// keeps the sale in.
#define SEM_CONTA " AND COALESCE(V.VCL_CONTROLE,0) = 0"
// Joins a table of one kind of sale to its closed sales. It brings its own WHERE with the four
// parameters, so the text before it supplies just the columns.
#define MODO(tabela, alias, tipo) " FROM " tabela " " alias " INNER JOIN VENDA V ON V.LOJ_CODIGO = " alias ".LOJ_CODIGO " \
    "AND V.CAI_DATA = " alias ".CAI_DATA AND V.VEN_CONTROLE = " alias ".VEN_CONTROLE WHERE" VENDAS_ABERTURA \
    "AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = " tipo SEM_CONTA
// An outer join, because a sale without a row here must stay in. The conditions that use `vn` wrap
// it in COALESCE(..., 'V') for the same reason; a plain comparison would drop those sales.
#define NFE " LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
// FROM and WHERE shared by the reads of items sold, ending in a blank so that a GROUP BY can
// follow directly.
#define ITENS " FROM VENDAITEM VI INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA " \
    "AND V.VEN_CONTROLE = VI.VEN_CONTROLE INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO" \
    NFE "WHERE" VENDAS_ABERTURA "AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' "

// Each text is paired with a pattern holding one letter for each "?", in order: L store, P
// terminal, D date, A opening. The longest, "PDAPDAL", belongs to the read with two subqueries of
// three parameters each, followed by the outer query's store. Adding a "?" without its letter
// would leave that parameter at its initial value.
const std::pair<const char *, const char *> kRelatorio[] = {
    {"SELECT CX.CAI_VLRINICIAL, " BRUTO("V.VEN_TIPOVENDA = 1" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 2" SEM_CONTA)
     BRUTO("V.VEN_TIPOVENDA = 3" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 4" SEM_CONTA) BRUTO("COALESCE(V.VCL_CONTROLE,0) > 0")
     BRUTO("V.VEN_TIPOVENDA = 5" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 6" SEM_CONTA)
     "(SELECT SUM(SG.SAN_VLRTOTAL) FROM SANGRIA SG WHERE SG.LOJ_CODIGO = CX.LOJ_CODIGO AND SG.PDV_CODIGO = CX.PDV_CODIGO "
     "AND SG.CAI_DATA = CX.CAI_DATA AND SG.CAI_ABERTURA = CX.CAI_ABERTURA AND SG.SAN_CANCELADA = 'N'), "
     "(SELECT SUM(SP.SUP_VALOR) FROM SUPRIMENTO SP WHERE SP.LOJ_CODIGO = CX.LOJ_CODIGO AND SP.PDV_CODIGO = CX.PDV_CODIGO "
     "AND SP.CAI_DATA = CX.CAI_DATA AND SP.CAI_ABERTURA = CX.CAI_ABERTURA AND SP.SUP_CANCELADO = 'N') "
     "FROM CAIXA CX WHERE CX.LOJ_CODIGO = ? AND CX.PDV_CODIGO = ? AND CX.CAI_DATA = ? AND CX.CAI_ABERTURA = ?",
     "LPDA"},
    {"SELECT COUNT(V.VEN_CONTROLE), SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM,0)), SUM(V.VEN_TROCO), "
     "SUM(V.VEN_GORJETA), SUM(V.VEN_DIFERENCA), SUM(V.VEN_VLRCVALE) FROM VENDA V" NFE "WHERE" VENDAS_ABERTURA
     "AND V.VEN_SITUACAO = 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'",
     "LPDA"},
    {"SELECT SUM(VP.VCP_VALOR), SUM(VP.VCP_TROCO), SUM(VP.VCP_VLRCVALE) FROM VENDACLIENTEPAGTO VP WHERE VP.LOJ_CODIGO = ? "
     "AND VP.PDV_CODIGO = ? AND VP.CAI_DATA = ? AND VP.CAI_ABERTURA = ? AND VP.VCP_CANCELADO = 'N'",
     "LPDA"},
    {"SELECT SUM(VM.VME_VLRTXSERV), SUM(VM.VME_TOTCOUVERT), SUM(VM.VME_QTDECLI)" MODO("VENDAMESA", "VM", "3"), "LPDA"},
    {"SELECT COUNT(VD.VDE_NUMPEDIDO), SUM(VD.VDE_VLRTXENTR)" MODO("VENDADELIVERY", "VD", "2"), "LPDA"},
    {"SELECT SUM(VC.VCA_VLRPORTARIA), SUM(VC.VCA_TOTMESA), SUM(COALESCE(VC.VCA_VLRTXSERV, 0))" MODO("VENDACARTAO", "VC", "4"),
     "LPDA"},
    {"SELECT F.FIN_CODIGO, "
     "(SELECT COALESCE(SUM(VF.VFI_VALOR), 0) FROM VENDAFINAL VF INNER JOIN VENDA V ON V.LOJ_CODIGO = VF.LOJ_CODIGO "
     "AND V.CAI_DATA = VF.CAI_DATA AND V.VEN_CONTROLE = VF.VEN_CONTROLE WHERE VF.LOJ_CODIGO = F.LOJ_CODIGO "
     "AND VF.FIN_CODIGO = F.FIN_CODIGO AND V.PDV_CODIGO = ? AND V.CAI_DATA = ? AND V.CAI_ABERTURA = ? AND V.VEN_SITUACAO = 'F') "
     "- (SELECT COALESCE(SUM(SF.SAF_VALOR), 0) FROM SANGRIAFINAL SF INNER JOIN SANGRIA S ON S.LOJ_CODIGO = SF.LOJ_CODIGO "
     "AND S.CAI_DATA = SF.CAI_DATA AND S.SAN_CONTROLE = SF.SAN_CONTROLE WHERE SF.LOJ_CODIGO = F.LOJ_CODIGO "
     "AND SF.FIN_CODIGO = F.FIN_CODIGO AND S.PDV_CODIGO = ? AND S.CAI_DATA = ? AND S.CAI_ABERTURA = ? AND S.SAN_CANCELADA = 'N') "
     "FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = ? ORDER BY F.FIN_CODIGO",
     "PDAPDAL"},
    {"SELECT P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, SUM(VI.VIT_QTDE), "
     "SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL ORDER BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL",
     "LPDA"},
    {"SELECT VI.VIT_TIPOVENDASITE, SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY VI.VIT_TIPOVENDASITE",
     "LPDA"},
    {"SELECT EXTRACT(HOUR FROM VI.VIT_HORA), SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY 1",
     "LPDA"},
    {"SELECT C.FIN_CODIGO, C.CTG_VLRSISTEMA, C.CTG_VLRMANUAL FROM CONTAGEM C WHERE C.LOJ_CODIGO = ? AND C.PDV_CODIGO = ? "
     "AND C.CAI_DATA = ? AND C.CAI_ABERTURA = ? ORDER BY C.FIN_CODIGO",
     "LPDA"},
};

} // namespace

// Runs the whole set of reads for one terminal's opening in a single transaction, writes their
// rows one after another to the file, and returns how many rows there were.
int Bruto::relatorioCaixa(Relatorio qual, const QDate &dia, int pdv, int abertura, const QString &arquivo)
{
    const ISC_DATE data = codificar(dia);
    ITransaction *t = d->iniciar();
    // The enumerator is the index, so its values must stay within the three sets the state holds.
    auto &relatorio = d->relatorio[int(qual)];
    // Prepared in this run's own transaction the first time each report is asked for; later runs
    // find the set filled and only bind.
    if (relatorio.empty()) {
        d->tra = t;
        for (const auto &[sql, padrao] : kRelatorio)
            relatorio.emplace_back(d->preparar(sql), padrao);
        d->tra = nullptr;
    }
    int linhas = 0;
    QByteArray texto;
    for (auto &[instrucao, padrao] : relatorio) {
        // The pattern ends at its zero byte, and the index of a letter is the position of the
        // parameter it describes. The same pass covers patterns of four letters and of seven.
        for (unsigned i = 0; padrao[i]; ++i) {
            switch (padrao[i]) {
            case 'L': instrucao->in.inteiro(i, 1); break;
            case 'P': instrucao->in.inteiro(i, pdv); break;
            case 'D': instrucao->in.data(i, data); break;
            default: instrucao->in.inteiro(i, abertura); break;
            }
        }
        // No limit on the rows, and the fixed-width layout, since the bars are not asked for.
        linhas += instrucao->ler(d->st, t, -1, &texto);
    }
    // Committed before the file is written, so the transaction does not stay open while the disk
    // is flushed.
    t->commit(&d->st);
    gravarArquivo(arquivo, texto);
    return linhas;
}

// The order matters: statements first, then the transactions, then the attachments they belong to,
// and last the status through which all those calls report.
Bruto::~Bruto()
{
    d->consultas.clear();
    for (auto &r : d->relatorio)
        r.clear();
    d->copias.clear();
    // Every statement pointer declared singly in the state has to appear in this list. One left
    // out would be released only when the state itself is destroyed, after its attachment was
    // detached and the status disposed of.
    for (auto *i : {&d->produto, &d->niveis, &d->barras, &d->item, &d->venda, &d->balcao, &d->fechar, &d->pagamento,
                    &d->contador, &d->todos, &d->niveisTodos, &d->itemDepto, &d->auditoria, &d->mapa})
        i->reset();
    encerrarLeitura();
    // Still set only if preparing a statement was cut short by an exception; the normal paths
    // clear it.
    if (d->tra)
        d->tra->rollback(&d->st);
    if (d->att)
        d->att->detach(&d->st);
    if (d->attLog)
        d->attLog->detach(&d->st);
    d->status->dispose();
}

// Reads what a launch needs to know about a product, in the caller's transaction. The product must
// give exactly one row, or it throws; its levels are fetched but may be none at all.
void Bruto::lerProduto(ITransaction *t, int produto)
{
    d->produto->in.inteiro(0, 1);
    d->produto->in.inteiro(1, produto);
    if (d->produto->ler(d->st, t) != 1)
        throw std::runtime_error("raw: product not found");
    d->niveis->in.inteiro(0, 1);
    d->niveis->in.inteiro(1, produto);
    d->niveis->ler(d->st, t);
}

// Binds the item by position and runs the INSERT without committing, so the caller decides what
// else belongs to the same transaction.
void Bruto::gravarItem(ITransaction *t, int venda, int item, int produto)
{
    d->item->in.data(0, d->dia);
    d->item->in.inteiro(1, venda);
    d->item->in.inteiro(2, item);
    d->item->in.inteiro(3, produto);
    d->item->executar(d->st, t);
}

// Read, callback, write, commit, all in one transaction. The callback runs while that transaction
// is open and before anything is stored; if it throws, the item is not written. An empty one is
// skipped.
void Bruto::lancarItem(int venda, int item, int produto, const std::function<void()> &antesDeGravar)
{
    ITransaction *t = d->iniciar();
    lerProduto(t, produto);
    if (antesDeGravar)
        antesDeGravar();
    gravarItem(t, venda, item, produto);
    t->commit(&d->st);
}

// Same course as lancarItem, with the product found by its bar code first and in the same
// transaction.
void Bruto::lancarItemBarras(int venda, int item, const QString &barras, const std::function<void()> &antesDeGravar)
{
    ITransaction *t = d->iniciar();
    d->barras->in.inteiro(0, 1);
    d->barras->in.texto(1, barras.toUtf8());
    // Zero rows and several rows both count as not found. Past this point `out` holds the one row
    // fetched, which is where the product code comes from.
    if (d->barras->ler(d->st, t) != 1)
        throw std::runtime_error("raw: bar code not found");
    const int produto = int(d->barras->out.inteiro(0));
    lerProduto(t, produto);
    if (antesDeGravar)
        antesDeGravar();
    gravarItem(t, venda, item, produto);
    t->commit(&d->st);
}

// Takes the next number in a transaction of its own, so the lock on the day's counter row is held
// only briefly and other sales do not wait for a whole sale to be stored. A number taken for a
// sale that then fails is not given back.
int Bruto::numerar()
{
    ITransaction *t = d->iniciar();
    d->contador->in.data(0, d->dia);
    // Run directly because the statement returns a row: the output message receives both counters,
    // and the second stays there for gravarVenda5().
    d->contador->s->execute(&d->st, t, d->contador->in.meta(), d->contador->in.dados(), d->contador->out.meta(),
                            d->contador->out.dados());
    t->commit(&d->st);
    return int(d->contador->out.inteiro(0));
}

int Bruto::abrirVenda(int produto)
{
    // The sale's number in a short transaction of its own, then the sale, its counter row and the
    // first item in one.
    const int venda = numerar();
    ITransaction *t = d->iniciar();
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, t);
    d->balcao->in.data(0, d->dia);
    d->balcao->in.inteiro(1, venda);
    // The counter sale's own number is set to the sale's number.
    d->balcao->in.inteiro(2, venda);
    d->balcao->executar(d->st, t);
    lerProduto(t, produto);
    gravarItem(t, venda, 1, produto);
    t->commit(&d->st);
    return venda;
}

// Stores a sale with `itens` items in one transaction, after taking its number in another. The
// products used are the ones following `produtoBase`: a base of 100 and 3 items use 101, 102 and
// 103.
int Bruto::gravarVenda(int produtoBase, int itens)
{
    const int venda = numerar();
    ITransaction *t = d->iniciar();
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, t);
    // Each item in the department of the kitchen or of the bar, one after the other.
    d->itemDepto->in.data(0, d->dia);
    // Day and sale stay in the input message from one execution to the next, so the loop sets only
    // what differs between items.
    d->itemDepto->in.inteiro(1, venda);
    for (int n = 1; n <= itens; ++n) {
        d->itemDepto->in.inteiro(2, n);
        d->itemDepto->in.inteiro(3, produtoBase + n);
        // Alternates between two departments: item 1 goes to 2, item 2 to 1, item 3 to 2.
        d->itemDepto->in.inteiro(4, 1 + n % 2);
        d->itemDepto->executar(d->st, t);
    }
    t->commit(&d->st);
    return venda;
}

// Learns from the system catalogue which tables hold rows of a sale, keeps those rows in memory
// and prepares an INSERT for each table, so gravarVenda5() can write the same sale again under new
// keys. Returns the tables with their row counts, in the form "VENDA 1, VENDAITEM 5".
QString Bruto::copiarVendaDoPrograma(const QDate &dia, int venda)
{
    // Only one stored sale is kept at a time; a new reading replaces the former even if it then
    // finds nothing.
    d->copias.clear();
    ITransaction *t = d->iniciar();
    // The tables keyed by a sale, with the columns they store (the computed ones are not written);
    // the day's counter row is the raw number's own.
    std::vector<std::pair<QString, QStringList>> tabelas;
    {
        // The inner query groups the three key names by table, and a count of 3 means that the
        // table has all of them. Views, system tables and computed columns are left out because
        // nothing can be inserted there.
        Instrucao q(d->st, d->att, t,
                    "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
                    "AND RF.RDB$RELATION_NAME <> 'CONTROLEDATA' AND RF.RDB$RELATION_NAME IN (SELECT K.RDB$RELATION_NAME "
                    "FROM RDB$RELATION_FIELDS K WHERE K.RDB$FIELD_NAME IN ('LOJ_CODIGO', 'CAI_DATA', 'VEN_CONTROLE') "
                    "GROUP BY K.RDB$RELATION_NAME HAVING COUNT(*) = 3) ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
        IResultSet *rs = q.s->openCursor(&d->st, t, q.in.meta(), q.in.dados(), q.out.meta(), 0);
        while (rs->fetchNext(&d->st, q.out.dados()) == IStatus::RESULT_OK) {
            const QString tabela = QString::fromUtf8(q.out.textoLido(0)), coluna = QString::fromUtf8(q.out.textoLido(1));
            // The rows arrive ordered by table and column position, so a change of name starts a
            // new table. Without that ORDER BY, one table could be split into several entries.
            if (tabelas.empty() || tabelas.back().first != tabela)
                tabelas.push_back({tabela, {}});
            tabelas.back().second << coluna;
        }
        rs->close(&d->st);
    }
    const ISC_DATE data = codificar(dia);
    QStringList lidas;
    for (const auto &[tabela, colunas] : tabelas) {
        Impl::Copia c;
        // Identifiers cannot be parameters, so table and columns are placed in the text as the
        // catalogue spells them; the sale's keys are bound as usual.
        c.leitura = std::make_unique<Instrucao>(
            d->st, d->att, t,
            QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? AND VEN_CONTROLE = ?")
                .arg(colunas.join(QStringLiteral(", ")), tabela).toUtf8().constData());
        c.leitura->in.data(0, data);
        c.leitura->in.inteiro(1, venda);
        IResultSet *rs = c.leitura->s->openCursor(&d->st, t, c.leitura->in.meta(), c.leitura->in.dados(), c.leitura->out.meta(), 0);
        // The complete message is copied, null indicators included, so a row can later be put back
        // byte for byte.
        while (rs->fetchNext(&d->st, c.leitura->out.dados()) == IStatus::RESULT_OK)
            c.linhas.emplace_back(c.leitura->out.dados(), c.leitura->out.dados() + c.leitura->out.meta()->getMessageLength(&d->st));
        rs->close(&d->st);
        // A table in which this sale has no rows is dropped together with its read, and no INSERT
        // is prepared for it.
        if (c.linhas.empty())
            continue;
        lidas << tabela + QLatin1Char(' ') + QString::number(c.linhas.size());
        // The SELECT names the columns in this same order, so a place in the list is also the
        // field's position in the message. indexOf gives -1 for a column the table lacks.
        c.data = int(colunas.indexOf(QStringLiteral("CAI_DATA")));
        c.venda = int(colunas.indexOf(QStringLiteral("VEN_CONTROLE")));
        c.balcao = int(colunas.indexOf(QStringLiteral("VBA_CONTROLE")));
        c.produto = int(colunas.indexOf(QStringLiteral("PRO_CODIGO")));
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        c.insercao = std::make_unique<Instrucao>(
            d->st, d->att, t,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))
                .toUtf8().constData());
        d->copias.push_back(std::move(c));
    }
    // The statements prepared above outlive this commit and are run later in other transactions.
    t->commit(&d->st);
    if (d->copias.empty())
        throw std::runtime_error("raw: the program's sale not found");
    return lidas.join(QStringLiteral(", "));
}

// Writes the stored sale again under the raw day and a new number, all tables in one transaction.
// The rows keep the values read, apart from the keys and products replaced below.
void Bruto::gravarVenda5(int produtoBase)
{
    if (d->copias.empty())
        throw std::runtime_error("raw: the program's sale is read first");
    const int venda = numerar();
    // Read from the row numerar() has just left in the counter's output message, so it must be
    // picked up before the next number is taken.
    const int balcao = int(d->contador->out.inteiro(1));
    ITransaction *t = d->iniciar();
    for (Impl::Copia &c : d->copias) {
        Mensagem &m = c.leitura->out;
        int item = 0;
        for (const std::vector<unsigned char> &linha : c.linhas) {
            // The saved row goes back into the read's own message, where the setters can change
            // single fields. The sizes match because the row was copied from that same message.
            std::memcpy(m.dados(), linha.data(), linha.size());
            m.data(unsigned(c.data), d->dia);
            m.inteiro(unsigned(c.venda), venda);
            // A field that was null stays null; setting a value would also clear the null mark.
            if (c.balcao >= 0 && !m.eNulo(unsigned(c.balcao)))
                m.inteiro(unsigned(c.balcao), balcao);
            // Products are handed out in sequence: with a base of 100 the first row with a product
            // gets 101, the next 102. The count advances only on such rows and starts over for
            // each table, so tables listing the items in the same order agree on the products.
            if (c.produto >= 0 && !m.eNulo(unsigned(c.produto)))
                m.inteiro(unsigned(c.produto), produtoBase + ++item);
            // The row as read is the row written: the read's layout is handed to the INSERT.
            c.insercao->s->execute(&d->st, t, m.meta(), m.dados(), nullptr, nullptr);
        }
    }
    t->commit(&d->st);
}

// Closes the sale and stores its payments in one transaction, so a closed sale cannot be left with
// only part of them.
void Bruto::fecharVenda2Pagamentos(int venda)
{
    ITransaction *t = d->iniciar();
    d->fechar->in.data(0, d->dia);
    d->fechar->in.inteiro(1, venda);
    d->fechar->executar(d->st, t);
    d->pagamento->in.data(0, d->dia);
    d->pagamento->in.inteiro(1, venda);
    // `n` is both the payment's number within the sale and the payment method's code. Two payments
    // of 11.25 make up the 22.5 written by `fechar`.
    for (int n = 1; n <= 2; ++n) {
        d->pagamento->in.inteiro(2, n);
        d->pagamento->in.inteiro(3, n);
        d->pagamento->executar(d->st, t);
    }
    t->commit(&d->st);
}

// Goes through the closing in separate steps: the coupon, the payment records in a first
// transaction, the sale with its payments in a second, and a last read in the long-lived one.
// `cupom` is called without a check, so it must hold a function. If it throws, nothing has been
// stored.
void Bruto::fecharVendaFiscal(int venda, const std::function<void()> &cupom)
{
    // The coupon closed on the printer, its journal first.
    cupom();
    const QDate dia = diaBruto();
    // Six places filled with zeros, so sale 42 gives "000042"; a longer number would be kept
    // whole.
    const QString coo = QString::number(venda).rightJustified(6, QLatin1Char('0'));
    // The payment records of the closed coupon, with the printer's letter, committed on their own.
    ITransaction *t = d->iniciar();
    // Used to the end before the next statement is prepared, because preparing may move the
    // element this reference points to.
    Impl::Preparada &letra = d->preparada(QStringLiteral("SELECT ECF_MFADICIONAL FROM CADECF WHERE ECF_NUMSERIE = :SERIE"));
    Impl::vincular(letra, {{QStringLiteral("SERIE"), QStringLiteral("BRUTO")}});
    letra.instrucao->ler(d->st, t);
    // :COO stands in two columns, so it is listed twice and bound in both places from the single
    // value given below.
    Impl::Preparada &registro = d->preparada(QStringLiteral(
        "INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_MFADICIONAL, R07_COO, R07_CCF, R07_GNF, R07_MEIOPGTO, R07_VLRPAGO, "
        "R07_ESTORNO, R07_VLRESTORNADO, R07_DATA, R07_NUMFINA, R07_ECF) VALUES (1, :SERIE, ' ', :COO, :COO, '000000', :MEIO, "
        ":VALOR, 'N', 0, :DATA, :NUMFINA, 1)"));
    // The amount goes as the whole number 1125, which a field with two decimals holds as 11.25,
    // the same amount `pagamento` stores.
    for (int n = 1; n <= 2; ++n) {
        Impl::vincular(registro, {{QStringLiteral("SERIE"), QStringLiteral("BRUTO")}, {QStringLiteral("COO"), coo},
                                  {QStringLiteral("MEIO"), n == 1 ? QStringLiteral("Dinheiro") : QStringLiteral("Cartao")},
                                  {QStringLiteral("VALOR"), 1125}, {QStringLiteral("DATA"), dia}, {QStringLiteral("NUMFINA"), n}});
        registro.instrucao->executar(d->st, t);
    }
    t->commit(&d->st);
    // The terminal's grand-total mark and the server's time, then the sale stored with its
    // payments, and the ticket validations the next sale offers.
    t = d->iniciar();
    // These are run for the reading itself; their results are not used. After the first sale they
    // come from the prepared statements kept by text.
    for (const QString &sql : {QStringLiteral("SELECT COALESCE(PDV_ATUALIZARGT, 'N') FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3"),
                               QStringLiteral("SELECT CURRENT_TIME FROM RDB$DATABASE"),
                               QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE")}) {
        Impl::Preparada &p = d->preparada(sql);
        p.instrucao->ler(d->st, t);
    }
    d->fechar->in.data(0, d->dia);
    d->fechar->in.inteiro(1, venda);
    d->fechar->executar(d->st, t);
    d->pagamento->in.data(0, d->dia);
    d->pagamento->in.inteiro(1, venda);
    for (int n = 1; n <= 2; ++n) {
        d->pagamento->in.inteiro(2, n);
        d->pagamento->in.inteiro(3, n);
        d->pagamento->executar(d->st, t);
    }
    t->commit(&d->st);
    // Opened on first need and left open across calls; encerrarLeitura() ends it. The read of this
    // kind does not start a transaction for every sale.
    if (!d->leitura)
        d->leitura = d->iniciar();
    d->preparada(QStringLiteral("SELECT VAL_CODIGO, VAL_USUARIO, VAL_SENHA FROM CADVALIDACAOTICKET WHERE VAL_ATIVO = 'S' ORDER BY VAL_CODIGO"))
        .instrucao->ler(d->st, d->leitura);
}

// Runs one of the two full lists and fetches up to `primeiras` rows; a negative number fetches all
// of them. The rows are counted, not kept.
int Bruto::abrirPesquisa(bool niveis, int primeiras)
{
    ITransaction *t = d->iniciar();
    const int n = (niveis ? d->niveisTodos : d->todos)->ler(d->st, t, primeiras);
    t->commit(&d->st);
    return n;
}

// ---- The search list in memory.

namespace {
// The rows a screen shows: a keystroke that keeps fewer while rows still come asks the engine.
constexpr int kTela = 300;
} // namespace

// State of one open search. It works on the connection and the status of the Bruto it came from,
// so it has to be destroyed before that object is.
struct Bruto::Lista::Impl
{
    Bruto::Impl *b = nullptr;
    bool niveis = false;
    ITransaction *t = nullptr;
    std::unique_ptr<Instrucao> cursor, procura;
    IResultSet *rs = nullptr;
    // The rows read, in the list's order, and the rows sorted by their description in capitals.
    std::vector<qint64> codigos;
    // Runs parallel to `codigos`: the same index means the same row in both.
    std::vector<QString> chaves;
    // Holds row indexes, not texts, so the rows stay in the order they were read while this gives
    // the order by key. It is kept sorted after every slice.
    std::vector<int> porChave;
    // The last text the engine gave every row of.
    QString procurado;
    // Codes returned by the last look-up made in the engine, replaced by the next one.
    std::vector<qint64> achados;

    ~Impl()
    {
        // The cursor is closed before its statement is released, and the transaction they use is
        // committed last.
        if (rs)
            rs->close(&b->st);
        cursor.reset();
        procura.reset();
        if (t)
            t->commit(&b->st);
    }
};

Bruto::Lista::Lista(std::unique_ptr<Impl> i) : d(std::move(i)) {}
// Defined here because destroying the pointer needs the complete Impl, which the header can only
// declare.
Bruto::Lista::~Lista() = default;

// Opens the list without reading any row: the cursor stays open and ler() takes the rows in
// slices.
std::unique_ptr<Bruto::Lista> Bruto::abrirLista(bool niveis)
{
    auto i = std::make_unique<Lista::Impl>();
    i->b = d.get();
    i->niveis = niveis;
    // A read-only transaction of its own, as the program's search reads on.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    // Read committed with record versions: a row another session is changing is read in its last
    // committed version, without waiting. That suits a transaction that stays open for as long as
    // the search does.
    i->t = d->att->startTransaction(&d->st, sizeof tpb, tpb);
    // Both variants put the code in field 0 and the description in field 1, where ler() expects
    // them, and both call the product table P, which the look-up's condition refers to. They end
    // in a blank so that the rest can be appended.
    const char *const sql = niveis ? "SELECT N.PRO_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, N.PNI_VALOR, R.PRO_CODBARRA, N.PNI_NIVEL "
                                     "FROM CADPRODUTONIVEL N JOIN CADPRODUTO P ON P.LOJ_CODIGO = N.LOJ_CODIGO "
                                     "AND P.PRO_CODIGO = N.PRO_CODIGO AND P.PRO_ATIVO = 'S' LEFT JOIN RCADPRODUTO R "
                                     "ON R.LOJ_CODIGO = N.LOJ_CODIGO AND R.PRO_CODIGO = N.PRO_CODIGO "
                                     "WHERE N.LOJ_CODIGO = 1 AND N.PNI_ATIVO = 'S' "
                                   : "SELECT PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO P WHERE LOJ_CODIGO = 1 ";
    const QByteArray lista = QByteArray(sql) + (niveis ? "ORDER BY P.PRO_DESCRICAO, P.PRO_CODIGO" : "ORDER BY 2, 1");
    // The look-up: the store's index of the descriptions without leading blanks, in capitals.
    const QByteArray procura = QByteArray(sql) + "AND UPPER(TRIM(LEADING FROM P.PRO_DESCRICAO)) STARTING WITH ? "
                                                 "ORDER BY UPPER(TRIM(LEADING FROM P.PRO_DESCRICAO)) ROWS 300";
    // Two statements on one transaction: the first feeds the list from its open cursor, while the
    // second can be run again for each text without disturbing it.
    i->cursor = std::make_unique<Instrucao>(d->st, d->att, i->t, lista.constData());
    i->procura = std::make_unique<Instrucao>(d->st, d->att, i->t, procura.constData());
    i->rs = i->cursor->s->openCursor(&d->st, i->t, i->cursor->in.meta(), i->cursor->in.dados(), i->cursor->out.meta(), 0);
    return std::unique_ptr<Lista>(new Lista(std::move(i)));
}

// A null cursor is the sign that the end of the list was met.
bool Bruto::Lista::lendo() const { return d->rs != nullptr; }
int Bruto::Lista::registros() const { return int(d->codigos.size()); }

// Takes up to `linhas` more rows and returns whether others may still come. The end shows only
// when a fetch finds nothing: with exactly 100 rows left, a call for 100 returns true and the next
// one returns false.
bool Bruto::Lista::ler(int linhas)
{
    if (!d->rs)
        return false;
    const int desde = int(d->codigos.size());
    Mensagem &out = d->cursor->out;
    for (int n = 0; n < linhas; ++n) {
        // On the end the cursor is closed and its pointer cleared, and the rows taken earlier in
        // this call still go through the merge below.
        if (d->rs->fetchNext(&d->b->st, out.dados()) != IStatus::RESULT_OK) {
            d->rs->close(&d->b->st);
            d->rs = nullptr;
            break;
        }
        d->codigos.push_back(out.inteiro(0));
        // Trimmed and put in capitals exactly as filtrar() treats the typed text, so the two can
        // be compared directly.
        d->chaves.push_back(QString::fromUtf8(out.textoLido(1)).trimmed().toUpper());
    }
    // The new rows merged into the sorted order.
    const auto antes = [this](int a, int b) { return d->chaves[size_t(a)] < d->chaves[size_t(b)]; };
    // The new rows are appended by index, from `desde` on; the part before it is already in order
    // from the earlier calls.
    for (int r = desde; r < int(d->codigos.size()); ++r)
        d->porChave.push_back(r);
    std::sort(d->porChave.begin() + desde, d->porChave.end(), antes);
    // Only the new slice is sorted and then merged into the ordered part, which costs less than
    // sorting the whole list at every slice. The merge needs both halves sorted by the same
    // comparison.
    std::inplace_merge(d->porChave.begin(), d->porChave.begin() + desde, d->porChave.end(), antes);
    return d->rs != nullptr;
}

// Counts the rows whose description begins with the text, from memory and, where that may be
// incomplete, from the engine. An empty text matches every row read so far.
int Bruto::Lista::filtrar(const QString &texto)
{
    const QString p = texto.trimmed().toUpper();
    // In sorted order the keys that begin with the text stand together, right after the smaller
    // ones, so two binary searches bound them. With ABA, CAFE, CAFETEIRA and CHA, the text CAF
    // gives the range from position 1 up to, but not including, 3.
    const auto inicio = std::partition_point(d->porChave.begin(), d->porChave.end(), [&](int r) { return d->chaves[size_t(r)] < p; });
    const auto fim = std::partition_point(inicio, d->porChave.end(), [&](int r) { return d->chaves[size_t(r)].startsWith(p); });
    std::vector<int> achadas(inicio, fim);
    std::sort(achadas.begin(), achadas.end()); // in the list's order
    int n = int(achadas.size());
    // Rows still coming and no screenful in memory: the engine brings the rows of the text, unless
    // it brought every row of a beginning of it already.
    if (d->rs && !p.isEmpty() && n < kTela && !(!d->procurado.isEmpty() && p.startsWith(d->procurado))) {
        // Forgotten first, so that a look-up that fails or comes back full does not leave an old
        // text recorded as completely read.
        d->procurado.clear();
        d->procura->in.texto(0, p.toUtf8());
        d->achados.clear();
        IResultSet *rs = d->procura->s->openCursor(&d->b->st, d->t, d->procura->in.meta(), d->procura->in.dados(),
                                                   d->procura->out.meta(), 0);
        while (rs->fetchNext(&d->b->st, d->procura->out.dados()) == IStatus::RESULT_OK)
            d->achados.push_back(d->procura->out.inteiro(0));
        rs->close(&d->b->st);
        // Fewer than 300 rows means that the engine had no more for this text, so a longer text
        // beginning with it needs no new look-up: after CA gave 40 rows, CAF is not asked. With
        // 300 the result may have been cut. The limit in the look-up's own text must equal kTela.
        if (d->achados.size() < size_t(kTela))
            d->procurado = p;
        // The two sets overlap, since the engine also returns rows already in memory, so the
        // larger count is taken and not the sum.
        n = std::max(n, int(d->achados.size()));
    }
    return n;
}

// ---- Statements with named parameters.

int Bruto::mapaMesas(const QString &sql, const QDate &inicio, const QDate &fim, int tempo)
{
    // The same parameter names as in mapaMesasDesenhado, so one statement text serves both and is
    // prepared once.
    return consulta(sql, {{QStringLiteral("LOJ"), 1}, {QStringLiteral("DATA1"), inicio}, {QStringLiteral("DATA2"), fim},
                          {QStringLiteral("TEMPO"), tempo}});
}

// Reads the map as mapaMesas does and then paints one panel for each row on `tela`. Returns the
// number of rows read, including panels that did not fit on the image.
int Bruto::mapaMesasDesenhado(const QString &sql, const QDate &inicio, const QDate &fim, int tempo, QImage &tela, int celula, bool area)
{
    Impl::Preparada &p = d->preparada(sql);
    Impl::vincular(p, {{QStringLiteral("LOJ"), 1}, {QStringLiteral("DATA1"), inicio}, {QStringLiteral("DATA2"), fim},
                       {QStringLiteral("TEMPO"), tempo}});
    Mensagem &out = p.instrucao->out;
    int mesa = -1, situacao = -1, nomeArea = -1;
    // The columns are found by alias so that the statement may list them in any order. The
    // comparison is exact, capitals included, and a missing one throws before anything is run.
    for (unsigned i = 0; i < out.campos(); ++i) {
        const QByteArray nome = out.meta()->getAlias(&d->st, i);
        if (nome == "MES_CODIGO")
            mesa = int(i);
        else if (nome == "VEN_SITUACAO")
            situacao = int(i);
        else if (nome == "VME_AREA")
            nomeArea = int(i);
    }
    if (mesa < 0 || situacao < 0 || nomeArea < 0)
        throw std::runtime_error("raw: the map's columns not found");
    struct Painel
    {
        int mesa;
        QChar situacao;
        QString area;
    };
    // The rows are gathered first and the transaction is committed before painting starts, so
    // drawing time does not keep it open.
    std::vector<Painel> paineis;
    ITransaction *t = d->iniciar();
    IResultSet *rs = p.instrucao->s->openCursor(&d->st, t, p.instrucao->in.meta(), p.instrucao->in.dados(), out.meta(), 0);
    while (rs->fetchNext(&d->st, out.dados()) == IStatus::RESULT_OK) {
        // A null or empty situation becomes a null character, which matches neither letter tested
        // below.
        const QByteArray s = out.valorTexto(unsigned(situacao));
        paineis.push_back({int(out.inteiro(unsigned(mesa))), s.isEmpty() ? QChar() : QChar::fromLatin1(s.at(0)),
                           QString::fromUtf8(out.textoLido(unsigned(nomeArea)))});
    }
    rs->close(&d->st);
    t->commit(&d->st);
    tela.fill(Qt::white);
    QPainter g(&tela);
    g.setRenderHint(QPainter::Antialiasing);
    QFont numero = g.font(), menor = g.font();
    numero.setPointSize(14);
    numero.setBold(true);
    menor.setPointSize(8);
    // At least one panel per line even when a cell is wider than the image. `celula` must not be
    // zero, as it is the divisor.
    const int porLinha = std::max(1, tela.width() / celula);
    for (size_t i = 0; i < paineis.size(); ++i) {
        const QRect r(int(i) % porLinha * celula + 2, int(i) / porLinha * celula + 2, celula - 4, celula - 4);
        // Panels only move downwards from here, so the first one below the edge ends the painting.
        if (r.top() >= tela.height())
            break;
        const Painel &pn = paineis[i];
        g.setPen(QPen(QColor(0xB8, 0xC6, 0xDA), 1));
        g.setBrush(Qt::white);
        g.drawRoundedRect(r, 8, 8);
        // Eleven twentieths of the width, multiplied before dividing to stay in whole numbers: 96
        // gives 52.
        const int lado = r.width() * 11 / 20;
        // 'A' and 'P' have a colour each; any other situation, none included, takes the third.
        g.fillRect(r.center().x() - lado / 2, r.top() + 6, lado, lado,
                   pn.situacao == QLatin1Char('A') ? QColor(0xC6, 0x28, 0x28)
                   : pn.situacao == QLatin1Char('P') ? QColor(0xF9, 0xA8, 0x25) : QColor(0x2E, 0x7D, 0x32));
        g.setFont(numero);
        g.setPen(QColor(0x10, 0x2A, 0x4C));
        // What is left of the panel below the coloured square: the number goes at its top and the
        // area's name at its bottom.
        const QRect texto(r.left(), r.top() + 8 + lado, r.width(), r.height() - lado - 8);
        g.drawText(texto, Qt::AlignHCenter | Qt::AlignTop, QString::number(pn.mesa));
        if (area && !pn.area.isEmpty()) {
            g.setFont(menor);
            g.drawText(texto.adjusted(2, 0, -2, -3), Qt::AlignHCenter | Qt::AlignBottom, pn.area);
        }
    }
    return int(paineis.size());
}

// The general course for a statement with named parameters: prepared or found by its text, bound,
// read to the end in a transaction of its own. With `linhas`, the rows are added to it in the
// fixed-width layout.
int Bruto::consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros, QByteArray *linhas)
{
    Impl::Preparada &p = d->preparada(sql);
    Impl::vincular(p, parametros);
    ITransaction *t = d->iniciar();
    const int n = p.instrucao->ler(d->st, t, -1, linhas);
    t->commit(&d->st);
    return n;
}

// Brings the rows in the engine's order and sorts them here by the columns named in `ordem`,
// always ascending, the first name weighing most. Returns the number of rows.
int Bruto::consultaOrdenada(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros, const QStringList &ordem)
{
    Impl::Preparada &p = d->preparada(sql);
    Impl::vincular(p, parametros);
    Mensagem &out = p.instrucao->out;
    std::vector<unsigned> campos;
    // A name the result does not have is passed over, so the sort goes by those that remain; with
    // none left the rows keep their order.
    for (const QString &c : ordem)
        if (const int i = out.indice(d->st, c); i >= 0)
            campos.push_back(unsigned(i));
    ITransaction *t = d->iniciar();
    std::vector<std::vector<unsigned char>> linhas;
    IResultSet *rs = p.instrucao->s->openCursor(&d->st, t, p.instrucao->in.meta(), p.instrucao->in.dados(), out.meta(), 0);
    // Each message is copied whole because the next fetch overwrites the buffer; comparar() later
    // reads the copies with the statement's layout.
    while (rs->fetchNext(&d->st, out.dados()) == IStatus::RESULT_OK)
        linhas.push_back(out.mensagem());
    rs->close(&d->st);
    t->commit(&d->st);
    // The first column that differs decides. Rows equal in all of them answer false both ways, as
    // a sort's comparison must, and the stable sort leaves them in the order the engine gave.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const std::vector<unsigned char> &a, const std::vector<unsigned char> &b) {
        for (const unsigned c : campos)
            if (const int r = out.comparar(a, b, c))
                return r < 0;
        return false;
    });
    return int(linhas.size());
}

// Loads groups and products from lines in fixed columns, inserting or updating each record by its
// key, all in one transaction. Returns the number of product lines. A line too short gives empty
// pieces, and a piece that is not a number is stored as 0.
int Bruto::atualizarProdutos(const QStringList &linhas)
{
    ITransaction *t = d->iniciar();
    Instrucao grupo(d->st, d->att, t, "UPDATE OR INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, ?, ?, 'S')");
    Instrucao produto(d->st, d->att, t,
                      "UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                      "VALUES (1, ?, ?, ?, ?, 'S')");
    Instrucao loja(d->st, d->att, t, "UPDATE OR INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, ?)");
    Instrucao nivel(d->st, d->att, t,
                    "UPDATE OR INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                    "VALUES (1, ?, ?, ?, ?, 'S')");
    QString secao;
    int n = 0;
    for (const QString &l : linhas) {
        // A line that starts with a bar names the section for the lines after it. Lines before the
        // first such header, or in a section not handled below, are skipped.
        if (l.startsWith(QLatin1Char('|'))) {
            secao = l;
            continue;
        }
        if (secao == QLatin1String("|GRVENDA|")) {
            // Group lines: the code in the first 3 places, the description in 30 places from
            // position 4.
            grupo.in.inteiro(0, l.mid(0, 3).toInt());
            grupo.in.texto(1, l.mid(4, 30).trimmed().toUtf8());
            grupo.executar(d->st, t);
        } else if (secao == QLatin1String("|PRODUTO|")) {
            // Product lines: code at 0, description at 6, unit at 47 and group at 50, with one
            // place left between neighbours. The code is kept because the store row and both price
            // levels use it too.
            const int cod = l.mid(0, 5).toInt();
            produto.in.inteiro(0, cod);
            produto.in.texto(1, l.mid(6, 40).trimmed().toUtf8());
            produto.in.texto(2, l.mid(47, 2).toUtf8());
            produto.in.inteiro(3, l.mid(50, 3).toInt());
            produto.executar(d->st, t);
            loja.in.inteiro(0, cod);
            loja.executar(d->st, t);
            // Two blocks of the same shape, 30 places apart: the level's description at 78 and
            // 108, its price at 97 and 127. They become levels 1 and 2.
            for (int s = 0; s < 2; ++s) {
                nivel.in.inteiro(0, cod);
                nivel.in.inteiro(1, s + 1);
                nivel.in.texto(2, l.mid(78 + 30 * s, 5).trimmed().toUtf8());
                // The ten digits are taken as a whole number and multiplied by 100 to reach the
                // unscaled value that inteiro() stores: 0000000450 becomes 45000.
                nivel.in.inteiro(3, l.mid(97 + 30 * s, 10).toLongLong() * 100);
                nivel.executar(d->st, t);
            }
            ++n;
        }
    }
    t->commit(&d->st);
    return n;
}

// Updates the sale settings of each product given, in one transaction. `primeira` decides whether
// the product's own row and its screen row are updated too. Returns the number of lines handled,
// whether or not the UPDATEs found a row.
int Bruto::configurarVenda(const std::vector<ConfigVenda> &linhas, bool primeira)
{
    ITransaction *t = d->iniciar();
    // The same statements the bulk screen runs, prepared once.
    Instrucao loja(d->st, d->att, t,
                   "UPDATE RCADPRODUTO SET DPI_CODIGO = ?, TRP_CODIGO = ?, PRO_COMBINACAO = ?, PRO_COMPOSICAO = 'N', "
                   "PRO_QTDEFRACIONADA = 'N', PRO_OBSOBRIGATORIA = 'N', PRO_CGP = ?, PRO_CST = ?, PRO_CFOP = ?, "
                   "PRO_PRIORIDADE = ?, PRO_NCM = ? WHERE (LOJ_CODIGO = 1) AND (PRO_CODIGO = ?)");
    Instrucao produto(d->st, d->att, t,
                      "UPDATE CADPRODUTO SET PRO_DESCRESUMIDA = ?, PRO_CONSIDVLRPRODPRINCIPAL = 'N', "
                      "PRO_IMPRDEPTODESMEMBRARVO = 'N', PRO_REGISTRAR = ?, PRO_CEST = NULL "
                      "WHERE (LOJ_CODIGO = 1) AND (PRO_CODIGO = ?)");
    Instrucao tela(d->st, d->att, t,
                   "UPDATE RELTRPPRODUTO SET TRP_CODIGO = ? WHERE (LOJ_CODIGO = 1) AND (TPP_SEQUENCIA = 1) AND (PRO_CODIGO = ?)");
    int n = 0;
    for (const ConfigVenda &l : linhas) {
        // The numeric settings go through toInt, so an empty text is stored as 0, while the empty
        // texts bound with textoOuNulo are stored as null.
        loja.in.inteiro(0, l.dpi.toInt());
        loja.in.inteiro(1, l.trp.toInt());
        loja.in.texto(2, l.combinacao.toUtf8());
        loja.in.textoOuNulo(3, l.cgp);
        loja.in.textoOuNulo(4, l.cst);
        loja.in.textoOuNulo(5, l.cfop);
        loja.in.inteiro(6, l.prioridade.toInt());
        loja.in.textoOuNulo(7, l.ncm);
        loja.in.inteiro(8, l.produto);
        loja.executar(d->st, t);
        ++n;
        // Without `primeira` only the store's row is touched; the count has already been raised by
        // then.
        if (!primeira)
            continue;
        produto.in.textoOuNulo(0, l.descResumida);
        produto.in.textoOuNulo(1, l.registrar);
        produto.in.inteiro(2, l.produto);
        produto.executar(d->st, t);
        tela.in.inteiro(0, l.trp.toInt());
        tela.in.inteiro(1, l.produto);
        tela.executar(d->st, t);
    }
    t->commit(&d->st);
    return n;
}

// Finds a customer in two reads and returns the code, or 0 when there is none. It uses the
// long-lived read transaction, opening it if needed, so no start and commit are paid on each call.
int Bruto::clientePorFone(const QString &fone)
{
    if (!d->leitura)
        d->leitura = d->iniciar();
    Impl::Preparada &exato = d->preparada(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_FONE = :FONE"));
    Impl::vincular(exato, {{QStringLiteral("LOJ"), 1}, {QStringLiteral("FONE"), fone}});
    // Without an exact match the second read is not made.
    if (exato.instrucao->ler(d->st, d->leitura) != 1)
        return 0;
    Impl::Preparada &cliente = d->preparada(QStringLiteral(
        "SELECT CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_FONE STARTING WITH :P AND CLI_FONE LIKE :K"));
    // The phone is given to LIKE with no wildcard added, so the condition asks for the whole
    // number again. Exactly one row is accepted: two customers sharing a phone give 0.
    Impl::vincular(cliente, {{QStringLiteral("LOJ"), 1}, {QStringLiteral("P"), fone}, {QStringLiteral("K"), fone}});
    return cliente.instrucao->ler(d->st, d->leitura) == 1 ? int(cliente.instrucao->out.inteiro(0)) : 0;
}

void Bruto::encerrarLeitura()
{
    // Does nothing when none is open, so it can be called at any time, the destructor included.
    // The pointer is cleared so that the next reader starts a fresh transaction.
    if (d->leitura)
        d->leitura->commit(&d->st);
    d->leitura = nullptr;
}

// Turns a sale's unsent items into one ticket per printer route. The tickets are stored and the
// items marked in one transaction; only then are the files written, each followed by a short
// transaction marking its ticket. Returns the number of tickets.
int Bruto::ticketsProducao(int venda, int pdv)
{
    const QDate dia = diaBruto();
    // One list for several statements, each of which takes from it only the names it uses.
    const std::vector<std::pair<QString, QVariant>> chave{{QStringLiteral("DATA"), dia}, {QStringLiteral("VEN"), venda},
                                                          {QStringLiteral("PDV"), pdv}};
    ITransaction *t = d->iniciar();
    // The printers of the terminal's departments.
    Impl::Preparada &rotas = d->preparada(QStringLiteral(
        "SELECT R.DPI_CODIGO, R.IMP_CODIGO, P.IMP_PORTA, D.DPI_DESCRICAO FROM RELIMPRDEPTO R JOIN RELIMPRPDV P "
        "ON P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PDV_CODIGO = R.PDV_CODIGO AND P.IMP_CODIGO = R.IMP_CODIGO "
        "LEFT JOIN CADDEPTOIMPRESSAO D ON D.LOJ_CODIGO = R.LOJ_CODIGO AND D.DPI_CODIGO = R.DPI_CODIGO "
        "WHERE R.LOJ_CODIGO = 1 AND R.PDV_CODIGO = :PDV ORDER BY R.DPI_CODIGO"));
    Impl::vincular(rotas, chave);
    struct Rota
    {
        // One route from a department to a printer, with the ticket built up for it. An empty
        // `texto` means that no item went there, and the later loops use that to skip it.
        int dpi = 0, impressora = 0;
        QString porta, descricao;
        QByteArray texto, itens;
    };
    std::vector<Rota> tickets;
    {
        Instrucao &r = *rotas.instrucao;
        IResultSet *rs = r.s->openCursor(&d->st, t, r.in.meta(), r.in.dados(), r.out.meta(), 0);
        while (rs->fetchNext(&d->st, r.out.dados()) == IStatus::RESULT_OK)
            tickets.push_back({int(r.out.inteiro(0)), int(r.out.inteiro(1)), QString::fromUtf8(r.out.textoLido(2)),
                               QString::fromUtf8(r.out.textoLido(3)), {}, {}});
        rs->close(&d->st);
    }
    // The sale's header and its items not yet sent, with their products.
    Impl::Preparada &cabecalho = d->preparada(QStringLiteral(
        "SELECT V.VEN_CONTROLE, V.VEN_TIPOVENDA, V.VEN_NOMECLI, B.VBA_CTRLALEAT FROM VENDA V LEFT JOIN VENDABALCAO B "
        "ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE "
        "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"));
    Impl::vincular(cabecalho, chave);
    // Checked before any ticket is built, so a missing sale throws with nothing stored.
    if (cabecalho.instrucao->ler(d->st, t) != 1)
        throw std::runtime_error("raw: the kitchen's sale not found");
    Impl::Preparada &itens = d->preparada(QStringLiteral(
        "SELECT I.VIT_NUMLANCTO, I.DPI_CODIGO, I.VIT_QTDE, P.PRO_DESCRICAO, I.VIT_OBSERVACAO FROM VENDAITEM I "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "WHERE I.LOJ_CODIGO = 1 AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VEN AND COALESCE(I.VIT_IMPR, 'N') <> 'S' "
        "AND I.VIT_CANCELADO = 'N' ORDER BY I.VIT_NUMLANCTO"));
    Impl::vincular(itens, chave);
    {
        Instrucao &i = *itens.instrucao;
        IResultSet *rs = i.s->openCursor(&d->st, t, i.in.meta(), i.in.dados(), i.out.meta(), 0);
        while (rs->fetchNext(&d->st, i.out.dados()) == IStatus::RESULT_OK) {
            const int dpi = int(i.out.inteiro(1));
            // An item goes to every route of its department, so a department with two printers
            // gives two tickets with the same items. An item whose department has no route appears
            // on none.
            for (Rota &r : tickets) {
                if (r.dpi != dpi)
                    continue;
                // The heading is written with the first item, which keeps `texto` empty for the
                // routes without items.
                if (r.texto.isEmpty())
                    r.texto = ("VENDA " + QByteArray::number(venda) + " - " + r.descricao.toLatin1() + "\n").leftJustified(48, ' ');
                r.texto += i.out.valorTexto(2) + " " + QString::fromUtf8(i.out.textoLido(3)).toLatin1() + "\n";
                if (!i.out.eNulo(4))
                    r.texto += "  " + QString::fromUtf8(i.out.textoLido(4)).toLatin1() + "\n";
                // The item numbers are gathered as a list with commas, such as 1,3,4, and stored
                // with the ticket.
                r.itens += (r.itens.isEmpty() ? "" : ",") + QByteArray::number(i.out.inteiro(0));
            }
        }
        rs->close(&d->st);
    }
    // The tickets stored and the items marked sent, together.
    Impl::Preparada &seq = d->preparada(QStringLiteral(
        "SELECT COALESCE(MAX(TKD_SEQ), 0) FROM TICKETDEPTO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
        "AND TKD_PREVENDA = 'N'"));
    Impl::vincular(seq, chave);
    seq.instrucao->ler(d->st, t);
    // The last sequence already used for this sale, or 0. New tickets continue from it, so with 2
    // stored the next are 3 and 4 and a second round does not repeat a number.
    int n = int(seq.instrucao->out.inteiro(0));
    Impl::Preparada &guardar = d->preparada(QStringLiteral(
        "INSERT INTO TICKETDEPTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, TKD_SEQ, DPI_CODIGO, PDV_CODIGO, IMP_CODIGO, TKD_PORTA, "
        "TKD_ITENS, TKD_TEXTO, TKD_SITUACAO, TKD_HORA, TKD_FISCAL, TKD_PREVENDA) VALUES (1, :DATA, :VEN, :SEQ, :DPI, :PDV, :IMP, "
        ":PORTA, :ITENS, :TEXTO, 'P', CURRENT_TIMESTAMP, 'N', 'N')"));
    // One number for each route with items, in the order of `tickets`; the writing loop below
    // depends on that order.
    std::vector<int> seqs;
    for (const Rota &r : tickets) {
        if (r.texto.isEmpty())
            continue;
        seqs.push_back(++n);
        Impl::vincular(guardar, {{QStringLiteral("DATA"), dia}, {QStringLiteral("VEN"), venda}, {QStringLiteral("SEQ"), n},
                                 {QStringLiteral("DPI"), r.dpi}, {QStringLiteral("PDV"), pdv}, {QStringLiteral("IMP"), r.impressora},
                                 {QStringLiteral("PORTA"), r.porta}, {QStringLiteral("ITENS"), QString::fromLatin1(r.itens)},
                                 {QStringLiteral("TEXTO"), QString::fromLatin1(r.texto)}});
        guardar.instrucao->executar(d->st, t);
    }
    Impl::Preparada &marcar = d->preparada(QStringLiteral(
        "UPDATE VENDAITEM SET VIT_IMPR = 'S' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
        "AND COALESCE(VIT_IMPR, 'N') <> 'S' AND UPPER(COALESCE(VIT_ESPERAPROD, 'N')) <> 'S'"));
    Impl::vincular(marcar, chave);
    marcar.instrucao->executar(d->st, t);
    // The tickets are on record, in situation 'P', before any file exists. If writing a file
    // fails, its ticket remains stored in that situation.
    t->commit(&d->st);
    // Each ticket written to its printer's folder, then marked printed in a commit of its own.
    Impl::Preparada &impresso = d->preparada(QStringLiteral(
        "UPDATE TICKETDEPTO SET TKD_SITUACAO = 'E' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
        "AND TKD_SEQ = :SEQ AND TKD_PREVENDA = 'N'"));
    // Walks `seqs` alongside the routes. It stays in step only because this loop skips the same
    // empty routes as the one that filled it.
    size_t k = 0;
    for (const Rota &r : tickets) {
        if (r.texto.isEmpty())
            continue;
        const int s = seqs[k++];
        QString pasta = r.porta;
        // Trailing slashes are cut so that the suffix joins the folder's name: /spool/a/ becomes
        // /spool/a-bruto, a folder beside the printer's own and not inside it.
        while (pasta.endsWith(QLatin1Char('/')))
            pasta.chop(1);
        pasta += QStringLiteral("-bruto");
        QDir().mkpath(pasta);
        // Day, sale and sequence together give each ticket a file of its own.
        gravarArquivo(QDir(pasta).filePath(QStringLiteral("ticket-%1-%2-%3.txt").arg(dia.toString(QStringLiteral("yyyyMMdd"))).arg(venda).arg(s)),
                      r.texto);
        // Marked 'E' only after the file has been flushed and named, so the mark never runs ahead
        // of the file. Each ticket commits alone, and a later failure leaves the earlier marks in
        // place.
        ITransaction *tm = d->iniciar();
        Impl::vincular(impresso, {{QStringLiteral("DATA"), dia}, {QStringLiteral("VEN"), venda}, {QStringLiteral("SEQ"), s}});
        impresso.instrucao->executar(d->st, tm);
        tm->commit(&d->st);
    }
    return int(seqs.size());
}

namespace {

// The days a movement file's day read gives, as the program binds them: ranges of consecutive
// days ("column BETWEEN :D0 AND :D1", "column = :D2" for a day alone), joined by OR.
struct Dias
{
    // Start of the parameter names. Sets with different prefixes can stand in one statement
    // without their names meeting.
    QString prefixo = QStringLiteral("D");
    QList<QDate> datas;
    QStringList faixas; // with "%1" for the column
    std::vector<std::pair<QString, QVariant>> valores;

    // To be called once, after all days are in `datas`, since it adds to `faixas` and `valores`.
    // Days 3, 4, 5 and 9 of a month give two ranges, one BETWEEN for 3 to 5 and one equality for
    // 9, with three values to bind.
    void agrupar()
    {
        // Sorting comes first because unique() only removes neighbours that are equal, and because
        // the runs below are found by comparing each day with the next.
        std::sort(datas.begin(), datas.end());
        datas.erase(std::unique(datas.begin(), datas.end()), datas.end());
        const auto marca = [&](const QDate &d) {
            // The count of values so far makes each name new, and name and date are stored as a
            // pair, so the binding does not depend on the order in which they appear in the text.
            const QString nome = prefixo + QString::number(valores.size());
            valores.push_back({nome, d});
            return QLatin1Char(':') + nome;
        };
        for (qsizetype i = 0; i < datas.size();) {
            qsizetype fim = i;
            // Extends the range while the next day is exactly one later. A gap, even of a single
            // day, ends it, and it may run across the end of a month.
            while (fim + 1 < datas.size() && datas[fim].daysTo(datas[fim + 1]) == 1)
                ++fim;
            faixas << (fim == i ? QStringLiteral("%1 = ") + marca(datas[i])
                                : QStringLiteral("%1 BETWEEN ") + marca(datas[i]) + QStringLiteral(" AND ") + marca(datas[fim]));
            i = fim + 1;
        }
    }
    QString condicao(const QString &coluna) const
    {
        // No days must mean no rows: a condition left out would select every day instead.
        if (faixas.isEmpty())
            return QStringLiteral("1 = 0");
        QStringList c;
        for (const QString &f : faixas)
            c << f.arg(coluna);
        // Several ranges are put in parentheses, because OR binds more weakly than the AND the
        // statement may have around the marker.
        return c.size() == 1 ? c.front() : QLatin1Char('(') + c.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
};

// The statement with its days written out ("{DIAS:column}" as the column's ranges, or "1 = 0"
// when there is none, as the program writes it; "{DIASZ:...}" the reductions' days, "{DIASV:...}"
// the days of the sales the complete copy sends), and the parameters it binds.
QString comDias(const QString &sql, const Dias (&todos)[3], std::vector<std::pair<QString, QVariant>> &parametros)
{
    // The kind of marker is the first capture and the column, with its alias if any, the second.
    static const QRegularExpression marca(QStringLiteral("\\{(DIAS[ZV]?):([A-Z_.]+)\\}"));
    QString saida;
    qsizetype desde = 0;
    bool usados[3] = {false, false, false};
    for (auto it = marca.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int qual = m.captured(1) == QLatin1String("DIASZ") ? 1 : m.captured(1) == QLatin1String("DIASV") ? 2 : 0;
        // A set may appear at several places in the text, but its values are added once, after the
        // loop; vincular() finds them by name for each place.
        usados[qual] = true;
        saida += sql.mid(desde, m.capturedStart() - desde) + todos[qual].condicao(m.captured(2));
        desde = m.capturedEnd();
    }
    for (int k = 0; k < 3; ++k)
        if (usados[k])
            parametros.insert(parametros.end(), todos[k].valores.begin(), todos[k].valores.end());
    return saida + sql.mid(desde);
}

} // namespace

// The file's statements as run: the movement file's day lists read first (on `t`) and written
// into the statements that take them.
std::vector<std::pair<QString, std::vector<std::pair<QString, QVariant>>>> Bruto::leiturasDoArquivo(Arquivo tipo, const QDate &inicio,
                                                                                                   const QDate &fim, ITransaction *t,
                                                                                                   QByteArray *texto, int &linhas)
{
    // Today bounds the ZDE and ZATE parameters, which reach 3600 days back and 360 ahead whatever
    // period was asked for.
    const QDate hoje = QDate::currentDate();
    // The names any of these statements may use; each takes its own and the rest are ignored. R is
    // the first day of the month in which the period begins.
    const std::vector<std::pair<QString, QVariant>> periodo{
        {QStringLiteral("L"), 1}, {QStringLiteral("LOJ"), 1}, {QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim},
        {QStringLiteral("R"), QDate(inicio.year(), inicio.month(), 1)}, {QStringLiteral("ZDE"), hoje.addDays(-3600)},
        {QStringLiteral("ZATE"), hoje.addDays(360)}};
    const bool barras = tipo == Arquivo::Sped || tipo == Arquivo::LivroFiscal || tipo == Arquivo::Exportacao || tipo == Arquivo::Finalizadores;
    std::vector<std::pair<QString, std::vector<std::pair<QString, QVariant>>>> saida;
    const QStringList &sqls = LeiturasBrutas::leituras(tipo);
    Dias dias[3];
    // The third set gets its own prefix, so its parameter names differ from those of the other
    // two.
    dias[2].prefixo = QStringLiteral("V");
    for (qsizetype k = 0; k < sqls.size(); ++k) {
        // For the other kinds of file nothing is read here: every statement goes back as it is,
        // with the common parameters.
        if (tipo != Arquivo::Movimento) {
            saida.push_back({sqls[k], periodo});
            continue;
        }
        // The first two statements of the movement file have to be these day lists, in this order,
        // since k also selects the set they fill. The day must be the first column.
        if (k < 2) {
            // the pending days of the openings, then of the reductions
            Impl::Preparada &p = d->preparada(sqls[k]);
            Impl::vincular(p, periodo);
            Instrucao &i = *p.instrucao;
            IResultSet *rs = i.s->openCursor(&d->st, t, i.in.meta(), i.in.dados(), i.out.meta(), 0);
            while (rs->fetchNext(&d->st, i.out.dados()) == IStatus::RESULT_OK) {
                // These rows are counted and laid out here because the statement is not among
                // those returned, so the caller will not run it.
                ++linhas;
                if (texto)
                    i.out.linha(*texto, barras);
                // The day comes back from its text form, so this format must match the one valor()
                // writes for a date.
                dias[k].datas << QDate::fromString(QString::fromLatin1(i.out.valorTexto(0)), QStringLiteral("ddMMyyyy"));
            }
            rs->close(&d->st);
            // Done before any later statement is expanded, since that is when the ranges are
            // placed in the text.
            dias[k].agrupar();
            continue;
        }
        std::vector<std::pair<QString, QVariant>> parametros = periodo;
        const QString sql = comDias(sqls[k], dias, parametros);
        // The statement that lists these days is recognised by its opening words, so rewording its
        // start in LeiturasBrutas would make it an ordinary read and leave the third set empty.
        if (sql.startsWith(QLatin1String("SELECT C.CAI_DATA AS DATA_VENDA"))) {
            // the complete copy's days, read first as the program reads them: they bound its sets
            Impl::Preparada &p = d->preparada(sql);
            Impl::vincular(p, parametros);
            Instrucao &i = *p.instrucao;
            IResultSet *rs = i.s->openCursor(&d->st, t, i.in.meta(), i.in.dados(), i.out.meta(), 0);
            while (rs->fetchNext(&d->st, i.out.dados()) == IStatus::RESULT_OK) {
                ++linhas;
                if (texto)
                    i.out.linha(*texto, barras);
                dias[2].datas << QDate::fromString(QString::fromLatin1(i.out.valorTexto(0)), QStringLiteral("ddMMyyyy"));
            }
            rs->close(&d->st);
            // From here on a {DIASV:...} marker gets these days; in a statement that came earlier
            // it would have become "1 = 0".
            dias[2].agrupar();
            continue;
        }
        saida.push_back({sql, std::move(parametros)});
    }
    return saida;
}

// Writes one export file: the day lists' rows first, where the kind has them, then those of each
// statement in turn, all read in one transaction. Returns the number of rows laid out.
int Bruto::arquivoLegal(Arquivo tipo, const QDate &inicio, const QDate &fim, const QString &arquivo)
{
    const bool barras = tipo == Arquivo::Sped || tipo == Arquivo::LivroFiscal || tipo == Arquivo::Exportacao || tipo == Arquivo::Finalizadores;
    QByteArray texto;
    ITransaction *t = d->iniciar();
    int linhas = 0;
    // The list is worked out in full before the first pass, so every day list has been read when
    // the first of these statements runs.
    for (const auto &[sql, parametros] : leiturasDoArquivo(tipo, inicio, fim, t, &texto, linhas)) {
        Impl::Preparada &p = d->preparada(sql);
        Impl::vincular(p, parametros);
        linhas += p.instrucao->ler(d->st, t, -1, &texto, barras);
    }
    t->commit(&d->st);
    // The file is put in place only after every read has succeeded; an exception before this
    // leaves an existing file as it was.
    gravarArquivo(arquivo, texto);
    return linhas;
}

// Prepares ahead the statements arquivoLegal() would run, without running them. The day lists
// still have to be read, because the ranges they give are part of the text under which a statement
// is kept; with other days the text may differ and be prepared again.
void Bruto::prepararArquivo(Arquivo tipo, const QDate &inicio, const QDate &fim)
{
    ITransaction *t = d->iniciar();
    int linhas = 0;
    for (const auto &leitura : leiturasDoArquivo(tipo, inicio, fim, t, nullptr, linhas))
        (void)d->preparada(leitura.first);
    t->commit(&d->st);
}

// Writes one file for each day found in the period, reading everything in one transaction.
// `valores` works like a stack: the day and then the opening are added for the inner reads and
// taken off again. Returns the number of rows read.
int Bruto::arquivosDiarios(ArquivoDiario tipo, const QDate &inicio, const QDate &fim, const QString &pasta)
{
    const LeiturasBrutas::LeiturasDiarias &l = LeiturasBrutas::diarias(tipo);
    QDir().mkpath(pasta);
    ITransaction *t = d->iniciar();
    int linhas = 0;
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("L"), 1}, {QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim}};
    // A statement run with the values bound, its rows laid out into `texto`; `cada` sees each row.
    const auto ler = [&](const QString &sql, QByteArray &texto, const std::function<void(const Mensagem &)> &cada = {}) {
        // `valores` is captured by reference, so each run binds what the list holds at that
        // moment, including the day and opening added by the loops below.
        Impl::Preparada &p = d->preparada(sql);
        Impl::vincular(p, valores);
        Instrucao &i = *p.instrucao;
        IResultSet *rs = i.s->openCursor(&d->st, t, i.in.meta(), i.in.dados(), i.out.meta(), 0);
        while (rs->fetchNext(&d->st, i.out.dados()) == IStatus::RESULT_OK) {
            ++linhas;
            i.out.linha(texto, false);
            if (cada)
                cada(i.out);
        }
        rs->close(&d->st);
    };
    QByteArray cabecalho;
    QList<QDate> dias;
    // Only the last of the period's statements supplies the days, from its first column; those
    // before it are run without a row callback.
    for (qsizetype k = 0; k < l.periodo.size(); ++k)
        ler(l.periodo[k], cabecalho, k + 1 < l.periodo.size() ? std::function<void(const Mensagem &)>() : [&](const Mensagem &m) {
            dias << QDate::fromString(QString::fromLatin1(m.valorTexto(0)), QStringLiteral("ddMMyyyy"));
        });
    for (const QDate &dia : dias) {
        valores.emplace_back(QStringLiteral("D"), dia);
        QByteArray texto;
        for (const QString &sql : l.dia)
            ler(sql, texto);
        if (!l.aberturas.isEmpty()) {
            struct Abertura
            {
                // Terminal and opening are columns 1 and 2 of the openings' read; `semEcf` comes
                // from its last column, where null and 0 both count as true.
                qint64 pdv, abertura;
                bool semEcf;
            };
            std::vector<Abertura> aberturas;
            ler(l.aberturas, texto, [&](const Mensagem &m) {
                const unsigned ultima = m.campos() - 1;
                aberturas.push_back({m.valorTexto(1).toLongLong(), m.valorTexto(2).toLongLong(), m.eNulo(ultima) || m.inteiro(ultima) == 0});
            });
            // The openings were collected first, so their cursor is already closed while the reads
            // for each one run.
            for (const Abertura &a : aberturas) {
                valores.emplace_back(QStringLiteral("P"), a.pdv);
                valores.emplace_back(QStringLiteral("A"), a.abertura);
                if (a.semEcf && !l.semEcf.isEmpty())
                    ler(l.semEcf, texto);
                for (const QString &sql : l.abertura)
                    ler(sql, texto);
                // Takes off exactly the two values added above. If they stayed, the next opening
                // would be read with these, since the binding takes the first entry of a name.
                valores.resize(valores.size() - 2);
            }
        }
        // Removes the day for the same reason, before the next one is added.
        valores.pop_back();
        gravarArquivo(QDir(pasta).filePath(QStringLiteral("%1_%2.txt")
                                               .arg(tipo == ArquivoDiario::Tabrano ? QStringLiteral("Tabrano") : QStringLiteral("Pelmont"),
                                                    dia.toString(QStringLiteral("yyyyMMdd")))),
                      texto);
    }
    t->commit(&d->st);
    return linhas;
}

int Bruto::partida(const QString &arquivo)
{
    // What a start reads before the terminal is ready: the applied schema scripts and the store's
    // settings, in one short transaction.
    Impl d;
    // A connection of its own, separate from any Bruto object, so the cost of attaching is part of
    // what is done here. Returns the number of rows read.
    d.att = anexar(d.st, arquivo);
    ITransaction *t = d.iniciar();
    int linhas = 0;
    for (const char *sql : {"SELECT SCRIPT FROM MENDRO_VERSAO",
                            "SELECT CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1"}) {
        // Prepared, read and released within each pass, so no statement is left when the
        // connection is closed.
        Instrucao q(d.st, d.att, t, sql);
        linhas += q.ler(d.st, t);
    }
    t->commit(&d.st);
    // This local state is closed by hand, since Impl does not detach by itself: transaction,
    // attachment, then status, as in ~Bruto.
    d.att->detach(&d.st);
    d.att = nullptr;
    d.status->dispose();
    return linhas;
}
