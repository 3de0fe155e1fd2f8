#include "kiosk/EntradaQuiosque.h"

#include "core/input/TMDInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

namespace Kiosk {

namespace {
int g_lancamentos = 0;

// A window shown modally: a widget whose "modal" property is set (the program's widgets are seen
// through QObject here, as the kiosk's rules take no widget header).
bool dialogoModal(QObject *o)
{
    return o->isWidgetType() && o->property("modal").toBool();
}
} // namespace

bool LancamentoEmCurso()
{
    return g_lancamentos > 0;
}

BloqueioLancamento::BloqueioLancamento()
{
    m_externo = g_lancamentos++ == 0;
    if (!m_externo)
        return;
    MDInput->BloquearTecladoMouse();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

BloqueioLancamento::~BloqueioLancamento()
{
    --g_lancamentos;
    if (!m_externo)
        return;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    MDInput->DesbloquearTecladoMouse();
}

bool BloqueioLancamento::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Show:
        if (dialogoModal(objeto) && !m_dialogos.contains(objeto)) {
            m_dialogos.append(objeto);
            connect(objeto, &QObject::destroyed, this, [this, objeto] { fechou(objeto); });
            MDInput->DesbloquearTecladoMouse();
        }
        break;
    case QEvent::Hide:
        if (m_dialogos.contains(objeto))
            fechou(objeto);
        break;
    default:
        break;
    }
    return false;
}

void BloqueioLancamento::fechou(QObject *dialogo)
{
    // A dialog being destroyed is already gone from its guarded pointer.
    const qsizetype antes = m_dialogos.size();
    m_dialogos.removeAll(dialogo);
    m_dialogos.removeAll(nullptr);
    if (m_dialogos.size() != antes && m_dialogos.isEmpty())
        MDInput->BloquearTecladoMouse();
}

} // namespace Kiosk
