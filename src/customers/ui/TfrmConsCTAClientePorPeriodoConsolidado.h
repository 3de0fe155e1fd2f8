#pragma once
// "CONTA CLIENTE - POR PERÍODO DETALHADO": one customer's account over a period, day by day.
class TfrmConsCTAClientePorPeriodoConsolidado
{
public:
    static void Exibirform();
};
