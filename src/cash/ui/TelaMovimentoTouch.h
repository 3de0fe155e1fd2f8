#pragma once
// What the touch withdrawal and supply screens share: three panels shown one at a time (the
// number, the history, the amounts), each with its own on-screen keypad, and the main buttons under
// them. The rules stay in TmdSangria / TmdSuprimento; each screen tells what its panels' keys do.
#include "cash/ui/TelaMovimentoBase.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

class TelaMovimentoTouch : public TelaMovimentoBase
{
    Q_OBJECT
public:
    enum class Painel { Controle, Historico, Valor };

    TelaMovimentoTouch(const QString &nome, const QString &legenda, const QString &titulo, QWidget *parent = nullptr);

    QStackedWidget *pnlPaineis;
    QWidget *pnlControle;
    QWidget *pnlHistorico;
    QWidget *pnlValor;
    QLineEdit *edControle;
    QLineEdit *edControle2; // the number, repeated while the history or amounts are shown
    QLineEdit *edHistorico;
    QPushButton *btConsultar;
    QPushButton *btIncluir;
    QPushButton *btnFechar;
    QPushButton *btConfirmarHistorico;
    QLabel *lbCancelada;

    Painel painel() const;
    // A key of a panel's keypad, as a touch gives it ("7", ",", "Enter", "Limpar", "⌫", "Espaço").
    void teclar(Painel p, const QString &tecla);

    // Opens the screen full screen.
    template <class Tela> static void exibir()
    {
        Tela frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.exec();
    }

protected:
    // Shows a panel, edControle2 beside the history and amounts, and the focus on its field.
    void mostrarPainel(Painel p);
    // The buttons, fields and footer after the rules moved on (the panel stays).
    void mostrarMovimento(bool estornado);
    // The amount panel's column, filled by each screen.
    QVBoxLayout *colunaValor() const { return m_colunaValor; }
    // A numeric keypad for the amount panel: digits, "," and the given extra keys.
    QWidget *tecladoValor(const QStringList &extras);
    // The amount editor: keys of a physical keyboard go through the keypad's rules.
    void usarEditorValor(QLineEdit *e);
    // The history panel's buttons row, after "Confirmar".
    void adicionarBotaoHistorico(QPushButton *b);
    static QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome);

    // The number panel shown: rolls back an entry left and proposes the next number.
    virtual void entrarControle() = 0;
    // The number panel's "Enter".
    virtual void enterControle() = 0;
    virtual void incluir() = 0;
    // A chosen number of the look-up.
    virtual void consultado(int numero) = 0;
    // The history panel's "Confirmar" (and the letter keypad's "Enter").
    virtual void confirmarHistorico() = 0;
    // A key of the amount panel's keypad.
    virtual void teclaValor(const QString &tecla) = 0;
    // Esc on the history or amount panel.
    virtual void escapeHistorico() = 0;
    virtual void escapeValor() {}
    virtual void teclaF5() {}

    void consultar();
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void teclaControle(const QString &tecla);
    void teclaHistorico(const QString &tecla);
    QVBoxLayout *m_colunaValor;
    QLayout *m_botoesHistorico;
    QLineEdit *m_editorValor = nullptr;
    QWidget *m_linhaControle2;
};
