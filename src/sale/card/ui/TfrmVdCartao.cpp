/*
 * Runs the full-screen, keyboard-driven screen that sells products on a customer card. ExibirForm
 * prepares the card module, builds the screen and runs it; the operator then goes through card,
 * waiter, product and quantity, and Enter on each field calls the method that accepts it. The
 * sale's state is shared: the flags, codes and totals live in TmdCartao, and the open sale and its
 * items live in the MDVenda datasets. Lancamento switches between choosing a card and launching on
 * it, focar and entrar move between the fields, and ConfigurarBotoes works out the buttons from
 * the focused field and the sale. Ways out of a card mostly end in voltarAoCartao, which resets
 * the screen but stores nothing, so the card must be stored, closed or released before it.
 */
#include "sale/card/ui/TfrmVdCartao.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/card/ui/ComposicaoCartao.h"
#include "sale/card/ui/PecasCartao.h"
#include "sale/card/ui/TfrmLiberarCatraca.h"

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
#include "sale/card/NumeroCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmJuntarCartao.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmConsCartao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/RegrasGarcom.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/Barras.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

MENDRO_REGISTRO_GANCHOS(TfrmVdCartao::Telas)

namespace {

// Goes into the module calls that take a mode, from InicializarVenda through LanctoItem to
// FinalizarVenda, and also into the cash drawer call, so that one card is handled under the same
// mode from start to end.
const QString kModoVdCartao = QStringLiteral("D");
// These two captions are also state: the click handler of btnProducaoMarcha compares the button's
// text with this constant to know which way to switch. Set the caption only through the constants,
// since a differently typed text would count as normal.
const QString kProducaoEsperaCartao = QStringLiteral("Produção:[EM ESPERA]");
const QString kProducaoNormalCartao = QStringLiteral("Produção:[NORMAL]");

bool ativaVdCartao(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// When true, a changed card has to be closed or cancelled in the same visit: esc() does not store
// it, HabilitarBotoes keeps the conference button off, and reject() words its refusal accordingly.
bool fechamentoImediatoTeclado()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S");
}

QString dinheiroVdCartao(Currency v)
{
    // The leading space in the pattern is what separates the currency symbol from the digits.
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

// Walks the shared item dataset and stops at the first held item, leaving the cursor there, so a
// caller must not count on the current record afterwards. A closed dataset counts as having no
// held items, and finalizar then asks nothing.
bool itensEmEsperaCartao()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return false;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S"))
            return true;
    return false;
}

// Every held item goes to production with the next store of the card.
void liberarItensEsperaCartao()
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString().trimmed() == QLatin1String("S")) {
            itens.Edit();
            // An empty value is what makes itensEmEsperaCartao stop counting the item as held.
            // Only the dataset changes here: the release button applies it at once with
            // AplicarVenda, while finalizar goes straight on to the closing.
            itens.setValue(QStringLiteral("VIT_ESPERAPROD"), QString());
            itens.Post();
        }
}

} // namespace

TmdCartao &TfrmVdCartao::cartao() const
{
    // The module is fetched again on each use instead of being kept as a member. ExibirForm
    // releases it once the screen is gone, so a reference taken from here must not be kept beyond
    // that.
    return TmdCartao::criar();
}

