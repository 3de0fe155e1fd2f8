/*
 * Invokes the registration macro for the loyalty hooks the shell fills.
 */
#include "sale/model/GanchosFidelidadeVenda.h"

MENDRO_REGISTRO_GANCHOS(GanchosFidelidadeVenda)
