#pragma once
// A query of the movement file read a slice of rows at a time: the slice is a DataSet on its
// current row, and moving past its last row reads the next slice, so a set of a year's rows is
// never held whole. Read in the sets' order only (no going back, no search).
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Movimento {

class LeituraFatiada
{
public:
    // A failure while reading: told (with the statement) before the reading throws.
    using Falha = std::function<void(const FbError &erro, const QString &sql)>;

    LeituraFatiada(std::unique_ptr<FbCursor> cursor, QString sql, Falha falha)
        : m_cursor(std::move(cursor)), m_sql(std::move(sql)), m_falha(std::move(falha))
    {
        m_campos = m_cursor->campos();
        carregar();
    }

    bool Eof() const { return m_fatia.Eof(); }
    void Next()
    {
        m_fatia.Next();
        if (m_fatia.Eof())
            carregar();
    }
    const SqlValue &FieldByName(const QString &nome) const { return m_fatia.FieldByName(nome); }
    // The slice on the current row.
    const DataSet &atual() const { return m_fatia; }

private:
    static constexpr int kLinhas = 2048;
    void carregar()
    {
        std::vector<DataSet::Row> linhas;
        try {
            while (linhas.empty() && !m_cursor->terminado())
                m_cursor->ler(kLinhas, [&](const FbLinha &l) {
                    DataSet::Row r;
                    r.reserve(size_t(l.campos()));
                    for (int i = 0; i < l.campos(); ++i)
                        r.push_back(l.valor(i));
                    linhas.push_back(std::move(r));
                });
        } catch (const FbError &erro) {
            if (m_falha)
                m_falha(erro, m_sql);
            throw std::runtime_error("leitura interrompida pelo banco de dados");
        }
        m_fatia.reset(m_campos, std::move(linhas));
    }

    std::unique_ptr<FbCursor> m_cursor;
    QString m_sql;
    Falha m_falha;
    std::vector<FieldDef> m_campos;
    DataSet m_fatia;
};

} // namespace Movimento
