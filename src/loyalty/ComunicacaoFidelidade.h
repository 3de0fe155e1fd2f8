#pragma once
// The rules of the loyalty screens that list cash dates to send again (the pending loyalty data of
// the on-line programmes, the Dotz day files): the date lines, the period and selection checks and
// the resending of the pending sales of the dates ticked. No widgets: messages and questions go
// through the prompt interface.
#include <QDate>
#include <QList>
#include <QString>

class TMDCore;

namespace ComunicacaoFidelidade {

// The most dates one sending takes.
constexpr int kMaximoDatas = 31;

// The date text followed by three blanks, cut to 20 characters (so never padded to them), then
// `Sufixo`.
QString LinhaData(const QDate &Data, const QString &Sufixo = {});
// The date of a line: its text up to the first blank.
QDate DataDaLinha(const QString &Linha);

// Both dates valid (`MsgInvalida`, or the start's and end's own messages when `MsgFinal` is given)
// and the end not before the start; false after the message.
[[nodiscard]] bool ValidarPeriodo(const QDate &Inicio, const QDate &Fim, const QString &MsgInicial, const QString &MsgFinal,
                                  const QString &MsgOrdem);
// A list with lines, at least one ticked and at most 31; false after the message.
[[nodiscard]] bool ValidarSelecao(int Linhas, int Marcadas, const QString &MsgVazia);

// The cash dates of the store in the period with requests still pending for a finished sale.
[[nodiscard]] bool DatasPendentes(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<QDate> &Datas);
// After the question, the pending sales of those dates are resent to Quirm and then to Givex
// (each only when its programme is on). False when the operator declined.
[[nodiscard]] bool EnviarPendentes(TMDCore &m, const QList<QDate> &Datas);

} // namespace ComunicacaoFidelidade
