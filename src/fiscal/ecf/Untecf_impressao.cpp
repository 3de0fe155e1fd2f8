#include "fiscal/ecf/Untecf_impressao.h"

#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "sale/model/TMD.h"

namespace Untecf {

void RegistrarImpressaoFiscal()
{
    ImpressoraFiscalServicos &f = ImpressoraFiscalServicos::instancia();
    f.quantidadeColunas = [] { return QuantidadeColunas(MD->iECF); };
    f.abrirRelGerencial = [] { return AbrirRelGerencial(MD->iECF); };
    f.imprTextoRelGerencial = [](const QString &texto) { return ImprTextoRelGerencial(MD->iECF, texto); };
    f.fecharRelGerencial = [](bool verificar) {
        if (verificar)
            return FuncFecharCupomNFV(MD->iECF, QStringLiteral("RG"));
        FecharCupomNFV(MD->iECF, QStringLiteral("RG"));
        return true;
    };
    f.recebimentoDoacao = [](const QString &documento, const QString &nome, const QString &endereco, const QString &coo,
                             Currency valor, const QString &mensagem) {
        QString COO = coo;
        return RecebimentoNaoFiscal(MD->iECF, documento, nome, endereco, MD->sIndiceTotDoacao, mensagem,
                                    {valor.format(QStringLiteral("0.00"))}, {TMDFiscal::FormaDinheiroNoEcf()}, COO);
    };
}

} // namespace Untecf
