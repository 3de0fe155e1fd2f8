/*
 * Runs the weighing station's full-screen dialog over an AutoAtendimentoCartao, which holds the
 * card, the amounts and the rules. Enter in the card field and "Sim" on the closing panel each
 * call one operation there, and the Resultado it returns goes through aplicar, which picks the
 * panel, copies the texts and shows any message. mostrarCartao is the common way back to the card
 * field and tells the rules to drop leftover work. The dialog ends only after a successful login
 * in voltarMenu. The menu registration wraps the card sale's button, so weighing stations open
 * this screen and other terminals keep their previous behaviour.
 */
#include "sale/selfservice/ui/TfrmAutoAtendimento.h"

#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TiposVenda.h"
#include "sale/selfservice/AutoAtendimentoCartao.h"
#include "sale/selfservice/TelasAutoAtendimento.h"
#include "kit/Barras.h"
#include "kit/MenuPrincipal.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

// Passed to esperar by aplicar; zero or less skips the wait altogether.
int TfrmAutoAtendimento::msAviso = 5000;

namespace {

// A null nome leaves the label without an object name, as the fixed captions of the launch and
// closing panels do.
QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome, int tamanho, bool negrito = true)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setPointSize(tamanho);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

// The button takes no focus, so a tap on it does not move the caret out of the card field.
QPushButton *botao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(180, 64);
    QFont f = b->font();
    f.setPointSize(16);
    f.setBold(true);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A pause that keeps the screen painted but takes no input.
void esperar(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop laco;
    // The loop is also the timer's context object, so the shot is dropped if the loop is destroyed
    // first.
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Only a reference to regras is kept: the caller owns it and must keep it alive longer than the
// dialog.
TfrmAutoAtendimento::TfrmAutoAtendimento(AutoAtendimentoCartao &regras, QWidget *parent)
    : QDialog(parent), m_regras(regras), m_fecharMensagem(new QTimer(this))
{
    setObjectName(QStringLiteral("frmAutoAtendimento"));
    setWindowTitle(QStringLiteral("Terminal de Auto-Atendimento"));
    setStyleSheet(QStringLiteral("QDialog#frmAutoAtendimento { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #DDE6F2, stop:1 #9DB4D3); }"
                                 "QLabel { color: #12263F; }"
                                 "QFrame#pnlMensagem { border-radius: 12px; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvCartao, false, false, false);
    layout->addWidget(pnlTitulo);
    m_paineis = new QStackedWidget(this);
    pnlCartao = montarCartao();
    pnlLancto = montarLancto();
    pnlFechato = montarFechato();
    m_paineis->addWidget(pnlCartao);
    m_paineis->addWidget(pnlLancto);
    m_paineis->addWidget(pnlFechato);
    layout->addWidget(m_paineis, 1);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    m_fecharMensagem->setSingleShot(true);
    m_fecharMensagem->setInterval(7000);
    // Ends a message as if the next customer had arrived: box hidden, texts and card field
    // emptied, caret back in the field. Being single-shot, it fires once for each start made by
    // ExibirMensagem.
    connect(m_fecharMensagem, &QTimer::timeout, this, [this] {
        pnlMensagem->hide();
        lblTituloMensagem->clear();
        lblMensagem->clear();
        edCodigo->clear();
        edCodigo->setFocus();
    });
    // Must come last: mostrarCartao uses the stack, the card panel and edCodigo, which exist only
    // after the panels are built.
    mostrarCartao(true);
}

TfrmAutoAtendimento::~TfrmAutoAtendimento() = default;

QWidget *TfrmAutoAtendimento::montarCartao()
{
    auto *pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlCartao"));
    auto *v = new QVBoxLayout(pnl);
    v->setContentsMargins(40, 40, 40, 24);
    v->addStretch(1);
    auto *passe = rotulo(pnl, QStringLiteral("Passe o Cartão"), "lblPasseCartao", 36);
    passe->setAlignment(Qt::AlignCenter);
    v->addWidget(passe);
    edCodigo = new QLineEdit(pnl);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(15);
    // The pattern also accepts an empty field, so Enter without a card still emits returnPressed;
    // confirmarCartao filters that case. The validator belongs to the field and is deleted with
    // it.
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edCodigo));
    edCodigo->setAlignment(Qt::AlignCenter);
    edCodigo->setEchoMode(QLineEdit::Password); // the card number is not shown to whoever stands behind
    QFont f = edCodigo->font();
    f.setPointSize(28);
    edCodigo->setFont(f);
    edCodigo->setMaximumWidth(520);
    connect(edCodigo, &QLineEdit::returnPressed, this, &TfrmAutoAtendimento::confirmarCartao);
    v->addWidget(edCodigo, 0, Qt::AlignHCenter);
    pnlMensagem = new QFrame(pnl);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    pnlMensagem->setMaximumWidth(720);
    auto *m = new QVBoxLayout(pnlMensagem);
    lblTituloMensagem = rotulo(pnlMensagem, QString(), "lblTituloMensagem", 16);
    lblMensagem = rotulo(pnlMensagem, QString(), "lblMensagem", 16, false);
    lblTituloMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    m->addWidget(lblTituloMensagem);
    m->addWidget(lblMensagem, 1);
    pnlMensagem->hide();
    v->addSpacing(16);
    v->addWidget(pnlMensagem, 0, Qt::AlignHCenter);
    v->addStretch(1);
    auto *voltar = botao(pnl, QStringLiteral("Voltar ao Menu"), "btnVoltarMenu");
    connect(voltar, &QPushButton::clicked, this, &TfrmAutoAtendimento::voltarMenu);
    v->addWidget(voltar, 0, Qt::AlignRight);
    return pnl;
}

QWidget *TfrmAutoAtendimento::montarLancto()
{
    auto *pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlLancto"));
    auto *g = new QGridLayout(pnl);
    g->setContentsMargins(60, 40, 60, 40);
    g->setVerticalSpacing(18);
    int linha = 0;
    // Adds one caption and value row. The label pointer is taken by reference, so the member
    // itself is set, and linha moves on only after both cells are placed.
    auto par = [&](const QString &legenda, QLabel *&valor, const char *nome) {
        g->addWidget(rotulo(pnl, legenda, nullptr, 18, false), linha, 0);
        valor = rotulo(pnl, QString(), nome, 22);
        g->addWidget(valor, linha++, 1);
    };
    par(QStringLiteral("Cartão:"), lblCartao, "lblCartao");
    par(QStringLiteral("Cliente:"), lblCliente, "lblCliente");
    par(QStringLiteral("Produto:"), lblProduto, "lblProduto");
    par(QStringLiteral("Quantidade:"), lblQtde, "lblQtde");
    par(QStringLiteral("Valor unitário:"), lblVlrUnit, "lblVlrUnit");
    par(QStringLiteral("Valor:"), lblValor, "lblValor");
    lblAviso = rotulo(pnl, AutoAtendimentoCartao::kLancado, "lblAviso", 26);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setStyleSheet(QStringLiteral("color: #0B6E2E;"));
    // The six pairs fill rows 0 to 5, so the notice takes row 6 across both columns, and row 7
    // then absorbs the spare height.
    g->addWidget(lblAviso, linha++, 0, 1, 2);
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);
    return pnl;
}

