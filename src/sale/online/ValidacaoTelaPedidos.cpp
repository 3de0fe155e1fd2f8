#include "sale/online/ValidacaoTelaPedidos.h"
#include "sale/online/GanchosNotaOnline.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/finalize/ValidacaoECFTela.h"

namespace ValidacaoTelaPedidos {

bool ImpressoraFiscal(QString &NumSerie)
{
    return ValidarECFTelaVenda(NumSerie) && TMDFiscal::ValidarConfigFinalizadorECF();
}

bool FinalizadoresNFCe()
{
    if (!(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons))
        return true;
    return chamarOuAvisar(GanchosNotaOnline::instancia().ValidarConfigFinalizadorNFCe,
                          {true, QStringLiteral("A verificação das formas de pagamento da NFC-e")})
        .value_or(false);
}

} // namespace ValidacaoTelaPedidos
