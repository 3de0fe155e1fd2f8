#include "kiosk/ui/TfrmTouchProdutoVOGrupoObrigatorioAA.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kiosk/KioskOrder.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<TfrmTouchProdutoVOGrupoObrigatorioAA> g_abertaVO;
}

TfrmTouchProdutoVOGrupoObrigatorioAA *TfrmTouchProdutoVOGrupoObrigatorioAA::aberta()
{
    return g_abertaVO.data();
}

TfrmTouchProdutoVOGrupoObrigatorioAA::TfrmTouchProdutoVOGrupoObrigatorioAA(Kiosk::VendaGuiadaAA &venda, QWidget *parent)
    : TelaQuiosque(QStringLiteral("frmTouchProdutoVOGrupoObrigatorioAA"), QStringLiteral("Selecionar Sub-produto"), venda.idioma(), parent),
      m_venda(venda)
{
    g_abertaVO = this;
    botao("btnImgVoltar", 47, [this] { voltar(); });
    botao("btnInformacoes", 45, [this] {
        ub_ProdInfo = !ub_ProdInfo;
        redesenhar();
    });
    m_btnNaoObrigado = botao("btCancelarSugestiva", 46, [this] { naoObrigado(); });
    m_btnCancelar = botao("btnCancelar", 40, [this] { cancelar(true); });
    m_btnComprar = botao("btnImgComprar", 41, [this] { comprar(); });
    mostrarPasso();
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::mostrarPasso()
{
    ub_ProdInfo = false;
    definirTitulo(m_venda.Grupo());
    definirTotal(m_venda.TotalTela());
    // A mandatory step hides "NÃO, OBRIGADO"; the units and "COMPRAR" show on a mandatory step of
    // more than one unit, where a touch counts a unit instead of buying.
    m_btnNaoObrigado->setVisible(!m_venda.Obrigatorio());
    m_btnComprar->setVisible(m_venda.ComQuantidade());
    subtitulo()->setVisible(m_venda.ComQuantidade());
    subtitulo()->setText(QStringLiteral("%1: %2").arg(Kiosk::Texto(idioma(), 41)).arg(m_venda.QtdeEscolher()));
    definirTiles(int(m_venda.Tiles().size()), [this](int i, QWidget *pai) { return tile(i, pai); });
}

QWidget *TfrmTouchProdutoVOGrupoObrigatorioAA::tile(int i, QWidget *pai)
{
    const Kiosk::ProdutoPasso &t = m_venda.Tiles()[size_t(i)];
    // Every step shows what a choice adds to the order: " + " and the price (on a mandatory step the
    // difference to the cheapest), the bare currency sign when it adds nothing; a product on a
    // discount shows no price.
    QString preco;
    if (t.PDE_VALOR <= Currency())
        preco = t.PNI_VALOR <= Currency() ? MDIdentity->sMOE_SIMBOLO : QStringLiteral(" + ") + PecasQuiosque::valorTela(t.PNI_VALOR);
    QString texto = t.PRO_DESCRICAO + QLatin1Char('\n') + preco;
    const std::size_t linha = std::size_t(i);
    QPushButton *b = PecasQuiosque::novoTile(nullptr, QStringLiteral("tileProduto%1").arg(t.PRO_CODIGO), texto.trimmed(), t.PRO_IMAGEMVENDA,
                                             m_venda.CorFundo(), m_venda.CorFundo2());
    connect(b, &QPushButton::clicked, this, [this, linha] { tocar(linha); });
    if (ub_ProdInfo)
        (void)PecasQuiosque::marcaInformacao(b);
    if (!m_venda.ComQuantidade()) {
        b->setParent(pai);
        return b;
    }
    // The units of a multi-unit step: "-", the count and "+" under the tile.
    auto *caixa = new QWidget(pai);
    caixa->setObjectName(QStringLiteral("pnlProduto%1").arg(t.PRO_CODIGO));
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    b->setParent(caixa);
    v->addWidget(b, 1);
    auto *linhaQtde = new QHBoxLayout;
    auto *menosB = new QPushButton(QStringLiteral("−"), caixa);
    menosB->setObjectName(QStringLiteral("imgMenos%1").arg(t.PRO_CODIGO));
    auto *qtde = new QLabel(QString::number(t.QTDE), caixa);
    qtde->setObjectName(QStringLiteral("lblQtde%1").arg(t.PRO_CODIGO));
    qtde->setAlignment(Qt::AlignCenter);
    qtde->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;") + PecasQuiosque::estiloFonte());
    auto *maisB = new QPushButton(QStringLiteral("+"), caixa);
    maisB->setObjectName(QStringLiteral("imgMais%1").arg(t.PRO_CODIGO));
    for (QPushButton *x : {menosB, maisB}) {
        x->setFocusPolicy(Qt::NoFocus);
        x->setMinimumSize(64, 56);
        x->setStyleSheet(PecasQuiosque::estiloBotao(QColor(0x37, 0x47, 0x4F), 22));
    }
    connect(menosB, &QPushButton::clicked, this, [this, linha] { menos(linha); });
    connect(maisB, &QPushButton::clicked, this, [this, linha] { mais(linha); });
    linhaQtde->addWidget(menosB);
    linhaQtde->addWidget(qtde, 1);
    linhaQtde->addWidget(maisB);
    v->addLayout(linhaQtde);
    return caixa;
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::tocar(std::size_t i)
{
    if (i >= m_venda.Tiles().size())
        return;
    if (ub_ProdInfo) {
        const Kiosk::ProdutoPasso &t = m_venda.Tiles()[i];
        if (!TfrmInformacaoItemAA::ExibirForm(t.PRO_DESCRICAO, t.PRO_DESCRICAODETALHADA.isEmpty() ? t.PRO_DESCRICAO : t.PRO_DESCRICAODETALHADA,
                                              {}, QString::number(t.PRO_CODIGO), t.PRO_IMAGEMVENDA, idioma(), true))
            return;
        // Bought from the box: the information mode ends and the tile is touched.
        ub_ProdInfo = false;
        redesenhar();
    }
    if (m_venda.ComQuantidade()) {
        mais(i);
        return;
    }
    seguir(m_venda.Tocar(i));
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::mais(std::size_t i)
{
    m_venda.Mais(i);
    definirTotal(m_venda.TotalTela());
    redesenhar();
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::menos(std::size_t i)
{
    m_venda.Menos(i);
    definirTotal(m_venda.TotalTela());
    redesenhar();
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::comprar()
{
    seguir(m_venda.Comprar());
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::naoObrigado()
{
    seguir(m_venda.NaoObrigado());
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::voltar()
{
    seguir(m_venda.Voltar());
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::cancelar(bool perguntar)
{
    seguir(m_venda.Cancelar(perguntar));
}

void TfrmTouchProdutoVOGrupoObrigatorioAA::seguir(bool respondido)
{
    if (!respondido) {
        redesenhar();
        return;
    }
    if (m_venda.Proximo())
        mostrarPasso();
    else
        encerrar(m_venda.Resultado() == Kiosk::VendaGuiadaAA::Cancelado ? QDialog::Rejected : QDialog::Accepted);
}

int TfrmTouchProdutoVOGrupoObrigatorioAA::ExibirForm(Kiosk::VendaGuiadaAA &venda)
{
    if (!venda.Proximo())
        return venda.Resultado();
    TfrmTouchProdutoVOGrupoObrigatorioAA f(venda, QApplication::activeWindow());
    (void)f.exibir();
    return venda.Resultado();
}
