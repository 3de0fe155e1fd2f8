/*
 * Runs a modal menu with two buttons, one for registering observations and one for assigning them
 * to products, each opening its screen through Untfuncoes::ExecutarTela.
 */
#include "backoffice/catalogue/ui/TfrmMenuObservacao.h"

#include "backoffice/catalogue/ui/TfrmConfigObsProduto.h"
#include "backoffice/catalogue/ui/TfrmcadObservacao.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuObservacao::TfrmMenuObservacao(QWidget *parent) : TMenuPadrao(QStringLiteral("OBSERVAÇÕES"), parent)
{
    setObjectName(QStringLiteral("frmMenuObservacao"));
    adicionarBotao(1, QStringLiteral("Cadastro de Observações"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmcadObservacao::ExibirForm(QStringLiteral("frmCadObservacao"), QStringLiteral("OBS_CODIGO")); });
    })->setObjectName(QStringLiteral("btnCadObservacoes"));
    adicionarBotao(2, QStringLiteral("Config. Observação por Produto"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmConfigObsProduto::ExibirForm(); });
    })->setObjectName(QStringLiteral("btnConfigObsProduto"));
}

void TfrmMenuObservacao::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuObservacao menu;
    // An invalid first colour, which is the default, leaves the buttons as they are and ignores
    // the hot colour as well.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // Declared before exec() and kept as a local, so it lasts as long as the menu is open.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
