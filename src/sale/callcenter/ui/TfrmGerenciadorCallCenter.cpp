/*
 * Runs the call-centre console as a modal screen: opening checks first, then a one-second timer
 * driving two countdowns, one to the next poll for orders and one to the scheduled orders' check.
 * Rows come from m_g into m_linhas; preencher puts those passing the filter in the grid, and
 * m_visiveis ties each grid row back to its entry. The poll, dispatch and settling actions call
 * Recarregar, which reloads the list and keeps the selection. m_ocupado keeps polls from nesting,
 * and m_encerrado keeps the countdown from starting again once a poll has closed the screen.
 */
#include "sale/callcenter/ui/TfrmGerenciadorCallCenter.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/Untmd.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/online/ValidacaoTelaPedidos.h"
#include "kit/TfrmTouchTeclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// The console now open, null while there is none: the constructor sets it and the destructor
// clears it, so it never outlives the screen.
TfrmGerenciadorCallCenter *g_console = nullptr;
}

TfrmGerenciadorCallCenter *TfrmGerenciadorCallCenter::instancia() { return g_console; }

bool TfrmGerenciadorCallCenter::ExibirForm()
{
    TmdDelivery &d = TmdDelivery::criar();
    d.bSistemaECF = Untmd::gb_VendDeliFisc;
    // Delivery sales on the fiscal printer: the reduction's data captured when missing, the
    // printer's day opened, the printer checked and its serial number taken from it (the coupons
    // carry it), its operating day read; then the payment methods' names
    // on the printer. A terminal whose delivery sales print no coupon needs none of them, so the
    // names are checked here, for the fiscal terminal, and not again after the mapping files.
    if (!d.bSistemaECF)
        d.sVEN_NUMSERIE.clear();
    else if (!ValidacaoTelaPedidos::ImpressoraFiscal(d.sVEN_NUMSERIE))
        return false; // told there
    // Declared before the screen, which keeps a reference to it: locals are destroyed in reverse
    // order, so the screen goes first.
    GerenciadorCallCenter g;
    // The checks run left to right and the first refusal skips the rest, so no folder is created
    // when the paths were refused.
    if (!g.VerificarMotivosCancelamento() || !g.ValidarPaths() || !g.ValidarXTR() || !g.CriarPastas())
        return false;
    g.CarregarPedidosAgendados();
    TfrmGerenciadorCallCenter tela(g);
    tela.exec();
    // True however the screen was closed, even by a poll; false means only that the opening was
    // refused.
    return true;
}

TfrmGerenciadorCallCenter::TfrmGerenciadorCallCenter(GerenciadorCallCenter &g)
    : DialogoVenda(QStringLiteral("Gerenciador de Pedido de Call-Center")), m_g(g)
{
    setObjectName(QStringLiteral("frmGerenciadorCallCenter"));
    g_console = this;
    // the sale screens' frame: the terminal's title bar with its clock, the footer with the
    // fiscal menu, the order list filling the screen between them
    telaCheiaVenda({.tipoVenda = 2, .corpoInteiro = true, .relogioSegundos = 30}); // delivery sales
    // The widgets must exist before Recarregar, which fills the model and the totals label and
    // selects a row.
    montar();
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { AtualizarTimer(); });
    Recarregar();
    // The first poll waits a full interval; until then the grid shows what the load just above
    // found.
    reiniciarTimer();
    // F5, F6 and F7 press their buttons; the arrows scroll the list by a page.
    aoTecla = [this](int key, const QString &) {
        // One page of the list per press; the selected row stays where it is.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_grade->verticalScrollBar()->triggerAction(key == Qt::Key_Up ? QAbstractSlider::SliderPageStepSub
                                                                           : QAbstractSlider::SliderPageStepAdd);
            return true;
        }
        QPushButton *b = key == Qt::Key_F5 ? btnAtualizar : key == Qt::Key_F6 ? btnLocalizar : key == Qt::Key_F7 ? btnFechar : nullptr;
        if (!b)
            return false;
        // While a filter is on, F5 and F6 have their buttons hidden and do nothing, though the key
        // still counts as handled; F7 keeps working as the way back.
        if (b->isVisible())
            b->click();
        return true;
    };
}

TfrmGerenciadorCallCenter::~TfrmGerenciadorCallCenter() { g_console = nullptr; }

