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

class Edicao;
// The example of the scale label on "Configuração II", one character a cell (13): "C" the
// product code's digits, "Q" (quantity model) or "T" (total) the second field's, written after
// the code; "2???????????X" while one of the five positions is blank.
QString ExemploEtiqueta(const Edicao &e);
inline constexpr int kCelulasEtiqueta = 13;
// The inner group of the label's second field, captioned after the chosen model.
inline constexpr const char *kGrupoQtdeTotal = "grpQtdeTotal";

} // namespace ConfigGeral
