/*
 * Runs the full-screen keyboard window that launches items on the table held by the shared
 * TmdMesa. Keys in the four entry fields arrive through eventFilter: Enter runs the field's own
 * step, from waiter to position, product and quantity, and other keys go to tecla, which maps them
 * to the buttons' operations. Lancamento switches between choosing the waiter and launching items,
 * and focar with entrar keeps the last field and the enabled buttons in step with the focus. After
 * a change the receipt is written again from the sale's items. The window is left through
 * SairDaMesa or encerrar, which set ub_ExecClose so that the close is let through.
 */
#include "sale/table/ui/TfrmVdMesa.h"

#include "core/ParteAtual.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/model/RegrasLancamento.h"

#include "sale/model/ProdutosTouch.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/finalize/ui/TfrmCredito.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/table/Garcons.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/VisitaMesa.h"
#include "sale/table/ui/ComposicaoMesa.h"
#include "sale/table/ui/TfrmConsGarcom.h"
#include "sale/table/ui/TfrmMenuTransferencia.h"
#include "sale/table/ui/TfrmMesaFechParc.h"
#include "sale/table/ui/TfrmProdutoEspera.h"
#include "kit/Barras.h"
#include "sale/model/TiposVenda.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The mode this screen hands to TmdMesa, VisitaMesa, the composition and the drawer calls. Keeping
// it in one constant makes these calls agree on it.
const QString kModoVdMesa = QStringLiteral("D");

bool ativaVdMesa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

TmdMesa &mesaTeclado()
{
    return TmdMesa::criar();
}

