#pragma once
// "Selecione a data": the keyboard date dialog of the cash opening.
#include <QDate>
#include <QDialog>

class QLineEdit;

class TfrmData : public QDialog
{
    Q_OBJECT
public:
    // True and the chosen date when the operator confirmed a valid date; the date passed in is
    // not shown and stays as it was on cancel.
    static bool ExibirForm(QDate &Data);

    explicit TfrmData(QWidget *parent = nullptr);
    QLineEdit *dedData = nullptr;
    void Confirmar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
