/*
 * Removes group and other permissions from whatever the process creates afterwards.
 */
#include "core/startup/Permissoes.h"

#include <sys/stat.h>

namespace Permissoes {

void restringirPermissoes() { ::umask(077); }

} // namespace Permissoes
