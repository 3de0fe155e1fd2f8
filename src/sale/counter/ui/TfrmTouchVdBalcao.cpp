#include "core/Titulos.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"

#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/counter/ui/TfrmImportarPreVenda.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/composition/CombosVenda.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "production/balanca/TfrmBalanca.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "fiscal/invoice/ui/TfrmCancelarVendaNFC.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/ui/TfrmCancCupBalcao.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "core/GanchoRecurso.h"
#include "sale/counter/GanchosFidelidadeBalcao.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "core/store/ProgramaFidelidade.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "kit/Atalho.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/MenuPrincipal.h"
#include "kit/TInterface.h"
#include "kit/TileVenda.h"
#include "kit/TfrmTouchViagem.h"

#include <optional>
#include <QAbstractListModel>
#include <algorithm>
#include <map>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kModoTouch = QStringLiteral("TS");

struct Blocker
{
    Blocker() { MDInput->BloquearTecladoMouse(); }
    ~Blocker() { liberar(); }
    void liberar()
    {
        if (ativo)
            MDInput->DesbloquearTecladoMouse();
        ativo = false;
    }
    bool ativo = true;
};

} // namespace

using PecasTouchVenda::botaoPagina;
using PecasTouchVenda::rotulo;
using PecasTouchVenda::ModeloCupom;
using PecasTouchVenda::ModeloTiles;
using PecasTouchVenda::Tile;

TfrmTouchVdBalcao::TfrmTouchVdBalcao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTouchVdBalcao"));
    setWindowTitle(QStringLiteral("Movimentação de Balcão"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdBalcao { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // the screen itself takes the keys: a bar code starts with a digit
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvBalcao, true, false, false);
    layout->addWidget(pnlTitulo);

    m_meio = new QHBoxLayout;
    m_meio->setContentsMargins(8, 8, 8, 8);
    m_meio->setSpacing(8);
    m_meio->addWidget(montarCupom());
    m_meio->addWidget(montarAreas(), 1);
    layout->addLayout(m_meio, 1);
    layout->addWidget(montarBotoes());
    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    TmdBalcao &bal = *mdBalcao;
    bal.aoAtualizarTela = [this](const QString &) { atualizarCupom(); };
    bal.PilhaSugestiva.Limpar(); // the screen starts with no suggestion
    bal.InicializarVenda(kModoTouch, false);
    m_apoio = new ApoioTelaBalcao(this, pnlTitulo, kModoTouch);
    MontaLayout(MDVenda->GetLayoutVenda(), MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaVoltaGrupo")),
                MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgGrp")),
                MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_LayoutVendaImgProd")));
    carregarGrupos();
    atualizarCupom();
}

TfrmTouchVdBalcao::~TfrmTouchVdBalcao()
{
    if (mdBalcao) {
        mdBalcao->aoAtualizarTela = nullptr;
        mdBalcao->PilhaSugestiva.Limpar(); // the suggestions go with the screen
    }
}

QWidget *TfrmTouchVdBalcao::montarCupom()
{
    QVBoxLayout *v = nullptr;
    auto *pnl = pnlLayoutCupom = PecasTouchVenda::painelCupom(this, v);
    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(pnl, QStringLiteral("Controle"), nullptr, 9, false), 0, 0);
    topo->addWidget(rotulo(pnl, QStringLiteral("Total"), nullptr, 9, false), 0, 1, Qt::AlignRight);
    lbControle = rotulo(pnl, QString(), "lbControle", 18, true);
    lbVlrTotal = rotulo(pnl, QString(), "lbVlrTotal", 18, true);
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #0B5D1E;"));
    topo->addWidget(lbControle, 1, 0);
    topo->addWidget(lbVlrTotal, 1, 1, Qt::AlignRight);
    v->addLayout(topo);
    lblVEN_CPFCNPJ = rotulo(pnl, QString(), "lblVEN_CPFCNPJ", 9, false);
    v->addWidget(lblVEN_CPFCNPJ);

    m_cupom = new ModeloCupom(this);
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnl, v, m_cupom, "SpeedButton7", "SpeedButton8");
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    QPushButton *menos = l.menos, *mais = l.mais, *btnQtde = l.qtde;

    connect(menos, &QPushButton::clicked, this, [this] {
        if (rQtde != Currency(1)) {
            rQtde = rQtde - Currency(1);
            mostrarQtde();
        }
    });
    connect(mais, &QPushButton::clicked, this, [this] {
        rQtde = rQtde + Currency(1);
        mostrarQtde();
    });
    connect(btnQtde, &QPushButton::clicked, this, [this] {
        Currency q = rQtde;
        if (TfrmTouchQTDE::ExibirForm(tvBalcao, q, {}, {}, true)) {
            rQtde = q;
            mostrarQtde();
        }
    });
    // The guided sale's icons: "+" on a main item with steps left open, "⇄" on an item that swaps
    // for its combo or its loose product. Whether an item swaps is asked once per launch of the sale.
    m_cupom->icones = [this, venda = -1, contrapartes = std::map<int, bool>()](ClientDataSet &cds, int numero) mutable {
        if (mdBalcao->iVEN_CONTROLE != venda) { // the launch numbers start again with a new sale
            contrapartes.clear();
            venda = mdBalcao->iVEN_CONTROLE;
        }
        auto par = contrapartes.find(numero);
        if (par == contrapartes.end())
            par = contrapartes.emplace(numero, VendaOrientadaBalcao::Contraparte(numero) > 0).first;
        const bool principal = cds.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger() <= 0;
        return ModeloCupom::Icones{principal && VendaOrientadaBalcao::TemSugestoes(numero), par->second,
                                   VendaOrientadaBalcao::PodeTrocarItemVO(cds)};
    };
    PecasTouchVenda::tocarIcones(dbcgCupom, m_cupom, [this](int numero, ModeloCupom::Icone icone) {
        if (icone == ModeloCupom::Icone::Sugestao) {
            VendaOrientadaBalcao::PedirSugestoes(numero);
            atualizarCupom();
        } else if (icone == ModeloCupom::Icone::Contraparte) {
            trocarContraparte(numero);
        } else if (icone == ModeloCupom::Icone::Troca) {
            // Another option of the step that launched the item, chosen in its place.
            if (VendaOrientadaBalcao::TrocarItemVO(numero))
                VerificarCombosAutomaticos(true);
            atualizarCupom();
        }
    });
    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_modoExclusao || !i.isValid())
            return;
        MarcasExclusao::Alternar(mdBalcao->cdsCupom, m_cupom->linha(i.row()).numero);
        atualizarCupom();
    });
    return pnl;
}

