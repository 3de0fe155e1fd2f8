/*
 * Sets up the GanchosPreVenda registry through the MENDRO_REGISTRO_GANCHOS macro.
 */
#include "sale/model/DestinoPreVenda.h"

MENDRO_REGISTRO_GANCHOS(GanchosPreVenda)
