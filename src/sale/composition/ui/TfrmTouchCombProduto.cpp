#include "sale/composition/ui/TfrmTouchCombProduto.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMD.h"
#include "shell/kit/PainelTeclado.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Combinacao;

namespace {
const QString kAtencao = QStringLiteral("ATENÇÃO");
constexpr int kComNula = Qt::UserRole + 1;

QListView *grade(QWidget *pai, const char *nome, QStandardItemModel *modelo, bool tiles)
{
    auto *v = new QListView(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setModel(modelo);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (tiles) {
        v->setViewMode(QListView::IconMode);
        v->setResizeMode(QListView::Adjust);
        v->setGridSize(QSize(120, 72));
        v->setWordWrap(true);
        v->setUniformItemSizes(true);
    }
    return v;
}

QString valorTela(Currency v)
{
    return MD->sMOE_SIMBOLO + QLatin1Char(' ') + v.format(QStringLiteral("###,##0.00")).trimmed();
}
} // namespace

TfrmTouchCombProduto::TfrmTouchCombProduto(const ParametrosCombinacao &par, QWidget *parent)
    : DialogoVenda(QStringLiteral("Produto Combinado"), parent), m_par(par)
{
    setObjectName(QStringLiteral("TfrmTouchCombProduto"));
    m_mdGrupos = new QStandardItemModel(this);
    m_mdProdutos = new QStandardItemModel(this);
    m_mdCupom = new QStandardItemModel(this);

    auto *area = new QHBoxLayout;
    auto *tiles = new QVBoxLayout;
    auto *lblGrupos = new QLabel(QStringLiteral("CATEGORIAS"), corpo());
    dbcgGrupo = grade(corpo(), "dbcgGrupo", m_mdGrupos, true);
    auto *lblProdutos = new QLabel(QStringLiteral("Produtos"), corpo());
    lblProdutos->setObjectName(QStringLiteral("lblProdutos"));
    dbcgProduto = grade(corpo(), "dbcgProduto", m_mdProdutos, true);
    btnVoltarGrupo = new QPushButton(QStringLiteral("Volta para Categorias"), corpo());
    btnVoltarGrupo->setObjectName(QStringLiteral("btnVoltarGrupo"));
    btnVoltarGrupo->hide();
    tiles->addWidget(lblGrupos);
    tiles->addWidget(dbcgGrupo, 1);
    tiles->addWidget(lblProdutos);
    tiles->addWidget(dbcgProduto, 2);
    tiles->addWidget(btnVoltarGrupo);

    auto *coluna = new QVBoxLayout;
    dbcgCupom = grade(corpo(), "dbcgCupom", m_mdCupom, false);
    dbcgCupom->setMinimumWidth(300);
    coluna->addWidget(new QLabel(QStringLiteral("Combinação"), corpo()));
    coluna->addWidget(dbcgCupom, 1);

    pnlLanctoCodigo = new QWidget(corpo());
    pnlLanctoCodigo->setObjectName(QStringLiteral("pnlLanctoCodigo"));
    auto *lc = new QVBoxLayout(pnlLanctoCodigo);
    edProduto = new QLineEdit(pnlLanctoCodigo);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setMaxLength(14);
    lc->addWidget(edProduto);
    lc->addWidget(PainelTeclado::criarTecladoComEnter(pnlLanctoCodigo, QStringLiteral("pnlTeclado"), [this](const QString &t) {
        if (t == PainelTeclado::teclaEnter())
            lancarCodigo();
        else if (t == PainelTeclado::teclaApagar())
            edProduto->backspace();
        else if (t == PainelTeclado::teclaLimpar())
            edProduto->clear();
        else if (t != QLatin1String(",")) {
            if (edProduto->selectedText() == edProduto->text())
                edProduto->clear();
            if (edProduto->text().size() < 14)
                edProduto->setText(edProduto->text() + t);
            edProduto->end(false);
        }
    }));
    btFechaLanctoCodigo = new QPushButton(pnlLanctoCodigo);
    btFechaLanctoCodigo->setObjectName(QStringLiteral("btFechaLanctoCodigo"));
    lc->addWidget(btFechaLanctoCodigo);
    pnlLanctoCodigo->hide();
    coluna->addWidget(pnlLanctoCodigo);

    area->addLayout(tiles, 3);
    area->addLayout(coluna, 2);
    layoutCorpo()->addLayout(area, 1);

    QHBoxLayout *linha = linhaBotoes();
    const auto novo = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(46);
        linha->addWidget(b);
        return b;
    };
    const QString f = par.Atalhos ? QStringLiteral(" (F%1)") : QString();
    btCancelar = novo("btCancelar", QStringLiteral("Cancelar") + (par.Atalhos ? f.arg(6) : QString()));
    btExcluir = novo("btExcluir", QStringLiteral("Excluir Item Selecionado") + (par.Atalhos ? f.arg(4) : QString()));
    btLanctoCodigo = novo("btLanctoCodigo", QStringLiteral("Lançto por Código") + (par.Atalhos ? f.arg(9) : QString()));
    btConfirmar = novo("btConfirmar", QStringLiteral("Confirmar") + (par.Atalhos ? f.arg(5) : QString()));
    estiloBotaoPrincipal(btConfirmar);
    btFechaLanctoCodigo->setText(QStringLiteral("Fechar o Lançto por Código") + (par.Atalhos ? QStringLiteral("(F9)") : QString()));

    connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { excluirSelecionado(); });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btFechaLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(btnVoltarGrupo, &QPushButton::clicked, this, [this] {
        dbcgGrupo->show();
        dbcgProduto->hide();
        btnVoltarGrupo->hide();
    });
    // In the layouts where groups and products share the area, touching a group shows its products.
    const TLayoutVenda layout = MD->GetLayoutVenda();
    if (layout == lvGrpProdE || layout == lvGrpProdD) {
        dbcgProduto->hide();
        connect(dbcgGrupo, &QListView::clicked, this, [this] {
            dbcgGrupo->hide();
            dbcgProduto->show();
            btnVoltarGrupo->show();
        });
    }
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) { tocarProduto(i.row()); });
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &) { excluirSelecionado(); });

    m_grupos = GruposCombinacao(par.TipoVenda);
    for (const GrupoCombinacao &g : m_grupos)
        m_mdGrupos->appendRow(new QStandardItem(g.GRP_DESCRICAO));
    connect(dbcgGrupo->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, lblProdutos](const QModelIndex &i) {
                if (i.isValid() && i.row() < int(m_grupos.size()))
                    lblProdutos->setText(QStringLiteral("Produtos - ") + m_grupos[size_t(i.row())].GRP_DESCRICAO);
                carregarProdutos();
            });
    if (!m_grupos.empty())
        dbcgGrupo->setCurrentIndex(m_mdGrupos->index(0, 0));

    // Enter reaches the code field's own launch; Esc cancels at once.
    aoConfirmar = [this] {
        if (pnlLanctoCodigo->isVisible())
            lancarCodigo();
    };
    aoTecla = [this](int key, const QString &texto) {
        if (tecla(key))
            return true;
        // Only digits go into the code field.
        if (edProduto->hasFocus() && !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit())
            return true;
        return false;
    };
    resize(1024, 700);
}

