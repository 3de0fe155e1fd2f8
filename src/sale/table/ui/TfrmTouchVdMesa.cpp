/*
 * Runs one full-screen visit to a table, from choosing the waiter to leaving, paying, moving or
 * cancelling the table. Executar builds the dialog on the stack, and ExibirForm enables launching,
 * loads the categories and enters the event loop. A tapped tile, a typed code and a digit key all
 * meet in lancarProduto, while composed products go through comporProduto; both end in
 * atualizarCupom, which reloads the receipt, totals and buttons. The state is shared between the
 * TmdMesa reached by mesaAtual and the members cdsCupom, rQtde and m_modoExclusao. A visit ends
 * either through reject, which leaves the table first, or through encerrar, used once the table
 * has been settled in some other way.
 */
#include "sale/table/ui/TfrmTouchVdMesa.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/ParteAtual.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/RegrasLancamento.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/finalize/ui/TfrmTouchCredito.h"
#include "sale/model/MDAtual.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"
#include "sale/table/ui/TfrmMenuTransferencia.h"
#include "sale/table/ui/TfrmMesaFechParc.h"
#include "sale/table/ui/TfrmProdutoEspera.h"
#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"

#include <QScopeGuard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using PecasTouchVenda::rotulo;

namespace {

// Screen tag handed to the table, waiting-product and cash-drawer calls made from this dialog,
// kept in one place so that they all receive the same text.
const QString kTS = QStringLiteral("TS");

// True when the named setting is active. The key is converted from Latin-1, so it has to stay
// plain text of that range.
bool configS(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// The table being served. Handlers call this each time instead of keeping a pointer, and they
// count on reaching the same object: what one handler writes, such as bModoLancto, another reads.
TmdMesa &mesaAtual()
{
    return TmdMesa::criar();
}

} // namespace

// Builds the screen in a fixed order: hooks, title, receipt list, receipt column, selling areas,
// layout, buttons, footer, and last the values taken from the table. The final part writes to
// labels and buttons, so it cannot run before the functions that create them.
TfrmTouchVdMesa::TfrmTouchVdMesa(QWidget *parent) : QDialog(parent)
{
    // A product that composes by itself, launched by the table (a loyalty prize), composes here.
    mesaAtual().ComporAutomatico = [this](int produto) { return comporProduto(produto); };
    // Gives each composition step this screen's cdsCupom, so the step works on the same receipt
    // list the dialog shows. Like the hook above it captures this, and so it must be cleared
    // before the dialog dies.
    mesaAtual().ComporPasso = [this](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoMesa::ComporNoPasso(mesaAtual(), {.cdsCupom = &cdsCupom}, produto, obrigatorio, principal, qtde);
    };
    setObjectName(QStringLiteral("frmTouchVdMesa"));
    setWindowTitle(QStringLiteral("Movimentação de Mesa"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdMesa { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the product-code box
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvMesa, true, false, false);
    layout->addWidget(pnlTitulo);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    // Prepares cdsCupom before the handlers exist, because many of them begin by asking it whether
    // it is empty.
    Untfuncoes::CriarListaCupom(cdsCupom);

    m_meio = new QHBoxLayout;
    m_meio->setContentsMargins(8, 8, 8, 8);
    m_meio->setSpacing(8);
    m_pnlCupom = montarCupom();
    montarAreas();
    layout->addLayout(m_meio, 1);
    // Needs the receipt column and the areas built by the two calls above, since it only moves
    // existing widgets into m_meio.
    montaLayout(MDVenda->GetLayoutVenda());
    layout->addWidget(montarBotoes());
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    TmdMesa &m = mesaAtual();
    m.bSistemaECF = Untmd::gb_VendMesaFisc;
    // Only the first letter is kept, in upper case, so "sim" and "S" both end up as "S". An empty
    // setting stays empty.
    m.sCFG_MESAQTDECLI = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLI")).left(1).toUpper();
    m.sCFG_MESAQTDECLIMOMENTO = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLIMOMENTO")).left(1).toUpper();
    // The expanded area needs both settings. The waiter label also appears when only this one
    // holds, because it has either reason to be shown.
    const bool areaExpandida = configS("CFG_MESAREA") && configS("CFG_MESAREAEXPANDIDA");
    lblGarcom->setVisible(configS("CFG_MESGARCOM") || areaExpandida);
    lblArea->setVisible(areaExpandida);
    m_posicao->setVisible(configS("CFG_MESPOSICAOCLI"));
    // The production mode: new items held back from production or sent as usual.
    const VisitaMesa::Producao producao = VisitaMesa::ProducaoInicial();
    // Replaces the starting caption given by montarBotoes. The caption is more than decoration:
    // the button's click handler passes it to AlternarProducao to find the next mode, so it must
    // agree with gs_ItemEspeProd.
    btnProducaoMarcha->setEnabled(producao.habilitado);
    btnProducaoMarcha->setText(producao.legenda);
    gs_ItemEspeProd = producao.espera;
    mostrarQtde();
    preencherCabecalho();
}

// Clears both hooks, which captured this and would otherwise point to a destroyed dialog if the
// table object is used later. It asks instancia and tests for null, so closing the screen does not
// depend on a table object still being there.
TfrmTouchVdMesa::~TfrmTouchVdMesa()
{
    if (TmdMesa *m = TmdMesa::instancia()) {
        m->ComporAutomatico = nullptr;
        m->ComporPasso = nullptr;
    }
}

// Builds the receipt column: table header, item list with its quantity buttons, totals and guest
// position. It only creates and connects widgets; the texts come later from preencherCabecalho,
// mostrarTotais and mostrarQtde.
QWidget *TfrmTouchVdMesa::montarCupom()
{
    QVBoxLayout *v = nullptr;
    auto *pnl = PecasTouchVenda::painelCupom(this, v);
    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(pnl, QStringLiteral("Mesa"), nullptr, 9, false), 0, 0);
    topo->addWidget(rotulo(pnl, QStringLiteral("Controle"), nullptr, 9, false), 0, 1);
    topo->addWidget(rotulo(pnl, QStringLiteral("Abertura"), nullptr, 9, false), 0, 2);
    lbMesa = rotulo(pnl, QString(), "lbMesa", 18, true);
    lbControle = rotulo(pnl, QString(), "lbControle", 14, true);
    lbHRAbertura = rotulo(pnl, QString(), "lbHRAbertura", 14, true);
    topo->addWidget(lbMesa, 1, 0);
    topo->addWidget(lbControle, 1, 1);
    topo->addWidget(lbHRAbertura, 1, 2);
    lblArea = rotulo(pnl, QString(), "lblArea", 10, true);
    lblGarcom = rotulo(pnl, QString(), "lblGarcom", 10, false);
    topo->addWidget(lblArea, 2, 0, 1, 3);
    topo->addWidget(lblGarcom, 3, 0, 1, 3);
    v->addLayout(topo);

    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    m_cupom->mostrarEspera = true;
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnl, v, m_cupom, "btnQtdeMenos", "btnQudeMais");
    // The helper builds the list and the quantity row together and returns their pieces. The list
    // and the quantity label are kept as members because they are updated later; the three buttons
    // are needed only for the connections below.
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    QPushButton *menos = l.menos, *mais = l.mais, *btnQtde = l.qtde;

    auto *totais = new QGridLayout;
    totais->addWidget(rotulo(pnl, QStringLiteral("Valor Total:"), nullptr, 10, false), 0, 0);
    totais->addWidget(rotulo(pnl, QStringLiteral("(-) Crédito:"), nullptr, 10, false), 1, 0);
    totais->addWidget(rotulo(pnl, QStringLiteral("Saldo Devedor:"), nullptr, 10, true), 2, 0);
    lbVlrTotal = rotulo(pnl, QString(), "lbVlrTotal", 14, true);
    lbCredito = rotulo(pnl, QString(), "lbCredito", 11, false);
    lbSaldo = rotulo(pnl, QString(), "lbSaldo", 14, true);
    lbSaldo->setStyleSheet(QStringLiteral("color: #0B5D1E;"));
    totais->addWidget(lbVlrTotal, 0, 1, Qt::AlignRight);
    totais->addWidget(lbCredito, 1, 1, Qt::AlignRight);
    totais->addWidget(lbSaldo, 2, 1, Qt::AlignRight);
    v->addLayout(totais);

    m_posicao = new QWidget(pnl);
    auto *hp = new QHBoxLayout(m_posicao);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(rotulo(m_posicao, QStringLiteral("Posição:"), "Label1", 10, false));
    auto *dec = new QPushButton(QStringLiteral("- 1"), m_posicao);
    dec->setObjectName(QStringLiteral("spbDecPosicao"));
    lblPosicao = rotulo(m_posicao, QStringLiteral("1"), "lblPosicao", 12, true);
    auto *inc = new QPushButton(QStringLiteral("+ 1"), m_posicao);
    inc->setObjectName(QStringLiteral("spbIncPosicao"));
    hp->addWidget(dec);
    hp->addWidget(lblPosicao);
    hp->addWidget(inc);
    v->addWidget(m_posicao);

    // rQtde is the quantity for the next launch, not that of an item already on the receipt. Minus
    // does nothing at exactly 1, and both steps work only while launching is enabled.
    connect(menos, &QPushButton::clicked, this, [this] {
        if (mesaAtual().bModoLancto && rQtde != Currency(1)) {
            rQtde = rQtde - Currency(1);
            mostrarQtde();
        }
    });
    connect(mais, &QPushButton::clicked, this, [this] {
        if (mesaAtual().bModoLancto) {
            rQtde = rQtde + Currency(1);
            mostrarQtde();
        }
    });
    connect(btnQtde, &QPushButton::clicked, this, [this] {
        // The dialog edits a copy, so a cancelled box leaves rQtde as it was. An empty answer
        // counts as a cancel through value_or(false).
        Currency q = rQtde;
        if (chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, int(tvMesa), q,
                           QString(), QString(), true)
                .value_or(false)) {
            rQtde = q;
            mostrarQtde();
        }
    });
    // The guest position of the next items: 1 to 1000, only while launching.
    auto posicao = [this](int passo) {
        TmdMesa &m = mesaAtual();
        if (!m.bModoLancto)
            return;
        // The bounds are applied after the step: at 1 a step of -1 gives 0 and is brought back to
        // 1, and at 1000 a step of +1 stays at 1000.
        m.iPosicaoCli = qBound(1, m.iPosicaoCli + passo, 1000);
        lblPosicao->setText(QString::number(m.iPosicaoCli));
    };
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (cdsCupom.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe item para exclusão."));
            return;
        }
        if (!m_modoExclusao || !i.isValid())
            return;
        // Outside the deletion mode a touch on an item changes nothing. The mark is kept in
        // cdsCupom under the item's own number rather than its row, and the model shows it only
        // after being reloaded.
        MarcasExclusao::Alternar(cdsCupom, m_cupom->linha(i.row()).numero);
        m_cupom->recarregar(cdsCupom);
    });
    connect(dec, &QPushButton::clicked, this, [posicao] { posicao(-1); });
    connect(inc, &QPushButton::clicked, this, [posicao] { posicao(1); });
    return pnl;
}

