/*
 * Runs a modal menu with two buttons, one for the product values and one for the promotion values,
 * each opening its screen through Untfuncoes::ExecutarTela.
 */
#include "backoffice/catalogue/ui/TfrmMenuConfigValor.h"

#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/catalogue/ui/TfrmConfigPromocaoItem.h"
#include "sale/card/ServidorCaixa.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuConfigValor::TfrmMenuConfigValor(QWidget *parent) : TMenuPadrao(QStringLiteral("CONFIGURAÇÃO DE VALOR"), parent)
{
    setObjectName(QStringLiteral("frmMenuConfigValor"));
    // The synchronisation sits inside the function handed to ExecutarTela, after ExibirForm, so it
    // happens only if that function is run and the screen has returned.
    adicionarBotao(1, QStringLiteral("Configuração de Produtos"), [] {
        (void)Untfuncoes::ExecutarTela([] {
            TfrmConfigProdutoValor::ExibirForm(false);
            ServidorCaixa::SincronizarAposCadastro(); // a card terminal's catalogue copy on the cash server
        });
    })->setObjectName(QStringLiteral("btnConfigProdutoValor"));
    adicionarBotao(2, QStringLiteral("Configuração de Valor das Promoções"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigPromocaoItem::ExibirForm(); });
    })->setObjectName(QStringLiteral("btnConfigPromocaoItem"));
}

void TfrmMenuConfigValor::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuConfigValor menu;
    // Called without colours, both are invalid and the standard ones stay; the hot colour is
    // applied only together with the first.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
