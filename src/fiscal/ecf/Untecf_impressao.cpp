/*
 * Fills the service slots of ImpressoraFiscalServicos with lambdas that forward to the facade.
 * Each reads iECF when it is called, so a model set after registration is still honoured.
 */
#include "fiscal/ecf/Untecf_impressao.h"

#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"

namespace Untecf {

void RegistrarImpressaoFiscal()
{
    ImpressoraFiscalServicos &f = ImpressoraFiscalServicos::instancia();
    f.quantidadeColunas = [] { return QuantidadeColunas(MDIdentity->iECF); };
    f.abrirRelGerencial = [] { return AbrirRelGerencial(MDIdentity->iECF); };
    f.imprTextoRelGerencial = [](const QString &texto) { return ImprTextoRelGerencial(MDIdentity->iECF, texto); };
    // With verificar the caller gets the real outcome of closing the report; without it the
    // closing is attempted and true is returned regardless.
    f.fecharRelGerencial = [](bool verificar) {
        if (verificar)
            return FuncFecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
        FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
        return true;
    };
    f.recebimentoDoacao = [](const QString &documento, const QString &nome, const QString &endereco, const QString &coo,
                             Currency valor, const QString &mensagem) {
        QString COO = coo;
        // The donation totaliser the store named, found in the printer once and kept.
        QString &indice = MDIdentity->sIndiceTotDoacao;
        if (indice.isEmpty()) {
            const QString totalizador = MDSettings->LerConfiguracao(QStringLiteral("CFG_PROGDOACAOTOTALIZADOR")).trimmed();
            if (totalizador.isEmpty() || !RetornaIndiceComprovanteNaoFiscal(MDIdentity->iECF, totalizador, indice)) {
                // Whatever a failed search left behind is wiped, so the next donation searches
                // again instead of using it.
                indice.clear();
                return false;
            }
        }
        // COO is a local copy, so any change made to it stays here and does not reach the caller.
        return RecebimentoNaoFiscal(MDIdentity->iECF, documento, nome, endereco, MDIdentity->sIndiceTotDoacao, mensagem,
                                    {valor.format(QStringLiteral("0.00"))}, {TMDFiscal::FormaDinheiroNoEcf()}, COO);
    };
}

} // namespace Untecf
