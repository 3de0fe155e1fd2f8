#pragma once
// The pages of the general settings, each file registering its own.
namespace ConfigGeral {

void RegistrarPaginasGerais();   // "Configuração I" to "Configuração IV"
void RegistrarPaginasCaixa();    // cash reports, withdrawal and PAF
void RegistrarPaginasDiversas(); // combination, composition, customer account, turnstile,
                                 // data export, security, log, communicator, header and footer, sale layout
void RegistrarPaginasVenda();    // counter, delivery, table, tab card, manual invoice, touch and mobile,
                                 // kiosk and staff consumption
void RegistrarPaginasIntegracao(); // NF-e and NFC-e, SINTEGRA, TEF, site codes, call centre, loyalty,
                                   // online ordering and donation
// Every page above.
void RegistrarPaginas();

} // namespace ConfigGeral
