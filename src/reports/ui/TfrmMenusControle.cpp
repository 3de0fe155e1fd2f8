#include "reports/ui/TfrmMenusControle.h"

#include "cash/MenuOperacional.h"
#include "core/Untfuncoes_dialog.h"
#include "reports/ui/TfrmConsMovProdOperadorData.h"
#include "reports/ui/TfrmControle.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

void AbrirOuAvisar(const std::function<void()> &abrir, const QString &legenda)
{
    if (abrir)
        (void)Untfuncoes::ExecutarTela(abrir);
    else
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), MenuOperacional::Indisponivel(legenda));
}

TfrmMenuControle::TfrmMenuControle(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens, QWidget *parent)
    : TMenuPadrao(titulo, parent)
{
    setObjectName(nomeForm);
    for (const Item &i : itens) {
        auto abrir = i.abrir;
        const QString legenda = i.legenda;
        adicionarBotao(i.numero, legenda, [abrir, legenda] { AbrirOuAvisar(abrir, legenda); })->setObjectName(i.nome);
    }
    setColunas(1);
}

void TfrmMenuControle::Exibir(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens)
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmMenuControle menu(nomeForm, titulo, itens);
    menu.exec();
}

void TfrmMenuRelatorioProduto::ExibirForm()
{
    TfrmMenuControle::Exibir(QStringLiteral("frmMenuRelatorioProduto"), QStringLiteral("MOVIMENTAÇÃO DE PRODUTOS"),
                             {{1, QStringLiteral("BitBtn1"), QStringLiteral("Movimentação Geral"), [] { TfrmConsMovProduto::ExibirForm(); }},
                              {2, QStringLiteral("BitBtn2"), QStringLiteral("Movimentação por Operador"), [] { TfrmMenuRelatorioProdutoOperador::ExibirForm(); }},
                              {3, QStringLiteral("BitBtn3"), QStringLiteral("Movimentação por Hora"), [] { TfrmConsMovProdutoHora::ExibirForm(); }}});
}

void TfrmMenuRelatorioProdutoOperador::ExibirForm()
{
    TfrmMenuControle::Exibir(QStringLiteral("frmMenuRelatorioProdutoOperador"), QStringLiteral("MOV. PRODUTOS POR OPERADOR"),
                             {{1, QStringLiteral("BitBtn1"), QStringLiteral("Resumido"), [] { TfrmConsMovProdOperador::ExibirForm(); }},
                              {2, QStringLiteral("BitBtn2"), QStringLiteral("Detalhado por Data"), [] { TfrmConsMovProdOperadorData::ExibirForm(); }}});
}

void TfrmMenuRelaDesc::ExibirForm()
{
    TfrmMenuControle::Exibir(QStringLiteral("frmMenuRelaDesc"), QStringLiteral("DESCONTO"),
                             {{1, QStringLiteral("btnDescVenda"), QStringLiteral("Desconto nas Vendas"), [] { TfrmConsDesconto::ExibirForm(); }},
                              {2, QStringLiteral("btnDescPreCad"), QStringLiteral("Desconto Pré-cadastrado"), [] { TfrmConsDescPreCad::ExibirForm(); }}});
}