// Builds the stacked pages in an order the rest of the class relies on by number: 0 is the selling
// page, 1 the code keypad and 2 the deletion panel. Inserting a page before another means changing
// each currentIndex test and setCurrentIndex call.
QWidget *TfrmTouchVdMesa::montarAreas()
{
    m_areas = new QStackedWidget(this);
    auto *vendas = m_vendas = new QWidget(m_areas);
    vendas->setObjectName(QStringLiteral("pnlVendas"));
    auto *pnlGrupo = m_pnlGrupo = new QWidget(vendas);
    pnlGrupo->setObjectName(QStringLiteral("pnlLayoutGrupo"));
    // The tiles are bigger when they show pictures.
    const auto comImagem = [](const char *flag) { return MDSettings->LerConfiguracao(QLatin1String(flag)) == QLatin1String("S"); };
    m_grupos = new PecasTouchVenda::ModeloTiles(this);
    dbcgGrupo = PecasTouchVenda::gradeTiles(pnlGrupo, "dbcgGrupo", m_grupos,
                                            PecasTouchVenda::tileGrupo(comImagem("CFG_LayoutVendaImgGrp")));
    m_lblGrupos = rotulo(pnlGrupo, QStringLiteral("CATEGORIAS"), "lblGrupos", 11, true);
    m_lblGrupos->hide();
    // The category widgets get no layout here. They are kept as members because montaLayout hands
    // them to ArranjarCategorias, which places them according to the chosen layout.
    auto *upG = m_upGrupo = PecasTouchVenda::botaoPagina(pnlGrupo, QStringLiteral("▲"), "btUpGrupo");
    auto *downG = m_downGrupo = PecasTouchVenda::botaoPagina(pnlGrupo, QStringLiteral("▼"), "btDownGrupo");

    auto *pnlProduto = m_pnlProduto = new QWidget(vendas);
    pnlProduto->setObjectName(QStringLiteral("pnlLayoutProduto"));
    auto *vp = new QVBoxLayout(pnlProduto);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->setSpacing(0);
    lblProdutos = rotulo(pnlProduto, QStringLiteral("PRODUTOS"), "lblProdutos", 11, true);
    lblProdutos->setFixedHeight(25);
    lblProdutos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                              "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    vp->addWidget(lblProdutos);
    auto *hpr = new QHBoxLayout;
    m_produtos = new PecasTouchVenda::ModeloTiles(this);
    dbcgProduto = PecasTouchVenda::gradeTiles(pnlProduto, "dbcgProduto", m_produtos,
                                              PecasTouchVenda::tileProduto(comImagem("CFG_LayoutVendaImgProd")));
    auto *pp = new QVBoxLayout;
    auto *upP = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("▲"), "btUpProduto");
    auto *downP = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("▼"), "btDownProduto");
    pp->addWidget(upP);
    pp->addWidget(downP);
    hpr->addWidget(dbcgProduto, 1);
    hpr->addLayout(pp);
    vp->addLayout(hpr, 1);
    m_btnVoltarGrupo = PecasTouchVenda::botaoPagina(pnlProduto, QStringLiteral("Volta para Categorias"), "btnVoltarGrupo");
    m_btnVoltarGrupo->setFixedHeight(80);
    m_btnVoltarGrupo->hide();
    vp->addWidget(m_btnVoltarGrupo);
    connect(m_btnVoltarGrupo, &QPushButton::clicked, this, [this] { mostrarCategorias(true); });
    m_areas->addWidget(vendas);

    const PecasTouchVenda::PainelCodigo c = PecasTouchVenda::painelCodigo(m_areas, "edProduto");
    edProduto = c.edCodigo;
    btnEnter = c.btnEnter;
    m_areas->addWidget(c.painel);
    // The Enter button and the Return key in the field share lancarCodigo, which uses the button's
    // enabled state to keep one launch from starting inside another.
    connect(btnEnter, &QPushButton::clicked, this, [this] { lancarCodigo(); });
    connect(c.btnFechar, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(edProduto, &QLineEdit::returnPressed, this, [this] { lancarCodigo(); });
    // Lets eventFilter see the field gaining focus, which may open the combination dialog.
    edProduto->installEventFilter(this);

    const PecasTouchVenda::PainelExclusao e = PecasTouchVenda::painelExclusao(m_areas);
    m_areas->addWidget(e.painel);
    // The panel reaches the screen only through these callbacks: confirm, mark or unmark all,
    // switch the mode, and repaint the list. Marking and repainting are separate because the marks
    // live in cdsCupom and the model has to read them again.
    PecasTouchVenda::ligarPainelExclusao(e, this, bSelectAll,
                                         {[this] { confirmarExclusao(); },
                                          [this](bool marcar) { MarcasExclusao::MarcarTodos(cdsCupom, marcar); },
                                          [this](bool ativo) { AtivaModoExclusao(ativo); }, [this] { m_cupom->recarregar(cdsCupom); }});

    connect(upG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgGrupo, -1); });
    connect(downG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgGrupo, 1); });
    connect(upP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgProduto, -1); });
    connect(downP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgProduto, 1); });
    connect(dbcgGrupo, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // The products are loaded before the categories are hidden, so in the alternating layout
        // the product page appears already filled for the touched category.
        escolherGrupo(i.row());
        mostrarCategorias(false);
        // The coupon tile: the promotional coupons typed for the table, their products launched on it.
        const PecasTouchVenda::Tile &g = m_grupos->tile(i.row());
        if (ProdutosTouch::ExecutarFuncaoGrupoVO(g.funcaoEspecifica, g.funcao) == ProdutosTouch::kFuncaoCupomFidelidade) {
            mesaAtual().CuponsGrupo(kTS);
            atualizarCupom();
        }
    });
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            tocarProduto(i.row());
    });
    return m_areas;
}

