#pragma once
// Import of an open pre-sale into the sale being entered, by its number typed or picked from the
// list of open pre-sales: the keyboard dialogs and their touch twins. The sale type is 1 (counter)
// or 2 (delivery).
class TfrmConsPreVenda
{
public:
    // True when the operator picked a pre-sale, whose shown number is returned.
    [[nodiscard]] static bool ExibirForm(int &PRV_CONTROLE, short VEN_TIPOVENDA);
};

class TfrmTouchConsPreVenda
{
public:
    [[nodiscard]] static bool ExibirForm(int &PRV_CONTROLE, short VEN_TIPOVENDA);
};

class TfrmImportarPreVenda
{
public:
    // True when a pre-sale was imported into the open sale.
    [[nodiscard]] static bool ExibirForm(unsigned char TipoVenda);
    // Hands both import dialogs to the sale modes outside the counter.
    static void Registrar();
};

class TfrmTouchImportarPreVenda
{
public:
    [[nodiscard]] static bool ExibirForm(unsigned char TipoVenda);
};
