/*
 * Puts the sale-related catalogue screens on the configuration menu, each with its number, button
 * name, caption and the function that opens it. The entries for guided sale and sale type carry
 * the foraHomologacao condition; those for observations and unavailable products do not.
 */
#include "backoffice/catalogue/ui/RegistroTelasCatalogoVenda.h"

#include "backoffice/catalogue/ui/TfrmConsProdutoInativoTPV.h"
#include "backoffice/catalogue/ui/TfrmCadTipoVenda.h"
#include "backoffice/catalogue/ui/TfrmMenuObservacao.h"
#include "backoffice/catalogue/ui/TfrmMenuTouchPDA.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "sale/card/ServidorCaixa.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"

void RegistrarTelasCatalogoVenda()
{
    // With no module the first test already gives true and the fiscal settings are not touched;
    // with one, the result is the opposite of gb_SISTHMLG.
    const auto foraHomologacao = [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; };
    MenuConfiguracao::registrar({6, QStringLiteral("btnCadObs"), QStringLiteral("Observações"),
                                 [] { TfrmMenuObservacao::ExibirForm(); }, {}});
    MenuConfiguracao::registrar({10, QStringLiteral("btnConfigVO"), QStringLiteral("Venda Orientada"),
                                 [] {
                                     TfrmMenuTouchPDA::ExibirForm();
                                     // Of the screens registered here, only this one is followed
                                     // by a synchronisation, which must stay after ExibirForm to
                                     // come after what was edited there.
                                     ServidorCaixa::SincronizarAposCadastro();
                                 },
                                 foraHomologacao});
    MenuConfiguracao::registrar({30, QStringLiteral("btnTipoVenda"), QStringLiteral("Tipo de venda"),
                                 [] { TfrmCadTipoVenda::ExibirForm(QStringLiteral("FRMCADTIPOVENDA"), QStringLiteral("TPV_CODIGO")); },
                                 foraHomologacao});
    // The list of unavailable products, which opens the edit screen of one product.
    MenuConfiguracao::registrar({31, QStringLiteral("btnProdInativoTPV"),
                                 QStringLiteral("Produto indisponível por tipo de venda"),
                                 [] { TfrmConsProdutoInativoTPV::ExibirForm(QStringLiteral("FRMCONSPRODUTOINATIVOTPV")); },
                                 {}});
}
