// Common helpers of the Bematech stand-in: return codes, status bytes, buffers, answer folder.
//
// Return codes: 1 done, 0 the printer does not answer, -2 invalid parameter, -3 unknown tax
// rate (item sale only), -27 refused: the status bytes (Bematech_FI_RetornoImpressora) tell why.
// Output texts are written into the caller's buffer at their fixed width, without a terminator.
#pragma once

#include "SimEcf.h"
#include "SimExporta.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The entry points are named after the maker: "Bematech_FI_" plus the command, or "ECF_" plus the
// command in the Sweda library, which compiles the same command files over its own conventions
// (SwedaComum.cpp) with SIMECF_PREFIXO_ECF defined, or "Elgin_" plus the command in the Elgin
// library (ElginComum.cpp, SIMECF_PREFIXO_ELGIN).
#ifdef SIMECF_PREFIXO_ECF
#define SIMECF_ENTRADA(nome) ECF_##nome
#elif defined(SIMECF_PREFIXO_ELGIN)
#define SIMECF_ENTRADA(nome) Elgin_##nome
#else
#define SIMECF_ENTRADA(nome) Bematech_FI_##nome
#endif

namespace bema {

using ecfsim::Falha;

int codigo(Falha f);
int codigoItem(Falha f);

// Status bytes of the last command, as the printer reports them.
void status(int &ack, int &st1, int &st2);

QString texto(const char *c);
void escrever(char *buffer, const QString &texto);

// The bits of status byte ST1 that follow the printer itself: 128 paper out, 64 paper near its
// end, 2 coupon open.
int st1Impressora();

// Runs a query whose answer is written by `corpo`; answers the return code.
int consulta(const std::function<void()> &corpo);

// The folder where the library writes its answer files: key Path of section Sistema of
// BemaFI32.ini, looked for in the system folder, beside the library and in the simulator folder;
// else that folder.
QString pastaRetorno();
// Key Path of section Sistema of the library's settings file, looked for in the system folder
// (ecfsim::pastaSistema), beside the library and in the simulator folder (the folder made when missing); else the simulator folder.
QString pastaDoIni(const QString &nomeIni);
// Key Path of section Sistema of that settings file (the folder made when missing); empty when the
// file is missing or names none.
QString pastaDoArquivoIni(const QString &ini);

// Writes the lines, each ended by CR LF, over the file; false when it cannot be written.
bool gravarLinhas(const QString &caminho, const QList<QByteArray> &linhas);
// An answer file of the answer folder, in ISO-8859-1.
bool gravarRetorno(const QString &nome, const QStringList &linhas);

// The answer file of a fiscal-memory reading into a file ("retorno.txt"; the Elgin library
// writes "impressao.txt").
QString arquivoLeituraSerial();
// The number the library gives the first non-fiscal totaliser (1; the Elgin library counts from 0).
int primeiroTotalizador();

} // namespace bema
