#pragma once
// Shared steps of the Sweda driver's wrappers and its library binding. Only the driver's own
// files include it.
#include "fiscal/ecf/drivers/DriverComum.h"

namespace Untsweda::comum {

using namespace DriverComum;

inline const QString kTag = QStringLiteral("SWEDA");

// The one binding of CONVECF: loaded on first use from the program folder (else the system's
// search); a missing library or entry leaves the entry null.
Biblioteca &Dll();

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
void *Entrada(const char *nome, const QString &rotulo);
template <typename F>
F entrada(const char *nome, const QString &rotulo)
{
    return reinterpret_cast<F>(Entrada(nome, rotulo));
}

using T0 = int (*)();
using T1 = int (*)(const char *);
using T2 = int (*)(const char *, const char *);
using T3 = int (*)(const char *, const char *, const char *);
using TSaida = int (*)(char *);
using TSaida2 = int (*)(char *, char *);
using TInteiro = int (*)(int *);

// The plain command with up to eight texts: logs the call, calls, stores the code, judges it
// (show flag) and logs the result line.
bool comando(const QString &rotulo, const char *funcao, const QStringList &args = {}, bool exibir = true);
// One out-text reader into a buffer of that many blanks: logs the call, calls, stores and judges
// the code; `valor` gets the buffer as the library left it, only on success; logs "<nome> = ".
bool lerSaida(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor,
              bool exibir = true);

QString TextoST3(int n);

// The library's settings file at that path when it is there, else empty.
QString ArquivoConfiguracao(const QString &caminho);

} // namespace Untsweda::comum