// Builds the widgets first, then reads the settings that show, hide or caption them, and connects
// the signals last. Both hooks set at the top capture this screen, which is why the destructor has
// to take them back.
TfrmVdCartao::TfrmVdCartao(QWidget *parent) : QDialog(parent)
{
    // A product that composes by itself, launched by the card (a loyalty prize), composes here.
    cartao().ComporAutomatico = [this](int produto) { return comporProduto(produto); };
    // The keyboard screen writes its receipt again from the items after the launch.
    cartao().ComporPasso = [this](int produto, bool obrigatorio, int principal, Currency &qtde) {
        QStringList linhas;
        return ComposicaoCartao::ComporNoPasso(cartao(), {.memCupom = &linhas}, kModoVdCartao, produto, obrigatorio, principal, qtde);
    };
    QVBoxLayout *layout = nullptr;
    QWidget *pnlTitulo = PecasTecladoVenda::iniciarTela(this, QStringLiteral("frmVdCartao"), QStringLiteral("Movimentação de Cartão"), layout);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);

    QVBoxLayout *ent = nullptr;
    QWidget *pnlBgLancto = PecasTecladoVenda::painelLancto(this, ent);

    // The card, its control number and opening time; the waiter beside the card.
    auto *cab = new QGridLayout;
    cab->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Cartão")), 0, 0);
    lbGarcom = PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Garçom"));
    lbGarcom->setObjectName(QStringLiteral("lbGarcom"));
    cab->addWidget(lbGarcom, 0, 1);
    cab->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Controle")), 0, 2);
    cab->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("H. Abertura")), 0, 3);
    edCartao = PecasTecladoVenda::campo(pnlBgLancto, "edCartao", 15, QStringLiteral("[0-9]*"), 18);
    edGarcom = PecasTecladoVenda::campo(pnlBgLancto, "edGarcom", 4, QStringLiteral("[0-9]*"), 18);
    edGarcom->setFixedWidth(90);
    lbControle = PecasTecladoVenda::valor(pnlBgLancto, "lbControle", 14);
    lbHRAbertura = PecasTecladoVenda::valor(pnlBgLancto, "lbHRAbertura", 14);
    cab->addWidget(edCartao, 1, 0);
    cab->addWidget(edGarcom, 1, 1);
    cab->addWidget(lbControle, 1, 2);
    cab->addWidget(lbHRAbertura, 1, 3);
    cab->setColumnStretch(0, 1);
    ent->addLayout(cab);

    // The card's area, and the customer bound at an advance opening with the entrance paid.
    pnlArea = new QWidget(pnlBgLancto);
    pnlArea->setObjectName(QStringLiteral("pnlArea"));
    auto *la = new QHBoxLayout(pnlArea);
    la->setContentsMargins(0, 0, 0, 0);
    lblLegendaArea = PecasTecladoVenda::legenda(pnlArea, QStringLiteral("Área:"));
    lblLegendaArea->setObjectName(QStringLiteral("lblLegendaArea"));
    lblArea = PecasTecladoVenda::valor(pnlArea, "lblArea", 11);
    la->addWidget(lblLegendaArea);
    la->addSpacing(4);
    la->addWidget(lblArea, 1);
    ent->addWidget(pnlArea);
    pnlCliente = new QWidget(pnlBgLancto);
    pnlCliente->setObjectName(QStringLiteral("pnlCliente"));
    auto *lc = new QHBoxLayout(pnlCliente);
    lc->setContentsMargins(0, 0, 0, 0);
    lblNomeCliente = PecasTecladoVenda::valor(pnlCliente, "lblNomeCliente", 11);
    lblFoneCliente = PecasTecladoVenda::valor(pnlCliente, "lblFoneCliente", 11);
    lblPortaria = PecasTecladoVenda::valor(pnlCliente, "lblPortaria", 11);
    lc->addWidget(PecasTecladoVenda::legenda(pnlCliente, QStringLiteral("Cliente:")));
    lc->addWidget(lblNomeCliente, 2);
    lc->addWidget(PecasTecladoVenda::legenda(pnlCliente, QStringLiteral("Fone:")));
    lc->addWidget(lblFoneCliente, 1);
    lc->addWidget(PecasTecladoVenda::legenda(pnlCliente, QStringLiteral("Valor Portaria:")));
    lc->addWidget(lblPortaria, 1);
    ent->addWidget(pnlCliente);
    // The consumer identified for the fiscal document (immediate closing).
    auto *dados = new QGroupBox(QStringLiteral("Dados do Cliente"), pnlBgLancto);
    pnlDadosCliente = dados;
    pnlDadosCliente->setObjectName(QStringLiteral("pnlDadosCliente"));
    auto *ld = new QVBoxLayout(pnlDadosCliente);
    ld->setContentsMargins(4, 0, 4, 2);
    lblVEN_NOMECLI = PecasTecladoVenda::valor(pnlDadosCliente, "lblVEN_NOMECLI", 10);
    lblVEN_CPFCNPJ = PecasTecladoVenda::valor(pnlDadosCliente, "lblVEN_CPFCNPJ", 10);
    lblVEN_ENDERECOCLI = PecasTecladoVenda::valor(pnlDadosCliente, "lblVEN_ENDERECOCLI", 10);
    for (QLabel *l : {lblVEN_NOMECLI, lblVEN_CPFCNPJ, lblVEN_ENDERECOCLI})
        ld->addWidget(l);
    ent->addWidget(pnlDadosCliente);

    ent->addWidget(PecasTecladoVenda::legenda(pnlBgLancto, QStringLiteral("Código do Produto")));
    edProduto = PecasTecladoVenda::campo(pnlBgLancto, "edProduto", 15, QStringLiteral("[0-9]*"), 22);
    ent->addWidget(edProduto);
    const PecasTecladoVenda::CamposItem item = PecasTecladoVenda::camposItem(pnlBgLancto, ent);
    lbDescricao = item.lbDescricao;
    edQtde = item.edQtde;
    lbVlrUnitario = item.lbVlrUnitario;
    lbUnidade = item.lbUnidade;

    PecasTecladoVenda::GradeBotoes grade(pnlBgLancto);
    const auto botao = [&grade](const QString &texto, const char *nome) { return grade.botao(texto, nome); };
    // The array is indexed by the Botao values, and HabilitarBotoes dereferences each slot below
    // QtdeBotoes. A new value in that enum therefore needs its button created here. The buttons
    // held in members of their own stay outside that loop and are switched separately.
    m_botoes[bConsProd] = botao(QStringLiteral("Cons. Produto [F2]"), "btConsProd");
    m_botoes[bConsLancto] = botao(QStringLiteral("Cons. Lançto. [F3]"), "btConsLancto");
    m_botoes[bExcItem] = botao(QStringLiteral("Excluir Item [F4]"), "btExcItem");
    m_botoes[bFinalizar] = botao(QStringLiteral("Finalizar Venda [F5]"), "btFinalizar");
    m_botoes[bCancelar] = botao(QStringLiteral("Cancelar Cupom [F6]"), "btCancelar");
    m_botoes[bJuncao] = botao(QStringLiteral("Junção [F7]"), "btJuncao");
    m_botoes[bImpConferencia] = botao(QStringLiteral("Conferência [F8]"), "btnImpConferencia");
    btnIdentificarSetorVenda = botao(QStringLiteral("Setor Venda [F9]"), "btnIdentificarSetorVenda");
    m_botoes[bArea] = botao(QStringLiteral("Alterar Área [F10]"), "btnArea");
    m_botoes[bCompor] = botao(QStringLiteral("Compor Produto [F12]"), "btCompor");
    m_botoes[bCombinar] = botao(QStringLiteral("Produto Comb. [ESP]"), "btCombinar");
    m_botoes[bQtde] = botao(QStringLiteral("Quantidade [+]"), "btQtde");
    m_botoes[bObservacao] = botao(QStringLiteral("Observação [*]"), "btObservacao");
    m_botoes[bAtivarCartao] = botao(QStringLiteral("Ativ./Inat. Cartão [F3]"), "btativarCartao");
    btLiberarCatraca = botao(QStringLiteral("Liberar Catraca [F7]"), "btLiberarCatraca");
    btnProducaoMarcha = botao(kProducaoEsperaCartao, "btnProducaoMarcha");
    btnLiberarProdutosEspera = botao(QStringLiteral("Liberar Produtos Espera"), "btnLiberarProdutosEspera");
    btnProdEspera = botao(QStringLiteral("Exibir Produtos Espera"), "btnProdEspera");
    // The turnstile shares F7 with the joining, and the card activation shares F3 with the launch
    // consultation. Both start hidden and appear only while the focus is on the card field, where
    // the other meaning of the key does not apply.
    btLiberarCatraca->hide();
    btLiberarCatraca->setEnabled(false);
    m_botoes[bAtivarCartao]->hide();
    PecasTecladoVenda::destacarFinalizar(m_botoes[bFinalizar]);
    ent->addWidget(grade.painel());

    QWidget *pnlBgTotal = nullptr;
    QWidget *pnlCupom = PecasTecladoVenda::painelCupom(this, "lblCupom", memCupom, pnlBgTotal);
    QGridLayout *tot = PecasTecladoVenda::gradeTotais(pnlBgTotal);
    lbSubtotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Subtotal   "), "lbSubtotal", 0);
    lbVlrTotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Valor Total   "), "lbVlrTotal", 1);
    PecasTecladoVenda::montarCorpo(this, layout, pnlBgLancto, pnlCupom);

    // The settings of the screen.
    TmdCartao &m = cartao();
    // The module is initialised and its screen settings are loaded before the area flag, legend
    // and type are read from it, here and later in aceitarCartao and area().
    m.InicializarVenda(kModoVdCartao);
    m.CarregarConfiguracoesTela();
    // Without the waiter setting the field is hidden and disabled, and aceitarCartao takes the
    // operator from the card straight to the product.
    const bool garcom = ativaVdCartao("CFG_CARGARCOM");
    lbGarcom->setVisible(garcom);
    edGarcom->setVisible(garcom);
    edGarcom->setEnabled(garcom);
    // The caption shows what gs_ItemEspeProd holds, and that value goes to LanctoItem with each
    // launch. With the setting on and a default of "E", both start as held: the caption says so
    // and the mark is "S". With the setting off, the button is fixed on normal and cannot be
    // clicked.
    if (!ativaVdCartao("CFG_ENVIITEMESPEPROD")) {
        btnProducaoMarcha->setEnabled(false);
        btnProducaoMarcha->setText(kProducaoNormalCartao);
    } else {
        const QString padrao = MDSettings->LerConfiguracao(QStringLiteral("CFG_PADRENVIITEMPROD")).toUpper();
        if (padrao == QLatin1String("E")) {
            btnProducaoMarcha->setText(kProducaoEsperaCartao);
            gs_ItemEspeProd = QStringLiteral("S");
        } else if (padrao == QLatin1String("S") || padrao == QLatin1String("N")) {
            btnProducaoMarcha->setText(kProducaoNormalCartao);
        }
    }
    // The visibility of this panel is more than looks: carregarCartaoAberto reads the customer's
    // data of an open card only while the panel is visible.
    pnlCliente->setVisible(ativaVdCartao("CFG_CARABERANTECIPADA") && ativaVdCartao("CFG_CARCLIRELACANTECIPADA"));
    pnlDadosCliente->setVisible(ativaVdCartao("CFG_CARFECHIMEDIATO") && ativaVdCartao("CFG_CARIDENTCLIAUTO"));
    pnlArea->setVisible(m.bCFG_CARAREA);
    QString legenda = m.sCFG_CARAREALEGENDA;
    // The test ignores trailing blanks, so "Mesa" becomes "Mesa:" while "Mesa: " is left as it is
    // and gets no second colon.
    if (!legenda.trimmed().endsWith(QLatin1Char(':')))
        legenda += QLatin1Char(':');
    lblLegendaArea->setText(legenda);
    // In the homologation mode these buttons are hidden once for the life of the screen.
    // HabilitarBotoes tests the same flag again when it sets the visibility of the activation
    // button; otherwise the first focus on the card field would bring that button back.
    if (MDConfigFiscal->gb_SISTHMLG)
        for (QPushButton *b : {btnIdentificarSetorVenda, m_botoes[bArea], btnProdEspera, m_botoes[bAtivarCartao]}) {
            b->setEnabled(false);
            b->hide();
        }

    connect(m_botoes[bConsProd], &QPushButton::clicked, this, [this] { consProd(); });
    connect(m_botoes[bConsLancto], &QPushButton::clicked, this, [this] { consLancto(); });
    connect(m_botoes[bExcItem], &QPushButton::clicked, this, [this] { excItem(); });
    connect(m_botoes[bFinalizar], &QPushButton::clicked, this, [this] { finalizar(); });
    connect(m_botoes[bCancelar], &QPushButton::clicked, this, [this] { cancelar(); });
    connect(m_botoes[bJuncao], &QPushButton::clicked, this, [this] { juncao(); });
    connect(m_botoes[bImpConferencia], &QPushButton::clicked, this, [this] { conferencia(); });
    connect(btnIdentificarSetorVenda, &QPushButton::clicked, this, [this] { setorVenda(); });
    connect(btLiberarCatraca, &QPushButton::clicked, this, [this] { liberarCatraca(); });
    connect(m_botoes[bAtivarCartao], &QPushButton::clicked, this, [this] { ativarCartao(); });
    connect(m_botoes[bArea], &QPushButton::clicked, this, [this] { area(); });
    connect(m_botoes[bQtde], &QPushButton::clicked, this, [this] { quantidade(); });
    connect(m_botoes[bObservacao], &QPushButton::clicked, this, [this] { observacao(); });
    connect(m_botoes[bCompor], &QPushButton::clicked, this, [this] {
        if (m_botoes[bCompor]->isEnabled())
            (void)comporProduto(0);
    });
    connect(m_botoes[bCombinar], &QPushButton::clicked, this, [this] {
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
            return;
        QStringList linhas;
        if (ComposicaoCartao::Combinar(cartao(), {.memCupom = &linhas}, kModoVdCartao)) // a refusal was told
            cartao().bPrimeiroProduto = false;
        // The focus goes back to the product without entering it again: entering it may open
        // the combination by itself.
        aposComposicao(false);
    });
    connect(btnProducaoMarcha, &QPushButton::clicked, this, [this] {
        // The old caption decides the new state: a click on held switches to normal and clears the
        // mark, and a click on normal sets "S". It affects later launches only; items already on
        // the card keep their own mark until they are released.
        const bool espera = btnProducaoMarcha->text() == kProducaoEsperaCartao;
        btnProducaoMarcha->setText(espera ? kProducaoNormalCartao : kProducaoEsperaCartao);
        gs_ItemEspeProd = espera ? QString() : QStringLiteral("S");
    });
    connect(btnLiberarProdutosEspera, &QPushButton::clicked, this, [this] {
        liberarItensEsperaCartao();
        // The released marks are stored at once, but only when a sale is open. Any result other
        // than 0 is reported as a failure, and the screen carries on either way.
        if (MDVenda->VendaAberta() && MDVenda->AplicarVenda() != 0)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a confirmação dos dados."));
        // Clicking a button can take the focus away from the fields, so the return goes to the
        // field remembered in m_ultimo, with the card as the choice when none was entered yet. The
        // return runs the field's entry operation again.
        focar(m_ultimo == Nenhum ? Cartao : m_ultimo);
    });
    connect(btnProdEspera, &QPushButton::clicked, this, [this] {
        if (MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty())
            PecasCartao::ExibirProdutosEspera(cartao(), QStringLiteral("N"));
        focar(m_ultimo == Nenhum ? Produto : m_ultimo);
    });
    for (QLineEdit *e : {edCartao, edGarcom, edProduto, edQtde})
        e->installEventFilter(this);
    setTabOrder(edCartao, edGarcom);
    setTabOrder(edGarcom, edProduto);
    setTabOrder(edProduto, edQtde);
    limparItem();
}

