#include "sale/composition/ui/DialogosTecladoVenda.h"

MENDRO_REGISTRO_GANCHOS(DialogosTecladoVenda)
