#pragma once
// The CAT-52 files dialog without widgets: the period and the destination folder checked, the
// question asked, the facade writing one file per day into the folder.
#include <QDate>
#include <QString>

namespace DialogoCAT52 {

// The folder offered on opening: the program's folder followed by "CAT-52".
QString PastaPadrao();
// The dates offered on opening: yesterday.
QDate DataPadrao();

enum class Foco { Nenhum, Inicio, Termino, Destino };
// "Confirmar": the dates as typed (dd/mm/yyyy) and the folder; the field to go back to after a
// refusal (told to the operator).
Foco Confirmar(const QString &Inicio, const QString &Termino, const QString &Destino);

} // namespace DialogoCAT52
