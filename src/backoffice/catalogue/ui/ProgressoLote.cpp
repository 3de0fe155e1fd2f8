#include "backoffice/catalogue/ui/ProgressoLote.h"

#include <QProgressDialog>

ProgressoLote::ProgressoLote(QWidget *pai)
    : m_dialogo(std::make_unique<QProgressDialog>(QStringLiteral("Aguarde, processando..."), QStringLiteral("Cancelar"), 0, 1, pai))
{
    m_dialogo->setObjectName(QStringLiteral("dlgProgressoLote"));
    m_dialogo->setWindowTitle(QStringLiteral("ATENÇÃO"));
    m_dialogo->setWindowModality(Qt::WindowModal);
    m_dialogo->setMinimumDuration(400);
    m_dialogo->setAutoClose(false);
    m_dialogo->setAutoReset(false);
}

ProgressoLote::~ProgressoLote() = default;

std::function<bool(int, int)> ProgressoLote::callback()
{
    return [d = m_dialogo.get()](int feito, int total) {
        if (d->maximum() != total)
            d->setMaximum(total > 0 ? total : 1);
        d->setValue(feito);
        return !d->wasCanceled();
    };
}