// Can be run again on a built screen: both widgets are taken out of the row before being added in
// the new order, and removing one that is not there yet, as on the first call, does nothing. The
// selling area has stretch 1 and so takes the spare width on either side.
void TfrmTouchVdMesa::montaLayout(int Layout)
{
    // The receipt column on its side of the selling area.
    m_meio->removeWidget(m_pnlCupom);
    m_meio->removeWidget(m_areas);
    if (PecasTouchVenda::cupomDireita(Layout)) {
        m_meio->addWidget(m_areas, 1);
        m_meio->addWidget(m_pnlCupom);
    } else {
        m_meio->addWidget(m_pnlCupom);
        m_meio->addWidget(m_areas, 1);
    }
    // The categories: a strip above the products, a column beside them, or the two by turns.
    const PecasTouchVenda::ArranjoGrupos arranjo = PecasTouchVenda::ArranjarCategorias(
        {m_vendas, m_pnlGrupo, m_pnlProduto, dbcgGrupo, m_lblGrupos, m_upGrupo, m_downGrupo, m_btnVoltarGrupo}, Layout);
    // Remembered because the alternating layout alone has to switch between categories and
    // products later. It starts on the categories, since nothing has been touched yet.
    m_alternado = arranjo == PecasTouchVenda::ArranjoGrupos::Alternado;
    if (m_alternado)
        mostrarCategorias(true);
}

