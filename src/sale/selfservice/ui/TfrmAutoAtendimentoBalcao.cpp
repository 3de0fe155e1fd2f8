#include "sale/selfservice/ui/TfrmAutoAtendimentoBalcao.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_gaveta.h"
#include "production/balanca/TfrmBalanca.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmExcItem.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/selfservice/AutoAtendimentoBalcao.h"
#include "sale/selfservice/TelasAutoAtendimento.h"
#include "kit/Atalho.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Barras.h"
#include "kit/MenuPrincipal.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The width of the bar's buttons in the homologation layout.
constexpr int kLarguraBotaoHomologacao = 200;

bool cfgS(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

} // namespace

bool IdentificarConsumidorAutoAtendimento(AutoAtendimentoBalcao &regras)
{
    TmdBalcao &b = TmdBalcao::criar();
    const std::optional<TfrmTouchIdentificarCliente::Cliente> c = TfrmTouchIdentificarCliente::ExibirForm(
        {.TipoVenda = tvBalcao, .TipoDoc = b.iDOI_CODIGO, .sDoc = b.sDOC_DOCUMENTO, .Nome = b.sVEN_NOMECLI,
         .Endereco = b.sVEN_ENDERECOCLI, .TipoVendaManual = 0});
    if (!c)
        return false;
    b.iDOI_CODIGO = c->TipoDoc;
    b.sDOC_DOCUMENTO = c->sDoc;
    b.sVEN_NOMECLI = c->Nome;
    b.sVEN_ENDERECOCLI = c->Endereco;
    regras.lblVEN_CPFCNPJ = b.sDOC_DOCUMENTO;
    return true;
}

TfrmAutoAtendimentoBalcao::TfrmAutoAtendimentoBalcao(AutoAtendimentoBalcao &regras, QWidget *parent)
    : QDialog(parent), m_regras(regras)
{
    setObjectName(QStringLiteral("frmAutoAtendimentoBalcao"));
    setWindowTitle(QStringLiteral("Auto Atendimento Balcão"));
    setStyleSheet(QStringLiteral("QDialog#frmAutoAtendimentoBalcao { background: #EEF2F7; }"));
    setFocusPolicy(Qt::StrongFocus); // a digit typed on the screen opens the code pad
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tvPreVenda, true, false, false);
    layout->addWidget(pnlTitulo);

    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(8, 8, 8, 8);
    meio->setSpacing(8);
    QVBoxLayout *v = nullptr;
    QWidget *pnlCupom = PecasTouchVenda::painelCupom(this, v);
    lblControle = PecasTouchVenda::rotulo(pnlCupom, QString(), "lblControle", 16, true);
    lblVEN_CPFCNPJ = PecasTouchVenda::rotulo(pnlCupom, QString(), "lblVEN_CPFCNPJ", 10, false);
    lblVlrTotal = PecasTouchVenda::rotulo(pnlCupom, QString(), "lblVlrTotal", 24, true);
    lblVlrTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(lblControle);
    v->addWidget(lblVEN_CPFCNPJ);
    m_cupom = new PecasTouchVenda::ModeloCupom(this);
    const PecasTouchVenda::ListaItens l = PecasTouchVenda::listaItens(pnlCupom, v, m_cupom, "btMenos", "btMais");
    m_lista = l.lista;
    lblQtde = l.lblQtde;
    v->addWidget(PecasTouchVenda::rotulo(pnlCupom, QStringLiteral("Total"), nullptr, 10, false));
    v->addWidget(lblVlrTotal);
    connect(l.menos, &QPushButton::clicked, this, [this] {
        m_regras.MenosUm();
        atualizar();
    });
    connect(l.mais, &QPushButton::clicked, this, [this] {
        m_regras.MaisUm();
        atualizar();
    });
    connect(l.qtde, &QPushButton::clicked, this, [this] {
        Currency q = m_regras.rQtde;
        if (TfrmTouchQTDE::ExibirForm(tvBalcao, q, QString(), QString(), true))
            m_regras.rQtde = q;
        atualizar();
    });
    meio->addWidget(pnlCupom);
    m_area = new AreaProdutosTouch(this, tvBalcao, [this](const QString &codigo, int nivel) {
        // The code pad gives level 0: a typed code or bar code.
        return lancar(codigo, nivel, nivel == 0);
    });
    connect(m_area->btnFecharCodigo(), &QPushButton::clicked, this, [this] {
        m_area->AlternarCodigo();
        setFocus();
    });
    meio->addWidget(m_area, 1);
    layout->addLayout(meio, 1);

    QGridLayout *g = nullptr;
    QWidget *barra = PecasTouchVenda::barraBotoes(this, g);
    btFinalizar = PecasTouchVenda::botaoBarra(barra, QStringLiteral("Finalizar Venda"), "btFinalizar", 64);
    btExcluir = PecasTouchVenda::botaoBarra(barra, QStringLiteral("Excluir Item"), "btExcluir", 64);
    btFechar = PecasTouchVenda::botaoBarra(barra, QStringLiteral("Sair"), "btFechar", 64);
    if (MDConfigFiscal->gb_SISTHMLG) {
        // Homologation: "Finalizar Venda" ends a quarter of a button's width left of the bar's
        // centre and "Sair" starts a quarter of a button's width right of it. "Excluir Item" is
        // an addition of ours to this bar (the screen is the touch deletion dialog's caller): it
        // sits at the bar's left edge, balanced by an empty slot of its width at the right edge,
        // so the two buttons the homologation looks at keep their places.
        for (QPushButton *b : {btExcluir, btFinalizar, btFechar}) {
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            b->setFixedWidth(kLarguraBotaoHomologacao);
        }
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        h->addWidget(btExcluir, 0, Qt::AlignVCenter);
        h->addStretch(1);
        h->addWidget(btFinalizar, 0, Qt::AlignVCenter);
        h->addSpacing(kLarguraBotaoHomologacao / 2);
        h->addWidget(btFechar, 0, Qt::AlignVCenter);
        h->addStretch(1);
        h->addSpacing(kLarguraBotaoHomologacao);
        g->addLayout(h, 0, 0);
    } else {
        g->addWidget(btExcluir, 0, 1);
        g->addWidget(btFinalizar, 0, 2);
        g->addWidget(btFechar, 0, 3);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(4, 1);
    }
    // The items of the open sale are cancelled on the touch deletion dialog.
    connect(btExcluir, &QPushButton::clicked, this, [this] {
        TmdBalcao &b = TmdBalcao::criar();
        // The self-service sale registers its coupon on the printer only at its closing: its
        // items are cancelled in the sale alone (the printer has none of them yet to cancel).
        if (TfrmTouchExcItem::ExibirForm(b.iVEN_CONTROLE, false, b.VendaFiscal(QStringLiteral("AA")), false, &b.cdsCupom))
            b.vTotBruto = Untfuncoes::Arredondar(MDVenda->TotalItem(b.iVEN_CONTROLE), 2);
        atualizar();
        setFocus();
    });
    connect(btFinalizar, &QPushButton::clicked, this, &TfrmAutoAtendimentoBalcao::finalizar);
    connect(btFechar, &QPushButton::clicked, this, &TfrmAutoAtendimentoBalcao::reject);
    layout->addWidget(barra);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);

    m_area->CarregarGrupos();
    atualizar();
}

