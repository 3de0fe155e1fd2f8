#pragma once
// "Consulta de Cliente": the store's customers by name, phone or document; the operator moves
// through the list by typing and picks one, or registers a new one.
#include "sale/model/TelasCliente.h"

class TfrmConsCliente
{
public:
    // True when a customer was chosen: its code, phone and document.
    [[nodiscard]] static bool ExibirForm(const TelasCliente::Consulta &c, int &CLI_CODIGO, QString &CLI_FONE, QString &DOC_DOCUMENTO);
};
