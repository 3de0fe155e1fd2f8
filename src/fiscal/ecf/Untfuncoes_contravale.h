#pragma once
// Documents of the fiscal printer that the sale modes print beside their receipts: the credit
// voucher (bound to the sale's coupon or as a management report), the cancellation slip of a
// cancelled sale and the conference of a table or tab card, both as management reports.
#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Untfuncoes {

// Kind 0: a non-fiscal receipt bound to the sale's coupon; kind 1: a management report; any other
// kind prints nothing. False when it was not printed (the caller offers the text voucher).
[[nodiscard]] bool ImprimirContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                              const QString &ValorPagto, int Tipo);
[[nodiscard]] bool ContraValeFiscalCNFV(int Numero, const QDateTime &Data, Currency Valor, const QString &FormaPagto,
                          const QString &ValorPagto);
[[nodiscard]] bool ContraValeFiscalRelGerencial(int Numero, const QDateTime &Data, Currency Valor);
// The voucher's lines, 48 columns.
QStringList TextoContraValeFiscal(int Numero, const QDateTime &Data, Currency Valor);

// The cancellation slip of the loaded sale, when it is cancelled, as a management report (opened
// under that report name on printers with a detail memory).
[[nodiscard]] bool ImprimirCancelamentoFiscal(const QString &Relatorio);

// The conference of the table or tab card loaded in the sale record set, as a management report:
// the printer's COO, the report's CER and the printer's number come back. Pessoas above 1 adds
// the share of each person; Titulo heads the text with "CONFERENCIA"; Denominacao is the legal
// kind of the document ("CM" table conference, "RG" management report).
[[nodiscard]] bool ImprimirCupomFiscal(int Pessoas, QString &COO, QString &CER, QString &NumeroECF, const QString &Relatorio,
                         bool Titulo, const QString &Denominacao);
// The conference's lines, as they go to the printer.
QStringList TextoConferenciaFiscal(int Pessoas, bool Titulo);

} // namespace Untfuncoes

namespace Untecf {

// Opens a management report on TMD.iECF (named, on printers with a detail memory, when Relatorio
// is not empty); while it does not open asks "Destrava Cupom?" and, on yes, unlocks the printer and tries
// again. False when the operator answers no.
[[nodiscard]] bool AbrirRelatorioDestravando(const QString &Relatorio, const QString &Denominacao);

} // namespace Untecf