void TfrmTouchVdMesa::mostrarCategorias(bool categorias)
{
    // In the other layouts both panels are visible together, so hiding one here would leave the
    // user without it.
    if (!m_alternado)
        return;
    m_pnlGrupo->setVisible(categorias);
    m_pnlProduto->setVisible(!categorias);
}

QPushButton *TfrmTouchVdMesa::novoBotao(const QString &texto, const char *nome)
{
    return PecasTouchVenda::botaoBarra(this, texto, nome, 42);
}

// Builds the lower bar and connects its buttons. Their enabled state is mostly decided later by
// ConfigurarBotoes, except for the production button, which the constructor sets from the initial
// production mode.
QWidget *TfrmTouchVdMesa::montarBotoes()
{
    QGridLayout *g = nullptr;
    QWidget *pnl = PecasTouchVenda::barraBotoes(this, g);
    btConsLancto = novoBotao(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btExcluir = novoBotao(QStringLiteral("Excluir Item"), "btExcluir");
    btCombinar = novoBotao(QStringLiteral("Produto Combinado"), "btCombinar");
    btCompor = novoBotao(QStringLiteral("Compor Produto"), "btCompor");
    btnProducaoMarcha = novoBotao(QStringLiteral("Produção: [EM ESPERA]"), "btnProducaoMarcha");
    btFinalizar = novoBotao(QStringLiteral("Finalizar Venda"), "btFinalizar");
    btLanctoCodigo = novoBotao(QStringLiteral("Lançamento por Código"), "btLanctoCodigo");
    btCancelar = novoBotao(QStringLiteral("Cancelar Cupom"), "btCancelar");
    btnInformacoes = novoBotao(QStringLiteral("Informações"), "btnInformacoes");
    btObservacao = novoBotao(QStringLiteral("Observação"), "btObservacao");
    btnLiberarProdutosEspera = novoBotao(QStringLiteral("Liberar Produtos Espera"), "btnLiberarProdutosEspera");
    btnFechParc = novoBotao(QStringLiteral("Fechamento Parcial"), "btnFechParc");
    btFecha = novoBotao(QStringLiteral("Sair"), "btFecha");
    btTransferencia = novoBotao(QStringLiteral("Transferência"), "btTransferencia");
    btQtdeCliente = novoBotao(QStringLiteral("Qtde. Cliente"), "btQtdeCliente");
    btnArea = novoBotao(QStringLiteral("Alterar Área"), "btnArea");
    btnProdEspera = novoBotao(QStringLiteral("Exibir Produtos Espera"), "btnProdEspera");
    btCredito = novoBotao(QStringLiteral("Crédito"), "btCredito");
    // Three rows of six in screen order. The loops below use these sizes as fixed numbers, so a
    // row that is shortened or lengthened needs the loops changed with it.
    const QList<QPushButton *> linhas[] = {
        {btConsLancto, btExcluir, btCombinar, btCompor, btnProducaoMarcha, btFinalizar},
        {btLanctoCodigo, btCancelar, btnInformacoes, btObservacao, btnLiberarProdutosEspera, btnFechParc},
        {btFecha, btTransferencia, btQtdeCliente, btnArea, btnProdEspera, btCredito}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 6; ++c)
            g->addWidget(linhas[l][c], l, c);

    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             mesaAtual().iVEN_CONTROLE);
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        if (cdsCupom.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens lançados."));
            return;
        }
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &cdsCupom);
        // Reloads even when the dialog was cancelled or could not be opened, so the receipt always
        // shows what the sale holds.
        atualizarCupom();
    });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        // Switches the information mode, in which tocarProduto shows a product's details before
        // launching it. The tiles on screen are marked here; those of a category chosen later
        // receive bProdInfo in escolherGrupo.
        bProdInfo = !bProdInfo;
        m_produtos->marcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelarMesa(); });
    connect(btFecha, &QPushButton::clicked, this, [this] { reject(); });
    connect(btQtdeCliente, &QPushButton::clicked, this, [] {
        MDVenda->VO.Limpar();
        mesaAtual().AlterarQtdeCliente(kTS);
    });
    connect(btnArea, &QPushButton::clicked, this, [this] {
        if (!configS("CFG_MESAREA"))
            return;
        mesaAtual().AlterarArea(kTS, true);
        preencherCabecalho();
    });
    connect(btCredito, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        TmdMesa &m = mesaAtual();
        // The credit screen works on a copy. Only an accepted answer reaches the table and marks
        // it as changed, so a cancel leaves both the credit and bAlterado alone.
        Currency credito = m.vCredito;
        if (TfrmTouchCredito::ExibirForm(m.vTotBruto, credito)) {
            m.vCredito = credito;
            m.bAlterado = true;
        }
        mostrarTotais();
        ConfigurarBotoes();
    });
    connect(btnProducaoMarcha, &QPushButton::clicked, this, [this] {
        const VisitaMesa::Producao p = VisitaMesa::AlternarProducao(btnProducaoMarcha->text());
        btnProducaoMarcha->setText(p.legenda);
        // Items launched from now on carry this flag through VisitaMesa::Lancar; this handler does
        // not touch those already on the receipt.
        gs_ItemEspeProd = p.espera;
    });
    connect(btnProdEspera, &QPushButton::clicked, this, [this] {
        if (cdsCupom.IsEmpty())
            return;
        TfrmProdutoEspera::ExibirForm(kTS);
        atualizarCupom();
    });
    connect(btnLiberarProdutosEspera, &QPushButton::clicked, this, [this] {
        VisitaMesa::LiberarProdutosEspera(mesaAtual());
        reject(); // leaving the table sends the released items to production
    });
    // The button stays enabled when the store forbids deleting, so that the waiter is told why
    // instead of finding a dead button.
    connect(btExcluir, &QPushButton::clicked, this, [this] {
        if (configS("CFG_MESNAOPERMITIREXCITEM")) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
            return;
        }
        AtivaModoExclusao(true);
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (m_combinando)
            return;
        // Blocks a second combination while the first is open, whether from another click or from
        // eventFilter.
        m_combinando = true;
        (void)ComposicaoMesa::Combinar(mesaAtual(), {.cdsCupom = &cdsCupom}); // a refusal was told
        // Runs while m_combinando is still true, because it may put the focus back on the code
        // field. Clearing the flag first would let that focus event open the combination dialog
        // again as soon as it closed.
        aposComposicao();
        m_combinando = false;
    });
    connect(btCompor, &QPushButton::clicked, this, [this] { (void)comporProduto(0); });
    connect(btTransferencia, &QPushButton::clicked, this, [this] { transferir(); });
    connect(btnFechParc, &QPushButton::clicked, this, [this] { fechamentoParcial(); });
    return pnl;
}

