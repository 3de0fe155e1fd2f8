#pragma once
// "Redução Z": the printer's own view of the day (its date, movement date, last reduction, open
// day, pending reduction) before the Z reduction, with "Sim [F5]" / "Não [ESC]"; or, in
// information mode, the same data with "OK".
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TfrmMensagemReducaoZ : public QDialog
{
    Q_OBJECT
public:
    // True when the dialog closed with yes.
    static bool ExibirForm(bool Confirmacao);

    explicit TfrmMensagemReducaoZ(bool Confirmacao, QWidget *parent = nullptr);
    // Reads the printer and fills the panels and the message.
    void Carregar();

    QLabel *pnDataECF, *pnDtMovimento, *pnDtUltimaZ, *pnDiaAberto, *pnZPendente;
    QLabel *lblMsgECF, *pnlBgMensagem;
    QPushButton *btnSim, *btnNao, *btOK;
    QTimer *tmHora;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_confirmacao;
    QWidget *m_titulo;
};
