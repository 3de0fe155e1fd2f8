#pragma once
// "Consulta Conta Cliente POR PERÍODO": the account statement of one customer, or of all, over a
// range of cash dates; or of one settled account over all its dates.
class TfrmConsCTAClientePorPeriodo
{
public:
    // Customer and account both above 0: that settled account, shown at once.
    static void Exibirform(int CLI_CODIGO = 0, int VCL_CONTROLE = 0);
};
