#include "backoffice/config/ui/TfrmMenuConfiguracao.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "shell/kit/MendroBtnMenu.h"
#include "shell/kit/MenuPrincipal.h"
#include "shell/kit/Untfuncoes_executartela.h"

TfrmMenuConfiguracao::TfrmMenuConfiguracao(QWidget *parent)
    : TMenuPadrao(QStringLiteral("CONFIGURAÇÕES / CADASTROS"), parent)
{
    setObjectName(QStringLiteral("frmMenuConfiguracao"));
    for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis()) {
        // Each button runs inside the screen boundary, so an error in one screen leaves the menu open.
        auto abrir = b.abrir;
        auto legenda = MenuConfiguracao::legendaAtual(b.numero);
        MendroBtnMenu *btn = adicionarBotao(b.numero, legenda ? legenda() : b.legenda, {});
        connect(btn, &MendroBtnMenu::clicked, this, [abrir, legenda, btn] {
            (void)Untfuncoes::ExecutarTela(abrir);
            if (legenda)
                btn->setText(legenda());
        });
        if (!b.nome.isEmpty())
            btn->setObjectName(b.nome);
    }
    setColunas(3);
}

void TfrmMenuConfiguracao::ExibirForm()
{
    TfrmMenuConfiguracao menu;
    menu.setWindowState(Qt::WindowMaximized);
    menu.exec();
}

void RegistrarMenuConfiguracao()
{
    MenuPrincipal::Botao b;
    b.ordem = 130;
    b.legenda = QStringLiteral("Configurações e Cadastros");
    // Shown once some registration screen is in this build.
    b.visivel = [] { return !MenuConfiguracao::botoesVisiveis().empty(); };
    b.abrir = [] { TfrmMenuConfiguracao::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
