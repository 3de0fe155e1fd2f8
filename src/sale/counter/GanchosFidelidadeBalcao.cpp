/*
 * Applies the hook registration macro to the counter's loyalty hooks.
 */
#include "sale/counter/GanchosFidelidadeBalcao.h"

MENDRO_REGISTRO_GANCHOS(GanchosFidelidadeBalcao)
