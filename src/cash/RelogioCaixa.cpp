/*
 * Answers the current date and time from a replaceable function, or from the system clock while
 * none is set.
 */
#include "cash/RelogioCaixa.h"

namespace Caixa {

static std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> r;
    return r;
}

QDateTime Agora()
{
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

void DefinirRelogio(std::function<QDateTime()> r)
{
    relogio() = std::move(r);
}

} // namespace Caixa