// The code field taking the focus (not the window coming back to it after a dialog) opens the
// combination dialog by itself when the store asks for it on tables.
bool TfrmTouchVdMesa::eventFilter(QObject *o, QEvent *e)
{
    // A window or popup returning the focus is left out, otherwise each closed dialog would start
    // a new combination. The click is queued so that the focus change finishes before a modal
    // dialog opens, and the event still goes on to QDialog, so the field behaves as usual.
    if (o == edProduto && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !m_combinando
            && btCombinar->isEnabled() && VisitaMesa::CombinarAoEntrarProduto(mesaAtual()))
            QMetaObject::invokeMethod(btCombinar, &QPushButton::click, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

// Copies the table's header data to the labels. A control number of 0 and an invalid opening time
// are shown as blank, so a table without them does not display a false 0 or hour.
void TfrmTouchVdMesa::preencherCabecalho()
{
    const TmdMesa &m = mesaAtual();
    const bool expandida = configS("CFG_MESAREA") && configS("CFG_MESAREAEXPANDIDA");
    lbMesa->setText(VisitaMesa::TextoMesa(m));
    lblArea->setText(expandida ? m.sMESA_AREA : QString());
    lbControle->setText(m.iVME_CONTROLE > 0 ? QString::number(m.iVME_CONTROLE) : QString());
    lbHRAbertura->setText(m.dtVME_HRABERTURA.isValid() ? m.dtVME_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    lblPosicao->setText(QString::number(m.iPosicaoCli));
    mostrarTotais();
}

void TfrmTouchVdMesa::mostrarTotais()
{
    const TmdMesa &m = mesaAtual();
    lbVlrTotal->setText(VisitaMesa::ValorTela(m.vTotBruto));
    lbCredito->setText(VisitaMesa::ValorTela(m.vCredito));
    // The balance is worked out at each refresh and not stored: a total of 100.00 with a credit of
    // 30.00 shows 70.00.
    lbSaldo->setText(VisitaMesa::ValorTela(m.vTotBruto - m.vCredito));
}

void TfrmTouchVdMesa::mostrarQtde()
{
    // The mask has at most three decimals and drops the ones not needed, so a plain 1 is shown
    // without a fraction while 1.250 kg keeps its significant part.
    lblQtde->setText(rQtde.format(QStringLiteral("#########0.###")).trimmed());
}

// The single switch for launching: it sets the table's flag, which the handlers test, and makes
// the code field refuse typing and focus when off. It does not refresh the bar, so callers that
// stay on the screen must follow it with ConfigurarBotoes or atualizarCupom.
void TfrmTouchVdMesa::Lancamento(bool habilitar)
{
    mesaAtual().bModoLancto = habilitar;
    edProduto->setReadOnly(!habilitar);
    edProduto->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::NoFocus);
}

// Decides who serves the table and, on success, enables launching. When the store does not work
// with waiters it succeeds without asking. On false nothing was changed on the table and launching
// was not enabled here, so the caller must not open the screen.
bool TfrmTouchVdMesa::SelecionarGarcom()
{
    TmdMesa &m = mesaAtual();
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_MESGARCOM")).toUpper() != QLatin1String("S")) {
        Lancamento(true);
        return true;
    }
    QString nome;
    // Passed as a copy because the selection can fail and set the code to 0; the table's present
    // waiter is replaced only after a successful choice.
    int garcom = m.iGAR_CODIGO;
    if (!TfrmTouchSelecionarGarcom::ExibirForm(garcom, nome, 3))
        return false;
    m.iGAR_CODIGO = garcom;
    if (configS("CFG_MESAREA") && configS("CFG_MESAREAEXPANDIDA"))
        lblArea->setText(m.sMESA_AREA);
    lblGarcom->setText(nome);
    Lancamento(true);
    return true;
}

// Clearing ub_ExecClose first makes a later reject leave the table properly. Without a waiter the
// event loop never starts, so reject will not run and the table has to be left right here.
void TfrmTouchVdMesa::ExibirForm()
{
    ub_ExecClose = false;
    if (!SelecionarGarcom()) {
        SairDaMesa();
        return;
    }
    carregarGrupos();
    ConfigurarBotoes();
    exec();
}

// The dialog lives on the stack, so its destructor removes the hooks from the table before this
// returns. The result is true in every case, even when no waiter was chosen, and so says nothing
// about how the visit ended.
bool TfrmTouchVdMesa::Executar()
{
    TfrmTouchVdMesa frm;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.ExibirForm();
    return true;
}

void TfrmTouchVdMesa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Loads the items when the screen first appears. If it is shown again with items already
    // listed, the list is kept as it is.
    if (cdsCupom.IsEmpty())
        atualizarCupom();
}

// Loads the categories and opens the first, so the products are filled from the start. If they
// cannot be opened the tile list becomes empty and no category is chosen.
void TfrmTouchVdMesa::carregarGrupos()
{
    ClientDataSet cdsGrupo;
    std::vector<PecasTouchVenda::Tile> tiles;
    if (MDVenda->AbrirGrupos(cdsGrupo, tvMesa, false, false, false, 1))
        tiles = PecasTouchVenda::tilesGrupos(cdsGrupo, MDSettings->LerConfiguracao(QStringLiteral("CFG_LayoutVendaImgGrp")) == QLatin1String("S"));
    m_grupos->definir(std::move(tiles));
    if (m_grupos->rowCount() > 0)
        escolherGrupo(0);
}