// The module outlives the screen, because ExibirForm releases it after the screen's block has
// ended. Hooks left in place would call into a destroyed object. The instance may be null here, so
// it is tested before use.
TfrmVdCartao::~TfrmVdCartao()
{
    if (TmdCartao *m = TmdCartao::instancia()) {
        m->ComporAutomatico = nullptr;
        m->ComporPasso = nullptr;
    }
}

// Sets the fiscal flag and serial number on the module before the screen exists. If the fiscal
// check refuses, no screen is built, yet the module is released and the opening-hour flag reset
// just as on the normal way out.
void TfrmVdCartao::ExibirForm()
{
    (void)MDVenda->InicVariRestProd();
    TmdCartao &m = TmdCartao::criar();
    m.bSistemaECF = Untmd::gb_VendCartFisc;
    if (Untmd::gb_VendCartFisc) {
        if (!ValidarECFTelaVenda(m.sVEN_NUMSERIE)) {
            TmdCartao::liberar();
            MDIdentity->gb_GerouHoraAberVend = false;
            return; // the fiscal rules told why
        }
    } else {
        m.sVEN_NUMSERIE.clear();
    }
    {
        // The inner block is needed: the screen must be destroyed, and its hooks cleared, before
        // the module is released below it.
        TfrmVdCartao frm;
        frm.setWindowState(Qt::WindowFullScreen);
        if (frm.m_figuras->ativo())
            frm.m_figuras->Atualizar();
        // The fields are put in card-choosing mode before the card is entered. The entry operation
        // returns early while a sale is open in launch mode, and this call makes sure the launch
        // flag is off.
        frm.Lancamento(false);
        frm.focar(Cartao);
        frm.exec();
    }
    TmdCartao::liberar();
    MDIdentity->gb_GerouHoraAberVend = false;
}

