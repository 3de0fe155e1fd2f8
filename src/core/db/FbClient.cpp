#include "core/db/FbClient.h"

#include <QFile>
#include "core/startup/Encerramento.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>

using namespace Firebird;

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// One status object per call: status objects are not shared between threads.
class Status
{
public:
    Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    IStatus *m_status;
    ThrowStatusWrapper m_wrapper;
};

FbError toError(const FbException &e)
{
    const ISC_STATUS *vec = e.getStatus()->getErrors();
    std::vector<qint64> codes;
    for (const ISC_STATUS *p = vec; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_end)
            break;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds && value != 0)
            codes.push_back(qint64(value));
        if (kind == isc_arg_cstring) // length, then pointer
            ++p;
    }
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    const int sqlCode = int(isc_sqlcode(vec));
    return FbError(std::move(codes), sqlCode, QString::fromUtf8(buf).trimmed());
}

template <class T> struct Releaser
{
    T *p = nullptr;
    ~Releaser() { if (p) p->release(); }
    Releaser(T *x) : p(x) {}
    Releaser(const Releaser &) = delete;
    Releaser &operator=(const Releaser &) = delete;
    T *operator->() const { return p; }
};

// A status that reports errors in its state instead of throwing, for clean-up in destructors.
class QuietStatus
{
public:
    QuietStatus() : m_status(master()->getStatus()), m_wrapper(m_status) {}
    ~QuietStatus() { m_status->dispose(); }
    CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const { return (m_status->getState() & IStatus::STATE_ERRORS) != 0; }

private:
    IStatus *m_status;
    CheckStatusWrapper m_wrapper;
};

// Owns an object that ends with close() (a cursor, a blob): closed when the scope ends, also when
// a fetch throws half-way; when closing fails the handle is released instead. close() before the
// end reports its error as usual.
template <class T> class ClosingHandle
{
public:
    explicit ClosingHandle(T *p) : m_p(p) {}
    ~ClosingHandle()
    {
        if (!m_p)
            return;
        QuietStatus st;
        m_p->close(&st);
        if (st.failed())
            m_p->release();
    }
    ClosingHandle(const ClosingHandle &) = delete;
    ClosingHandle &operator=(const ClosingHandle &) = delete;
    T *operator->() const { return m_p; }
    void close()
    {
        T *p = m_p;
        m_p = nullptr;
        Status st;
        try {
            p->close(&st);
        } catch (...) {
            p->release(); // a failed close keeps the handle: drop it, then report
            throw;
        }
    }

private:
    T *m_p;
};

// Owns a parameter-block builder (disposed, not released).
struct XpbOwner
{
    IXpbBuilder *p;
    ~XpbOwner() { p->dispose(); }
    IXpbBuilder *operator->() const { return p; }
};

constexpr unsigned CharsetUtf8 = 4;

// The shape of the input messages built for one statement: the described type of each input and
// the last metadata built, with the kinds and declared lengths it was built for. Kept with the
// statement, so that a statement run row after row with values of the same kinds builds its
// metadata once instead of on every row.
struct FormaEntrada
{
    FormaEntrada() = default;
    FormaEntrada(const FormaEntrada &) = delete;
    FormaEntrada &operator=(const FormaEntrada &) = delete;
    ~FormaEntrada()
    {
        if (meta)
            meta->release();
    }

    bool descrita = false;
    std::vector<unsigned> descritos;  // described type of each input, nullable bit cleared
    std::vector<quint32> assinatura;  // per input: the kind bound and its declared length
    IMessageMetadata *meta = nullptr; // built for assinatura
    std::vector<unsigned> tipos, offsets, nulos;
    unsigned tamanho = 0;
};

// The kinds of value an input is bound as (the low bits of a signature entry).
enum TipoEntrada : quint32 { teNulo, teBlob, teInteiro, teMoeda, teReal, teData, teHora, teDataHora, teTexto, teOctetos };

// The length a text is declared with: rounded up, so that texts of near lengths share one
// metadata. The value keeps its own length in the message, so the engine sees the same text.
unsigned comprimentoDeclarado(qsizetype tamanho)
{
    constexpr qsizetype kMaximo = 32765; // the longest VARCHAR a message holds
    const qsizetype n = std::max<qsizetype>(1, tamanho);
    if (n > kMaximo)
        return unsigned(n); // refused by the engine, as before
    return unsigned(std::min<qsizetype>(kMaximo, (n + 63) / 64 * 64));
}

