#pragma once
// "Consulta de Suprimento e Sangria": picks one supply or withdrawal of the current opening.
#include <QDialog>

class QTableWidget;

class TfrmConsSuprSangria : public QDialog
{
    Q_OBJECT
public:
    // Tipo "SUP" or "SAN". Numero is set to 0 first; true with the chosen number.
    static bool ExibirForm(const QString &Tipo, int &Numero);

    explicit TfrmConsSuprSangria(const QString &Titulo, QWidget *parent = nullptr);
    QTableWidget *grdCons;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