void TfrmGerenciadorCallCenter::montar()
{
    auto *topo = new QHBoxLayout;
    layoutCorpo()->addLayout(topo);
    lblTotais = new QLabel(corpo());
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    topo->addWidget(lblTotais);
    topo->addStretch();
    lblTempo = new QLabel(corpo());
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    topo->addWidget(lblTempo);

    // The six columns stand in the order in which preencher builds each row; change both together.
    m_modelo = new QStandardItemModel(0, 6, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Valor"), QStringLiteral("Status"), QStringLiteral("Observação"),
                                         QStringLiteral("Hora"), QStringLiteral("Agendado")});
    m_grade = new QTableView(corpo());
    m_grade->setObjectName(QStringLiteral("grdPedidos"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time, so the current index's row is enough for Selecionada to name the
    // order.
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layoutCorpo()->addWidget(m_grade, 1);

    auto *acoes = new QGridLayout;
    layoutCorpo()->addLayout(acoes);
    int posicao = 0;
    // Makes one button and places it in the next free cell, four to a row: the sixth has posicao
    // 5, so row 5 / 4 = 1 and column 5 % 4 = 1. posicao is captured by reference, so this helper
    // must not be kept after montar returns.
    const auto botao = [this, acoes, &posicao](const char *nome, const QString &texto, std::function<void()> acao, bool ocultavel = true) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        // Without focus a button cannot be pressed by Space or Enter, nor take the keyboard from
        // the list.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(40);
        // The action is copied into the connection because the parameter is gone once the helper
        // returns.
        QObject::connect(b, &QPushButton::clicked, b, [acao] { acao(); });
        acoes->addWidget(b, posicao / 4, posicao % 4);
        ++posicao;
        // Buttons listed here disappear while a filter is on; see Filtrar.
        if (ocultavel)
            m_botoesOcultaveis.push_back(b);
        return b;
    };
    // The poll leaves the timer stopped, so the restart after it is what sets the countdown going
    // again, from the full interval.
    btnAtualizar = botao("btnAtualizar", QStringLiteral("Atualizar [F5]"), [this] {
        VerificarPedidos();
        reiniciarTimer();
    });
    btnLocalizar = botao("btnLocalizar", QStringLiteral("Localizar [F6]"), [this] {
        // Stopped while the keypad is open, so a poll cannot rebuild the list during the search.
        // The start below goes on from the seconds left, since iTimer is not touched.
        m_timer.stop();
        QString numero;
        // The message comes only when a number was entered and no displayed row has it; leaving
        // the keypad without confirming says nothing.
        if (TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Consulta de pedido de call-center"), QStringLiteral("Número do Pedido"), numero, false, true)
            && !Selecionar(numero.trimmed()))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        m_timer.start();
    });
    botao("btnExpedir", QStringLiteral("Expedir Pedido"), [this] {
        auto &tela = TelasDelivery::instancia().TouchExpedirPedidoMonitor;
        // The dispatch screen is reached through a replaceable hook; with none set the operator is
        // told it is unavailable.
        if (tela)
            tela();
        else
            TelasDelivery::indisponivel(QStringLiteral("Expedição de Pedido"));
        Recarregar();
    });
    botao("btnFechamentoPedido", QStringLiteral("Fechamento do Pedido"), [this] { FecharPedidoSelecionado(); });
    botao("btnRecusados", QStringLiteral("Pedidos Recusados"), [this] { Filtrar(QStringLiteral("R")); });
    botao("btnFechamentoEntregador", QStringLiteral("Fechamento por Entregador"), [this] {
        auto &tela = TelasDelivery::instancia().TouchFechatoEntregador;
        if (tela)
            (void)tela(true, 6, true);
        else
            TelasDelivery::indisponivel(QStringLiteral("Fechamento por Entregador"));
        Recarregar();
    });
    botao("btnAgendados", QStringLiteral("Pedidos Agendados"), [this] { Filtrar(QStringLiteral("A")); });
    // With a filter on, the button goes back to the unfiltered list, and only from there does it
    // close the console. It is the one button not hidden by a filter, or there would be no way
    // back.
    btnFechar = botao("btnFechar", QStringLiteral("Fechar [F7]"),
          [this] {
              if (!m_filtro.isEmpty())
                  Filtrar({});
              else
                  reject();
          },
          false);
}

