#pragma once
// "Configuração de TRP por Produto": the three production terminals of each product of a store,
// one product group at a time or all, set one by one in the grid or on the whole list
// ("Avançado"). The per-terminal screen's grid and keys, on the products' own table.
#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"

class TfrmConfigTRPProduto : public TfrmConfigTRPPDV
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigTRPProduto(QWidget *parent = nullptr);
};
