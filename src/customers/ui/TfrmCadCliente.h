#pragma once
// "Cadastro de Cliente": a customer registered or changed without leaving the sale.
#include "sale/model/TelasCliente.h"

class TfrmCadCliente
{
public:
    // True when the customer was saved; only then are code, kind, name, phone and document written back.
    [[nodiscard]] static bool ExibirForm(TelasCliente::Cadastro &c);
};
