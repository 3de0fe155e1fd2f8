/*
 * Runs the order import as a modal screen: a one-second timer counts down to AtualizarConsulta,
 * which polls through m_g and refreshes the grid before and after. A dispatch asked for during a
 * poll is not opened at once: Expedir raises ub_Expedir, and the poll's callback opens the screen
 * at its next chance. ub_AguaProc marks the poll as running, which also keeps a second one out,
 * and m_fechando stops the countdown when a poll closes the screen. The grid shows the entries of
 * m_linhas whose refusal mark equals m_rejeitado, with m_visiveis leading from grid row to entry.
 */
#include "sale/callcenter/ui/TfrmImportacaoCallCenterNovo.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/callcenter/ui/TfrmStatusLojaCallCenter.h"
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
#include <QStandardItemModel>
#include <QTableView>

namespace {
// Set by the constructor and cleared by the destructor; null while no import screen exists.
TfrmImportacaoCallCenterNovo *g_importacaoNovo = nullptr;
}

TfrmImportacaoCallCenterNovo *TfrmImportacaoCallCenterNovo::instancia() { return g_importacaoNovo; }

bool TfrmImportacaoCallCenterNovo::ExibirForm()
{
    TmdDelivery &d = TmdDelivery::criar();
    d.bSistemaECF = Untmd::gb_VendDeliFisc;
    // Delivery sales on the fiscal printer: the reduction's data captured when missing, the
    // printer's day, registration and operating day checked, and its serial number taken from the
    // printer itself (the orders' tax rates and coupons use it); then the payment methods' names.
    // A printer whose day cannot be opened ends the opening here, even while the module has no
    // serial number yet: the screen would otherwise import orders whose coupons the printer cannot
    // print, each one then cancelled and refused back to the call centre.
    if (!d.bSistemaECF)
        d.sVEN_NUMSERIE.clear();
    else if (!ValidacaoTelaPedidos::ImpressoraFiscal(d.sVEN_NUMSERIE))
        return false; // told there
    // Asked of every terminal that gets this far, fiscal or not, before any folder is prepared.
    if (!ValidacaoTelaPedidos::FinalizadoresNFCe())
        return false;
    // Must outlive the screen, which holds it by reference; being declared first, it is destroyed
    // last.
    ImportacaoCallCenterNovo g;
    if (!g.CriarPastas())
        return false;
    TfrmImportacaoCallCenterNovo tela(g);
    tela.exec();
    // Says that the screen was shown, not how it ended: closing by a poll also gives true.
    return true;
}

TfrmImportacaoCallCenterNovo::TfrmImportacaoCallCenterNovo(ImportacaoCallCenterNovo &g)
    : DialogoVenda(QStringLiteral("Importação de Pedido de Call-Center")), m_g(g)
{
    setObjectName(QStringLiteral("frmImportacaoCallCenterNovo"));
    g_importacaoNovo = this;
    // the sale screens' frame: the terminal's title bar with its clock, the footer with the fiscal menu
    telaCheiaVenda({.tipoVenda = 2, .corpoInteiro = true, .relogioSegundos = 30}); // delivery sales
    // Order matters: Recarregar writes to widgets made here, and the countdown starts once the
    // list is filled.
    montar();
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { segundo(); });
    Recarregar();
    reiniciarTimer();
    // F5, F6 and F7 (the frame passes them on only without Shift, Ctrl or Alt) press their buttons.
    aoTecla = [this](int key, const QString &) {
        // Other keys, the arrows among them, are answered with false as not handled here.
        QPushButton *b = key == Qt::Key_F5 ? btnAtualizar : key == Qt::Key_F6 ? btnLocalizar : key == Qt::Key_F7 ? btnFechar : nullptr;
        if (!b)
            return false;
        // In the refused view only F7 still has a visible button; F5 and F6 are swallowed without
        // effect.
        if (b->isVisible())
            b->click();
        return true;
    };
}

TfrmImportacaoCallCenterNovo::~TfrmImportacaoCallCenterNovo() { g_importacaoNovo = nullptr; }