// Input message built from the values we bind, so the engine converts to the column types.
class InputMessage
{
public:
    InputMessage(IAttachment *att, ITransaction *tra, IMessageMetadata *described,
                 const std::vector<SqlValue> &values, FormaEntrada *guardada = nullptr)
    {
        Status st;
        FormaEntrada local;
        FormaEntrada &f = guardada ? *guardada : local;
        if (!f.descrita) {
            const unsigned n = described->getCount(&st);
            f.descritos.resize(n);
            for (unsigned i = 0; i < n; ++i)
                f.descritos[i] = described->getType(&st, i) & ~1u;
            f.descrita = true;
        }
        const unsigned count = unsigned(f.descritos.size());
        if (count != values.size())
            throw FbError({}, 0, QStringLiteral("Parâmetros: esperados %1, recebidos %2.")
                                     .arg(count).arg(values.size()));
        if (count == 0)
            return;
        std::vector<QByteArray> texts(count);
        std::vector<quint32> assinatura(count);
        for (unsigned i = 0; i < count; ++i) {
            const SqlValue &v = values[i];
            const auto &s = v.storage();
            if (v.isNull())
                assinatura[i] = teNulo; // keep the described type, flagged null below
            else if (f.descritos[i] == SQL_BLOB)
                assinatura[i] = teBlob;
            else if (std::holds_alternative<qint64>(s))
                assinatura[i] = teInteiro;
            else if (std::holds_alternative<Currency>(s))
                assinatura[i] = teMoeda;
            else if (std::holds_alternative<double>(s))
                assinatura[i] = teReal;
            else if (std::holds_alternative<QDate>(s))
                assinatura[i] = teData;
            else if (std::holds_alternative<QTime>(s))
                assinatura[i] = teHora;
            else if (std::holds_alternative<QDateTime>(s))
                assinatura[i] = teDataHora;
            else {
                const bool octetos = std::holds_alternative<QByteArray>(s);
                texts[i] = octetos ? std::get<QByteArray>(s) : v.asString().toUtf8();
                assinatura[i] = (octetos ? teOctetos : teTexto) | (quint32(comprimentoDeclarado(texts[i].size())) << 4);
            }
        }
        if (!f.meta || f.assinatura != assinatura) {
            Releaser<IMetadataBuilder> b{described->getBuilder(&st)};
            for (unsigned i = 0; i < count; ++i) {
                const quint32 tipo = assinatura[i] & 0xF;
                switch (tipo) {
                case teNulo:
                    break;
                case teBlob:
                    b->setType(&st, i, SQL_BLOB + 1);
                    break;
                case teInteiro:
                case teMoeda:
                    b->setType(&st, i, SQL_INT64 + 1);
                    b->setScale(&st, i, tipo == teMoeda ? -4 : 0);
                    b->setLength(&st, i, 8);
                    break;
                case teReal:
                    b->setType(&st, i, SQL_DOUBLE + 1);
                    b->setLength(&st, i, 8);
                    break;
                case teData:
                    b->setType(&st, i, SQL_TYPE_DATE + 1);
                    b->setLength(&st, i, 4);
                    break;
                case teHora:
                    b->setType(&st, i, SQL_TYPE_TIME + 1);
                    b->setLength(&st, i, 4);
                    break;
                case teDataHora:
                    b->setType(&st, i, SQL_TIMESTAMP + 1);
                    b->setLength(&st, i, 8);
                    break;
                default:
                    b->setType(&st, i, SQL_VARYING + 1);
                    b->setCharSet(&st, i, tipo == teOctetos ? 1 /*OCTETS*/ : CharsetUtf8);
                    b->setLength(&st, i, assinatura[i] >> 4);
                    break;
                }
            }
            IMessageMetadata *novo = b->getMetadata(&st);
            if (f.meta)
                f.meta->release();
            f.meta = novo;
            f.assinatura = assinatura;
            f.tamanho = novo->getMessageLength(&st);
            f.tipos.resize(count);
            f.offsets.resize(count);
            f.nulos.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                f.tipos[i] = novo->getType(&st, i) & ~1u;
                f.offsets[i] = novo->getOffset(&st, i);
                f.nulos[i] = novo->getNullOffset(&st, i);
            }
        }
        m_buffer.assign(f.tamanho, 0);
        IUtil *util = master()->getUtilInterface();
        for (unsigned i = 0; i < count; ++i) {
            unsigned char *data = reinterpret_cast<unsigned char *>(m_buffer.data()) + f.offsets[i];
            auto *nullFlag = reinterpret_cast<short *>(m_buffer.data() + f.nulos[i]);
            const SqlValue &v = values[i];
            *nullFlag = v.isNull() ? -1 : 0;
            if (v.isNull())
                continue;
            const auto &s = v.storage();
            switch (f.tipos[i]) {
            case SQL_BLOB: {
                const QByteArray bytes = std::holds_alternative<QByteArray>(s) ? std::get<QByteArray>(s)
                                                                               : v.asString().toUtf8();
                ISC_QUAD id;
                ClosingHandle<IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
                for (qsizetype off = 0; off < bytes.size(); off += 32000) {
                    const unsigned n = unsigned(std::min<qsizetype>(32000, bytes.size() - off));
                    blob->putSegment(&st, n, bytes.constData() + off);
                }
                blob.close();
                std::memcpy(data, &id, sizeof id);
                break;
            }
            case SQL_INT64: {
                const qint64 raw = std::holds_alternative<Currency>(s) ? std::get<Currency>(s).raw()
                                                                       : std::get<qint64>(s);
                std::memcpy(data, &raw, 8);
                break;
            }
            case SQL_DOUBLE: {
                const double d = std::get<double>(s);
                std::memcpy(data, &d, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = std::get<QDate>(s);
                const ISC_DATE x = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(data, &x, sizeof x);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = std::get<QTime>(s);
                const ISC_TIME x = util->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                    unsigned(t.second()), unsigned(t.msec()) * 10);
                std::memcpy(data, &x, sizeof x);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = std::get<QDateTime>(s);
                ISC_TIMESTAMP x;
                x.timestamp_date = util->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                    unsigned(dt.date().day()));
                const QTime t = dt.time();
                x.timestamp_time = util->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                    unsigned(t.second()), unsigned(t.msec()) * 10);
                std::memcpy(data, &x, sizeof x);
                break;
            }
            case SQL_VARYING: {
                const QByteArray &t = texts[i];
                const unsigned short len = static_cast<unsigned short>(t.size());
                std::memcpy(data, &len, 2);
                std::memcpy(data + 2, t.constData(), size_t(t.size()));
                break;
            }
            default:
                break;
            }
        }
        if (guardada) {
            m_meta = f.meta; // the statement's, kept with it
        } else {
            m_meta = local.meta; // this message's own
            local.meta = nullptr;
            m_dono = true;
        }
    }
    ~InputMessage()
    {
        if (m_meta && m_dono)
            m_meta->release();
    }
    InputMessage(const InputMessage &) = delete;
    InputMessage &operator=(const InputMessage &) = delete;
    IMessageMetadata *meta(IMessageMetadata *fallback) const { return m_meta ? m_meta : fallback; }
    void *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    IMessageMetadata *m_meta = nullptr;
    bool m_dono = false;
    std::vector<char> m_buffer;
};

