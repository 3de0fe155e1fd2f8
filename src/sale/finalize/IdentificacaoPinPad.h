#pragma once
// The consumer's CPF typed on the PIN pad of the interactive card clients, for the fiscal
// document's identification: asked through the dedicated card library (and confirmed by the
// consumer on the PIN pad) or through SiTef (which confirms it itself), checked, asked again
// while invalid. The identification screen with
// one button per document kind (TfrmIdentificarClientePinPad) runs it for the kind "CPF".
#include <QString>

class TDadosDTef;
class TDadosSiTef;

namespace IdentificacaoPinPad {

// The terminal captures the consumer's document on the PIN pad (the store's card setting) and
// works with an interactive card client (the dedicated library or SiTef).
[[nodiscard]] bool ClienteInterativo();
// The pin-pad action: true with the CPF's digits when the consumer typed and confirmed a valid
// one; false when the PIN pad gave up, the consumer cancelled or no interactive client is in use
// (the wait box is closed then and the screen stays as it was).
[[nodiscard]] bool CapturarCPF(TDadosDTef *Dedicado, TDadosSiTef *SiTef, QString &CPF);
// The confirmation text shown on the PIN pad: ddd.ddd.ddd-dd padded to 16, then "CONFIRMA?".
QString TextoConfirmacao(const QString &CPF);

} // namespace IdentificacaoPinPad