void TfrmTouchVdMesa::escolherGrupo(int linha)
{
    if (linha < 0 || linha >= m_grupos->rowCount())
        return;
    m_grupoAtual = linha;
    dbcgGrupo->setCurrentIndex(m_grupos->index(linha));
    const PecasTouchVenda::Tile &g = m_grupos->tile(linha);
    // m_listaProdutos and the tiles defined below must keep the same order and length, because
    // tocarProduto uses the touched row as an index into this list.
    m_listaProdutos = ProdutosTouch::Carregar(g.codigo, g.funcaoEspecifica);
    const bool imagens = MDSettings->LerConfiguracao(QStringLiteral("CFG_LayoutVendaImgProd")) == QLatin1String("S");
    m_produtos->definir(PecasTouchVenda::tilesProdutos(m_listaProdutos, g, imagens, bProdInfo));
    dbcgProduto->scrollToTop();
    lblProdutos->setText(g.coresProprias ? QStringLiteral("Produtos - ") + g.titulo : QStringLiteral("Produtos"));
}

void TfrmTouchVdMesa::tocarProduto(int linha)
{
    if (linha < 0 || linha >= int(m_listaProdutos.size()))
        return;
    // Taken as a copy: the dialogs opened below run their own event loops, and a reference would
    // be lost if the list were replaced meanwhile.
    const ProdutoTile p = m_listaProdutos[size_t(linha)];
    // In the information mode the details box comes first, and only a positive answer goes on to
    // launch the product; closing it otherwise launches nothing.
    if (bProdInfo) {
        const QString preco = MDIdentity->sMOE_SIMBOLO + p.PNI_VALOR.format(QStringLiteral("###,##0.00")).trimmed();
        // The box shows the picture the tile is painted with (none when the tiles show none).
        const QPixmap figura = m_produtos->figura(linha);
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().InformacaoItem, {true, QStringLiteral("A informação do produto")},
                            p.PRO_DESCRICAO, p.PRO_DESCRICAODETALHADA, preco, QString::number(p.PRO_CODIGO),
                            figura.isNull() ? nullptr : &figura)
                 .value_or(false))
            return;
    }
    // The grid is off while the launch runs, so an impatient second touch cannot launch the
    // product twice while a dialog is open.
    dbcgProduto->setEnabled(false);
    (void)lancarProduto(QString::number(p.PRO_CODIGO), p.PNI_NIVEL); // a refusal was told
    dbcgProduto->setEnabled(true);
}

// Looks the product up, settles the quantity a product sold by weight or in fractions needs and
// launches it on the table.
bool TfrmTouchVdMesa::lancarProduto(const QString &codigo, int nivel, const QString &modoEntrada)
{
    // The common entry for tiles, typed codes and read codes. It returns true only when the
    // product was launched, on its own or by its composition, and false on a refusal at whichever
    // step. Each step may stop the launch, so their order decides which questions the waiter sees.
    TmdMesa &m = mesaAtual();
    if (!m.bModoLancto)
        return false;
    // A product that opens its composition when sold is launched by the composition screen.
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto))
        return comporProduto(produto);
    // The composition test above needs a code that fits an int. A 13-digit bar code beginning with
    // 789 is too large, toInt gives 0, and the code goes on to CarregarProduto. The lookup uses a
    // copy of the quantity, so a product refused here leaves rQtde alone.
    Currency q = rQtde;
    if (!m.CarregarProduto(codigo, modoEntrada, q, nivel, false))
        return false;
    // The table's touch launch rules (the hours the counter's switch governs on this screen), then
    // a scale label's quantity or the scale's reading. A tile (the only road that names a price
    // level) leaves the tax code to the step after the quantity; a typed or read code asks it here.
    const LancamentoTela::RegrasTela regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::MesaTouch, nivel > 0);
    const ResultadoRegrasLancamento r =
        LancamentoTela::AplicarTouch(m, regras.Entrada, [this](int produto) { return comporProduto(produto); });
    if (!r)
        return false;
    // A confirmed composition launched the product as its main item already: it is not launched
    // again on its own, which would charge it twice.
    if (r.LancadoPelaComposicao) {
        // The quantity is not reset here because comporProduto, called through the callback above,
        // already put it back to 1 when the composition was confirmed.
        atualizarCupom();
        return true;
    }
    const auto pesado = LancamentoTela::PesoLido(r);
    // Settles the final quantity in rQtde from the pending one, the label or the scale. A refusal
    // ends the launch before anything is stored on the sale.
    if (!PecasTouchVenda::QtdeLancto(rQtde, q, m.bEtiqueta, m.bPRO_BALANCA, m.bPRO_QTDEFRACIONADA, int(tvMesa), m.sPRO_DESCRICAO,
                                     m.sPRO_UNIDADE, pesado, true))
        return false;
    mostrarQtde();
    // A quantity brought to 0 or less is refused before a tile's tax code is asked.
    if (rQtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    // The step after the quantity comes first, and ValidarQtde is not reached when that step
    // refuses.
    if (!LancamentoTela::AplicarAposQtde(m, regras) || !VisitaMesa::ValidarQtde(m, CaminhoLancamento::MesaTouch, rQtde))
        return false;
    const bool lancou = VisitaMesa::Lancar(m, regras.Regras, kTS, rQtde, gs_ItemEspeProd);
    if (lancou) {
        // Each launch uses up the quantity: after launching 3 units the next product starts again
        // at 1. A refused launch keeps the 3, so the waiter can try again without typing it.
        rQtde = Currency(1);
        mostrarQtde();
    }
    atualizarCupom();
    return lancou;
}

// Opens the code page, or returns to the selling page if it is already open. It does nothing while
// launching is disabled.
void TfrmTouchVdMesa::alternarCodigo()
{
    MDVenda->VO.Limpar();
    if (!mesaAtual().bModoLancto)
        return;
    const bool abrir = m_areas->currentIndex() != 1;
    m_areas->setCurrentIndex(abrir ? 1 : 0);
    btLanctoCodigo->setDown(abrir);
    if (abrir) {
        edProduto->clear();
        // Gaining the focus here can also start the combination dialog through eventFilter, when
        // the store uses it.
        edProduto->setFocus();
    } else {
        // The dialog itself takes the focus, so that keyPressEvent receives the digits typed on
        // the selling page.
        setFocus();
    }
}

