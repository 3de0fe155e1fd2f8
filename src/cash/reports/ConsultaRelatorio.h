#pragma once
// A query of a cash report: run on the main transaction with bound values, fully fetched, and
// read by column with a missing value counting as zero or empty. A query the database refuses
// has already been reported and logged by the data module; it then throws FalhaLeitura, so a
// report never prints figures it could not read: every report gathers its data before it writes
// a line, and its entry point catches the failure and prints nothing.
#include "core/Currency.h"
#include "core/db/DataSet.h"

#include <QDate>
#include <stdexcept>

namespace RelatorioCaixa {

class FalhaLeitura : public std::runtime_error
{
public:
    FalhaLeitura();
};

// The text the reports show when a read failed and nothing was printed.
const QString &TextoFalhaLeitura();

class Consulta
{
public:
    Consulta(const QString &sql, const SqlParams &params);

    bool vazia() const { return !m_ds || m_ds->IsEmpty(); }
    void primeiro() { if (m_ds) m_ds->First(); }
    void proximo() { if (m_ds) m_ds->Next(); }
    bool fim() const { return !m_ds || m_ds->Eof(); }

    Currency valor(const char *campo) const;
    qint64 inteiro(const char *campo) const;
    QString texto(const char *campo) const;
    QDate data(const char *campo) const;
    // A time as "hh:mm:ss"; empty when not set.
    QString hora(const char *campo) const;

private:
    DataSetPtr m_ds;
};

} // namespace RelatorioCaixa
