#pragma once
// The offline mode: whether the store's database server answers on the network before the
// terminal connects to it, and the replays between a terminal's local database and the server.
// The terminal always works on the server's database, so the replays have nothing to carry.
#include <QString>

namespace Untoffline {

// True when the host answers an ICMP echo (up to five requests of payload "A", each waiting at
// most `prazoMs`, 50 ms apart). A name that does not resolve is false. Where the system does not
// let this process send ICMP (net.ipv4.ping_group_range) the answer is true: the connection
// itself then tells. The program started with the first argument "TESTE" answers true at once.
bool ServidorDisponivel(const QString &host, int prazoMs);

// Replays from the server into the terminal's local database. The terminal works on the server's
// database itself: nothing to replay, true.
[[nodiscard]] bool SincronizarServidorComLocal();
// Replays from the terminal's local database to the server; likewise nothing to replay, true.
[[nodiscard]] bool SincronizarLocalComServidor();

} // namespace Untoffline
