#include "sale/card/ui/TfrmTouchVdCartao.h"

#include "core/ParteAtual.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/RegrasLancamento.h"

#include "sale/card/ConsultaCartao.h"
#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/card/SaidaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmCartaoConjunto.h"
#include "sale/card/ui/TfrmJuntarCartao.h"
#include "kit/Atalho.h"
#include "kit/Untfuncoes_mensagens.h"
#include "sale/card/ui/ComposicaoCartao.h"
#include "sale/card/ui/PecasCartao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Barras.h"
#include "kit/TfrmTouchTeclado.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kTS = QStringLiteral("TS");

bool cartaoConfigS(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

bool fechamentoImediato()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S");
}

TmdCartao &cartaoAtual()
{
    return TmdCartao::criar();
}

QString valorCartao(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

// This terminal may not finish cards: read again from its row, as another PC may have changed it.
bool terminalNaoFecha()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_CARNAOFECHAR FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return MDIdentity->bPDV_CARNAOFECHAR; // a failed reading was told; the value read at start stays
    return ds->FieldByName(QStringLiteral("PDV_CARNAOFECHAR")).asString() == QLatin1String("S");
}

bool itemEmEspera(const ClientDataSet &itens)
{
    return itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S");
}

// Whether an item of the card is held back from production.
bool emEspera()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    bool espera = false;
    if (itens.Active())
        for (itens.First(); !itens.Eof() && !espera; itens.Next())
            espera = itemEmEspera(itens);
    return espera;
}

// Sends the held items to production on the next store; true when some were held.
bool liberarEspera()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    bool liberou = false;
    if (itens.Active())
        for (itens.First(); !itens.Eof(); itens.Next())
            if (itemEmEspera(itens)) {
                itens.Edit();
                itens.setValue(QStringLiteral("VIT_ESPERAPROD"), QStringLiteral("N"));
                itens.Post();
                liberou = true;
            }
    return liberou;
}

} // namespace

TfrmTouchVdCartao::TfrmTouchVdCartao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTouchVdCartao"));
    setWindowTitle(QStringLiteral("Movimentação de Cartão"));
    setStyleSheet(QStringLiteral("QDialog#frmTouchVdCartao { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the product-code box
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvNone, true, false, false);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);
    layout->addWidget(pnlTitulo);
    Untfuncoes::CriarListaCupom(cdsCupom);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    meio->addWidget(montarCupom());
    // A product that composes by itself, launched by the card (a loyalty prize), composes here.
    cartaoAtual().ComporAutomatico = [this](int produto) { return comporProduto(produto); };
    cartaoAtual().ComporPasso = [this](int produto, bool obrigatorio, int principal, Currency &qtde) {
        return ComposicaoCartao::ComporNoPasso(cartaoAtual(), {.cdsCupom = &cdsCupom}, kTS, produto, obrigatorio, principal, qtde);
    };
    m_area = new AreaProdutosTouch(this, tvCartao, [this](const QString &codigo, int nivel) { return lancarProduto(codigo, nivel); },
                                   {.MensagemVazio = QStringLiteral("Informe o código do produto.")});
    connect(m_area->btnFecharCodigo(), &QPushButton::clicked, this, [this] {
        m_area->AlternarCodigo();
        btLanctoCodigo->setDown(false);
        setFocus();
    });
    // The coupon tile: the promotional coupons typed for the card, their products launched on it.
    m_area->AoTocarFuncao([this](int funcao) {
        if (funcao != ProdutosTouch::kFuncaoCupomFidelidade)
            return;
        cartaoAtual().CuponsGrupo(kTS);
        atualizarCupom();
    });
    // The products, or the deletion panel while items are being marked for deletion.
    m_areas = new QStackedWidget(this);
    m_areas->addWidget(m_area);
    const PecasTouchVenda::PainelExclusao e = PecasTouchVenda::painelExclusao(m_areas);
    m_areas->addWidget(e.painel);
    PecasTouchVenda::ligarPainelExclusao(e, this, bSelectAll,
                                         {[this] { confirmarExclusao(); },
                                          [this](bool marcar) { MarcasExclusao::MarcarTodos(cdsCupom, marcar); },
                                          [this](bool ativo) { AtivaModoExclusao(ativo); }, [this] { m_cupom->recarregar(cdsCupom); }});
    meio->addWidget(m_areas, 1);
    layout->addLayout(meio, 1);
    layout->addWidget(montarBotoes());
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    // The production mode: new items held back from production or sent as usual.
    if (!cartaoConfigS("CFG_ENVIITEMESPEPROD")) {
        btnProducaoMarcha->setEnabled(false);
        btnProducaoMarcha->setText(QStringLiteral("Produção:[NORMAL]"));
    } else if (MDSettings->LerConfiguracao(QStringLiteral("CFG_PADRENVIITEMPROD")).toUpper() == QLatin1String("E")) {
        btnProducaoMarcha->setText(QStringLiteral("Produção:[EM ESPERA]"));
        gs_ItemEspeProd = QStringLiteral("S");
    } else {
        btnProducaoMarcha->setText(QStringLiteral("Produção:[NORMAL]"));
    }
    mostrarQtde();
}

