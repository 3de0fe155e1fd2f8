#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "kiosk/GanchosCupomQuiosque.h"
#include "kiosk/GanchosSaidaQuiosque.h"

#include "kiosk/ui/TelaQuiosque.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"
#include "kiosk/ui/TfrmTouchComporProdutoAA.h"
#include "kiosk/ui/TfrmTouchProdutoVOGrupoObrigatorioAA.h"
#include "kiosk/ui/TfrmTouchSubProdutoAA.h"

#include "cash/AberturaCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untecf.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "payment/tef/TfrmInterfaceTef.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMDVenda.h"
#include "kit/Atalho.h"
#include "kit/ImagensQuiosque.h"
#include "kit/TfrmMensagem.h"
#include "kit/TileVenda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <string_view>

namespace {

QPointer<TfrmAutoAtendimentoNovo> g_quiosque;
const QString kSemImagem = QStringLiteral("NoImageAA.jpg");

} // namespace

using namespace PecasQuiosque;

TfrmAutoAtendimentoNovo *TfrmAutoAtendimentoNovo::aberto()
{
    return g_quiosque.data();
}

TfrmAutoAtendimentoNovo::TfrmAutoAtendimentoNovo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoAtendimentoNovo"));
    setWindowTitle(QStringLiteral("Auto Atendimento"));
    setWindowFlag(Qt::FramelessWindowHint);
    // The customer's terminal: no other program's window comes over it (the kit keeps the
    // kiosk's own boxes above it).
    setWindowFlag(Qt::WindowStaysOnTopHint);
    g_quiosque = this;
    // The kiosk's own fonts first: its captions may be set in one of them. They go when the
    // kiosk is freed after its close went ahead; a refused close keeps them, as the kiosk goes on
    // showing its captions in them.
    m_fontes = instalarFontes();
    m_tmrTimeOut = new QTimer(this);
    m_tmrTimeOut->setObjectName(QStringLiteral("tmrTimeOut"));
    m_tmrTimeOut->setSingleShot(true);
    connect(m_tmrTimeOut, &QTimer::timeout, this, [this] { tempoOciosoEsgotado(); });
    m_timerInicio = new QTimer(this);
    m_timerInicio->setObjectName(QStringLiteral("timerInicio"));
    m_timerInicio->setSingleShot(true);
    m_timerInicio->setInterval(10000);
    connect(m_timerInicio, &QTimer::timeout, this, [this] { voltarInicio(); });
    m_tmrBanner = new QTimer(this);
    m_tmrBanner->setObjectName(QStringLiteral("tmrBanner"));
    m_tmrBanner->setSingleShot(true);
    connect(m_tmrBanner, &QTimer::timeout, this, [this] { passarBanner(); });
    m_timerAbertura = new QTimer(this);
    m_timerAbertura->setObjectName(QStringLiteral("timerAbertura"));
    m_timerAbertura->setSingleShot(true);
    connect(m_timerAbertura, &QTimer::timeout, this, [this] { passarDescanso(); });
    m_tempoOcioso = Kiosk::TempoOcioso(false);
    m_pedido.aoVendaGuiada = [](Kiosk::VendaGuiadaAA &venda) { return TfrmTouchProdutoVOGrupoObrigatorioAA::ExibirForm(venda); };
    m_pedido.aoCompor = [](Kiosk::ComposicaoAA &composicao, int principal, bool obrigatoria) {
        return TfrmTouchComporProdutoAA::ExibirForm(composicao, principal, obrigatoria);
    };
    montar();
    (void)m_pedido.AbrirGrupos();
    mostrarGrupos();
    TmdBalcao &bal = TmdBalcao::criar();
    bal.InicializarVenda(QStringLiteral("AA"));
    // The products of the promotional coupons (those the opening of the kiosk's sale brings, and
    // those the fan-club banner takes) and of a redemption go into the order as a tile's touch
    // does: the kiosk's checks and choices, in the customer's language. No question follows them.
    bal.aoLancarItemQuiosque = [this](int PRO_CODIGO, const QString &CorFundo, const QString &CorFundo2) {
        const bool lancou = m_pedido.LancarItemVenda(PRO_CODIGO, 0, CorFundo, CorFundo2);
        atualizarTotal();
        return lancou;
    };
    // The kiosk card screen shows the order's total.
    TfrmInterfaceTefAA::TotalPedidoAutoAtendimento = [] { return mdBalcao ? mdBalcao->vTotBruto : Currency(); };
    // Every touch or key anywhere in the program restarts the idle time.
    qApp->installEventFilter(this);
    passarDescanso(); // the first rest picture at once
    voltarInicio();
}

TfrmAutoAtendimentoNovo::~TfrmAutoAtendimentoNovo()
{
    // The module may outlive the screen (the counter's self-service takes it up): no launch
    // reaches a screen that is gone.
    if (mdBalcao)
        mdBalcao->aoLancarItemQuiosque = nullptr;
    qApp->removeEventFilter(this);
    TfrmInterfaceTefAA::TotalPedidoAutoAtendimento = nullptr;
    removerFontes(m_fontes);
}

QPushButton *TfrmAutoAtendimentoNovo::botao(const QString &nome, int texto, QWidget *pai)
{
    auto *b = new QPushButton(Kiosk::Texto(1, texto), pai);
    b->setObjectName(nome);
    b->setProperty("traducao", texto);
    b->setMinimumHeight(72);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(estiloBotao(corKiosk("CFG_AUTOATCORBOTAO", QColor(0xC6, 0x28, 0x28)), 18));
    return b;
}

QWidget *TfrmAutoAtendimentoNovo::montarInicio()
{
    auto *inicio = new QWidget;
    inicio->setObjectName(QStringLiteral("pnlLayoutInicio"));
    auto *v = new QVBoxLayout(inicio);
    auto *cantos = new QHBoxLayout;
    // The hidden exit: the left corner, then the right one.
    auto *sairEsq = new QPushButton(inicio);
    sairEsq->setObjectName(QStringLiteral("btnSairEsquerda"));
    auto *sairDir = new QPushButton(inicio);
    sairDir->setObjectName(QStringLiteral("btnSairDireita"));
    for (QPushButton *b : {sairEsq, sairDir}) {
        b->setFixedSize(105, 96);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    }
    connect(sairEsq, &QPushButton::clicked, this, [this] { bSair = true; });
    connect(sairDir, &QPushButton::clicked, this, [this] {
        if (bSair)
            close();
    });
    cantos->addWidget(sairEsq);
    cantos->addStretch();
    cantos->addWidget(sairDir);
    v->addLayout(cantos);
    // The rest picture: the rest banners in turn, the invitation when there is no picture.
    auto *convite = new QuadroImagem(inicio);
    convite->setObjectName(QStringLiteral("imgEtapa"));
    convite->setText(QStringLiteral("TOQUE PARA COMEÇAR\nTOUCH TO START · TOQUE PARA EMPEZAR"));
    convite->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    convite->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %2; font-size: 40pt; font-weight: bold; "
                                          "background: %1; border-radius: 30px; }")
                               .arg(corKiosk("CFG_AUTOATCORGRID", QColor(0xE5, 0x39, 0x35)).name(),
                                    corKiosk("CFG_AUTOATCORFONTEGRID", Qt::white).name()));
    m_imgEtapa = convite;
    connect(convite, &QPushButton::clicked, this, [this] { tocarInicio(1); });
    v->addWidget(convite, 1);
    auto *flags = new QHBoxLayout;
    flags->addStretch();
    for (auto [idioma, nome, texto] : {std::tuple{2, "USA", "English"}, std::tuple{3, "ESP", "Español"}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), inicio);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumSize(200, 80);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 16));
        const int i = idioma;
        connect(b, &QPushButton::clicked, this, [this, i] { tocarInicio(i); });
        flags->addWidget(b);
    }
    flags->addStretch();
    v->addLayout(flags);
    return inicio;
}

