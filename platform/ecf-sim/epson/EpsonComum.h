// Conventions of the Epson stand-in (InterfaceEpson.so).
//
// Return codes: 0 done; 1 the printer does not answer (or, for the last reduction's data, there
// is none); 2 refused: EPSON_Obter_Estado_Impressora fills a 20-character status record (field
// error, field number, communication state, printer state, fiscal state, command error; the last
// four in hexadecimal) that tells why. The printer state 0008 is the paper out. Amounts and
// quantities are digits without separators, with their number of decimals beside them. Output
// texts are written into the caller's buffer without a terminator.
#pragma once

#include "SimEcf.h"
#include "SimExporta.h"
#include "SimTexto.h"

#include <QString>

namespace epson {

using ecfsim::textoC;
using ecfsim::escreverC;

using ecfsim::Falha;

int codigo(Falha f);
int consulta(const std::function<void()> &corpo);
// Digits with `casas` implied decimals as an amount with a comma ("1050", 2: "10,50").
QString valor(const char *digitos, int casas);
// The port: opened by EPSON_Serial_Abrir_Porta, closed by EPSON_Serial_Fechar_Porta.
bool portaAberta();
void abrirPorta(bool aberta);

} // namespace epson