FieldType fieldTypeOf(unsigned type, int scale, int subType)
{
    switch (type) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        return scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT: case SQL_VARYING:
        return FieldType::String;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::DateTime;
    case SQL_BLOB: return subType == 1 ? FieldType::Text : FieldType::Blob;
    case SQL_BOOLEAN: return FieldType::Integer;
    default: return FieldType::Unknown;
    }
}

qint64 potenciaDez(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

SqlValue decodeScaled(qint64 raw, int scale)
{
    if (scale == 0)
        return SqlValue(raw);
    const int decimals = -scale;
    if (decimals <= 4)
        return SqlValue(Currency::fromRaw(raw * potenciaDez(4 - decimals)));
    return SqlValue(double(raw) / double(potenciaDez(decimals)));
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    Status st;
    ClosingHandle<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    QByteArray out;
    char buf[16384];
    for (;;) {
        unsigned len = 0;
        const int rc = blob->getSegment(&st, sizeof buf, buf, &len);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
            out.append(buf, qsizetype(len));
        else
            break;
    }
    blob.close();
    return out;
}

// The layout of a statement's output message: its fields as a dataset holds them and where each
// lies in the message. Read once per prepared statement and kept with it.
struct LayoutSaida
{
    explicit LayoutSaida(IMessageMetadata *meta)
    {
        Status st;
        const unsigned n = meta->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            FieldDef f;
            f.name = QString::fromUtf8(meta->getAlias(&st, i));
            if (f.name.isEmpty())
                f.name = QString::fromUtf8(meta->getField(&st, i));
            const unsigned type = meta->getType(&st, i) & ~1u;
            f.scale = -meta->getScale(&st, i);
            f.type = fieldTypeOf(type, -f.scale, meta->getSubType(&st, i));
            f.size = int(meta->getLength(&st, i));
            if (meta->getCharSet(&st, i) == CharsetUtf8 && (type == SQL_TEXT || type == SQL_VARYING))
                f.size /= 4;
            fields.push_back(f);
            types.push_back(type);
            offsets.push_back(meta->getOffset(&st, i));
            nullOffsets.push_back(meta->getNullOffset(&st, i));
            lengths.push_back(meta->getLength(&st, i));
            charsets.push_back(meta->getCharSet(&st, i));
        }
        tamanho = meta->getMessageLength(&st);
    }

    std::vector<FieldDef> fields;
    std::vector<unsigned> types, offsets, nullOffsets, lengths, charsets;
    unsigned tamanho = 0;
};

class OutputReader
{
public:
    OutputReader(IMessageMetadata *meta) : OutputReader(std::make_shared<const LayoutSaida>(meta)) {}
    // A layout kept with the statement.
    explicit OutputReader(std::shared_ptr<const LayoutSaida> layout)
        : m_layout(std::move(layout)), m_fields(m_layout->fields), m_types(m_layout->types), m_offsets(m_layout->offsets),
          m_nullOffsets(m_layout->nullOffsets), m_lengths(m_layout->lengths), m_charsets(m_layout->charsets)
    {
        m_buffer.resize(m_layout->tamanho);
    }
    OutputReader(const OutputReader &) = delete;
    OutputReader &operator=(const OutputReader &) = delete;

    unsigned char *buffer() { return reinterpret_cast<unsigned char *>(m_buffer.data()); }
    const unsigned char *buffer() const { return reinterpret_cast<const unsigned char *>(m_buffer.data()); }
    const std::vector<FieldDef> &fields() const { return m_fields; }

    DataSet::Row decode(IAttachment *att, ITransaction *tra)
    {
        DataSet::Row row;
        row.reserve(m_fields.size());
        for (size_t i = 0; i < m_fields.size(); ++i)
            row.push_back(decodeField(i, att, tra));
        return row;
    }