QWidget *TfrmAutoAtendimento::montarFechato()
{
    auto *pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlFechato"));
    auto *h = new QHBoxLayout(pnl);
    h->setContentsMargins(24, 24, 24, 24);
    h->setSpacing(24);
    // The list model starts without the card's lines; aplicar reloads it from the rules' cdsCupom
    // each time the closing panel is shown.
    m_itens = new PecasTouchVenda::ModeloCupom(this);
    lstItens = PecasTouchVenda::listaCupom(pnl, m_itens);
    lstItens->setMinimumWidth(380);
    h->addWidget(lstItens);
    auto *direita = new QVBoxLayout;
    auto *g = new QGridLayout;
    int linha = 0;
    auto par = [&](const QString &legenda, QLabel *&valor, const char *nome, int tamanho) {
        g->addWidget(rotulo(pnl, legenda, nullptr, 18, false), linha, 0);
        valor = rotulo(pnl, QString(), nome, tamanho);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(valor, linha++, 1);
    };
    par(QStringLiteral("Cartão:"), lblCartaoF, "lblCartaoFechato", 20);
    par(QStringLiteral("Cliente:"), lblClienteF, "lblClienteFechato", 20);
    par(QStringLiteral("Subtotal"), lblSubtotal, "lblSubtotal", 20);
    par(QStringLiteral("Desconto"), lblDesconto, "lblDesconto", 20);
    par(QStringLiteral("Total a Pagar"), lblTotal, "lblTotal", 30);
    direita->addLayout(g);
    direita->addStretch(1);
    auto *pergunta = rotulo(pnl, QStringLiteral("Confirmar o Fechamento do Cartão?"), "lblConfirmar", 22);
    pergunta->setAlignment(Qt::AlignCenter);
    direita->addWidget(pergunta);
    auto *botoes = new QHBoxLayout;
    btnSim = botao(pnl, QStringLiteral("Sim"), "btnSim");
    btnNao = botao(pnl, QStringLiteral("Não"), "btnNao");
    connect(btnSim, &QPushButton::clicked, this, &TfrmAutoAtendimento::fecharCartao);
    connect(btnNao, &QPushButton::clicked, this, &TfrmAutoAtendimento::voltarMenu);
    botoes->addStretch(1);
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addStretch(1);
    direita->addLayout(botoes);
    lblProcessando = rotulo(pnl, QStringLiteral("Aguarde, processando..."), "lblProcessando", 20);
    lblProcessando->setAlignment(Qt::AlignCenter);
    // Shown only while fecharCartao is charging the card.
    lblProcessando->hide();
    direita->addWidget(lblProcessando);
    h->addLayout(direita, 1);
    return pnl;
}

