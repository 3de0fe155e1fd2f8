/*
 * Shows one level of a sub-product selection as a grid of tiles and turns a touch into either the
 * final choice or a step down to the next level. The selection object holds the current level, its
 * list and the result; the screen reads it and repaints. BuscarSubProduto opens the selection,
 * runs the dialog on it and takes the result only after acceptance. Colours and picture mode are
 * resolved once in the constructor and reused by carregar at each level.
 */
#include "sale/composition/ui/TfrmTouchSubProduto.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/GradeTiles.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {

// A colour name of the registration, or the fallback when it is empty or unknown.
QColor corOu(const QString &nome, const QColor &padrao)
{
    const QColor c = Untfuncoes::CorCadastro(nome);
    return c.isValid() ? c : padrao;
}

} // namespace

TfrmTouchSubProduto::TfrmTouchSubProduto(SelecaoSubProduto &Selecao, QWidget *parent)
    : TelaListaVenda(QStringLiteral("Selecionar Sub-produto"), int(Selecao.Pedido().TipoVenda), parent), m_selecao(Selecao)
{
    setObjectName(QStringLiteral("frmTouchSubProduto"));
    const PedidoSubProduto &p = Selecao.Pedido();
    // Plain white panels with no font colour become the blue panels with white texts.
    m_de = p.sCorFundoDe;
    m_ate = p.sCorFundoPara;
    // Trimmed here so that a name made only of blanks counts as empty in the tests below.
    m_fonte = p.sCorFonte.trimmed();
    m_fonteCodigo = p.sCorFonteCodigo.trimmed();
    // The case of the names is ignored: "clWhite" and "CLWHITE" with no font colour give $00cc0000
    // at both ends, while "clWhite" to "clRed" stays as registered.
    if (m_de.trimmed().compare(QLatin1String("clWhite"), Qt::CaseInsensitive) == 0
        && m_ate.trimmed().compare(QLatin1String("clWhite"), Qt::CaseInsensitive) == 0 && m_fonte.isEmpty())
        m_de = m_ate = QStringLiteral("$00cc0000");
    // Must come after the white test, which needs to see the font colour still empty.
    if (m_fonte.isEmpty())
        m_fonte = QStringLiteral("$00ffffff");
    m_imagens = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgProd"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Código"), corpo()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição do Produto Principal"), corpo()), 0, 1);
    lbCodigo = new QLabel(corpo());
    lbCodigo->setObjectName(QStringLiteral("lbCodigo"));
    lbDescricao = new QLabel(corpo());
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    for (QLabel *l : {lbCodigo, lbDescricao}) {
        QFont f = l->font();
        f.setPointSize(p.AutoAtendimento ? 18 : 14);
        f.setBold(true);
        l->setFont(f);
    }
    g->addWidget(lbCodigo, 1, 0);
    g->addWidget(lbDescricao, 1, 1);
    g->setColumnStretch(1, 1);
    conteudo()->addLayout(g);

    m_modelo = new GradeTiles::ModeloTiles(this);
    const QSize tile = m_imagens ? QSize(170, 160) : QSize(170, 110);
    // The delegate and the grid get the same size, so the painted tile matches its cell.
    dbcgProduto = GradeTiles::grade(corpo(), "dbcgProduto", m_modelo, new GradeTiles::DelegadoTile(m_modelo, tile, this), tile);
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) { tocar(i); });
    auto *btUp = PecasTelaComposicao::botaoPagina(corpo(), QStringLiteral("▲"), "btUp");
    auto *btDown = PecasTelaComposicao::botaoPagina(corpo(), QStringLiteral("▼"), "btDown");
    // After scrolling, the tile just inside the top left corner becomes current. The probe point
    // lies 2 pixels past the gap, since a point inside the gap would hit no tile.
    auto pagina = [this](int sentido) {
        Untfuncoes::PaginarGrade(dbcgProduto, sentido);
        const QModelIndex primeiro = dbcgProduto->indexAt(QPoint(PecasTelaComposicao::kGap + 2, PecasTelaComposicao::kGap + 2));
        if (primeiro.isValid())
            dbcgProduto->setCurrentIndex(primeiro);
    };
    connect(btUp, &QPushButton::clicked, this, [pagina] { pagina(-1); });
    connect(btDown, &QPushButton::clicked, this, [pagina] { pagina(1); });
    auto *area = new QHBoxLayout;
    area->addWidget(dbcgProduto, 1);
    auto *paginas = new QVBoxLayout;
    paginas->addWidget(btUp, 1);
    paginas->addWidget(btDown, 1);
    area->addLayout(paginas);
    conteudo()->addLayout(area, 1);

    QPushButton *btnCancelar = botao(p.AutoAtendimento ? QStringLiteral("Cancelar") : QStringLiteral("Cancelar o Lançamento do Produto"),
                                     [this] { cancelar(); });
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumHeight(p.AutoAtendimento ? 70 : 50);
    btnCancelar->setFocusPolicy(Qt::NoFocus);
    // Runs last because it fills the labels, the model and the grid created above.
    carregar();
}

