#include "fiscal/ecf/Untecf_impressao.h"

#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "core/TMDIdentity.h"

namespace Untecf {

void RegistrarImpressaoFiscal()
{
    ImpressoraFiscalServicos &f = ImpressoraFiscalServicos::instancia();
    f.quantidadeColunas = [] { return QuantidadeColunas(MDIdentity->iECF); };
    f.abrirRelGerencial = [] { return AbrirRelGerencial(MDIdentity->iECF); };
    f.imprTextoRelGerencial = [](const QString &texto) { return ImprTextoRelGerencial(MDIdentity->iECF, texto); };
    f.fecharRelGerencial = [](bool verificar) {
        if (verificar)
            return FuncFecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
        FecharCupomNFV(MDIdentity->iECF, QStringLiteral("RG"));
        return true;
    };
    f.recebimentoDoacao = [](const QString &documento, const QString &nome, const QString &endereco, const QString &coo,
                             Currency valor, const QString &mensagem) {
        QString COO = coo;
        return RecebimentoNaoFiscal(MDIdentity->iECF, documento, nome, endereco, MDIdentity->sIndiceTotDoacao, mensagem,
                                    {valor.format(QStringLiteral("0.00"))}, {TMDFiscal::FormaDinheiroNoEcf()}, COO);
    };
}

} // namespace Untecf
