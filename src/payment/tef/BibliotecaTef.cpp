#include "payment/tef/BibliotecaTef.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace BibliotecaTef {

void Bloquear(bool bloquear)
{
    if (!ModuloExiste())
        return;
    if (bloquear)
        MDInput->BloquearTecladoMouse();
    else
        MDInput->DesbloquearTecladoMouse();
}

void Esperar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace BibliotecaTef
