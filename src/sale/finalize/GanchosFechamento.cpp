/*
 * The default pause blocks the calling thread.
 */
#include "sale/finalize/GanchosFechamento.h"

#include <QThread>

MENDRO_REGISTRO_GANCHOS(GanchosFechamento)

void GanchosFechamento::PausaPadrao(int Milissegundos)
{
    // A negative cast to ulong would wait enormously.
    if (Milissegundos > 0)
        QThread::msleep(ulong(Milissegundos));
}
