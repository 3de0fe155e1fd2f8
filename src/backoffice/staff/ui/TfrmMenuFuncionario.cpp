/*
 * Builds the four-button staff menu and shows it modally. The constructor ties each button to the
 * screen it opens, and the static ExibirForm applies the caller's colours before running the menu.
 */
#include "backoffice/staff/ui/TfrmMenuFuncionario.h"

#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/TfrmCadCargo.h"
#include "backoffice/staff/ui/TfrmCadFornecedor.h"
#include "backoffice/staff/ui/TfrmCadFuncionario.h"
#include "backoffice/staff/ui/TfrmCadNaturezaOP.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

TfrmMenuFuncionario::TfrmMenuFuncionario(QWidget *parent)
    : TMenuPadrao(QStringLiteral("FUNCIONÁRIOS"), parent)
{
    setObjectName(QStringLiteral("frmMenuFuncionario"));
    auto botao = [this](int n, const QString &legenda, const char *nome, std::function<void()> abrir) {
        // abrir is captured by value because the click comes after the constructor has returned,
        // when the parameter no longer exists. ExecutarTela keeps an error in the opened screen
        // from closing the menu.
        adicionarBotao(n, legenda, [abrir] { (void)Untfuncoes::ExecutarTela(abrir); })
            ->setObjectName(QString::fromLatin1(nome));
    };
    botao(1, QStringLiteral("Funcionário"), "btnCadFuncionarios", [] {
        TfrmCadFuncionario::ExibirForm(QString::fromLatin1(RegrasUsuarios::FormFuncionarios), QStringLiteral("FUN_CODIGO"));
    });
    botao(2, QStringLiteral("Cargo"), "btnCadCargos", [] {
        TfrmCadCargo::ExibirForm(QString::fromLatin1(RegrasUsuarios::FormCargos), QStringLiteral("CGO_CODIGO"));
    });
    // Suppliers and operation natures have no menu of their own: they live with the staff.
    botao(3, QStringLiteral("Fornecedor"), "btnCadFornecedor", [] {
        TfrmCadFornecedor::ExibirForm(QStringLiteral("frmCadFornecedor"), QStringLiteral("FOR_CODIGO"));
    });
    botao(4, QStringLiteral("Natureza da Operação"), "btnCadNaturezaOP", [] { TfrmCadNaturezaOP::ExibirForm(); });
}

void TfrmMenuFuncionario::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuFuncionario menu;
    // Without a valid btnColor nothing is recoloured, even if btnColorHot is set; a missing hot
    // colour falls back to btnColor.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot.isValid() ? btnColorHot : btnColor);
    // Must stay a named local: a temporary would be destroyed before exec() starts.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