QWidget *TfrmAutoAtendimentoNovo::montarGrade(QGridLayout *&grade, QLabel *&rodape,
                                               std::initializer_list<std::pair<int, const char *>> botoes, QWidget *lado)
{
    auto *tela = new QWidget;
    auto *v = new QVBoxLayout(tela);
    auto *meio = new QHBoxLayout;
    auto *area = new QWidget(tela);
    area->setObjectName(QStringLiteral("pnlGrade"));
    // The grids take the kiosk's grid colour when the store sets one.
    if (const QColor c = corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid())
        area->setStyleSheet(QStringLiteral("QWidget#pnlGrade { background: %1; border-radius: 15px; }").arg(c.name()));
    grade = new QGridLayout(area);
    grade->setSpacing(16);
    meio->addWidget(area, 1);
    auto *paginas = new QVBoxLayout;
    auto *acima = new QPushButton(QStringLiteral("▲"), tela);
    auto *abaixo = new QPushButton(QStringLiteral("▼"), tela);
    acima->setObjectName(QStringLiteral("btnPaginaAcima"));
    abaixo->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    for (QPushButton *b : {acima, abaixo}) {
        b->setFixedWidth(80);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 24));
        paginas->addWidget(b);
    }
    connect(acima, &QPushButton::clicked, this, [this] { paginar(-1); });
    connect(abaixo, &QPushButton::clicked, this, [this] { paginar(1); });
    meio->addLayout(paginas);
    if (lado)
        meio->addWidget(lado);
    v->addLayout(meio, 1);
    rodape = new QLabel(tela);
    rodape->setObjectName(QStringLiteral("lblPagina"));
    rodape->setAlignment(Qt::AlignCenter);
    v->addWidget(rodape);
    auto *linha = new QHBoxLayout;
    for (const auto &[texto, nome] : botoes) {
        QPushButton *b = botao(QLatin1String(nome), texto, tela);
        const QString n = QLatin1String(nome);
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == QLatin1String("btnCancelar"))
                cancelarPedido();
            else if (n == QLatin1String("btnConfirmar"))
                confirmarPedido();
            else if (n == QLatin1String("btnVoltar"))
                mostrarGrupos();
            else if (n == QLatin1String("btnComprarMais"))
                comprarMais();
            else if (n == QLatin1String("btnConfirmarPedido"))
                irParaPagamento();
            else if (n == QLatin1String("btnInformacoes"))
                informacoes();
        });
        linha->addWidget(b);
    }
    v->addLayout(linha);
    return tela;
}

void TfrmAutoAtendimentoNovo::montar()
{
    setStyleSheet(QStringLiteral("QDialog#frmAutoAtendimentoNovo { background: %1; }")
                      .arg(corKiosk("CFG_AUTOATCORFUNDOPNL", QColor(0xFA, 0xF3, 0xE0)).name()));
    auto *v = new QVBoxLayout(this);
    m_titulo = new QWidget(this);
    m_titulo->setObjectName(QStringLiteral("pnlTitle"));
    auto *t = new QHBoxLayout(m_titulo);
    m_lblTitle = new QLabel(m_titulo);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold;"));
    // A long title wraps and gives way: the order's total beside it always shows whole.
    m_lblTitle->setWordWrap(true);
    m_lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The store's logo (the kiosk's auxiliary picture 21), when it has one.
    if (const QPixmap logo = Untfuncoes::ImagemAuxiliarAA(21); !logo.isNull()) {
        auto *lblLogo = new QLabel(m_titulo);
        lblLogo->setObjectName(QStringLiteral("imgLogo"));
        lblLogo->setPixmap(logo.scaled(180, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        t->addWidget(lblLogo);
    }
    t->addWidget(m_lblTitle, 1);
    m_total = novoTotal(m_titulo, t);
    v->addWidget(m_titulo);
    m_telas = new QStackedWidget(this);
    m_telas->addWidget(montarInicio());
    QWidget *grupos = montarGrade(m_gradeGrupos, m_rodapeGrupos, {{40, "btnCancelar"}, {43, "btnConfirmar"}}, montarLadoGrupos());
    grupos->setObjectName(QStringLiteral("pnlLayoutGrupo"));
    m_telas->addWidget(grupos);
    QWidget *produtos = montarGrade(m_gradeProdutos, m_rodapeProdutos, {{47, "btnVoltar"}, {45, "btnInformacoes"}, {40, "btnCancelar"}, {43, "btnConfirmar"}});
    produtos->setObjectName(QStringLiteral("pnlLayoutProduto"));
    m_telas->addWidget(produtos);
    QWidget *pedido =
        montarGrade(m_gradePedido, m_rodapePedido, {{42, "btnComprarMais"}, {40, "btnCancelar"}, {43, "btnConfirmarPedido"}});
    pedido->setObjectName(QStringLiteral("pnlLayoutPedido"));
    m_telas->addWidget(pedido);
    m_telas->addWidget(montarCliente());

    auto *pagamento = new QWidget;
    pagamento->setObjectName(QStringLiteral("pnlLayoutPagamento"));
    if (const QColor c = corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid())
        pagamento->setStyleSheet(QStringLiteral("QWidget#pnlLayoutPagamento { background: %1; border-radius: 15px; }").arg(c.name()));
    auto *pv = new QVBoxLayout(pagamento);
    pv->addStretch();
    auto *formas = new QHBoxLayout;
    for (auto [texto, nome, tipo] : {std::tuple{51, "btnCartaoDebito", Untmd::trCartaoDebito},
                                     std::tuple{50, "btnCartaoCredito", Untmd::trCartaoCredito},
                                     std::tuple{52, "btnValeRefeicao", Untmd::trCartaoVoucher},
                                     std::tuple{79, "btnDinheiro", Untmd::trDinheiro}}) {
        QPushButton *b = botao(QLatin1String(nome), texto, pagamento);
        // the four side by side on a 1024-pixel display
        b->setMinimumSize(200, 180);
        const Untmd::TTransacao k = tipo;
        connect(b, &QPushButton::clicked, this, [this, k] { Finalizar(k); });
        formas->addWidget(b);
    }
    pv->addLayout(formas);
    pv->addStretch();
    QPushButton *cancelarPagto = botao(QStringLiteral("btnCancelarPagamento"), 40, pagamento);
    connect(cancelarPagto, &QPushButton::clicked, this, &TfrmAutoAtendimentoNovo::cancelarPagamento);
    pv->addWidget(cancelarPagto);
    m_telas->addWidget(pagamento);

    auto *numero = new QWidget;
    numero->setObjectName(QStringLiteral("pnlLayoutNumero"));
    auto *nv = new QVBoxLayout(numero);
    nv->addStretch();
    m_lblNumero = new QLabel(numero);
    m_lblNumero->setObjectName(QStringLiteral("lblNumero"));
    m_lblNumero->setAlignment(Qt::AlignCenter);
    m_lblNumero->setStyleSheet(QStringLiteral("font-size: 96pt; font-weight: bold;"));
    m_lblMensagemFinal = new QLabel(numero);
    m_lblMensagemFinal->setObjectName(QStringLiteral("lblMensagemFinal"));
    m_lblMensagemFinal->setAlignment(Qt::AlignCenter);
    m_lblMensagemFinal->setWordWrap(true);
    m_lblMensagemFinal->setStyleSheet(QStringLiteral("font-size: 28pt;"));
    nv->addWidget(m_lblNumero);
    nv->addWidget(m_lblMensagemFinal);
    nv->addStretch();
    m_telas->addWidget(numero);
    m_telas->addWidget(montarNome());
    m_telas->addWidget(montarViagem());
    v->addWidget(m_telas, 1);
    m_lblAguarde = new QLabel(this);
    m_lblAguarde->setObjectName(QStringLiteral("pnlAguardeProc"));
    m_lblAguarde->setAlignment(Qt::AlignCenter);
    m_lblAguarde->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 200); font-size: 28pt; font-weight: bold;")
                                + estiloFonte());
    m_lblAguarde->hide();
}