TfrmTouchVdCartao::~TfrmTouchVdCartao()
{
    if (TmdCartao *m = TmdCartao::instancia()) {
        m->ComporAutomatico = nullptr;
        m->ComporPasso = nullptr;
    }
}

QWidget *TfrmTouchVdCartao::montarCupom()
{
    QVBoxLayout *v = nullptr;
    auto *pnl = PecasTouchVenda::painelCupom(this, v);
    auto *topo = new QGridLayout;
    topo->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Cartão"), nullptr, 9, false), 0, 0);
    topo->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Controle"), nullptr, 9, false), 0, 1);
    topo->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Abertura"), nullptr, 9, false), 0, 2);
    lbCartao = PecasTouchVenda::rotulo(pnl, QString(), "lbCartao", 18, true);
    lbControle = PecasTouchVenda::rotulo(pnl, QString(), "lbControle", 14, true);
    lbHRAbertura = PecasTouchVenda::rotulo(pnl, QString(), "lbHRAbertura", 14, true);
    topo->addWidget(lbCartao, 1, 0);
    topo->addWidget(lbControle, 1, 1);
    topo->addWidget(lbHRAbertura, 1, 2);
    auto *area = new QHBoxLayout;
    lblLegendaArea = PecasTouchVenda::rotulo(pnl, QString(), "lblLegendaArea", 10, false);
    lblArea = PecasTouchVenda::rotulo(pnl, QString(), "lblArea", 10, true);
    area->addWidget(lblLegendaArea);
    area->addSpacing(4);
    area->addWidget(lblArea, 1);
    topo->addLayout(area, 2, 0, 1, 3);
    // The consumer identified for the fiscal document as the card started (immediate closing).
    lblVEN_NOMECLI = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_NOMECLI", 10, true);
    lblVEN_CPFCNPJ = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_CPFCNPJ", 10, false);
    lblVEN_ENDERECOCLI = PecasTouchVenda::rotulo(pnl, QString(), "lblVEN_ENDERECOCLI", 10, false);
    topo->addWidget(lblVEN_NOMECLI, 3, 0, 1, 3);
    topo->addWidget(lblVEN_CPFCNPJ, 4, 0, 1, 3);
    topo->addWidget(lblVEN_ENDERECOCLI, 5, 0, 1, 3);
    PecasCartao::LimparConsumidor({lblVEN_NOMECLI, lblVEN_CPFCNPJ, lblVEN_ENDERECOCLI});
    v->addLayout(topo);

    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnl, v, m_cupom, "SpeedButton7", "SpeedButton8");
    dbcgCupom = l.lista;
    lblQtde = l.lblQtde;
    auto *totais = new QHBoxLayout;
    totais->addWidget(PecasTouchVenda::rotulo(pnl, QStringLiteral("Valor Total:"), nullptr, 10, true));
    lbVlrTotal = PecasTouchVenda::rotulo(pnl, QString(), "lbVlrTotal", 14, true);
    lbVlrTotal->setStyleSheet(QStringLiteral("color: #0B5D1E;"));
    totais->addWidget(lbVlrTotal, 1, Qt::AlignRight);
    v->addLayout(totais);

    connect(dbcgCupom, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_modoExclusao || !i.isValid())
            return;
        MarcasExclusao::Alternar(cdsCupom, m_cupom->linha(i.row()).numero);
        m_cupom->recarregar(cdsCupom);
    });
    connect(l.menos, &QPushButton::clicked, this, [this] {
        if (rQtde != Currency(1)) {
            rQtde = rQtde - Currency(1);
            mostrarQtde();
        }
    });
    connect(l.mais, &QPushButton::clicked, this, [this] {
        rQtde = rQtde + Currency(1);
        mostrarQtde();
    });
    connect(l.qtde, &QPushButton::clicked, this, [this] {
        Currency q = rQtde;
        if (chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, int(tvCartao), q,
                           QString(), QString(), true)
                .value_or(false)) {
            rQtde = q;
            mostrarQtde();
        }
    });
    return pnl;
}

