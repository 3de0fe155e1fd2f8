#include "backoffice/catalogue/ui/TfrmMenuTouchPDA.h"

#include "backoffice/catalogue/ui/TfrmCadGrupoProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGrupoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoTouch.h"
#include "backoffice/catalogue/ui/TfrmConfigVendaOrientada.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuTouchPDA::TfrmMenuTouchPDA(QWidget *parent) : TMenuPadrao(QStringLiteral("VENDA ORIENTADA"), parent)
{
    setObjectName(QStringLiteral("frmMenuTouchPDA"));
    adicionarBotao(1, QStringLiteral("Cadastro de Grupo de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] {
            TfrmCadGrupoProdutoTouch::ExibirForm(QStringLiteral("FrmCadGrupoProdutoTouch"), QStringLiteral("GRT_CODIGO"));
        });
    })->setObjectName(QStringLiteral("btnCadGrupoProdutoTouch"));
    adicionarBotao(2, QStringLiteral("Config. de Produto por Grupo de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigProdutoGrupoTouch::ExibirForm(); });
    })->setObjectName(QStringLiteral("btnConfigProdutoGrupoTouch"));
    adicionarBotao(3, QStringLiteral("Config. de Produto Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigProdutoTouch::ExibirForm(); });
    })->setObjectName(QStringLiteral("btnConfigProdutoTouch"));
    adicionarBotao(4, QStringLiteral("Configuração de Venda Orientada"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigVendaOrientada::ExibirForm(); });
    })->setObjectName(QStringLiteral("btnConfigVendaOrientada"));
}

void TfrmMenuTouchPDA::ExibirForm()
{
    TfrmMenuTouchPDA menu;
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