TfrmAutoAtendimentoBalcao::~TfrmAutoAtendimentoBalcao() = default;

void TfrmAutoAtendimentoBalcao::atualizar()
{
    TmdBalcao &b = TmdBalcao::criar();
    m_cupom->recarregar(b.cdsCupom);
    if (m_cupom->rowCount() > 0)
        m_lista->scrollToBottom();
    lblControle->setText(m_regras.lblControle);
    lblVEN_CPFCNPJ->setText(m_regras.lblVEN_CPFCNPJ);
    lblVlrTotal->setText(m_regras.TextoTotal());
    lblQtde->setText(m_regras.TextoQtde());
    btFinalizar->setEnabled(m_regras.FinalizarHabilitado());
    // A pre-sale terminal's order is not a sale yet: it has no item the deletion dialog could
    // cancel, so the button stays off there whatever the order holds.
    btExcluir->setEnabled(AutoAtendimentoBalcao::TerminalVenda() && b.bVendaAberta && !b.cdsCupom.IsEmpty());
}

bool TfrmAutoAtendimentoBalcao::lancar(const QString &codigo, int nivel, bool codigoBarras)
{
    const bool ok = m_regras.Lancar(codigo, nivel, codigoBarras);
    atualizar();
    return ok;
}

void TfrmAutoAtendimentoBalcao::perguntarViagem()
{
    if (!m_regras.bPerguntarViagem)
        return;
    m_regras.bPerguntarViagem = false;
    TmdBalcao::criar().sVBA_VIAGEM = TelasAutoAtendimento::instancia().TouchViagem() ? QStringLiteral("S") : QStringLiteral("N");
}