QWidget *TfrmTouchVdCartao::montarBotoes()
{
    QGridLayout *g = nullptr;
    QWidget *pnl = PecasTouchVenda::barraBotoes(this, g);
    auto novo = [this](const QString &texto, const char *nome) { return PecasTouchVenda::botaoBarra(this, texto, nome, 42); };
    btConsLancto = novo(QStringLiteral("Consultar Lançamento"), "btConsLancto");
    btExcluir = novo(QStringLiteral("Excluir Item"), "btExcluir");
    btCombinar = novo(QStringLiteral("Produto Combinado"), "btCombinar");
    btCompor = novo(QStringLiteral("Compor Produto"), "btCompor");
    btnProducaoMarcha = novo(QStringLiteral("Produção: [EM ESPERA]"), "btnProducaoMarcha");
    btFinalizar = novo(QStringLiteral("Finalizar Venda"), "btFinalizar");
    btLanctoCodigo = novo(QStringLiteral("Lançto por Código"), "btLanctoCodigo");
    btCancelar = novo(QStringLiteral("Cancelar Cupom"), "btCancelar");
    btnInformacoes = novo(QStringLiteral("Informações"), "btnInformacoes");
    btObservacao = novo(QStringLiteral("Observação"), "btObservacao");
    btnLiberarProdutosEspera = novo(QStringLiteral("Liberar Produtos Espera"), "btnLiberarProdutosEspera");
    btnIdentificarSetorVenda = novo(QStringLiteral("Setor Venda"), "btnIdentificarSetorVenda");
    btFechar = novo(QStringLiteral("Sair"), "btFechar");
    btnImpConferencia = novo(QStringLiteral("Conferência"), "btnImpConferencia");
    btnArea = novo(QStringLiteral("Alterar Área"), "btnArea");
    btJuncao = novo(QStringLiteral("Junção"), "btJuncao");
    btnProdEspera = novo(QStringLiteral("Exibir Produtos Espera"), "btnProdEspera");
    btnCartoesConjuntos = novo(QStringLiteral("Cartões Conjuntos"), "btnCartoesConjuntos");
    const QList<QPushButton *> linhas[] = {
        {btConsLancto, btExcluir, btCombinar, btCompor, btnProducaoMarcha, btFinalizar},
        {btLanctoCodigo, btCancelar, btnInformacoes, btObservacao, btnLiberarProdutosEspera, btnIdentificarSetorVenda},
        {btFechar, btnImpConferencia, btnArea, btJuncao, btnProdEspera, btnCartoesConjuntos}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < linhas[l].size(); ++c)
            g->addWidget(linhas[l][c], l, c);

    connect(btConsLancto, &QPushButton::clicked, this, [] {
        MDVenda->VO.Limpar();
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                             cartaoAtual().iVEN_CONTROLE);
    });
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        (void)chamarOuAvisar(DialogosTouchVenda::instancia().MenuObservacao, {true, QStringLiteral("A observação")}, &cdsCupom);
        atualizarCupom();
    });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] {
        bProdInfo = !bProdInfo;
        m_area->MarcarInfo(bProdInfo);
        btnInformacoes->setStyleSheet(bProdInfo ? QStringLiteral("background: #FFE082;") : QString());
    });
    connect(btLanctoCodigo, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        btLanctoCodigo->setDown(m_area->AlternarCodigo());
        if (!m_area->CodigoAberto())
            setFocus();
    });
    connect(btnProducaoMarcha, &QPushButton::clicked, this, [this] {
        const bool espera = btnProducaoMarcha->text() == QLatin1String("Produção:[EM ESPERA]");
        btnProducaoMarcha->setText(espera ? QStringLiteral("Produção:[NORMAL]") : QStringLiteral("Produção:[EM ESPERA]"));
        gs_ItemEspeProd = espera ? QString() : QStringLiteral("S");
    });
    connect(btnLiberarProdutosEspera, &QPushButton::clicked, this, [this] {
        if (liberarEspera())
            cartaoAtual().bAlterado = true;
        atualizarCupom();
    });
    connect(btnIdentificarSetorVenda, &QPushButton::clicked, this, [] {
        int setor = cartaoAtual().iPDV_TIPOVENDASITE;
        if (chamarOuAvisar(TmdCartao::Telas::instancia().SetorVenda, {true, QStringLiteral("A escolha do setor de venda")}, setor)
                .value_or(false))
            cartaoAtual().iPDV_TIPOVENDASITE = setor;
    });
    connect(btFinalizar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { sair(); });
    connect(btnImpConferencia, &QPushButton::clicked, this, [this] { conferencia(); });
    connect(btnArea, &QPushButton::clicked, this, [this] { alterarArea(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] {
        MDVenda->VO.Limpar();
        if (cartaoConfigS("CFG_CARNAOPERMITIREXCITEM"))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
        else if (cdsCupom.IsEmpty())
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe item para exclusão."));
        else
            AtivaModoExclusao(true);
    });
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        (void)ComposicaoCartao::Combinar(cartaoAtual(), {.cdsCupom = &cdsCupom}, kTS); // a refusal was told
        atualizarCupom();
        lbVlrTotal->setText(valorCartao(Untfuncoes::Arredondar(cartaoAtual().vTotBruto, 2)));
    });
    connect(btCompor, &QPushButton::clicked, this, [this] { (void)comporProduto(0); });
    connect(btJuncao, &QPushButton::clicked, this, [this] { juntar(); });
    // The cards joined to this one's sale (nothing shows when none is).
    connect(btnCartoesConjuntos, &QPushButton::clicked, this, [] {
        MDVenda->VO.Limpar();
        (void)TfrmCartaoConjunto::ExibirForm(cartaoAtual().iVEN_CONTROLE);
    });
    connect(btnProdEspera, &QPushButton::clicked, this, [this] {
        PecasCartao::ExibirProdutosEspera(cartaoAtual(), kTS);
        atualizarCupom();
    });
    return pnl;
}

