// Conventions of the Daruma stand-in (DarumaFrameWork.so).
//
// Return codes: 1 done; 0 the printer does not answer; -2 invalid parameter; -3 tax rate not
// programmed; -6 printer off (the power check only); -12 refused: rStatusUltimoCmdInt_ECF_Daruma
// gives the printer's error and warning numbers and eRetornarAvisoErroUltimoCMD_ECF_Daruma their
// texts. Error 72 is the paper out. The framework keys live in "daruma-framework.ini" of the
// simulator folder. Output texts are written into the caller's buffer without a terminator.
#pragma once

#include "SimEcf.h"
#include "SimExporta.h"

#include <QString>
#include <QStringList>

namespace daruma {

using ecfsim::Falha;

int codigo(Falha f);
// Error and warning numbers of the last command, and their texts.
int numeroErro(Falha f);
QString textoErro(int numero);
QString textoAviso(int numero);

QString texto(const char *c);
void escrever(char *buffer, const QString &texto);
// Runs a query whose answer `corpo` writes; answers the return code.
int consulta(const std::function<void()> &corpo);

// Framework keys: "SECAO\Chave" paths.
QString lerChave(const QString &secao, const QString &chave, bool *existe = nullptr);
void gravarChave(const QString &caminho, const QString &valor);
// LocalArquivos of START: where the answer files go (the simulator folder by default).
QString pastaArquivos();
bool gravarArquivo(const QString &nome, const QStringList &linhas);

} // namespace daruma
