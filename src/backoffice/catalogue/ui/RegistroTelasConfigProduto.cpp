/*
 * Registers four configuration menu buttons, each with a number, an object name, a caption and the
 * function that opens its screen, and hooks the general product screen to the opening of a cash
 * register. The screens sit behind lambdas, so calling RegistrarTelasConfigProduto shows nothing
 * by itself.
 */
#include "backoffice/catalogue/ui/RegistroTelasConfigProduto.h"

#include "backoffice/catalogue/ui/TfrmConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGeral.h"
#include "backoffice/catalogue/ui/TfrmMenuConfigProduto.h"
#include "backoffice/catalogue/ui/TfrmMenuConfigValor.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "cash/AberturaCaixa.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"

void RegistrarTelasConfigProduto()
{
    // ModuloExiste is tested first, so MDConfigFiscal is not read while no module exists; the
    // condition then answers true. With a module it is true only while gb_SISTHMLG is off.
    const auto foraHomologacao = [] { return !ModuloExiste() || !MDConfigFiscal->gb_SISTHMLG; };
    MenuConfiguracao::registrar({8, QStringLiteral("btnConfigProduto"), QStringLiteral("Configuração de Produtos"),
                                 [] { TfrmMenuConfigProduto::ExibirForm(); },
                                 {}});
    MenuConfiguracao::registrar({9, QStringLiteral("btnConfigAliquota"), QStringLiteral("Configuração de Alíquotas"),
                                 [] { TfrmConfigAliquotaGeral::ExibirForm(false, QString()); }, {}});
    MenuConfiguracao::registrar({26, QStringLiteral("btnConfigValorProduto"), QStringLiteral("Configuração de valor de produto"),
                                 [] { TfrmMenuConfigValor::ExibirForm(); }, foraHomologacao});
    MenuConfiguracao::registrar({34, QStringLiteral("btnAssistConfigProduto"), QStringLiteral("Assistente configuração de produto"),
                                 [] { TfrmConfigProdutoGeral::ExibirForm(false); }, {}});
    // Right after a cash register was opened: the new products waiting for their configuration.
    AberturaServicos::instancia().configProdutoGeral = [] { TfrmConfigProdutoGeral::ExibirForm(true); };
}
