#pragma once
// Shared steps of the Epson driver's wrappers and its library binding. Only the driver's own
// files include it.
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untepson.h"

namespace Untepson::comum {

using namespace DriverComum;

inline const QString kTag = QStringLiteral("EPSON");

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

// A command of texts only, judged by the analysis with the show flag. With `textoLog` the call
// text and the result line are logged (the rows the log keeps); without, nothing is logged.
bool comando(const QString &rotulo, const char *funcao, const QStringList &args = {}, bool exibir = true,
             const QString &textoLog = {});
// A reader of one answer buffer of that width (sent as blanks); `valor` gets the buffer only on
// success. `julgar` false: the code is kept and not judged; answers whether it is 0.
bool ler(const QString &rotulo, const char *funcao, int largura, QString &valor, bool exibir = true, bool julgar = true);
// The call text "EPSON_X( a, b )" with the arguments as given.
QString ChamadaEpson(const char *funcao, const QStringList &args);

// The counter record (85): field at a 1-based position, 6 characters.
bool Contadores(QString &registro, bool julgar);

} // namespace Untepson::comum
