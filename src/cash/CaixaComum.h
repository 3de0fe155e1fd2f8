#pragma once
// Small helpers shared by the cash day's routines.
class QDate;
class QString;
class TMDCore;

namespace Caixa {

// A date as the cash messages write it: dd/mm/yyyy.
QString DataTexto(const QDate &Data);

// The terminal number typed in a field; 0 when the text is not a number.
int pdvDigitado(const QString &texto);

// True when the configuration key holds "S".
bool configSim(TMDCore &m, const char *chave);

} // namespace Caixa
