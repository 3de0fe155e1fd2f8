#pragma once
// A fully fetched result: field definitions, rows and a cursor, read by field name.
#include "core/db/SqlValue.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class FieldType { Unknown, Integer, Float, Numeric, String, Date, Time, DateTime, Blob, Text };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;   // characters for texts
    int scale = 0;  // decimals for numerics
};

// A case-insensitive look-up of a result's field names, built once for the result: a name is found
// by its hash, without walking the columns or copying anything. Of two fields with the same name
// (two tables' columns in a join) the first is found, as a walk from the first column would.
class FieldLookup
{
public:
    void build(const std::vector<FieldDef> &fields);
    // The field's position in `fields` (the list it was built from), -1 when absent.
    int find(const std::vector<FieldDef> &fields, QStringView name) const;

private:
    std::vector<int> m_slots;       // field positions by hash, -1 where empty; a power of two long
    std::vector<size_t> m_hashes;   // each field's hash
};

class DataSet
{
public:
    using Row = std::vector<SqlValue>;
    // Fetches the rows for Open(). A query that fails throws (FbError for the database's
    // datasets) and the dataset stays closed.
    using Opener = std::function<bool(DataSet &)>;

    DataSet() = default;
    DataSet(std::vector<FieldDef> fields, std::vector<Row> rows);
    virtual ~DataSet();

    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // True when the dataset is open; false when it has nothing to open from (no opener) or the
    // opener declined. A failing query throws what the opener throws (TMDDatabase::CriarDataSet:
    // FbError), leaving the dataset closed; TMDDatabase::Consultar turns that into rsErro.
    [[nodiscard]] bool Open();
    void Close();
    bool Active() const { return m_active; }
    void reset(std::vector<FieldDef> fields, std::vector<Row> rows);

    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Last();
    void Next();
    void Prior();
    int RecNo() const { return m_pos + 1; } // 1-based, 0 when empty
    void setRecNo(int recNo);

    int FieldCount() const { return int(m_fields.size()); }
    const std::vector<FieldDef> &fieldDefs() const { return m_fields; }
    int fieldIndex(const QString &name) const { return m_lookup.find(m_fields, name); } // -1 when absent
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The current row's value; an empty dataset reads as null (0, empty). An unknown name throws.
    // The reference holds until the dataset is reset, closed or destroyed.
    const SqlValue &FieldByName(const QString &name) const;
    const SqlValue &Field(int index) const;

    // Finds the first row whose fields ("A;B") equal the values; moves there when found.
    bool Locate(const QString &fields, const std::vector<SqlValue> &values, bool caseInsensitive = false);

    const Row &row(int index) const { return m_rows.at(size_t(index)); }
    const std::vector<Row> &rows() const { return m_rows; }

protected:
    std::vector<FieldDef> m_fields;
    FieldLookup m_lookup; // of m_fields
    std::vector<Row> m_rows;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    Opener m_opener;

    int requireField(const QString &name) const;
    bool valuesMatch(const SqlValue &a, const SqlValue &b, bool caseInsensitive) const;
};

using DataSetPtr = std::unique_ptr<DataSet>;