QLabel *legendaVdMesa(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    QLabel *l = PecasTecladoVenda::legenda(pai, texto);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace

// Builds the widgets, then applies the settings, then connects the signals. The last two calls
// write into labels and fields, so they must stay after everything has been created. Locking the
// fields and placing the focus is left to ExibirForm.
TfrmVdMesa::TfrmVdMesa(QWidget *parent) : QDialog(parent)
{
    // A product that composes by itself, reached by a bar code, a sub-product or a loyalty prize,
    // composes here once it is launched.
    mesaTeclado().ComporAutomatico = [this](int produto) { return comporProduto(produto); };
    // The keyboard screen writes its receipt again from the items after the launch.
    mesaTeclado().ComporPasso = [](int produto, bool obrigatorio, int principal, Currency &qtde) {
        QStringList linhas;
        return ComposicaoMesa::ComporNoPasso(mesaTeclado(), {.memCupom = &linhas}, produto, obrigatorio, principal, qtde);
    };
    QVBoxLayout *layout = nullptr;
    QWidget *pnlTitulo = PecasTecladoVenda::iniciarTela(this, QStringLiteral("frmVdMesa"), QStringLiteral("Movimentação de Mesa"), layout);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);

    // The entry panel: table header, waiter, position, product, quantity and the item's values.
    QVBoxLayout *ent = nullptr;
    QWidget *pnlBgLancto = PecasTecladoVenda::painelLancto(this, ent);
    auto *cab = new QGridLayout;
    cab->addWidget(legendaVdMesa(pnlBgLancto, QStringLiteral("Mesa")), 0, 0);
    cab->addWidget(legendaVdMesa(pnlBgLancto, QStringLiteral("Controle")), 0, 1);
    cab->addWidget(legendaVdMesa(pnlBgLancto, QStringLiteral("H. Abertura")), 0, 2);
    lbMesa = PecasTecladoVenda::valor(pnlBgLancto, "lbMesa", 18);
    lbControle = PecasTecladoVenda::valor(pnlBgLancto, "lbControle", 14);
    lbHRAbertura = PecasTecladoVenda::valor(pnlBgLancto, "lbHRAbertura", 14);
    cab->addWidget(lbMesa, 1, 0);
    cab->addWidget(lbControle, 1, 1);
    cab->addWidget(lbHRAbertura, 1, 2);
    lbArea = legendaVdMesa(pnlBgLancto, QStringLiteral("Área:"), "lbArea");
    lblArea = PecasTecladoVenda::valor(pnlBgLancto, "lblArea", 11);
    cab->addWidget(lbArea, 2, 0);
    cab->addWidget(lblArea, 2, 1, 1, 2);
    lbArea->hide();
    lblArea->hide();
    ent->addLayout(cab);

    edMesa = PecasTecladoVenda::campo(pnlBgLancto, "edMesa", 4, QStringLiteral("[0-9]*"), 12);
    edMesa->hide();
    auto *linha = new QGridLayout;
    lbGarcom = legendaVdMesa(pnlBgLancto, QStringLiteral("Garçom"), "lbGarcom");
    lblPosicaoCli = legendaVdMesa(pnlBgLancto, QStringLiteral("Posição"), "lblPosicaoCli");
    auto *lblCodProduto = legendaVdMesa(pnlBgLancto, QStringLiteral("Código do Produto"), "lblCodProduto");
    edGarcom = PecasTecladoVenda::campo(pnlBgLancto, "edGarcom", 4, QStringLiteral("[0-9]*"), 18);
    edtPosicaoCli = PecasTecladoVenda::campo(pnlBgLancto, "edtPosicaoCli", 2, QStringLiteral("[0-9]*"), 18);
    edProduto = PecasTecladoVenda::campo(pnlBgLancto, "edProduto", 15, QStringLiteral("[0-9]*"), 22);
    edGarcom->setFixedWidth(90);
    edtPosicaoCli->setFixedWidth(70);
    linha->addWidget(lbGarcom, 0, 0);
    linha->addWidget(lblPosicaoCli, 0, 1);
    linha->addWidget(lblCodProduto, 0, 2);
    linha->addWidget(edGarcom, 1, 0);
    linha->addWidget(edtPosicaoCli, 1, 1);
    linha->addWidget(edProduto, 1, 2);
    linha->setColumnStretch(2, 1);
    ent->addLayout(linha);
    const PecasTecladoVenda::CamposItem item = PecasTecladoVenda::camposItem(pnlBgLancto, ent);
    lbDescricao = item.lbDescricao;
    edQtde = item.edQtde;
    lbVlrUnitario = item.lbVlrUnitario;
    lbUnidade = item.lbUnidade;

    // The buttons: the function keys' operations.
    PecasTecladoVenda::GradeBotoes grade(pnlBgLancto);
    const auto botao = [&grade](const QString &texto, const char *nome) { return grade.botao(texto, nome); };
    m_botoes[bConsProd] = botao(QStringLiteral("Consultar Produto [F2]"), "btConsProd");
    m_botoes[bConsLancto] = botao(QStringLiteral("Cons. lançamentos [F3]"), "btConsLancto");
    m_botoes[bExcItem] = botao(QStringLiteral("Excluir Item [F4]"), "btExcItem");
    m_botoes[bFinalizar] = botao(QStringLiteral("Finalizar Venda [F5]"), "btFinalizar");
    m_botoes[bCancelar] = botao(QStringLiteral("Cancelar Cupom [F6]"), "btCancelar");
    m_botoes[bTransferencia] = botao(QStringLiteral("Transferência [F7]"), "btTransferencia");
    m_botoes[bAltQtdCli] = botao(QStringLiteral("Quantidade clientes [F8]"), "btAltQtdCli");
    m_botoes[bCredito] = botao(QStringLiteral("Crédito [F9]"), "btCredito");
    m_botoes[bArea] = botao(QStringLiteral("Alterar Área [F10]"), "btnArea");
    m_botoes[bCompor] = botao(QStringLiteral("Compor Produto [F12]"), "btCompor");
    m_botoes[bCombinar] = botao(QStringLiteral("Produto Comb. [ESPAÇO]"), "btCombinar");
    m_botoes[bObservacao] = botao(QStringLiteral("Observação [*]"), "btObservacao");
    m_botoes[bFechParc] = botao(QStringLiteral("Fechamento Parcial [/]"), "btnFechParc");
    btnProducaoMarcha = botao(QStringLiteral("Produção: [EM ESPERA]"), "btnProducaoMarcha");
    btnLiberarProdutosEspera = botao(QStringLiteral("Liberar Produtos Espera"), "btnLiberarProdutosEspera");
    btnProdEspera = botao(QStringLiteral("Exibir Produtos Espera"), "btnProdEspera");
    PecasTecladoVenda::destacarFinalizar(m_botoes[bFinalizar]);
    ent->addWidget(grade.painel());

    // The receipt: its heading, the text image of the table's sale and the totals.
    QWidget *pnlBgTotal = nullptr;
    QWidget *pnlCupom = PecasTecladoVenda::painelCupom(this, "lblCupom", memCupom, pnlBgTotal);
    memCupom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QGridLayout *tot = PecasTecladoVenda::gradeTotais(pnlBgTotal);
    lbSubtotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Subtotal   "), "lbSubtotal", 0);
    lbVlrTotal = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Valor Total   "), "lbVlrTotal", 1);
    lbCredito = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Crédito   "), "lbCredito", 2, &lblLegCredito);
    lblLegCredito->setObjectName(QStringLiteral("lblLegCredito"));
    lbSaldo = PecasTecladoVenda::linhaTotal(tot, QStringLiteral("Saldo Devedor   "), "lbSaldo", 3);
    PecasTecladoVenda::montarCorpo(this, layout, pnlBgLancto, pnlCupom);

    // The settings of the screen.
    TmdMesa &m = mesaTeclado();
    m.bSistemaECF = Untmd::gb_VendMesaFisc;
    // Only the first character of each setting is kept: a stored "Sim" becomes "S", the value
    // tecla compares with for F8.
    m.sCFG_MESAQTDECLI = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLI")).left(1);
    m.sCFG_MESAQTDECLIMOMENTO = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLIMOMENTO")).left(1);
    const bool garcom = ativaVdMesa("CFG_MESGARCOM");
    lbGarcom->setVisible(garcom);
    edGarcom->setVisible(garcom);
    edGarcom->setEnabled(garcom);
    const bool posicao = ativaVdMesa("CFG_MESPOSICAOCLI");
    lblPosicaoCli->setVisible(posicao);
    edtPosicaoCli->setVisible(posicao);
    edtPosicaoCli->setEnabled(posicao);
    // The widgets are hidden once here. HabilitarBotoes tests the same flag again on each call,
    // because ConfigurarBotoes may ask for these buttons whenever the focus moves.
    if (MDConfigFiscal->gb_SISTHMLG) {
        for (QWidget *w : {static_cast<QWidget *>(m_botoes[bCancelar]), static_cast<QWidget *>(m_botoes[bCredito]),
                           static_cast<QWidget *>(lblLegCredito), static_cast<QWidget *>(lbCredito),
                           static_cast<QWidget *>(m_botoes[bFechParc])})
            w->hide();
    }
    // The caption and gs_ItemEspeProd describe one state and must change together. The caption is
    // what AlternarProducao receives to work out the next state, while gs_ItemEspeProd is what
    // lancarItem passes to VisitaMesa::Lancar.
    const VisitaMesa::Producao producao = VisitaMesa::ProducaoInicial();
    btnProducaoMarcha->setEnabled(producao.habilitado);
    btnProducaoMarcha->setText(producao.legenda);
    gs_ItemEspeProd = producao.espera;

    connect(m_botoes[bConsProd], &QPushButton::clicked, this, [this] { consProd(); });
    connect(m_botoes[bConsLancto], &QPushButton::clicked, this, [this] { consLancto(); });
    connect(m_botoes[bExcItem], &QPushButton::clicked, this, [this] { excItem(); });
    connect(m_botoes[bFinalizar], &QPushButton::clicked, this, [this] { finalizar(); });
    connect(m_botoes[bCancelar], &QPushButton::clicked, this, [this] { cancelar(); });
    connect(m_botoes[bTransferencia], &QPushButton::clicked, this, [this] { transferir(); });
    connect(m_botoes[bAltQtdCli], &QPushButton::clicked, this, [this] {
        mesaTeclado().AlterarQtdeCliente(kModoVdMesa);
        restaurarFoco();
    });
    connect(m_botoes[bCredito], &QPushButton::clicked, this, [this] { credito(); });
    connect(m_botoes[bArea], &QPushButton::clicked, this, [this] { area(); });
    connect(m_botoes[bCompor], &QPushButton::clicked, this, [this] {
        if (m_botoes[bCompor]->isEnabled())
            (void)comporProduto(0);
    });
    connect(m_botoes[bCombinar], &QPushButton::clicked, this, [this] {
        // An absent setting reads as 0, and 1 is refused too, since a combination needs at least
        // two products. HabilitarBotoes applies the same limit to the button.
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
            return;
        if (m_combinando)
            return;
        // The flag must stay set until aposComposicao has returned. That call focuses the product
        // field, and entrar may then click this same button when CombinarAoEntrarProduto asks for
        // it. Cleared earlier, the combination could start again from inside its own ending.
        m_combinando = true;
        QStringList linhas;
        (void)ComposicaoMesa::Combinar(mesaTeclado(), {.memCupom = &linhas}); // a refusal was told
        aposComposicao();
        m_combinando = false;
    });
    connect(m_botoes[bObservacao], &QPushButton::clicked, this, [this] { observacao(); });
    connect(m_botoes[bFechParc], &QPushButton::clicked, this, [this] { fechamentoParcial(); });
    connect(btnProducaoMarcha, &QPushButton::clicked, this, [this] {
        const VisitaMesa::Producao p = VisitaMesa::AlternarProducao(btnProducaoMarcha->text());
        btnProducaoMarcha->setText(p.legenda);
        gs_ItemEspeProd = p.espera;
    });
    connect(btnLiberarProdutosEspera, &QPushButton::clicked, this, [] { VisitaMesa::LiberarProdutosEspera(mesaTeclado()); });
    connect(btnProdEspera, &QPushButton::clicked, this, [this] {
        if (MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty())
            TfrmProdutoEspera::ExibirForm(QStringLiteral("N"));
        restaurarFoco();
    });
    connect(memCupom, &QPlainTextEdit::textChanged, this, [this] {
        // Each receipt line is one block, so 15 lines keep the bar off and the 16th allows it.
        // Even then Qt shows it only if the text does not fit.
        memCupom->setVerticalScrollBarPolicy(memCupom->blockCount() >= 16 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    });
    // Only these four fields are filtered. A key pressed with the focus elsewhere, on a button for
    // example, reaches tecla through keyPressEvent instead.
    for (QLineEdit *e : {edGarcom, edtPosicaoCli, edProduto, edQtde})
        e->installEventFilter(this);
    setTabOrder(edGarcom, edtPosicaoCli);
    setTabOrder(edtPosicaoCli, edProduto);
    setTabOrder(edProduto, edQtde);
    limparItem();
    preencherCabecalho();
}

TfrmVdMesa::~TfrmVdMesa()
{
    // The instance is looked up rather than created here, and it may be null. The callbacks have
    // to go because ComporAutomatico holds this window's pointer: a launch from another screen
    // would otherwise call into a destroyed object.
    if (TmdMesa *m = TmdMesa::instancia()) {
        m->ComporAutomatico = nullptr;
        m->ComporPasso = nullptr;
    }
}

bool TfrmVdMesa::Executar()
{
    // The window lives only for this call, so the destructor has already removed its callbacks
    // when the caller goes on. The result is true however the operator left the table.
    TfrmVdMesa frm;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.ExibirForm();
    return true;
}

void TfrmVdMesa::ExibirForm()
{
    ub_ExecClose = false;
    TmdMesa &m = mesaTeclado();
    // In both branches Lancamento comes before focar. entrar looks at the read-only state or at
    // bModoLancto to decide whether to set the buttons, so the opposite order would leave them as
    // they were for the previous mode.
    if (ativaVdMesa("CFG_MESGARCOM")) {
        // The loaded table's last waiter is offered; Enter accepts it.
        if (m.iGAR_CODIGO > 0)
            edGarcom->setText(QString::number(m.iGAR_CODIGO));
        Lancamento(false);
        focar(Garcom);
    } else {
        Lancamento(true);
        focar(posicaoEmUso() ? Posicao : Produto);
    }
    atualizarCupom();
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    exec();
}

// Switches the screen between its two modes. With true the waiter is locked and position, product
// and quantity open; with false it is the reverse. bModoLancto is stored in the shared module,
// where entrar, tecla and lancarItem consult it. When waiters are not in use the waiter field is
// left alone, as the constructor has hidden and disabled it.
void TfrmVdMesa::Lancamento(bool Habilitar)
{
    mesaTeclado().bModoLancto = Habilitar;
    edMesa->setReadOnly(Habilitar);
    if (ativaVdMesa("CFG_MESGARCOM")) {
        edGarcom->setReadOnly(Habilitar);
        edGarcom->setFocusPolicy(Habilitar ? Qt::NoFocus : Qt::StrongFocus);
    }
    for (QLineEdit *e : {edtPosicaoCli, edProduto, edQtde}) {
        e->setReadOnly(!Habilitar);
        e->setFocusPolicy(Habilitar ? Qt::StrongFocus : Qt::NoFocus);
    }
}

bool TfrmVdMesa::posicaoEmUso() const
{
    // isHidden is used instead of isVisible because this is asked before exec shows the window.
    // isVisible would be false until then, and the first focus would skip the position.
    return ativaVdMesa("CFG_MESPOSICAOCLI") && edtPosicaoCli->isEnabled() && !edtPosicaoCli->isHidden();
}

void TfrmVdMesa::HabilitarBotoes(const std::array<bool, QtdeBotoes> &flags)
{
    // The requested flags are only narrowed here: a setting can switch a button off but never on.
    // Callers may therefore ask for everything, as the product field does, and still respect the
    // configuration.
    std::array<bool, QtdeBotoes> f = flags;
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    f[bFinalizar] = f[bFinalizar] && !MDIdentity->bPDV_MESNAOPERMITIRFECHPARCIAL;
    f[bCancelar] = f[bCancelar] && !homologacao;
    f[bCredito] = f[bCredito] && !homologacao;
    f[bCombinar] = f[bCombinar] && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1;
    f[bCompor] = f[bCompor] && ativaVdMesa("CFG_COMPORPRODUTO");
    f[bArea] = f[bArea] && ativaVdMesa("CFG_MESAREA");
    for (int i = 0; i < QtdeBotoes; ++i)
        m_botoes[size_t(i)]->setEnabled(f[size_t(i)]);
    if (homologacao) {
        btnProdEspera->setEnabled(false);
        btnProdEspera->hide();
        m_botoes[bArea]->setEnabled(false);
        m_botoes[bArea]->hide();
    }
}

// Chooses the buttons by the focused field, so the focus must already have moved when this runs.
// In the waiter and product fields without an open sale, and with the focus on another widget, it
// returns early and the buttons keep their previous state. The tags set on the way tell consProd
// whether to search waiters (1) or products (2), and observacao whether to use the item dialog (1)
// or the note of the item being typed (2).
void TfrmVdMesa::ConfigurarBotoes()
{
    const TmdMesa &m = mesaTeclado();
    std::array<bool, QtdeBotoes> f{};
    const auto ligar = [&f](std::initializer_list<Botao> bs) {
        for (Botao b : bs)
            f[b] = true;
    };
    const bool comTotal = m.vTotBruto > Currency();
    if (focusWidget() == edMesa) {
        // nothing on
    } else if (focusWidget() == edGarcom) {
        m_botoes[bConsProd]->setText(QStringLiteral("Consultar Garçom [F2]"));
        m_botoes[bConsProd]->setProperty("tag", 1);
        if (!m.bVendaAberta)
            return;
        if (comTotal)
            ligar({bConsProd, bFinalizar, bCancelar, bTransferencia, bAltQtdCli, bCredito, bArea, bFechParc});
        else
            ligar({bConsProd, bCancelar, bAltQtdCli, bCredito, bArea});
    } else if (focusWidget() == edtPosicaoCli) {
        ligar({bConsLancto, bExcItem, bFinalizar, bCancelar, bTransferencia, bAltQtdCli, bCredito, bArea, bFechParc});
    } else if (focusWidget() == edProduto) {
        m_botoes[bConsProd]->setText(QStringLiteral("Consultar Produto [F2]"));
        m_botoes[bConsProd]->setProperty("tag", 2);
        m_botoes[bObservacao]->setProperty("tag", 1);
        if (!m.bVendaAberta)
            return;
        // Items with a zero total still count: a sale holding a single item priced 0,00 gets the
        // full set of buttons. Without items or total, those that act on launched items stay off,
        // and under gb_SISTHMLG closing and partial closing are added back.
        const bool itens = MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty();
        if (comTotal || itens) {
            f.fill(true);
        } else {
            ligar({bConsProd, bCancelar, bAltQtdCli, bCredito, bCombinar, bCompor, bArea});
            if (MDConfigFiscal->gb_SISTHMLG)
                ligar({bFinalizar, bFechParc});
        }
    } else if (focusWidget() == edQtde) {
        m_botoes[bObservacao]->setProperty("tag", 2);
        ligar({bObservacao});
    } else {
        return;
    }
    HabilitarBotoes(f);
}

// Moves the focus and then runs the field's enter operation explicitly, since eventFilter runs it
// only for focus changes that entradaPeloOperador accepts. setFocus has to come first because
// ConfigurarBotoes asks focusWidget which field is current. Nenhum does nothing.
void TfrmVdMesa::focar(Campo c)
{
    QLineEdit *e = c == Produto ? edProduto : c == Qtde ? edQtde : c == Garcom ? edGarcom : c == Posicao ? edtPosicaoCli : nullptr;
    if (!e)
        return;
    e->setFocus(Qt::OtherFocusReason);
    entrar(c);
}

// The enter operation of a field (also run when the focus is moved to it by the screen).
void TfrmVdMesa::entrar(Campo c)
{
    TmdMesa &m = mesaTeclado();
    switch (c) {
    case Garcom:
        if (!edGarcom->isReadOnly())
            ConfigurarBotoes();
        m_ultimo = Garcom;
        break;
    case Posicao:
        if (m.bModoLancto)
            ConfigurarBotoes();
        m_ultimo = Posicao;
        break;
    case Produto:
        if (m.bModoLancto) {
            // With positions in use, the product field cannot be entered while the position is
            // empty. The focus goes back, and the early return keeps m_ultimo at Posicao, so a
            // later restaurarFoco does not land on the product.
            if (posicaoEmUso() && edtPosicaoCli->text().trimmed().isEmpty()) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a posição do cliente na mesa."));
                edtPosicaoCli->setFocus(Qt::OtherFocusReason);
                entrar(Posicao);
                return;
            }
            // Set before the click because the combination ends in aposComposicao, which picks the
            // next field from m_ultimo. With Posicao still there the operator would be sent back
            // to the position. ConfigurarBotoes follows the click, as the combination may have
            // changed the items and the total. On a disabled button click() does nothing.
            m_ultimo = Produto;
            if (!m_combinando && VisitaMesa::CombinarAoEntrarProduto(m))
                m_botoes[bCombinar]->click();
            ConfigurarBotoes();
        }
        m_ultimo = Produto;
        break;
    case Qtde:
        if (m.bModoLancto)
            ConfigurarBotoes();
        m_ultimo = Qtde;
        break;
    case Nenhum:
        break;
    }
}

