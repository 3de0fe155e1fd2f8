/*
 * Registers two configuration menu buttons whose actions have the same two steps: open the
 * registration screen, then call ServidorCaixa::SincronizarAposCadastro once the screen has
 * returned.
 */
#include "backoffice/catalogue/ui/RegistroTelasProdutos.h"

#include "backoffice/catalogue/ui/TfrmCadGrupoProduto.h"
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "sale/card/ServidorCaixa.h"

void RegistrarTelasProdutos()
{
    MenuConfiguracao::registrar({4, QStringLiteral("btnCadGrupoProduto"), QStringLiteral("Grupos de produtos"),
                                 [] {
                                     TfrmCadGrupoProduto::ExibirForm(QStringLiteral("frmCadGrupoProduto"), QStringLiteral("GRP_CODIGO"));
                                     // TfrmCadGrupoProduto::ExibirForm runs its form with exec and
                                     // returns after the user closes it, so this call comes after
                                     // the edits are stored.
                                     ServidorCaixa::SincronizarAposCadastro();
                                 },
                                 {}});
    MenuConfiguracao::registrar({5, QStringLiteral("btnCadProduto"), QStringLiteral("Produtos"),
                                 [] {
                                     TfrmCadProduto::ExibirForm(0, QStringLiteral("frmCadProduto"), QStringLiteral("PRO_CODIGO"));
                                     ServidorCaixa::SincronizarAposCadastro();
                                 },
                                 {}});
}
