#pragma once
// The frame of the sale's small dialogs (counter and payment step): the program's dialog with Enter/Esc/F12 keys
// (acting only without Shift, Ctrl or Alt), an optional touch keypad and a button row. The screen
// sees its keys first, those held with Shift, Ctrl or Alt too (aoTeclaModificada). A character
// typed with Shift is a character: the screen's aoTecla (its fields' filters) sees it as it sees
// the plain key, so a field that refuses letters refuses capitals too; one held with Alt is a
// shortcut, never typed into a field. Esc and the title bar's close do nothing while the
// dialog's way out (setSaida, the "Cancelar" of botoesConfirmarCancelar) is disabled.
#include "kit/DialogoMendro.h"

#include <QStringList>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

class DialogoVenda : public DialogoMendro
{
public:
    explicit DialogoVenda(const QString &titulo, QWidget *parent = nullptr);

    std::function<void()> aoConfirmar; // Enter
    std::function<void()> aoCancelar;  // Esc and the title bar's close (default: reject)
    // Other keys, before the focused control; true when handled (a field's filter answers true
    // for a character it refuses). Also the characters typed with Shift that aoTeclaModificada
    // did not take.
    std::function<bool(int key, const QString &texto)> aoTecla;
    // Keys held with Shift, Ctrl or Alt (Alt+G opening the drawer), before the focused control;
    // true when handled; the modifiers are those held, exactly (compare them whole: Ctrl+Alt+G is
    // not Alt+G). A key nobody takes goes on to the control, except a character held with Alt.
    std::function<bool(int key, Qt::KeyboardModifiers modificadores)> aoTeclaModificada;

    QPushButton *botao(const QString &texto, std::function<void()> acao);
    // A touch keypad whose keys go to `acao` ("0".."9", ",", "Limpar", "\b" for back-space...).
    QWidget *teclado(const QStringList &teclas, int colunas, std::function<void(const QString &)> acao);
    QHBoxLayout *linhaBotoes();
    // The digits keypad (back-space, "Limpar", "Enter") typing into `ed`; "Enter" runs `confirmar`.
    QWidget *tecladoNumerico(QLineEdit *ed, std::function<void()> confirmar);
    // The Confirm/Cancel row: touch captions (cancel named btnCancelar) or the keyboard ones.
    void botoesConfirmarCancelar(bool touch, std::function<void()> confirmar);

    // A menu of MendroBtnMenu buttons on this dialog (the card menus): digits typed reach a button
    // by its code and Enter presses the focused one, as on the menus of TMenuPadrao; `digitos`
    // off leaves the digits alone (homologation). Set after the screen's own aoTecla, which then
    // sees the other keys.
    void codigosDeMenu(bool digitos = true);

    // A keypad key's effect on its field: "Limpar" empties it, "\b" erases one character (see
    // apagarUltimo) and "Enter" runs `confirmar`; false for any other key, which the caller types in.
    static bool teclaDeEdicao(QLineEdit *ed, const QString &tecla, const std::function<void()> &confirmar);
    // A keypad's back key: the character before the caret goes, never a whole selection, so a
    // value proposed selected loses its last character and not all of it. A masked field keeps
    // the field's own back-space.
    static void apagarUltimo(QLineEdit *ed);
    // For aoTecla: while `ed` has the focus, printable keys other than digits are dropped.
    static std::function<bool(int key, const QString &texto)> soDigitos(QLineEdit *ed);
    // A field that holds only digits whatever reaches it: a paste (Ctrl+V, Shift+Insert, the
    // context menu) or a keypad's insertion with anything else is refused whole. Keys are the
    // dialog's filter's (soDigitos), which drops them before the field sees them.
    static void aceitarSoDigitos(QLineEdit *ed);
    // For aoTeclaModificada: while `ed` has the focus, a keyboard paste (Ctrl+V, Shift+Insert) of
    // anything but digits is dropped whole; a field whose own keypad types letters keeps them.
    static std::function<bool(int key, Qt::KeyboardModifiers modificadores)> colarSoDigitos(QLineEdit *ed);
    // soDigitos for aoTecla, and the field made digits-only against pastes too.
    static std::function<bool(int key, const QString &texto)> campoDigitos(QLineEdit *ed);
    // For an amount field: a digit or the decimal comma (a point typed counts as the comma) goes
    // to `inserir`; any other printable key is dropped; the rest reach the field as usual.
    static std::function<bool(int key, const QString &texto)> soValor(QLineEdit *ed, std::function<void(QChar)> inserir);

protected:
    void fecharPelaBarra() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QHBoxLayout *m_botoes = nullptr;
    // Esc and the title bar's close: what the dialog says, unless its way out is disabled.
    void cancelar();
};
