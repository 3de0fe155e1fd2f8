/*
 * Builds a two-button menu that opens the profile and user screens, each run through ExecutarTela
 * so an error there leaves the menu open.
 */
#include "backoffice/staff/ui/TfrmMenuAcessos.h"

#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/TfrmCadPerfil.h"
#include "backoffice/staff/ui/TfrmCadUsuario.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuAcessos::TfrmMenuAcessos(QWidget *parent)
    : TMenuPadrao(QStringLiteral("CONTROLE DE ACESSO"), parent)
{
    setObjectName(QStringLiteral("frmMenuAcessos"));
    adicionarBotao(1, QStringLiteral("Perfil de Usuário"), [] {
        (void)Untfuncoes::ExecutarTela([] {
            TfrmCadPerfil::ExibirForm(QString::fromLatin1(RegrasUsuarios::FormPerfis), QStringLiteral("PER_CODIGO"));
        });
    })->setObjectName(QStringLiteral("btnAtivarCartao"));
    adicionarBotao(2, QStringLiteral("Usuário"), [] { (void)Untfuncoes::ExecutarTela([] { TfrmCadUsuario::ExibirForm(); }); })
        ->setObjectName(QStringLiteral("TfrmInativarCartao"));
}

void TfrmMenuAcessos::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuAcessos menu;
    // The hot colour counts only alongside a valid btnColor: given btnColor alone, both states use
    // it; given only btnColorHot, the buttons keep their own colours.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot.isValid() ? btnColorHot : btnColor);
    // Declared after menu, so it lasts through exec() and is destroyed before the menu.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
