#pragma once
// Keyboard product search of the counter sale: every active price level of the store's active
// products, searched by description, code or bar code as the operator types. The rows are read
// once with bound parameters; typing only narrows them in memory.
class TfrmConsProduto
{
public:
    // True, with the chosen product and price level, when the operator confirmed a row.
    static bool ExibirForm(int &PRO_CODIGO, int &PNI_NIVEL);
};
