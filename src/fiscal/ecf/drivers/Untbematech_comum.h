#pragma once
// Shared steps of the Bematech driver's wrappers: log lines, argument texts, the library
// entries, the message boxes and the input block. Only the driver's own files include it.
#include "fiscal/ecf/drivers/Untdecbematech.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Untbematech {

extern int iRetornoBematech;

namespace comum {

// The central data module, or null when none exists (then nothing is logged).
bool MFD();          // the printer keeps a detail memory
int ModeloECF();     // the printer's model number
int CodigoECF();     // the terminal's model code
bool HomologacaoTEF();
void DefinirRestaurouErro(bool b);

// One line of the day's fiscal-printer log, tag "BEMATECH".
void Log(const QString &rotulo, const QString &texto);
QString B(bool b); // "True" / "False"
// A text argument as logged: between single quotes, a quote inside doubled.
QString Q(const QString &s);
// "Result = True|False" with the label; answers the Boolean.
bool Resultado(const QString &rotulo, bool r);

// Single-byte text for the library, and back from a buffer (up to its first NUL).
QByteArray A(const QString &s);
QString Buffer(const QByteArray &b);
QByteArray Brancos(int n);
// The out text followed by n blanks, as a buffer the library overwrites.
QByteArray ComBrancos(const QString &s, int n);

// The bound entry; when it is missing, reports it (log, and the error box when asked) and
// answers null: the operation then answers false without calling anything.
void *Entrada(const char *nome, const QString &rotulo, bool exibir);

// Error box and warning box of the system.
void CaixaErro(const QString &texto);
void CaixaAviso(const QString &texto);
void Liberar();   // releases keyboard and mouse
void Bloquear();  // blocks them
void Dormir(int ms);

// Logs a message as the analysis does: "ExibirMsgRetorno = <show> Mensagem: " CR message.
void LogMensagem(bool exibir, const QString &mensagem);

// "ddmmyy" to "dd/mm/yy" and "hhmmss" to "hh:mm:ss"; an empty answer stays empty.
QString ComSeparadores(const QString &s, QChar sep);

// The call line: "name( arg, arg )", or "name()" without arguments.
QString Chamada(const char *nome, const QStringList &args = {});
// Stores the code, analyses it and logs the answer line with the label.
bool Concluir(const QString &rotulo, int retorno, bool exibir = true);

template <typename F>
F entrada(const char *nome, const QString &rotulo, bool exibir = true)
{
    return reinterpret_cast<F>(Entrada(nome, rotulo, exibir));
}

// Shapes of the library's entries.
using T0 = int (*)();
using T1 = int (*)(const char *);
using T2 = int (*)(const char *, const char *);
using T3 = int (*)(const char *, const char *, const char *);
using T4 = int (*)(const char *, const char *, const char *, const char *);
using TSaida = int (*)(char *);
using TSaida2 = int (*)(char *, char *);
using TInteiro = int (*)(int *);

// The plain command: logs the call with its text arguments, calls the entry and concludes
// with the label (false without calling when the entry is missing).
bool semArgumento(const QString &rotulo, const char *funcao, bool exibir = true);
bool umTexto(const QString &rotulo, const char *funcao, const QString &a, bool exibir = true);
bool doisTextos(const QString &rotulo, const char *funcao, const QString &a, const QString &b, bool exibir = true);
bool tresTextos(const QString &rotulo, const char *funcao, const QString &a, const QString &b, const QString &c,
                bool exibir = true);
// One out-text reader: logs the call, reads into the buffer, analyses, logs "<nome> = <valor>"
// when a name is given. Answers the analysis; the buffer as the library left it goes to `valor`
// (untouched when the entry is missing).
bool lerSaida(const QString &rotulo, const char *funcao, QByteArray buf, const QString &nome, QString &valor,
              bool exibir = true);
// The management reports' list (30 records of 22: counter of 4, name of 17): the position, 1 to
// 30, of the report of that name (trimmed, any case), or 0 when none.
int RelatorioDeNome(const QString &sRel, const QString &nome);

} // namespace comum
} // namespace Untbematech