// Sets one of two exclusive modes. With false, card and waiter can be typed and product and
// quantity are read-only; with true it is the reverse. The focus policy changes as well, so that
// Tab and the mouse do not lead into a locked field. It also writes the module's bModoLancto, so a
// caller that wants another value there has to set it afterwards.
void TfrmVdCartao::Lancamento(bool Habilitar)
{
    cartao().bModoLancto = Habilitar;
    for (QLineEdit *e : {edCartao, edGarcom}) {
        e->setReadOnly(Habilitar);
        e->setFocusPolicy(Habilitar ? Qt::NoFocus : Qt::StrongFocus);
    }
    for (QLineEdit *e : {edProduto, edQtde}) {
        e->setReadOnly(!Habilitar);
        e->setFocusPolicy(Habilitar ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// The caller says what the focused field and the sale allow; this method can only take away from
// that, using the terminal's and the store's settings. Methods reached by a shortcut test the
// enabled state of the button, so the result limits keys as well as clicks.
void TfrmVdCartao::HabilitarBotoes(const std::array<bool, QtdeBotoes> &flags)
{
    std::array<bool, QtdeBotoes> f = flags;
    const bool fecha = !MDIdentity->bPDV_CARNAOFECHAR;
    f[bFinalizar] = f[bFinalizar] && fecha;
    f[bJuncao] = f[bJuncao] && fecha;
    // Combining takes at least two products: with a maximum of 1 the button stays off, with 2 it
    // may come on. The click handler and the automatic opening in entrar use the same limit.
    f[bCombinar] = f[bCombinar] && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1;
    f[bCompor] = f[bCompor] && ativaVdCartao("CFG_COMPORPRODUTO");
    f[bImpConferencia] = f[bImpConferencia] && !fechamentoImediatoTeclado();
    f[bArea] = f[bArea] && cartao().bCFG_CARAREA;
    for (int i = 0; i < QtdeBotoes; ++i)
        m_botoes[size_t(i)]->setEnabled(f[size_t(i)]);
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    m_botoes[bAtivarCartao]->setVisible(f[bAtivarCartao] && !homologacao);
}

TfrmVdCartao::Campo TfrmVdCartao::campoFocado() const
{
    // Gives Nenhum when the focus is on something other than the four edits, such as a button.
    // Callers must expect that: ConfigurarBotoes then changes nothing, and finalizar falls back to
    // the product field.
    const QWidget *w = focusWidget();
    return w == edCartao ? Cartao : w == edGarcom ? Garcom : w == edProduto ? Produto : w == edQtde ? Qtde : Nenhum;
}

// Starts with all flags off and turns on what suits the focused field, so a button not named in a
// branch ends up disabled. It also leaves tags on two buttons that other methods read later: on
// the consultation button 1 means cards, 2 waiters and 3 products; on the observation button 1
// means items already launched and 2 the item being typed. It has to run after the focus has moved
// and after the sale's flags have changed.
void TfrmVdCartao::ConfigurarBotoes()
{
    const TmdCartao &m = cartao();
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    std::array<bool, QtdeBotoes> f{};
    const auto ligar = [&f](std::initializer_list<Botao> bs) {
        for (Botao b : bs)
            f[b] = true;
    };
    const Campo c = campoFocado();
    const bool aberto = m.bVendaAberta;
    // Items count as well as the total, so a card whose items add up to zero still gets the full
    // set of buttons on the product field.
    const bool itens = MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty();
    const bool comTotal = m.vTotBruto > Currency();
    QPushButton *consulta = m_botoes[bConsProd];
    switch (c) {
    case Cartao:
        consulta->setText(homologacao ? QStringLiteral("Consulta [F2]") : QStringLiteral("Cartão Aberto [F2]"));
        if (!homologacao) {
            consulta->setProperty("tag", 1);
            f[bConsProd] = true;
        }
        f[bAtivarCartao] = true;
        break;
    case Garcom:
        consulta->setText(QStringLiteral("Cons. Garçom [F2]"));
        consulta->setProperty("tag", 2);
        ligar({bConsProd, bJuncao, bArea});
        if (aberto) {
            ligar({bFinalizar, bCancelar});
            f[bImpConferencia] = comTotal;
        }
        break;
    case Produto:
        consulta->setText(QStringLiteral("Cons. Produto [F2]"));
        consulta->setProperty("tag", 3);
        m_botoes[bObservacao]->setProperty("tag", 1);
        if (aberto && (comTotal || itens)) {
            // Everything is switched on, then the card activation is taken out again, because it
            // belongs to the card field alone. HabilitarBotoes still removes what the settings
            // forbid.
            f.fill(true);
            f[bAtivarCartao] = false;
        } else if (aberto) {
            ligar({bConsProd, bFinalizar, bCancelar, bJuncao, bQtde, bCombinar, bCompor, bImpConferencia, bArea});
        } else {
            ligar({bConsProd, bJuncao, bQtde, bCombinar, bCompor, bArea});
        }
        break;
    case Qtde:
        m_botoes[bObservacao]->setProperty("tag", 2);
        if (aberto && (comTotal || itens))
            ligar({bFinalizar, bObservacao});
        else
            ligar({bObservacao});
        break;
    case Nenhum:
        // With the focus outside the fields the buttons keep the state of the last field;
        // disabling them here would kill the button the operator has just moved to.
        return;
    }
    HabilitarBotoes(f);
    // The buttons from here on are not in the array, so their rules are applied after
    // HabilitarBotoes. The turnstile needs both its setting and the focus on the card field.
    btnIdentificarSetorVenda->setEnabled(ativaVdCartao("CFG_TRPPDV") && MDIdentity->bPDV_CARSELECIONARSETOR && !homologacao);
    const bool catraca = ativaVdCartao("CFG_CARCATRACA") && c == Cartao;
    btLiberarCatraca->setVisible(catraca);
    btLiberarCatraca->setEnabled(catraca);
    btnProdEspera->setEnabled((c == Garcom || c == Produto) && MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty());
    if (homologacao)
        consulta->setEnabled(c != Cartao && consulta->isEnabled());
}

// Moves the focus and runs the entry operation itself. The event filter runs entrar only for focus
// changes it takes as the operator's, and Qt sends no focus event when the field already has the
// focus. Where the entry must not run, the code calls setFocus directly instead.
void TfrmVdCartao::focar(Campo c)
{
    QLineEdit *e = c == Cartao ? edCartao : c == Garcom ? edGarcom : c == Produto ? edProduto : c == Qtde ? edQtde : nullptr;
    if (!e)
        return;
    e->setFocus(Qt::OtherFocusReason);
    entrar(c);
}

// The enter operation of a field (also run when the screen moves the focus to it).
void TfrmVdCartao::entrar(Campo c)
{
    TmdCartao &m = cartao();
    // Remembered even when the entry stops early below, because button handlers use it to send the
    // focus back to where the operator was.
    m_ultimo = c;
    switch (c) {
    case Cartao:
        // A card being chosen (not one that is launching) is let go as it was stored.
        if (m.bVendaAberta && m.bModoLancto)
            return;
        if (MDVenda->VendaAberta()) {
            // Unsaved changes are cancelled before the sale is closed, then the card is released,
            // and only then is the module initialised again. Initialising first would lose the
            // module's state of the card that is still to be released.
            MDVenda->CancelarAlteracoesVenda();
            MDVenda->FecharVenda();
        }
        m.LiberarCartao();
        m.InicializarVenda(kModoVdCartao);
        // Cleared so that the next card asks for its customer and consumer again; it is set once
        // the customer question has been passed for a card.
        m_consumidorPedido = false;
        Lancamento(false);
        // The proposal is read after the module is initialised and the text is selected at the end
        // of this branch, so Enter accepts the proposal and the first typed digit replaces it.
        edCartao->setText(m.CartaoProposto());
        edGarcom->clear();
        memCupom->clear();
        limparItem();
        mostrarCabecalho();
        lblArea->clear();
        lblNomeCliente->clear();
        lblFoneCliente->clear();
        PecasCartao::LimparConsumidor({lblVEN_NOMECLI, lblVEN_CPFCNPJ, lblVEN_ENDERECOCLI});
        lblPortaria->setText(QStringLiteral("0,00"));
        ConfigurarBotoes();
        edCartao->selectAll();
        break;
    case Garcom:
        // A waiter without a card makes no sense, so the operator is sent back. This return
        // matters: focar has already entered the card field, and going on would set up the buttons
        // a second time.
        if (edCartao->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número do cartão."));
            edCartao->clear();
            focar(Cartao);
            return;
        }
        if (!edGarcom->isReadOnly())
            ConfigurarBotoes();
        break;
    case Produto:
        edProduto->clear();
        // Outside launch mode entering the field only clears it; no customer question and no
        // dialog may come up before a card has been accepted.
        if (!m.bModoLancto)
            break;
        // The customer and the consumer, once for a card whose sale is not open yet; a store that
        // requires the customer goes back to the waiter without one.
        if (!m_consumidorPedido) {
            if (!PecasCartao::ConsultarClienteAbertura(m, false)) {
                // Unlocks the waiter field before the focus goes there. m_consumidorPedido stays
                // false, so the customer is asked for again at the next entry to the product.
                Lancamento(false);
                focar(Garcom);
                return;
            }
            // Set before the consumer is identified, so that question comes once per card whatever
            // the answer. The focus is then given back with setFocus, because focar would run this
            // entry again inside itself.
            m_consumidorPedido = true;
            if (PecasCartao::IdentificarConsumidorAbertura(m, false)) {
                PecasCartao::MostrarConsumidor(m, {lblVEN_NOMECLI, lblVEN_CPFCNPJ, lblVEN_ENDERECOCLI});
                edProduto->setFocus(Qt::OtherFocusReason);
            }
        }
        // The combined-product dialog that opens by itself on a card's first product.
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1) {
            // "T" opens the dialog at each entry in launch mode, "P" only until the card's first
            // product has been launched. Other values leave it to the operator.
            const QString comb = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBVDCARTAO")).toUpper();
            if (comb == QLatin1String("T") || (comb == QLatin1String("P") && m.bPrimeiroProduto))
                m_botoes[bCombinar]->click();
        }
        ConfigurarBotoes();
        break;
    case Qtde:
        if (m.bModoLancto)
            ConfigurarBotoes();
        break;
    case Nenhum:
        break;
    }
}

// Shows what the module holds without calculating anything, so vTotBruto has to be refreshed first
// by callers that changed the items. The opening time needs a control number above 0; otherwise a
// card without a movement would show a time.
void TfrmVdCartao::mostrarCabecalho()
{
    const TmdCartao &m = cartao();
    lbControle->setText(m.iVCA_CONTROLE > 0 ? QString::number(m.iVCA_CONTROLE) : QString());
    lbHRAbertura->setText(m.dtVCA_HRABERTURA.isValid() && m.iVCA_CONTROLE > 0 ? m.dtVCA_HRABERTURA.toString(QStringLiteral("HH:mm"))
                                                                              : QString());
    if (m.bCFG_CARAREA)
        lblArea->setText(m.sVCA_AREA);
    lbVlrTotal->setText(dinheiroVdCartao(m.vTotBruto));
}

// "Compor Produto [F12]" (0: the product chosen on the composition screen) or a product composed
// when sold; the quantity proposed for the next launch goes with it. True when the composition was
// confirmed; with the button disabled, false and nothing else happens (no focus moved).
bool TfrmVdCartao::comporProduto(int produto)
{
    if (!m_botoes[bCompor]->isEnabled())
        return false;
    edProduto->clear();
    TmdCartao &m = cartao();
    // The quantity typed in advance counts only when it is above zero: 3 composes three, while 0
    // becomes 1. After a confirmed composition it returns to 1, so that it serves a single launch.
    Currency q = m.rQtdeAux > Currency() ? m.rQtdeAux : Currency(1);
    QStringList linhas;
    const bool composto = ComposicaoCartao::Compor(m, {.memCupom = &linhas}, kModoVdCartao, q, produto);
    if (composto) {
        m.rQtdeAux = Currency(1);
        m.bPrimeiroProduto = false;
    }
    // Runs after a cancelled composition too, since the receipt and the focus must be put right in
    // both cases.
    aposComposicao(true);
    return composto;
}

// Rebuilds the receipt before the focus moves, and the focus comes last because entering the
// product sets the buttons from the sale's current state. With entrarProduto false, the field gets
// the focus without its entry operation.
void TfrmVdCartao::aposComposicao(bool entrarProduto)
{
    limparItem();
    atualizarCupom();
    if (cartao().bModoLancto)
        Lancamento(true); // the buttons follow the card's sale, opened by the composition's first item
    if (entrarProduto)
        focar(Produto);
    else
        edProduto->setFocus(Qt::OtherFocusReason);
}

// Hands the preview to the module, which works on it while closing or cancelling. An empty preview
// must become an empty list: splitting an empty text would give one blank line. With two lines of
// text, the list has two entries.
void TfrmVdCartao::entregarCupom()
{
    const QString texto = memCupom->toPlainText();
    cartao().memCupom = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

// Meant to be called after voltarAoCartao when a finished receipt should stay in view, because
// that method clears the preview.
void TfrmVdCartao::mostrarCupom(const QStringList &linhas)
{
    memCupom->setPlainText(linhas.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
}

void TfrmVdCartao::atualizarCupom()
{
    TmdCartao &m = cartao();
    QStringList linhas;
    // Without an open sale, a control number and an active item dataset the list stays empty, and
    // the preview is cleared rather than left with another card's lines.
    if (m.bVendaAberta && m.iVEN_CONTROLE > 0 && MDVenda->cdsVendaItem.Active()) {
        int numero = m.iVIT_NUMLANCTO, numeroF = m.iVIT_NUMLANCTOF; // the module keeps its own numbers
        MDVenda->MostrarLanctos(m.iVEN_CONTROLE, linhas, numero, numeroF, true);
    }
    memCupom->setPlainText(linhas.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
    mostrarCabecalho();
}

// Drops the product being typed. With m_produtoCarregado false, lancarItem refuses to launch and
// sends the operator to the product. Setting the level to 0 ends the choice made in the product
// search, so it never prices the next product. The subtotal is zeroed too, so a caller that wants
// to show one must write it afterwards.
void TfrmVdCartao::limparItem()
{
    m_produtoCarregado = false;
    edProduto->clear();
    edQtde->clear();
    lbDescricao->clear();
    lbUnidade->clear();
    lbVlrUnitario->setText(dinheiroVdCartao(Currency()));
    lbSubtotal->setText(dinheiroVdCartao(Currency()));
    cartao().iPNI_NIVEL = 0;
}

// Leaving the card edit with a number: the number's rules, then the card held and loaded.
void TfrmVdCartao::aceitarCartao()
{
    TmdCartao &m = cartao();
    if (edCartao->text().trimmed().isEmpty() || m.bVendaAberta || m.bModoLancto)
        return;
    NumeroCartao numero;
    numero.Digitar(edCartao->text().trimmed());
    // A refusal carries its own message and says whether the typed number should be cleared;
    // entering the card field again then puts the proposal back in any case.
    const NumeroCartao::Resultado r = numero.Validar(m, false, true);
    if (!r.aceito) {
        Untfuncoes::Mensagem(kAtencao, r.mensagem);
        if (r.limpar)
            edCartao->clear();
        focar(Cartao);
        return;
    }
    // The number counts as proposed only if the operator typed no digit, the sequential setting is
    // on and the text still equals the proposal. If 57 is proposed and accepted untouched,
    // travarCartao may move on to 58; if the operator types 57, bAlteradoCodigo is set and only 57
    // will do.
    const bool proposto = !m.bAlteradoCodigo && ativaVdCartao("CFG_CARNUMSEQUENCIAL") && numero.Texto() == m.CartaoProposto();
    if (!travarCartao(r.numero, proposto)) {
        focar(Cartao);
        return;
    }
    // The card held can differ from the one typed, through a joined card or the next free number,
    // so the edit is written again from the module.
    edCartao->setText(QString::number(m.rCAR_CODIGO));
    carregarCartaoAberto();
    // A card without an open sale gets its area now, while one already open brings its own.
    // Cancelling the dialog, or having no answer from it, leaves the area as it was.
    if (!m.bVendaAberta && m.bCFG_CARAREA) {
        QString texto = m.sVCA_AREA;
        if (chamarOuAvisar(TmdCartao::Telas::instancia().InformacaoAdicional, {true, QStringLiteral("A área do cartão")}, kModoVdCartao,
                           m.sCFG_CARAREALEGENDA, m.sCFG_CARAREATIPO, false, texto)
                .value_or(false))
            m.sVCA_AREA = texto;
    }
    mostrarCabecalho();
    if (!ativaVdCartao("CFG_CARGARCOM")) {
        Lancamento(true);
        focar(Produto);
        return;
    }
    edGarcom->setReadOnly(false);
    edGarcom->setFocusPolicy(Qt::StrongFocus);
    focar(Garcom);
}

// Holds the card. A proposed sequential number that is held elsewhere or inactive gives way to
// the next one; a number the operator typed is never replaced.
bool TfrmVdCartao::travarCartao(qint64 numero, bool proposto)
{
    TmdCartao &m = cartao();
    // With advance opening the module accepts only an open card.
    TmdCartao::VendaCartaoConsultada v;
    if (!proposto) {
        if (!m.ConsVendaCartao(v, numero, {}, true, true))
            return false;
    } else {
        // The proposal is asked for again instead of trusting the number on screen, which may have
        // been there for a while and been used meanwhile.
        numero = m.ProximoCartaoSequencial(m.dDataVenda);
        // Bounded: a database that stops answering ends the search instead of repeating.
        int tentativas = 0;
        // If 120 and 121 are refused, 122 is held and the edit has followed along. The search
        // gives up at the 1000th refusal.
        while (!m.ConsVendaCartao(v, numero, {}, false, true)) {
            if (++tentativas >= 1000)
                return false;
            ++numero;
            edCartao->setText(QString::number(numero));
        }
    }
    m.rCAR_CODIGO = v.CAR_CODIGO; // a joined card leads to its main card
    m.sVEN_SITUACAO = v.VEN_SITUACAO.isEmpty() ? QStringLiteral(" ") : v.VEN_SITUACAO;
    // A sale marked "A" must open as well. If it does not, the card is released before returning,
    // or it would stay held with the screen back on the card field.
    if (v.VEN_SITUACAO == QLatin1String("A") && !m.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
        m.LiberarCartao();
        return false;
    }
    return true;
}

// An open card shown as it stands: control number, opening time, items, total, last waiter and the
// customer bound at its advance opening.
void TfrmVdCartao::carregarCartaoAberto()
{
    TmdCartao &m = cartao();
    if (!m.bVendaAberta) {
        // A card without a sale starts its item numbering at 1; an open card continues with the
        // numbers its sale gave the module.
        m.iVIT_NUMLANCTO = m.iVIT_NUMLANCTOF = 1;
        return;
    }
    // The total is calculated before the receipt is rebuilt, because atualizarCupom ends by
    // writing the header from this value.
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    atualizarCupom();
    if (ativaVdCartao("CFG_CARGARCOM")) {
        m.iGAR_CODIGO = MDVenda->UltimoGarcom(m.dDataVenda, m.iVEN_CONTROLE);
        if (m.iGAR_CODIGO > 0)
            edGarcom->setText(QString::number(m.iGAR_CODIGO));
    }
    if (pnlCliente->isVisible()) {
        m.ObterDadosCliente();
        lblNomeCliente->setText(m.sCLI_NOME);
        lblFoneCliente->setText(m.sCLI_FONE);
        lblPortaria->setText(m.vVCA_VLRPORTARIA.format(QStringLiteral("###,###,##0.00")).trimmed());
    }
}

void TfrmVdCartao::aceitarGarcom()
{
    // Enter on a blank field does nothing, so the operator cannot reach the product without a
    // waiter code while this field is due.
    if (edGarcom->isReadOnly() || edGarcom->text().trimmed().isEmpty())
        return;
    TmdCartao &m = cartao();
    bool numero = false;
    const int codigo = edGarcom->text().trimmed().toInt(&numero);
    if (!numero) {
        m.iGAR_CODIGO = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Garçom inválido."));
        edGarcom->clear();
        focar(Garcom);
        return;
    }
    // Missing from the register, cancelled, or left without an answer: each counts as not
    // registered, and the module's waiter code is written only after this test.
    if (!chamarOuAvisar(Telas::instancia().ConsGarcom, {true, QStringLiteral("A consulta de garçons")}, codigo).value_or(false)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("GARÇOM NÃO CADASTRADO"));
        focar(Garcom);
        return;
    }
    m.iGAR_CODIGO = codigo;
    Lancamento(true);
    // A card changed while its waiter was due (its area) is not launched on: the focus stays and
    // Esc stores it.
    if (m.bAlterado) {
        // Lancamento(true) has just set this flag; taking it back leaves the edits locked for
        // launching while the module is not in launch mode. esc() then finds a changed card on the
        // waiter field and goes on to store it.
        m.bModoLancto = false;
        return;
    }
    focar(Produto);
}

// Looks the typed code up and shows the product; the quantity comes next.
void TfrmVdCartao::consultarProduto()
{
    (void)MDVenda->InicVariRestProd();
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    // A product that opens its composition when sold is launched by the composition screen; with
    // "Compor Produto" disabled nothing happens (the product is not launched plain either).
    if (Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        (void)comporProduto(codigo.toInt());
        return;
    }
    TmdCartao &m = cartao();
    // Uses the quantity set beforehand with "+", or 1 when none is pending. The value may be
    // changed by the loading, so it is the one shown further down.
    Currency q = m.rQtdeAux > Currency() ? m.rQtdeAux : Currency(1);
    // The level picked in the product search (reset after each launch) prices the product.
    if (!m.CarregarProduto(codigo, kModoVdCartao, q, m.iPNI_NIVEL, false)) {
        edProduto->clear();
        focar(Produto);
        return;
    }
    // The typed text is replaced by the product's own code, so the group check below sees the same
    // code whether a product code or a bar code was entered.
    edProduto->setText(QString::number(m.iPRO_CODIGO));
    // A product of a special-function touch group, by its code or a bar code naming it, is reached
    // through its group only.
    if (ProdutosTouch::RecusarPorCodigo(edProduto->text())) {
        focar(Produto);
        return;
    }
    // The card's launch rules (invoice check, the card's hours, accompaniment, tax code); the scale
    // is read once the product is shown.
    const bool etiqueta = m.bEtiqueta;
    const RegrasLancamento regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::CartaoTeclado).Entrada;
    if (const ResultadoRegrasLancamento r = LancamentoTela::AplicarTeclado(m, regras); !r) {
        if (r.Recusa == RegraLancamento::ProdutoNFCe) {
            // The invoice's refusal gives the field back as it was, the input unblocked.
            edProduto->setEnabled(true);
            MDInput->DesbloquearTecladoMouse();
        } else {
            edProduto->selectAll();
        }
        focar(Produto);
        return;
    }
    // Set only when the rules have passed. Earlier returns leave it false, and lancarItem will not
    // launch a refused product.
    m_produtoCarregado = true;
    const PecasTecladoVenda::CamposItem campos{lbDescricao, edQtde, lbVlrUnitario, lbUnidade};
    PecasTecladoVenda::mostrarProduto(campos, {m.sPRO_DESCRICAO, m.sPNI_DESCRICAO, m.sPRO_UNIDADE, m.vPNI_VALOR, m.bPRO_BALANCA, q, etiqueta});
    focar(Qtde);
    // Selected after the quantity has been filled in, so that the first digit typed replaces the
    // proposed quantity instead of being added to it.
    edQtde->selectAll();
    // A scale product not read from its label takes the scale's reading; without one the weight
    // is typed (which asks for the manual-weight authorisation).
    Currency peso;
    if (!etiqueta)
        (void)LancamentoTela::LerBalanca(m, regras, peso);
    PecasTecladoVenda::seguirProduto(campos, this, etiqueta, peso, [this] { lancarItem(); });
}

// Launches the loaded product with the typed quantity. The checks run from cheap to costly: launch
// mode, product loaded, a readable number, then the rules that may ask the operator. Until they
// pass nothing is written, and the operator stays on the field that needs correcting.
void TfrmVdCartao::lancarItem()
{
    TmdCartao &m = cartao();
    if (!m.bModoLancto || edQtde->text().trimmed().isEmpty())
        return;
    if (!m_produtoCarregado) {
        focar(Produto);
        return;
    }
    Currency q;
    if (!MDVenda->ValidarQtdeLancto(q, edQtde->text().trimmed())) {
        edQtde->clear();
        focar(Qtde);
        return;
    }
    // As on the table screen: 0 or less is refused ("Quantidade inválida.", a weighed product whose
    // scale gave nothing shows 0), then the large-quantity confirmation and the item limit.
    const Currency subtotal = Untfuncoes::ArredondarProduto({q, m.vPNI_VALOR}, 2);
    const LancamentoTela::RegrasTela regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::CartaoTeclado);
    if (!RegrasGarcom::ValidarLancto(regras.Regras, q, m.vPNI_VALOR)) {
        edQtde->selectAll();
        focar(Qtde);
        return;
    }
    const bool lancou = m.LanctoItem(m.iPRO_CODIGO, kModoVdCartao, q, QStringLiteral("N"), gs_ItemEspeProd);
    // The item is cleared whether or not the launch worked, and the advance quantity returns to 1.
    // The subtotal is written after this, because limparItem has just set it to zero.
    limparItem();
    m.rQtdeAux = Currency(1);
    if (lancou) {
        lbSubtotal->setText(dinheiroVdCartao(subtotal));
        AposLancamento(regras.Regras, RecursosLancamentoVenda()); // the automatic combos, committed
    }
    atualizarCupom(); // a cancelled guided step keeps its main item
    focar(Produto);
}

// Brings the screen back to choosing a card. Both flags must be false before the focus moves, or
// the entry operation would take the card as still launching and return at once. Nothing is stored
// here, and the preview is lost, so callers store the card first and keep a copy of the lines they
// want to show.
void TfrmVdCartao::voltarAoCartao()
{
    TmdCartao &m = cartao();
    m.bModoLancto = false;
    m.bVendaAberta = false;
    m.InicializarVenda(kModoVdCartao);
    Lancamento(false);
    memCupom->clear();
    edProduto->clear();
    focar(Cartao);
}

// Esc on a changed card: its totals written, stored, then its items sent to production; a store
// that fails is told and dropped.
void TfrmVdCartao::guardarCartao()
{
    TmdCartao &m = cartao();
    // Gross value and total both come from vTotBruto. The update must precede SairCartao, which
    // does the storing, and voltarAoCartao comes last because it initialises the module and with
    // it the date and control number used here.
    MDVenda->AlterarVenda({.CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE, .VEN_VLRBRUTO = m.vTotBruto,
                           .VEN_VLRTOTAL = m.vTotBruto, .VEN_CF = m.CupomGuardado()});
    m.SairCartao(true);
    voltarAoCartao();
}

// Esc depends on the field and on whether the card changed. On the card it closes the screen; on
// an unchanged waiter it returns to the card; on an unchanged quantity it drops the item. Past
// those cases the card itself is left: without a sale it is dropped, unchanged it is let go,
// changed it is stored.
void TfrmVdCartao::esc()
{
    TmdCartao &m = cartao();
    const Campo c = campoFocado();
    if (c == Cartao) {
        if (!m.bModoLancto) {
            edCartao->clear();
            m_fechar = true;
            QDialog::reject();
        }
        return;
    }
    if (c == Garcom && !m.bAlterado) {
        if (!m.bModoLancto) {
            memCupom->clear();
            edGarcom->clear();
            focar(Cartao);
        }
        return;
    }
    // Only an unchanged card comes back to the product from here. On a changed card, Esc on the
    // quantity goes on below and leaves the card, and the item being typed is not launched.
    if (c == Qtde && !m.bAlterado) {
        limparItem();
        focar(Produto);
        return;
    }
    if (c != Produto && !m.bAlterado)
        return;
    if (!m.bVendaAberta) {
        edProduto->clear();
        voltarAoCartao();
        return;
    }
    if (!m.bAlterado) {
        if (m.sVEN_SITUACAO == QLatin1String("A")) {
            m.SairCartao();
            voltarAoCartao();
        }
        return;
    }
    // With immediate closing a changed card ignores Esc and has to be finalised or cancelled.
    if (!fechamentoImediatoTeclado())
        guardarCartao();
}

// One button serves three searches, chosen by the tag ConfigurarBotoes left for the focused field:
// 1 for cards, 2 for waiters, anything else for products. A confirmed choice is accepted at once,
// as if it had been typed and Enter pressed.
void TfrmVdCartao::consProd()
{
    QPushButton *b = m_botoes[bConsProd];
    const int tag = b->property("tag").toInt();
    if (tag == 1) {
        qint64 numero = 0;
        const bool cliente = ativaVdCartao("CFG_CARABERANTECIPADA") || ativaVdCartao("CFG_CARCLIRELACCAR");
        if (TfrmConsCartao::ExibirForm(QLatin1Char('A'), numero, cliente) && numero > 0) {
            edCartao->setText(QString::number(numero));
            // Marks the number as chosen by the operator, so that travarCartao does not replace it
            // with the next sequential one.
            cartao().bAlteradoCodigo = true;
            edCartao->setFocus(Qt::OtherFocusReason);
            aceitarCartao();
        } else {
            focar(Cartao);
        }
        return;
    }
    if (tag == 2) {
        int codigo = 0;
        if (chamarOuAvisar(Telas::instancia().SelecionarGarcom, {true, QStringLiteral("A consulta de garçons")}, codigo).value_or(false)
            && codigo >= 1) {
            edGarcom->setText(QString::number(codigo));
            aceitarGarcom();
        } else {
            focar(Garcom);
        }
        return;
    }
    int produto = 0, nivel = 0;
    const std::optional<bool> r = chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto,
                                                 {true, QStringLiteral("A consulta de produtos")}, produto, nivel,
                                                 FiltroConsProduto::Venda(tvCartao));
    // A product needs a level as well; a choice with either of them at 0 is treated as cancelled.
    if (!r.value_or(false) || produto <= 0 || nivel <= 0) {
        focar(Produto);
        return;
    }
    edProduto->setText(QString::number(produto));
    cartao().iPRO_CODIGO = produto;
    cartao().iPNI_NIVEL = nivel;
    // A plain setFocus is needed here, because entering the field through focar would clear the
    // code that has just been written.
    edProduto->setFocus(Qt::OtherFocusReason);
    consultarProduto();
}

void TfrmVdCartao::consLancto()
{
    // The shortcut calls this method directly, without the button, so the enabled state is tested
    // here too. Other actions of this screen do the same.
    if (!m_botoes[bConsLancto]->isEnabled())
        return;
    (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                         cartao().iVEN_CONTROLE);
    focar(Produto);
}

void TfrmVdCartao::excItem()
{
    if (!m_botoes[bExcItem]->isEnabled())
        return;
    if (ativaVdCartao("CFG_CARNAOPERMITIREXCITEM")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
        return;
    }
    TmdCartao &m = cartao();
    QStringList linhas;
    if (chamarOuAvisar(DialogosTecladoVenda::instancia().ExcItem, {true, QStringLiteral("A exclusão de itens")}, m.iVEN_CONTROLE,
                       // a card that keeps its coupon open has its items on it: cancelled there too
                       ativaVdCartao("CFG_CARGARCOM"), linhas, m.bSistemaECF && !fechamentoImediatoTeclado())
            .value_or(false)) {
        // Marks the card as changed so that leaving it stores the new state. The total is summed
        // again before the header shows it, and the cancellation lines are added to the preview
        // instead of rebuilding it.
        m.bAlterado = true;
        limparItem();
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
        mostrarCabecalho();
        for (const QString &l : linhas)
            memCupom->appendPlainText(l);
        VerificarCombosAutomaticos(true);
    }
    focar(Produto);
}

void TfrmVdCartao::finalizar()
{
    // Cleared even before the button is tested, so nothing from an earlier closing is carried
    // along.
    MDVenda->VO.Limpar();
    if (!m_botoes[bFinalizar]->isEnabled())
        return;
    TmdCartao &m = cartao();
    const Campo antes = campoFocado();
    // The focus and the entrance value are noted before the closing, which may change them. A
    // closing that does not complete puts both back, and the operator continues on the same card.
    const Currency portaria = m.vVCA_VLRPORTARIA;
    if (ativaVdCartao("CFG_CARTRABSERVIDORCAIXA")) {
        // The customer pays at the cash server: this terminal hands the card over.
        if (m.bVendaAberta && m.FinalizarCartaoTerminal()) {
            voltarAoCartao();
        } else {
            focar(antes == Garcom ? Garcom : Produto);
            m.vVCA_VLRPORTARIA = portaria;
        }
        if (m_figuras->ativo())
            m_figuras->Atualizar();
        return;
    }
    if (itensEmEsperaCartao()) {
        // Answering no gives up the closing altogether, not just the release: the card is not
        // closed while it has held items.
        if (!Untfuncoes::Confirmar(QStringLiteral("Há produto em espera para esse cartão, deseja enviá-lo para produção?")))
            return;
        liberarItensEsperaCartao();
    }
    entregarCupom();
    // The preview was handed over just before. On failure it is shown again from the module, since
    // the attempt may have changed the lines.
    if (!m.FinalizarVenda(kModoVdCartao)) {
        mostrarCupom(m.memCupom);
        focar(antes == Garcom ? Garcom : Produto);
        m.vVCA_VLRPORTARIA = portaria;
        if (m_figuras->ativo())
            m_figuras->Atualizar();
        return;
    }
    if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA)) {
        // The withdrawal limit stops the selling: the screen closes.
        MDVenda->VO.Limpar();
        ub_VoltMenu = true;
        // The flags are cleared before the module is initialised, and m_fechar marks the close as
        // decided, so a later pass through reject() or closeEvent asks nothing more.
        m.bModoLancto = m.bVendaAberta = false;
        m.InicializarVenda(kModoVdCartao);
        m_fechar = true;
        done(QDialog::Accepted);
        return;
    }
    // The preview keeps the closing's totals and payment until the next card.
    const QStringList fechamento = m.memCupom;
    // The copy above must come first: going back initialises the module and clears the preview,
    // and the kept lines are put back afterwards.
    voltarAoCartao();
    mostrarCupom(fechamento);
    if (m_figuras->ativo())
        m_figuras->Atualizar();
}

