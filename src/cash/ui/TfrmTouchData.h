#pragma once
// The touch date dialog of the cash opening: a date field typed on a date keypad.
#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmTouchData : public QDialog
{
    Q_OBJECT
public:
    // True and the typed date when the operator confirmed a valid date (dd/mm/yyyy); the date
    // passed in is not shown and stays as it was otherwise.
    static bool ExibirForm(QDate &data, const QString &titulo);

    explicit TfrmTouchData(const QString &titulo, QWidget *parent = nullptr);
    QLineEdit *edData = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    // A keypad key: a digit, "Limpar", the backspace or "Enter".
    void Tecla(const QString &tecla);
    void Confirmar();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool tudoSelecionado() const;
    void digitar(QChar c);
    void apagar();
};
