#pragma once
// Titles of the message boxes that many screens and routines share, defined once for the
// whole package (a unity build puts several files in one unit, so each may not keep a copy).
#include "core/Untfuncoes_dialog.h"

#include <QString>

inline const QString kAtencao = QStringLiteral("ATENÇÃO");
// The waiting box of the longer routines.
inline const QString kAguardeProcessando = QStringLiteral("Aguarde, processando...");

namespace Avisos {

// A message box titled "ATENÇÃO".
inline void aviso(const QString &texto) { Untfuncoes::Mensagem(kAtencao, texto); }

} // namespace Avisos