QWidget *TfrmTouchVdBalcao::montarAreas()
{
    m_areas = new QStackedWidget(this);

    // Page 0: the categories and the products, placed by the layout (MontaLayout).
    auto *vendas = m_vendas = new QWidget(m_areas);
    vendas->setObjectName(QStringLiteral("pnlVendas"));
    auto *pnlGrupo = pnlLayoutGrupo = new QWidget(vendas);
    pnlGrupo->setObjectName(QStringLiteral("pnlLayoutGrupo"));
    lblGrupos = rotulo(pnlGrupo, QStringLiteral("CATEGORIAS"), "lblGrupos", 11, true);
    lblGrupos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                            "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    m_grupos = new ModeloTiles(this);
    dbcgGrupo = PecasTouchVenda::gradeTiles(pnlGrupo, "dbcgGrupo", m_grupos, QSize(93, 62));
    auto *upG = btUpGrupo = botaoPagina(pnlGrupo, QStringLiteral("▲"), "btUpGrupo");
    auto *downG = btDownGrupo = botaoPagina(pnlGrupo, QStringLiteral("▼"), "btDownGrupo");

    auto *pnlProduto = pnlLayoutProduto = new QWidget(vendas);
    pnlProduto->setObjectName(QStringLiteral("pnlLayoutProduto"));
    lblProdutos = rotulo(pnlProduto, QStringLiteral("PRODUTOS"), "lblProdutos", 11, true);
    lblProdutos->setFixedHeight(25);
    lblProdutos->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                              "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    m_produtos = new ModeloTiles(this);
    dbcgProduto = PecasTouchVenda::gradeTiles(pnlProduto, "dbcgProduto", m_produtos, QSize(93, 62));
    auto *upP = btUpProduto = botaoPagina(pnlProduto, QStringLiteral("▲"), "btUpProduto");
    auto *downP = btDownProduto = botaoPagina(pnlProduto, QStringLiteral("▼"), "btDownProduto");
    btnVoltarGrupo = new QPushButton(QStringLiteral("Volta para Categorias"), pnlProduto);
    btnVoltarGrupo->setObjectName(QStringLiteral("btnVoltarGrupo"));
    btnVoltarGrupo->setFocusPolicy(Qt::NoFocus);
    btnVoltarGrupo->setAutoDefault(false);
    btnVoltarGrupo->setStyleSheet(QStringLiteral("QPushButton { font-size: 14pt; font-weight: bold; color: white; "
                                                 "background: #1F4E8C; border-radius: 6px; } "
                                                 "QPushButton:pressed { background: #163A69; }"));
    btnVoltarGrupo->hide();
    connect(btnVoltarGrupo, &QPushButton::clicked, this, [this] { alternarAreas(true); });
    m_areas->addWidget(vendas);
    m_areas->addWidget(montarCodigo());
    m_areas->addWidget(montarExclusao());

    connect(upG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgGrupo, -1); });
    connect(downG, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgGrupo, 1); });
    connect(upP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgProduto, -1); });
    connect(downP, &QPushButton::clicked, this, [this] { PecasTouchVenda::paginar(dbcgProduto, 1); });
    connect(dbcgGrupo, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // The online orders wait longer while a category (its coupon screen too) is being touched.
        const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
        escolherGrupo(i.row());
        const Tile &g = m_grupos->tile(i.row());
        if (ProdutosTouch::ExecutarFuncaoGrupoVO(g.funcaoEspecifica, g.funcao) == ProdutosTouch::kFuncaoCupomFidelidade)
            cuponsGrupo();
        alternarAreas(false); // the chosen category's products come to the front
    });
    connect(dbcgProduto, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            tocarProduto(i.row());
    });
    return m_areas;
}

