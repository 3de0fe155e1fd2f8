#pragma once
// The journal's text: an enciphered digest line, then name=value lines.
#include "core/journal/Untmd_journal.h"

namespace ControleOperacaoTexto {

QString gerar(const Untmd::tDadosControleOperacao &dados);
// False when the text is not a whole journal or its digest does not match.
bool ler(const QString &texto, Untmd::tDadosControleOperacao &dados);

} // namespace ControleOperacaoTexto
