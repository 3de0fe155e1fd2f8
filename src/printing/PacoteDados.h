#pragma once
// A data packet: the rows a screen already has, kept in a file for a report template to read
// instead of running a query. The file is the client dataset's XML packet
// (<DATAPACKET><METADATA><FIELDS>…</FIELDS></METADATA><ROWDATA><ROW …/></ROWDATA></DATAPACKET>):
// each field with its name and kind (i8 whole numbers, r8 reals, fixed money with four decimals,
// string, date, time, dateTime), each row's values as attributes (a null is left out). Written
// through the atomic writer; read back with the kinds it declares.
#include "core/db/SqlValue.h"

#include <QStringList>
#include <vector>

namespace PacoteDados {

struct Pacote
{
    QStringList campos;
    std::vector<std::vector<SqlValue>> linhas;
};

// The file replaces an older one whole; false with the reason.
[[nodiscard]] bool Gravar(const QString &arquivo, const Pacote &p, QString &erro);
// False with the reason when the file is missing or is not a packet.
[[nodiscard]] bool Ler(const QString &arquivo, Pacote &p, QString &erro);

} // namespace PacoteDados
