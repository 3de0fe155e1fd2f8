/*
 * Adds this group of catalogue screens to the configuration menu and gives the cash opening its
 * action for currency rates. Nothing is opened here: each entry stores a function that shows its
 * screen when chosen. Entries whose last field is foraHomologacao carry that condition, and the
 * others leave it empty.
 */
#include "backoffice/catalogue/ui/RegistroTelasCatalogoII.h"

#include "backoffice/catalogue/ui/TfrmCadPortaria.h"
#include "backoffice/catalogue/ui/TfrmCadSetorVenda.h"
#include "backoffice/catalogue/ui/TfrmCadTempo.h"
#include "backoffice/catalogue/ui/TfrmConfigGrupoProdutoVenda.h"
#include "backoffice/catalogue/ui/TfrmConversaoMoeda.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "sale/card/ServidorCaixa.h"
#include "cash/AberturaCaixa.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"

void RegistrarTelasCatalogoII()
{
    // True when no module exists or when gb_SISTHMLG is off. The module is tested first so that
    // MDConfigFiscal is not read without one. The lambda captures nothing, so it stays valid after
    // this function returns.
    const auto foraHomologacao = [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; };
    MenuConfiguracao::registrar({7, QStringLiteral("btnConfigGrupoProduto"), QStringLiteral("Configuração de Grupos de produtos"),
                                 [] {
                                     TfrmConfigGrupoProdutoVenda::ExibirForm();
                                     // Called once ExibirForm has returned, so that it follows the
                                     // operator's changes; it runs whether or not anything was
                                     // changed.
                                     ServidorCaixa::SincronizarAposCadastro();
                                 },
                                 {}});
    MenuConfiguracao::registrar({13, QStringLiteral("btnCadPortaria"), QStringLiteral("Portaria"),
                                 [] { TfrmCadPortaria::ExibirForm(QStringLiteral("frmCadPortaria"), QStringLiteral("POR_CODIGO")); },
                                 foraHomologacao});
    MenuConfiguracao::registrar({23, QStringLiteral("btnCadSetorVenda"), QStringLiteral("Setor de venda"),
                                 [] { TfrmCadSetorVenda::ExibirForm(QStringLiteral("FrmCadSetorVenda"), QStringLiteral("SET_CODIGO")); },
                                 foraHomologacao});
    // No other screen opens the time slots: the menu offers them on a number of their own.
    MenuConfiguracao::registrar({35, QStringLiteral("btnCadTempo"), QStringLiteral("Cadastro de Tempo"),
                                 [] { TfrmCadTempo::ExibirForm(); }, {}});
    // The cash opening offers the day's rates when foreign currency is in use and none is stored.
    AberturaServicos::instancia().conversaoMoeda = [] { TfrmConversaoMoeda::ExibirForm(); };
}