// "Compor Produto" (0: the product chosen on the composition screen) or a product composed when
// sold; the pending quantity goes with it.
bool TfrmTouchVdCartao::comporProduto(int produto)
{
    const bool composto = ComposicaoCartao::Compor(cartaoAtual(), {.cdsCupom = &cdsCupom}, kTS, rQtde, produto);
    if (composto)
        rQtde = Currency(1);
    mostrarQtde();
    atualizarCupom();
    lbVlrTotal->setText(valorCartao(Untfuncoes::Arredondar(cartaoAtual().vTotBruto, 2)));
    if (m_area->CodigoAberto())
        m_area->setFocus();
    return composto;
}

// Deletion mode: the products give way to the deletion panel, the list's rows take marks and
// every other button waits; leaving it gives the buttons back as the card allows.
void TfrmTouchVdCartao::AtivaModoExclusao(bool ativar)
{
    MDVenda->VO.Limpar();
    m_modoExclusao = ativar;
    bSelectAll = false;
    m_areas->setCurrentIndex(ativar ? 1 : 0);
    m_cupom->modoExclusao = ativar;
    m_cupom->recarregar(cdsCupom);
    for (QPushButton *b : {btConsLancto, btExcluir, btCombinar, btCompor, btnProducaoMarcha, btFinalizar, btLanctoCodigo,
                           btCancelar, btnInformacoes, btObservacao, btnLiberarProdutosEspera, btnIdentificarSetorVenda, btFechar,
                           btnImpConferencia, btnArea, btJuncao, btnProdEspera, btnCartoesConjuntos})
        b->setEnabled(!ativar);
    if (ativar)
        return;
    btnProducaoMarcha->setEnabled(cartaoConfigS("CFG_ENVIITEMESPEPROD"));
    ConfigurarBotoes();
    setFocus();
}

