#pragma once
// The waiter goals page: the address of the goals service's page for this store and the logged-in
// operator, and whether the table map offers its link. The goals service publishes each waiter's
// sales goals and results; only the address is ours.
#include <QString>

namespace ResultadosGarcom {

struct Pagina
{
    QString Titulo;   // the link's caption, of the default store
    QString Endereco; // base + "?rede=" + network + "&loja=" + store + "&operador=" + CPF
};

// The address from its parts: the store's code at the service read as a number (0 when none) and
// written with at least 2 digits, the operator's CPF reduced to its digits, read as a number and
// written with at least 11 digits.
QString MontarEndereco(const QString &Base, const QString &Rede, const QString &LojaSite, const QString &Cpf);

// Reads the settings (the caption of the default store, the address and the network of the
// current store), the store's code at the service and the operator's CPF, and builds the page.
// A missing setting or row reads as empty.
Pagina MontarURL();

// The caption of the waiter-results link: the default store's CFG_MOBMETALEGENDALINK.
QString Legenda();

// The waiter-results link on a waiter terminal's map: the store's CFG_MOBMETAEXIBIRLINK is "S".
bool ExibirLink();

} // namespace ResultadosGarcom
