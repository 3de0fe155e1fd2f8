#pragma once
// Small helpers shared by the cash day's routines.
class QDate;
class QString;

namespace Caixa {

// A date as the cash messages write it: dd/mm/yyyy.
QString DataTexto(const QDate &Data);

} // namespace Caixa