// "Confirmar Exclusão": the marked items go with their companions (a refusal was told and the
// marks removed); the mode ends either way with the total read again from the card.
void TfrmTouchVdCartao::confirmarExclusao()
{
    (void)ComposicaoCartao::ExcluirMarcados(cartaoAtual(), cdsCupom);
    AtivaModoExclusao(false);
    atualizarCupom();
}

bool TfrmTouchVdCartao::ExibirForm(qint64 iCAR_CODIGO, QChar cModo_Venda, bool *pb_VoltMenu)
{
    Q_UNUSED(cModo_Venda); // the caller's letter is kept by the caller
    (void)MDVenda->InicVariRestProd(); // the opening time of the sale, for the product hour rule
    if (pb_VoltMenu)
        *pb_VoltMenu = false;
    TmdCartao &m = cartaoAtual();
    // In every case at the end, also when the printer check refuses the screen: the coupons typed
    // for this card and not launched are not kept for the next one, nor is its opening time.
    struct Limpeza
    {
        ~Limpeza()
        {
            TmdCartao::LimparCuponsFidelidade();
            MDIdentity->gb_GerouHoraAberVend = false;
        }
    } limpeza;
    m.bSistemaECF = Untmd::gb_VendCartFisc;
    if (Untmd::gb_VendCartFisc) {
        if (!ValidarECFTelaVenda(m.sVEN_NUMSERIE))
            return false; // the fiscal rules told why
    } else {
        m.sVEN_NUMSERIE.clear();
    }
    PecasCartao::IniciarVisita(m);
    bool exibido = false;
    {
        TfrmTouchVdCartao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        if (frm.SelecionarCartao(iCAR_CODIGO)) {
            m.CarregarConfiguracoesTela();
            MDIdentity->bPDV_CARNAOFECHAR = terminalNaoFecha();
            frm.mostrarCabecalho();
            if (MDConfigFiscal->gb_SISTHMLG) {
                for (QPushButton *b : {frm.btnIdentificarSetorVenda, frm.btnArea, frm.btnProdEspera})
                    b->hide();
                frm.btnImpConferencia->setFixedWidth(222);
            }
            frm.m_area->CarregarGrupos();
            frm.ConfigurarBotoes();
            // A store that requires the customer of a card sold at once shows no screen without one.
            if (!PecasCartao::ConsultarClienteAbertura(m, true)) {
                m.SairCartao();
                m.bModoLancto = false;
                m.InicializarVenda(kTS);
                return false;
            }
            if (PecasCartao::IdentificarConsumidorAbertura(m, true)) // false: the card goes on without a consumer
                PecasCartao::MostrarConsumidor(m, {frm.lblVEN_NOMECLI, frm.lblVEN_CPFCNPJ, frm.lblVEN_ENDERECOCLI});
            // The loyalty consumer and the promotional coupons, their products launched on the card.
            m.FidelidadeEntrada(kTS);
            frm.atualizarCupom();
            frm.exec();
            exibido = true;
            if (pb_VoltMenu)
                *pb_VoltMenu = frm.ub_VoltMenu;
        }
    }
    return exibido;
}

