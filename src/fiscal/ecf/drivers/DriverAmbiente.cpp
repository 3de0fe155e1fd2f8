/*
 * Runs the hooks that the drivers use for waits, input blocking and repaints, falling back on the
 * built-in wait or event loop when none is installed.
 */
#include "fiscal/ecf/drivers/DriverAmbiente.h"

#include <QCoreApplication>
#include <QThread>

MENDRO_REGISTRO_GANCHOS(DriverAmbiente)

void DriverAmbiente::DormirThread(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void DriverAmbiente::SemBloqueioGlobal(bool) {}

void DriverAmbiente::ProcessarEventos()
{
    // Without an application object there are no events to run, so a bare test gets through here.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void DriverAmbiente::restaurar()
{
    *this = DriverAmbiente();
}

void DriverAmbiente::Dormir(int ms) const
{
    if (dormir)
        dormir(ms);
    else
        DormirThread(ms);
}

void DriverAmbiente::BloquearEntrada(bool bloquear) const
{
    if (bloquearEntrada)
        bloquearEntrada(bloquear);
}

void DriverAmbiente::AtualizarTela() const
{
    if (atualizarTela)
        atualizarTela();
    else
        ProcessarEventos();
}
