#pragma once
// The store's registered discounts (CADDESCONTO): a name, a value or a percentage, whether
// granting it needs a supervisor, whether it is active. The rules of the registration screen
// "Cadastro de Desconto" without its widgets: read, check, insert (a code another terminal took
// meanwhile moves on to the next), update, delete, each with its audit row and the store's code
// counter kept in step.
#include "core/Currency.h"

#include <QString>

class TMDCore;

namespace CadDesconto {

struct Desconto
{
    int DSC_CODIGO = 0;
    QString DSC_DESCRICAO;
    QString DSC_TIPO = QStringLiteral("V"); // "V" value, "P" percentage
    Currency DSC_VALOR;
    bool DSC_AUTGER = true;
    bool DSC_ATIVO = true;
};

// Which field a refusal points at.
enum class Campo { Nenhum, Descricao, Valor, Tipo };

[[nodiscard]] bool Carregar(TMDCore &m, int Loja, int Codigo, Desconto &d, bool &Encontrado);
// The first refusal of the save ("" when the discount may be saved) and the field to focus.
QString Validar(const Desconto &d, Campo &campo);
// Stores the discount under its code or, when another terminal took it, the next free one
// (d.DSC_CODIGO then holds the code used). False when the database refused it (told).
[[nodiscard]] bool Incluir(TMDCore &m, int Loja, Desconto &d);
[[nodiscard]] bool Alterar(TMDCore &m, int Loja, const Desconto &d);
// The counter follows the highest code left, so a deleted last code is proposed again.
[[nodiscard]] bool Excluir(TMDCore &m, int Loja, const Desconto &d);

} // namespace CadDesconto
