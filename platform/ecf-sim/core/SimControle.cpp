// The simulator's own entry point, present in every maker's library: switches the conditions a
// test needs (paper out, printer off-line, the clock) and the printer's identity.
//
//   SimECF_Controle("papel", "fim" | "pouco" | "normal")
//   SimECF_Controle("ligada", "0" | "1")
//   SimECF_Controle("relogio", "yyyy-MM-dd HH:mm:ss")         clock running from that instant
//   SimECF_Controle("relogio_parado", "yyyy-MM-dd HH:mm:ss")  clock stopped at that instant
//   SimECF_Controle("relogio", "")                            the system clock again
//   SimECF_Controle("apagar", "")                             a new printer (state, roll, detail memory)
//   SimECF_Controle("serie" | "cnpj" | "ie" | "im" | "razao" | "fantasia" | "endereco" |
//                   "ecf" | "usuario" | "desconto_issqn", value)
//   SimECF_Controle("falhar_leitura", register)             the next read of that register fails
//                                                           (Dataregis: "Data", "DataReducao", ...)
//   SimECF_Controle("crz_registro", "7" | "")              the Daruma's counter register answers 7
//
// Answers 1 when done, -2 for an unknown key or value.
#include "SimEcf.h"
#include "SimExporta.h"

SIMECF_EXPORTA int SimECF_Controle(const char *chave, const char *valor)
{
    if (!chave)
        return -2;
    return ecfsim::impressora().ajustarControle(QString::fromLatin1(chave),
                                                valor ? QString::fromLatin1(valor) : QString())
               ? 1 : -2;
}