bool TfrmTouchVdCartao::SelecionarCartao(qint64 iCAR_CODIGO)
{
    TmdCartao &m = cartaoAtual();
    TmdCartao::VendaCartaoConsultada v;
    if (!PecasCartao::Selecionar(m, iCAR_CODIGO, v, codigoAberto()))
        return false;
    cdsCupom.EmptyDataSet();
    if (v.VEN_SITUACAO == QLatin1String("A")) {
        MDVenda->TouchMostrarLanctos(m.iVEN_CONTROLE, cdsCupom, m.iVIT_NUMLANCTO, m.iVIT_NUMLANCTOF);
    } else {
        m.iVIT_NUMLANCTO = m.iVIT_NUMLANCTOF = 1;
    }
    m.bModoLancto = true;
    mostrarCabecalho();
    m_cupom->recarregar(cdsCupom);
    ConfigurarBotoes();
    return true;
}

bool TfrmTouchVdCartao::codigoAberto() const
{
    return m_area && m_area->CodigoAberto() && m_area->isEnabled();
}

void TfrmTouchVdCartao::alterarArea()
{
    TmdCartao &m = cartaoAtual();
    if (!btnArea->isEnabled() || !PecasCartao::PerguntarArea(m, codigoAberto()))
        return;
    m.AlterarArea(m.sVCA_AREA);
    lblArea->setText(m.sVCA_AREA);
}

void TfrmTouchVdCartao::mostrarCabecalho()
{
    const TmdCartao &m = cartaoAtual();
    PecasCartao::MostrarCabecalho(m, {lbCartao, lbControle, lbHRAbertura, lblLegendaArea, lblArea});
    lbVlrTotal->setText(valorCartao(Untfuncoes::Arredondar(m.vTotBruto, 2)));
}

void TfrmTouchVdCartao::mostrarQtde()
{
    lblQtde->setText(rQtde.format(QStringLiteral("#########0.###")).trimmed());
}

void TfrmTouchVdCartao::ConfigurarBotoes()
{
    const TmdCartao &m = cartaoAtual();
    const bool itens = !cdsCupom.IsEmpty();
    for (QPushButton *b : {btConsLancto, btExcluir, btObservacao})
        b->setEnabled(m.bVendaAberta && itens);
    btJuncao->setEnabled(!MDIdentity->bPDV_CARNAOFECHAR);
    btFinalizar->setEnabled(!MDIdentity->bPDV_CARNAOFECHAR);
    btCancelar->setEnabled(m.bVendaAberta);
    btnImpConferencia->setEnabled(m.bVendaAberta && !fechamentoImediato() && MDVenda->cdsVendaItem.Active()
                                  && !MDVenda->cdsVendaItem.IsEmpty());
    btnIdentificarSetorVenda->setEnabled(cartaoConfigS("CFG_TRPPDV") && MDIdentity->bPDV_CARSELECIONARSETOR && !MDConfigFiscal->gb_SISTHMLG);
    btnArea->setEnabled(m.bCFG_CARAREA);
    btnCartoesConjuntos->setEnabled(m.bVendaAberta); // a card without a sale has none joined
}

