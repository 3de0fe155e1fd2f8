#pragma once
// The legal fiscal software's identification and the terminal's last fiscal documents.
#include <QDate>

namespace Untecf {

// Loads DADOSPAF into the module's PAF-ECF record; false when the row is missing (the operator
// is told and the record's texts are emptied).
[[nodiscard]] bool CarregarDadosPAF();
// The terminal's last fiscal coupon of the cash day: its COO (BuscarCOO) or its sale number; -1
// when there is none or a fiscal supply or withdrawal came after it.
int UltimoCupomFiscal(bool BuscarCOO);
// The donation document number of the terminal's last sale of its last cash day (0 when empty),
// with that sale's number and date.
int COODoacaoUltimoCupomFiscal(int &Ret_VenControle, QDate &Ret_CaiData);

} // namespace Untecf
