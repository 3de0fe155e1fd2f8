/*
 * Registers the hooks of the touch dialogs through the hook macro.
 */
#include "sale/composition/ui/DialogosTouchVenda.h"

MENDRO_REGISTRO_GANCHOS(DialogosTouchVenda)
