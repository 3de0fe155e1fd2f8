/*
 * Shows progress for a bulk change and lets the operator stop it. The running change calls the
 * function from callback() with the rows done and the total, and should stop when it returns
 * false. That function and the button's handler both use this object, so it must outlive the
 * change.
 */
#include "backoffice/catalogue/ui/ProgressoLote.h"

#include "kit/DialogoMendro.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ProgressoLote::ProgressoLote(QWidget *pai) : m_moldura(std::make_unique<DialogoMendro>(QStringLiteral("ATENÇÃO"), pai ? pai->window() : nullptr))
{
    m_moldura->setObjectName(QStringLiteral("dlgProgressoLote"));
    // Events are processed while the change runs, so the window behind must be blocked or the
    // operator could use it halfway through.
    m_moldura->setWindowModality(Qt::WindowModal);
    m_moldura->layoutCorpo()->addWidget(new QLabel(QStringLiteral("Aguarde, processando..."), m_moldura->corpo()));
    m_barra = new QProgressBar(m_moldura->corpo());
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is kept at 1 or
    // more, here and in callback().
    m_barra->setRange(0, 1);
    m_barra->setValue(0);
    m_moldura->layoutCorpo()->addWidget(m_barra);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), m_moldura->corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_moldura->layoutCorpo()->addWidget(cancelar, 0, Qt::AlignRight);
    QObject::connect(cancelar, &QPushButton::clicked, m_moldura.get(), [this] { m_cancelado = true; });
    m_moldura->redimensionarNaTela(QSize(360, m_moldura->sizeHint().height()));
}

ProgressoLote::~ProgressoLote() = default;

std::function<bool(int, int)> ProgressoLote::callback()
{
    return [this](int feito, int total) {
        // Time counts from the first report, not from construction.
        if (!m_relogio.isValid())
            m_relogio.start();
        if (m_barra->maximum() != total)
            m_barra->setMaximum(total > 0 ? total : 1);
        m_barra->setValue(feito);
        // A change that ends at once shows nothing; a longer one shows the bar, drawn and with
        // "Cancelar" pressable while it runs.
        if (m_relogio.elapsed() < 400)
            return !m_cancelado;
        if (!m_moldura->isVisible()) {
            m_moldura->show();
            m_moldura->raise();
        }
        // A click on the button is delivered here, so the flag is read afterwards and the same
        // call can already return false.
        QCoreApplication::processEvents();
        return !m_cancelado;
    };
}
