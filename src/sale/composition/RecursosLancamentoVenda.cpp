/*
 * Binds the launch rules' function slots to the fiscal, scale, combo and display code; building
 * the table calls none of them.
 */
#include "sale/composition/RecursosLancamentoVenda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "printing/Untfuncoes_gaveta.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/composition/CombosVenda.h"

RecursosLancamento RecursosLancamentoVenda()
{
    RecursosLancamento r;
    // ModuloAtual() runs inside the lambda, so each check uses the module current at that moment,
    // not the one current when the table was built.
    r.ValidarProdutoNFCe = [](int PRO_CODIGO, bool AutoAtendimento, bool ExibirMensagem) {
        return RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), PRO_CODIGO, AutoAtendimento, ExibirMensagem);
    };
    r.BuscaAliquota = [](int PRO_CODIGO, QString &ALI_FISCAL, QString &Motivo) {
        return TMDFiscal::BuscaAliquota(PRO_CODIGO, ALI_FISCAL, Motivo, false);
    };
    // iPDV_PESOBALANCA is likewise read at each weighing.
    r.LerBalanca = [](Currency &Peso) { return TfrmBalanca::LerDadosBalanca(Peso, MDIdentity->iPDV_PESOBALANCA); };
    r.VerificarCombosAutomaticos = [](bool ConfTrans) { VerificarCombosAutomaticos(ConfTrans); };
    r.Display = [](const QString &Linha1, const QString &Linha2) { Untfuncoes::Display(Linha1, Linha2); };
    return r;
}
