// The Elgin stand-in's status bytes.
#pragma once

namespace elgin {

void status(int &ack, int &st1, int &st2);

} // namespace elgin
