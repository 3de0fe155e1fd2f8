#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QCoreApplication>
#include <QThread>

DriverAmbiente &DriverAmbiente::instancia()
{
    static DriverAmbiente a;
    return a;
}

void DriverAmbiente::restaurar()
{
    *this = DriverAmbiente();
}

void DriverAmbiente::Dormir(int ms) const
{
    if (dormir)
        dormir(ms);
    else if (ms > 0)
        QThread::msleep(ulong(ms));
}

void DriverAmbiente::BloquearEntrada(bool bloquear) const
{
    // This platform has no system-wide input block; the screens disable themselves instead.
    if (bloquearEntrada)
        bloquearEntrada(bloquear);
}

void DriverAmbiente::AtualizarTela() const
{
    if (atualizarTela)
        atualizarTela();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
