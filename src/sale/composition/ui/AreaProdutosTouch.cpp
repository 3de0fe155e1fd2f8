/*
 * Shows the touch sale's groups and products as tiles on one page of a stack and a code entry on
 * the other. Choosing a group loads its products into a list and a tile model with matching rows,
 * so a touched row finds its product by index. Touched products and typed codes both end in the
 * launch callback given to the constructor. The layout decides whether groups and products are
 * seen together or take turns.
 */
#include "sale/composition/ui/AreaProdutosTouch.h"

#include "sale/model/ProdutosTouch.h"
#include "sale/model/Untfuncoes_venda.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read both when the grids are built and when their tiles are filled, so that tile size and
// pictures follow the same setting.
bool imagens(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String("S");
}

} // namespace

// Builds the sale page first and the code page second; that order fixes their indexes at 0 and 1,
// on which AlternarCodigo and MontaLayout rely. No group is loaded here: that is left to
// CarregarGrupos.
AreaProdutosTouch::AreaProdutosTouch(QWidget *pai, int TipoVenda, Lancar lancar, OpcoesCodigo opcoes)
    : QStackedWidget(pai), m_tipoVenda(TipoVenda), m_lancar(std::move(lancar)), m_opcoes(std::move(opcoes))
{
    auto *vendas = new QWidget(this);
    vendas->setObjectName(QStringLiteral("pnlVendas"));
    auto *v = new QVBoxLayout(vendas);
    v->setContentsMargins(0, 0, 0, 0);
    auto *pnlGrupo = new QWidget(vendas);
    m_pnlGrupo = pnlGrupo;
    pnlGrupo->setObjectName(QStringLiteral("pnlLayoutGrupo"));
    m_grupos = new PecasTouchVenda::ModeloTiles(this);
    // The tiles are bigger when they show pictures.
    m_gradeGrupo = PecasTouchVenda::gradeTiles(pnlGrupo, "dbcgGrupo", m_grupos,
                                               PecasTouchVenda::tileGrupo(imagens("CFG_LayoutVendaImgGrp")));
    m_lblGrupos = PecasTouchVenda::rotulo(pnlGrupo, QStringLiteral("CATEGORIAS"), "lblGrupos", 11, true);
    m_lblGrupos->hide();
    auto *upG = m_upGrupo = PecasTouchVenda::botaoPagina(pnlGrupo, QStringLiteral("▲"), "btUpGrupo");
    auto *downG = m_downGrupo = PecasTouchVenda::botaoPagina(pnlGrupo, QStringLiteral("▼"), "btDownGrupo");
    v->addWidget(pnlGrupo);

    auto *pnlProduto = m_pnlProduto = new QWidget(vendas);
    pnlProduto->setObjectName(QStringLiteral("pnlLayoutProduto"));
    auto *vp = new QVBoxLayout(pnlProduto);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->setSpacing(0);
    m_lblProdutos = PecasTouchVenda::rotulo(pnlProduto, QStringLiteral("PRODUTOS"), "lblProdutos", 11, true);
    m_lblProdutos->setFixedHeight(25);
    m_lblProdutos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                                "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    vp->addWidget(m_lblProdutos);
    auto *hpr = new QHBoxLayout;
    m_produtos = new PecasTouchVenda::ModeloTiles(this);
    m_gradeProduto = PecasTouchVenda::gradeTiles(pnlProduto, "dbcgProduto", m_produtos,
                                                 PecasTouchVenda::tileProduto(imagens("CFG_LayoutVendaImgProd")));
    auto *pp = new QVBoxLayout;
    auto *upP = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("▲"), "btUpProduto");
    auto *downP = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("▼"), "btDownProduto");
    pp->addWidget(upP);
    pp->addWidget(downP);
    hpr->addWidget(m_gradeProduto, 1);
    hpr->addLayout(pp);
    vp->addLayout(hpr, 1);
    m_btnVoltarGrupo = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("Volta para Categorias"), "btnVoltarGrupo");
    m_btnVoltarGrupo->setFixedHeight(80);
    m_btnVoltarGrupo->hide();
    vp->addWidget(m_btnVoltarGrupo);
    v->addWidget(pnlProduto, 1);
    addWidget(vendas);
    // Runs only now because it hands over widget(0) and all the group and product pieces, which
    // must exist by then.
    MontaLayout(lvGrpTopE);
    connect(m_btnVoltarGrupo, &QPushButton::clicked, this, [this] { MostrarCategorias(true); });

    const PecasTouchVenda::PainelCodigo c = PecasTouchVenda::painelCodigo(this, "edCodigoProduto");
    m_edCodigo = c.edCodigo;
    m_btnEnter = c.btnEnter;
    m_btnFechar = c.btnFechar;
    addWidget(c.painel);
    connect(m_btnEnter, &QPushButton::clicked, this, [this] { LancarCodigo(); });
    connect(m_edCodigo, &QLineEdit::returnPressed, this, [this] { LancarCodigo(); });

    connect(upG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(m_gradeGrupo, -1); });
    connect(downG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(m_gradeGrupo, 1); });
    connect(upP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(m_gradeProduto, -1); });
    connect(downP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(m_gradeProduto, 1); });
    // The products are loaded before the view turns to them, and the group's own function comes
    // last. That function is tied to a real click: the first group chosen by CarregarGrupos does
    // not run it.
    connect(m_gradeGrupo, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        EscolherGrupo(i.row());
        MostrarCategorias(false);
        const PecasTouchVenda::Tile &g = m_grupos->tile(i.row());
        if (m_aoTocarFuncao)
            if (const std::optional<int> funcao = ProdutosTouch::ExecutarFuncaoGrupoVO(g.funcaoEspecifica, g.funcao))
                m_aoTocarFuncao(*funcao);
    });
    connect(m_gradeProduto, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            tocarProduto(i.row());
    });
}

