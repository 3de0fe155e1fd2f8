#include "sale/composition/ui/TfrmTouchProdutoVOGrupoObrigatorio.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/PecasTelaComposicao.h"
#include "kit/Barras.h"
#include "kit/TInterface.h"
#include "kit/TileVenda.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QSize kTamanhoTile(132, 70);

// Paints the step's tiles with the sale screens' tile painter.
class PintorTiles : public QStyledItemDelegate
{
public:
    PintorTiles(const std::vector<Untfuncoes::TileVenda> *tiles, QObject *pai) : QStyledItemDelegate(pai), m_tiles(tiles) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return kTamanhoTile; }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) const override
    {
        if (i.row() < int(m_tiles->size()))
            Untfuncoes::PintarTileVenda(p, opt, (*m_tiles)[size_t(i.row())]);
    }

private:
    const std::vector<Untfuncoes::TileVenda> *m_tiles;
};

QPushButton *botao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumHeight(48);
    return b;
}

} // namespace

void TfrmTouchProdutoVOGrupoObrigatorio::Registrar()
{
    GanchosVendaOrientada::instancia().PassoGrupo = [](const EntradaPassoVO &e, SaidaPassoVO &s) { return ExibirForm(e, s); };
}

bool TfrmTouchProdutoVOGrupoObrigatorio::ExibirForm(const EntradaPassoVO &Entrada, SaidaPassoVO &Saida)
{
    Saida.pb_LancouSugestivo = true;
    MDInput->DesbloquearTecladoMouse();
    PassoGrupoVO regras(Entrada);
    if (!regras.Abrir()) {
        Saida.pi_RetoQtdeLanc = Entrada.QtdeLancada;
        return true; // a step no longer configured asks nothing
    }
    if (regras.LancarReferencia()) {
        Saida.pi_RetoQtdeLanc = regras.Lancados();
        return true;
    }
    TfrmTouchProdutoVOGrupoObrigatorio frm(regras, Entrada.HabilitarDigitacao);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        frm.setGeometry(tela->availableGeometry());
    MDInput->AddTela_MantAber(&frm);
    const bool ok = frm.exec() == QDialog::Accepted;
    MDInput->RemoTela_MantAber();
    Saida.pb_LancouSugestivo = regras.LancouSugestivo();
    Saida.pi_RetoQtdeLanc = regras.Lancados();
    return ok;
}

std::vector<Untfuncoes::TileVenda> TfrmTouchProdutoVOGrupoObrigatorio::TilesDoPasso(const PassoGrupoVO &regras, bool imagens)
{
    // The tiles in the group's colours, or the default gradient in white; with the store's product
    // pictures, the product's picture under white texts.
    const QColor de = Untfuncoes::CorCadastro(regras.CorFundo());
    const QColor ate = Untfuncoes::CorCadastro(regras.CorFundo2());
    const QColor fonte = Untfuncoes::CorCadastro(regras.CorFonte());
    const QColor fonteCodigo = Untfuncoes::CorCadastro(regras.CorFonteCodigo());
    const bool proprias = de.isValid() && ate.isValid();
    const QString pasta = MDIdentity->sPathImagem;
    std::vector<Untfuncoes::TileVenda> tiles;
    for (const PassoGrupoVO::Tile &t : regras.Tiles()) {
        Untfuncoes::TileVenda v;
        v.codigo = t.PRO_CODIGO;
        v.titulo = t.Descricao;
        v.valor = MDIdentity->sMOE_SIMBOLO + t.VALOR_EXIBICAO.format(QStringLiteral(" ###,##0.00"));
        v.de = proprias ? de : Untfuncoes::CorPadraoDe();
        v.ate = proprias ? ate : Untfuncoes::CorPadraoAte();
        if (imagens) {
            const QString nome = t.PRO_IMAGEMVENDA.trimmed();
            if (!nome.isEmpty() && QFile::exists(pasta + nome) && QPixmap(pasta + nome).isNull())
                MDLogs->GravarLogPDVTXT(QStringLiteral("GERAL"), QStringLiteral("ERRO AO CARREGAR A IMAGEM DO PRODUTO: ") + pasta + nome);
            v.imagem = Untfuncoes::ImagemTile(pasta, nome, QStringLiteral("NoImageP.jpg"), QStringLiteral("NoImageP.jpg"));
            v.fonte = v.fonteCodigo = QColor(Qt::white);
        } else {
            v.fonte = proprias && fonte.isValid() ? fonte : QColor(Qt::white);
            // The code in the group's code colour, or in the text's when the group has none.
            v.fonteCodigo = proprias && fonteCodigo.isValid() ? fonteCodigo : v.fonte;
        }
        tiles.push_back(v);
    }
    return tiles;
}

