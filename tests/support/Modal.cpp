#include "support/Modal.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QTimer>

namespace {

void esperar(std::function<void(QWidget *)> acao, qint64 limite, QString nome = {})
{
    QWidget *m = QApplication::activeModalWidget();
    if (m && m->isVisible() && (nome.isEmpty() || m->objectName() == nome)) {
        acao(m);
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() > limite)
        return;
    QTimer::singleShot(10, [acao, limite, nome] { esperar(acao, limite, nome); });
}

} // namespace

void aoAbrirModal(std::function<void(QWidget *)> acao)
{
    const qint64 limite = QDateTime::currentMSecsSinceEpoch() + 5000;
    QTimer::singleShot(10, [acao, limite] { esperar(acao, limite); });
}

void aoAbrirModal(const QString &nome, std::function<void(QWidget *)> acao)
{
    const qint64 limite = QDateTime::currentMSecsSinceEpoch() + 20000;
    QTimer::singleShot(10, [acao, limite, nome] { esperar(acao, limite, nome); });
}

void tecla(QWidget *w, int key, Qt::KeyboardModifiers mod)
{
    QWidget *alvo = w->focusWidget() ? w->focusWidget() : w;
    QString texto;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        texto = QString(QChar('0' + (key - Qt::Key_0)));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        texto = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, key, mod, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod, texto);
    QApplication::sendEvent(alvo, &release);
}

void digitar(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QWidget *alvo = w->focusWidget() ? w->focusWidget() : w;
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alvo, &release);
    }
}