QWidget *TfrmAutoAtendimentoNovo::montarCliente()
{
    auto *cliente = new QWidget;
    cliente->setObjectName(QStringLiteral("pnlLayoutCliente"));
    if (const QColor c = corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid())
        cliente->setStyleSheet(QStringLiteral("QWidget#pnlLayoutCliente { background: %1; border-radius: 15px; }").arg(c.name()));
    auto *v = new QVBoxLayout(cliente);
    auto *tipo = new QHBoxLayout;
    auto *acima = new QPushButton(QStringLiteral("▲"), cliente);
    acima->setObjectName(QStringLiteral("btnTipoAcima"));
    auto *abaixo = new QPushButton(QStringLiteral("▼"), cliente);
    abaixo->setObjectName(QStringLiteral("btnTipoAbaixo"));
    m_lblTipoDoc = new QLabel(cliente);
    m_lblTipoDoc->setObjectName(QStringLiteral("lblTipoDocumento"));
    m_lblTipoDoc->setAlignment(Qt::AlignCenter);
    m_lblTipoDoc->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;"));
    for (QPushButton *b : {acima, abaixo}) {
        b->setFixedSize(80, 64);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 20));
    }
    connect(acima, &QPushButton::clicked, this, [this] { mudarTipoDocumento(-1); });
    connect(abaixo, &QPushButton::clicked, this, [this] { mudarTipoDocumento(1); });
    tipo->addStretch();
    tipo->addWidget(acima);
    tipo->addWidget(m_lblTipoDoc);
    tipo->addWidget(abaixo);
    tipo->addStretch();
    v->addLayout(tipo);
    m_mkeCPFCNPJ = new QLabel(cliente);
    m_mkeCPFCNPJ->setObjectName(QStringLiteral("mkeCPFCNPJ"));
    m_mkeCPFCNPJ->setAlignment(Qt::AlignCenter);
    m_mkeCPFCNPJ->setStyleSheet(QStringLiteral("font-size: 36pt; font-family: monospace; background: white; border-radius: 15px; "
                                               "padding: 12px;"));
    v->addWidget(m_mkeCPFCNPJ);
    auto *teclado = new QGridLayout;
    const QString teclas = QStringLiteral("123456789");
    for (int i = 0; i < teclas.size(); ++i) {
        auto *b = new QPushButton(teclas.at(i), cliente);
        b->setObjectName(QStringLiteral("btn%1").arg(teclas.at(i)));
        b->setMinimumSize(120, 72);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 22));
        const QChar d = teclas.at(i);
        connect(b, &QPushButton::clicked, this, [this, d] { digitoDocumento(d); });
        teclado->addWidget(b, i / 3, i % 3);
    }
    const auto especial = [&](const QString &texto, const char *nome, int linha, int coluna, std::function<void()> acao) {
        auto *b = new QPushButton(texto, cliente);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumSize(120, 72);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 18));
        connect(b, &QPushButton::clicked, this, std::move(acao));
        teclado->addWidget(b, linha, coluna);
    };
    especial(QStringLiteral("Limpar"), "btnLimpar", 3, 0, [this] { apagarDocumento(true); });
    especial(QStringLiteral("0"), "btn0", 3, 1, [this] { digitoDocumento(QLatin1Char('0')); });
    especial(QStringLiteral("⌫"), "btnVoltarDigito", 3, 2, [this] { apagarDocumento(false); });
    // The keypad in a frame of the kiosk's border colour.
    auto *moldura = new QWidget(cliente);
    moldura->setObjectName(QStringLiteral("pnlTecladoCliente"));
    moldura->setStyleSheet(QStringLiteral("QWidget#pnlTecladoCliente { border: 3px solid %1; border-radius: 15px; }")
                               .arg(corKiosk("CFG_AUTOATCORBORDA", QColor(0xFF, 0xA0, 0x00)).name()));
    moldura->setLayout(teclado);
    auto *centro = new QHBoxLayout;
    centro->addStretch();
    centro->addWidget(moldura);
    centro->addStretch();
    v->addLayout(centro, 1);
    // The two options of a store running the promotional coupons: the document on the fiscal
    // document (77) and the document as the fan-club identification (78).
    m_pnlOpcoes = new QWidget(cliente);
    m_pnlOpcoes->setObjectName(QStringLiteral("pnlOpcoesIdentificacao"));
    m_pnlOpcoes->setStyleSheet(QStringLiteral("QWidget#pnlOpcoesIdentificacao { border: 3px solid %1; border-radius: 15px; }")
                                   .arg(corKiosk("CFG_AUTOATCORBORDA", QColor(0xFF, 0xA0, 0x00)).name()));
    auto *opcoes = new QHBoxLayout(m_pnlOpcoes);
    m_chkDocuFisc = botao(QStringLiteral("chkUsoCPFDocuFisc"), 77, m_pnlOpcoes);
    m_chkKirtFa = botao(QStringLiteral("chkUsoCPFKirtFa"), 78, m_pnlOpcoes);
    for (QPushButton *b : {m_chkDocuFisc, m_chkKirtFa}) {
        b->setCheckable(true);
        b->setChecked(true);
        opcoes->addWidget(b);
    }
    connect(m_chkDocuFisc, &QPushButton::toggled, this, [this](bool marcado) { gb_UsoCPFDocuFisc = marcado; });
    connect(m_chkKirtFa, &QPushButton::toggled, this, [this](bool marcado) {
        gb_UsoCPFKirtFa = marcado;
        // The fan-club identification is a CPF: checked on the kind 1, the kind "CPF" is chosen.
        if (marcado && m_tipoDoc < int(m_tiposDoc.size()) && m_tiposDoc[size_t(m_tipoDoc)].DOI_CODIGO == 1)
            for (std::size_t i = 0; i < m_tiposDoc.size(); ++i)
                if (m_tiposDoc[i].DOI_NOME.trimmed().toUpper() == QLatin1String("CPF")) {
                    m_tipoDoc = int(i);
                    m_docDigitos.clear();
                    mostrarCliente();
                    break;
                }
    });
    m_pnlOpcoes->hide();
    v->addWidget(m_pnlOpcoes);
    auto *linha = new QHBoxLayout;
    QPushButton *nao = botao(QStringLiteral("btnNaoObrigado"), 46, cliente);
    connect(nao, &QPushButton::clicked, this, [this] { confirmarDocumento(true); });
    QPushButton *confirmar = botao(QStringLiteral("btnConfirmarDocumento"), 43, cliente);
    connect(confirmar, &QPushButton::clicked, this, [this] { confirmarDocumento(false); });
    linha->addWidget(nao);
    linha->addWidget(confirmar);
    v->addLayout(linha);
    return cliente;
}

QString TfrmAutoAtendimentoNovo::documentoTela() const
{
    const QString mascara = m_tipoDoc < int(m_tiposDoc.size()) ? m_tiposDoc[size_t(m_tipoDoc)].DOI_MASCARA : QString();
    return Kiosk::DocumentoNaMascara(mascara, m_docDigitos);
}

void TfrmAutoAtendimentoNovo::mostrarCliente()
{
    if (m_tiposDoc.empty())
        m_tiposDoc = Kiosk::KioskOrder::TiposDocumento();
    m_tipoDoc = qBound(0, m_tipoDoc, qMax(0, int(m_tiposDoc.size()) - 1));
    m_lblTipoDoc->setText(m_tiposDoc.empty() ? QString() : m_tiposDoc[size_t(m_tipoDoc)].DOI_NOME);
    m_mkeCPFCNPJ->setText(documentoTela());
    if (telaAtual() != Cliente)
        mostrar(Cliente, 6);
}

void TfrmAutoAtendimentoNovo::digitoDocumento(QChar digito)
{
    // The first digit after the screen opened replaces what it showed.
    if (ub_EntrTelaCPF) {
        ub_EntrTelaCPF = false;
        m_docDigitos.clear();
    }
    const QString mascara = m_tipoDoc < int(m_tiposDoc.size()) ? m_tiposDoc[size_t(m_tipoDoc)].DOI_MASCARA.section(QLatin1Char(';'), 0, 0)
                                                                : QString();
    const qsizetype maximo = mascara.isEmpty() ? 20 : mascara.count(QLatin1Char('#'));
    if (m_docDigitos.size() < maximo)
        m_docDigitos += digito;
    mostrarCliente();
}

void TfrmAutoAtendimentoNovo::apagarDocumento(bool tudo)
{
    if (tudo)
        m_docDigitos.clear();
    else
        m_docDigitos.chop(1);
    mostrarCliente();
}

void TfrmAutoAtendimentoNovo::mudarTipoDocumento(int sentido)
{
    if (m_tiposDoc.empty())
        return;
    m_tipoDoc = (m_tipoDoc + sentido + int(m_tiposDoc.size())) % int(m_tiposDoc.size());
    m_docDigitos.clear();
    // The kind 1 is no fan-club identification.
    if (m_tiposDoc[size_t(m_tipoDoc)].DOI_CODIGO == 1 && m_chkKirtFa->isChecked())
        m_chkKirtFa->setChecked(false);
    mostrarCliente();
}

bool TfrmAutoAtendimentoNovo::opcoesVisiveis() const
{
    return m_pnlOpcoes && !m_pnlOpcoes->isHidden();
}

void TfrmAutoAtendimentoNovo::abrirIdentificacao()
{
    if (m_tiposDoc.empty())
        m_tiposDoc = Kiosk::KioskOrder::TiposDocumento();
    m_tipoDoc = 0;
    // The document the sale holds already is shown; the first digit typed replaces it.
    m_docDigitos.clear();
    for (const QChar c : m_pedido.DocumentoVenda())
        if (c.isDigit())
            m_docDigitos += c;
    ub_EntrTelaCPF = true;
    const bool opcoes = m_pedido.OpcoesIdentificacao();
    if (opcoes) {
        m_chkDocuFisc->setChecked(true);
        m_chkKirtFa->setChecked(true);
    }
    m_pnlOpcoes->setVisible(opcoes);
    mostrarCliente();
}