void TfrmVdCartao::cancelar()
{
    MDVenda->VO.Limpar();
    TmdCartao &m = cartao();
    if (!m.bVendaAberta)
        return;
    // Asked only for a sale that already has a control number; a sale without one goes straight on
    // to the cancellation.
    if (m.iVEN_CONTROLE > 0 && !ConsultaCartao::CancelavelNoCaixa(m.dDataVenda, m.iVEN_CONTROLE))
        return; // told
    entregarCupom();
    if (m.CancelarCartao(kModoVdCartao)) {
        MDIdentity->gb_GerouHoraAberVend = false;
        // The preview keeps the cancellation until the next card.
        const QStringList cancelamento = m.memCupom;
        voltarAoCartao();
        mostrarCupom(cancelamento);
        return;
    }
    // A refused cancelling that let the card go does not leave the screen on it.
    if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtTravamento))
        voltarAoCartao();
}

void TfrmVdCartao::juncao()
{
    if (!m_botoes[bJuncao]->isEnabled())
        return;
    if (ativaVdCartao("CFG_CARTRABSERVIDORCAIXA")) {
        Untfuncoes::MensagemExecutarServidorCaixa();
        return;
    }
    TmdCartao &m = cartao();
    // Joining needs a sale to receive the items, so a card without one gets it now. If that fails,
    // nothing has changed yet and the focus stays.
    if (!m.bVendaAberta && !m.NovaVenda(kModoVdCartao))
        return;
    // Blank lines are left out of the copy the joining dialog works on, so an empty preview
    // arrives as an empty list.
    QStringList cupom = memCupom->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    bool liberado = false;
    const bool juntou = TfrmJuntarCartao::ExibirForm(cupom, edCartao->text().trimmed(), &liberado);
    // Tested before the result, because a card that was let go leaves nothing to continue with,
    // whether or not the joining went through.
    if (liberado) {
        voltarAoCartao();
        return;
    }
    if (!juntou) {
        focar(Produto);
        return;
    }
    memCupom->setPlainText(cupom.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
    mostrarCabecalho();
    if (!m.bCFG_CARJUNCAOENTRARFECHATO) {
        focar(Produto);
        return;
    }
    entregarCupom();
    const bool fechado = m.FinalizarVenda(kModoVdCartao);
    if (!fechado)
        m.SairCartao(); // the joined card is stored even when its closing did not complete
    const QStringList fechamento = m.memCupom;
    voltarAoCartao();
    if (fechado)
        mostrarCupom(fechamento); // the closing's totals and payment, until the next card
}

void TfrmVdCartao::conferencia()
{
    MDVenda->VO.Limpar();
    TmdCartao &m = cartao();
    if (!m_botoes[bImpConferencia]->isEnabled() || !m.bVendaAberta)
        return;
    // A conference that ended the card (its sale cancelled in the homologation mode) leaves it too.
    if (m.EmitirConferenciaCartao(kModoVdCartao) && (!fechamentoImediatoTeclado() || !m.bVendaAberta))
        voltarAoCartao();
    else
        focar(m_ultimo == Nenhum ? Produto : m_ultimo);
}

void TfrmVdCartao::setorVenda()
{
    if (!ativaVdCartao("CFG_TRPPDV") || !MDIdentity->bPDV_CARSELECIONARSETOR)
        return;
    // Works on a copy, so cancelling the dialog leaves the terminal's current sector in place.
    int setor = cartao().iPDV_TIPOVENDASITE;
    if (chamarOuAvisar(TmdCartao::Telas::instancia().SetorVenda, {true, QStringLiteral("A escolha do setor de venda")}, setor)
            .value_or(false))
        cartao().iPDV_TIPOVENDASITE = setor;
}

void TfrmVdCartao::liberarCatraca()
{
    if (!btLiberarCatraca->isVisible() || !btLiberarCatraca->isEnabled())
        return;
    TfrmLiberarCatraca::LiberarCatraca(cartao(), kModoVdCartao);
}

void TfrmVdCartao::ativarCartao()
{
    if (!m_botoes[bAtivarCartao]->isEnabled())
        return;
    if (ativaVdCartao("CFG_CARTRABSERVIDORCAIXA")) {
        Untfuncoes::MensagemExecutarServidorCaixa();
        return;
    }
    TfrmMenuAtivaInativaCartao::ExibirForm(kModoVdCartao);
    // The card field is reset whatever was chosen in the menu, so the proposal is read again after
    // a possible change of status.
    voltarAoCartao();
}

void TfrmVdCartao::area()
{
    TmdCartao &m = cartao();
    if (!m_botoes[bArea]->isEnabled())
        return;
    QString texto = m.sVCA_AREA;
    if (chamarOuAvisar(TmdCartao::Telas::instancia().InformacaoAdicional, {true, QStringLiteral("A área do cartão")}, kModoVdCartao,
                       m.sCFG_CARAREALEGENDA, m.sCFG_CARAREATIPO, false, texto)
            .value_or(false))
        m.AlterarArea(texto);
    // Read back from the module and not from the dialog's text, so the label shows the area the
    // card really has, also after a cancelled dialog.
    lblArea->setText(m.sVCA_AREA);
    // A waiter still due comes before the product; with neither due, the focus is left alone.
    if (edGarcom->text().isEmpty() && edGarcom->isVisible() && !edGarcom->isReadOnly())
        focar(Garcom);
    else if (m.bModoLancto)
        focar(Produto);
}

void TfrmVdCartao::quantidade()
{
    if (!m_botoes[bQtde]->isEnabled())
        return;
    TmdCartao &m = cartao();
    Currency q = m.rQtdeAux;
    if (chamarOuAvisar(DialogosTecladoVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, q).value_or(false)) {
        // Kept for the next product: after typing 3 here, consultarProduto or comporProduto takes
        // 3, and the launch returns it to 1.
        m.rQtdeAux = q;
        edQtde->setText(q.format(QStringLiteral("0.###")));
    }
    focar(Produto);
}

void TfrmVdCartao::observacao()
{
    if (!m_botoes[bObservacao]->isEnabled())
        return;
    // Tag 2 comes from the quantity field: the text belongs to the item being typed and waits in
    // the module for its launch. Otherwise the observation goes to items already on the card, and
    // the receipt is rebuilt.
    if (m_botoes[bObservacao]->property("tag").toInt() == 2) {
        TmdCartao &m = cartao();
        QString obs = m.sVIT_OBSERVACAO;
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().Observacao, {true, QStringLiteral("A observação")}, obs).value_or(false))
            m.sVIT_OBSERVACAO = obs;
        focar(Qtde);
        return;
    }
    (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ObsItem, {true, QStringLiteral("A observação")});
    atualizarCupom();
    focar(Produto);
}