    // One field of the fetched message.
    SqlValue decodeField(size_t i, IAttachment *att, ITransaction *tra) const
    {
        const unsigned char *data = buffer() + m_offsets[i];
        const short isNull = *reinterpret_cast<const short *>(buffer() + m_nullOffsets[i]);
        if (isNull)
            return SqlValue();
        IUtil *util = master()->getUtilInterface();
        const int scale = -m_fields[i].scale;
        switch (m_types[i]) {
        case SQL_SHORT: { qint16 v; std::memcpy(&v, data, 2); return decodeScaled(v, scale); }
        case SQL_LONG: { qint32 v; std::memcpy(&v, data, 4); return decodeScaled(v, scale); }
        case SQL_INT64: { qint64 v; std::memcpy(&v, data, 8); return decodeScaled(v, scale); }
        case SQL_FLOAT: { float v; std::memcpy(&v, data, 4); return SqlValue(double(v)); }
        case SQL_DOUBLE: case SQL_D_FLOAT: { double v; std::memcpy(&v, data, 8); return SqlValue(v); }
        case SQL_BOOLEAN: return SqlValue(int(*data != 0));
        case SQL_TEXT: {
            QByteArray t(reinterpret_cast<const char *>(data), qsizetype(m_lengths[i]));
            if (m_charsets[i] == 1)
                return SqlValue(t);
            QString s = QString::fromUtf8(t);
            while (s.endsWith(' '))
                s.chop(1);
            return SqlValue(s);
        }
        case SQL_VARYING: {
            unsigned short len; std::memcpy(&len, data, 2);
            QByteArray t(reinterpret_cast<const char *>(data + 2), len);
            if (m_charsets[i] == 1)
                return SqlValue(t);
            return SqlValue(QString::fromUtf8(t));
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d; std::memcpy(&d, data, sizeof d);
            unsigned y, m, dd; util->decodeDate(d, &y, &m, &dd);
            return SqlValue(QDate(int(y), int(m), int(dd)));
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t; std::memcpy(&t, data, sizeof t);
            unsigned h, mi, s, f; util->decodeTime(t, &h, &mi, &s, &f);
            return SqlValue(QTime(int(h), int(mi), int(s), int(f / 10)));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts; std::memcpy(&ts, data, sizeof ts);
            unsigned y, m, dd, h, mi, s, f;
            util->decodeDate(ts.timestamp_date, &y, &m, &dd);
            util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
            return SqlValue(QDateTime(QDate(int(y), int(m), int(dd)), QTime(int(h), int(mi), int(s), int(f / 10))));
        }
        case SQL_BLOB: {
            ISC_QUAD id; std::memcpy(&id, data, sizeof id);
            const QByteArray bytes = readBlob(att, tra, id);
            if (m_fields[i].type == FieldType::Text)
                return SqlValue(QString::fromUtf8(bytes));
            return SqlValue(bytes);
        }
        default:
            return SqlValue();
        }
    }

private:
    std::shared_ptr<const LayoutSaida> m_layout;
    const std::vector<FieldDef> &m_fields;
    const std::vector<unsigned> &m_types, &m_offsets, &m_nullOffsets, &m_lengths, &m_charsets;
    std::vector<char> m_buffer;
};

