#pragma once
// The general routines, split by theme.
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
