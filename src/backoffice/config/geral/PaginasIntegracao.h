#pragma once
// The electronic-invoice, SINTEGRA, TEF, site sale-type code, call-centre, loyalty,
// online-ordering and donation pages of the general settings.
#include "backoffice/config/geral/ConfigGeral.h"

namespace ConfigGeral {

void RegistrarPaginasIntegracao();

// The dialogs of the certificate's and the loyalty transfer's buttons, set by the screen's unit
// (the pages stay widget-free); unset, the buttons do nothing.
extern std::function<void(Edicao &, QWidget *)> gDialogoCertificado;
extern std::function<void(Edicao &, QWidget *)> gDialogoEnvioDotz;

// The digital certificate's fields and its "Selecionar Certificado" button, on the PAF page.
void acrescentarCertificado(Pagina &paf);

// The store issues NFC-e or SAT: the NFC-e pages are open and their save checks run.
bool lojaNFCe();

// A sale type code of the store, of the given kind, active; none when it is not there.
std::optional<QString> tipoVendaAtivo(int loja, int tipo, const QString &codigo);

// A justification of the store and its kind ("J", "C"); none when it is not there.
std::optional<QString> tipoJustificativa(int loja, const QString &codigo);

} // namespace ConfigGeral
