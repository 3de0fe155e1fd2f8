#include "core/input/TMDInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

MENDRO_REGISTRO_GANCHOS(GanchosEntrada)

namespace {

// Eats the input events of every object of the program while installed on the application.
class FiltroEntrada : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
        }
    }
};

// Runs f in the application's thread (where the filter and the timer live).
template <typename F>
void naThreadPrincipal(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::QueuedConnection);
}

} // namespace

struct TMDInput::Estado
{
    FiltroEntrada filtro;
    bool bloqueado = false;
    quint64 desbloqueios = 0; // every unblock counts, so a suspended block knows it was lifted
    QList<QPointer<QObject>> telas;
    std::unique_ptr<QTimer> timer;
};

TMDInput::TMDInput() : m_estadoInput(std::make_unique<Estado>()) {}

TMDInput::~TMDInput()
{
    DesbloquearTecladoMouse();
}

bool TMDInput::ArgumentosPedemDebbug(const QStringList &argumentos)
{
    for (const QString &a : argumentos)
        if (a.compare(QLatin1String("Debbug"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TMDInput::BloquearTecladoMouse()
{
    if (QCoreApplication::instance() && ArgumentosPedemDebbug(QCoreApplication::arguments()))
        bDebbug = true;
    if (bDebbug || m_estadoInput->bloqueado)
        return;
    m_estadoInput->bloqueado = true;
    Estado *e = m_estadoInput.get();
    naThreadPrincipal([e] { QCoreApplication::instance()->installEventFilter(&e->filtro); });
}

void TMDInput::DesbloquearTecladoMouse()
{
    ++m_estadoInput->desbloqueios;
    if (!m_estadoInput->bloqueado)
        return;
    m_estadoInput->bloqueado = false;
    Estado *e = m_estadoInput.get();
    naThreadPrincipal([e] { QCoreApplication::instance()->removeEventFilter(&e->filtro); });
}

bool TMDInput::SuspenderBloqueio(quint64 &marca)
{
    if (!m_estadoInput->bloqueado)
        return false;
    DesbloquearTecladoMouse();
    marca = m_estadoInput->desbloqueios;
    return true;
}

void TMDInput::RetomarBloqueio(quint64 marca)
{
    if (m_estadoInput->desbloqueios == marca && !m_estadoInput->bloqueado)
        BloquearTecladoMouse();
}

bool TMDInput::TecladoMouseBloqueado() const
{
    return m_estadoInput->bloqueado;
}

void TMDInput::AddTela_MantAber(QObject *tela)
{
    if (!tela)
        return;
    m_estadoInput->telas.append(QPointer<QObject>(tela));
    if (!m_estadoInput->timer && QCoreApplication::instance()) {
        m_estadoInput->timer = std::make_unique<QTimer>();
        QObject::connect(m_estadoInput->timer.get(), &QTimer::timeout, [this] { ManterTelasAbertas(); });
    }
    if (m_estadoInput->timer && !m_estadoInput->timer->isActive())
        m_estadoInput->timer->start(iIntervaloMantAberMs);
}

void TMDInput::RemoTela_MantAber()
{
    if (!m_estadoInput->telas.isEmpty())
        m_estadoInput->telas.removeLast();
    if (m_estadoInput->telas.isEmpty() && m_estadoInput->timer)
        m_estadoInput->timer->stop();
}

int TMDInput::QtdeTelas_MantAber() const
{
    return int(m_estadoInput->telas.size());
}

void TMDInput::ManterTelasAbertas()
{
    const GanchosEntrada &g = GanchosEntrada::instancia();
    if (!g.trazerParaFrente)
        return;
    for (const QPointer<QObject> &tela : std::as_const(m_estadoInput->telas))
        if (tela)
            g.trazerParaFrente(tela.data());
}