QWidget *TfrmTouchVdBalcao::montarCodigo()
{
    const PecasTouchVenda::PainelCodigo c = PecasTouchVenda::painelCodigo(m_areas, "edCodigoProduto");
    edCodigoProduto = c.edCodigo;
    btnEnter = c.btnEnter;
    connect(btnEnter, &QPushButton::clicked, this, [this] { lancarCodigo(); });
    connect(c.btnFechar, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    return c.painel;
}

QWidget *TfrmTouchVdBalcao::montarExclusao()
{
    const PecasTouchVenda::PainelExclusao e = PecasTouchVenda::painelExclusao(m_areas);
    PecasTouchVenda::ligarPainelExclusao(e, this, bSelectAll,
                                         {[this] { confirmarExclusao(); }, [this](bool marcar) { mdBalcao->MarcarItensExclusao(marcar); },
                                          [this](bool ativo) { ativarModoExclusao(ativo); }, [this] { atualizarCupom(); }});
    return e.painel;
}

QPushButton *TfrmTouchVdBalcao::novoBotao(const QString &texto, const char *nome)
{
    return PecasTouchVenda::botaoBarra(this, texto, nome, 46);
}

QWidget *TfrmTouchVdBalcao::montarBotoes()
{
    QGridLayout *g = nullptr;
    QWidget *pnl = PecasTouchVenda::barraBotoes(this, g);
    btConsLancto = novoBotao(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btExcluir = novoBotao(QStringLiteral("Excluir Item"), "btExcluir");
    btCombinar = novoBotao(QStringLiteral("Produto Combinado"), "btCombinar");
    btCompor = novoBotao(QStringLiteral("Compor Produto"), "btCompor");
    btFinalizar = novoBotao(QStringLiteral("Finalizar Venda"), "btFinalizar");
    btLanctoCodigo = novoBotao(QStringLiteral("Lançamento por Código"), "btLanctoCodigo");
    btCancCupom = novoBotao(QStringLiteral("Cancelar Cupom"), "btCancCupom");
    btnInformacoes = novoBotao(QStringLiteral("Informações"), "btnInformacoes");
    btObservacao = novoBotao(QStringLiteral("Observação"), "btObservacao");
    btImportar = novoBotao(QStringLiteral("Importar Pré-Venda"), "btImportar");
    btFechar = novoBotao(QStringLiteral("Sair"), "btFechar");
    const QList<QPushButton *> linha1{btConsLancto, btExcluir, btCombinar, btCompor, btFinalizar};
    const QList<QPushButton *> linha2{btLanctoCodigo, btCancCupom, btnInformacoes, btObservacao, btImportar};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(linha1[i], 0, i);
        g->addWidget(linha2[i], 1, i);
    }
    btFinalizar->setMinimumHeight(46);
    g->addWidget(btFechar, 2, 4);
    btFechar->setMinimumHeight(40);
    // In the fiscal software's homologation the pre-sale import is not offered and the code launch
    // takes its room.
    if (MDConfigFiscal->gb_SISTHMLG) {
        btImportar->hide();
        btLanctoCodigo->setMinimumWidth(310);
    }

    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        TfrmTouchConsLancto::ExibirForm('V', mdBalcao->iVEN_CONTROLE);
        focoCategorias();
    });
    connect(btExcluir, &QPushButton::clicked, this, [this] { ativarModoExclusao(true); });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (permApenPreVenda())
            return;
        MDVenda->VO.Limpar();
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
            return;
        TmdBalcao &bal = *mdBalcao;
        std::optional<ApoioTelaBalcao::ModoLancamento> modo(std::in_place, m_apoio);
        const Combinacao::ResultadoCombinacao r = TfrmTouchCombProduto::ExibirForm(
            {.TipoVenda = tvBalcao, .SistemaFiscal = bal.bSistemaECF, .CAI_DATA = MDIdentity->dCAI_DATA,
             .VEN_CONTROLE = bal.iVEN_CONTROLE, .VIT_NUMLANCTO = bal.iVIT_NUMLANCTO,
             .VIT_NUMLANCTOF = bal.iVIT_NUMLANCTOF, .vTotBruto = bal.vTotBruto, .cdsCupom = &bal.cdsCupom,
             .VIT_HRPRODUCAOINI = bal.dtVIT_HRPRODUCAOINI, .VendaAberta = bal.bVendaAberta,
             .NovaVenda = [&bal] { return bal.NovaVenda(QStringLiteral("TS")) ? bal.iVEN_CONTROLE : 0; },
             .ValidarAbertura = [] {
                 TMDCaixa &caixa = TMDCaixa::instancia();
                 return caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate()) && caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA);
             },
             .EnviarTRPporLancto = TmdBalcao::ganchos().EnviarTRPporLancto.funcao(),
             .ImprimirDepto = TmdBalcao::ganchos().ImprimirDepto.funcao(),
             .ConsultarProduto = [](int &produto, int &nivel) {
                 return TfrmConsProduto::ExibirForm(produto, nivel, FiltroConsProduto::Venda(tvBalcao, u'B'));
             }});
        bal.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
        if (r.combinou) {
            bal.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
            bal.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
            bal.vTotBruto = r.vTotBruto;
            VerificarCombosAutomaticos(true);
        }
        atualizarCupom();
        modo.reset();
        retomarTelasIniciais();
        focoCategorias();
    });
    connect(btCompor, &QPushButton::clicked, this, [this] {
        // The online orders wait longer while the composition is on screen.
        const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
        if (permApenPreVenda())
            return;
        MDVenda->VO.Limpar();
        (void)ComposicaoBalcao::ComporProduto(kModoTouch, rQtde); // a refusal was told; the combos are checked there
        atualizarCupom();
        retomarTelasIniciais();
        focoCategorias();
    });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] { alternarCodigo(); });
    connect(btCancCupom, &QPushButton::clicked, this, [this] { cancelarCupom(); });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        bProdInfo = !bProdInfo;
        m_produtos->marcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        if (mdBalcao->cdsCupom.IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
            return;
        }
        TfrmTouchMenuObservacao::ExibirForm(&mdBalcao->cdsCupom, false);
        atualizarCupom();
    });
    connect(btImportar, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        if (TfrmTouchImportarPreVenda::ExibirForm(1))
            atualizarCupom();
        retomarTelasIniciais();
        focoCategorias();
    });
    connect(btFechar, &QPushButton::clicked, this, [this] {
        // Coupons typed without a sale are cancelled on leaving, unless the operator stays.
        if (ProgramaFidelidadeAtivo(*MDStore)
            && chamarOuAvisar(GanchosFidelidadeVenda::instancia().VeriFechTelaCupoFide,
                              {true, QStringLiteral("O lançamento dos cupons promocionais")})
                   .value_or(false))
            return;
        MDVenda->VO.Limpar();
        if (podeFechar())
            done(QDialog::Accepted);
    });
    return pnl;
}

void TfrmTouchVdBalcao::carregarGrupos()
{
    ClientDataSet cdsGrupo;
    std::vector<Tile> tiles;
    if (MDVenda->AbrirGrupos(cdsGrupo, tvBalcao, false, false, false, 1))
        tiles = PecasTouchVenda::tilesGrupos(cdsGrupo, m_imgGrupo);
    m_grupos->definir(std::move(tiles));
    if (m_grupos->rowCount() > 0)
        escolherGrupo(0);
}

