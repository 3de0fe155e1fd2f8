#include "backoffice/config/ui/TfrmMenuConfiguracao.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "shell/kit/MendroBtnMenu.h"
#include "shell/kit/MenuPrincipal.h"
#include "shell/kit/Untfuncoes_executartela.h"

#include <memory>

TfrmMenuConfiguracao::TfrmMenuConfiguracao(QWidget *parent)
    : TMenuPadrao(QStringLiteral("CONFIGURAÇÕES / CADASTROS"), parent)
{
    setObjectName(QStringLiteral("frmMenuConfiguracao"));
    // Buttons enabled by a setting follow it: what one screen saves may enable another's button.
    auto habilitados = std::make_shared<std::vector<std::pair<MendroBtnMenu *, std::function<bool()>>>>();
    for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis()) {
        // Each button runs inside the screen boundary, so an error in one screen leaves the menu open.
        auto abrir = b.abrir;
        auto legenda = MenuConfiguracao::legendaAtual(b.numero);
        MendroBtnMenu *btn = adicionarBotao(b.numero, legenda ? legenda() : b.legenda, {});
        if (b.habilitado) {
            habilitados->emplace_back(btn, b.habilitado);
            btn->setEnabled(b.habilitado());
        }
        connect(btn, &MendroBtnMenu::clicked, this, [abrir, legenda, btn, habilitados] {
            (void)Untfuncoes::ExecutarTela(abrir);
            if (legenda)
                btn->setText(legenda());
            for (const auto &[outro, habilitado] : *habilitados)
                outro->setEnabled(habilitado());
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
