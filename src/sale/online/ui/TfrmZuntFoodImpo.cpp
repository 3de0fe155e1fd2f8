#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "fiscal/ecf/TMDFiscal.h"

#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/PagamentoPedido.h"

#include "core/TMDIdentity.h"
#include "kit/TInterface.h"
#include "core/settings/Untmd.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"
#include "core/GanchoRecurso.h"
#include "sale/online/PrePedidos.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/online/TMDZuntFood.h"
#include "sale/online/ValidacaoTelaPedidos.h"
#include "kit/TfrmTouchTeclado.h"
#include "kit/Untfuncoes_travas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

namespace {

TfrmZuntFoodImpo *g_monitor = nullptr;

const QColor kRoxo(111, 0, 221);
const QColor kRecusado(192, 0, 0);

QString cfg(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); }

// A module's state row of the current store, read straight from the table; empty when missing.
QString estadoModulo(const char *chave)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :L AND CFG_HABILITACAO = :K"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"K", QString::fromLatin1(chave)}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed();
}

} // namespace

TfrmZuntFoodImpo *TfrmZuntFoodImpo::instancia() { return g_monitor; }

void TfrmZuntFoodImpo::ExibirForm()
{
    Untfuncoes::ArquivoTrava trava;
    if (!Untfuncoes::TravarJanela(0, QStringLiteral("ZuntFood"), trava)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Sistema já carregado em outro terminal."));
        return;
    }
    TmdDelivery &delivery = TmdDelivery::criar();
    // The queued statuses go at the opening and again with each cycle of the monitor.
    if (cfg("CFG_ZUNTFOODAPP") == QLatin1String("S")) {
        QStringList retorno;
        TMDZuntFood::instancia().EnviRequPend(retorno); // the monitor shows nothing of it
    }
    // Delivery sales on the fiscal printer: the printer is checked and its serial kept, which the
    // orders' tax-rate check and their coupons use; the payment methods must be set for the
    // documents the orders get.
    if (!Untmd::gb_VendDeliFisc)
        delivery.sVEN_NUMSERIE.clear();
    if ((Untmd::gb_VendDeliFisc && !ValidacaoTelaPedidos::ImpressoraFiscal(delivery.sVEN_NUMSERIE))
        || !ValidacaoTelaPedidos::FinalizadoresNFCe()) {
        Untfuncoes::DestravarJanela(0, QStringLiteral("ZuntFood"), trava);
        return;
    }
    // The pre-orders imported by the cycle take the default customer, and the default courier
    // unless they go through dispatch: both must exist.
    const int loja = MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO;
    if (cfg("CFG_CALLEFETIVARIMPOPEDIDOAUTO") == QLatin1String("S") && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) == 0
        && !PrePedidos::ValidarPadroes(loja)) {
        Untfuncoes::DestravarJanela(0, QStringLiteral("ZuntFood"), trava);
        return;
    }
    {
        TfrmZuntFoodImpo tela;
        tela.exec();
    }
    Untfuncoes::DestravarJanela(0, QStringLiteral("ZuntFood"), trava);
}

TfrmZuntFoodImpo::TfrmZuntFoodImpo() : DialogoVenda(QStringLiteral("PEDIDOS ONLINE"))
{
    setObjectName(QStringLiteral("frmZuntFoodImpo"));
    g_monitor = this;
    // the sale screens' frame: the terminal's title bar with its clock, the footer with the
    // fiscal menu, the order list filling the screen between them
    telaCheiaVenda({.tipoVenda = 2, .corpoInteiro = true, .relogioSegundos = 30}); // delivery sales
    montar();
    ZuntFoodImpo::DefinirMemoria([this](const QStringList &l) { registrarMemo(l); });
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { verificarTimer(); });
    RecaCons();
    ExibStatLoja();
    // The first cycle as soon as the window shows.
    QTimer::singleShot(0, this, [this] {
        AtualizarConsulta();
        reiniciarContador();
    });
    aoTecla = [this](int key, const QString &) {
        switch (key) {
        case Qt::Key_Up: paginar(-1); return true;
        case Qt::Key_Down: paginar(1); return true;
        case Qt::Key_F2: btnCancelar->click(); return true;
        case Qt::Key_F5: btnAtualizar->click(); return true;
        case Qt::Key_F6: localizar(); return true;
        case Qt::Key_F7:
            if (gb_AguaProc)
                ub_Fechar = true;
            else
                reject();
            return true;
        default: return false;
        }
    };
}

