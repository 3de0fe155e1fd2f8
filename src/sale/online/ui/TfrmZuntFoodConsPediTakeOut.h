#pragma once
// "Expedição de Pedido" / "Consulta de Pedidos Take Out": the take-out orders of the online-ordering
// platform in the open cash days, filtered by situation and sorted, each opened on the order
// details screen to mark it ready or hand it over.
class TfrmZuntFoodConsPediTakeOut
{
public:
    static void ExibirForm();
};
