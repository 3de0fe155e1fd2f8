#pragma once
// The general routines, split by theme.
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_csv.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_files.h"
#include "core/Untfuncoes_ini.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_sql.h"
#include "core/Untfuncoes_system.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