// Starts the poll's countdown over from the configured interval. The scheduled check's own is left
// running and set to 5 only if it has run out: pressing F5 with 3 seconds left on it keeps the 3.
void TfrmGerenciadorCallCenter::reiniciarTimer()
{
    iTimer = m_g.iCFG_CALLTEMPORECARREGARCONS;
    if (iTimerAgend < 1)
        iTimerAgend = 5;
    lblTempo->setText(QStringLiteral("Buscar Novos Pedidos em: %1 segundos").arg(iTimer));
    // After a poll has closed the console, a caller still finishing its work must not set the
    // timer going again.
    if (!m_encerrado)
        m_timer.start();
}

// One tick of both countdowns. With a 30-second interval the scheduled check falls due at seconds
// 5, 10 and so on to 30, where the poll is due as well and runs first.
void TfrmGerenciadorCallCenter::AtualizarTimer()
{
    --iTimer;
    --iTimerAgend;
    // An interval of 0 takes iTimer to -1 on the first tick; the label then shows 0 and the poll
    // falls due every second.
    lblTempo->setText(QStringLiteral("Buscar Novos Pedidos em: %1 segundos").arg(qMax(0, iTimer)));
    // Both fall due in the same second: the poll, then the scheduled check, neither waiting.
    const bool buscar = iTimer < 1, agendados = iTimerAgend < 1;
    if (buscar)
        VerificarPedidos();
    // The poll may have closed the console, and then neither the scheduled check nor a restart may
    // follow.
    if (m_encerrado)
        return;
    if (agendados) {
        // No tick may come in during the check, should it wait for the operator.
        m_timer.stop();
        m_g.VerificarPedidosAgendados(QDateTime::currentDateTime());
        // Only the scheduled check's own countdown starts over: restarting the poll's too, every
        // 5 seconds, would keep a poll interval above 5 seconds from ever falling due.
        iTimerAgend = 5;
    }
    // After a poll the interval starts over; after a scheduled check alone the timer just resumes,
    // keeping the poll's remaining seconds.
    if (buscar)
        reiniciarTimer();
    else if (agendados && !m_encerrado)
        m_timer.start();
}

// Returns with the timer stopped, so the caller has to restart it. A call made while a poll is
// running is dropped, not queued.
void TfrmGerenciadorCallCenter::VerificarPedidos()
{
    if (m_ocupado)
        return;
    m_ocupado = true;
    m_timer.stop();
    const GerenciadorCallCenter::Ciclo c = m_g.VerificarPedidos();
    Recarregar();
    m_ocupado = false;
    if (c.fecharConsole) {
        // Set before reject, which only ends the modal loop: the callers go on after this returns
        // and look at the flag before starting the timer.
        m_encerrado = true;
        m_timer.stop();
        reject(); // the fiscal printer's date and time disagree (told by the check)
    }
}

// Reloads the rows and puts the selection back on the same order. If the load fails, the grid is
// not rebuilt.
void TfrmGerenciadorCallCenter::Recarregar()
{
    // The pointer leads into m_linhas, which the load refills, so the order's number is copied
    // first.
    const GerenciadorCallCenter::Linha *s = Selecionada();
    const QString atual = s ? s->PEDIDO : QString();
    if (!m_g.CarregarLista(m_linhas))
        return;
    preencher();
    // preencher has selected the first row; that choice stands when the former order is gone or
    // filtered out.
    if (!atual.isEmpty())
        (void)Selecionar(atual);
}

// Counts the whole list whatever the filter: 10 rows with 3 marked "S" give 10, 3 and 7. A row not
// marked "S" counts as imported.
QString TfrmGerenciadorCallCenter::Totais() const
{
    int rejeitados = 0;
    for (const auto &l : m_linhas)
        rejeitados += l.REJEITADO == QLatin1String("S");
    return QStringLiteral("Todos: %1   Pedidos Rejeitados: %2   Pedidos Importados: %3")
        .arg(m_linhas.size())
        .arg(rejeitados)
        .arg(int(m_linhas.size()) - rejeitados);
}

