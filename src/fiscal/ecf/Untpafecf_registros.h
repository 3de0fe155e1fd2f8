#pragma once
// The legal registers of the fiscal printer's documents: ECFR06 (documents other than a fiscal
// coupon) and ECFR07 (payment means of each coupon), and the count of Z reductions not yet sent.
#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QString>

namespace Untpafecf {

// Opens a row for a document just issued; COO and GNF are read from the printer when empty.
// False, with nothing recorded, when a needed printer reading or the INSERT fails.
[[nodiscard]] bool RegistrarECFR06(int Modelo, const QString &Tipo, const QString &COO, const QString &GNF);
// Finishes the row of the store, this printer's serial and the COO; an empty date or time takes
// the opening one. False when no such row exists.
[[nodiscard]] bool FinalizarECFR06(int Modelo, const QString &COO, const QString &Data, const QString &Hora);
// Finishes every row of this printer still open (start of the main menu); all or none.
[[nodiscard]] bool FinalizarECFR06Abertos(int Modelo);
// One payment means of a coupon; COO, CCF and GNF read from the printer when empty.
// False, with nothing recorded, when a needed printer reading or the INSERT fails.
[[nodiscard]] bool RegistrarECFR07(const DadosECFR07 &Pagamento);
// Marks the payment means of a cancelled coupon refunded; false when the UPDATE failed.
[[nodiscard]] bool CancelarECFR07(int NumeroECF, const QString &COO, quint8 Transacao, quint8 ComponenteTransacao);

// Z reductions of this terminal's printer not yet sent to the tax authority, and the warning
// text; true when some are pending and CFG_ARQREDZBLOQSIST is "S".
[[nodiscard]] bool ReducaoZPendenteEnvio(int &Quantidade, QString &Mensagem);

// The digest of the legal file list printed on fiscal documents after "MD-5:".
QString ObterMD5RELACAOTXT();

} // namespace Untpafecf
