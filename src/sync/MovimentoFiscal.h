#pragma once
// The fiscal records of the movement file, after the end record "9": the Z reductions of the
// fiscal printers ("S1", their totals by tax rate "S3A" and their sum "S5"), the fiscal coupons
// ("S7A" with their items, payments, card payments and promotional coupons), the paper invoices
// typed afterwards ("S7D" to "S7J") and the fiscal closing "S9" with the counts and sums of them
// all, read back from the lines as they are written.
//
// The detail sets are ordered like their coupon or invoice and read once, in step with it; the
// coupons and their details a slice of rows at a time.
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"

#include <functional>
#include <memory>
#include <QString>

namespace Movimento {

struct BlocoFiscalEntrada
{
    // Runs a query of the block: `fiscal` tells that it takes the fiscal-day condition (on
    // M.ARM_DATA, with its own bound values) rather than the day condition (on C.CAI_DATA).
    std::function<DataSetPtr(const QString &sql, bool fiscal)> consultar;
    // Opens a query of the day condition to be read a slice at a time (the fiscal coupons and
    // their details, a year of them too many rows to hold); null when refused.
    std::function<std::unique_ptr<FbCursor>(const QString &sql)> abrir;
    // A failure while reading (told and logged as any refused query).
    std::function<void(const FbError &erro, const QString &sql)> falhaLeitura;
    std::function<void(const QString &linha)> escrever;
    QString condicao;        // the day condition
    QString condicaoFiscal;  // the fiscal-day condition
};

// Writes "S1" .. "S9". Throws std::runtime_error on a refused query or a field that reads back
// as no number.
void EscreverBlocoFiscal(const BlocoFiscalEntrada &e);

// A tax-rate code as the fiscal records carry it: every "." and "," taken out.
QString TextoAliquota(const QString &aliquota);

// The tax values of a tax-rate row of the paper invoices: rate text beginning with a digit is
// taxed (base = total, tax = rate x total / 100), "I" or "N" exempt, anything else nothing; each
// value kept to four decimals, an exact half to the even neighbour.
struct ImpostoAliquota
{
    double base = 0, imposto = 0, isento = 0;
};
ImpostoAliquota CalcularImpostoAliquota(const QString &aliquota, double total);

// A whole number read back from a field of a line just written (positions from 1).
qint64 CampoNumerico(const QString &linha, int pos, int largura);

} // namespace Movimento
