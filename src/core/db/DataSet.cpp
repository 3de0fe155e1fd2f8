/*
 * Keeps a result in memory and walks it with a cursor. reset() is the way data gets in: it stores
 * the fields, builds the name table from them, stores the rows and puts the cursor on the first.
 * Reads by name go through requireField() to a column position, then through Field() to the
 * current row. m_pos, m_eof and m_bof change together, and the flags record attempts to step past
 * an end, not merely standing on the first or last row.
 */
#include "core/db/DataSet.h"

#include <stdexcept>

namespace {

// One code unit as case-insensitive comparison sees it, when that is an ASCII character; the
// others (rare in names) are left out of the hash, and the comparison decides.
inline bool foldedAscii(char16_t u, char16_t &out)
{
    if (u < 0x80) {
        out = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
        return true;
    }
    // Some characters outside ASCII fold into it: the Kelvin sign U+212A folds to "k". The
    // comparison treats them as equal, so they must hash alike too.
    const char32_t f = QChar::toCaseFolded(char32_t(u));
    if (f >= 0x80)
        return false;
    out = char16_t(f);
    return true;
}

size_t hashName(QStringView name)
{
    size_t h = 1469598103934665603ull; // FNV-1a
    for (const QChar c : name) {
        char16_t u;
        if (foldedAscii(c.unicode(), u)) {
            h ^= u;
            h *= 1099511628211ull;
        }
    }
    return h;
}

inline bool sameName(const QString &field, QStringView name)
{
    if (field.size() == name.size() && QStringView(field) == name)
        return true;
    return QStringView(field).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

void FieldLookup::build(const std::vector<FieldDef> &fields)
{
    // At least twice as many slots as fields: 4 fields take 8, 5 take 16. The power of two lets a
    // mask replace the modulo, and the free slots guarantee that every probe ends.
    size_t n = 8;
    while (n < fields.size() * 2)
        n *= 2;
    m_slots.assign(n, -1);
    m_hashes.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t h = m_hashes[i] = hashName(fields[i].name);
        size_t s = h & (n - 1);
        for (; m_slots[s] >= 0; s = (s + 1) & (n - 1))
            if (m_hashes[size_t(m_slots[s])] == h && sameName(fields[size_t(m_slots[s])].name, fields[i].name))
                break; // a later field of the same name is never found
        // Still occupied when the loop stopped at a duplicate name, so the earlier field keeps the
        // slot.
        if (m_slots[s] < 0)
            m_slots[s] = int(i);
    }
}

int FieldLookup::find(const std::vector<FieldDef> &fields, QStringView name) const
{
    // Before build() there are no slots, and the mask n - 1 would wrap around.
    if (m_slots.empty())
        return -1;
    const size_t n = m_slots.size();
    const size_t h = hashName(name);
    for (size_t s = h & (n - 1); m_slots[s] >= 0; s = (s + 1) & (n - 1)) {
        const int i = m_slots[s];
        if (m_hashes[size_t(i)] == h && sameName(fields[size_t(i)].name, name))
            return i;
    }
    return -1;
}

DataSet::DataSet(std::vector<FieldDef> fields, std::vector<Row> rows)
{
    reset(std::move(fields), std::move(rows));
}

DataSet::~DataSet() = default;

void DataSet::reset(std::vector<FieldDef> fields, std::vector<Row> rows)
{
    m_fields = std::move(fields);
    // Built from m_fields, as the parameter has been moved from by now.
    m_lookup.build(m_fields);
    m_rows = std::move(rows);
    m_active = true;
    First();
}

bool DataSet::Open()
{
    if (m_active)
        return true;
    if (!m_opener)
        return false;
    try {
        if (!m_opener(*this)) {
            Close();
            return false;
        }
    } catch (...) {
        Close(); // nothing half-read stays visible; the caller hears the error
        throw;
    }
    // An opener that returns true without having called reset() still leaves the dataset closed.
    return m_active;
}

void DataSet::Close()
{
    // The fields and their lookup stay, so fieldIndex() still answers after closing.
    m_rows.clear();
    m_active = false;
    m_pos = -1;
    m_eof = m_bof = true;
}

void DataSet::First()
{
    m_pos = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    m_bof = true;
}

void DataSet::Last()
{
    // As Delphi: on the last row with Eof set, so "Last; while not Bof do Prior" walks back.
    m_pos = int(m_rows.size()) - 1;
    m_eof = true;
    // False even on a single row, so a backward loop visits that row before Prior() sets Bof.
    m_bof = m_rows.empty();
}

void DataSet::Next()
{
    // The cursor stays on the last row, which remains readable: with 3 rows, the third Next()
    // after First() sets Eof.
    if (m_rows.empty() || m_pos >= int(m_rows.size()) - 1) {
        m_eof = true;
        return;
    }
    ++m_pos;
    m_bof = false;
}

void DataSet::Prior()
{
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    --m_pos;
    m_eof = false;
}

void DataSet::setRecNo(int recNo)
{
    if (recNo < 1 || recNo > int(m_rows.size()))
        return;
    m_pos = recNo - 1;
    m_eof = m_bof = false;
}

int DataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw std::runtime_error(QStringLiteral("Campo '%1' não encontrado.").arg(name).toStdString());
    return i;
}

const SqlValue &DataSet::FieldByName(const QString &name) const
{
    // The name is resolved before the row is looked at, so an unknown one throws even when there
    // are no rows.
    return Field(requireField(name));
}

const SqlValue &DataSet::Field(int index) const
{
    static const SqlValue nulo;
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        return nulo;
    return m_rows[size_t(m_pos)].at(size_t(index));
}

bool DataSet::valuesMatch(const SqlValue &a, const SqlValue &b, bool caseInsensitive) const
{
    // Unlike in SQL, null matches null here, so Locate can search for empty fields.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto &sa = a.storage();
    // One text side is enough for both to be compared as text.
    if (std::holds_alternative<QString>(sa) || std::holds_alternative<QString>(b.storage()))
        return a.asString().compare(b.asString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    if (std::holds_alternative<QDate>(sa) || std::holds_alternative<QDateTime>(sa))
        return a.asDateTime() == b.asDateTime();
    return a.asCurrency() == b.asCurrency() && a.asFloat() == b.asFloat();
}

bool DataSet::Locate(const QString &fields, const std::vector<SqlValue> &values, bool caseInsensitive)
{
    const QStringList names = fields.split(';', Qt::SkipEmptyParts);
    if (names.size() != int(values.size()))
        throw std::runtime_error("Locate: campos e valores em número diferente.");
    std::vector<int> idx;
    // Every name is resolved before the scan, so an unknown one throws whatever the rows hold.
    for (const QString &n : names)
        idx.push_back(requireField(n.trimmed()));
    for (size_t r = 0; r < m_rows.size(); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k)
            all = valuesMatch(m_rows[r][size_t(idx[k])], values[k], caseInsensitive);
        if (all) {
            m_pos = int(r);
            m_eof = m_bof = false;
            return true;
        }
    }
    // Without a match the cursor and both flags stay as they were.
    return false;
}
