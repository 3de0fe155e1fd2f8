#include "sale/finalize/GanchosFechamento.h"

MENDRO_REGISTRO_GANCHOS(GanchosFechamento)
