/*
 * Builds the common parts of the legal-file dialogs and handles their keys. Montar comes first,
 * since its layout is the one BotoesConfirmarFechar extends; the dialog then passes its key events
 * to Teclas with its own confirm action. Nothing is kept between calls, and the widgets belong to
 * their Qt parents.
 */
#include "fiscal/paf/ui/DialogoLegal.h"

#include "kit/Barras.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogoLegal {

QVBoxLayout *Montar(QDialog *Dialogo, const QString &Nome, const QString &Titulo)
{
    Dialogo->setObjectName(Nome);
    Dialogo->setWindowTitle(Titulo);
    // Adds to the existing flags so the window remains a dialog. Qt hides a visible widget when
    // its flags change, so this belongs before the dialog is shown.
    Dialogo->setWindowFlags(Dialogo->windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(Dialogo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(Dialogo);
    Untfuncoes::CriarBarraTituloSimples(barra, true, Titulo, false);
    layout->addWidget(barra);
    return layout;
}

QLineEdit *CampoData(QWidget *Pai, const QString &Nome)
{
    auto *e = new QLineEdit(Pai);
    e->setObjectName(Nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

std::pair<QPushButton *, QPushButton *> BotoesConfirmarFechar(QDialog *Dialogo, QVBoxLayout *Layout)
{
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(16, 0, 16, 12);
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar [F6]"), Dialogo);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar [F7]"), Dialogo);
    fechar->setObjectName(QStringLiteral("btnSair"));
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(fechar);
    Layout->addLayout(botoes);
    // Only the closing button is wired here; the caller connects the first button of the pair.
    QObject::connect(fechar, &QPushButton::clicked, Dialogo, &QDialog::reject);
    return {confirmar, fechar};
}

namespace {
// Moves the focus as Tab or Shift+Tab would (the dialog's own focus chain).
void moverFoco(QDialog *Dialogo, bool Proximo)
{
    // sendEvent delivers at once and takes no ownership, so a local event is enough. Teclas does
    // not take Tab, so this cannot loop.
    QKeyEvent tab(QEvent::KeyPress, Proximo ? Qt::Key_Tab : Qt::Key_Backtab, Proximo ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(Dialogo, &tab);
}
} // namespace

bool Teclas(QDialog *Dialogo, QKeyEvent *e, const std::function<void()> &Confirmar)
{
    // Enter on the numeric keypad carries KeypadModifier and must still count as a plain key.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_F6: Confirmar(); return true;
    case Qt::Key_F7: Dialogo->reject(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: moverFoco(Dialogo, true); return true;
    // Taking Esc keeps QDialog from closing on it, provided the caller stops at true.
    case Qt::Key_Escape: moverFoco(Dialogo, false); return true;
    default: return false;
    }
}

} // namespace DialogoLegal
