/*
 * Runs a sale dialog on callbacks: an application-wide filter catches key presses bound for the
 * dialog's controls and hands them to keyPressEvent before the control sees them. There a key goes
 * to the modified-key callback, to confirm, cancel or the fiscal menu, or to aoTecla; one that
 * nobody takes is ignored and so goes on to the control. The static field helpers build the
 * predicates a screen stores in those callbacks, where true means the key is consumed. Touch keys
 * take no part in this path: they act on the field directly and never take the focus from it.
 */
#include "kit/DialogoVenda.h"

#include "kit/ShellHooks.h"
#include "kit/DuasLinhas.h"
#include "kit/TMenuPadrao.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

DialogoVenda::DialogoVenda(const QString &titulo, QWidget *parent) : DialogoMendro(titulo, parent)
{
    // Closing only hides the dialog, so its owner can still read it afterwards and decides when it
    // is destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Keys are delivered to the focused control, not to the dialog, so the filter sits on the
    // application; Qt drops it when the dialog is destroyed.
    qApp->installEventFilter(this);
}

// The first call fixes the row's place in the body: what is added to the body's layout later goes
// below it.
QHBoxLayout *DialogoVenda::linhaBotoes()
{
    if (!m_botoes) {
        m_botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(m_botoes);
    }
    return m_botoes;
}

// The action is called untested, so it must not be empty. Without a focus policy of its own the
// button leaves the caret in the field being typed.
QPushButton *DialogoVenda::botao(const QString &texto, std::function<void()> acao)
{
    auto *b = new QPushButton(texto, corpo());
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, b, [acao] { acao(); });
    linhaBotoes()->addWidget(b);
    return b;
}

QWidget *DialogoVenda::teclado(const QStringList &teclas, int colunas, std::function<void(const QString &)> acao)
{
    auto *w = new QWidget(corpo());
    auto *g = new QGridLayout(w);
    int i = 0;
    for (const QString &t : teclas) {
        auto *b = new QPushButton(t == QLatin1String("\b") ? QStringLiteral("←") : t, w);
        // The back key shows an arrow and is named tecla_apagar, but its action still receives
        // "\b".
        b->setObjectName(QStringLiteral("tecla_") + (t == QLatin1String("\b") ? QStringLiteral("apagar") : t));
        b->setFocusPolicy(Qt::NoFocus);
        // a key's caption shows whole ("Espaço", "Enter"), whatever room the keypad has
        b->setMinimumHeight(48);
        Untfuncoes::LarguraMinimaBotao(b, 56);
        QObject::connect(b, &QPushButton::clicked, b, [acao, t] { acao(t); });
        // Fills row by row: with 3 columns the thirteenth key (i = 12) lands in row 4, column 0.
        // The number of columns must not be zero.
        g->addWidget(b, i / colunas, i % colunas);
        ++i;
    }
    layoutCorpo()->addWidget(w);
    return w;
}

QWidget *DialogoVenda::tecladoNumerico(QLineEdit *ed, std::function<void()> confirmar)
{
    return teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", "\b", "0", "Limpar", "Enter"}, 3,
                   [ed, confirmar](const QString &k) {
                       // An ordinary key replaces the selection, if there is one, and passes
                       // through the field's validator. The focus returns to the field even after
                       // "Enter", so the field must still exist when the confirm action returns.
                       if (!teclaDeEdicao(ed, k, confirmar))
                           ed->insert(k);
                       ed->setFocus();
                   });
}

// Only the buttons are wired here: the Enter key needs aoConfirmar set apart. The cancel button
// calls reject directly, so aoCancelar is not run by it.
void DialogoVenda::botoesConfirmarCancelar(bool touch, std::function<void()> confirmar)
{
    if (touch) {
        botao(QStringLiteral("Confirmar"), std::move(confirmar));
        QPushButton *cancelar = botao(QStringLiteral("Cancelar"), [this] { reject(); });
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        setSaida(cancelar);
    } else {
        botao(QStringLiteral("&Confirmar [ENTER]"), std::move(confirmar));
        setSaida(botao(QStringLiteral("Cancela&r [ESC]"), [this] { reject(); }));
    }
}

void DialogoVenda::codigosDeMenu(bool digitos)
{
    // The screen's filter is copied before aoTecla is replaced. Assigning aoTecla after this call
    // would drop the menu's digits.
    auto daTela = aoTecla;
    aoTecla = [this, daTela, digitos](int key, const QString &texto) {
        if (digitos && TMenuPadrao::TeclaMenu(this, key))
            return true;
        return daTela && daTela(key, texto);
    };
    // Replaces any confirm action set before; the focused button is pressed only when the menu did
    // not take the Enter.
    aoConfirmar = [this] {
        if (!TMenuPadrao::EnterMenu(this))
            (void)Untfuncoes::PressionarBotaoFocado(this);
    };
}