void TfrmAutoAtendimentoNovo::confirmarDocumento(bool semDocumento)
{
    if (semDocumento || m_tiposDoc.empty()) {
        m_pedido.DefinirDocumento(0, {});
    } else if (!m_pedido.ConfirmarDocumento(m_tiposDoc[size_t(m_tipoDoc)], m_docDigitos.isEmpty() ? QString() : documentoTela(),
                                            {.mostradas = opcoesVisiveis(),
                                             .DocumentoFiscal = gb_UsoCPFDocuFisc,
                                             .Fidelidade = gb_UsoCPFKirtFa})) {
        return; // the customer was told; the screen stays
    }
    depoisDaIdentificacao();
}

void TfrmAutoAtendimentoNovo::traduzir()
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (const int n = b->property("traducao").toInt(); n > 0)
            b->setText(Kiosk::Texto(idioma(), n));
}

TfrmAutoAtendimentoNovo::Tela TfrmAutoAtendimentoNovo::telaAtual() const
{
    return Tela(m_telas->currentIndex());
}

void TfrmAutoAtendimentoNovo::mostrar(Tela t, int titulo)
{
    const Tela antes = telaAtual();
    // The start screen slides in and out over the screens: what was up is kept as a picture.
    const bool deslizar = isVisible() && (antes == Inicio) != (t == Inicio);
    QPixmap anterior;
    if (deslizar) {
        pararEfeitoInicio();
        anterior = grab();
    }
    m_telas->setCurrentIndex(t);
    // The group screen's banners run only while it is up (read again each time it comes back);
    // the rest pictures only on the start screen.
    if (t != Grupos)
        m_tmrBanner->stop();
    else if (antes != Grupos) {
        m_bannersGrupo.Reiniciar();
        passarBanner();
    }
    if (t == Inicio) {
        if (!m_timerAbertura->isActive())
            m_timerAbertura->start(Kiosk::IntervaloBanner());
    } else {
        m_timerAbertura->stop();
    }
    m_titulo->setVisible(t != Inicio && t != Numero);
    m_lblTitle->setText(titulo > 0 ? Kiosk::Texto(idioma(), titulo) : QString());
    atualizarTotal();
    if (deslizar)
        deslizarInicio(t == Inicio, anterior);
}

void TfrmAutoAtendimentoNovo::pararEfeitoInicio()
{
    if (m_efeitoInicio)
        m_efeitoInicio->stop();
    if (m_efeitoFrente)
        m_efeitoFrente->hide();
    if (m_efeitoFundo)
        m_efeitoFundo->hide();
}

void TfrmAutoAtendimentoNovo::deslizarInicio(bool entrando, const QPixmap &anterior)
{
    if (!m_efeitoInicio) {
        for (QLabel **l : {&m_efeitoFundo, &m_efeitoFrente}) {
            *l = new QLabel(this);
            (*l)->setAttribute(Qt::WA_TransparentForMouseEvents); // a touch meanwhile reaches the screen under it
            (*l)->hide();
        }
        m_efeitoFundo->setObjectName(QStringLiteral("imgEfeitoFundo"));
        m_efeitoFrente->setObjectName(QStringLiteral("imgEfeitoInicio"));
        m_efeitoInicio = new QPropertyAnimation(m_efeitoFrente, "pos", this);
        m_efeitoInicio->setObjectName(QStringLiteral("efeitoInicio"));
        m_efeitoInicio->setDuration(400);
        connect(m_efeitoInicio, &QPropertyAnimation::finished, this, [this] {
            m_efeitoFrente->hide();
            m_efeitoFundo->hide();
        });
    }
    const QPoint acima(0, -height());
    if (entrando) {
        // Coming in, top to bottom, over the screen that was up; the start screen is already
        // current under both pictures.
        if (QLayout *l = layout())
            l->activate();
        m_efeitoFrente->setPixmap(grab());
        m_efeitoFundo->setPixmap(anterior);
        m_efeitoFundo->setGeometry(rect());
        m_efeitoFundo->show();
        m_efeitoFundo->raise();
        m_efeitoInicio->setStartValue(acima);
        m_efeitoInicio->setEndValue(QPoint(0, 0));
    } else {
        // Going out, bottom to top, uncovering the screen that is now current.
        m_efeitoFrente->setPixmap(anterior);
        m_efeitoInicio->setStartValue(QPoint(0, 0));
        m_efeitoInicio->setEndValue(acima);
    }
    m_efeitoFrente->setGeometry(QRect(m_efeitoInicio->startValue().toPoint(), size()));
    m_efeitoFrente->show();
    m_efeitoFrente->raise();
    m_efeitoInicio->start();
}

void TfrmAutoAtendimentoNovo::atualizarTotal()
{
    m_total.mostrar(Kiosk::Texto(idioma(), 26), m_pedido.TotalComCombos());
}

int TfrmAutoAtendimentoNovo::paginas() const
{
    switch (telaAtual()) {
    case Grupos: return Kiosk::Paginas(int(m_pedido.Grupos().size()), Kiosk::GradeGrupos());
    case Produtos: return Kiosk::Paginas(int(m_produtos.size()), Kiosk::GradeProdutos(int(m_produtos.size())));
    case Pedido: return Kiosk::Paginas(int(m_pedido.Linhas().size()), {1, 4});
    default: return 1;
    }
}

void TfrmAutoAtendimentoNovo::paginar(int sentido)
{
    m_pagina = qBound(0, m_pagina + sentido, paginas() - 1);
    switch (telaAtual()) {
    case Grupos: mostrarGrupos(); break;
    case Produtos: mostrarProdutos(); break;
    case Pedido: mostrarPedido(); break;
    default: break;
    }
}

