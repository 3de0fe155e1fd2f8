#pragma once
// "Comunicação Programa Fidelidade - ZUNT": the cash dates that still have sales pending for the
// loyalty programmes, resent for the dates ticked.
namespace TfrmQurmComu {

// True when the screen closed after starting a resend.
bool ExibirForm();

} // namespace TfrmQurmComu
