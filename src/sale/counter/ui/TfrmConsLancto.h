#pragma once
// Read-only list of the items launched in a sale, with its total.
class TfrmConsLancto
{
public:
    static void ExibirForm(int VEN_CONTROLE);
};

class TfrmTouchConsLancto
{
public:
    // cModo 'C' or 'F' loads the sale of the cash date first and shows its cancelled ('C') or
    // its other ('F') items; any other value shows the open sale.
    static void ExibirForm(char cModo, int VEN_CONTROLE);
};
