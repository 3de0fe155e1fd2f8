#pragma once
// "FINALIZADORES": the menu of the payment methods, their printer and NFC-e names, the payment-form
// suggestions, the currencies, the card administrators and the type settings.
#include "kit/TMenuPadrao.h"

class TfrmMenuFinalizadores : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmMenuFinalizadores(QWidget *parent = nullptr);
};
