#pragma once
// "Consulta de Doações": the sales of the open cash days with their donation; a donation can be
// cancelled with a justification.
class TfrmConsDoacoes
{
public:
    static void ExibirForm();
};
