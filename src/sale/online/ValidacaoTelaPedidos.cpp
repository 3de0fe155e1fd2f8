#include "sale/online/ValidacaoTelaPedidos.h"
#include "sale/online/GanchosNotaOnline.h"

#include "cash/AberturaCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/finalize/ValidacaoECFTela.h"

namespace ValidacaoTelaPedidos {

bool ImpressoraFiscal(QString &NumSerie)
{
    const QString espera = QStringLiteral("Validando ECF, aguarde...");
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), espera, false, false);
    const bool ligado = Untecf::VerificaECFLigado(MDIdentity->iECF);
    bool capturado = true;
    if (ligado) {
        // The reduction's data is the tax files' (above this layer): reached through the cash
        // opening's hook, which the shell fills.
        capturado = chamarOuAvisar(AberturaServicos::instancia().obterDadosSintegra,
                                   {true, QStringLiteral("A leitura dos dados da Redução Z")})
                        .value_or(false);
    }
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), espera, false, false, false);
    if (!capturado) {
        MDLogs->GravarLogTXT(QStringLiteral("Dados da última Redução Z não capturados: tela de pedidos não aberta."));
        return false;
    }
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
