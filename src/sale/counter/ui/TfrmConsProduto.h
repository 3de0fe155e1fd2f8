#pragma once
// Keyboard product search of the counter sale: every active price level of the store's active
// products, searched by description, code or bar code as the operator types. The rows are read
// once with bound parameters; typing only narrows them in memory.
#include <memory>

class TfrmPesquisar;

class TfrmConsProduto
{
public:
    // True, with the chosen product and price level, when the operator confirmed a row.
    [[nodiscard]] static bool ExibirForm(int &PRO_CODIGO, int &PNI_NIVEL);
    // The search dialog with its rows read, not shown yet; null (said) when nothing can be read.
    static std::unique_ptr<TfrmPesquisar> Criar();
};