// Looks the product up, settles the quantity of a product sold by weight or in fractions and
// launches it on the card; the card's sale is opened by its first item. A tile names its price
// level (the product is sold at that level's price, not asked again); a typed or read code, 0.
// Barras: the code came from the bar-code entry.
bool TfrmTouchVdCartao::lancarProduto(const QString &codigo, int nivel, bool barras)
{
    TmdCartao &m = cartaoAtual();
    if (!m.bModoLancto || lblQtde->text().isEmpty())
        return false;
    // A product that opens its composition when sold is launched by the composition screen.
    if (const int produto = codigo.toInt(); produto > 0 && Untfuncoes::VerificarChamadaComposicao(produto))
        return comporProduto(produto);
    Currency q = rQtde;
    // The sub-product dialog: the keyboard one for a code typed on the code pad, the touch one for
    // a tile or a code read on the bar-code entry.
    const QString entrada = nivel == 0 && !barras ? QStringLiteral("N") : kTS;
    if (!m.CarregarProduto(codigo, entrada, q, nivel, false))
        return false;
    // The card's launch rules as on the touch table screen (the counter's hours), then a scale
    // label's quantity or the scale's reading; the tax code once the quantity passed its checks.
    const LancamentoTela::RegrasTela regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::CartaoTouch, false, false, barras);
    const ResultadoRegrasLancamento r =
        LancamentoTela::AplicarTouch(m, regras.Entrada, [this](int produto) { return comporProduto(produto); });
    if (!r)
        return false;
    // A confirmed composition launched the product as its main item already: it is not launched
    // again on its own, which would charge it twice.
    if (r.LancadoPelaComposicao) {
        atualizarCupom();
        return true;
    }
    const auto pesado = LancamentoTela::PesoLido(r);
    if (!PecasTouchVenda::QtdeLancto(rQtde, q, m.bEtiqueta, m.bPRO_BALANCA, m.bPRO_QTDEFRACIONADA, int(tvCartao), m.sPRO_DESCRICAO,
                                     m.sPRO_UNIDADE, pesado, false))
        return false;
    mostrarQtde();
    if (rQtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    if (!ConfirmarQtdeLancto(regras.Regras, rQtde)
        || !MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({rQtde, m.vPNI_VALOR}, 2))
        || !LancamentoTela::AplicarAposQtde(m, regras))
        return false;
    const bool lancou = m.LanctoItem(m.iPRO_CODIGO, kTS, rQtde, QStringLiteral("N"), gs_ItemEspeProd);
    if (lancou) {
        rQtde = Currency(1);
        mostrarQtde();
        AposLancamento(regras.Regras, RecursosLancamentoVenda()); // the automatic combos, committed
    }
    atualizarCupom();
    lbVlrTotal->setText(valorCartao(m.vTotBruto));
    return lancou;
}

void TfrmTouchVdCartao::atualizarCupom()
{
    TmdCartao &m = cartaoAtual();
    if (m.iVEN_CONTROLE > 0)
        MDVenda->TouchMostrarLanctos(m.iVEN_CONTROLE, cdsCupom, m.iVIT_NUMLANCTO, m.iVIT_NUMLANCTOF);
    m_cupom->recarregar(cdsCupom);
    if (m_cupom->rowCount() > 0)
        dbcgCupom->scrollToBottom();
    mostrarCabecalho();
    lbVlrTotal->setText(valorCartao(m.vTotBruto));
    ConfigurarBotoes();
}

// The end of a visit that the module already stored (paid, cancelled, conference): the module is
// ready for the next card and the screen closes.
void TfrmTouchVdCartao::encerrarVisita()
{
    TmdCartao &m = cartaoAtual();
    m.bModoLancto = false;
    m.bVendaAberta = false;
    m.InicializarVenda(kTS);
    m_encerrado = true;
    done(QDialog::Accepted);
}

void TfrmTouchVdCartao::finalizar()
{
    MDVenda->VO.Limpar();
    if (!btFinalizar->isEnabled())
        return;
    TmdCartao &m = cartaoAtual();
    if (cartaoConfigS("CFG_CARTRABSERVIDORCAIXA")) {
        // The customer pays at the cash server: this terminal hands the card over (the cash
        // terminal sends the held items when it closes the card).
        if (m.bVendaAberta && m.FinalizarCartaoTerminal()) {
            encerrarVisita();
            return;
        }
        ConfigurarBotoes();
        return;
    }
    if (emEspera()) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Há produto em espera para esse cartão, deseja enviá-lo para produção?")))
            return;
        (void)liberarEspera();
    }
    if (m.FinalizarVenda(kTS)) {
        if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA))
            ub_VoltMenu = true; // the withdrawal limit stops the selling: back to the menu
        // No coupon entry after a paid card: the coupons typed there would belong to no card and
        // be dropped with the visit's as the screen closes.
        encerrarVisita();
        return;
    }
    // The card stays: the promotional coupons may be typed again before the next try.
    m.CuponsFidelidade(kTS);
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    atualizarCupom();
}

