#pragma once
// "CONFIGURAÇÕES MENDRO.CFG": a read-only view of the fiscal-mode settings as the central module
// holds them (loaded and checked against their digest by the module itself).
#include "kit/DialogoMendro.h"

class QLabel;
class TMDCore;

class TfrmConsMndrCFG : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConsMndrCFG();
    // Fills the labels from the module's fields.
    void Preencher(TMDCore &md);

    QLabel *lblVersaoPAF, *lblSincronismo, *lblConfVendaMesa, *lblConfVendaCartao, *lblHomologacao, *lblHomologacaoTEF, *lblTipoCupom,
        *lblTipoCupomBalcao;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