void TfrmTouchVdMesa::lancarCodigo()
{
    // The disabled button means a launch is already running. Return in the field does not pass
    // through the button, so the state has to be tested here as well.
    if (!btnEnter->isEnabled() || !mesaAtual().bModoLancto)
        return;
    btnEnter->setEnabled(false);
    // A blank code only shows the message. Otherwise m_compos is cleared just before the launch
    // and set by comporProduto, which tells a cancelled composition, where the field is emptied,
    // from a plain refusal, where the code stays selected to be typed over.
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
    else if (ProdutosTouch::RecusarPorCodigo(codigo))
        edProduto->selectAll();
    // A product that composes by itself, by its code or a bar code naming it, empties the field
    // whatever its composition answered.
    else if (m_compos = false; lancarProduto(codigo, 0, QStringLiteral("N")) || m_compos)
        edProduto->clear();
    else
        edProduto->selectAll();
    // Reached after each outcome above, since none of the branches returns early; an early return
    // added there would leave the keypad locked.
    btnEnter->setEnabled(true);
    edProduto->setFocus();
}

// The common refresh after something may have changed on the sale: it reads the items again, then
// repaints the list, the totals and the buttons.
void TfrmTouchVdMesa::atualizarCupom()
{
    TmdMesa &m = mesaAtual();
    // Without a sale number nothing is read and cdsCupom keeps its old rows, so a caller that may
    // have lost the sale must empty it first, as fechamentoParcial does.
    if (m.iVEN_CONTROLE > 0)
        MDVenda->TouchMostrarLanctos(m.iVEN_CONTROLE, cdsCupom, m.iVIT_NUMLANCTO, m.iVIT_NUMLANCTOF);
    // Set before the reload so that the rows are built for the right mode.
    m_cupom->modoExclusao = m_modoExclusao;
    m_cupom->recarregar(cdsCupom);
    // New items are added at the end, so the list follows them. In the deletion mode it stays
    // where it is, or the item just marked would move out of sight.
    if (m_cupom->rowCount() > 0 && !m_modoExclusao)
        dbcgCupom->scrollToBottom();
    mostrarTotais();
    ConfigurarBotoes();
}

// Applies the rules of the bar from the receipt, the launch mode and the settings. Buttons not
// named here, such as btCancelar and btCredito, keep their state.
void TfrmTouchVdMesa::ConfigurarBotoes()
{
    if (m_modoExclusao)
        return; // the deletion mode keeps the bar disabled
    const TmdMesa &m = mesaAtual();
    const bool itens = !cdsCupom.IsEmpty();
    const bool lancto = m.bModoLancto;
    btConsLancto->setEnabled(itens);
    for (QPushButton *b : {btExcluir, btTransferencia, btObservacao})
        b->setEnabled(itens && lancto);
    btFinalizar->setEnabled(m.bVendaAberta && lancto && !MDIdentity->bPDV_MESNAOPERMITIRFECHPARCIAL);
    // Combining needs at least two products: a limit of 2 enables the button, while 1 or a missing
    // setting, read as 0, disables it.
    btCombinar->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1 && lancto);
    btCompor->setEnabled(configS("CFG_COMPORPRODUTO") && lancto);
    btLanctoCodigo->setEnabled(lancto);
    btnArea->setEnabled(configS("CFG_MESAREA"));
}

// "Compor Produto" (0: the product chosen on the composition screen) or a product composed when
// sold; the pending quantity goes with it.
bool TfrmTouchVdMesa::comporProduto(int produto)
{
    // Set before the composition is tried, so lancarCodigo knows one was opened even if the user
    // gives it up.
    m_compos = true;
    const bool composto = ComposicaoMesa::Compor(mesaAtual(), {.cdsCupom = &cdsCupom}, kTS, rQtde, produto);
    // A cancelled composition keeps the pending quantity for the next attempt.
    if (composto)
        rQtde = Currency(1);
    mostrarQtde();
    aposComposicao();
    return composto;
}

void TfrmTouchVdMesa::aposComposicao()
{
    atualizarCupom();
    // With the keypad page open the next code can be typed at once; on the selling page the focus
    // is left alone.
    if (m_areas->currentIndex() == 1)
        edProduto->setFocus();
}

void TfrmTouchVdMesa::AtivaModoExclusao(bool ativar)
{
    // Set before anything else because atualizarCupom, at the end, reads it to paint the list and
    // to decide whether the bar may be changed.
    m_modoExclusao = ativar;
    bSelectAll = false;
    // Leaving the mode goes to the selling page even if the keypad was open before, which is why
    // the code button is released on the next line.
    m_areas->setCurrentIndex(ativar ? 2 : 0);
    btLanctoCodigo->setDown(false);
    // Deleting turns off these buttons only (the production and hold buttons stay as they are) and
    // gives back the ones it turned off; the refresh below then applies the bar's rules again.
    if (ativar) {
        // Only buttons found enabled are remembered, so one that was already off does not come
        // back enabled at the end.
        m_desligadosExclusao.clear();
        for (QPushButton *b : {btConsLancto, btTransferencia, btExcluir, btQtdeCliente, btCombinar, btnArea, btCancelar, btCompor,
                               btCredito, btFinalizar, btObservacao, btLanctoCodigo, btnInformacoes, btFecha})
            if (b->isEnabled()) {
                b->setEnabled(false);
                m_desligadosExclusao.push_back(b);
            }
    } else {
        // Five of the buttons, btQtdeCliente, btCancelar, btCredito, btnInformacoes and btFecha,
        // are not handled by ConfigurarBotoes. Without this list they would stay disabled after
        // the mode ends.
        for (QPushButton *b : m_desligadosExclusao)
            b->setEnabled(true);
        m_desligadosExclusao.clear();
        setFocus();
    }
    atualizarCupom(); // the buttons follow the table again when the mode ends
}

