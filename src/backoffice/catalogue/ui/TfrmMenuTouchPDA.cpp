/*
 * Runs a modal menu of four guided-sale screens. Each button opens its screen through
 * Untfuncoes::ExecutarTela and, when that returns, writes a log row carrying the module code of
 * that screen.
 */
#include "backoffice/catalogue/ui/TfrmMenuTouchPDA.h"

#include "backoffice/catalogue/ui/TfrmCadGrupoProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGrupoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigVendaOrientada.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

namespace {
// Each screen of the menu leaves an audit row of its module once it closes.
void registrarAcesso(int MOD_CODIGO)
{
    // The row goes under iLojaPadrao, not under the session's current store iLOJ_CODIGO. Only the
    // module code differs between calls; the other arguments are fixed.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, MOD_CODIGO, 4, QString());
}
} // namespace

TfrmMenuTouchPDA::TfrmMenuTouchPDA(QWidget *parent) : TMenuPadrao(QStringLiteral("VENDA ORIENTADA"), parent)
{
    setObjectName(QStringLiteral("frmMenuTouchPDA"));
    // Buttons 1 to 4 log the codes 11 to 14 in the same order, so a button that is moved must take
    // its code along. The result of ExecutarTela is discarded, which means the row is written
    // whatever it reports.
    adicionarBotao(1, QStringLiteral("Cadastro de Grupo de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] {
            TfrmCadGrupoProdutoTouch::ExibirForm(QStringLiteral("FrmCadGrupoProdutoTouch"), QStringLiteral("GRT_CODIGO"));
        });
        registrarAcesso(11);
    })->setObjectName(QStringLiteral("btnCadGrupoProdutoTouch"));
    adicionarBotao(2, QStringLiteral("Config. de Produto por Grupo de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigProdutoGrupoTouch::ExibirForm(); });
        registrarAcesso(12);
    })->setObjectName(QStringLiteral("btnConfigProdutoGrupoTouch"));
    adicionarBotao(3, QStringLiteral("Config. de Produto Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigProdutoTouch::ExibirForm(); });
        registrarAcesso(13);
    })->setObjectName(QStringLiteral("btnConfigProdutoTouch"));
    adicionarBotao(4, QStringLiteral("Configuração de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigVendaOrientada::ExibirForm(); });
        registrarAcesso(14);
    })->setObjectName(QStringLiteral("btnConfigVendaOrientada"));
}

void TfrmMenuTouchPDA::ExibirForm()
{
    TfrmMenuTouchPDA menu;
    // Kept as a local so that it lasts until exec() returns.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
