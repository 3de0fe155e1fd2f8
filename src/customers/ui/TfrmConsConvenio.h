#pragma once
// "Consulta de Convênio": the store's agreements by name, to pick one.
class TfrmConsConvenio
{
public:
    // True when an agreement was chosen (its code in CodigoConvenio); false on a cancel, or after
    // "Não há nenhum convênio cadastrado." when the store has none (the code untouched).
    [[nodiscard]] static bool ExibirForm(int &CodigoConvenio);
};