void TfrmTouchVdBalcao::escolherGrupo(int linha)
{
    if (linha < 0 || linha >= m_grupos->rowCount())
        return;
    m_grupoAtual = linha;
    dbcgGrupo->setCurrentIndex(m_grupos->index(linha));
    const Tile &g = m_grupos->tile(linha);
    m_listaProdutos = ProdutosTouch::Carregar(g.codigo, g.funcaoEspecifica);
    std::vector<Tile> tiles = PecasTouchVenda::tilesProdutos(m_listaProdutos, g, m_imgProduto, bProdInfo);
    m_produtos->definir(std::move(tiles));
    dbcgProduto->scrollToTop();
    lblProdutos->setText(g.coresProprias ? QStringLiteral("Produtos - ") + g.titulo : QStringLiteral("Produtos"));
}

// The coupon tile: the coupon screen for the sale, then the products of the coupons typed there
// launched (the sale opened first when none is open).
void TfrmTouchVdBalcao::cuponsGrupo()
{
    TmdBalcao &bal = *mdBalcao;
    if (chamarOuAvisar(GanchosFidelidadeBalcao::instancia().CuponsGrupo, {true, QStringLiteral("A tela de cupons promocionais")},
                       bal.bVendaAberta ? bal.iVEN_CONTROLE : 0)
            .value_or(false)) {
        (void)bal.LanctoItemProgFidelidade(kModoTouch); // each refused product was told
        // Coupons were typed: the online orders' wait starts again, in launch mode.
        if (m_apoio)
            m_apoio->ReiniciaTimer(true);
    }
    ConfigurarBotoes();
    retomarTelasIniciais();
}

bool TfrmTouchVdBalcao::permApenPreVenda()
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPERMITIRSOMENTEIMPPREVENDA")).toUpper() != QLatin1String("S"))
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema está configurado para não permitir lançamento de produto na "
                                                  "venda balcão. É permitida somente a importação de Pré-venda"));
    return true;
}

void TfrmTouchVdBalcao::tocarProduto(int linha)
{
    if (linha < 0 || linha >= int(m_listaProdutos.size()) || permApenPreVenda())
        return;
    const ProdutoTile p = m_listaProdutos[size_t(linha)];
    if (bProdInfo) {
        // The box shows the picture the tile is painted with (none when the tiles show none).
        const QPixmap figura = m_produtos->figura(linha);
        if (!TfrmInformacaoItem::ExibirForm(p.PRO_DESCRICAO, p.PRO_DESCRICAODETALHADA,
                                            MDIdentity->sMOE_SIMBOLO + p.PNI_VALOR.format(QStringLiteral("###,##0.00")).trimmed(),
                                            QString::number(p.PRO_CODIGO), figura.isNull() ? nullptr : &figura, false))
            return;
    }
    dbcgProduto->setEnabled(false);
    (void)lancarProtegido(QString::number(p.PRO_CODIGO), p.PNI_NIVEL, kModoTouch); // a refusal or an error was told
    dbcgProduto->setEnabled(true);
    // The alternating layouts keep the products in front, or bring the categories back when the
    // store asks so after each launch.
    if (layoutAlternado() && m_voltaGrupo)
        alternarAreas(true);
    retomarTelasIniciais();
}

// Looks the product up, asks the weight or the quantity a product needs and launches it.
bool TfrmTouchVdBalcao::lancarProduto(const QString &codigo, int nivel, const QString &modoConsulta, CaminhoLancamento caminho)
{
    TmdBalcao &bal = *mdBalcao;
    Blocker bloqueio;
    // The online-order prompt waits longer while an item is being launched.
    const ApoioTelaBalcao::ModoLancamento modoLancamento(m_apoio);
    bal.gi_NumLancPrinAux = bal.gi_SequVOAux = bal.gi_CodiProdVOAux = 0;
    bal.gb_GrupObrig = false;
    // A tile or a typed number that composes by itself goes straight to its composition.
    // The composition checks the automatic combos after each pass.
    const auto compor = [this](int produto) { return ComposicaoBalcao::ChamarComposicaoAutomatico(produto, kModoTouch, rQtde); };
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto)) {
        bloqueio.liberar();
        const bool lancou = compor(produto);
        atualizarCupom();
        return lancou;
    }
    Currency q = rQtde;
    bal.iPNI_NIVEL = nivel;
    bloqueio.liberar(); // the look-up may ask for a level or a sub-product
    // A sub-product picker paints its tiles in the colours of the category touched.
    const Tile *g = m_grupoAtual >= 0 && m_grupoAtual < m_grupos->rowCount() ? &m_grupos->tile(m_grupoAtual) : nullptr;
    const auto nome = [](const QColor &c) { return Untfuncoes::NomeCorCadastro(c); };
    // The product found (a bar code's, a label's) composes after the invoice and hour checks.
    const auto composicaoDoEncontrado = [&compor](int produto) {
        if (!Untfuncoes::VerificarChamadaComposicao(produto))
            return DesvioComposicao::Seguir;
        return compor(produto) ? DesvioComposicao::Lancado : DesvioComposicao::Recusado;
    };
    if (!bal.CarregarProduto(caminho, codigo, modoConsulta, q, nivel, g ? nome(g->de) : QString(), g ? nome(g->ate) : QString(),
                             g ? nome(g->fonte) : QString(), composicaoDoEncontrado))
        return false;
    if (bal.bLancadoPelaComposicao) {
        atualizarCupom();
        return true;
    }
    const bool etiqueta = q != rQtde; // a scale label carries the weight
    if (etiqueta)
        rQtde = q;
    // A product sold by weight reads the scale; a weight above 0 is the quantity, none keeps it.
    // A fractional product not weighed takes its quantity on the keypad (which asks the
    // manual-weight authorisation of a scale product itself).
    const bool pesado = bal.bPRO_BALANCA && !etiqueta && TfrmBalanca::PesarProduto(rQtde);
    if (pesado)
        mostrarQtde();
    if (bal.bPRO_QTDEFRACIONADA && !etiqueta && !pesado) {
        Currency peso = rQtde;
        if (!TfrmTouchQTDE::ExibirForm(tvBalcao, peso, bal.sPRO_DESCRICAO, bal.sPRO_UNIDADE, false)
            || peso <= Currency())
            return false;
        rQtde = peso;
    }
    // The quantity launched (the pending one, a label's, the weight read or the keypad's) is
    // checked once it is known: the minimum, then the tax code, then the large-quantity
    // confirmation and the subtotal limit, so a product refused for its tax code asks nothing.
    if (!MDVenda->ValidarQtdeMinimaLancto(rQtde, Currency()))
        return false;
    // A fiscal-printer or NFC-e sale launches only a product whose tax code is found.
    if ((bal.VendaFiscal(kModoTouch) || (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons))
        && !MDVenda->ValidarAliquotaLancto(bal.iPRO_CODIGO, 1, bal.sALI_FISCAL))
        return false;
    if (!MDVenda->ValidarQtdeConfirmarLancto(rQtde)
        || !MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({rQtde, bal.vPNI_VALOR}, 2)))
        return false;
    mostrarQtde();
    const bool lancou = bal.LanctoItem(bal.iPRO_CODIGO, kModoTouch, rQtde, g ? nome(g->de) : QString(),
                                       g ? nome(g->ate) : QString(), g ? nome(g->fonte) : QString());
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
        VerificarCombosAutomaticos(true);
    }
    atualizarCupom();
    return lancou;
}

