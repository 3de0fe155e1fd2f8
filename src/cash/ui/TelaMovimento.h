#pragma once
// What the keyboard withdrawal and supply screens share: the title bar with its clock, the card
// with the number and history fields, the row of buttons and the footer with its message. The
// rules stay in TmdSangria / TmdSuprimento.
#include "cash/ui/TelaMovimentoBase.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TelaMovimento : public TelaMovimentoBase
{
    Q_OBJECT
public:
    TelaMovimento(const QString &nome, const QString &legenda, const QString &titulo, QWidget *parent = nullptr);

    QLineEdit *edControle;
    QLineEdit *edHistorico;
    QPushButton *btConsultar;
    QPushButton *btIncluir;
    QPushButton *btSalvar;
    QPushButton *btnFechar;
    QLabel *lbCancelada;

    // Opens a withdrawal or supply screen full screen.
    template <class Tela> static void exibir()
    {
        Tela frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.exec();
    }

protected:
    // The card's grid: rows 0 and 1 hold the number and the history; a screen adds from row 2.
    QGridLayout *grade() const { return m_grade; }
    QVBoxLayout *ficha() const { return m_ficha; }
    QWidget *cartao() const { return m_cartao; }
    QLabel *rotulo(const QString &texto);
    void setRodape(const QString &texto);
    // History editable (new entry) or read-only (shown or waiting for a number).
    void historicoEditavel(bool sim);
    // The buttons, the number and history fields and the footer after the rules moved on.
    void mostrarMovimento(bool estornado);
    // Enter in the number field, "Incluir", look-up and the rest, told by each screen.
    virtual void entrarControle() = 0;
    virtual void analisar(bool perguntar) = 0;
    // The look-up of the numbers of the date; a chosen one is shown.
    void consultar();
    virtual void finalizar() = 0;
    // "Cancelar": the rules drop the entry and the number field starts again.
    void cancelar() override;
    // Esc outside the number and history fields.
    virtual void escapeOutro() {}
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QGridLayout *m_grade;
    QVBoxLayout *m_ficha;
    QWidget *m_cartao;
};