void TfrmAutoAtendimentoNovo::mostrarGrupos()
{
    bProdInfo = false;
    if (telaAtual() != Grupos)
        m_pagina = 0;
    limparGrade(m_gradeGrupos);
    const Kiosk::Grade g = Kiosk::GradeGrupos();
    const auto &grupos = m_pedido.Grupos();
    m_pagina = qBound(0, m_pagina, Kiosk::Paginas(int(grupos.size()), g) - 1);
    QWidget *pai = m_gradeGrupos->parentWidget();
    for (int i = 0; i < g.porPagina() && m_pagina * g.porPagina() + i < int(grupos.size()); ++i) {
        const Kiosk::Grupo &gr = grupos[size_t(m_pagina * g.porPagina() + i)];
        QPushButton *b = novoTile(pai, QStringLiteral("tileGrupo%1").arg(gr.GRP_CODIGO), gr.exibirDescricao ? gr.GRP_DESCRICAO : QString(),
                                  gr.GRP_IMAGEM, gr.GRP_CORFUNDO, gr.GRP_CORFUNDO2);
        const int codigo = gr.GRP_CODIGO;
        connect(b, &QPushButton::clicked, this, [this, codigo] { tocarGrupo(codigo); });
        m_gradeGrupos->addWidget(b, i / g.colunas, i % g.colunas);
    }
    const int total = Kiosk::Paginas(int(grupos.size()), g);
    m_rodapeGrupos->setText(total > 1 ? QStringLiteral("%1 / %2").arg(m_pagina + 1).arg(total) : QString());
    for (QPushButton *b : m_gradeGrupos->parentWidget()->parentWidget()->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^btnPagina"))))
        b->setVisible(total > 1);
    mostrar(Grupos, 1);
}

void TfrmAutoAtendimentoNovo::tocarGrupo(int GRP_CODIGO)
{
    m_grupoAtual = GRP_CODIGO;
    m_produtos = m_pedido.Produtos(GRP_CODIGO);
    m_pagina = 0;
    mostrar(Produtos, 7);
    mostrarProdutos();
}

void TfrmAutoAtendimentoNovo::mostrarProdutos()
{
    limparGrade(m_gradeProdutos);
    const Kiosk::Grade g = Kiosk::GradeProdutos(int(m_produtos.size()));
    m_pagina = qBound(0, m_pagina, Kiosk::Paginas(int(m_produtos.size()), g) - 1);
    const Kiosk::Grupo *grupo = nullptr;
    for (const Kiosk::Grupo &gr : m_pedido.Grupos())
        if (gr.GRP_CODIGO == m_grupoAtual)
            grupo = &gr;
    const bool exibirDescr = MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTOATEXIBIRDESCRPRODUTO")).trimmed().toUpper() == QLatin1String("S");
    QWidget *pai = m_gradeProdutos->parentWidget();
    for (int i = 0; i < g.porPagina() && m_pagina * g.porPagina() + i < int(m_produtos.size()); ++i) {
        const ProdutoTile &p = m_produtos[size_t(m_pagina * g.porPagina() + i)];
        const QString texto = exibirDescr ? p.ProdutoNivel() : QString();
        QPushButton *b = novoTile(pai, QStringLiteral("tileProduto%1_%2").arg(p.PRO_CODIGO).arg(p.PNI_NIVEL), texto.trimmed(),
                                  p.PRO_IMAGEMVENDA, grupo ? grupo->GRP_CORFUNDO : QString(), grupo ? grupo->GRP_CORFUNDO2 : QString());
        // The price box and, in information mode, the information mark, over the tile's corners.
        auto *cantos = new QVBoxLayout(b);
        cantos->setContentsMargins(8, 8, 8, 8);
        if (bProdInfo) {
            cantos->addWidget(marcaInformacao(b), 0, Qt::AlignRight | Qt::AlignTop);
        }
        cantos->addStretch();
        if (grupo && grupo->exibirValor) {
            auto *preco = new QLabel(valorTela(p.VALOR_EXIBICAO), b);
            preco->setObjectName(QStringLiteral("lblPreco"));
            preco->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 4px 10px; font: bold 15pt;")
                                     .arg(corKiosk("CFG_AUTOATCORVALORBOX", QColor(0xFF, 0xC1, 0x07)).name(),
                                          corKiosk("CFG_AUTOATCORFONTEGRID", QColor(0x21, 0x21, 0x21)).name())
                                 + estiloFonte());
            cantos->addWidget(preco, 0, Qt::AlignRight | Qt::AlignBottom);
        }
        const int codigo = p.PRO_CODIGO, nivel = p.PNI_NIVEL;
        connect(b, &QPushButton::clicked, this, [this, codigo, nivel] { (void)VenderProdutoAA(codigo, nivel); });
        m_gradeProdutos->addWidget(b, i / g.colunas, i % g.colunas);
    }
    const int total = Kiosk::Paginas(int(m_produtos.size()), g);
    m_rodapeProdutos->setText(total > 1 ? QStringLiteral("%1 / %2").arg(m_pagina + 1).arg(total) : QString());
    for (QPushButton *b : pai->parentWidget()->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^btnPagina"))))
        b->setVisible(total > 1);
}

TfrmAutoAtendimentoNovo::Aguarde::Aguarde(TfrmAutoAtendimentoNovo &f) : m_f(f)
{
    QLabel *l = m_f.m_lblAguarde;
    l->setText(Kiosk::Texto(m_f.idioma(), 25));
    l->setGeometry(m_f.rect());
    l->raise();
    l->show();
}

TfrmAutoAtendimentoNovo::Aguarde::~Aguarde()
{
    m_f.m_lblAguarde->hide();
}

bool TfrmAutoAtendimentoNovo::VenderProdutoAA(int PRO_CODIGO, int PNI_NIVEL)
{
    // The wait overlay stands in front of the screen for the whole launch, its questions included.
    const Aguarde aguarde(*this);
    QString de, ate;
    for (const Kiosk::Grupo &gr : m_pedido.Grupos())
        if (gr.GRP_CODIGO == m_grupoAtual) {
            de = gr.GRP_CORFUNDO;
            ate = gr.GRP_CORFUNDO2;
        }
    if (bProdInfo) {
        // Information mode: the product's description first; it is launched when the customer buys.
        const ProdutoTile *p = nullptr;
        for (const ProdutoTile &t : m_produtos)
            if (t.PRO_CODIGO == PRO_CODIGO && t.PNI_NIVEL == PNI_NIVEL)
                p = &t;
        if (!p)
            return false;
        // Closed without buying, nothing was launched: the customer stays on the product screen he
        // is reading, unasked. Going on as after a launch would ask "anything else?" about a
        // purchase never made, and an empty order would throw him back to the groups.
        if (!TfrmInformacaoItemAA::ExibirForm(p->PRO_DESCRICAO, p->PRO_DESCRICAODETALHADA, QString(), QString::number(p->PRO_CODIGO),
                                              p->PRO_IMAGEMVENDA, idioma(), true))
            return false;
    }
    const bool lancou = m_pedido.LancarItemVenda(PRO_CODIGO, PNI_NIVEL, de, ate);
    atualizarTotal();
    if (m_pedido.Linhas().empty()) {
        mostrarGrupos();
        return lancou;
    }
    // "Anything else?": yes back to the groups; no to the order review, unless the idle time-out
    // answered it (the order is then about to be cancelled).
    if (Untfuncoes::Confirmar(Kiosk::Texto(idioma(), 24), false, 1, true, false, idioma()) || gb_TimeOutConfirmar)
        mostrarGrupos();
    else
        confirmarPedido();
    return lancou;
}

void TfrmAutoAtendimentoNovo::confirmarPedido()
{
    if (m_pedido.Linhas().empty()) {
        Untfuncoes::Mensagem(Kiosk::Texto(idioma(), 8), Kiosk::Texto(idioma(), 12), false, true, true, true, idioma());
        return;
    }
    m_pagina = 0;
    mostrar(Pedido, 5);
    mostrarPedido();
}

void TfrmAutoAtendimentoNovo::mostrarPedido()
{
    if (telaAtual() != Pedido)
        mostrar(Pedido, 5);
    limparGrade(m_gradePedido);
    const std::vector<Kiosk::LinhaPedido> linhas = m_pedido.Linhas();
    const Kiosk::Grade g{1, 4};
    m_pagina = qBound(0, m_pagina, Kiosk::Paginas(int(linhas.size()), g) - 1);
    QWidget *pai = m_gradePedido->parentWidget();
    for (int i = 0; i < g.porPagina() && m_pagina * g.porPagina() + i < int(linhas.size()); ++i) {
        const Kiosk::LinhaPedido &l = linhas[size_t(m_pagina * g.porPagina() + i)];
        auto *linha = new QWidget(pai);
        linha->setObjectName(QStringLiteral("linhaPedido%1").arg(l.numero));
        linha->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: 15px; } QLabel { color: %3; }")
                                 .arg(linha->objectName(), corKiosk("CFG_AUTOATCORFUNDOPNL", Qt::white).name(),
                                      corKiosk("CFG_AUTOATCORFONTEGRID", QColor(0x21, 0x21, 0x21)).name()));
        auto *h = new QHBoxLayout(linha);
        auto *img = new QLabel(linha);
        const QPixmap px = Untfuncoes::ImagemTile(MDIdentity->sPathImagem, l.imagem, kSemImagem, kSemImagem);
        if (!px.isNull())
            img->setPixmap(px.scaled(96, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        img->setFixedSize(100, 76);
        auto *desc = new QLabel(l.composicao.isEmpty() ? l.descricao
                                                       : l.descricao + QStringLiteral("\n") + l.composicao.trimmed(),
                                linha);
        desc->setObjectName(QStringLiteral("lblDescricao%1").arg(l.numero));
        desc->setWordWrap(true);
        desc->setStyleSheet(QStringLiteral("font-size: 18pt;") + estiloFonte());
        QString valor = valorTela(l.subtotal);
        if (l.desconto != Currency())
            valor += QStringLiteral("\nDesconto de ") + valorTela(l.desconto);
        auto *val = new QLabel(valor, linha);
        val->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;") + estiloFonte());
        auto *excluir = new QPushButton(QStringLiteral("✕"), linha);
        excluir->setObjectName(QStringLiteral("imgExclusaoItem%1").arg(l.numero));
        excluir->setFixedSize(64, 64);
        excluir->setFocusPolicy(Qt::NoFocus);
        // the mark whole in its square: no room kept beside it
        excluir->setStyleSheet(estiloBotao(QColor(0xC6, 0x28, 0x28), 20) + QStringLiteral("QPushButton { padding: 0px; }"));
        const int numero = l.numero;
        connect(excluir, &QPushButton::clicked, this, [this, numero] { removerLinha(numero); });
        h->addWidget(img);
        h->addWidget(desc, 1);
        h->addWidget(val);
        h->addWidget(excluir);
        m_gradePedido->addWidget(linha, i, 0);
    }
    const int total = Kiosk::Paginas(int(linhas.size()), g);
    m_rodapePedido->setText(total > 1 ? QStringLiteral("%1 / %2").arg(m_pagina + 1).arg(total) : QString());
    for (QPushButton *b : pai->parentWidget()->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^btnPagina"))))
        b->setVisible(total > 1);
    atualizarTotal();
}

void TfrmAutoAtendimentoNovo::removerLinha(int numero)
{
    if (!m_pedido.RemoverLinha(numero))
        return;
    atualizarTotal();
    if (m_pedido.Linhas().empty())
        mostrarGrupos();
    else
        mostrarPedido();
}

void TfrmAutoAtendimentoNovo::comprarMais()
{
    mostrarGrupos();
}

void TfrmAutoAtendimentoNovo::cancelarPedido()
{
    if (!m_pedido.Cancelar(false))
        return;
    voltarInicio();
}

void TfrmAutoAtendimentoNovo::irParaPagamento()
{
    if (m_pedido.Linhas().empty()) {
        Untfuncoes::Mensagem(Kiosk::Texto(idioma(), 8), Kiosk::Texto(idioma(), 12), false, true, true, true, idioma());
        return;
    }
    if (m_pedido.PreVenda()) {
        // A pre-sale terminal ends the order here: the cashier charges it.
        Finalizar(Untmd::trNone);
        return;
    }
    // The consumer's document for the fiscal document, when the store asks it.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTOATIDENTCLIENTEAUTO")).trimmed().toUpper() == QLatin1String("S")) {
        abrirIdentificacao();
        return;
    }
    depoisDaIdentificacao();
}

void TfrmAutoAtendimentoNovo::depoisDaIdentificacao()
{
    // The customer's name for the order, when the store asks it.
    if (Kiosk::ConfiguracaoS("CFG_BALPEGARINF")) {
        m_nome.clear();
        m_edtInf->setText(m_nome);
        mostrar(Nome, 0);
        m_lblTitle->setText(QStringLiteral("Informe seu nome"));
        return;
    }
    depoisDoNome();
}

void TfrmAutoAtendimentoNovo::depoisDoNome()
{
    // Eat here or take away: the kiosk's own screen, in the customer's language.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTOATVIAGEM")).trimmed().toUpper() == QLatin1String("S")) {
        mostrar(Viagem, 2);
        return;
    }
    mostrar(Pagamento, 3);
}