void TfrmVdCartao::reject()
{
    // A close already decided elsewhere passes straight through; running the steps below again
    // would release the card twice.
    if (m_fechar) {
        QDialog::reject();
        return;
    }
    // The title bar's close: refused while the card holds unsaved changes.
    if (cartao().bAlterado) {
        Untfuncoes::Mensagem(kAtencao, fechamentoImediatoTeclado() ? QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda.")
                                                  : QStringLiteral("Venda em andamento. Saia da venda corretamente através do "
                                                                   "pressionamento da tecla <ESC> ou cancele a venda."));
        return;
    }
    TmdCartao &m = cartao();
    // An open, unchanged card is left through SairCartao; without a sale there is at most a held
    // card, which is just released.
    if (m.bVendaAberta)
        m.SairCartao();
    else
        m.LiberarCartao();
    m_fechar = true;
    QDialog::reject();
}

// The event is refused first and accepted only if reject() decided to close, so a changed card
// keeps the window open.
void TfrmVdCartao::closeEvent(QCloseEvent *e)
{
    e->ignore();
    reject();
    if (m_fechar)
        e->accept();
}

// Handles the shortcuts shared by the fields and the dialog. True means the key is used up even
// when it did nothing on this field, so "+", "*" and the space bar do not go on to the edit. False
// lets Qt treat the key normally.
bool TfrmVdCartao::tecla(int key, Qt::KeyboardModifiers mod)
{
    // Keys on the numeric keypad carry this modifier; without removing it, the keypad's "+" and
    // "*" would not count as unmodified and would be ignored.
    mod.setFlag(Qt::KeypadModifier, false);
    const bool alt = mod == Qt::AltModifier, ctrl = mod == Qt::ControlModifier, nenhum = mod == Qt::NoModifier;
    const TmdCartao &m = cartao();
    const Campo c = campoFocado();
    const bool aberta = m.bVendaAberta, comTotal = m.vTotBruto > Currency(), lancando = m.bModoLancto;
    if (alt && key == Qt::Key_G) {
        Untfuncoes::AbrirGaveta(kModoVdCartao, false);
        return true;
    }
    if (ctrl && key == Qt::Key_F4) {
        if ((c == Produto && lancando) || (c == Garcom && !lancando))
            consProd();
        else if (c == Cartao && !lancando) {
            // ConfigurarBotoes does not set this tag on the card field in the homologation mode,
            // so it is set here; otherwise the search of the previous field would open.
            m_botoes[bConsProd]->setProperty("tag", 1);
            consProd();
        }
        return true;
    }
    if (!nenhum)
        return false;
    switch (key) {
    case Qt::Key_F1:
    case Qt::Key_F5:
        if (m_botoes[bFinalizar]->isEnabled())
            finalizar();
        return true;
    case Qt::Key_F2:
        if ((c == Produto && lancando) || ((c == Garcom || c == Cartao) && !lancando))
            consProd();
        return true;
    case Qt::Key_F3:
        // F3 activates cards while that button is shown, which is on the card field, and otherwise
        // consults the launches of an open card with a total.
        if (m_botoes[bAtivarCartao]->isEnabled() && m_botoes[bAtivarCartao]->isVisible())
            ativarCartao();
        else if (c == Produto && aberta && comTotal)
            consLancto();
        return true;
    case Qt::Key_F4:
        if (c == Produto && aberta && comTotal)
            excItem();
        return true;
    case Qt::Key_F6:
        if (c == Produto || (c == Garcom && aberta))
            cancelar();
        return true;
    case Qt::Key_F7:
        // F7 joins cards while that button is enabled. On the card field it is disabled, and the
        // key goes to the turnstile, which makes its own test of button and visibility.
        if (m_botoes[bJuncao]->isEnabled()) {
            if (c == Produto || c == Garcom)
                juncao();
        } else {
            liberarCatraca();
        }
        return true;
    case Qt::Key_F8:
        if (c == Produto || c == Garcom)
            conferencia();
        return true;
    case Qt::Key_F9:
        setorVenda();
        return true;
    case Qt::Key_F10:
        area();
        return true;
    case Qt::Key_F11:
        // Going through click() keeps the button's rule, because a disabled button ignores it. F12
        // and the space bar work the same way.
        btnProdEspera->click();
        return true;
    case Qt::Key_F12:
        if (c == Produto && m_botoes[bCompor]->isEnabled())
            m_botoes[bCompor]->click();
        return true;
    case Qt::Key_Asterisk:
        if ((c == Produto && aberta) || c == Qtde)
            observacao();
        return true;
    case Qt::Key_Plus:
        if (c == Produto)
            quantidade();
        return true;
    case Qt::Key_Space:
        if (c == Produto)
            m_botoes[bCombinar]->click();
        return true;
    case Qt::Key_Escape:
        esc();
        return true;
    default:
        return false;
    }
}