TfrmZuntFoodImpo::~TfrmZuntFoodImpo()
{
    ZuntFoodImpo::DefinirMemoria({});
    g_monitor = nullptr;
}

void TfrmZuntFoodImpo::montar()
{
    auto *topo = new QHBoxLayout;
    layoutCorpo()->addLayout(topo);
    auto rotulo = [this, topo](const char *nome) {
        auto *l = new QLabel(corpo());
        l->setObjectName(QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
        topo->addWidget(l);
        return l;
    };
    lblInternet = rotulo("lblInternet");
    lblDelivery = rotulo("lblDelivery");
    lblTakeOut = rotulo("lblTakeOut");
    topo->addStretch();
    lblTempoRecarregar = rotulo("lblTempoRecarregar");

    auto *filtros = new QHBoxLayout;
    layoutCorpo()->addLayout(filtros);
    auto filtro = [this, filtros](const char *nome, const QString &f) {
        auto *b = new QPushButton(corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(60);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QObject::connect(b, &QPushButton::clicked, this, [this, f] { Filtrar(f); });
        filtros->addWidget(b);
        return b;
    };
    btTodos = filtro("btTodos", {});
    btRecusados = filtro("btRecusados", QStringLiteral("R"));
    btDelivery = filtro("btDelivery", QStringLiteral("2"));
    btTakeOut = filtro("btTakeOut", QStringLiteral("1"));
    btDeliveryLocal = filtro("btDeliveryLocal", QStringLiteral("-1"));
    btnCallCenter = filtro("btnCallCenter", QStringLiteral("0"));
    btRecusados->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));

    m_pilha = new QStackedWidget(corpo());
    m_modelo = new QStandardItemModel(0, 7, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Valor"), QStringLiteral("Status"), QStringLiteral("Observação"),
                                         QStringLiteral("Hora"), QStringLiteral("Tipo"), QStringLiteral("Cliente")});
    m_grade = new QTableView(m_pilha);
    m_grade->setObjectName(QStringLiteral("grdPedidos"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QObject::connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { atualizarBotoes(); });
    mmErros = new QPlainTextEdit(m_pilha);
    mmErros->setObjectName(QStringLiteral("mmErros"));
    mmErros->setReadOnly(true);
    m_pilha->addWidget(m_grade);
    m_pilha->addWidget(mmErros);
    layoutCorpo()->addWidget(m_pilha, 1);
    auto *acoes = new QGridLayout;
    layoutCorpo()->addLayout(acoes);
    int posicao = 0;
    const auto botao = [this, acoes, &posicao](const QString &texto, std::function<void()> acao) {
        auto *b = new QPushButton(texto, corpo());
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(40);
        QObject::connect(b, &QPushButton::clicked, b, [acao] { acao(); });
        acoes->addWidget(b, posicao / 7, posicao % 7);
        ++posicao;
        return b;
    };

    btnAtualizar = botao(QStringLiteral("Atualizar [F5]"), [this] {
        btnAtualizar->setEnabled(false);
        m_timer.stop();
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false);
        AtualizarConsulta();
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false, false);
        reiniciarContador();
        btnAtualizar->setEnabled(true);
    });
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    botao(QStringLiteral("Localizar [F6]"), [this] { localizar(); })->setObjectName(QStringLiteral("btnLocalizar"));
    btnExpedir = botao(QStringLiteral("Expedir Pedido"), [this] {
        if (!finalizadoresValidos())
            return;
        // Asked again after a cycle that left it recorded (the end of a cycle runs no dispatch),
        // it runs now, once.
        if (gb_AguaProc)
            ub_Expedir = true;
        else
            ub_Expedir = false, ChamarExpedir();
    });
    btnExpedir->setObjectName(QStringLiteral("btnExpedir"));
    btnEntrega = botao(QStringLiteral("Pronto / Entrega"), [this] {
        if (!finalizadoresValidos())
            return;
        if (gb_AguaProc)
            ub_Entregar = true;
        else
            ub_Entregar = ub_Detalhes = false, ChamarEntrega(false);
    });
    btnEntrega->setObjectName(QStringLiteral("btnEntrega"));
    botao(QStringLiteral("Detalhes do Pedido"), [this] {
        const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
        if (!l || l->TIPOENTREGA < -1)
            return;
        if (gb_AguaProc) {
            ub_Entregar = ub_Detalhes = true;
            return;
        }
        ub_Entregar = ub_Detalhes = false;
        ChamarEntrega(true);
    })->setObjectName(QStringLiteral("btnDetalhes"));
    btnFechatoPedido = botao(QStringLiteral("Fechato do Pedido"), [this] { FecharPedidoSelecionado(); });
    btnFechatoPedido->setObjectName(QStringLiteral("btnFechatoPedido"));
    btnFechatoEntregador = botao(QStringLiteral("Fechato Entregador"), [this] {
        auto &tela = TelasDelivery::instancia().TouchFechatoEntregador;
        if (tela)
            (void)tela(true, 6, true);
        else
            TelasDelivery::indisponivel(QStringLiteral("Fechamento por Entregador"));
        RecaCons();
    });
    btnFechatoEntregador->setObjectName(QStringLiteral("btnFechatoEntregador"));
    btnCancelar = botao(QStringLiteral("Cancelar Pedido [F2]"), [this] {
        if (!Selecionada() || !Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar o pedido?"), false, 2))
            return;
        if (gb_AguaProc)
            ub_Cancelar = true;
        else
            ChamarCancelamento();
    });
    btnCancelar->setObjectName(QStringLiteral("btnCancelarPedido"));
    botao(QStringLiteral("Consultar Rota [F8]"), [this] {
        const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
        auto &tela = TelasDelivery::instancia().ConsultarRota;
        if (!l || l->VENCONTROLE <= 0)
            return;
        DataSetPtr ds;
        if (!tela || MDDatabase->Consultar(QStringLiteral("SELECT CLI_CODIGO FROM VENDADELIVERY WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                           ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"D", l->CAIDATA}, {"V", l->VENCONTROLE}})
                         != TMDDatabase::rsOk)
            return;
        const int cli = ds->IsEmpty() || ds->FieldByName(QStringLiteral("CLI_CODIGO")).isNull()
                            ? int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLCLIENTEPADRAO")))
                            : int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        tela(cli);
    })->setObjectName(QStringLiteral("btnConsultarRota"));
    // The store's state on the platform, then the indicator refreshed.
    botao(QStringLiteral("Status Loja"), [this] {
        m_timer.stop();
        (void)chamarOuAvisar(GanchosMenuVdDelivery::instancia().statusLojaZuntFood, {true, QStringLiteral("O status da loja no Zunt Food")},
                             QChar(u'D'));
        ExibStatLoja();
        if (!gb_AguaProc)
            m_timer.start();
    })->setObjectName(QStringLiteral("btnStatusLoja"));
    // The delivery order queries.
    botao(QStringLiteral("Consultar Pedidos"), [this] {
        m_timer.stop();
        // In the colours of the monitor's buttons (the interface's).
        TfrmMenuConsPediDeli::ExibirForm(MendroInterface->corMedia, MendroInterface->corDestaque);
        if (!gb_AguaProc)
            m_timer.start();
    })->setObjectName(QStringLiteral("btnConsultarPedidos"));
    botao(QStringLiteral("Log"), [this] { m_pilha->setCurrentWidget(m_pilha->currentWidget() == m_grade ? static_cast<QWidget *>(mmErros) : m_grade); })
        ->setObjectName(QStringLiteral("btnLog"));
    // The arrows page the list up or down.
    botao(QStringLiteral("\u25B2"), [this] { paginar(-1); })->setObjectName(QStringLiteral("btnPaginaAcima"));
    botao(QStringLiteral("\u25BC"), [this] { paginar(1); })->setObjectName(QStringLiteral("btnPaginaAbaixo"));
    botao(QStringLiteral("Fechar [F7]"), [this] {
        if (gb_AguaProc)
            ub_Fechar = true;
        else
            reject();
    })->setObjectName(QStringLiteral("btnFechar"));
}

void TfrmZuntFoodImpo::paginar(int sentido)
{
    const int linhas = m_modelo->rowCount();
    if (linhas == 0)
        return;
    // A page: the rows the grid shows at once.
    const int altura = qMax(1, m_grade->rowHeight(0));
    const int pagina = qMax(1, m_grade->viewport()->height() / altura);
    const int atual = qMax(0, m_grade->currentIndex().row());
    m_grade->selectRow(qBound(0, atual + sentido * pagina, linhas - 1));
    atualizarBotoes();
}

void TfrmZuntFoodImpo::registrarMemo(const QStringList &linhas)
{
    for (const QString &l : linhas) {
        mmErros->moveCursor(QTextCursor::Start);
        mmErros->insertPlainText(l + QLatin1Char('\n'));
    }
}

void TfrmZuntFoodImpo::reiniciarContador()
{
    const qint64 s = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_ZFDTEMPORECARREGARCONS"));
    m_contador = s < 1 ? 30 : int(s);
    lblTempoRecarregar->setText(QString::number(m_contador));
    m_timer.start();
}

void TfrmZuntFoodImpo::verificarTimer()
{
    --m_contador;
    lblTempoRecarregar->setText(QString::number(qMax(0, m_contador)));
    if (m_contador >= 1)
        return;
    m_timer.stop();
    AtualizarConsulta();
    reiniciarContador();
}

// Before a dispatch or a hand-over, the payment methods as the documents of that moment need them
// (they may have been changed since the monitor opened): the fiscal printer's names when the
// delivery coupon is printed at hand-over, the NFC-e's on an NFC-e terminal.
bool TfrmZuntFoodImpo::finalizadoresValidos()
{
    if (Untmd::gb_VendDeliFisc && cfg("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") == QLatin1String("E") && !TMDFiscal::ValidarConfigFinalizadorECF())
        return false;
    return ValidacaoTelaPedidos::FinalizadoresNFCe();
}

void TfrmZuntFoodImpo::executarPendentes(ZuntFoodImpo::PontoCiclo ponto)
{
    // What was asked while the cycle ran, as far as this checkpoint runs it.
    m_pendentes.executar(ponto, [this](ZuntFoodImpo::AcaoMonitor a) {
        switch (a) {
        case ZuntFoodImpo::AcaoMonitor::Expedir:
            ChamarExpedir();
            break;
        case ZuntFoodImpo::AcaoMonitor::Entregar:
            ChamarEntrega(std::exchange(ub_Detalhes, false));
            break;
        case ZuntFoodImpo::AcaoMonitor::Fechar:
            ChamarTelaFina();
            break;
        case ZuntFoodImpo::AcaoMonitor::Cancelar:
            ChamarCancelamento();
            break;
        }
    });
}

void TfrmZuntFoodImpo::RetomarPagamento()
{
    if (!m_fechandoSelecionado)
        return; // a settling screen of another window
    const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
    if (!l || (l->TIPOENTREGA != -1 && l->TIPOENTREGA != 0) || l->VENCONTROLE <= 0)
        return;
    g_DadosPedido = {l->CAIDATA, l->NUMPEDIDO, l->VENCONTROLE};
    gb_AbrirTelaFina = true;
    if (!gb_AguaProc)
        ChamarTelaFina();
}

void TfrmZuntFoodImpo::ChamarTelaFina()
{
    gb_AbrirTelaFina = false;
    const DadosPedido p = g_DadosPedido;
    comContagemParada([&p] { (void)PagamentoPedido::AlterarPagamento(p.CAIDATA, p.PEDIDO, p.VENCONTROLE); }); // refusals were told
}

void TfrmZuntFoodImpo::AtualizarConsulta()
{
    if (gb_AguaProc)
        return;
    btnAtualizar->setEnabled(false);
    executarPendentes(ZuntFoodImpo::PontoCiclo::Pedido);
    gb_AguaProc = true;
    // Before each order: the operator's recorded actions, then the list again; after each one the
    // cycle stops when the operator closed the monitor meanwhile.
    if (ZuntFoodImpo::AtualizarConsulta(
            [this] {
                executarPendentes(ZuntFoodImpo::PontoCiclo::Pedido);
                if (!ub_Fechar)
                    RecaCons();
            },
            [this] { return ub_Fechar; })
            .fecharMonitor)
        ub_Fechar = true;
    // The open pre-orders of the call centre, when the store imports them here.
    // The operator's recorded dispatch, delivery and cancellation go before each of them; a
    // settling waits for the end of the cycle.
    (void)PrePedidos::BuscPrePedi([this] {
        repaint();
        executarPendentes(ZuntFoodImpo::PontoCiclo::PrePedido);
    });
    gb_AguaProc = false;
    RecaCons();
    executarPendentes(ZuntFoodImpo::PontoCiclo::Fim);
    btnAtualizar->setEnabled(true);
    ExibStatLoja();
    if (std::exchange(ub_Fechar, false))
        reject();
}

void TfrmZuntFoodImpo::RecaCons()
{
    const ZuntFoodImpo::LinhaMonitor *s = Selecionada();
    const QString atual = s && s->REJEITADO != QLatin1String("S") ? s->PEDIDO : QString();
    if (!ZuntFoodImpo::CarregarLista(m_linhas))
        return;
    if (ZuntFoodImpo::VeriPediEntr(m_linhas) > 0)
        (void)ZuntFoodImpo::CarregarLista(m_linhas);
    preencher();
    if (!atual.isEmpty())
        (void)Selecionar(atual);
}

void TfrmZuntFoodImpo::Filtrar(const QString &filtro)
{
    m_filtro = filtro;
    m_pilha->setCurrentWidget(m_grade);
    preencher();
}

void TfrmZuntFoodImpo::preencher()
{
    m_visiveis.clear();
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const ZuntFoodImpo::LinhaMonitor &l = m_linhas[size_t(i)];
        const bool passa = m_filtro.isEmpty() || (m_filtro == QLatin1String("R") ? l.REJEITADO == QLatin1String("S")
                                                                                   : l.TIPOENTREGA == m_filtro.toInt());
        if (!passa)
            continue;
        m_visiveis.push_back(i);
        QList<QStandardItem *> linha;
        const QColor cor = l.TIPOENTREGA == -99 ? kRecusado : (l.TIPOENTREGA == 0 || l.TIPOENTREGA == -1) ? kRoxo
                                                            : l.TIPOENTREGA == 2                           ? QColor(Qt::blue)
                                                                                                            : QColor(Qt::black);
        for (const QString &t : {l.NUMPEDIDO == 0 && l.PEDIDO.isEmpty() ? QStringLiteral("Sem Info.") : l.PEDIDO,
                                 l.VALOR.isZero() ? QStringLiteral("Sem Info.") : l.VALOR.format(QStringLiteral("0.00")), l.STATUS,
                                 l.OBSERVACAO, l.HORA.time().toString(QStringLiteral("HH:mm")),
                                 ZuntFoodImpo::TextoTipoEntrega(l.TIPOENTREGA, m_linhas.empty()), l.CLI_NOME}) {
            auto *item = new QStandardItem(t);
            item->setForeground(cor);
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
    AtualizarTotaisTela();
    if (m_modelo->rowCount() > 0 && !m_grade->currentIndex().isValid())
        m_grade->selectRow(0);
    atualizarBotoes();
}

void TfrmZuntFoodImpo::AtualizarTotaisTela()
{
    int recusados = 0, delivery = 0, takeout = 0, local = 0, call = 0;
    for (const ZuntFoodImpo::LinhaMonitor &l : m_linhas) {
        recusados += l.REJEITADO == QLatin1String("S");
        delivery += l.TIPOENTREGA == 2;
        takeout += l.TIPOENTREGA == 1;
        local += l.TIPOENTREGA == -1;
        call += l.TIPOENTREGA == 0;
    }
    btTodos->setText(QStringLiteral("Todos: %1").arg(m_linhas.size()));
    btRecusados->setText(QStringLiteral("Recusados: %1").arg(recusados));
    btDelivery->setText(QStringLiteral("Delivery App: %1").arg(delivery));
    btTakeOut->setText(QStringLiteral("Take Out: %1").arg(takeout));
    btDeliveryLocal->setText(QStringLiteral("Delivery Local: %1").arg(local));
    btnCallCenter->setText(QStringLiteral("Call Center: %1").arg(call));
    const QList<std::pair<QPushButton *, QString>> botoes{{btTodos, {}},
                                                          {btRecusados, QStringLiteral("R")},
                                                          {btDelivery, QStringLiteral("2")},
                                                          {btTakeOut, QStringLiteral("1")},
                                                          {btDeliveryLocal, QStringLiteral("-1")},
                                                          {btnCallCenter, QStringLiteral("0")}};
    for (const auto &[b, f] : botoes)
        b->setChecked(f == m_filtro);
}

const ZuntFoodImpo::LinhaMonitor *TfrmZuntFoodImpo::Selecionada() const
{
    if (!m_grade)
        return nullptr;
    const int r = m_grade->currentIndex().row();
    if (r < 0 || r >= int(m_visiveis.size()))
        return nullptr;
    return &m_linhas[size_t(m_visiveis[size_t(r)])];
}

bool TfrmZuntFoodImpo::Selecionar(const QString &PEDIDO)
{
    for (int r = 0; r < int(m_visiveis.size()); ++r)
        if (m_linhas[size_t(m_visiveis[size_t(r)])].PEDIDO == PEDIDO) {
            m_grade->selectRow(r);
            atualizarBotoes();
            return true;
        }
    return false;
}

void TfrmZuntFoodImpo::atualizarBotoes()
{
    const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
    const int t = l ? l->TIPOENTREGA : -100;
    btnEntrega->setEnabled(t == 1);
    for (QPushButton *b : {btnExpedir, btnFechatoPedido, btnFechatoEntregador})
        b->setEnabled(t == 0 || t == -1 || t == 2);
    btnCancelar->setEnabled(t >= -1 && t <= 2);
}

void TfrmZuntFoodImpo::ExibStatLoja()
{
    const bool usaDelivery = cfg("CFG_ZFDAPPDELIVERY") == QLatin1String("S");
    const bool usaTake = cfg("CFG_ZFDAPPTAKEOUT") == QLatin1String("S");
    lblDelivery->setVisible(usaDelivery);
    lblTakeOut->setVisible(usaTake || !usaDelivery);
    const auto estado = [](QLabel *l, const QString &nome, bool usa, const char *chave) {
        const QString v = estadoModulo(chave);
        if (!usa || v.isEmpty())
            return; // the picture does not change
        const bool aberto = v == QLatin1String("S");
        l->setText(nome + (aberto ? QStringLiteral(": Aberto") : QStringLiteral(": Fechado")));
        l->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px; color: white; background: %1;").arg(aberto ? QStringLiteral("#009F00")
                                                                                                                    : QStringLiteral("#DB042F")));
    };
    if (lblDelivery->text().isEmpty())
        lblDelivery->setText(QStringLiteral("Delivery"));
    if (lblTakeOut->text().isEmpty())
        lblTakeOut->setText(QStringLiteral("Take Out"));
    estado(lblDelivery, QStringLiteral("Delivery"), usaDelivery, "CFG_ZFDAPPDELIVERYATIVO");
    estado(lblTakeOut, QStringLiteral("Take Out"), usaTake, "CFG_ZFDAPPTAKEOUTATIVO");
    QStringList retorno;
    const bool conectado = TMDZuntFood::instancia().EnviRequToke(retorno);
    lblInternet->setText(conectado ? QStringLiteral("Internet: Conectado") : QStringLiteral("Internet: Desconectado"));
}

void TfrmZuntFoodImpo::comContagemParada(const std::function<void()> &acao)
{
    // The countdown waits while the action's screen is open; a cycle restarts it itself.
    m_timer.stop();
    acao();
    RecaCons();
    if (!gb_AguaProc)
        m_timer.start();
}

void TfrmZuntFoodImpo::ChamarExpedir()
{
    comContagemParada([] {
        auto &tela = TelasDelivery::instancia().TouchExpedirPedidoMonitor;
        if (tela)
            tela();
        else
            TelasDelivery::indisponivel(QStringLiteral("Expedição de Pedido"));
    });
}

void TfrmZuntFoodImpo::ChamarEntrega(bool detalhes)
{
    const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
    if (!l || l->VENCONTROLE <= 0)
        return;
    const ZuntFoodImpo::LinhaMonitor copia = *l;
    comContagemParada([&copia, detalhes] {
        auto &tela = TelasDelivery::instancia().ConsDetalhesPedido;
        if (tela)
            (void)tela(copia.CAIDATA, copia.NUMPEDIDO, copia.VENCONTROLE, copia.SITUACAO, copia.TIPOENTREGA, !detalhes); // the list is read again
        else
            TelasDelivery::indisponivel(QStringLiteral("Detalhes do Pedido"));
    });
}

void TfrmZuntFoodImpo::ChamarCancelamento()
{
    const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
    if (!l || l->VENCONTROLE <= 0)
        return;
    const ZuntFoodImpo::LinhaMonitor copia = *l;
    comContagemParada([&copia] { (void)ZuntFoodImpo::EnviarCancelamento(copia.PEDIDO, copia.VENCONTROLE, copia.CAIDATA); }); // a refusal was told
}

void TfrmZuntFoodImpo::FecharPedidoSelecionado()
{
    const ZuntFoodImpo::LinhaMonitor *l = Selecionada();
    if (!l || l->VENCONTROLE <= 0)
        return;
    const ZuntFoodImpo::LinhaMonitor copia = *l;
    QString mensagem;
    if (!ZuntFoodImpo::PodeFechar(copia.SITUACAO, copia.PEDIDO, mensagem)) {
        Untfuncoes::Mensagem(kAtencao, mensagem);
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o fechamento do pedido número %1?").arg(copia.PEDIDO)))
        return;
    comContagemParada([this, &copia] {
        // Held while the settling screen is open: another terminal cannot settle it too.
        FechamentoPedido::PedidoTravado p;
        if (!FechamentoPedido::TravarPedido(copia.NUMPEDIDO, p))
            return; // not found, or held by another terminal (told)
        m_fechandoSelecionado = true;
        (void)TfrmFecharPedido::CreateForm(!p.Cupom, false, p.VEN_CONTROLE, p.CAI_DATA); // refusals are told by the settling screen
        m_fechandoSelecionado = false;
        FechamentoPedido::LiberarPedido();
    });
}

void TfrmZuntFoodImpo::localizar()
{
    m_timer.stop();
    QString numero;
    if (TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Consulta de pedido"), QStringLiteral("Número do Id Pedido"), numero, true, true)) {
        Filtrar({});
        if (!Selecionar(numero.trimmed())) {
            DataSetPtr ds;
            if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CAI_DATA, VDE_NUMPEDIDO, VEN_CONTROLE, VDE_TIPOENTREGA FROM VENDADELIVERY WHERE "
                                                     "LOJ_CODIGO = :L AND VDE_PREPEDIDO = :P"),
                                      ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"P", numero.trimmed()}})
                    == TMDDatabase::rsOk
                && !ds->IsEmpty() && TelasDelivery::instancia().ConsDetalhesPedido)
                (void)TelasDelivery::instancia().ConsDetalhesPedido(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                                                    int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()),
                                                                    int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), QString(),
                                                                    ds->FieldByName(QStringLiteral("VDE_TIPOENTREGA")).asString().toInt(), false);
            else
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        }
    }
    m_timer.start();
}