void TfrmAutoAtendimento::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    edCodigo->setFocus();
}

// Shows or hides the box. Showing it also brings the card panel to the front, because the box
// lives there. Hiding it leaves the card field and the old texts as they are.
void TfrmAutoAtendimento::ExibirMensagem(const QString &titulo, const QString &texto, int cor, bool exibir, bool fecharAuto)
{
    // Stops the countdown of an earlier message, which would otherwise hide the new one too soon
    // or close one that must stay.
    m_fecharMensagem->stop();
    if (!exibir) {
        pnlMensagem->hide();
        return;
    }
    const auto [altura, alturaTexto] = AutoAtendimentoCartao::AlturaMensagem(int(texto.size()));
    // A height of 0 means no change, so the box keeps the size it already had.
    if (altura > 0) {
        pnlMensagem->setFixedHeight(altura);
        lblMensagem->setFixedHeight(alturaTexto);
    }
    // Colour 1 gives blue; every other value, including the default 2, gives red.
    pnlMensagem->setStyleSheet(cor == 1 ? QStringLiteral("QFrame#pnlMensagem { background: #1F5FAF; } QLabel { color: white; }")
                                        : QStringLiteral("QFrame#pnlMensagem { background: #B3261E; } QLabel { color: white; }"));
    lblTituloMensagem->setText(titulo);
    lblMensagem->setText(texto);
    m_paineis->setCurrentWidget(pnlCartao);
    pnlMensagem->show();
    if (fecharAuto)
        m_fecharMensagem->start();
}

void TfrmAutoAtendimento::mostrarCartao(bool limpar)
{
    // Panel and enabling come before the focus: a disabled field refuses focus, and aplicar
    // disables the whole dialog during the launch notice.
    m_paineis->setCurrentWidget(pnlCartao);
    setEnabled(true);
    if (limpar)
        edCodigo->clear();
    edCodigo->setFocus();
    // Drops whatever the last card left in the rules, so this method must not be called while the
    // closing panel still needs its card.
    m_regras.EntrarCampo();
}

// A template because the header only forward-declares AutoAtendimentoCartao and so cannot name its
// nested Resultado. Both callers are in this file, which lets the definition stay here.
template <class R> void TfrmAutoAtendimento::aplicar(const R &r)
{
    // Returns without mostrarCartao, whose EntrarCampo would drop the card that "Sim" has yet to
    // charge. The texts and amounts come from the rules object, since the result carries only the
    // panel choice, flags and message.
    if (r.painel == AutoAtendimentoCartao::Painel::Fechato) {
        m_itens->recarregar(m_regras.cdsCupom);
        lblCartaoF->setText(m_regras.lblCartaoFechato);
        lblClienteF->setText(m_regras.lblClienteFechato);
        lblSubtotal->setText(AutoAtendimentoCartao::Moeda(m_regras.vSubtotal));
        lblDesconto->setText(AutoAtendimentoCartao::Moeda(m_regras.vDesconto));
        lblTotal->setText(AutoAtendimentoCartao::Moeda(m_regras.vTotal));
        pnlMensagem->hide();
        m_paineis->setCurrentWidget(pnlFechato);
        return;
    }
    // The lancado flag, not the panel value, selects the launch notice.
    if (r.lancado) {
        lblCartao->setText(m_regras.lblCartao);
        lblCliente->setText(m_regras.lblCliente);
        lblProduto->setText(m_regras.lblProduto);
        lblQtde->setText(m_regras.lblQtde);
        lblVlrUnit->setText(m_regras.lblVlrUnit);
        lblValor->setText(m_regras.lblValor);
        pnlMensagem->hide();
        m_paineis->setCurrentWidget(pnlLancto);
        lblAviso->show();
        // The customer takes the plate away meanwhile; nothing is typed until the station is back.
        setEnabled(false);
        // Control stays here in a nested event loop, 5000 ms by default, so painting and timers go
        // on before the station returns to the card field.
        esperar(msAviso);
        lblAviso->hide();
        mostrarCartao(false); // the card number stays in the field after a launch
        return;
    }
    // Refusals and finished closings end here. The panel is reset first, then the message is
    // placed on it and its countdown started.
    mostrarCartao(r.limparCampo);
    if (r.mensagem)
        ExibirMensagem(r.mensagem->titulo, r.mensagem->texto, r.mensagem->cor, true, r.mensagem->fecharAuto);
}

