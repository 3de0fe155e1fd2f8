#pragma once
// "Selecione o PDV": the keyboard choice of a terminal (the day closing of a 24-hour store), and
// its touch twin TfrmTouchPDV. The checks of the typed terminal are SelecaoPDV's.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmPDV : public QDialog
{
    Q_OBJECT
public:
    // True with the chosen terminal in PDV. ConsPDVaberto enables the list of terminals with an
    // open day; Tag 4 shows the help button of the title bar.
    static bool ExibirForm(int &PDV, bool ConsPDVaberto, int Tag);

    TfrmPDV(bool ConsPDVaberto, int Tag, QWidget *parent = nullptr);
    QLineEdit *cedCodigo = nullptr;
    QPushButton *btnConsultar = nullptr, *btnConsPDVAberto = nullptr, *btnConfirmar = nullptr, *btnSair = nullptr;
    int pdv = 0;
    void Confirmar();
    void Consultar();
    void ConsultarAbertos();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class TfrmTouchPDV : public QDialog
{
    Q_OBJECT
public:
    static bool ExibirForm(int &PDV, const QString &Titulo, bool ConsPDVaberto, int Tag);

    TfrmTouchPDV(const QString &Titulo, bool ConsPDVaberto, QWidget *parent = nullptr);
    QLineEdit *edPDV = nullptr;
    QPushButton *btnConsPDVAberto = nullptr, *btnConfirmar = nullptr, *btnSair = nullptr;
    int pdv = 0;
    // A key of the keypad: a digit, "Limpar", the back key or "Enter".
    void Tecla(const QString &Tecla);
    void Confirmar();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