bool TfrmTouchCombProduto::tecla(int key)
{
    if (!m_par.Atalhos || (QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const auto clicar = [](QPushButton *b) {
        if (b->isEnabled())
            b->click();
        return true;
    };
    switch (key) {
    case Qt::Key_F2:
        if (edProduto->hasFocus() && m_par.ConsultarProduto) {
            int produto = 0, nivel = 0;
            if (m_par.ConsultarProduto(produto, nivel) && produto > 0 && nivel > 0) {
                edProduto->setText(QString::number(produto));
                lancarCodigo();
            }
        }
        return true;
    case Qt::Key_F4: return clicar(btExcluir);
    case Qt::Key_F5: return clicar(btConfirmar);
    case Qt::Key_F6: return clicar(btCancelar);
    case Qt::Key_F9: return clicar(btLanctoCodigo);
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int atual = dbcgCupom->currentIndex().row();
        const int novo = key == Qt::Key_Up ? atual - 1 : atual + 1;
        if (novo >= 0 && novo < m_mdCupom->rowCount())
            dbcgCupom->setCurrentIndex(m_mdCupom->index(novo, 0));
        return true;
    }
    default: return false;
    }
}

void TfrmTouchCombProduto::carregarProdutos()
{
    m_mdProdutos->clear();
    m_produtos.clear();
    const int g = dbcgGrupo->currentIndex().row();
    if (g < 0 || g >= int(m_grupos.size()))
        return;
    m_produtos = ProdutosGrupo(m_grupos[size_t(g)].GRP_CODIGO);
    for (const ProdutoTile &p : m_produtos)
        m_mdProdutos->appendRow(new QStandardItem(p.ProdutoNivel() + QLatin1Char('\n') + valorTela(p.PNI_VALOR)));
}

void TfrmTouchCombProduto::acrescentarCupom(const ItemCombinacao &it)
{
    auto *item = new QStandardItem(it.ProdutoNivel() + QLatin1Char('\n')
                                   + it.PNI_VLRUNIT.format(QStringLiteral("###,###,##0.00")).trimmed().rightJustified(29)
                                   + QLatin1Char(' ') + it.PRO_UNIDADE);
    item->setData(it.COM_NULA, kComNula);
    item->setData(it.ProdutoNivel(), Qt::UserRole + 2);
    m_mdCupom->appendRow(item);
    dbcgCupom->setCurrentIndex(item->index());
}

void TfrmTouchCombProduto::tocarProduto(int linha)
{
    if (m_produtos.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem produtos habilitados para trabalhar nesse grupo de composição."));
        return;
    }
    if (linha < 0 || linha >= int(m_produtos.size()))
        return;
    dbcgProduto->setEnabled(false);
    MD->BloquearTecladoMouse();
    const ProdutoTile &p = m_produtos[size_t(linha)];
    if (AdicionarTile(m_lista, m_par, p.PRO_CODIGO, p.PNI_NIVEL))
        acrescentarCupom(m_lista.itens().back());
    MD->DesbloquearTecladoMouse();
    dbcgProduto->setEnabled(true);
}

void TfrmTouchCombProduto::lancarCodigo()
{
    if (!pnlLanctoCodigo->isVisible())
        return;
    MD->BloquearTecladoMouse();
    if (AdicionarCodigoTouch(m_lista, m_par, edProduto->text()))
        acrescentarCupom(m_lista.itens().back());
    MD->DesbloquearTecladoMouse();
    edProduto->clear();
    edProduto->setFocus();
}

void TfrmTouchCombProduto::excluirSelecionado()
{
    if (m_mdCupom->rowCount() == 0)
        return;
    const QModelIndex i = dbcgCupom->currentIndex();
    if (!i.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
        return;
    }
    const int numero = i.data(kComNula).toInt();
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item de combinação ")
                               + i.data(Qt::UserRole + 2).toString().trimmed() + QLatin1Char('?')))
        return;
    if (m_lista.Excluir(numero))
        m_mdCupom->removeRow(i.row());
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
}

void TfrmTouchCombProduto::confirmar()
{
    if (m_lista.PodeConfirmar())
        accept();
}

void TfrmTouchCombProduto::alternarCodigo()
{
    const bool abrir = !pnlLanctoCodigo->isVisible();
    pnlLanctoCodigo->setVisible(abrir);
    pnlLanctoCodigo->setEnabled(abrir);
    dbcgGrupo->setEnabled(!abrir);
    dbcgProduto->setEnabled(!abrir);
    if (abrir) {
        edProduto->clear();
        edProduto->setFocus();
    } else {
        dbcgProduto->setFocus();
    }
}

ResultadoCombinacao TfrmTouchCombProduto::ExibirForm(const ParametrosCombinacao &par)
{
    ResultadoCombinacao res{.VEN_CONTROLE = par.VEN_CONTROLE, .VIT_NUMLANCTO = par.VIT_NUMLANCTO,
                            .VIT_NUMLANCTOF = par.VIT_NUMLANCTOF, .vTotBruto = par.vTotBruto,
                            .VIT_HRPRODUCAOINI = par.VIT_HRPRODUCAOINI};
    if (!PodeAbrir(par))
        return res;
    if (!ExisteProdutoCombinacao(par.TipoVenda)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há produto cadastrado ou não configurado para combinação."));
        ImprimirDeptoAposJanela(par);
        return res;
    }
    const bool tomouHora = MD->InicVariRestProd();
    bool confirmado = false;
    std::vector<ItemCombinacao> itens;
    {
        TfrmTouchCombProduto f(par);
        if (!par.Touch)
            f.alternarCodigo();
        MD->DesbloquearTecladoMouse();
        confirmado = f.execSobreFundo() == QDialog::Accepted;
        itens = f.m_lista.itens();
    }
    if (confirmado)
        res = Lancar(par, itens, {}, true);
    else if (tomouHora)
        MD->gb_GerouHoraAberVend = false;
    ImprimirDeptoAposJanela(par);
    return res;
}