void TfrmAutoAtendimentoBalcao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    setFocus();
    if (m_regras.bPerguntarViagem)
        QMetaObject::invokeMethod(this, [this] { perguntarViagem(); }, Qt::QueuedConnection);
}

void TfrmAutoAtendimentoBalcao::finalizar()
{
    if (!m_regras.FinalizarHabilitado())
        return;
    if (m_regras.Finalizar() && AutoAtendimentoBalcao::TerminalVenda()) {
        // The next customer's sale starts as the first one did.
        if (cfgS("CFG_BALIDENTCLIAUTO"))
            (void)IdentificarConsumidorAutoAtendimento(m_regras);
        m_regras.CartaoDotz();
        if (cfgS("CFG_BALVIAGEM")) {
            m_regras.bPerguntarViagem = true;
            perguntarViagem();
        }
    }
    m_area->CarregarGrupos();
    atualizar();
    setFocus();
}

void TfrmAutoAtendimentoBalcao::reject()
{
    if (m_saindo || m_regras.Sair()) {
        m_saindo = true;
        QDialog::reject();
    }
}

void TfrmAutoAtendimentoBalcao::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
        return;
    }
    // Any digit opens the code pad with the digit already typed.
    if (!m_area->CodigoAberto() && e->text().size() == 1 && e->text().at(0).isDigit()) {
        m_area->AlternarCodigo();
        m_area->edCodigo()->setText(e->text());
        m_area->edCodigo()->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmAutoAtendimentoBalcao::ExibirForm()
{
    const bool criado = !mdBalcao;
    TmdBalcao &b = TmdBalcao::criar();
    struct Liberar
    {
        bool criado;
        ~Liberar()
        {
            if (criado)
                TmdBalcao::liberar();
        }
    } liberar{criado};
    const bool preVenda = AutoAtendimentoBalcao::TerminalPreVenda();
    b.bSistemaECF = Untmd::gb_VendBalcFisc && !preVenda;
    if (b.bSistemaECF) {
        if (!ValidarECFTelaVenda(b.sVEN_NUMSERIE))
            return; // the printer's checks told why
    } else {
        b.sVEN_NUMSERIE.clear();
    }
    b.InicializarVenda(QStringLiteral("AA"), false);
    AutoAtendimentoBalcao regras;
    regras.pesar = [](Currency &peso) { return TfrmBalanca::LerDadosBalanca(peso, MDIdentity->iPDV_PESOBALANCA); };
    regras.lerDotz = [](QString &numero) { return TfrmTouchDotz::ExibirForm(tvBalcao, numero, TmdBalcao::criar().iVEN_CONTROLE); };
    if (!preVenda) {
        regras.bPerguntarViagem = cfgS("CFG_BALVIAGEM");
        if (cfgS("CFG_BALIDENTCLIAUTO"))
            (void)IdentificarConsumidorAutoAtendimento(regras);
        regras.CartaoDotz();
    }
    TfrmAutoAtendimentoBalcao frm(regras);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}

void RegistrarMenuAutoAtendimentoBalcao()
{
    MenuPrincipal::Botao b;
    b.ordem = 51; // beside the counter sale
    b.legenda = QStringLiteral("Auto Atendimento Balcão");
    // A pre-sale terminal (every terminal in the homologation configuration, which opens the
    // screen as one) takes orders only under a user of the store, never a general user.
    b.visivel = [] {
        if (!MD.exists())
            return false;
        const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
        if (homologacao || AutoAtendimentoBalcao::TerminalPreVenda())
            return !Untfuncoes::UsuarioGeral(MDIdentity->sUSU_NOME);
        return AutoAtendimentoBalcao::TerminalVenda();
    };
    b.verificar = [] {
        if (MDConfigFiscal->gb_SISTHMLG)
            MDIdentity->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("P");
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return false;
        }
        if (AutoAtendimentoBalcao::TerminalPreVenda() && !cfgS("CFG_BALPREVENDA")) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("A pré-venda não está habilitada na configuração geral desta loja."));
            return false;
        }
        return true;
    };
    // The pre-sale, as the counter sale: in homologation the terminal's local database is
    // replayed to the server on opening and again once the screen closes.
    b.abrir = [] {
        const bool preVenda = AutoAtendimentoBalcao::TerminalPreVenda();
        if (preVenda)
            TmdBalcao::SincronizarHomologacao();
        TfrmAutoAtendimentoBalcao::ExibirForm();
        if (preVenda)
            TmdBalcao::SincronizarHomologacao();
    };
    MenuPrincipal::registrar(b);
}
