#pragma once
// The notice shown while the head office's coupon service is consulted: "Verificando dados do
// Cupom na WEB.." and "Por favor, aguarde.." with a running bar, over the dimmed backdrop. On the
// kiosk (screen type "AA") its panel and the form take the kiosk's grid colour; any other screen
// keeps the design colours. The caller closes it.
#include "kit/DialogoMendro.h"

class QProgressBar;

class TfrmWSMensConsServ : public DialogoMendro
{
    Q_OBJECT
public:
    explicit TfrmWSMensConsServ(const QString &ps_TipoTela, QWidget *parent = nullptr);

    // Shows the notice for the screen type without waiting (one at a time: an open one goes first).
    static void ExibirForm(const QString &ps_TipoTela);
    // Closes the open notice, and with it the dimmed backdrop; nothing when none is open.
    static void Fechar();
    static TfrmWSMensConsServ *aberta();

    QWidget *pnlBack;
    QProgressBar *pbProgresso;
};
