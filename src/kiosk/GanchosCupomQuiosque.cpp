#include "kiosk/GanchosCupomQuiosque.h"

MENDRO_REGISTRO_GANCHOS(GanchosCupomQuiosque)
