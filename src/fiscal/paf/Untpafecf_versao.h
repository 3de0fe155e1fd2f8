#pragma once
// The acknowledgement of a new legal version of the program: after a manager's login, while an
// installed version is unacknowledged, the manager confirms he will have it registered with the
// tax authority and identifies himself by his CPF.
#include <QString>

namespace Untpafecf {

// True when the start may go on to the main menu: nothing pending, a user who is not a manager,
// or a manager who confirmed with a valid CPF (then every pending version of the store is marked
// acknowledged by him).
[[nodiscard]] bool NotiUsuaVersPAF();

// The CPF edit while typing: a "." after the 3rd and 6th digits, a "-" after the 9th
// (999.999.999-99); at most 14 characters.
QString MascararCPF(const QString &Digitado);

} // namespace Untpafecf