void TfrmImportacaoCallCenterNovo::montar()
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

    // Same column order as the items built in preencher; here the last column is the order's own
    // number, not a schedule.
    m_modelo = new QStandardItemModel(0, 6, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Valor"), QStringLiteral("Status"), QStringLiteral("Observação"),
                                         QStringLiteral("Hora"), QStringLiteral("Nº Pedido")});
    m_grade = new QTableView(corpo());
    m_grade->setObjectName(QStringLiteral("grdPedidos"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single selected row lets Selecionada work from the current index alone.
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layoutCorpo()->addWidget(m_grade, 1);

    auto *acoes = new QGridLayout;
    layoutCorpo()->addLayout(acoes);
    int posicao = 0;
    // Adds a button in the next cell of a four-column grid: btnStatusLoja is the fifth, posicao 4,
    // so it opens the second row at column 0. The helper refers to the local posicao and is good
    // only within montar.
    const auto botao = [this, acoes, &posicao](const char *nome, const QString &texto, std::function<void()> acao, bool ocultavel = true) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(40);
        // Holds its own copy of the action, as the parameter does not live past this call.
        QObject::connect(b, &QPushButton::clicked, b, [acao] { acao(); });
        acoes->addWidget(b, posicao / 4, posicao % 4);
        ++posicao;
        if (ocultavel)
            m_botoesOcultaveis.push_back(b);
        return b;
    };
    // AtualizarConsulta stops the timer and does not start it again; the restart here gives a full
    // new interval.
    btnAtualizar = botao("btnAtualizar", QStringLiteral("Atualizar [F5]"), [this] {
        AtualizarConsulta();
        reiniciarTimer();
    });
    btnLocalizar = botao("btnLocalizar", QStringLiteral("Localizar [F6]"), [this] {
        // Pauses the countdown while the number is typed, so the rows searched are not replaced
        // meanwhile; the later start resumes with the seconds that were left.
        m_timer.stop();
        QString numero;
        if (TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Consulta de pedido de call-center"), QStringLiteral("Número do Pedido"), numero, false, true)
            && !Selecionar(numero.trimmed()))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        m_timer.start();
    });
    botao("btnExpedir", QStringLiteral("Expedir Pedido"), [this] { Expedir(); });
    botao("btnFechamentoPedido", QStringLiteral("Fechamento do Pedido"), [this] { FecharPedidoSelecionado(); });
    // The store's status screen beside this one: the countdown goes on and orders keep coming in
    // while the operator opens or closes the store.
    botao("btnStatusLoja", QStringLiteral("Hab/Desabilitar Call-Center"), [this] { (void)TfrmStatusLojaCallCenter::ExibirSemEsperar(this); });
    botao("btnRecusados", QStringLiteral("Pedidos Recusados"), [this] { Filtrar(QStringLiteral("S")); });
    botao("btnFechamentoEntregador", QStringLiteral("Fechamento por Entregador"), [this] {
        // No poll may start while the courier closing is open; the countdown resumes after the
        // reload from where it stopped.
        m_timer.stop();
        auto &tela = TelasDelivery::instancia().TouchFechatoEntregador;
        if (tela)
            (void)tela(true, 6, true);
        else
            TelasDelivery::indisponivel(QStringLiteral("Fechamento por Entregador"));
        Recarregar();
        m_timer.start();
    });
    // From the refused view it returns to the orders taken, and from these it closes the screen.
    // It is kept out of the hidden buttons so that the refused view can be left.
    btnFechar = botao("btnFechar", QStringLiteral("Fechar [F7]"),
          [this] {
              if (m_rejeitado == QLatin1String("S"))
                  Filtrar(QStringLiteral("N"));
              else
                  reject();
          },
          false);
}

// Starts the timer without looking at m_fechando, which is why segundo asks for it first.
void TfrmImportacaoCallCenterNovo::reiniciarTimer()
{
    iTimer = m_g.iCFG_CALLTEMPORECARREGARCONS;
    lblTempo->setText(QStringLiteral("Buscar Novos Pedidos em: %1 segundos").arg(iTimer));
    m_timer.start();
}

// With an interval of 30 the label runs from 29 to 1 and the 30th tick polls instead of showing 0.
// The restart is skipped when that poll has closed the screen.
void TfrmImportacaoCallCenterNovo::segundo()
{
    --iTimer;
    if (iTimer < 1) {
        AtualizarConsulta();
        if (!m_fechando)
            reiniciarTimer();
        return;
    }
    lblTempo->setText(QStringLiteral("Buscar Novos Pedidos em: %1 segundos").arg(iTimer));
}