// Rebuilds the header and the tiles from the selection's current level, so it serves both the
// first display and each step down.
void TfrmTouchSubProduto::carregar()
{
    lbCodigo->setText(QString::number(m_selecao.CodigoTopo()));
    lbDescricao->setText(m_selecao.DescricaoTopo());
    const QString simbolo = MDIdentity->sMOE_SIMBOLO;
    const QString pasta = MDIdentity->sPathImagem;
    std::vector<Untfuncoes::TileVenda> tiles;
    for (const SubProdutoListado &s : m_selecao.Lista()) {
        Untfuncoes::TileVenda t;
        t.codigo = s.PRO_CODIGO;
        t.titulo = s.PRO_DESCRICAO;
        t.valor = simbolo + QLatin1Char(' ') + PecasTelaComposicao::valorTela(s.VALOR_EXIBICAO);
        // With pictures the texts are always white; the registered font colours apply only to
        // tiles without pictures.
        if (m_imagens) {
            t.imagem = Untfuncoes::ImagemTile(pasta, s.PRO_IMAGEMVENDA.trimmed(), QStringLiteral("NoImageP.jpg"),
                                              QStringLiteral("NoImageP.jpg"));
            t.fonte = t.fonteCodigo = Qt::white;
        }
        t.de = corOu(m_de, Untfuncoes::CorPadraoDe());
        t.ate = corOu(m_ate, Untfuncoes::CorPadraoAte());
        if (!m_imagens) {
            t.fonte = corOu(m_fonte, Qt::white);
            // Falls back to the text colour just resolved, so t.fonte has to be set first.
            t.fonteCodigo = corOu(m_fonteCodigo, t.fonte);
        }
        tiles.push_back(t);
    }
    // Tiles keep the order of Lista(), because tocar passes the touched row back as the index into
    // that list.
    m_modelo->definir(std::move(tiles));
    if (m_modelo->rowCount() > 0)
        dbcgProduto->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmTouchSubProduto::tocar(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    // Escolhida closes the dialog with acceptance, Desceu keeps it open and repaints it with the
    // new level, and Nenhuma leaves the screen as it was.
    switch (m_selecao.Escolher(std::size_t(i.row()))) {
    case SelecaoSubProduto::Escolha::Escolhida: accept(); break;
    case SelecaoSubProduto::Escolha::Desceu: carregar(); break;
    case SelecaoSubProduto::Escolha::Nenhuma: break;
    }
}

void TfrmTouchSubProduto::cancelar()
{
    // The selection decides whether giving up is allowed; if not, the touch has no effect and the
    // dialog stays open.
    if (m_selecao.PodeCancelar())
        reject();
}

std::optional<SubProdutoEscolhido> TfrmTouchSubProduto::BuscarSubProduto(const PedidoSubProduto &Pedido)
{
    // Declared before the dialog, which keeps a reference to it, so it is destroyed after the
    // dialog.
    SelecaoSubProduto selecao(Pedido, true);
    // The caller gets the same empty result when the selection does not open as when the operator
    // cancels.
    if (!selecao.Abrir())
        return std::nullopt;
    TfrmTouchSubProduto f(selecao);
    // Kept in front of the sale screen while it is open.
    MDInput->AddTela_MantAber(&f);
    const int r = f.execSobreFundo();
    // Runs before the result is tested, so both ways out drop the registration of a dialog that is
    // about to be destroyed.
    MDInput->RemoTela_MantAber();
    if (r != QDialog::Accepted)
        return std::nullopt;
    return selecao.Resultado();
}
