/*
 * Shows a main product's sub-products in a keyboard list and hands back the one taken.
 * BuscarSubProduto opens the selection object first and only then builds the window around it; the
 * window keeps just a reference, so the choice is still there to read after the window closes.
 * Taking a row ends in one of three ways: the window is accepted, the same list is refilled one
 * level down, or nothing changes.
 */
#include "sale/composition/ui/TfrmSubProduto.h"

#include "sale/composition/ui/PecasTelaComposicao.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

TfrmSubProduto::TfrmSubProduto(SelecaoSubProduto &Selecao, QWidget *parent)
    : TelaListaVenda(QStringLiteral("Selecionar Sub-produto"), int(Selecao.Pedido().TipoVenda), parent), m_selecao(Selecao)
{
    setObjectName(QStringLiteral("frmSubProduto"));
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Código"), corpo()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição produto principal"), corpo()), 0, 1);
    auto *lbCodigo = new QLabel(QString::number(Selecao.CodigoTopo()), corpo());
    lbCodigo->setObjectName(QStringLiteral("lbCodigo"));
    auto *lbDescricao = new QLabel(Selecao.DescricaoTopo(), corpo());
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    g->addWidget(lbCodigo, 1, 0);
    g->addWidget(lbDescricao, 1, 1);
    g->setColumnStretch(1, 1);
    conteudo()->addLayout(g);
    auto *cabecalho = new QLabel(QStringLiteral("Selecione o Sub-produto:"), corpo());
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    conteudo()->addWidget(cabecalho);

    m_modelo = new QStandardItemModel(0, 2, this);
    grdSubProduto = lista(m_modelo, {QStringLiteral("Descrição"), QStringLiteral("Valor")}, {0, 160});
    grdSubProduto->setObjectName(QStringLiteral("grdSubProduto"));
    carregar();

    QPushButton *btnConfirmar = botao(QStringLiteral("Confirmar [ENTER]"), [this] { tomar(); });
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    QPushButton *btnCancelar = botao(QStringLiteral("Cancelar [ESC]"), [this] { cancelar(); });
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfirmar, btnCancelar})
        b->setFocusPolicy(Qt::NoFocus);
}

void TfrmSubProduto::carregar()
{
    // removeRows empties the list but keeps its two columns and their headers, which clear() would
    // drop.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const SubProdutoListado &s : m_selecao.Lista()) {
        QList<QStandardItem *> l{new QStandardItem(s.PRO_DESCRICAO), new QStandardItem(PecasTelaComposicao::valorTela(s.PNI_VALOR))};
        l[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow(l);
    }
    // Each load, also the one after going down a level, starts on the first row, so Enter has
    // something to take.
    if (m_modelo->rowCount() > 0)
        grdSubProduto->selectRow(0);
    grdSubProduto->setFocus();
}

void TfrmSubProduto::tomar()
{
    const int linha = grdSubProduto->currentIndex().row();
    // With no current row the index passed is the list's size, one past the last entry; casting -1
    // would give a huge unsigned number instead.
    switch (m_selecao.Escolher(linha < 0 ? m_selecao.Lista().size() : std::size_t(linha))) {
    case SelecaoSubProduto::Escolha::Escolhida: accept(); break;
    case SelecaoSubProduto::Escolha::Desceu: carregar(); break;
    case SelecaoSubProduto::Escolha::Nenhuma: break;
    }
}

void TfrmSubProduto::cancelar()
{
    // While the selection does not allow cancelling, the request is ignored and the window stays
    // open.
    if (m_selecao.PodeCancelar())
        reject();
}

std::optional<SubProdutoEscolhido> TfrmSubProduto::BuscarSubProduto(const PedidoSubProduto &Pedido)
{
    SelecaoSubProduto selecao(Pedido, false);
    if (!selecao.Abrir())
        return std::nullopt;
    TfrmSubProduto f(selecao);
    if (f.execSobreFundo() != QDialog::Accepted)
        return std::nullopt;
    return selecao.Resultado();
}