// One complete poll. A call arriving while another is running returns at once, so the button and
// the countdown cannot process the folder twice at the same time.
void TfrmImportacaoCallCenterNovo::AtualizarConsulta()
{
    if (ub_AguaProc)
        return;
    m_timer.stop();
    Recarregar();
    // Serves a dispatch requested so late in the previous poll that no callback came after it; the
    // flag has waited until now.
    if (ub_Expedir)
        chamarExpedir();
    // Raised only around the poll itself: from here on Expedir leaves its request in ub_Expedir
    // instead of opening the screen.
    ub_AguaProc = true;
    // The callback is the poll's pause between orders, where a waiting dispatch can open without
    // cutting into an order being imported.
    const ImportacaoCallCenterNovo::Ciclo c = m_g.AtualizarConsulta([this] {
        if (ub_Expedir)
            chamarExpedir();
    });
    // Lowered before the reload, so a dispatch asked for from now on opens directly.
    ub_AguaProc = false;
    Recarregar();
    if (c.fecharTela) {
        // Set before reject, because segundo carries on after this method returns and would
        // otherwise restart the countdown.
        m_fechando = true;
        m_timer.stop();
        reject(); // the fiscal printer's clock refused the import (told there)
    }
}

// Checks the payment settings first, and only then records the request; a refused check leaves
// ub_Expedir as it was.
void TfrmImportacaoCallCenterNovo::Expedir()
{
    TmdDelivery::criar();
    // The conditions are tested in order, so the setting is read only on a fiscal terminal and the
    // printer's payment methods are checked only when it is "E"; blanks and lower case in it do
    // not matter.
    if (Untmd::gb_VendDeliFisc
        && MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")).trimmed().toUpper() == QLatin1String("E")
        && !TMDFiscal::ValidarConfigFinalizadorECF())
        return; // told there
    if (!ValidacaoTelaPedidos::FinalizadoresNFCe())
        return; // an NFC-e terminal of an NFC-e store: its payment methods' settings (told there)
    ub_Expedir = true;
    // With a poll running the request just waits for its callback. Otherwise the screen opens now,
    // and the countdown, stopped by chamarExpedir, starts over when it closes.
    if (!ub_AguaProc) {
        chamarExpedir();
        reiniciarTimer();
    }
}

// Opens the dispatch screen and returns with the timer stopped: Expedir restarts it, and within a
// poll that is left to whoever started the poll.
void TfrmImportacaoCallCenterNovo::chamarExpedir()
{
    m_timer.stop();
    auto &tela = TelasDelivery::instancia().TouchExpedirPedidoMonitor;
    if (tela)
        tela();
    else
        TelasDelivery::indisponivel(QStringLiteral("Expedição de Pedido"));
    // Lowered after the screen closes, so requests made while it was open are taken as served,
    // even when no dispatch screen is available.
    ub_Expedir = false;
    Recarregar();
}

// Refreshes the rows while holding on to the selected order, known by its PEDIDO since its
// position may change.
void TfrmImportacaoCallCenterNovo::Recarregar()
{
    const ImportacaoCallCenterNovo::Linha *s = Selecionada();
    // A copy, because s points into the vector that the next call refills.
    const QString atual = s ? s->PEDIDO : QString();
    if (!m_g.CarregarLista(m_linhas))
        return;
    preencher();
    // Replaces the first-row selection made by preencher, unless the order is no longer on
    // display.
    if (!atual.isEmpty())
        (void)Selecionar(atual);
}

// Taken over all loaded rows, not just those shown: 8 rows with 2 marked "S" read 8, 2 and 6 in
// either view.
QString TfrmImportacaoCallCenterNovo::Totais() const
{
    int rejeitados = 0;
    for (const auto &l : m_linhas)
        rejeitados += l.REJEITADO == QLatin1String("S");
    return QStringLiteral("Todos: %1   Pedidos Rejeitados: %2   Pedidos Importados: %3")
        .arg(m_linhas.size())
        .arg(rejeitados)
        .arg(int(m_linhas.size()) - rejeitados);
}

