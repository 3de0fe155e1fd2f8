#pragma once
// The dialogs of the counter's closing without the payment screen (TmdBalcao::FinalizarVendaDireta),
// registered on the counter's hooks by RegistrarTelasBalcao.
void RegistrarDialogosFinalizacaoDireta();
