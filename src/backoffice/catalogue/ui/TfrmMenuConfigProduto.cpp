/*
 * Builds a menu of three buttons, each opening its screen through Untfuncoes::ExecutarTela, and
 * runs it modally. The second button is enabled or not from the session's flags while the menu is
 * being built, so a later change of those flags shows only when the menu is opened again.
 */
#include "backoffice/catalogue/ui/TfrmMenuConfigProduto.h"

#include "backoffice/catalogue/ui/TfrmConfigNFC.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoVenda.h"
#include "backoffice/catalogue/ui/TfrmPriorizarProduto.h"
#include "core/ParteAtual.h"
#include "sale/card/ServidorCaixa.h"
#include "core/TMDIdentity.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuConfigProduto::TfrmMenuConfigProduto(QWidget *parent) : TMenuPadrao(QStringLiteral("CONFIGURAÇÃO DE PRODUTOS"), parent)
{
    setObjectName(QStringLiteral("frmMenuConfigProduto"));
    // The result of ExecutarTela is discarded, so the synchronisation runs whatever it reports.
    auto *produto = adicionarBotao(1, QStringLiteral("Configuração de Produtos"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigProdutoVenda::ExibirForm(false); });
        // The products changed reach the cash server of the tab cards as the screen closes.
        ServidorCaixa::SincronizarAposCadastro();
    });
    produto->setObjectName(QStringLiteral("btnproduto"));
    auto *nfc = adicionarBotao(2, QStringLiteral("NFC-e / S@T"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigNFC::ExibirForm(false); });
    });
    nfc->setObjectName(QStringLiteral("btnNFC"));
    // Only on a terminal that issues consumer invoices.
    const TMDCore &md = ModuloAtual();
    // Both flags have to be set; with either one off the button stays visible but cannot be used.
    nfc->setEnabled(MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons);
    auto *priorizar = adicionarBotao(3, QStringLiteral("Priorização de Produto"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmPriorizarProduto::ExibirForm(); });
    });
    priorizar->setObjectName(QStringLiteral("MendroBtnMenu1"));
}

void TfrmMenuConfigProduto::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuConfigProduto menu;
    // The default arguments are invalid colours and keep the standard look. Only the first is
    // tested, so a caller passing it should pass the hot colour too.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // Has to stay in scope until exec() returns.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