TfrmTouchProdutoVOGrupoObrigatorio::TfrmTouchProdutoVOGrupoObrigatorio(PassoGrupoVO &regras, bool digitacao, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_regras(regras)
{
    setObjectName(QStringLiteral("frmTouchProdutoVOGrupoObrigatorio"));
    setWindowTitle(QStringLiteral("Selecionar Sub-produto"));
    setStyleSheet(MendroInterface->folhaEstilo()
                  + QStringLiteral("#frmTouchProdutoVOGrupoObrigatorio { background: #F4F7FB; }"
                                   "QPushButton { font-size: 12pt; }"));
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    // The sale screens' title bar (sale type, operator, the clock) and footer around the step.
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloPasso"));
    const int tipo = m_regras.TipoVenda();
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tipo >= 1 && tipo <= 5 ? tipo : 0, false, false, false);
    externo->addWidget(pnlTitulo);
    auto *raiz = new QVBoxLayout;
    raiz->setContentsMargins(8, 8, 8, 8);
    externo->addLayout(raiz, 1);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodapePasso"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);

    auto *titulo = PecasTelaComposicao::rotuloTitulo(this, QStringLiteral("Selecionar Sub-produto"), "lblTitulo");
    raiz->addWidget(titulo);
    auto *cab = new QHBoxLayout;
    auto *lblProduto = new QLabel(QString::number(0), this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    QFont grande = lblProduto->font();
    grande.setPointSize(14);
    grande.setBold(true);
    lblProduto->setFont(grande);
    lblProduto->setText(QString::number(m_regras.Produto()) + QStringLiteral(" - ") + m_regras.DescricaoProduto());
    cab->addWidget(lblProduto, 1);
    auto *lblTipo = new QLabel(m_regras.Obrigatorio() ? QStringLiteral("Obrigatório") : QStringLiteral("Sugestão"), this);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    lblTipo->setFont(grande);
    const QString cor = m_regras.Obrigatorio() ? QStringLiteral("color: white; background: #C62828; padding: 4px 12px;")
                                               : QStringLiteral("color: #1F4E8C; padding: 4px 12px;");
    lblTipo->setStyleSheet(cor);
    cab->addWidget(lblTipo);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(grande);
    lblStatus->setStyleSheet(m_regras.Obrigatorio() ? QStringLiteral("color: #C62828; padding: 4px 12px;") : cor);
    cab->addWidget(lblStatus);
    raiz->addLayout(cab);

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    auto *lblGrupo = PecasTelaComposicao::rotuloTitulo(this, m_regras.DescricaoGrupo(), "lblGrupo");
    esquerda->addWidget(lblGrupo);
    dbcgProduto = new QListView(this);
    dbcgProduto->setObjectName(QStringLiteral("dbcgProduto"));
    dbcgProduto->setViewMode(QListView::IconMode);
    dbcgProduto->setFlow(QListView::LeftToRight);
    dbcgProduto->setWrapping(true);
    dbcgProduto->setResizeMode(QListView::Adjust);
    dbcgProduto->setMovement(QListView::Static);
    dbcgProduto->setUniformItemSizes(true);
    dbcgProduto->setGridSize(kTamanhoTile + QSize(PecasTelaComposicao::kGap, PecasTelaComposicao::kGap));
    dbcgProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbcgProduto->setFocusPolicy(Qt::NoFocus);
    dbcgProduto->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    dbcgProduto->setItemDelegate(new PintorTiles(&m_tiles, dbcgProduto));
    m_mProduto = new QStringListModel(dbcgProduto);
    dbcgProduto->setModel(m_mProduto);
    esquerda->addWidget(dbcgProduto, 1);
    auto *paginas = new QHBoxLayout;
    QPushButton *acima = PecasTelaComposicao::botaoPagina(this, QStringLiteral("▲"), "btnAcima");
    QPushButton *abaixo = PecasTelaComposicao::botaoPagina(this, QStringLiteral("▼"), "btnAbaixo");
    paginas->addWidget(acima);
    paginas->addWidget(abaixo);
    esquerda->addLayout(paginas);
    corpo->addLayout(esquerda, 3);

    auto *direita = new QVBoxLayout;
    direita->addWidget(PecasTelaComposicao::rotuloTitulo(this, QStringLiteral("Itens Lançados para o Produto"), "lblItens"));
    auto *dbgItens = new QListView(this);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->setFocusPolicy(Qt::NoFocus);
    dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mItens = new QStringListModel(dbgItens);
    dbgItens->setModel(m_mItens);
    direita->addWidget(dbgItens, 1);
    auto *qtde = new QHBoxLayout;
    QPushButton *menos = botao(this, QStringLiteral("- 1"), "btnMenos");
    lblQtde = new QLabel(this);
    lblQtde->setObjectName(QStringLiteral("lblQtde"));
    lblQtde->setAlignment(Qt::AlignCenter);
    lblQtde->setFont(grande);
    QPushButton *mais = botao(this, QStringLiteral("+ 1"), "btnMais");
    QPushButton *teclado = botao(this, QStringLiteral("QTDE"), "btnQtde");
    qtde->addWidget(menos);
    qtde->addWidget(lblQtde, 1);
    qtde->addWidget(mais);
    qtde->addWidget(teclado);
    direita->addLayout(qtde);
    edCodigo = new QLineEdit(this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setPlaceholderText(QStringLiteral("Código do produto"));
    // Only digits are typed (backspace still edits).
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edCodigo));
    edCodigo->setVisible(digitacao);
    direita->addWidget(edCodigo);
    btnCancelar = botao(this,
                        m_regras.Obrigatorio() ? QStringLiteral("Cancelar o Lançamento do Produto") : QStringLiteral("Continuar"),
                        "btnCancelar");
    btnCancelar->setEnabled(m_regras.CancelarHabilitado());
    direita->addWidget(btnCancelar);
    corpo->addLayout(direita, 2);
    raiz->addLayout(corpo, 1);
    externo->addWidget(pnlRodape);

    m_tiles = TilesDoPasso(m_regras, MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgProd")));
    QStringList textos;
    for (const PassoGrupoVO::Tile &t : m_regras.Tiles())
        textos << t.Descricao;
    m_mProduto->setStringList(textos);

    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) { tocar(i.row()); });
    connect(acima, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgProduto, -1); });
    connect(abaixo, &QPushButton::clicked, this, [this] { Untfuncoes::PaginarGrade(dbcgProduto, 1); });
    connect(mais, &QPushButton::clicked, this, [this] {
        m_regras.MaisUm();
        atualizar();
    });
    connect(menos, &QPushButton::clicked, this, [this] {
        m_regras.MenosUm();
        atualizar();
    });
    connect(teclado, &QPushButton::clicked, this, [this] {
        const std::optional<Currency> q = chamarOuAvisar(GanchosVendaOrientada::instancia().TecladoQtde,
                                                         {true, QStringLiteral("O teclado de quantidade")},
                                                         m_regras.TipoVenda(), m_regras.iQtde)
                                              .value_or(std::nullopt);
        if (q) {
            m_regras.iQtde = *q;
            atualizar();
        }
    });
    connect(edCodigo, &QLineEdit::returnPressed, this, [this] { digitar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    atualizar();
}

void TfrmTouchProdutoVOGrupoObrigatorio::atualizar()
{
    lblStatus->setText(m_regras.Status());
    lblQtde->setText(m_regras.iQtde.format(QStringLiteral("#########0.###")));
    m_mItens->setStringList(m_regras.ItensLancados());
}

void TfrmTouchProdutoVOGrupoObrigatorio::tocar(int linha)
{
    // The tiles wait and keyboard and mouse are blocked while the tile is launched (a dialog that
    // asks the operator on the way sets the block aside while it is up).
    dbcgProduto->setEnabled(false);
    MDInput->BloquearTecladoMouse();
    const PassoGrupoVO::Toque r = m_regras.Tocar(linha);
    MDInput->DesbloquearTecladoMouse();
    dbcgProduto->setEnabled(true);
    atualizar();
    if (r == PassoGrupoVO::Toque::Concluido)
        accept();
}

void TfrmTouchProdutoVOGrupoObrigatorio::digitar()
{
    const PassoGrupoVO::Toque r = m_regras.DigitarCodigo(edCodigo->text());
    edCodigo->clear();
    edCodigo->setFocus();
    atualizar();
    if (r == PassoGrupoVO::Toque::Concluido)
        accept();
}

void TfrmTouchProdutoVOGrupoObrigatorio::cancelar()
{
    if (!btnCancelar->isEnabled())
        return;
    switch (m_regras.Cancelar()) {
    case PassoGrupoVO::Cancelamento::Fica:
        return;
    case PassoGrupoVO::Cancelamento::Continuar:
        accept();
        return;
    case PassoGrupoVO::Cancelamento::Cancelado:
        reject();
        return;
    }
}

void TfrmTouchProdutoVOGrupoObrigatorio::keyPressEvent(QKeyEvent *e)
{
    // While a code is typed the arrows walk the tiles and the page keys page them; the tile
    // reached puts its code in the entry, selected, for Enter to launch.
    const int k = e->key();
    if (edCodigo->isVisible() && m_mProduto->rowCount() > 0
        && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown)) {
        const int atual = std::max(0, dbcgProduto->currentIndex().row());
        int linha = atual;
        if (k == Qt::Key_Up || k == Qt::Key_Down) {
            // No tile reached yet: the arrows start on the first one.
            linha = dbcgProduto->currentIndex().isValid()
                        ? std::clamp(atual + (k == Qt::Key_Up ? -1 : 1), 0, m_mProduto->rowCount() - 1)
                        : 0;
        } else {
            Untfuncoes::PaginarGrade(dbcgProduto, k == Qt::Key_PageUp ? -1 : 1);
            const QModelIndex topo = dbcgProduto->indexAt(QPoint(PecasTelaComposicao::kGap, PecasTelaComposicao::kGap));
            linha = topo.isValid() ? topo.row() : std::clamp(atual + (k == Qt::Key_PageUp ? -1 : 1), 0, m_mProduto->rowCount() - 1);
        }
        dbcgProduto->setCurrentIndex(m_mProduto->index(linha, 0));
        if (linha < int(m_regras.Tiles().size()))
            edCodigo->setText(QString::number(m_regras.Tiles()[size_t(linha)].PRO_CODIGO));
        edCodigo->selectAll();
        edCodigo->setFocus();
        return;
    }
    if (e->key() == Qt::Key_Escape || (e->key() == Qt::Key_F4 && e->modifiers() == Qt::AltModifier)) {
        cancelar();
        return;
    }
    QDialog::keyPressEvent(e);
}