bool TfrmTouchVdBalcao::lancarProtegido(const QString &codigo, int nivel, const QString &modoConsulta, CaminhoLancamento caminho)
{
    try {
        return lancarProduto(codigo, nivel, modoConsulta, caminho);
    } catch (const std::exception &e) {
        // The launch's input block and launch mode of the online orders ended with it; nothing
        // else it did is undone.
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Ocorreu o seguinte erro:\n\n") + QString::fromUtf8(e.what()));
        atualizarCupom();
        return false;
    }
}

void TfrmTouchVdBalcao::trocarContraparte(int VIT_NUMLANCTO)
{
    if (permApenPreVenda())
        return;
    // The counterpart is launched as a touched tile of the first of its touch groups (the last
    // first) that the counter shows; one the counter shows in no category is launched by code.
    const auto lancar = [this](int produto) {
        for (int posicao = VendaOrientada::RetoTotalGrupoTouchProd(produto); posicao >= 1; --posicao) {
            const int grupo = VendaOrientada::RetoGrupoTouchProd(produto, posicao);
            for (int g = 0; g < m_grupos->rowCount(); ++g) {
                if (m_grupos->tile(g).codigo != grupo)
                    continue;
                escolherGrupo(g);
                for (const ProdutoTile &p : m_listaProdutos)
                    if (p.PRO_CODIGO == produto)
                        return lancarProduto(QString::number(p.PRO_CODIGO), p.PNI_NIVEL, kModoTouch);
            }
        }
        return lancarProduto(QString::number(produto), 0, kModoTouch);
    };
    if (VendaOrientadaBalcao::TrocarPorContraparte(VIT_NUMLANCTO, lancar))
        VerificarCombosAutomaticos(true);
    atualizarCupom();
}

void TfrmTouchVdBalcao::alternarCodigo()
{
    if (permApenPreVenda())
        return;
    const bool abrir = m_areas->currentIndex() != 1;
    m_areas->setCurrentIndex(abrir ? 1 : 0);
    btLanctoCodigo->setDown(abrir);
    if (abrir) {
        edCodigoProduto->clear();
        edCodigoProduto->setFocus();
    } else {
        alternarAreas(false);
        setFocus();
    }
}

void TfrmTouchVdBalcao::lancarCodigo()
{
    if (!btnEnter->isEnabled())
        return;
    btnEnter->setEnabled(false);
    const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
    const QString codigo = edCodigoProduto->text().trimmed();
    if (codigo.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
    } else if (ProdutosTouch::RecusarPorCodigo(codigo)) {
        edCodigoProduto->selectAll();
    } else if (lancarProtegido(codigo, 0, QStringLiteral("T"), CaminhoLancamento::BalcaoTouchCodigo)
               || Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        edCodigoProduto->clear(); // launched, or a product that composes by itself, whatever its composition answered
    } else {
        edCodigoProduto->selectAll();
    }
    btnEnter->setEnabled(true);
    retomarTelasIniciais();
    edCodigoProduto->setFocus();
}

void TfrmTouchVdBalcao::mostrarQtde()
{
    lblQtde->setText(rQtde.format(QStringLiteral("#########0.###")).trimmed());
}

void TfrmTouchVdBalcao::atualizarCupom()
{
    TmdBalcao &bal = *mdBalcao;
    m_cupom->modoExclusao = m_modoExclusao;
    m_cupom->recarregar(bal.cdsCupom);
    if (m_cupom->rowCount() > 0 && !m_modoExclusao)
        dbcgCupom->scrollToBottom();
    lbControle->setText(bal.lbControle.isEmpty() ? QStringLiteral("—") : bal.lbControle);
    lbVlrTotal->setText(TmdBalcao::ValorTela(bal.vTotBruto).trimmed());
    lblVEN_CPFCNPJ->setText(bal.sDOC_DOCUMENTO);
    ConfigurarBotoes();
}

