#pragma once
// The counter's own dialogs of its closing without the payment screen (TmdBalcao::FinalizarVendaDireta),
// on top of the payment screens' ones, registered on the counter's hooks by RegistrarTelasBalcao.
void RegistrarDialogosFinalizacaoDireta();
