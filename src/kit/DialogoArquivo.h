#pragma once
// The program's file dialog: the toolkit's own (never the desktop's), inside the program's frame
// over the dimmed screen, inside the screen, belonging to the window at work
// (Untfuncoes::JanelaAtiva); when it closes the keyboard goes back to the field that had it. The
// kit fills Untfuncoes::GanchosArquivo::escolher with it at start, so every layer reaches it
// through core/EscolhaArquivo.h.
#include "core/EscolhaArquivo.h"

namespace Untfuncoes {

// The path chosen, empty when the operator gave up.
QString EscolherArquivoNaTela(const PedidoArquivo &Pedido);

} // namespace Untfuncoes
