#include "exports/GanchosExportacao.h"

MENDRO_REGISTRO_GANCHOS(GanchosExportacao)