// Returns to the last field entered after a dialog or a button took the focus. The product is the
// fallback, both when no field was entered yet and when the position is no longer usable.
void TfrmVdMesa::restaurarFoco()
{
    if (m_ultimo == Posicao && !posicaoEmUso())
        focar(Produto);
    else
        focar(m_ultimo == Nenhum ? Produto : m_ultimo);
}

void TfrmVdMesa::preencherCabecalho()
{
    const TmdMesa &m = mesaTeclado();
    const bool area = ativaVdMesa("CFG_MESAREA");
    const bool expandida = area && ativaVdMesa("CFG_MESAREAEXPANDIDA");
    QString mesa = m.iMES_CODIGO > 0 ? QString::number(m.iMES_CODIGO) : QString();
    // Without the expanded area, the table label carries the first two letters of the area: table
    // 12 in "Varanda" shows "12 Va". In the expanded layout the number stands alone and the full
    // area gets its own line.
    if (area && !expandida && !m.sMESA_AREA.trimmed().isEmpty())
        mesa = (mesa + QLatin1Char(' ') + m.sMESA_AREA.left(2)).trimmed();
    lbMesa->setText(mesa);
    edMesa->setText(m.iMES_CODIGO > 0 ? QString::number(m.iMES_CODIGO) : QString());
    lbArea->setVisible(expandida);
    lblArea->setVisible(expandida);
    lblArea->setText(expandida ? m.sMESA_AREA : QString());
    lbControle->setText(m.iVME_CONTROLE > 0 ? QString::number(m.iVME_CONTROLE) : QString());
    lbHRAbertura->setText(m.dtVME_HRABERTURA.isValid() ? m.dtVME_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    // The table's stored position is offered only into an empty field, so what the operator typed
    // is not overwritten. A table that was just opened gets no proposal.
    if (posicaoEmUso() && m.iPosicaoCli > 0 && edtPosicaoCli->text().isEmpty() && m.bVendaAberta && !m.bAbriuMesa)
        edtPosicaoCli->setText(QString::number(m.iPosicaoCli));
    mostrarTotais();
}

// Shows the module's figures without recalculating the items, so vTotBruto and vCredito must be up
// to date before the call. A total of 50,00 with 20,00 of credit gives a balance of 30,00. The
// balance is not held at zero: a credit above the total goes to ValorTela as a negative amount.
void TfrmVdMesa::mostrarTotais()
{
    const TmdMesa &m = mesaTeclado();
    lbVlrTotal->setText(VisitaMesa::ValorTela(m.vTotBruto));
    lbCredito->setText(VisitaMesa::ValorTela(m.vCredito));
    lbSaldo->setText(VisitaMesa::ValorTela(m.vTotBruto - m.vCredito));
}

// The receipt text written again from the loaded sale.
// "Compor Produto [F12]" (0: the product chosen on the composition screen) or a product composed
// when sold; the quantity proposed for the next launch goes with it. True when the composition was
// confirmed; with the button disabled (composition switched off), false and nothing else happens:
// no dialog, no focus moved, and a product that composes by itself is not launched.
bool TfrmVdMesa::comporProduto(int produto)
{
    if (!m_botoes[bCompor]->isEnabled())
        return false;
    edProduto->clear();
    TmdMesa &m = mesaTeclado();
    // A pending quantity of 3 is proposed as 3; zero or less becomes 1. It returns to 1 only when
    // the composition is confirmed, so after a cancelled one the typed quantity still serves the
    // next try.
    Currency q = m.rQtdeAux > Currency() ? m.rQtdeAux : Currency(1);
    QStringList linhas;
    const bool composto = ComposicaoMesa::Compor(m, {.memCupom = &linhas}, kModoVdMesa, q, produto);
    if (composto)
        m.rQtdeAux = Currency(1);
    aposComposicao();
    return composto;
}

// Common ending of a composition and of a combination, confirmed or not. The focus is placed last
// because entrar sets the buttons from the items and the total left by the steps before.
void TfrmVdMesa::aposComposicao()
{
    limparItem();
    atualizarCupom();
    focar(m_ultimo == Posicao && posicaoEmUso() ? Posicao : Produto);
}

// Rebuilds the whole receipt, so text that finalizar, cancelar or transferir put there is lost on
// the next call. Without an open sale or an active item set it becomes blank. Moving the cursor to
// the end scrolls to the newest line.
void TfrmVdMesa::atualizarCupom()
{
    const TmdMesa &m = mesaTeclado();
    QStringList linhas;
    if (m.bVendaAberta && m.iVEN_CONTROLE > 0 && MDVenda->cdsVendaItem.Active()) {
        int numero = m.iVIT_NUMLANCTO, numeroF = m.iVIT_NUMLANCTOF; // the module keeps its own numbers
        MDVenda->MostrarLanctos(m.iVEN_CONTROLE, linhas, numero, numeroF, true);
    }
    memCupom->setPlainText(linhas.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
    mostrarTotais();
}

// Clears the item being typed, in the fields and in the module. m_produtoCarregado going false
// makes lancarItem refuse until another product is loaded. iPNI_NIVEL returns to 0 so that a level
// picked in the product search is not applied to the next typed code. The pending quantity
// rQtdeAux is left alone, as it belongs to the next launch.
void TfrmVdMesa::limparItem()
{
    m_produtoCarregado = false;
    edProduto->clear();
    edQtde->clear();
    lbDescricao->clear();
    lbUnidade->clear();
    lbVlrUnitario->setText(VisitaMesa::ValorTela(Currency()).trimmed());
    lbSubtotal->setText(QStringLiteral("0,00"));
    mesaTeclado().iPNI_NIVEL = 0;
}

// Enter on the waiter field. Text that is not a number, an empty field included, clears both the
// field and the module's waiter. A number that is not registered keeps the typed text, and the
// module keeps the waiter it had. Once accepted, launch mode is switched on before the focus
// moves, because entrar sets the buttons for position and product only in that mode.
void TfrmVdMesa::aceitarGarcom()
{
    if (edGarcom->isReadOnly())
        return;
    TmdMesa &m = mesaTeclado();
    bool numero = false;
    const int codigo = edGarcom->text().trimmed().toInt(&numero);
    if (!numero) {
        m.iGAR_CODIGO = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Garçom inválido."));
        edGarcom->clear();
        focar(Garcom);
        return;
    }
    if (!Garcons::ConsultarGarcom(codigo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("GARÇOM NÃO CADASTRADO"));
        focar(Garcom);
        return;
    }
    m.iGAR_CODIGO = codigo;
    Lancamento(true);
    focar(posicaoEmUso() ? Posicao : Produto);
}

// Enter on the position field. The field takes two digits, so accepted positions run from 1 to 99,
// while "0" and "00" get the second message. The product is focused only after the value is
// stored.
void TfrmVdMesa::confirmarPosicao()
{
    const QString texto = edtPosicaoCli->text().trimmed();
    if (texto.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a posição do cliente na mesa."));
        focar(Posicao);
        return;
    }
    if (texto.toInt() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Posição do cliente na mesa deve ser maior que zero."));
        focar(Posicao);
        return;
    }
    mesaTeclado().iPosicaoCli = texto.toInt();
    focar(Produto);
}

// Looks the typed code up and shows the product; the quantity field comes next (a scale label
// launches at once with its weight).
void TfrmVdMesa::consultarProduto()
{
    MDVenda->InicVariRestProd();
    // The code is kept as text because the field takes up to 15 digits and may hold a bar code. A
    // 13-digit code does not fit an int, so toInt gives 0 in the composition test below, while
    // CarregarProduto receives the full text.
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    // A product that opens its composition when sold is launched by the composition screen.
    if (Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        (void)comporProduto(codigo.toInt());
        return;
    }
    TmdMesa &m = mesaTeclado();
    Currency q = m.rQtdeAux > Currency() ? m.rQtdeAux : Currency(1);
    if (!m.CarregarProduto(codigo, kModoVdMesa, q, m.iPNI_NIVEL, false)) {
        edProduto->clear();
        focar(Produto);
        return;
    }
    // A bar code is replaced by the product code it was resolved to, so the check of the touch
    // groups works on the same code whichever way the product was entered.
    edProduto->setText(QString::number(m.iPRO_CODIGO));
    // A product of a special-function touch group, by its code or a bar code naming it, is reached
    // through its group only.
    if (ProdutosTouch::RecusarPorCodigo(edProduto->text())) {
        focar(Produto);
        return;
    }
    // The table's launch rules (invoice check, the table's hours, accompaniment, tax code); the
    // scale is read once the product is shown.
    const bool etiqueta = m.bEtiqueta;
    const RegrasLancamento regras = LancamentoTela::RegrasDaTela(CaminhoLancamento::MesaTeclado).Entrada;
    if (!LancamentoTela::AplicarTeclado(m, regras)) {
        edProduto->selectAll();
        focar(Produto);
        return;
    }
    // Set only after the lookup, the group check and the launch rules have passed, since
    // lancarItem relies on it. The note is emptied below so that the text written for the previous
    // item does not go out with this one.
    m_produtoCarregado = true;
    lbSubtotal->clear();
    m.sVIT_OBSERVACAO.clear();
    const PecasTecladoVenda::CamposItem campos{lbDescricao, edQtde, lbVlrUnitario, lbUnidade};
    PecasTecladoVenda::mostrarProduto(campos, {m.sPRO_DESCRICAO, m.sPNI_DESCRICAO, m.sPRO_UNIDADE, m.vPNI_VALOR, m.bPRO_BALANCA, q, etiqueta});
    // The quantity gets the focus before seguirProduto runs. That call may launch the item at once
    // through lancarItem, which ends on the product field; moving the focus afterwards would leave
    // the operator in an emptied quantity field.
    focar(Qtde);
    edQtde->selectAll();
    // A scale product not read from its label takes the scale's reading; without one the weight
    // is typed (which asks for the manual-weight authorisation).
    Currency peso;
    if (!etiqueta)
        (void)LancamentoTela::LerBalanca(m, regras, peso);
    PecasTecladoVenda::seguirProduto(campos, this, etiqueta, peso, [this] { lancarItem(); });
}

// Launches the loaded product with the typed quantity. An empty quantity is ignored without a
// message, and a missing product sends the operator back to its field. A quantity that cannot be
// read is cleared, while one the table's rules refuse stays selected for correction. Once
// VisitaMesa::Lancar has been tried the entry is cleared whatever the result, and the receipt
// shows what was stored.
void TfrmVdMesa::lancarItem()
{
    TmdMesa &m = mesaTeclado();
    if (!m.bModoLancto || edQtde->text().trimmed().isEmpty())
        return;
    if (!m_produtoCarregado || edProduto->text().trimmed().isEmpty()) {
        focar(Produto);
        return;
    }
    Currency q;
    if (!MDVenda->ValidarQtdeLancto(q, edQtde->text().trimmed())) {
        edQtde->clear();
        focar(Qtde);
        return;
    }
    if (!VisitaMesa::ValidarQtde(m, CaminhoLancamento::MesaTeclado, q)) {
        edQtde->selectAll();
        focar(Qtde);
        return;
    }
    // The position is read again at launch, so a change made in the field without pressing Enter
    // there still goes with the item.
    if (posicaoEmUso())
        m.iPosicaoCli = edtPosicaoCli->text().trimmed().toInt();
    // Worked out before the launch, while vPNI_VALOR still belongs to this product, and shown
    // after limparItem, which sets the label to 0,00. Three units at 4,50 show 13,50.
    const Currency subtotal = Untfuncoes::ArredondarProduto({q, m.vPNI_VALOR}, 2);
    if (VisitaMesa::Lancar(m, LancamentoTela::RegrasDaTela(CaminhoLancamento::MesaTeclado).Regras, kModoVdMesa, q, gs_ItemEspeProd)) {
        limparItem();
        lbSubtotal->setText(subtotal.format(QStringLiteral("###,###,##0.00")).trimmed());
    } else {
        limparItem();
    }
    // A pending quantity serves one launch only, accepted or refused; the next product starts
    // again from 1.
    m.rQtdeAux = Currency(1);
    atualizarCupom();
    focar(Produto);
}

// F2 serves two searches, chosen by the tag ConfigurarBotoes left for the focused field. A waiter
// picked from the list passes through aceitarGarcom just as if typed and confirmed with Enter, so
// the same checks apply. Cancelling either search returns to the field it started from.
void TfrmVdMesa::consProd()
{
    if (!m_botoes[bConsProd]->isEnabled())
        return;
    if (m_botoes[bConsProd]->property("tag").toInt() == 1) {
        int codigo = 0;
        if (!TfrmConsGarcom::ExibirForm(codigo, 3) || codigo < 1) {
            focar(Garcom);
            return;
        }
        edGarcom->setText(QString::number(codigo));
        focar(Garcom);
        aceitarGarcom();
        return;
    }
    int produto = 0, nivel = 0;
    const std::optional<bool> r = chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto,
                                                 {true, QStringLiteral("A consulta de produtos")}, produto, nivel,
                                                 FiltroConsProduto::Venda(tvMesa));
    // A dialog that gave no answer counts as a refusal, and a product without a valid level is not
    // taken either.
    if (!r.value_or(false) || produto <= 0 || nivel <= 0) {
        focar(Produto);
        return;
    }
    edProduto->setText(QString::number(produto));
    TmdMesa &m = mesaTeclado();
    m.iPRO_CODIGO = produto;
    // The chosen level has to be in the module before consultarProduto, which hands it to
    // CarregarProduto; a typed code goes there with the 0 left by limparItem.
    m.iPNI_NIVEL = nivel;
    focar(Produto);
    consultarProduto();
}

void TfrmVdMesa::consLancto()
{
    (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ConsLancto, {true, QStringLiteral("A consulta de lançamentos")},
                         mesaTeclado().iVEN_CONTROLE);
    if (m_ultimo == Produto || (m_ultimo == Posicao && posicaoEmUso()))
        focar(m_ultimo);
}

void TfrmVdMesa::excItem()
{
    if (!m_botoes[bExcItem]->isEnabled())
        return;
    // The button stays enabled under this setting, so the operator gets the reason instead of a
    // key that does nothing.
    if (ativaVdMesa("CFG_MESNAOPERMITIREXCITEM")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de ítem."));
        return;
    }
    TmdMesa &m = mesaTeclado();
    const bool fiscalRestaurante = m.bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF);
    QStringList linhas;
    const std::optional<bool> r = chamarOuAvisar(DialogosTecladoVenda::instancia().ExcItem,
                                                 {true, QStringLiteral("A exclusão de itens")}, m.iVEN_CONTROLE, true, linhas,
                                                 fiscalRestaurante);
    // Only a confirmed removal marks the table as changed. The total is taken again from the
    // remaining items, and the receipt is redrawn last so that it shows the result of the combo
    // check as well.
    if (r.value_or(false)) {
        m.bAlterado = true;
        limparItem();
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
        VerificarCombosAutomaticos(false);
        atualizarCupom();
    }
    focar(m_ultimo == Posicao && posicaoEmUso() ? Posicao : Produto);
}

