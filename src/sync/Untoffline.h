#pragma once
// The offline mode's server test: whether the store's database server answers on the network
// before the terminal connects to it. The replay between a terminal's local database and the
// server is not built: the terminal always works on the server's database.
#include <QString>

namespace Untoffline {

// True when the host answers an ICMP echo (up to five requests of payload "A", each waiting at
// most `prazoMs`, 50 ms apart). A name that does not resolve is false. Where the system does not
// let this process send ICMP (net.ipv4.ping_group_range) the answer is true: the connection
// itself then tells. The program started with the first argument "TESTE" answers true at once.
bool ServidorDisponivel(const QString &host, int prazoMs);

} // namespace Untoffline