// "Confirmar Exclusão": the marked items go (a refusal was told and the marks removed); the
// mode ends either way with the total read again from the sale.
void TfrmTouchVdMesa::confirmarExclusao()
{
    (void)VisitaMesa::ExcluirMarcados(mesaAtual(), cdsCupom, false);
    AtivaModoExclusao(false);
}

void TfrmTouchVdMesa::finalizar()
{
    if (!btFinalizar->isEnabled())
        return;
    // Only a successful check ends the visit, turning launching off before the screen closes.
    // Otherwise the screen stays open with the receipt read again.
    if (VisitaMesa::Conferir(mesaAtual(), kTS)) {
        edProduto->clear();
        Lancamento(false);
        encerrar();
        return;
    }
    if (m_areas->currentIndex() == 1)
        edProduto->setFocus();
    atualizarCupom();
}

// "Transferência": the table or items to another table. After either the table was stored and
// released by the move, so the screen closes without leaving it again; so it does after a refused
// move that had stored the visit already.
void TfrmTouchVdMesa::transferir()
{
    MDVenda->VO.Limpar();
    const int resposta = TfrmMenuTransferencia::ExibirForm(false);
    setProperty("Tag", resposta);
    // The answer of the menu alone does not close the screen: AposTransferencia combines it with
    // the state of the table. On false the visit simply goes on.
    if (VisitaMesa::AposTransferencia(mesaAtual(), kTS, resposta))
        encerrar();
}

// "Fechamento Parcial": the partial-closing window over this table; the screen closes when the
// whole table was paid there, otherwise it shows what is left.
void TfrmTouchVdMesa::fechamentoParcial()
{
    TmdMesa &m = mesaAtual();
    if (VisitaMesa::AposFechamentoParcial(m, TfrmMesaFechParc::ExibirMesaCarregada(true))) {
        encerrar();
        return;
    }
    // The visit continues, so launching is enabled again and the control number and opening time
    // are shown afresh, as the closing window worked on this same table.
    Lancamento(true);
    lbControle->setText(m.iVME_CONTROLE > 0 ? QString::number(m.iVME_CONTROLE) : QString());
    lbHRAbertura->setText(m.dtVME_HRABERTURA.isValid() ? m.dtVME_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    // Emptied first because atualizarCupom reads nothing when the table has no sale number, and
    // the items from before the payment would stay on screen.
    cdsCupom.EmptyDataSet();
    atualizarCupom();
}

void TfrmTouchVdMesa::cancelarMesa()
{
    // A cancellation refused or given up changes nothing here; the waiter returns to the code
    // field if the keypad was open.
    if (!VisitaMesa::Cancelar(mesaAtual(), kTS)) {
        if (m_areas->currentIndex() == 1)
            edProduto->setFocus();
        return;
    }
    edProduto->clear();
    Lancamento(false);
    encerrar();
}

// Leaving the table: a table opened on this visit and left without items is given back; otherwise
// the new items go to production and the sale is stored, releasing the table's lock.
void TfrmTouchVdMesa::SairDaMesa()
{
    // Called from two places only: ExibirForm, when no waiter is chosen, and reject, which guards
    // it with ub_ExecClose so that it runs once.
    VisitaMesa::Sair(mesaAtual(), kTS);
}

// The end of the visit: the screen closes without leaving the table again.
void TfrmTouchVdMesa::encerrar()
{
    // Raised before the dialog closes, so a reject arriving afterwards skips SairDaMesa; the
    // callers come here with the table already settled.
    ub_ExecClose = true;
    mesaAtual().InicializarVenda(kTS);
    done(QDialog::Accepted);
}

// The common way out for "Sair", Alt+F4, the window's close request and the release of waiting
// products. It leaves the table at most once and then closes the dialog.
void TfrmTouchVdMesa::reject()
{
    MDVenda->VO.Limpar();
    if (!ub_ExecClose) {
        // Raised before the work starts, because a second close request during it would otherwise
        // leave the table again.
        ub_ExecClose = true;
        // The table is stored and released behind a wait box, which goes whatever the outcome.
        const QString aguarde = QStringLiteral("Aguarde, processando...");
        Untfuncoes::Mensagem(kAtencao, aguarde, false, false);
        // A scope guard rather than a plain call, so the box is taken down on each way out of this
        // block, an exception included. It needs the same text the box was opened with.
        const auto fechar = qScopeGuard([&aguarde] { Untfuncoes::Mensagem(kAtencao, aguarde, false, false, false); });
        SairDaMesa();
    }
    MDIdentity->gb_GerouHoraAberVend = false;
    QDialog::reject();
}

void TfrmTouchVdMesa::closeEvent(QCloseEvent *e)
{
    // The event is refused so that Qt does not close the window by itself; reject does it, after
    // the table has been left.
    e->ignore();
    reject();
}

void TfrmTouchVdMesa::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kTS, false);
        return;
    }
    if (Untfuncoes::Atalho(e, Qt::Key_F4, Qt::AltModifier)) {
        reject();
        return;
    }
    // The numeric keypad's own modifier is not in this list, so its digits work like those of the
    // main row.
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && m_areas->currentIndex() == 0 && !m_modoExclusao && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        // The digit already typed becomes the start of the code: pressing 7 opens the box with 7
        // in it. The box may change the text, which is why it is checked and trimmed again
        // afterwards.
        QString codigo = e->text();
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().CodigoBarras, {true, QStringLiteral("O código do produto")}, codigo)
                 .value_or(false)
            || codigo.trimmed().isEmpty() || ProdutosTouch::RecusarPorCodigo(codigo))
            return;
        (void)lancarProduto(codigo.trimmed(), 0);
        // lancarProduto can return before its own refresh, so the bar is brought up to date here
        // whatever the result.
        ConfigurarBotoes();
        return;
    }
    // QDialog would turn Escape into reject and so leave the table on a stray key press; stopping
    // it here prevents that.
    if (e->key() == Qt::Key_Escape)
        return; // the table is left by "Sair"
    QDialog::keyPressEvent(e);
}
