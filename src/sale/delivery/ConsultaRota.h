#pragma once
// The courier's route from the store to a customer: the two addresses read from the store's and
// the customer's rows and written into a map service's directions link, which the shell opens in
// the default web browser (the hook the delivery screens fill). The order lists, the dispatch
// screens and the customer registration offer it on a route button of their own.
#include "core/Gancho.h"

#include <QString>

namespace ConsultaRota {

// The link from the store to the customer (a customer code of 0 or less: the address given, with
// its city's code, for a customer not registered yet; a registered customer's street is replaced
// by the given one when that is not blank), cut to 259 characters. Empty, after the message
// saying which address is missing, when the store's or the customer's street or city is blank.
QString Link(int CLI_CODIGO, int CID_CODIGO = 0, const QString &Endereco = {}, const QString &Numero = {}, const QString &Bairro = {});
// Opens the link in the browser; false when no link (told) or the browser was not reached.
bool ConsultarRota(int CLI_CODIGO, int CID_CODIGO = 0, const QString &Endereco = {}, const QString &Numero = {},
                   const QString &Bairro = {});

struct Ganchos
{
    static constexpr const char *Registro = "ConsultaRota::Ganchos";
    // The default web browser on the link; true when it was handed over.
    Gancho<bool(const QString &Link)> AbrirLink{Registro, "AbrirLink"};
    static Ganchos &instancia();
};

} // namespace ConsultaRota
