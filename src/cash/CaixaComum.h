#pragma once
// Small helpers shared by the cash day's routines.
class QDate;
class QString;
class TMDCore;

namespace Caixa {

// The central data module; throws std::logic_error while it is not created.
TMDCore &Modulo();
// A date as the cash messages write it: dd/mm/yyyy.
QString DataTexto(const QDate &Data);

} // namespace Caixa
