/*
 * Names the system zone in TZ unless the variable exists, even empty.
 */
#include "core/startup/FusoHorario.h"

#include <cstdlib>
#include <ctime>

namespace FusoHorario {

void fixar()
{
    if (std::getenv("TZ") == nullptr) {
        ::setenv("TZ", ":/etc/localtime", 0);
        ::tzset();
    }
}

} // namespace FusoHorario
