#pragma once
// Shared steps of the Elgin driver's wrappers and its library binding. Only the driver's own
// files include it.
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untelgin.h"

namespace Untelgin::comum {

using namespace DriverComum;

inline const QString kTag = QStringLiteral("ELGIN");

// The one binding of the Elgin library: loaded on first use from the program folder (else the
// system's search); a missing library or entry leaves the entry null.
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

// Between single quotes, a quote inside doubled.
QString Aspas(const QString &s);
// "Elgin_X( 'a', 'b' )", or "Elgin_X()" without arguments.
QString ChamadaElgin(const char *funcao, const QStringList &args);

// The bound entry; when it is missing the error is logged and null answered.
void *Entrada(const char *nome, const QString &rotulo);
template <typename F>
F entrada(const char *nome, const QString &rotulo)
{
    return reinterpret_cast<F>(Entrada(nome, rotulo));
}

using TSaida = int (*)(char *);
using TSaida2 = int (*)(char *, char *);
using TInteiro = int (*)(int *);

// The plain command with up to eight texts: logs the call, calls, stores the code, judges it
// (show flag) and logs the result line (labelled `rotuloResultado` when given).
bool comando(const QString &rotulo, const char *funcao, const QStringList &args = {}, bool exibir = true,
             const QString &textoLog = {});
// Calls an entry of texts without judging: logs the call and "Retorno = ", answers the code
// (0 when the entry is missing).
int chamar(const QString &rotulo, const char *funcao, const QStringList &args = {});
// One out-text reader into a buffer of that many blanks: logs the call, calls, stores and judges
// the code; logs "<nome> = " and the buffer; `valor` gets the buffer only on success.
bool lerSaida(const QString &rotulo, const char *funcao, int largura, const QString &nome, QString &valor,
              bool exibir = true);
// An integer out-value (logged as a call with 0), judged when `julgar`.
bool lerInteiro(const QString &rotulo, const char *funcao, int &valor, bool julgar = true);

// "ddmmyy" or "hhmmss" with the separator before the third and fifth characters; blank stays.
QString Separar(const QString &s, QChar sep);

} // namespace Untelgin::comum
