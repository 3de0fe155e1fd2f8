#pragma once
// The touch-screen and PDA configuration menu ("Venda Orientada"): touch groups, the products of
// each group and the products' touch settings.
#include "kit/TMenuPadrao.h"

class TfrmMenuTouchPDA : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmMenuTouchPDA(QWidget *parent = nullptr);
};
