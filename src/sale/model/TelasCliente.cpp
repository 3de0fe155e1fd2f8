#include "sale/model/TelasCliente.h"

MENDRO_REGISTRO_GANCHOS(TelasCliente)
