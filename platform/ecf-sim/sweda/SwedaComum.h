// The Sweda stand-in's status bytes: ST1 and ST2 as bits, ST3 as the printer's error number.
#pragma once

namespace sweda {

void status(int &ack, int &st1, int &st2, int &st3);

} // namespace sweda
