#pragma once
// "Tela de Produção": the open orders of this terminal's production terminal as cards, oldest
// first; touching a card (or moving to it with the arrows) selects it, "Concluir [Enter]" marks it
// done, and the list is read again every few seconds and by "Atualizar [F5]".
#include "production/TelaProducao.h"
#include "kit/DialogoMendro.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class TfrmTouchTRP : public DialogoMendro
{
    Q_OBJECT
public:
    // Opens the display of the production terminal; tells why when it cannot.
    static void ExibirForm(int TRP_CODIGO);
    // The display of the terminal this sale terminal shows (CADPDV.PDV_TRP).
    static void ExibirFormDoPDV();

    TfrmTouchTRP(Producao::TelaProducao &tela, QWidget *parent = nullptr);

    QListWidget *lstPedidos;
    QLabel *lblResumo;
    QPushButton *btnConcluir, *btnAtualizar, *btnSair;
    QTimer *tmrAtualizar;

    void Atualizar();
    void Concluir();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void preencher();
    Producao::TelaProducao &m_tela;
};

// The main menu's "Tela de Produção", shown on a terminal that shows a production terminal.
void RegistrarMenuProducao();
