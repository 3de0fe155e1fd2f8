#include "core/db/DataSet.h"

#include <stdexcept>

DataSet::DataSet(std::vector<FieldDef> fields, std::vector<Row> rows)
{
    reset(std::move(fields), std::move(rows));
}

DataSet::~DataSet() = default;

void DataSet::reset(std::vector<FieldDef> fields, std::vector<Row> rows)
{
    m_fields = std::move(fields);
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
    return m_active;
}

void DataSet::Close()
{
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
    m_bof = m_rows.empty();
}

void DataSet::Next()
{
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

int DataSet::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int DataSet::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw std::runtime_error(QStringLiteral("Campo '%1' não encontrado.").arg(name).toStdString());
    return i;
}

SqlValue DataSet::FieldByName(const QString &name) const
{
    return Field(requireField(name));
}

SqlValue DataSet::Field(int index) const
{
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        return SqlValue();
    return m_rows[size_t(m_pos)].at(size_t(index));
}

bool DataSet::valuesMatch(const SqlValue &a, const SqlValue &b, bool caseInsensitive) const
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto &sa = a.storage();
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
    return false;
}
