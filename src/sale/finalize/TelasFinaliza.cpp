#include "sale/finalize/TelasFinaliza.h"

MENDRO_REGISTRO_GANCHOS(TelasFinaliza)