void TfrmTouchVdBalcao::ConfigurarBotoes()
{
    if (m_modoExclusao)
        return;
    const TmdBalcao &bal = *mdBalcao;
    const bool comItens = bal.bVendaAberta && !bal.cdsCupom.IsEmpty();
    for (QPushButton *b : {btConsLancto, btExcluir, btObservacao, btFinalizar})
        b->setEnabled(comItens);
    btCancCupom->setEnabled(true);
    btCombinar->setEnabled(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
    // In homologation the pre-sale import is hidden and kept disabled.
    btImportar->setEnabled(!MDConfigFiscal->gb_SISTHMLG && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALPREVENDA")));
    btCompor->setEnabled(MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO")));
}

void TfrmTouchVdBalcao::finalizar()
{
    TmdBalcao &bal = *mdBalcao;
    MDVenda->VO.Limpar();
    if (bal.vTotBruto == Currency()) {
        focoCategorias();
        return;
    }
    if (bal.FinalizarVenda(kModoTouch, Untmd::trNone, 1)) {
        bal.InicializarVenda(kModoTouch, false);
        rQtde = Currency(1);
        mostrarQtde();
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA)) {
            done(QDialog::Accepted);
            return;
        }
        if (m_apoio)
            m_apoio->RedirecionarPedidos();
        telasIniciais();
        if (m_grupos->rowCount() > 0)
            escolherGrupo(0);
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizarCupom();
    focoCategorias();
}

void TfrmTouchVdBalcao::cancelarCupom()
{
    MDVenda->VO.Limpar();
    TmdBalcao &bal = *mdBalcao;
    bool posVenda = false; // a finished sale's cancellation screen came up
    if (bal.bVendaAberta) {
        if (bal.CancelarVendaAberta(kModoTouch, false)) {
            rQtde = Currency(1);
            mostrarQtde();
            if (m_apoio)
                m_apoio->RedirecionarPedidos();
            MDIdentity->gb_GerouHoraAberVend = false;
            telasIniciais();
        }
    } else {
        // A refusal or an empty list was told; the screen refreshes either way.
        switch (CancelamentoCupomBalcao::CancelamentoPosVenda()) {
        case CancelamentoCupomBalcao::PosVenda::Desabilitado:
            break;
        case CancelamentoCupomBalcao::PosVenda::DocumentoEletronico:
            (void)TfrmCancelarVendaNFC::ExibirForm(1);
            posVenda = true;
            break;
        case CancelamentoCupomBalcao::PosVenda::Cupom:
            (void)TfrmTouchCancCupBalcao::ExibirForm();
            posVenda = true;
            break;
        }
    }
    if (m_apoio)
        m_apoio->AtualizarFigurasDia();
    atualizarCupom();
    focoCategorias();
    // After the finished sale's cancellation screen the next customer starts with the start-of-sale
    // screens, as after a cancelled open sale.
    if (posVenda)
        telasIniciais();
}

void TfrmTouchVdBalcao::ativarModoExclusao(bool ativo)
{
    m_modoExclusao = ativo;
    bSelectAll = false;
    m_areas->setCurrentIndex(ativo ? 2 : 0);
    for (QPushButton *b : {btConsLancto, btExcluir, btCombinar, btCompor, btFinalizar, btLanctoCodigo, btCancCupom,
                           btnInformacoes, btObservacao, btImportar, btFechar})
        b->setEnabled(!ativo);
    if (MDConfigFiscal->gb_SISTHMLG)
        btImportar->setEnabled(false);
    atualizarCupom();
}

void TfrmTouchVdBalcao::confirmarExclusao()
{
    // A refusal was told and the marks removed; the steps of guided items that went are offered again.
    if (VendaOrientadaBalcao::ExcluirItensMarcados())
        VerificarCombosAutomaticos(true);
    ativarModoExclusao(false);
}

bool TfrmTouchVdBalcao::podeFechar()
{
    if (!mdBalcao->bVendaAberta)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    return false;
}

void TfrmTouchVdBalcao::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TfrmTouchVdBalcao::closeEvent(QCloseEvent *e)
{
    if (podeFechar())
        e->accept();
    else
        e->ignore();
}

void TfrmTouchVdBalcao::keyPressEvent(QKeyEvent *e)
{
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (m_areas->currentIndex() == 1 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        lancarCodigo();
        return;
    }
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kModoTouch, false);
        return;
    }
    if (semModificador && m_areas->currentIndex() == 0 && !m_modoExclusao && e->key() >= Qt::Key_0
        && e->key() <= Qt::Key_9) {
        if (permApenPreVenda())
            return;
        // The online orders wait longer from the bar-code entry on.
        const ApoioTelaBalcao::ModoLancamento modo(m_apoio);
        QString codigo = e->text();
        if (!TfrmTouchCodigoBarras::PegarCodigoBarras(codigo) || codigo.trimmed().isEmpty() || ProdutosTouch::RecusarPorCodigo(codigo))
            return;
        (void)lancarProtegido(codigo.trimmed(), 0, kModoTouch, CaminhoLancamento::BalcaoTouchBarras);
        retomarTelasIniciais();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ValidarECFTelaBalcao(TmdBalcao &bal)
{
    bal.bSistemaECF = Untmd::gb_VendBalcFisc;
    if (!bal.bSistemaECF) {
        bal.sVEN_NUMSERIE.clear();
        return true;
    }
    return ValidarECFTelaVenda(bal.sVEN_NUMSERIE);
}

ApoioTelaBalcao::ApoioTelaBalcao(QWidget *tela, QWidget *pnlTitulo, const QString &ModoVenda)
    : QObject(tela), m_tela(tela), m_modo(ModoVenda), m_inicializacaoAtendida(mdBalcao ? mdBalcao->Inicializacoes() : 0)
{
    TMDCore &md = ModuloAtual();
    // The day's figures sit in the title bar, before the operator's name.
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    // The online-order prompt, only while no sale is open and after a while without input.
    const bool pedidos = MDSettings(md).LojaUtilAPPZuntFood()
                         && MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), -1) == MDIdentity(md).iPDV_CODIGO
                         && (ModoVenda != QLatin1String("D")
                             || (MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"))
                                 && MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) == 0));
    if (pedidos) {
        m_tmrPedidos = new QTimer(this);
        m_tmrPedidos->setObjectName(QStringLiteral("tmrImpoZuntFood"));
        connect(m_tmrPedidos, &QTimer::timeout, this, [this] { verificarPedidos(); });
        qApp->installEventFilter(this);
        ReiniciaTimer(false);
        QTimer::singleShot(0, this, [this] { verificarPedidos(); });
    }
}

ApoioTelaBalcao::~ApoioTelaBalcao()
{
    if (m_tmrPedidos)
        qApp->removeEventFilter(this);
}

