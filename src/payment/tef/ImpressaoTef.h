#pragma once
// What the interactive card clients' receipts share on the fiscal printer: the spacing and cut
// between receipts, the lines sent one by one or gathered ten at a time, and the payment
// method's name on the printer.
#include <QString>
#include <QStringList>

namespace ImpressaoTef {

// The spacing and the cut between two receipts, in the open management report (true) or bound
// receipt (false); false when a printer command failed.
[[nodiscard]] bool Espacamento(bool Relatorio);
// The lines into the open report or bound receipt: one by one in homologation mode, else padded
// to the printer's columns and sent ten at a time, a chunk also ending at a line holding FimVia.
[[nodiscard]] bool ImprimirLinhas(bool Relatorio, const QStringList &Linhas, const QString &FimVia);
// The payment method's name on this terminal's fiscal printer.
QString NomeFinalizador(int FIN_CODIGO);
// Waits that long letting the screen work.
void Esperar(int ms);

// A receipt file the card client wrote, as its lines (trailing blank lines left out). A receipt is
// a few kilobytes (two copies of some forty lines); a file past kLimiteComprovante is no receipt
// and is refused unread, as the client's answer files are.
constexpr qint64 kLimiteComprovante = 256 * 1024;
enum class LeituraComprovante { Lido, Ausente, Grande };
[[nodiscard]] LeituraComprovante LerComprovante(const QString &Arquivo, QStringList &Linhas);
// What the operator reads when a receipt file could not be taken: `Ausente` or `Grande`.
QString FaltaComprovante(LeituraComprovante Leitura, const QString &Arquivo);

} // namespace ImpressaoTef