void TfrmVdMesa::finalizar()
{
    if (!m_botoes[bFinalizar]->isEnabled())
        return;
    // The receipt ends with the conference's block once the conference is stored.
    QStringList cupom;
    // Splitting an empty text gives a list with one empty line, so an empty receipt is left as an
    // empty list for the conference to add to.
    if (!memCupom->toPlainText().isEmpty())
        cupom = memCupom->toPlainText().split(QLatin1Char('\n'));
    // On a refusal the lines in the local list are dropped and the receipt is rebuilt from the
    // sale; the window stays open.
    if (!VisitaMesa::Conferir(mesaTeclado(), kModoVdMesa, &cupom)) {
        atualizarCupom();
        return;
    }
    memCupom->setPlainText(cupom.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
    encerrar();
}

void TfrmVdMesa::cancelar()
{
    if (!m_botoes[bCancelar]->isEnabled())
        return;
    // The receipt takes a line per item the restaurant printer cancelled, and the table's
    // cancellation; a refusal shows what is left.
    QStringList cupom = memCupom->toPlainText().split(QLatin1Char('\n'));
    const bool cancelada = VisitaMesa::Cancelar(mesaTeclado(), kModoVdMesa, &cupom);
    memCupom->setPlainText(cupom.join(QLatin1Char('\n')));
    memCupom->moveCursor(QTextCursor::End);
    // Only the totals are refreshed here. Calling atualizarCupom would rebuild the text and wipe
    // the lines Cancelar has just added.
    if (!cancelada) {
        mostrarTotais();
        restaurarFoco();
        return;
    }
    encerrar();
}

void TfrmVdMesa::credito()
{
    if (!m_botoes[bCredito]->isEnabled())
        return;
    TmdMesa &m = mesaTeclado();
    // The dialog edits a copy, so leaving it without confirming keeps the table's credit and does
    // not mark the table as changed.
    Currency credito = m.vCredito;
    if (TfrmCredito::ExibirForm(m.vTotBruto, credito)) {
        m.vCredito = credito;
        m.bAlterado = true;
        mostrarTotais();
    }
    restaurarFoco();
}

void TfrmVdMesa::area()
{
    if (!m_botoes[bArea]->isEnabled() || !ativaVdMesa("CFG_MESAREA"))
        return;
    mesaTeclado().AlterarArea(kModoVdMesa, true);
    preencherCabecalho();
    if (m_ultimo != Qtde)
        restaurarFoco();
}

void TfrmVdMesa::observacao()
{
    if (!m_botoes[bObservacao]->isEnabled())
        return;
    // With tag 2 the note belongs to the item still being typed: it waits in sVIT_OBSERVACAO for
    // the launch, and consultarProduto empties it when the next product is loaded. The other
    // branch opens the item dialog and then redraws the receipt.
    if (m_botoes[bObservacao]->property("tag").toInt() == 2) {
        TmdMesa &m = mesaTeclado();
        QString obs = m.sVIT_OBSERVACAO;
        if (chamarOuAvisar(DialogosTecladoVenda::instancia().Observacao, {true, QStringLiteral("A observação")}, obs).value_or(false))
            m.sVIT_OBSERVACAO = obs;
    } else {
        (void)chamarOuAvisar(DialogosTecladoVenda::instancia().ObsItem, {true, QStringLiteral("A observação")});
        atualizarCupom();
    }
}

// "Transferência": the table or items to another table through the transfer menu. A table transfer
// writes its text over the receipt; after any move (or a refused one that had stored the visit)
// the table was released and the screen closes without leaving it again.
void TfrmVdMesa::transferir()
{
    if (!MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty())
        return;
    MDVenda->VO.Limpar();
    // The menu works on a copy of the receipt. It goes back to the screen only when
    // AposTransferencia reports that the visit is over; otherwise the shown text stays untouched.
    QStringList cupom = memCupom->toPlainText().split(QLatin1Char('\n'));
    const int resposta = TfrmMenuTransferencia::ExibirForm(false, nullptr, &cupom);
    setProperty("Tag", resposta);
    if (VisitaMesa::AposTransferencia(mesaTeclado(), kModoVdMesa, resposta)) {
        memCupom->setPlainText(cupom.join(QLatin1Char('\n')));
        encerrar();
        return;
    }
    restaurarFoco();
}

// "Fechamento Parcial": the partial-closing window over this table. The screen closes when the
// whole table was paid there; otherwise it shows what is left and launches on, the waiter being
// the last one who launched.
void TfrmVdMesa::fechamentoParcial()
{
    TmdMesa &m = mesaTeclado();
    if (VisitaMesa::AposFechamentoParcial(m, TfrmMesaFechParc::ExibirMesaCarregada(false))) {
        encerrar();
        return;
    }
    // Launch mode is switched on directly, without asking for the waiter again. When UltimoGarcom
    // finds none, the waiter field keeps the text it had.
    limparItem();
    Lancamento(true);
    preencherCabecalho();
    atualizarCupom();
    m.iGAR_CODIGO = MDVenda->UltimoGarcom(m.dDataVenda, m.iVEN_CONTROLE);
    if (m.iGAR_CODIGO > 0)
        edGarcom->setText(QString::number(m.iGAR_CODIGO));
    focar(Produto);
}

// Goes back to choosing the waiter, with the table still open. Lancamento(false) must come before
// focar, because entrar sets the waiter's buttons only when that field is not read-only.
void TfrmVdMesa::SelecionarGarcom()
{
    edProduto->clear();
    Lancamento(false);
    focar(Garcom);
}

void TfrmVdMesa::SairDaMesa()
{
    // An untouched table whose conference stopped after setting the sale awaiting payment (a
    // credit above the amount) is not left: the operator launches the rest or takes the credit
    // back, and only then leaves (Esc, Alt+F4 and the title bar alike).
    if (const TmdMesa &m = mesaTeclado(); m.bVendaAberta && !m.bAlterado && m.sVEN_SITUACAO != QLatin1String("A"))
        return;
    // With the flag set, this class's own reject() does nothing, which is why the base version is
    // called by name below to close the window. VisitaMesa::Sair runs before it, while the table
    // is still loaded.
    ub_ExecClose = true;
    VisitaMesa::Sair(mesaTeclado(), kModoVdMesa);
    memCupom->clear();
    edProduto->clear();
    MDIdentity->gb_GerouHoraAberVend = false;
    QDialog::reject();
}

// Ending for a visit already settled by a conference, a cancellation, a transfer or a full
// payment. Unlike SairDaMesa it does not call VisitaMesa::Sair; it only resets the module for the
// next sale. The flag is set before done so that a close event arriving from here on is accepted.
void TfrmVdMesa::encerrar()
{
    edProduto->clear();
    edGarcom->clear();
    Lancamento(false);
    ub_ExecClose = true;
    mesaTeclado().InicializarVenda(kModoVdMesa);
    MDIdentity->gb_GerouHoraAberVend = false;
    done(QDialog::Accepted);
}

// Esc by the focused field: back from the quantity to the product, from the product to the
// position, then to the waiter or out of the table.
void TfrmVdMesa::esc()
{
    // With positions and waiters both in use, leaving from the quantity takes four presses:
    // product, position, waiter, out. With neither it takes two. Each step tests the field that
    // has the focus, so one press never skips a stage.
    if (focusWidget() == edQtde) {
        limparItem();
        focar(Produto);
        return;
    }
    if (focusWidget() == edProduto && posicaoEmUso()) {
        focar(Posicao);
        return;
    }
    if ((focusWidget() == edProduto || focusWidget() == edtPosicaoCli) && ativaVdMesa("CFG_MESGARCOM")) {
        SelecionarGarcom();
        return;
    }
    SairDaMesa();
}

// QDialog's own cancel route is led through SairDaMesa, so the table is released or the exit
// refused there. Once the window is ending there is nothing left to do.
void TfrmVdMesa::reject()
{
    if (!ub_ExecClose)
        SairDaMesa();
}

// The title bar's close button: refused while the sale holds unsaved items.
void TfrmVdMesa::closeEvent(QCloseEvent *e)
{
    // Ignored from the start, so each path that does not accept it keeps the window open,
    // including a refusal inside SairDaMesa. When SairDaMesa does leave, it closes the dialog
    // itself and does not need this event.
    e->ignore();
    if (ub_ExecClose) {
        e->accept();
        return;
    }
    if (mesaTeclado().bAlterado && MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento."));
        return;
    }
    SairDaMesa();
}

// Maps a key to its operation and tells the caller whether it was consumed. A shortcut whose
// conditions fail still returns true, so that '/', '*' or a space does not end up as text in a
// field. False lets the key go on to the widget, as happens with digits.
bool TfrmVdMesa::tecla(int key, Qt::KeyboardModifiers mod)
{
    // Keys of the numeric pad carry this flag. Left in, '/', '*' and '+' typed there would not
    // count as pressed without modifiers, and the switch below would not be reached.
    mod.setFlag(Qt::KeypadModifier, false);
    const bool alt = mod == Qt::AltModifier, ctrl = mod == Qt::ControlModifier, nenhum = mod == Qt::NoModifier;
    const TmdMesa &m = mesaTeclado();
    const bool noProduto = focusWidget() == edProduto, noGarcom = focusWidget() == edGarcom, naPosicao = focusWidget() == edtPosicaoCli;
    const bool aberta = m.bVendaAberta;
    const bool comTotal = m.vTotBruto > Currency();
    QPushButton *b = nullptr;
    if (alt && key == Qt::Key_G) {
        Untfuncoes::AbrirGaveta(kModoVdMesa, false);
        return true;
    }
    if (alt && key == Qt::Key_F4) {
        SairDaMesa();
        return true;
    }
    if (ctrl && key == Qt::Key_F4) {
        if ((noProduto && m.bModoLancto) || (noGarcom && !m.bModoLancto))
            consProd();
        return true;
    }
    if (!nenhum)
        return false;
    // The quantity field is left out on purpose of these operations: while an item is being typed,
    // cancelling, transferring, credit and area do not answer to their keys.
    const bool campoVenda = (noProduto || noGarcom || naPosicao) && aberta;
    switch (key) {
    case Qt::Key_F1:
    case Qt::Key_F5:
        // No condition on field or sale is needed here, as finalizar tests its button, which
        // ConfigurarBotoes keeps in step with both.
        finalizar();
        return true;
    case Qt::Key_F2:
        if ((noProduto && m.bModoLancto) || (noGarcom && !m.bModoLancto))
            consProd();
        return true;
    case Qt::Key_F3:
        if ((noProduto || naPosicao) && aberta && comTotal && m_botoes[bConsLancto]->isEnabled())
            consLancto();
        return true;
    case Qt::Key_F4:
        if ((noProduto || naPosicao) && aberta && comTotal)
            excItem();
        return true;
    case Qt::Key_F6:
        if (campoVenda)
            cancelar();
        return true;
    case Qt::Key_F7:
        // Cases that set b share the click at the end, so they run the same handler as the mouse.
        b = campoVenda && comTotal ? m_botoes[bTransferencia] : nullptr;
        break;
    case Qt::Key_F8:
        b = campoVenda && m.sCFG_MESAQTDECLI.toUpper() == QLatin1String("S") ? m_botoes[bAltQtdCli] : nullptr;
        break;
    case Qt::Key_F9:
        if (campoVenda)
            credito();
        return true;
    case Qt::Key_F10:
        if (campoVenda)
            area();
        return true;
    case Qt::Key_F11:
        btnProdEspera->click();
        return true;
    case Qt::Key_F12:
        b = noProduto && aberta ? m_botoes[bCompor] : nullptr;
        break;
    case Qt::Key_Asterisk:
        if ((noProduto && aberta) || focusWidget() == edQtde)
            observacao();
        return true;
    case Qt::Key_Plus:
        if (noProduto) {
            // The dialog works on a copy, and only a confirmed value becomes the pending quantity.
            // Entering 3 here and then a product code loads that product with 3; lancarItem puts
            // the value back to 1.
            Currency q = mesaTeclado().rQtdeAux;
            if (chamarOuAvisar(DialogosTecladoVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, q)
                    .value_or(false)) {
                mesaTeclado().rQtdeAux = q;
                edQtde->setText(q.format(QStringLiteral("0.###")));
            }
        }
        return true;
    case Qt::Key_Space:
        b = noProduto ? m_botoes[bCombinar] : nullptr;
        break;
    case Qt::Key_Slash:
        b = noProduto ? m_botoes[bFechParc] : nullptr;
        break;
    case Qt::Key_Escape:
        esc();
        return true;
    default:
        return false;
    }
    if (b && b->isEnabled())
        b->click();
    return true;
}

bool TfrmVdMesa::eventFilter(QObject *o, QEvent *e)
{
    // Focus changes are observed but not consumed, since the field needs the event itself. Only an
    // entry made by the operator runs entrar here; focar runs it for the moves the screen makes.
    if (e->type() == QEvent::FocusIn) {
        if (PecasTecladoVenda::entradaPeloOperador(e))
            entrar(o == edProduto ? Produto : o == edQtde ? Qtde : o == edGarcom ? Garcom : Posicao);
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // While one key is still being handled, further presses are swallowed. A second Enter during a
    // launch therefore does not start another one.
    if (m_tecla.ocupada())
        return true;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // A weight typed for a product sold by weight may need a supervisor (once per sale).
    if (o == edQtde && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9 && m_produtoCarregado && mesaTeclado().bPRO_BALANCA
        && !DigitoQuantidadePermitido(RegrasDoCaminho(CaminhoLancamento::MesaTeclado), mesaTeclado().iPRO_CODIGO))
        return true;
    // Each Enter goes to the step of the field it was pressed in. Other keys are offered to tecla,
    // and those it does not take reach the field as ordinary text.
    const bool tratada = m_tecla.tratar([&] {
        // Space, '*', '+' and '/' are the product field's keys, never its text.
        if (!enter)
            return tecla(k->key(), k->modifiers());
        if (o == edGarcom)
            aceitarGarcom();
        else if (o == edtPosicaoCli)
            confirmarPosicao();
        else if (o == edProduto)
            consultarProduto();
        else if (o == edQtde)
            lancarItem();
        return true;
    });
    return tratada || QDialog::eventFilter(o, e);
}

// Receives keys the filtered fields did not consume, such as those pressed with the focus on a
// button. A plain Esc is taken by tecla and follows the stages of esc(), so it does not reach
// QDialog's own handling here.
void TfrmVdMesa::keyPressEvent(QKeyEvent *e)
{
    if (!m_tecla.tratar([&] { return tecla(e->key(), e->modifiers()); }))
        QDialog::keyPressEvent(e);
}
