#pragma once
// Whether an opening of a terminal is reduced or closed (any cash date), for the store the
// terminal works for.

namespace Untfuncoes {

// The terminal's opening numbered as the current opening of the data module is reduced.
bool PDVReduzido(int PDV_CODIGO);
// That opening of the terminal is closed.
bool PDVFechado(int PDV_CODIGO, int CAI_ABERTURA);

} // namespace Untfuncoes