bool TfrmVdCartao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        // Focus moved by the code is left out, since focar has its own call to entrar; running
        // both would clear fields and ask questions twice.
        if (PecasTecladoVenda::entradaPeloOperador(e))
            entrar(o == edCartao ? Cartao : o == edGarcom ? Garcom : o == edProduto ? Produto : Qtde);
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Keys typed on the card edit mark the number as the operator's own.
    if (o == edCartao && !m_tecla.ocupada() && !enter
        && (k->key() == Qt::Key_Backspace || (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)))
        cartao().bAlteradoCodigo = true;
    // A key typed while another is being handled is dropped (as the table screen does): the
    // supervisor's question must never open inside the launch of the previous key.
    if (o == edQtde && m_tecla.ocupada())
        return true;
    // A weight typed for a product sold by weight may need a supervisor (once per sale).
    if (o == edQtde && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9 && m_produtoCarregado && cartao().bPRO_BALANCA
        && !DigitoQuantidadePermitido(RegrasDoCaminho(CaminhoLancamento::CartaoTeclado), cartao().iPRO_CODIGO))
        return true;
    // The handling runs inside m_tecla, which marks the screen as busy. Dialogs opened from here
    // process events of their own, and the tests above rely on that mark to recognise keys that
    // arrive meanwhile.
    const bool tratada = m_tecla.tratar([&] {
        if (!enter)
            return tecla(k->key(), k->modifiers());
        if (o == edCartao && !edCartao->text().trimmed().isEmpty())
            aceitarCartao();
        else if (o == edGarcom)
            aceitarGarcom();
        else if (o == edProduto)
            consultarProduto();
        else if (o == edQtde)
            lancarItem();
        // Enter is used up even when the field had nothing to accept; if passed on, QDialog could
        // press its default button with it.
        return true;
    });
    return tratada || QDialog::eventFilter(o, e);
}

// Receives keys that did not go through the edits, for example with the focus on a button. Esc is
// taken by tecla, so it follows esc() and not QDialog's own handling, which would reject the
// dialog.
void TfrmVdCartao::keyPressEvent(QKeyEvent *e)
{
    if (!m_tecla.tratar([&] { return tecla(e->key(), e->modifiers()); }))
        QDialog::keyPressEvent(e);
}