// Fills the group grid and opens the first group, so products are shown without a touch. If the
// groups cannot be opened, the grid is emptied rather than left with old tiles.
void AreaProdutosTouch::CarregarGrupos()
{
    ClientDataSet cdsGrupo;
    std::vector<PecasTouchVenda::Tile> tiles;
    if (MDVenda->AbrirGrupos(cdsGrupo, m_tipoVenda, false, false, false, 1))
        tiles = PecasTouchVenda::tilesGrupos(cdsGrupo, imagens("CFG_LayoutVendaImgGrp"));
    m_grupos->definir(std::move(tiles));
    if (m_grupos->rowCount() > 0)
        EscolherGrupo(0);
}

// Also called without a click, hence the range test and the explicit marking of the current tile.
// m_listaProdutos and the tiles must be replaced together, since tocarProduto uses a tile's row as
// an index into the list.
void AreaProdutosTouch::EscolherGrupo(int linha)
{
    if (linha < 0 || linha >= m_grupos->rowCount())
        return;
    m_gradeGrupo->setCurrentIndex(m_grupos->index(linha));
    const PecasTouchVenda::Tile &g = m_grupos->tile(linha);
    m_listaProdutos = ProdutosTouch::Carregar(g.codigo, g.funcaoEspecifica);
    m_produtos->definir(PecasTouchVenda::tilesProdutos(m_listaProdutos, g, imagens("CFG_LayoutVendaImgProd"), m_info));
    m_gradeProduto->scrollToTop();
    m_lblProdutos->setText(g.coresProprias ? QStringLiteral("Produtos - ") + g.titulo : QStringLiteral("Produtos"));
}

// The flag is kept as well as painted: tiles loaded later by EscolherGrupo take it from m_info,
// while those already shown are marked here.
void AreaProdutosTouch::MarcarInfo(bool info)
{
    m_info = info;
    m_produtos->marcarInfo(info);
}

// Returns the new state, true when the code page has just been opened. The field is emptied on
// opening, so a code left from the last time is not launched by mistake.
bool AreaProdutosTouch::AlternarCodigo()
{
    const bool abrir = !CodigoAberto();
    setCurrentIndex(abrir ? 1 : 0);
    if (abrir) {
        m_edCodigo->clear();
        m_edCodigo->setFocus();
    }
    return abrir;
}

void AreaProdutosTouch::tocarProduto(int linha)
{
    if (linha < 0 || linha >= int(m_listaProdutos.size()))
        return;
    // A copy, so the product stays valid if the information box or the launch causes another group
    // to be loaded.
    const ProdutoTile p = m_listaProdutos[size_t(linha)];
    if (m_info) {
        const QString preco = MDIdentity->sMOE_SIMBOLO + p.PNI_VALOR.format(QStringLiteral("###,##0.00")).trimmed();
        // The box shows the picture the tile is painted with (none when the tiles show none).
        const QPixmap figura = m_produtos->figura(linha);
        // The box doubles as a confirmation: only a true answer goes on to the launch. An answer
        // that never came, as when no dialog is available, counts as a refusal.
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().InformacaoItem, {true, QStringLiteral("A informação do produto")},
                            p.PRO_DESCRICAO, p.PRO_DESCRICAODETALHADA, preco, QString::number(p.PRO_CODIGO),
                            figura.isNull() ? nullptr : &figura)
                 .value_or(false))
            return;
    }
    // The grid takes no second touch while the product is launched.
    m_gradeProduto->setEnabled(false);
    (void)m_lancar(QString::number(p.PRO_CODIGO), p.PNI_NIVEL); // a refusal was told
    m_gradeProduto->setEnabled(true);
}

// The disabled Enter button serves as the lock: the return key arrives here too, and a second call
// while a message or a launch is still open ends at this test.
void AreaProdutosTouch::LancarCodigo()
{
    if (!m_btnEnter->isEnabled())
        return;
    m_btnEnter->setEnabled(false);
    const QString codigo = m_edCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        if (!m_opcoes.MensagemVazio.isEmpty())
            Untfuncoes::Mensagem(kAtencao, m_opcoes.MensagemVazio);
    } else if (m_opcoes.RecusarFuncaoGrupo && ProdutosTouch::RecusarPorCodigo(codigo)) { // reached through its group only
        m_edCodigo->selectAll();
    } else if (m_lancar(codigo, 0) || Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        m_edCodigo->clear(); // launched, or a product that composes by itself, whatever its composition answered
    } else {
        // The refused code stays selected, so the next typing replaces it.
        m_edCodigo->selectAll();
    }
    m_btnEnter->setEnabled(true);
    m_edCodigo->setFocus();
}

// May be called again to change the arrangement. When groups and products take turns, it starts
// with the groups; in other arrangements visibility is left to ArranjarCategorias.
void AreaProdutosTouch::MontaLayout(int Layout)
{
    m_arranjo = PecasTouchVenda::ArranjarCategorias(
        {widget(0), m_pnlGrupo, m_pnlProduto, m_gradeGrupo, m_lblGrupos, m_upGrupo, m_downGrupo, m_btnVoltarGrupo}, Layout);
    if (m_arranjo == PecasTouchVenda::ArranjoGrupos::Alternado)
        MostrarCategorias(true);
}

// Does nothing unless the two panels take turns, so the group click and the back button can call
// it in any layout without hiding a panel that should stay.
void AreaProdutosTouch::MostrarCategorias(bool categorias)
{
    if (m_arranjo != PecasTouchVenda::ArranjoGrupos::Alternado)
        return;
    m_pnlGrupo->setVisible(categorias);
    m_pnlProduto->setVisible(!categorias);
}