void TfrmAutoAtendimentoNovo::escolherViagem(bool viagem)
{
    m_pedido.DefinirViagem(viagem);
    mostrar(Pagamento, 3);
}

void TfrmAutoAtendimentoNovo::cancelarPagamento()
{
    if (Untfuncoes::Confirmar(Kiosk::Texto(idioma(), 4), false, 1, true, false, idioma()))
        mostrarPedido();
}

QWidget *TfrmAutoAtendimentoNovo::montarViagem()
{
    auto *viagem = new QWidget;
    viagem->setObjectName(QStringLiteral("pnlLayoutViagem"));
    if (const QColor c = corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid())
        viagem->setStyleSheet(QStringLiteral("QWidget#pnlLayoutViagem { background: %1; border-radius: 15px; }").arg(c.name()));
    auto *v = new QVBoxLayout(viagem);
    v->addStretch();
    auto *escolhas = new QHBoxLayout;
    QPushButton *local = botao(QStringLiteral("btnLocal"), 48, viagem);
    QPushButton *levar = botao(QStringLiteral("btnViagem"), 49, viagem);
    for (QPushButton *b : {local, levar}) {
        b->setMinimumSize(320, 200);
        escolhas->addWidget(b);
    }
    connect(local, &QPushButton::clicked, this, [this] { escolherViagem(false); });
    connect(levar, &QPushButton::clicked, this, [this] { escolherViagem(true); });
    v->addLayout(escolhas);
    v->addStretch();
    // "CANCELAR" as the payment screen's.
    QPushButton *cancelar = botao(QStringLiteral("btnCancelarViagem"), 40, viagem);
    connect(cancelar, &QPushButton::clicked, this, &TfrmAutoAtendimentoNovo::cancelarPagamento);
    v->addWidget(cancelar);
    return viagem;
}

void TfrmAutoAtendimentoNovo::Finalizar(Untmd::TTransacao tipo)
{
    if (m_pedido.Total() <= Currency())
        return;
    m_fechando = true;
    m_titulo->hide();
    reiniciarTempoOcioso();
    const Kiosk::KioskOrder::Fechamento f = m_pedido.Finalizar(tipo);
    m_fechando = false;
    reiniciarTempoOcioso();
    if (!f.ok) {
        if (!m_pedido.Aberto())
            voltarInicio();
        else
            mostrar(Pagamento, 3);
        return;
    }
    m_lblNumero->setText(QString::number(f.numero));
    m_lblMensagemFinal->setText(Kiosk::Texto(idioma(), f.textoFinal));
    mostrar(Numero, 0);
    m_timerInicio->start();
}

QString TfrmAutoAtendimentoNovo::numeroFinal() const
{
    return m_lblNumero->text();
}

void TfrmAutoAtendimentoNovo::tocarInicio(int idioma)
{
    m_pedido.idioma = idioma;
    (void)m_pedido.AbrirGrupos();
    traduzir();
    ub_EntrTimeOut = true;
    gb_TimeOutConfirmar = false;
    MDIdentity->gb_GerouHoraAberVend = false;
    mostrarGrupos();
    reiniciarTempoOcioso();
}

void TfrmAutoAtendimentoNovo::voltarInicio()
{
    m_timerInicio->stop();
    bProdInfo = false;
    m_nome.clear();
    ub_EntrTimeOut = false;
    m_tmrTimeOut->stop();
    m_pedido.idioma = 1;
    traduzir();
    m_pagina = 0;
    mostrar(Inicio, 0);
}

void TfrmAutoAtendimentoNovo::definirTempoOcioso(int ms)
{
    m_tempoOcioso = qMax(0, ms);
    reiniciarTempoOcioso();
}

void TfrmAutoAtendimentoNovo::definirTempoFinal(int ms)
{
    m_timerInicio->setInterval(qMax(0, ms));
}

void TfrmAutoAtendimentoNovo::reiniciarTempoOcioso()
{
    m_tmrTimeOut->stop();
    if (ub_EntrTimeOut && m_tempoOcioso > 0)
        m_tmrTimeOut->start(m_fechando ? m_tempoOcioso * 3 : m_tempoOcioso);
}

bool TfrmAutoAtendimentoNovo::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::TouchBegin) {
        gb_TimeOutConfirmar = false;
        reiniciarTempoOcioso();
    }
    // Touching the total or its caption is the "CONFIRMAR" of the group and product screens (the
    // screen's own button, so a button that is off does nothing); on the other screens it is only
    // shown.
    if (e->type() == QEvent::MouseButtonRelease && (obj == m_total.legenda || obj == m_total.inteiro || obj == m_total.centavos)
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
        && static_cast<QWidget *>(obj)->rect().contains(static_cast<QMouseEvent *>(e)->position().toPoint())
        && (telaAtual() == Grupos || telaAtual() == Produtos)) {
        if (auto *b = m_telas->currentWidget()->findChild<QPushButton *>(QStringLiteral("btnConfirmar")); b && b->isEnabled())
            b->click();
        return true;
    }
    return QDialog::eventFilter(obj, e);
}

// Closes what is open on top of the kiosk through its own buttons; true when something was open.
bool TfrmAutoAtendimentoNovo::dispensarDialogos()
{
    bool havia = false;
    if (m_fechando) {
        // A card payment is running: its prompt is cancelled the way the customer's Esc does, and
        // the card client undoes what it started; the order is not touched until it returns.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *tef = qobject_cast<TfrmInterfaceTefAA *>(w); tef && tef->isVisible()) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(tef, &esc);
                havia = true;
            }
        if (TfrmConfirmar *c = TfrmConfirmar::aberta()) {
            c->btnSim()->click();
            havia = true;
        }
        return havia;
    }
    if (TfrmConfirmar *c = TfrmConfirmar::aberta()) {
        c->btnNao()->click();
        havia = true;
    }
    if (TfrmMensagem *m = TfrmMensagem::modalAberta()) {
        m->btnOk()->click();
        havia = true;
    }
    // A product's information box goes first, as its FECHAR; the screen under it at the next pass.
    if (TfrmInformacaoItemAA *i = TfrmInformacaoItemAA::aberta()) {
        i->reject();
        havia = true;
    }
    // The sub-product choice gives up even when the choice is mandatory.
    if (TfrmTouchSubProdutoAA *s = TfrmTouchSubProdutoAA::aberta(); s && s->isVisible() && !havia) {
        s->gb_timeOut = true;
        s->cancelar();
        havia = true;
    }
    // The composition is left unconfirmed (VOLTAR of both pages).
    if (TfrmTouchComporProdutoAA *c = TfrmTouchComporProdutoAA::aberta(); c && c->isVisible() && !havia) {
        c->voltar();
        if (c->isVisible())
            c->voltar();
        havia = true;
    }
    // The guided sale gives the product up without asking.
    if (TfrmTouchProdutoVOGrupoObrigatorioAA *g = TfrmTouchProdutoVOGrupoObrigatorioAA::aberta(); g && g->isVisible() && !havia) {
        g->cancelar(false);
        havia = true;
    }
    // Any other window the order opened (an observation, a coupon entry) is closed as its Esc does.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this && !havia) {
        if (auto *d = qobject_cast<QDialog *>(modal)) {
            d->reject();
            havia = true;
        }
    }
    return havia;
}