// Rebuilds the grid from m_linhas. With rows N, S, N and no filter, m_visiveis becomes {0, 2}, so
// grid row 1 stands for m_linhas[2]. Both must be rebuilt together or a click would pick the wrong
// order.
void TfrmGerenciadorCallCenter::preencher()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    m_visiveis.clear();
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const auto &l = m_linhas[size_t(i)];
        // The "A" filter looks only at NUM_STATUS, so a refused order can appear there too; a
        // filter other than "R" and "A" shows the rows marked "N".
        const bool mostra = m_filtro == QLatin1String("R")   ? l.REJEITADO == QLatin1String("S")
                            : m_filtro == QLatin1String("A") ? l.NUM_STATUS == 1
                                                             : l.REJEITADO == QLatin1String("N");
        if (!mostra)
            continue;
        m_visiveis.push_back(i);
        // The model takes ownership of these items when the row is appended.
        QList<QStandardItem *> linha{new QStandardItem(l.PEDIDO), new QStandardItem(l.VALOR.format(QStringLiteral("#,##0.00"))),
                                     new QStandardItem(l.STATUS), new QStandardItem(l.OBSERVACAO),
                                     new QStandardItem(l.HORA.toString(QStringLiteral("HH:mm:ss"))),
                                     new QStandardItem(l.DATAAGEND.isValid() ? l.DATAAGEND.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                                                                                    + l.HORAAGEND.toString(QStringLiteral("HH:mm"))
                                                                              : QString())};
        if (l.REJEITADO == QLatin1String("S"))
            for (auto *it : linha)
                it->setForeground(QColor(192, 0, 0));
        m_modelo->appendRow(linha);
    }
    lblTotais->setText(Totais());
    // Leaves an order selected whenever there is one, so the buttons have something to work on.
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
}

// Works on the rows already loaded, without reading them again, and moves the selection to the
// first row.
void TfrmGerenciadorCallCenter::Filtrar(const QString &filtro)
{
    m_filtro = filtro;
    for (QPushButton *b : m_botoesOcultaveis)
        b->setVisible(filtro.isEmpty());
    preencher();
}

// Looks only among the rows on display: an order hidden by the filter is not found, and the
// selection then stays as it was.
bool TfrmGerenciadorCallCenter::Selecionar(const QString &PEDIDO)
{
    for (int r = 0; r < int(m_visiveis.size()); ++r)
        if (m_linhas[size_t(m_visiveis[size_t(r)])].PEDIDO == PEDIDO) {
            m_grade->selectRow(r);
            return true;
        }
    return false;
}

// Null when no row is current (row -1) or the grid is not built yet. The pointer holds only until
// m_linhas is next loaded.
const GerenciadorCallCenter::Linha *TfrmGerenciadorCallCenter::Selecionada() const
{
    if (!m_grade || !m_grade->selectionModel())
        return nullptr;
    const int r = m_grade->selectionModel()->currentIndex().row();
    if (r < 0 || r >= int(m_visiveis.size()))
        return nullptr;
    return &m_linhas[size_t(m_visiveis[size_t(r)])];
}

void TfrmGerenciadorCallCenter::FecharPedidoSelecionado()
{
    const GerenciadorCallCenter::Linha *l = Selecionada();
    // A row without a positive VEN_CONTROLE has no sale to settle and is passed over silently.
    if (!l || l->VEN_CONTROLE <= 0)
        return;
    // Copied because the countdown is still running during the question below, and a poll then
    // would refill m_linhas under the pointer.
    const GerenciadorCallCenter::Linha copia = *l;
    if (copia.SITUACAO == QLatin1String("E")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido [%1] não pode ser fechado.").arg(copia.NUMPEDIDO));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o fechamento do pedido número %1?").arg(copia.NUMPEDIDO)))
        return;
    m_timer.stop();
    // Held while the settling screen is open: another terminal cannot settle it too.
    FechamentoPedido::PedidoTravado p;
    // The release belongs to a lock that was obtained, so it stays inside this branch; the reload
    // and the timer's restart follow either way.
    if (FechamentoPedido::TravarPedido(copia.NUMPEDIDO, p)) {
        (void)TfrmFecharPedido::CreateForm(!p.Cupom, false, p.VEN_CONTROLE, p.CAI_DATA); // refusals are told by the settling screen
        FechamentoPedido::LiberarPedido();
    }
    Recarregar();
    m_timer.start();
}
