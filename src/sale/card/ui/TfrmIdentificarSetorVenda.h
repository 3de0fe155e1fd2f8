#pragma once
// "Setor de Venda": the sector of the store where a tab card's sale happens, chosen from the
// store's sectors by name; the sector's site sale type code is what the card's sale records.
class TfrmIdentificarSetorVenda
{
public:
    // True with the chosen sector's code in SET_TVS; false (SET_TVS unchanged) when the store has
    // no sector (told) or the choice was cancelled.
    [[nodiscard]] static bool ExibirForm(int &SET_TVS);
};