bool ApoioTelaBalcao::AbrirTelasIniciais()
{
    TmdBalcao &bal = *mdBalcao;
    m_inicializacaoAtendida = bal.Inicializacoes();
    if (bal.bVendaAberta)
        return false;
    if (m_modo == QLatin1String("D")) {
        const bool consumidor = telasIniciaisTeclado();
        perguntarViagem();
        return consumidor;
    }
    bool identificado = false;
    if (bal.IdentificarConsumidorInicio() && IdentificacaoPinPad::ClienteInterativo()) {
        // the consumer may type the CPF on the PIN pad
        int tipo = bal.iDOI_CODIGO;
        QString doc = bal.sDOC_DOCUMENTO, nome = bal.sVEN_NOMECLI, endereco = bal.sVEN_ENDERECOCLI;
        if (TfrmIdentificarClientePinPad::Identificar(
                {.TipoVenda = tvBalcao, .CONTROLE = bal.iVEN_CONTROLE, .IdentCliente = true, .TelaTouch = true}, tipo, doc, nome, endereco)) {
            bal.DefinirConsumidor(tipo, doc, nome, endereco);
            identificado = !bal.sDOC_DOCUMENTO.isEmpty() || !bal.sVEN_NOMECLI.isEmpty();
        }
    } else if (bal.IdentificarConsumidorInicio()) {
        if (const std::optional<TfrmTouchIdentificarCliente::Cliente> c = TfrmTouchIdentificarCliente::ExibirForm(
                {.TipoVenda = tvBalcao, .TipoDoc = bal.iDOI_CODIGO, .sDoc = bal.sDOC_DOCUMENTO,
                 .Nome = bal.sVEN_NOMECLI, .Endereco = bal.sVEN_ENDERECOCLI})) {
            bal.DefinirConsumidor(c->TipoDoc, c->sDoc, c->Nome, c->Endereco);
            identificado = !bal.sDOC_DOCUMENTO.isEmpty() || !bal.sVEN_NOMECLI.isEmpty();
        }
    }
    perguntarViagem();
    // The consumer of the Quirm and Givex programmes.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_QUIRMFIDELIDADE")) || MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_FIDELIDADEZUNT")))
        (void)chamarOuAvisar(GanchosFidelidadeBalcao::instancia().IdentificarFidelidade,
                             {true, QStringLiteral("A identificação do consumidor do programa de fidelidade")}, int(tvBalcao), m_modo);
    // The promotional coupons, when the programme opens their screen by itself on counter sales:
    // what is typed there waits for the sale, and their products are launched a moment later.
    const Recurso cupons{ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O programa de cupons promocionais")};
    if (chamarOuAvisar(TmdBalcao::ganchos().UtilizaProgramaFidelidade, cupons, int(tvBalcao), true).value_or(false)) {
        (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")},
                             bal.bVendaAberta ? bal.iVEN_CONTROLE : 0);
        if (!m_tmrFidelidade) {
            m_tmrFidelidade = new QTimer(this);
            m_tmrFidelidade->setObjectName(QStringLiteral("timerLancoFidelidade"));
            m_tmrFidelidade->setSingleShot(true);
            m_tmrFidelidade->setInterval(500);
            connect(m_tmrFidelidade, &QTimer::timeout, this, [this] {
                if (!mdBalcao)
                    return;
                (void)mdBalcao->LanctoItemProgFidelidade(m_modo); // each refused product was told
                if (auto *touch = dynamic_cast<TfrmTouchVdBalcao *>(m_tela))
                    touch->AposLancamentoFidelidade();
            });
        }
        m_tmrFidelidade->start();
    }
    // The Dotz card, asked at the start when the store opens it automatically.
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
        && MDSettings->LerConfiguracao(QStringLiteral("CFG_DOTZABRIRAUTO")).trimmed().toUpper() == QLatin1String("S")) {
        QString numero;
        bal.sVEN_DOTZID = TfrmTouchDotz::ExibirForm(tvBalcao, numero, bal.iVEN_CONTROLE) ? numero.trimmed() : QString();
    }
    if (m_tela) {
        m_tela->activateWindow(); // the screen regains the front
        m_tela->raise();
    }
    return identificado;
}

bool ApoioTelaBalcao::TelasIniciaisPendentes() const
{
    return mdBalcao && !mdBalcao->bVendaAberta && mdBalcao->Inicializacoes() != m_inicializacaoAtendida;
}

