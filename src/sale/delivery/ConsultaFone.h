#pragma once
// The customer look-up by phone that starts a delivery order, without a widget: the touch rule
// (exact match first; in the order-taking mode an unknown phone registers the customer) and the
// keyboard rule, each ending in one outcome the dialogs act on. The customer search and the quick
// registration are reached through TelasCliente; messages through the prompt interface.
#include <QString>

namespace ConsultaFone {

enum class Resultado
{
    Vazio,         // nothing typed: told, the field keeps its text
    NaoEncontrado, // told (or the search was left): the field is emptied
    ForaArea,      // outside the store's trade area: told
    Encontrado,    // the customer's code is in CLI_CODIGO
};

struct Resposta
{
    Resultado resultado = Resultado::NaoEncontrado;
    int CLI_CODIGO = 0;
};

// The touch dialog's confirmation. With Incluir an unregistered phone opens the quick
// registration with the phone filled in.
[[nodiscard]] Resposta Touch(const QString &Fone, bool Incluir);
// The keyboard dialog's "Consultar [F2]".
[[nodiscard]] Resposta Teclado(const QString &Fone);
// The customer's phone (the searches put it in the field); empty when none.
QString FoneCliente(int CLI_CODIGO);

} // namespace ConsultaFone
