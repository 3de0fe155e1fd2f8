#pragma once
// "ADMINISTRATIVO": the dedicated card client's administrative functions (a payment's
// cancellation, the reprint of the last card receipt, the prize redemption). Each button runs
// its function on a client created for the occasion, which prints what it has to print.
#include "kit/TMenuPadrao.h"

class TfrmAdmTefDirecao : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmAdmTefDirecao(QWidget *parent = nullptr);

    // The three functions, as the buttons run them.
    static void Cancelamento();
    static void Reimpressao();
    static void ResgatePremio();
};

extern TfrmAdmTefDirecao *frmAdmTefDirecao;