void TfrmAutoAtendimentoNovo::tempoOciosoEsgotado()
{
    if (!ub_EntrTimeOut)
        return;
    gb_TimeOutConfirmar = true;
    // Dialogs first: the order is cancelled once the kiosk is in front again, a moment later.
    if (dispensarDialogos() || m_fechando) {
        m_tmrTimeOut->start(m_fechando ? 500 : 100);
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        m_tmrTimeOut->start(100);
        return;
    }
    (void)m_pedido.Cancelar(true);
    voltarInicio();
}

void TfrmAutoAtendimentoNovo::keyPressEvent(QKeyEvent *e)
{
    // Alt+G opens the cash drawer.
    if (Untfuncoes::Atalho(e, Qt::Key_G, Qt::AltModifier)) {
        Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return; // a customer does not leave the kiosk with a key
    QDialog::keyPressEvent(e);
}

void TfrmAutoAtendimentoNovo::closeEvent(QCloseEvent *e)
{
    bSair = false;
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    if (m_pedido.Aberto()) {
        Untfuncoes::Mensagem(Kiosk::Texto(1, 8), Kiosk::Texto(1, homologacao ? 13 : 14), false, true, true, true, 1);
        e->ignore();
        return;
    }
    // An operator leaves the kiosk: a user of the store logs in on the touch login first (not in
    // the fiscal homologation set-up); a refused login keeps the kiosk.
    if (!homologacao && !chamarOuAvisar(GanchosSaidaQuiosque::instancia().TouchLogin, {true, QStringLiteral("O login")}).value_or(false)) {
        e->ignore();
        return;
    }
    m_tmrTimeOut->stop();
    QDialog::closeEvent(e);
}

bool TfrmAutoAtendimentoNovo::validarImpressoraFiscal(QString &NumSerie)
{
    // The kiosk's own notice (translations 9 and 8) while the printer is checked.
    const QString titulo = Kiosk::Texto(1, 8), espera = Kiosk::Texto(1, 9);
    Untfuncoes::Mensagem(titulo, espera, false, false);
    struct Fechar
    {
        const QString &titulo, &espera;
        ~Fechar() { Untfuncoes::Mensagem(titulo, espera, false, false, false); }
    } fechar{titulo, espera};
    const int ecf = MDIdentity->iECF;
    // A printer that answers has its last Z reduction's data captured when it is missing (the tax
    // files', above this layer, through the cash opening's hook); the kiosk opens without it, as
    // the cash opening does, and the log says so.
    if (Untecf::VerificaECFLigado(ecf)
        && !chamarOuAvisar(AberturaServicos::instancia().obterDadosSintegra, {true, QStringLiteral("A leitura dos dados da Redução Z")})
                .value_or(false))
        MDLogs->GravarLogTXT(QStringLiteral("Dados da última Redução Z não capturados na abertura do Auto Atendimento."));
    if (!Untecf::ValidarAbrirDiaECF(ecf))
        return false;
    QString data;
    if (!Untecf::ValidarECF(ecf, NumSerie, data, true, true, true, false))
        return false;
    bool diaAberto = false;
    return Untecf::ValidarDiaOperante(ecf, true, diaAberto, true) && diaAberto;
}

void TfrmAutoAtendimentoNovo::ExibirForm()
{
    TMDCore &md = ModuloAtual();
    Q_UNUSED(md);
    // While the kiosk runs the product screen is always a panel of its own: the terminal's
    // second-panel switch is forced on and has its own value again however the kiosk ends.
    struct Restaurar
    {
        bool anterior;
        ~Restaurar() { MDIdentity->bPDV_BALEXIBIRPRODTELASEC = anterior; }
    } restaurar{MDIdentity->bPDV_BALEXIBIRPRODTELASEC};
    MDIdentity->bPDV_BALEXIBIRPRODTELASEC = true;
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
    // The fiscal printer must be fit when counter sales go to it (not on a pre-sale terminal).
    bal.bSistemaECF = Untmd::gb_VendBalcFisc && MDIdentity->sPDV_BALTERMAUTOATENDIMENTO != QLatin1String("P");
    if (bal.bSistemaECF) {
        if (!validarImpressoraFiscal(bal.sVEN_NUMSERIE))
            return;
    } else {
        bal.sVEN_NUMSERIE.clear();
    }
    TfrmAutoAtendimentoNovo frm(QApplication::activeWindow());
    if (frm.pedido().Grupos().empty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Não existem grupos configurados ou grupos com produtos para trabalhar no Auto Atendimento."));
        return;
    }
    if (const QScreen *s = QGuiApplication::primaryScreen())
        frm.setGeometry(s->geometry());
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}

// ---- Banners of the group screen and rest pictures of the start screen.

QWidget *TfrmAutoAtendimentoNovo::montarLadoGrupos()
{
    m_ladoGrupos = new QWidget;
    m_ladoGrupos->setObjectName(QStringLiteral("pnlBanner"));
    // 420 pixels where the display has room, less on a narrow one, beside three tiles a row
    const QScreen *tela = QGuiApplication::primaryScreen();
    m_ladoGrupos->setFixedWidth(qMin(420, (tela ? tela->availableGeometry().width() : 1366) * 3 / 10));
    auto *v = new QVBoxLayout(m_ladoGrupos);
    v->setContentsMargins(12, 0, 0, 0);
    m_imgKirtFa = new QuadroImagem(m_ladoGrupos);
    m_imgKirtFa->setObjectName(QStringLiteral("imgKirtFaClick"));
    m_imgKirtFa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_imgKirtFa->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
    connect(m_imgKirtFa, &QPushButton::clicked, this, [this] { tocarBannerCupom(); });
    m_imgKirtFa->hide();
    v->addWidget(m_imgKirtFa, 1);
    m_imgBanner = new QuadroImagem(m_ladoGrupos);
    m_imgBanner->setObjectName(QStringLiteral("imgBanner"));
    m_imgBanner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_imgBanner->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
    connect(m_imgBanner, &QPushButton::clicked, this, [this] { tocarBanner(); });
    v->addWidget(m_imgBanner, 1);
    m_pnlMarcas = new QWidget(m_ladoGrupos);
    m_pnlMarcas->setObjectName(QStringLiteral("pnlPaginaBanner"));
    auto *h = new QHBoxLayout(m_pnlMarcas);
    h->setContentsMargins(0, 5, 0, 0);
    h->setSpacing(10);
    v->addWidget(m_pnlMarcas);
    m_ladoGrupos->hide();
    return m_ladoGrupos;
}

// One page mark per banner; the current banner's stands out.
void TfrmAutoAtendimentoNovo::marcarPagina()
{
    const QList<QLabel *> marcas = m_pnlMarcas->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    const QString atual = corKiosk("CFG_AUTOATCORBORDA", QColor(0xFF, 0xA0, 0x00)).name();
    for (int i = 0; i < marcas.size(); ++i)
        marcas[i]->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                                     .arg(i == m_bannersGrupo.Atual() ? atual : QStringLiteral("#BDBDBD")));
}

