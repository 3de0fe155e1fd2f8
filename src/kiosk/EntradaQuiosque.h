#pragma once
// The customer's keyboard and mouse while the kiosk puts a product into the order: blocked, so a
// second touch does not launch twice while the counter module and the printer work, but never
// while a dialog waits for the customer (the kiosk's own choices and messages, or any other modal
// box the launch raises): the block stands aside while such a dialog is up and comes back when the
// last one closes.
#include <QList>
#include <QObject>
#include <QPointer>

namespace Kiosk {

class BloqueioLancamento : public QObject
{
public:
    // The outermost of nested launches blocks and watches; inner ones change nothing.
    BloqueioLancamento();
    ~BloqueioLancamento() override;
    BloqueioLancamento(const BloqueioLancamento &) = delete;
    BloqueioLancamento &operator=(const BloqueioLancamento &) = delete;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void fechou(QObject *dialogo);
    bool m_externo = false;
    QList<QPointer<QObject>> m_dialogos; // the modal dialogs up, in the order they came
};

// True while a product goes into a kiosk order: the product look-up's choices are the kiosk's.
bool LancamentoEmCurso();

} // namespace Kiosk
