#pragma once
// "Cartões Conjuntos": the cards joined under the main card of a sale, as tiles. Shown only when
// the sale has joined cards.

class TfrmCartaoConjunto
{
public:
    // The joined cards of that sale of the cash date; true when there were any (and they were shown).
    static bool ExibirForm(int VEN_CONTROLE);
};