void TfrmAutoAtendimento::confirmarCartao()
{
    if (edCodigo->text().trimmed().isEmpty()) {
        edCodigo->setFocus();
        return;
    }
    // A countdown left from the previous card could fire while the operation below runs a modal
    // dialog, and would empty the field in the middle of it.
    m_fecharMensagem->stop();
    pnlMensagem->hide();
    // The temporary result lives until aplicar returns, so the reference stays valid through the
    // launch notice's wait.
    aplicar(m_regras.ConfirmarCartao(edCodigo->text()));
}

void TfrmAutoAtendimento::fecharCartao()
{
    lblProcessando->show();
    btnSim->setEnabled(false);
    btnNao->setEnabled(false);
    pnlLancto->setEnabled(false);
    // FecharCartao runs on this same thread, so the waiting text and the disabled buttons are
    // painted now. User input is left out, so a second tap on "Sim" is not handled here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const AutoAtendimentoCartao::Resultado r = m_regras.FecharCartao();
    lblProcessando->hide();
    // Enabled again whatever the outcome, since the same buttons serve the next card.
    btnSim->setEnabled(true);
    btnNao->setEnabled(true);
    pnlLancto->setEnabled(true);
    aplicar(r);
}

void TfrmAutoAtendimento::voltarMenu()
{
    // The card is let go before the login opens, so its row does not stay locked while the dialog
    // waits for someone.
    m_regras.LiberarCartao();
    const std::optional<bool> entrou =
        chamarOuAvisar(TelasAutoAtendimento::instancia().TouchLogin, {true, QStringLiteral("O login")});
    // A login without an answer counts as a refused one: the station goes back to an empty card
    // field.
    if (entrou.value_or(false)) {
        // Set before the dialog ends, because reject lets it close only with this flag on.
        m_saindo = true;
        accept();
        return;
    }
    mostrarCartao(true);
}

void TfrmAutoAtendimento::reject()
{
    // Esc and the window's close do not end an unattended station: only a login does.
    if (m_saindo)
        QDialog::reject();
}

void TfrmAutoAtendimento::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::AltModifier) {
        e->accept(); // every Alt combination is swallowed
        return;
    }
    // QDialog would turn Esc into reject; the key is consumed here instead.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs the station modally, from the opening checks to the release of the card.
void TfrmAutoAtendimento::ExibirForm()
{
    // Declared before the dialog, so it is destroyed after it and the dialog's reference never
    // dangles.
    AutoAtendimentoCartao regras;
    regras.lerPeso = [](Currency &peso, int tipo) { return TfrmBalanca::LerDadosBalanca(peso, tipo); };
    // Abrir has already told the reason for a refusal, so nothing more is shown.
    if (!regras.Abrir())
        return;
    TfrmAutoAtendimento frm(regras);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
    // Covers every way exec can end, so no card stays held once the screen is gone.
    regras.LiberarCartao();
}

void RegistrarMenuAutoAtendimento()
{
    // A local copy of the card sale's button. Its three callbacks are saved before being replaced,
    // and the new lambdas capture them by value, so they remain valid after this function returns.
    MenuPrincipal::Botao b = BotaoMenuCartao();
    const auto visivel = b.visivel;
    const auto verificar = b.verificar;
    const auto abrir = b.abrir;
    // Evaluated on each call, not at registration, so the button follows the terminal's current
    // flags. The MD check comes first and keeps the flags from being read before it exists.
    const auto pesagem = [] { return MD.exists() && (MDIdentity->bPDV_AUTOATENDIMENTOLANCTO || MDIdentity->bPDV_AUTOATENDIMENTOFECHATO); };
    // A weighing station shows the button without asking the old condition; elsewhere a missing
    // condition means visible.
    b.visivel = [=] { return pesagem() || !visivel || visivel(); };
    b.verificar = [=] {
        // Without a check of its own, the previous button counts as allowed.
        if (!pesagem())
            return !verificar || verificar();
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return false;
        }
        // Only a launch station needs the scale; a closing-only station skips this test. Spaces
        // and case are ignored, so " s " passes as "S", while an empty setting is refused.
        if (MDIdentity->bPDV_AUTOATENDIMENTOLANCTO && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALANCA")).trimmed().toUpper() != QLatin1String("S")) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("A balança não está habilitada na configuração geral desta loja."));
            return false;
        }
        return true;
    };
    // Asks again which kind of station this is when the button is used; with no previous action,
    // an ordinary terminal does nothing.
    b.abrir = [=] {
        if (pesagem())
            TfrmAutoAtendimento::ExibirForm();
        else if (abrir)
            abrir();
    };
    MenuPrincipal::registrar(b);
}
