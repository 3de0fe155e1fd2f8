/*
 * Builds one-column menus of numbered buttons from lists of items and runs them until they are
 * closed. The ExibirForm functions at the end only hand their list to TfrmMenuControle::Exibir,
 * which constructs the menu and waits in exec. A press goes through AbrirOuAvisar, which runs the
 * item's function or shows a notice when there is none. The second button of the product movement
 * menu opens the operator menu, which then runs on top of it.
 */
#include "reports/ui/TfrmMenusControle.h"

#include "cash/MenuOperacional.h"
#include "core/Untfuncoes_dialog.h"
#include "reports/ui/TfrmConsMovProdOperadorData.h"
#include "reports/ui/TfrmControle.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <algorithm>

void AbrirOuAvisar(const std::function<void()> &abrir, const QString &legenda)
{
    // Calling an empty std::function would throw std::bad_function_call, so it is tested first.
    if (abrir)
        (void)Untfuncoes::ExecutarTela(abrir);
    else
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), MenuOperacional::Indisponivel(legenda));
}

TfrmMenuControle::TfrmMenuControle(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens, QWidget *parent)
    : TMenuPadrao(titulo, parent)
{
    setObjectName(nomeForm);
    // The button that opened the menu (it has the focus, clicked or pressed) lends it its colours.
    if (auto *chamador = qobject_cast<MendroBtnMenu *>(QApplication::focusWidget()))
        setCoresBotoes(chamador->cor(), chamador->corDestaque());
    // criados[k] is the button of itens[k]. ordem relies on this match, so the loop must add
    // exactly one button per item, in the order given.
    QList<MendroBtnMenu *> criados;
    for (const Item &i : itens) {
        auto abrir = i.abrir;
        const QString legenda = i.legenda;
        // The lambda holds its own copies of the function and the caption, so a button does not
        // need the caller's list after construction.
        MendroBtnMenu *b = adicionarBotao(i.numero, legenda, [abrir, legenda] { AbrirOuAvisar(abrir, legenda); });
        b->setObjectName(i.nome);
        criados << b;
    }
    // Sorts the buttons by the chosen field, lugar or tab; an item with 0 there counts as its own
    // position from 1. With lugar 3, 0, 1 the keys are 3, 2, 1, so the third item comes first.
    // With 0, 1, 0 they are 1, 1, 3, and the stable sort keeps the first two as given.
    const auto ordem = [&](int Item::*campo) {
        QList<int> indices;
        for (int k = 0; k < int(itens.size()); ++k)
            indices << k;
        std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
            const int pa = itens[size_t(a)].*campo, pb = itens[size_t(b)].*campo;
            return (pa > 0 ? pa : a + 1) < (pb > 0 ? pb : b + 1);
        });
        QList<MendroBtnMenu *> r;
        for (int k : indices)
            r << criados[k];
        return r;
    };
    setOrdemNaGrade(ordem(&Item::lugar));
    const QList<MendroBtnMenu *> tab = ordem(&Item::tab);
    for (int k = 1; k < tab.size(); ++k)
        setTabOrder(tab[k - 1], tab[k]);
    // An empty list of items gives no button to focus, and front() needs at least one element.
    if (!tab.isEmpty())
        setPrimeiroFoco(tab.front());
    setColunas(1);
}

void TfrmMenuControle::Exibir(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens)
{
    // Declared before the menu, so it is destroyed after it.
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
