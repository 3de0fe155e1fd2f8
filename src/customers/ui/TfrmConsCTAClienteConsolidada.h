#pragma once
// "Consulta Conta Cliente Consolidada": everything a customer's open accounts hold, or one
// account's when opened on it.
class TfrmConsCTAClienteConsolidada
{
public:
    // Customer and account both above 0: that account, shown at once and not switchable.
    static void Exibirform(int CLI_CODIGO = 0, int VCL_CONTROLE = 0);
};
