#pragma once
// "Consulta Conta Cliente - Consumo do Dia": what the customers with an open account consumed
// and paid on one day, one customer or all.
class TfrmConsCTAClienteDoDia
{
public:
    static void Exibirform();
};