void TfrmAutoAtendimentoNovo::passarBanner()
{
    m_tmrBanner->stop();
    const Kiosk::Banner *b = m_bannersGrupo.Proximo();
    if (m_bannersGrupo.Releu()) {
        auto *h = static_cast<QHBoxLayout *>(m_pnlMarcas->layout());
        while (QLayoutItem *item = h->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        h->addStretch();
        for (int i = 0; i < int(m_bannersGrupo.Lista().size()); ++i) {
            auto *marca = new QLabel(m_pnlMarcas);
            marca->setObjectName(QStringLiteral("marcaBanner%1").arg(i + 1));
            marca->setFixedSize(12, 12);
            h->addWidget(marca);
        }
        h->addStretch();
    }
    mostrarBannerCupom();
    m_imgBanner->setVisible(!m_bannersGrupo.Lista().empty());
    m_pnlMarcas->setVisible(!m_bannersGrupo.Lista().empty());
    m_ladoGrupos->setVisible(!m_bannersGrupo.Lista().empty() || m_imgKirtFa->isVisibleTo(m_ladoGrupos));
    if (b) {
        m_banner = *b;
        m_temBanner = true;
        if (!b->BAT_IMAGEM.isEmpty())
            m_imgBanner->definirImagem(Untfuncoes::ImagemPastaImagens(b->BAT_IMAGEM));
    } else if (m_bannersGrupo.Lista().empty()) {
        m_temBanner = false;
        m_imgBanner->definirImagem({});
    }
    marcarPagina();
    if (telaAtual() == Grupos)
        m_tmrBanner->start(Kiosk::IntervaloBanner());
}

void TfrmAutoAtendimentoNovo::passarDescanso()
{
    m_timerAbertura->stop();
    const Kiosk::Banner *b = m_bannersDescanso.Proximo();
    (void)m_bannersDescanso.Releu();
    if (m_bannersDescanso.Lista().empty()) {
        m_temDescanso = false;
        m_imgEtapa->definirImagem(Untfuncoes::ImagemPastaImagens(QStringLiteral("NoImageAADescanso.jpg")));
    } else if (b) {
        m_descanso = *b;
        m_temDescanso = true;
        if (!b->BAT_IMAGEM.isEmpty())
            m_imgEtapa->definirImagem(Untfuncoes::ImagemPastaImagens(b->BAT_IMAGEM));
    }
    if (telaAtual() == Inicio)
        m_timerAbertura->start(Kiosk::IntervaloBanner());
}

void TfrmAutoAtendimentoNovo::tocarBanner()
{
    if (!m_temBanner || telaAtual() != Grupos)
        return;
    const Kiosk::Banner b = m_banner;
    if (b.BNN_ACAO == QLatin1String("P") && b.PRO_CODIGO > 0) {
        m_tmrBanner->stop();
        (void)VenderProdutoAA(b.PRO_CODIGO, Kiosk::NivelBanner(b.PRO_CODIGO));
    } else if (b.BNN_ACAO == QLatin1String("O") && b.GRT_CODIGO > 0) {
        tocarGrupo(b.GRT_CODIGO);
    }
    atualizarTotal();
}

bool TfrmAutoAtendimentoNovo::bannerCupomVisivel() const
{
    return m_ladoGrupos->isVisible() && m_imgKirtFa->isVisibleTo(m_ladoGrupos);
}

void TfrmAutoAtendimentoNovo::mostrarBannerCupom()
{
    const auto &g = TmdBalcao::ganchos();
    const QPixmap px = Untfuncoes::ImagemPastaImagens(QStringLiteral("KirtFa.jpg"));
    const bool visivel = !px.isNull() && g.UtilizaProgramaFidelidade && g.UtilizaProgramaFidelidade(1, true);
    m_imgKirtFa->definirImagem(visivel ? px : QPixmap());
    m_imgKirtFa->setVisible(visivel);
}

void TfrmAutoAtendimentoNovo::tocarBannerCupom()
{
    if (telaAtual() != Grupos || !m_imgKirtFa->isVisibleTo(m_ladoGrupos))
        return;
    const auto &ganchoCupom = GanchosCupomQuiosque::instancia().CupomFidelidadeAA;
    if (!ganchoCupom) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A entrada de cupons fidelidade não está disponível neste terminal."));
        return;
    }
    const Aguarde aguarde(*this);
    TmdBalcao &bal = TmdBalcao::criar();
    if (!bal.bVendaAberta && !bal.NovaVenda(QStringLiteral("AA")))
        return; // told
    m_tmrBanner->stop();
    const bool digitados = ganchoCupom(bal.iVEN_CONTROLE, m_pedido.Total(), idioma(), QStringLiteral("AA"));
    // Only coupons still to be launched go into the sale: without them nothing is launched.
    const bool lancou = digitados && bal.LanctoItemProgFidelidade(QStringLiteral("AA"));
    atualizarTotal();
    if (lancou) {
        // The coupons' lines and the coupon kept with the sale are stored at once, as every kiosk
        // line is: an abandoned order then gives its coupon back.
        bal.vTotBruto = m_pedido.Total();
        (void)m_pedido.GravarVenda(); // a refusal was told; the lines stay on the screen
        atualizarTotal();
        mostrarGrupos();
        m_tmrBanner->start(Kiosk::IntervaloBanner());
        return;
    }
    // Nothing launched: the sale's coupons are given back, unless the sale already took one whose
    // product is in the order (it stays consumed with it).
    const ClientDataSet &naVenda = MDVenda->cdsVendaCupomFidelidade;
    if (!naVenda.Active() || naVenda.IsEmpty()) {
        const CancelamentoCupomBalcao::Ganchos &gc = CancelamentoCupomBalcao::ganchos();
        (void)chamarOuAvisar(gc.CancelarVendaCupomFidelidade, {true, QStringLiteral("A liberação dos cupons promocionais")},
                             MDIdentity->dCAI_DATA, bal.iVEN_CONTROLE);
    }
    m_bannersGrupo.Reiniciar();
    passarBanner();
}

void TfrmAutoAtendimentoNovo::informacoes()
{
    bProdInfo = !bProdInfo;
    mostrarProdutos();
}

// ---- The customer's name.

QWidget *TfrmAutoAtendimentoNovo::montarNome()
{
    auto *tela = new QWidget;
    tela->setObjectName(QStringLiteral("pnlLayoutInfoAdicional"));
    if (const QColor c = corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid())
        tela->setStyleSheet(QStringLiteral("QWidget#pnlLayoutInfoAdicional { background: %1; border-radius: 15px; }").arg(c.name()));
    auto *v = new QVBoxLayout(tela);
    m_edtInf = new QLabel(tela);
    m_edtInf->setObjectName(QStringLiteral("edtInf"));
    m_edtInf->setAlignment(Qt::AlignCenter);
    m_edtInf->setMinimumHeight(80);
    m_edtInf->setStyleSheet(QStringLiteral("font-size: 32pt; background: white; border-radius: 15px; padding: 12px;"));
    v->addWidget(m_edtInf);
    auto *teclado = new QWidget(tela);
    teclado->setObjectName(QStringLiteral("pnlTecladoNome"));
    teclado->setStyleSheet(QStringLiteral("QWidget#pnlTecladoNome { background: %1; border: 3px solid %2; border-radius: 15px; }")
                               .arg(corKiosk("CFG_AUTOATCORGRID", QColor(0xFA, 0xF3, 0xE0)).name(),
                                    corKiosk("CFG_AUTOATCORBORDA", QColor(0xFF, 0xA0, 0x00)).name()));
    auto *g = new QVBoxLayout(teclado);
    const auto tecla = [&](const QString &texto, const QString &nome, int largura, std::function<void()> acao) {
        auto *b = new QPushButton(texto, teclado);
        b->setObjectName(nome);
        b->setMinimumSize(largura, 64);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 18));
        connect(b, &QPushButton::clicked, this, std::move(acao));
        return b;
    };
    for (const char *linha : {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}) {
        auto *h = new QHBoxLayout;
        h->addStretch();
        for (const char c : std::string_view(linha)) {
            const QChar ch = QLatin1Char(c);
            h->addWidget(tecla(QString(ch), QStringLiteral("btnTecla%1").arg(ch), 80, [this, ch] { teclaNome(ch); }));
        }
        h->addStretch();
        g->addLayout(h);
    }
    auto *ultima = new QHBoxLayout;
    ultima->addStretch();
    QPushButton *limpar = tecla(QStringLiteral("Limpar"), QStringLiteral("btnLimparNome"), 160, [] {});
    limpar->setEnabled(false); // the name is corrected key by key
    ultima->addWidget(limpar);
    ultima->addWidget(tecla(QStringLiteral("Espaço"), QStringLiteral("btnEspaco"), 420, [this] { teclaNome(QLatin1Char(' ')); }));
    ultima->addWidget(tecla(QStringLiteral("⌫"), QStringLiteral("btnVoltarLetra"), 160, [this] { apagarNome(); }));
    ultima->addStretch();
    g->addLayout(ultima);
    auto *centro = new QHBoxLayout;
    centro->addStretch();
    centro->addWidget(teclado);
    centro->addStretch();
    v->addLayout(centro, 1);
    auto *botoes = new QHBoxLayout;
    QPushButton *nao = botao(QStringLiteral("btnNaoObrigadoNome"), 46, tela);
    connect(nao, &QPushButton::clicked, this, [this] { confirmarNome(true); });
    QPushButton *confirmar = botao(QStringLiteral("btnConfirmarNome"), 43, tela);
    connect(confirmar, &QPushButton::clicked, this, [this] { confirmarNome(false); });
    botoes->addWidget(nao);
    botoes->addWidget(confirmar);
    v->addLayout(botoes);
    return tela;
}

void TfrmAutoAtendimentoNovo::teclaNome(QChar c)
{
    if (m_nome.size() < 40)
        m_nome += c;
    m_edtInf->setText(m_nome);
}

void TfrmAutoAtendimentoNovo::apagarNome()
{
    m_nome.chop(1);
    m_edtInf->setText(m_nome);
}

void TfrmAutoAtendimentoNovo::confirmarNome(bool naoObrigado)
{
    if (Kiosk::ConfiguracaoS("CFG_BALINFNAONULO") && m_nome.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Por favor, informe seu nome."));
        return;
    }
    if (!naoObrigado)
        m_pedido.DefinirNome(m_nome);
    depoisDoNome();
}