// "Junção": other cards' consumption onto this card; a new card's sale is opened first. With the
// store's setting the card goes on to its closing at once.
void TfrmTouchVdCartao::juntar()
{
    MDVenda->VO.Limpar();
    if (!btJuncao->isEnabled())
        return;
    if (cartaoConfigS("CFG_CARTRABSERVIDORCAIXA")) {
        Untfuncoes::MensagemExecutarServidorCaixa();
        return;
    }
    TmdCartao &m = cartaoAtual();
    if (!m.bVendaAberta && !m.NovaVenda(kTS))
        return;
    bool liberado = false;
    const bool juntou = TfrmTouchJuntarCartao::ExibirForm(QString::number(m.rCAR_CODIGO), &liberado);
    if (liberado) {
        encerrarVisita(); // the card was let go with the refused one
        return;
    }
    if (!juntou) {
        ConfigurarBotoes();
        return;
    }
    atualizarCupom();
    VerificarCombosAutomaticos(true);
    if (!m.bCFG_CARJUNCAOENTRARFECHATO)
        return;
    // Straight to the closing; one that does not finish the card still stores the joined sale,
    // and the screen closes either way.
    if (!m.FinalizarVenda(kTS))
        m.SairCartao();
    encerrarVisita();
}

void TfrmTouchVdCartao::conferencia()
{
    MDVenda->VO.Limpar();
    if (!btnImpConferencia->isEnabled())
        return;
    // A conference that ended the card (its sale cancelled in the homologation mode) leaves it too.
    if (cartaoAtual().EmitirConferenciaCartao(kTS) && (!fechamentoImediato() || !cartaoAtual().bVendaAberta))
        encerrarVisita();
    else
        ConfigurarBotoes();
}

void TfrmTouchVdCartao::cancelar()
{
    MDVenda->VO.Limpar();
    TmdCartao &m = cartaoAtual();
    if (!m.bVendaAberta && m.vTotBruto == Currency())
        return;
    if (m.iVEN_CONTROLE > 0 && !ConsultaCartao::CancelavelNoCaixa(m.dDataVenda, m.iVEN_CONTROLE)) {
        ConfigurarBotoes();
        return;
    }
    if (m.CancelarCartao(kTS)) {
        MDIdentity->gb_GerouHoraAberVend = false;
        encerrarVisita();
        return;
    }
    // A refused cancelling lets the card go; the screen does not stay on a card it no longer holds.
    if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtTravamento)) {
        encerrarVisita();
        return;
    }
    ConfigurarBotoes();
}

// "Sair": a card without a sale is let go as it was; a card with its sale is stored open (the
// department tickets of its new items printed), which releases it for the other terminals.
void TfrmTouchVdCartao::sair()
{
    MDVenda->VO.Limpar();
    TmdCartao &m = cartaoAtual();
    if (!m.bVendaAberta) {
        m.SairCartao();
        m.bModoLancto = false;
        m.InicializarVenda(kTS);
        m_encerrado = true;
        done(QDialog::Rejected);
        return;
    }
    if (fechamentoImediato()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
        return;
    }
    (void)SaidaCartao::GuardarAberto(m); // a failed store was told; the card is left either way
    encerrarVisita();
}

void TfrmTouchVdCartao::reject()
{
    if (m_encerrado) {
        QDialog::reject();
        return;
    }
    if (cartaoAtual().bAlterado) {
        Untfuncoes::Mensagem(kAtencao, fechamentoImediato()
                                           ? QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda.")
                                           : QStringLiteral("Venda em andamento. Saia da venda corretamente clicando no botão fechar "
                                                            "ou cancele a venda."));
        return;
    }
    sair();
}

void TfrmTouchVdCartao::closeEvent(QCloseEvent *e)
{
    e->ignore();
    reject();
}

void TfrmTouchVdCartao::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(kTS, false);
        return;
    }
    const bool semModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && !m_modoExclusao && !m_area->CodigoAberto() && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
        QString codigo = e->text();
        if (!chamarOuAvisar(DialogosTouchVenda::instancia().CodigoBarras, {true, QStringLiteral("O código do produto")}, codigo)
                 .value_or(false)
            || codigo.trimmed().isEmpty() || ProdutosTouch::RecusarPorCodigo(codigo))
            return;
        (void)lancarProduto(codigo.trimmed(), 0, true); // a refusal was told
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return; // the card is left by "Sair"
    QDialog::keyPressEvent(e);
}