// The take-away mark goes into the sale's counter row when the sale opens: it is asked before any
// launch, while no sale is under way.
void ApoioTelaBalcao::perguntarViagem()
{
    TmdBalcao &bal = *mdBalcao;
    if (bal.bVendaAberta || !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALVIAGEM")))
        return;
    bal.sVBA_VIAGEM = TfrmTouchViagem::ExibirForm() ? QStringLiteral("S") : QStringLiteral("N");
    if (m_tela) {
        m_tela->activateWindow(); // the screen regains the front
        m_tela->raise();
    }
}

// The keyboard screen asks the consumer and the Dotz number in one dialog: for the document when
// the store identifies at the start, for the Dotz number when the store opens it automatically.
bool ApoioTelaBalcao::telasIniciaisTeclado()
{
    TmdBalcao &bal = *mdBalcao;
    TMDCore &md = ModuloAtual();
    const bool identificar = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALIDENTCLIAUTO")).trimmed().toUpper() == QLatin1String("S");
    const bool dotz = MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1
                      && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DOTZABRIRAUTO")).trimmed().toUpper() == QLatin1String("S");
    const bool naAbertura = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("A")
                            || MDIdentity(md).iECF == 2;
    if (!(identificar || dotz) || !naAbertura)
        return false;
    TfrmIdentificarCliente::Dados d{.TipoDoc = bal.iDOI_CODIGO, .sDoc = bal.sDOC_DOCUMENTO, .Nome = bal.sVEN_NOMECLI,
                                    .Endereco = bal.sVEN_ENDERECOCLI, .Dotz = bal.sVEN_DOTZID};
    bool identificado = false;
    bool confirmado = false;
    if (identificar && IdentificacaoPinPad::ClienteInterativo()) // the consumer may type the CPF on the PIN pad
        confirmado = TfrmIdentificarClientePinPad::Identificar(
            {.TipoVenda = tvBalcao, .DOTZID = d.Dotz, .CONTROLE = bal.iVEN_CONTROLE, .IdentCliente = identificar}, d.TipoDoc, d.sDoc,
            d.Nome, d.Endereco, &d.Dotz);
    else
        confirmado = TfrmIdentificarCliente::ExibirForm(tvBalcao, d, bal.iVEN_CONTROLE, identificar, false, false);
    if (confirmado) {
        bal.DefinirConsumidor(d.TipoDoc, d.sDoc, d.Nome, d.Endereco);
        identificado = !bal.sDOC_DOCUMENTO.isEmpty() || !bal.sVEN_NOMECLI.isEmpty() || !bal.sVEN_ENDERECOCLI.isEmpty();
    }
    bal.sVEN_DOTZID = d.Dotz.trimmed();
    if (m_tela) {
        m_tela->activateWindow(); // the screen regains the front
        m_tela->raise();
    }
    return identificado;
}

void ApoioTelaBalcao::AtualizarFigurasDia()
{
    m_figuras->Atualizar();
}

void ApoioTelaBalcao::ReiniciaTimer(bool lancamento)
{
    if (!m_tmrPedidos)
        return;
    m_lancamento = lancamento;
    m_tmrPedidos->stop();
    m_tmrPedidos->start(lancamento ? 30000 : 7000);
}

bool ApoioTelaBalcao::TimerPedidosAtivo() const
{
    return m_tmrPedidos && m_tmrPedidos->isActive();
}

void ApoioTelaBalcao::RedirecionarPedidos()
{
    if (m_tmrPedidos)
        m_tmrPedidos->stop();
    if (mdBalcao && !mdBalcao->bVendaAberta)
        mdBalcao->RedirecionarZuntFood();
    if (m_tmrPedidos)
        ReiniciaTimer(false);
}

void ApoioTelaBalcao::verificarPedidos()
{
    if (!m_tmrPedidos || !mdBalcao || mdBalcao->bVendaAberta)
        return;
    m_tmrPedidos->stop();
    mdBalcao->RedirecionarZuntFood();
    if (m_tmrPedidos)
        ReiniciaTimer(m_lancamento);
}

bool ApoioTelaBalcao::eventFilter(QObject *o, QEvent *e)
{
    // Any key or left click while the timer runs puts its wait back to the start.
    if (m_tmrPedidos && m_tmrPedidos->isActive()
        && (e->type() == QEvent::KeyPress
            || (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)))
        m_tmrPedidos->start();
    return QObject::eventFilter(o, e);
}

void TfrmTouchVdBalcao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (bCarregarTelasIniciais)
        QTimer::singleShot(0, this, [this] { telasIniciais(); });
}

// The start-of-sale screens: at the first showing and after each closed or cancelled sale.
void TfrmTouchVdBalcao::telasIniciais()
{
    bCarregarTelasIniciais = false;
    if (m_apoio && m_apoio->AbrirTelasIniciais())
        lblVEN_CPFCNPJ->setText(mdBalcao->sDOC_DOCUMENTO);
}

// The touch screen asks its start-of-sale screens at the first showing and after each ended sale;
// a launch whose opening of the sale failed (the printer refused the coupon) also clears their
// answers, and without asking again the next launch would open the sale without its consumer,
// take-away mark or Dotz card.
void TfrmTouchVdBalcao::retomarTelasIniciais()
{
    if (m_apoio && m_apoio->TelasIniciaisPendentes())
        telasIniciais();
}

void TfrmTouchVdBalcao::AposLancamentoFidelidade()
{
    ConfigurarBotoes();
    // A launch of the coupons' products whose opening of the sale failed cleared the start-of-sale
    // answers: they are asked again before anything opens the sale without them.
    retomarTelasIniciais();
}

void ExibirTelaBalcao(const std::function<void()> &mostrar)
{
    const bool criado = !mdBalcao;
    TmdBalcao &bal = TmdBalcao::criar();
    struct Liberar
    {
        bool criado;
        ~Liberar()
        {
            if (criado)
                TmdBalcao::liberar();
        }
    } liberar{criado};
    if (ValidarECFTelaBalcao(bal))
        mostrar();
}

void TfrmTouchVdBalcao::ExibirForm()
{
    ExibirTelaBalcao([] {
        // However the screen ends, the coupons typed on it and not launched are not kept for the
        // next one.
        struct LimparCupons
        {
            ~LimparCupons()
            {
                if (ProgramaFidelidadeAtivo(*MDStore))
                    (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().LimparCupons,
                                         {true, QStringLiteral("O lançamento dos cupons promocionais")});
            }
        } limparCupons;
        TfrmTouchVdBalcao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        frm.bCarregarTelasIniciais = true;
        frm.exec();
    });
}

void RegistrarMenuBalcao()
{
    MenuPrincipal::Botao b;
    b.ordem = 50; // the cashier's first button
    b.legenda = QStringLiteral("Venda Balcão");
    b.visivel = [] { return MD.exists() && MDIdentity->bPDV_VDBALCAO; };
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::MensCaixFech(); // a sale terminal is offered the opening
            return false;
        }
        // What a fall left of this terminal's sales is settled first (the pre-sale too).
        if (!Untfuncoes::TratarQuedaAntesDaVenda())
            return false;
        // A drawer holding more than the blocking amount opens no sale until a withdrawal.
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA))
            return false;
        // A terminal of electronic documents opens the sale only with its payment methods and
        // its middleware configured.
        return RegrasNFCe::ConfiguracaoVendaNFCe(ModuloAtual());
    };
    b.abrir = [] {
        TmdBalcao::SincronizarHomologacao();
        if (MDIdentity->bPDV_TOUCHVDBALCAO)
            TfrmTouchVdBalcao::ExibirForm();
        else
            TfrmVdBalcao::ExibirForm();
        TmdBalcao::SincronizarHomologacao();
    };
    MenuPrincipal::registrar(b);
}