std::vector<unsigned char> buildDpb(const FbConnectionParams &p, bool creating, int pageSize)
{
    Status st;
    XpbOwner dpb{master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0)};
    if (!p.user.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
    if (!p.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
    if (!p.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (creating) {
        dpb->insertString(&st, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    const unsigned char *buf = dpb->getBuffer(&st);
    return std::vector<unsigned char>(buf, buf + dpb->getBufferLength(&st));
}

} // namespace

// Prepared statements of one attachment, keyed by the SQL text sent to the engine. A statement is
// executed in whatever transaction the caller gives; only its cursor is tied to one.
class FbStatementCache
{
public:
    struct Entry
    {
        IStatement *stmt = nullptr;
        IMessageMetadata *in = nullptr;
        IMessageMetadata *out = nullptr;
        unsigned type = 0;
        std::shared_ptr<FormaEntrada> forma; // the input messages' shape, for a kept statement
        std::shared_ptr<const LayoutSaida> saida; // the output message's layout, for a kept statement
    };

    ~FbStatementCache() { clear(); }

    Entry *find(const QByteArray &sql)
    {
        const auto it = m_index.find(sql);
        if (it == m_index.end())
            return nullptr;
        m_lru.splice(m_lru.begin(), m_lru, it->second); // most recently used first
        return &it->second->second;
    }

    Entry *insert(const QByteArray &sql, Entry e)
    {
        while (int(m_lru.size()) >= FbAttachment::kStatementCacheSize) {
            free(m_lru.back().second);
            m_index.erase(m_lru.back().first);
            m_lru.pop_back();
        }
        m_lru.emplace_front(sql, e);
        m_index[sql] = m_lru.begin();
        return &m_lru.front().second;
    }

    void erase(const QByteArray &sql)
    {
        const auto it = m_index.find(sql);
        if (it == m_index.end())
            return;
        free(it->second->second);
        m_lru.erase(it->second);
        m_index.erase(it);
    }

    void clear()
    {
        for (auto &kv : m_lru)
            free(kv.second);
        m_lru.clear();
        m_index.clear();
        for (auto &kv : m_ociosos)
            free(kv.second);
        m_ociosos.clear();
        ++geracao;
    }
    // Counts the clearings: a cursor open across one gives its statement up instead of back.
    quint64 geracao = 0;

    // The statements of ended cursors, kept to open the same text again without preparing it:
    // a cursor takes one for itself alone and gives it back when it ends, so no two cursors
    // ever share a statement. Dropped with the rest on DDL.
    static constexpr size_t kOciosos = 16;
    std::optional<Entry> tomarOcioso(const QByteArray &sql)
    {
        for (auto it = m_ociosos.begin(); it != m_ociosos.end(); ++it)
            if (it->first == sql) {
                const Entry e = it->second;
                m_ociosos.erase(it);
                return e;
            }
        return std::nullopt;
    }
    void guardarOcioso(const QByteArray &sql, Entry e)
    {
        m_ociosos.emplace_front(sql, e);
        if (m_ociosos.size() > kOciosos) {
            free(m_ociosos.back().second);
            m_ociosos.pop_back();
        }
    }

    int size() const { return int(m_lru.size()); }
    qint64 prepared = 0;

    static void free(Entry &e)
    {
        if (e.in)
            e.in->release();
        if (e.out)
            e.out->release();
        if (e.stmt) {
            QuietStatus st; // freeing a statement of a lost attachment has nobody to tell
            e.stmt->free(&st);
            if (st.failed())
                e.stmt->release();
        }
        e = {};
    }

private:
    using Lru = std::list<std::pair<QByteArray, Entry>>;
    Lru m_lru;
    Lru m_ociosos; // most recently ended first
    std::unordered_map<QByteArray, Lru::iterator> m_index;
};

namespace {

// A statement ready to run: the kept one, or one prepared now (kept unless it is DDL, which also
// drops every kept statement, since it may change what they were prepared against). A statement
// that fails is dropped from the cache: the next call prepares it again.
class PreparedStatement
{
public:
    PreparedStatement(IAttachment *att, FbStatementCache &cache, FbTransaction &tr, const QString &sql)
        : m_cache(cache), m_sql(sql.toUtf8())
    {
        if (FbStatementCache::Entry *e = cache.find(m_sql)) {
            m_entry = e;
            return;
        }
        Status st;
        FbStatementCache::Entry e;
        e.stmt = att->prepare(&st, tr.handle(), 0, m_sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        ++cache.prepared;
        try {
            e.in = e.stmt->getInputMetadata(&st);
            e.out = e.stmt->getOutputMetadata(&st);
            e.type = e.stmt->getType(&st);
        } catch (...) {
            FbStatementCache::free(e);
            throw;
        }
        if (e.type == isc_info_sql_stmt_ddl) {
            cache.clear();
            m_own = e;
            m_entry = &m_own;
        } else {
            try {
                e.forma = std::make_shared<FormaEntrada>();
                e.saida = std::make_shared<const LayoutSaida>(e.out);
            } catch (...) {
                FbStatementCache::free(e);
                throw;
            }
            m_entry = cache.insert(m_sql, e);
        }
    }
    ~PreparedStatement()
    {
        if (m_entry == &m_own)
            FbStatementCache::free(m_own);
    }
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    IStatement *operator->() const { return m_entry->stmt; }
    IMessageMetadata *in() const { return m_entry->in; }
    IMessageMetadata *out() const { return m_entry->out; }
    unsigned type() const { return m_entry->type; }
    FormaEntrada *forma() const { return m_entry->forma.get(); }
    std::shared_ptr<const LayoutSaida> saida() const
    {
        return m_entry->saida ? m_entry->saida : std::make_shared<const LayoutSaida>(m_entry->out);
    }
    // After a failure the statement may be stale (a table changed by another attachment).
    void forget()
    {
        if (m_entry != &m_own)
            m_cache.erase(m_sql);
        m_entry = &m_own;
    }

private:
    FbStatementCache &m_cache;
    QByteArray m_sql;
    FbStatementCache::Entry m_own;
    FbStatementCache::Entry *m_entry = nullptr;
};

} // namespace

namespace FbCodes {
bool isLockCode(qint64 code)
{
    return code == Deadlock || code == LockConflict || code == UpdateConflict || code == 335544343
        || code == 335544475 || code == 335544476 || code == 335544878;
}
} // namespace FbCodes

FbError::FbError(std::vector<qint64> codes, int sqlCode, const QString &message)
    : std::runtime_error(message.toStdString()), m_codes(std::move(codes)), m_sqlCode(sqlCode), m_message(message)
{
}

bool FbError::has(qint64 c) const
{
    return std::find(m_codes.begin(), m_codes.end(), c) != m_codes.end();
}

bool FbError::isLockConflict() const
{
    return std::any_of(m_codes.begin(), m_codes.end(), FbCodes::isLockCode);
}

FbAttachment::FbAttachment(IAttachment *att, FbConnectionParams params)
    : m_att(att), m_params(std::move(params)), m_statements(std::make_unique<FbStatementCache>())
{
}

int FbAttachment::statementsKept() const
{
    return m_statements->size();
}

qint64 FbAttachment::statementsPrepared() const
{
    return m_statements->prepared;
}

FbAttachment::~FbAttachment()
{
    m_statements->clear(); // the statements go before the attachment they belong to
    if (!m_att)
        return;
    try {
        Status st;
        m_att->detach(&st);
    } catch (const FbException &) {
        m_att->release();
    }
}

void FbEncerrarCliente()
{
    const Encerramento::Adiamento adiar;
    // Waits for the engine's threads (the program's end is bounded around it: Encerramento).
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

std::unique_ptr<FbAttachment> FbAttachment::attach(const FbConnectionParams &params)
{
    const Encerramento::Adiamento adiar; // the client sets its own signal handlers on the first attachment
    try {
        Status st;
        const auto dpb = buildDpb(params, false, 0);
        IProvider *prov = master()->getDispatcher();
        IAttachment *att = prov->attachDatabase(&st, params.database.toUtf8().constData(),
                                                unsigned(dpb.size()), dpb.data());
        prov->release();
        return std::unique_ptr<FbAttachment>(new FbAttachment(att, params));
    } catch (const FbException &e) {
        throw toError(e);
    }
}

std::unique_ptr<FbAttachment> FbAttachment::create(const FbConnectionParams &params, int pageSize)
{
    const Encerramento::Adiamento adiar;
    try {
        Status st;
        const auto dpb = buildDpb(params, true, pageSize);
        IProvider *prov = master()->getDispatcher();
        IAttachment *att = prov->createDatabase(&st, params.database.toUtf8().constData(),
                                                unsigned(dpb.size()), dpb.data());
        prov->release();
        // The engine makes the file group-readable whatever the umask: a local one is the store
        // user's alone (a server keeps its files under its own account).
        if (!params.database.contains(QLatin1Char(':')) || params.database.indexOf(QLatin1Char(':')) == 1)
            QFile::setPermissions(params.database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return std::unique_ptr<FbAttachment>(new FbAttachment(att, params));
    } catch (const FbException &e) {
        throw toError(e);
    }
}

std::unique_ptr<FbTransaction> FbAttachment::startTransaction(Acesso acesso)
{
    try {
        Status st;
        XpbOwner tpb{master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0)};
        tpb->insertTag(&st, acesso == Acesso::SomenteLeitura ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_nowait);
        ITransaction *tra = m_att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        return std::unique_ptr<FbTransaction>(new FbTransaction(tra));
    } catch (const FbException &e) {
        throw toError(e);
    }
}

qint64 FbAttachment::execute(FbTransaction &tr, const QString &sql, const SqlParams &params)
{
    return execute(tr, bindNamedParams(sql, params));
}

qint64 FbAttachment::execute(FbTransaction &tr, const BoundSql &bound)
{
    std::optional<PreparedStatement> stmt;
    try {
        Status st;
        stmt.emplace(m_att, *m_statements, tr, bound.sql);
        InputMessage in(m_att, tr.handle(), stmt->in(), bound.values, stmt->forma());
        IMessageMetadata *outMeta = stmt->out();
        const unsigned outCount = outMeta->getCount(&st);
        std::vector<char> outBuf(outCount ? outMeta->getMessageLength(&st) : 0);
        if (stmt->type() == isc_info_sql_stmt_select) {
            ClosingHandle<IResultSet> rs((*stmt)->openCursor(&st, tr.handle(), in.meta(stmt->in()), in.buffer(), outMeta, 0));
            while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {}
            rs.close();
            return 0;
        }
        (*stmt)->execute(&st, tr.handle(), in.meta(stmt->in()), in.buffer(), outCount ? outMeta : nullptr,
                         outCount ? outBuf.data() : nullptr);
        return qint64((*stmt)->getAffectedRecords(&st));
    } catch (const FbException &e) {
        if (stmt)
            stmt->forget();
        throw toError(e);
    }
}

bool FbAttachment::fetchInto(DataSet &target, FbTransaction &tr, const QString &sql, const SqlParams &params)
{
    const BoundSql bound = bindNamedParams(sql, params);
    std::optional<PreparedStatement> stmt;
    try {
        Status st;
        stmt.emplace(m_att, *m_statements, tr, bound.sql);
        InputMessage in(m_att, tr.handle(), stmt->in(), bound.values, stmt->forma());
        OutputReader reader(stmt->saida());
        std::vector<DataSet::Row> rows;
        const unsigned type = stmt->type();
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            ClosingHandle<IResultSet> rs((*stmt)->openCursor(&st, tr.handle(), in.meta(stmt->in()), in.buffer(), stmt->out(), 0));
            while (rs->fetchNext(&st, reader.buffer()) == IStatus::RESULT_OK)
                rows.push_back(reader.decode(m_att, tr.handle()));
            rs.close();
        } else {
            // EXECUTE PROCEDURE and INSERT ... RETURNING give one row.
            (*stmt)->execute(&st, tr.handle(), in.meta(stmt->in()), in.buffer(), stmt->out(), reader.buffer());
            if (!reader.fields().empty())
                rows.push_back(reader.decode(m_att, tr.handle()));
        }
        target.reset(reader.fields(), std::move(rows));
        // Anything but a select may have changed rows (a procedure, INSERT ... RETURNING).
        return type != isc_info_sql_stmt_select;
    } catch (const FbException &e) {
        if (stmt)
            stmt->forget();
        throw toError(e);
    }
}

namespace {
// The fetched message of lerLinhas, seen as one row.
class LinhaDoCursor final : public FbLinha
{
public:
    LinhaDoCursor(const OutputReader &reader, IAttachment *att, ITransaction *tra) : m_reader(reader), m_att(att), m_tra(tra) {}
    int campos() const override { return int(m_reader.fields().size()); }
    SqlValue valor(int campo) const override
    {
        if (campo < 0 || campo >= campos())
            return SqlValue();
        return m_reader.decodeField(size_t(campo), m_att, m_tra);
    }

private:
    const OutputReader &m_reader;
    IAttachment *m_att;
    ITransaction *m_tra;
};
} // namespace

void FbAttachment::lerLinhas(FbTransaction &tr, const QString &sql, const SqlParams &params, const ColunasLidas &colunas,
                             const LinhaLida &linha)
{
    const BoundSql bound = bindNamedParams(sql, params);
    std::optional<PreparedStatement> stmt;
    try {
        Status st;
        stmt.emplace(m_att, *m_statements, tr, bound.sql);
        const unsigned type = stmt->type();
        if (type != isc_info_sql_stmt_select && type != isc_info_sql_stmt_select_for_upd)
            throw std::invalid_argument("lerLinhas: the statement is not a select");
        InputMessage in(m_att, tr.handle(), stmt->in(), bound.values, stmt->forma());
        OutputReader reader(stmt->saida());
        if (colunas)
            colunas(reader.fields());
        const LinhaDoCursor atual(reader, m_att, tr.handle());
        ClosingHandle<IResultSet> rs((*stmt)->openCursor(&st, tr.handle(), in.meta(stmt->in()), in.buffer(), stmt->out(), 0));
        while (rs->fetchNext(&st, reader.buffer()) == IStatus::RESULT_OK)
            linha(atual);
        rs.close();
    } catch (const FbException &e) {
        if (stmt)
            stmt->forget();
        throw toError(e);
    }
}

struct FbCursor::Estado
{
    IAttachment *att = nullptr;
    std::unique_ptr<FbTransaction> tr;
    IStatement *stmt = nullptr;
    IResultSet *rs = nullptr;
    IMessageMetadata *in = nullptr;
    IMessageMetadata *out = nullptr;
    std::optional<OutputReader> reader;
    // Where the statement goes back when the cursor ends well (its text the key); after a
    // failure it is freed, so that the next cursor prepares it again.
    FbStatementCache *cache = nullptr;
    QByteArray texto;
    quint64 geracao = 0;
    bool reutilizavel = false;

    ~Estado() { encerrar(); }
    // Lets the cursor, the statement and the transaction go, quietly: also after a failure.
    void encerrar()
    {
        if (rs) {
            QuietStatus st;
            rs->close(&st);
            if (st.failed()) {
                rs->release();
                reutilizavel = false;
            }
            rs = nullptr;
        }
        if (stmt && cache && reutilizavel && cache->geracao == geracao) {
            cache->guardarOcioso(texto, {stmt, in, out, isc_info_sql_stmt_select, {}, {}});
            stmt = nullptr;
            in = out = nullptr;
        }
        for (IMessageMetadata **m : {&in, &out})
            if (*m) {
                (*m)->release();
                *m = nullptr;
            }
        if (stmt) {
            QuietStatus st;
            stmt->free(&st);
            if (st.failed())
                stmt->release();
            stmt = nullptr;
        }
        tr.reset(); // rolls back: it only read
    }
};

FbCursor::FbCursor(std::unique_ptr<Estado> e) : m_e(std::move(e)) {}
FbCursor::~FbCursor() = default;

const std::vector<FieldDef> &FbCursor::campos() const
{
    return m_e->reader->fields();
}

bool FbCursor::terminado() const
{
    return m_e->rs == nullptr;
}

bool FbCursor::ler(int maximo, const FbAttachment::LinhaLida &linha)
{
    if (!m_e->rs)
        return false;
    try {
        Status st;
        const LinhaDoCursor atual(*m_e->reader, m_e->att, m_e->tr->handle());
        for (int i = 0; i < maximo; ++i) {
            if (m_e->rs->fetchNext(&st, m_e->reader->buffer()) != IStatus::RESULT_OK) {
                IResultSet *rs = m_e->rs;
                m_e->rs = nullptr;
                try {
                    rs->close(&st);
                } catch (...) {
                    rs->release();
                    throw;
                }
                m_e->encerrar();
                return false;
            }
            linha(atual);
        }
        return true;
    } catch (const FbException &e) {
        const FbError erro = toError(e);
        m_e->reutilizavel = false;
        m_e->encerrar();
        throw erro;
    }
}

std::unique_ptr<FbCursor> FbAttachment::abrirCursor(const QString &sql, const SqlParams &params)
{
    const BoundSql bound = bindNamedParams(sql, params);
    auto e = std::make_unique<FbCursor::Estado>();
    e->att = m_att;
    e->tr = startTransaction(Acesso::SomenteLeitura);
    try {
        Status st;
        e->texto = bound.sql.toUtf8();
        if (const std::optional<FbStatementCache::Entry> ocioso = m_statements->tomarOcioso(e->texto)) {
            e->stmt = ocioso->stmt;
            e->in = ocioso->in;
            e->out = ocioso->out;
        } else {
            e->stmt = m_att->prepare(&st, e->tr->handle(), 0, e->texto.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
            ++m_statements->prepared;
            const unsigned type = e->stmt->getType(&st);
            if (type != isc_info_sql_stmt_select && type != isc_info_sql_stmt_select_for_upd)
                throw std::invalid_argument("abrirCursor: the statement is not a select");
            e->in = e->stmt->getInputMetadata(&st);
            e->out = e->stmt->getOutputMetadata(&st);
        }
        InputMessage in(m_att, e->tr->handle(), e->in, bound.values);
        e->reader.emplace(e->out);
        e->rs = e->stmt->openCursor(&st, e->tr->handle(), in.meta(e->in), in.buffer(), e->out, 0);
        e->cache = m_statements.get();
        e->geracao = m_statements->geracao;
        e->reutilizavel = true;
    } catch (const FbException &x) {
        throw toError(x);
    }
    return std::unique_ptr<FbCursor>(new FbCursor(std::move(e)));
}

DataSetPtr FbAttachment::query(FbTransaction &tr, const QString &sql, const SqlParams &params)
{
    auto ds = std::make_unique<DataSet>();
    fetchInto(*ds, tr, sql, params);
    return ds;
}

FbTransaction::~FbTransaction()
{
    if (!m_tra)
        return;
    // Nobody is left to hear a failure here: when the rollback fails the handle is dropped, and
    // the engine ends the transaction with the attachment.
    QuietStatus st;
    m_tra->rollback(&st);
    if (st.failed())
        m_tra->release();
}

void FbTransaction::commit()
{
    if (!m_tra)
        return;
    try {
        Status st;
        m_tra->commit(&st);
        m_tra = nullptr;
    } catch (const FbException &e) {
        throw toError(e);
    }
}

void FbTransaction::rollback()
{
    if (!m_tra)
        return;
    try {
        Status st;
        m_tra->rollback(&st);
        m_tra = nullptr;
    } catch (const FbException &e) {
        m_tra->release();
        m_tra = nullptr;
        throw toError(e);
    }
}

void FbTransaction::commitRetaining()
{
    if (!m_tra)
        return;
    try {
        Status st;
        m_tra->commitRetaining(&st);
    } catch (const FbException &e) {
        throw toError(e);
    }
}

namespace {

// A statement's text cut at its named parameters: the pieces between them, each name as written
// (":NAME") and bare, and the text with every name replaced by "?". The cut depends on the text
// alone, so it is made once per statement and kept: a statement run row after row (a bulk save,
// a file's lines) is not read character by character on every row.
struct CorteSql
{
    std::vector<QString> pedacos;  // text before each name, then the text after the last
    std::vector<QString> nomes;    // bare names, in the order they appear
    std::vector<QString> escritos; // the same names as written, colon included
    QString todosLigados;          // the pieces joined by "?"
};

CorteSql cortar(const QString &sql)
{
    CorteSql c;
    QString atual;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar ch = sql[i];
        if (ch == '\'' || ch == '"') { // literal or quoted identifier, doubled quotes inside
            int j = i + 1;
            while (j < n) {
                if (sql[j] == ch) {
                    if (j + 1 < n && sql[j + 1] == ch) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            atual += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (ch == '-' && i + 1 < n && sql[i + 1] == '-') {
            const int j = sql.indexOf('\n', i);
            const int fim = j < 0 ? n : j;
            atual += sql.mid(i, fim - i);
            i = fim;
        } else if (ch == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int j = sql.indexOf("*/", i + 2);
            const int fim = j < 0 ? n : j + 2;
            atual += sql.mid(i, fim - i);
            i = fim;
        } else if (ch == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$'))
                ++j;
            c.pedacos.push_back(std::move(atual));
            atual.clear();
            c.nomes.push_back(sql.mid(i + 1, j - i - 1));
            c.escritos.push_back(sql.mid(i, j - i));
            i = j;
        } else {
            // Up to the next character that may start something above, in one piece.
            int j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                if (d == '\'' || d == '"' || d == '-' || d == '/' || d == ':')
                    break;
                ++j;
            }
            atual += QStringView(sql).mid(i, j - i);
            i = j;
        }
    }
    c.pedacos.push_back(std::move(atual));
    c.todosLigados = c.pedacos.front();
    for (size_t k = 1; k < c.pedacos.size(); ++k)
        c.todosLigados += QLatin1Char('?') + c.pedacos[k];
    return c;
}

// The cuts of the statements this thread ran lately. Statements built with their values written
// in would fill it without end: it starts over when full.
const CorteSql &corteDe(const QString &sql)
{
    constexpr size_t kMaximo = 512;
    thread_local std::unordered_map<QString, CorteSql> cortes;
    const auto i = cortes.find(sql);
    if (i != cortes.end())
        return i->second;
    if (cortes.size() >= kMaximo)
        cortes.clear();
    return cortes.emplace(sql, cortar(sql)).first->second;
}

} // namespace

BoundSql bindNamedParams(const QString &sql, const SqlParams &params)
{
    BoundSql out;
    if (params.empty()) {
        out.sql = sql;
        return out;
    }
    const CorteSql &c = corteDe(sql);
    std::vector<bool> used(params.size(), false);
    auto find = [&](const QString &name) -> int {
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    // A name no value was given for stays as written.
    bool todos = true;
    std::vector<int> achados(c.nomes.size(), -1);
    out.values.reserve(c.nomes.size());
    for (size_t k = 0; k < c.nomes.size(); ++k) {
        const int i = find(c.nomes[k]);
        achados[k] = i;
        if (i < 0) {
            todos = false;
            continue;
        }
        out.values.push_back(params[size_t(i)].second);
        used[size_t(i)] = true;
    }
    for (size_t i = 0; i < params.size(); ++i)
        if (!used[i])
            throw FbError({}, 0, QStringLiteral("Parâmetro :%1 não existe na instrução SQL.").arg(params[i].first));
    if (todos) {
        out.sql = c.todosLigados;
        return out;
    }
    out.sql = c.pedacos.front();
    for (size_t k = 0; k < c.nomes.size(); ++k)
        out.sql += (achados[k] >= 0 ? QStringLiteral("?") : c.escritos[k]) + c.pedacos[k + 1];
    return out;
}

bool isPlainIdentifier(const QString &name)
{
    // A letter or underscore, then letters, digits, underscores or dollars, 63 at most; checked by
    // hand, as it runs for every column of every write (and a pattern's "$" would also let a
    // trailing line break through).
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool inicial = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!inicial && !(i > 0 && ((c >= u'0' && c <= u'9') || c == u'$')))
            return false;
    }
    return true;
}