// Keys are recognised by their exact text, so a renamed "Limpar" key would be typed into the field
// as a word.
bool DialogoVenda::teclaDeEdicao(QLineEdit *ed, const QString &tecla, const std::function<void()> &confirmar)
{
    if (tecla == QLatin1String("Limpar"))
        ed->clear();
    else if (tecla == QLatin1String("\b"))
        apagarUltimo(ed);
    else if (tecla == QLatin1String("Enter"))
        confirmar();
    else
        return false;
    return true;
}

void DialogoVenda::apagarUltimo(QLineEdit *ed)
{
    if (ed->hasSelectedText() && ed->inputMask().isEmpty()) {
        // Read before deselect, which forgets it. With "150" fully selected the caret goes to 3
        // and the back-space leaves "15".
        const int fim = ed->selectionEnd();
        ed->deselect();
        ed->setCursorPosition(fim);
    }
    ed->backspace();
}

void DialogoVenda::aceitarSoDigitos(QLineEdit *ed)
{
    // The pattern also accepts an empty text, so the field can be cleared. The field owns the
    // validator.
    ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ed));
}

std::function<bool(int, Qt::KeyboardModifiers)> DialogoVenda::colarSoDigitos(QLineEdit *ed)
{
    return [ed](int key, Qt::KeyboardModifiers m) {
        // The modifiers come from keyPressEvent already reduced to Shift, Ctrl and Alt, so they
        // can match a paste binding exactly.
        if (!ed->hasFocus() || !QKeySequence::keyBindings(QKeySequence::Paste).contains(QKeySequence(QKeyCombination(m, Qt::Key(key)))))
            return false;
        static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
        // A clipboard with "12a" gives true and the paste is dropped; "123" gives false and the
        // field pastes it itself.
        return !digitos.match(QApplication::clipboard()->text()).hasMatch();
    };
}

std::function<bool(int, const QString &)> DialogoVenda::campoDigitos(QLineEdit *ed)
{
    aceitarSoDigitos(ed);
    return soDigitos(ed);
}

std::function<bool(int, const QString &)> DialogoVenda::soDigitos(QLineEdit *ed)
{
    return [ed](int key, const QString &t) {
        return ed->hasFocus() && key != Qt::Key_Backspace && t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit();
    };
}

std::function<bool(int, const QString &)> DialogoVenda::soValor(QLineEdit *ed, std::function<void(QChar)> inserir)
{
    // A digit or comma also returns true, so the field never types it a second time: what appears
    // is up to inserir. "." arrives there as ",", and "a" is consumed without a call.
    return [ed, inserir = std::move(inserir)](int key, const QString &t) {
        if (!ed->hasFocus() || key == Qt::Key_Backspace || t.size() != 1)
            return false;
        const QChar c = t.at(0) == QLatin1Char('.') ? QLatin1Char(',') : t.at(0);
        if (c.isDigit() || c == QLatin1Char(','))
            inserir(c);
        return c.isPrint();
    };
}

// Other windows' events pass here too, hence the window test. The dialog itself is left out
// because its own keys reach keyPressEvent by normal delivery and would be handled twice.
bool DialogoVenda::eventFilter(QObject *o, QEvent *e)
{
    // The dialog sees every key of its own controls first.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this
        && o != this) {
        auto *k = static_cast<QKeyEvent *>(e);
        keyPressEvent(k);
        // An accepted key stops here; an ignored one continues to the control.
        return k->isAccepted();
    }
    return DialogoMendro::eventFilter(o, e);
}

void DialogoVenda::fecharPelaBarra()
{
    cancelar();
}

void DialogoVenda::cancelar()
{
    // Tested before aoCancelar, since reject's own check would not hold back a screen's callback.
    if (saidaFechada())
        return; // no way out: the dialog waits for its choice
    if (aoCancelar)
        aoCancelar();
    else
        reject();
}

void DialogoVenda::keyPressEvent(QKeyEvent *e)
{
    // Accepted from the start, so each plain return consumes the key and only the ignore calls let
    // it through. The base handler is not called, so QDialog's own Enter and Esc handling does not
    // run from here.
    e->accept();
    // The mask leaves out the keypad modifier, so the numeric keypad's Enter still counts as a
    // plain key.
    if (const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // The dialog's own keys act only without them; the screen may take the key.
        if (aoTeclaModificada && aoTeclaModificada(e->key(), m))
            return;
        const QString texto = e->text();
        const bool caractere = texto.size() == 1 && texto.at(0).isPrint();
        // A character typed with Shift is that character: the fields' filters see it as they see
        // the plain key (a capital letter stays out of a digits-only field).
        if (m == Qt::ShiftModifier && caractere && aoTecla && aoTecla(e->key(), texto))
            return;
        // One held with Alt is a shortcut nobody has: it types nothing (a field would take the
        // letter past its filter).
        if ((m & Qt::AltModifier) && caractere)
            return;
        e->ignore();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed even with no confirm action; like Esc and F12, it is never offered to
        // aoTecla.
        if (aoConfirmar)
            aoConfirmar();
        return;
    case Qt::Key_Escape:
        cancelar();
        return;
    case Qt::Key_F12:
        Untfuncoes::MenuFiscal();
        return;
    default:
        break;
    }
    if (aoTecla && aoTecla(e->key(), e->text()))
        return;
    e->ignore();
}
