#include "kiosk/GanchosSaidaQuiosque.h"

MENDRO_REGISTRO_GANCHOS(GanchosSaidaQuiosque)
