#pragma once
// What every withdrawal and supply screen shares, keyboard or touch: the look, the footer with
// its message and the fiscal-menu button, the rules it shows (TmdSangria / TmdSuprimento), the
// keys common to both (F4 reversal, F6 "Cancelar", F12 fiscal menu, Alt+G drawer) and a close
// from the window frame that drops the entry.
#include <QDialog>

class CashMovementEntry;
class QKeyEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;

class TelaMovimentoBase : public QDialog
{
    Q_OBJECT
public:
    QPushButton *btExcluir = nullptr;
    QPushButton *btCancelar = nullptr;
    QLabel *lbRodape = nullptr;

protected:
    // ModoGaveta: how the screen's Alt+G opens the drawer ("D" keyboard, "TS" touch).
    TelaMovimentoBase(const QString &ModoGaveta, QWidget *parent);
    static QString folhaEstilo();
    // The screen's rules and its kind for the look-up ("SAN", "SUP"); told once by each screen.
    void usarMovimento(CashMovementEntry &regras, const QString &tipoConsulta);
    char modo() const;
    CashMovementEntry &movimento() const { return *m_movimento; }
    const QString &tipoConsulta() const { return m_tipoConsulta; }
    // The footer's message line and bar, added at the end of the screen's column.
    void adicionarRodape(QVBoxLayout *coluna);
    virtual void estornar() = 0;
    virtual void cancelar() = 0;
    // F4, F6, F12 and Alt+G; false for any other key.
    bool teclaComum(QKeyEvent *e);
    // "Fechar" / "Sair": closes, leaving the entry as the rules hold it.
    void fechar();
    void reject() override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_modoGaveta;
    QWidget *m_pnlRodape = nullptr;
    bool m_fechando = false;
    CashMovementEntry *m_movimento = nullptr;
    QString m_tipoConsulta;
};
