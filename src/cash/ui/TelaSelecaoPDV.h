#pragma once
// What the reduction and closing screens share: the PDV search and the situation panel.
#include <QString>

namespace TelaSelecaoPDV {

// The store's terminals in the search dialog ("Consulta de PDV"); the chosen PDV_CODIGO, or
// empty when none was chosen.
QString ConsultarPDV();
// The PDV situation panel, or a plain word that it is not available in this build.
void PainelSituacao();

} // namespace TelaSelecaoPDV
