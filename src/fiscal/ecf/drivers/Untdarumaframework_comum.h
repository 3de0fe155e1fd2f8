#pragma once
// Shared steps of the Daruma driver's wrappers. Only the driver's own files include it.
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untdecdarumaframework.h"

namespace Untdarumaframework::comum {

using namespace DriverComum;

inline const QString kTag = QStringLiteral("DARUMA");

inline void Log(const QString &rotulo, const QString &texto)
{
    DriverComum::Log(kTag, rotulo, texto);
}

inline bool Resultado(const QString &rotulo, bool r)
{
    Log(rotulo, QStringLiteral("Result = ") + B(r));
    return r;
}

// The bound entry; when it is missing the error is logged and null answered.
template <typename F>
F entrada(const char *nome, const QString &rotulo)
{
    void *p = DarumaDll.Entrada(nome);
    if (!p)
        Log(rotulo, QStringLiteral("Mensagem: \r") + DarumaDll.ErroEntrada(nome));
    return reinterpret_cast<F>(p);
}

using T0 = int (*)();
using T1 = int (*)(const char *);
using T2 = int (*)(const char *, const char *);
using T3 = int (*)(const char *, const char *, const char *);
using T4 = int (*)(const char *, const char *, const char *, const char *);
using TSaida = int (*)(char *);
using TSaida2 = int (*)(char *, char *);

// The plain command: logs the call with its text arguments (at most eight), calls the entry,
// judges the code with the show flag and logs the result line.
bool comando(const QString &rotulo, const char *funcao, const QStringList &args = {}, bool exibir = true);
// Calls the entry with up to eight texts; `ok` false when the entry is missing (code 0 then).
int chamarTextos(const QString &rotulo, const char *funcao, const QStringList &args, bool &ok);
// One out-text reader: logs the call, reads into a NUL buffer of the width, judges the code.
// The trimmed answer goes to `valor` only when it was judged a success.
bool lerSaida(const QString &rotulo, const char *funcao, int largura, QString &valor, bool exibir = true);

} // namespace Untdarumaframework::comum
