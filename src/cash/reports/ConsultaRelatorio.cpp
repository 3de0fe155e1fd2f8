/*
 * Runs a report's query on the main transaction and reads its columns by name. The constructor
 * either leaves the dataset on its first row or throws, and the readers turn a missing dataset
 * into zero or empty.
 */
#include "cash/reports/ConsultaRelatorio.h"

#include "core/db/TMDDatabase.h"

namespace RelatorioCaixa {

const QString &TextoFalhaLeitura()
{
    // Built once, so the returned reference stays valid between calls.
    static const QString t = QStringLiteral("Não foi possível ler os dados do relatório. Nada foi impresso.");
    return t;
}

FalhaLeitura::FalhaLeitura() : std::runtime_error(TextoFalhaLeitura().toStdString()) {}

Consulta::Consulta(const QString &sql, const SqlParams &params)
{
    if (MDDatabase->Consultar(sql, m_ds, TMDDatabase::ibtPrincipal, params) != TMDDatabase::rsOk)
        throw FalhaLeitura();
    m_ds->First();
}

Currency Consulta::valor(const char *campo) const
{
    return m_ds ? m_ds->FieldByName(QLatin1String(campo)).asCurrency() : Currency();
}

qint64 Consulta::inteiro(const char *campo) const
{
    return m_ds ? m_ds->FieldByName(QLatin1String(campo)).asInteger() : 0;
}

QString Consulta::texto(const char *campo) const
{
    return m_ds ? m_ds->FieldByName(QLatin1String(campo)).asString() : QString();
}

QDate Consulta::data(const char *campo) const
{
    return m_ds ? m_ds->FieldByName(QLatin1String(campo)).asDate() : QDate();
}

QString Consulta::hora(const char *campo) const
{
    if (!m_ds)
        return {};
    // Null is tested before the conversion, so an unset time gives an empty text while midnight
    // gives "00:00:00".
    const SqlValue v = m_ds->FieldByName(QLatin1String(campo));
    if (v.isNull())
        return {};
    return v.asTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace RelatorioCaixa
