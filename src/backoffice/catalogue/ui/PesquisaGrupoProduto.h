#pragma once
// The product group search of the catalogue screens ("Consulta de Grupo de Produto").
#include <QString>
#include <optional>

// A group of the store chosen in the search dialog (only the active ones with `somenteAtivos`);
// its code, or nothing when the dialog was left without a choice.
std::optional<QString> PesquisarGrupoProduto(int loja, bool somenteAtivos);