// Fills the grid and m_visiveis in step, so position r in one is row r in the other: for marks N,
// S, S the refused view gives {1, 2}, and grid row 0 is m_linhas[1].
void TfrmImportacaoCallCenterNovo::preencher()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    m_visiveis.clear();
    const QString semInfo = QStringLiteral("Sem Info.");
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const auto &l = m_linhas[size_t(i)];
        // An exact match: a row marked neither "N" nor "S" appears in neither view, yet is counted
        // in the totals.
        if (l.REJEITADO != m_rejeitado)
            continue;
        m_visiveis.push_back(i);
        // A zero value or an order number of 0 is shown as "Sem Info." rather than as a figure.
        QList<QStandardItem *> linha{new QStandardItem(l.PEDIDO),
                                     new QStandardItem(l.VALOR.isZero() ? semInfo : l.VALOR.format(QStringLiteral("0.00"))),
                                     new QStandardItem(l.STATUS), new QStandardItem(l.OBSERVACAO),
                                     new QStandardItem(l.HORA.toString(QStringLiteral("HH:mm:ss"))),
                                     new QStandardItem(l.NUMPEDIDO == 0 ? semInfo : QString::number(l.NUMPEDIDO))};
        // Every row here carries the same mark, so the refused view is wholly red and the other
        // has no red.
        if (l.REJEITADO == QLatin1String("S"))
            for (auto *it : linha)
                it->setForeground(QColor(192, 0, 0));
        m_modelo->appendRow(linha);
    }
    lblTotais->setText(Totais());
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
}

// The refused view is for looking only: all buttons but the closing one are hidden until the
// filter goes back to "N".
void TfrmImportacaoCallCenterNovo::Filtrar(const QString &rejeitado)
{
    m_rejeitado = rejeitado;
    for (QPushButton *b : m_botoesOcultaveis)
        b->setVisible(rejeitado != QLatin1String("S"));
    preencher();
}

// The number must match PEDIDO exactly, among the displayed rows; without a match the selection
// does not change.
bool TfrmImportacaoCallCenterNovo::Selecionar(const QString &PEDIDO)
{
    for (int r = 0; r < int(m_visiveis.size()); ++r)
        if (m_linhas[size_t(m_visiveis[size_t(r)])].PEDIDO == PEDIDO) {
            m_grade->selectRow(r);
            return true;
        }
    return false;
}

// Goes from grid row through m_visiveis to the entry, and gives null for an empty grid, whose
// current row is -1. Do not keep the pointer across a reload.
const ImportacaoCallCenterNovo::Linha *TfrmImportacaoCallCenterNovo::Selecionada() const
{
    if (!m_grade || !m_grade->selectionModel())
        return nullptr;
    const int r = m_grade->selectionModel()->currentIndex().row();
    if (r < 0 || r >= int(m_visiveis.size()))
        return nullptr;
    return &m_linhas[size_t(m_visiveis[size_t(r)])];
}

void TfrmImportacaoCallCenterNovo::FecharPedidoSelecionado()
{
    const ImportacaoCallCenterNovo::Linha *l = Selecionada();
    if (!l || l->VEN_CONTROLE <= 0)
        return;
    // The question below leaves the countdown running, and a poll would replace the vector behind
    // l, so the work goes on with a copy.
    const ImportacaoCallCenterNovo::Linha copia = *l;
    if (copia.SITUACAO == QLatin1String("E")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido [%1] não pode ser fechado.").arg(copia.NUMPEDIDO));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o fechamento do pedido número %1?").arg(copia.NUMPEDIDO)))
        return;
    // Stopped only once the operator has confirmed; from here until the reload no tick may start a
    // poll.
    m_timer.stop();
    // Held while the settling screen is open: another terminal cannot settle it too.
    FechamentoPedido::PedidoTravado p;
    // When the order cannot be locked the settling screen is skipped and nothing is released; the
    // list is refreshed all the same.
    if (FechamentoPedido::TravarPedido(copia.NUMPEDIDO, p)) {
        (void)TfrmFecharPedido::CreateForm(!p.Cupom, false, p.VEN_CONTROLE, p.CAI_DATA); // refusals are told by the settling screen
        FechamentoPedido::LiberarPedido();
    }
    Recarregar();
    m_timer.start();
}
