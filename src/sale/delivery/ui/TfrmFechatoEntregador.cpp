/*
 * Settles a courier's dispatched orders through three stacked pages: choose the courier, look over
 * his orders, confirm the summary. One FechamentoEntregador carries the data of all three, and the
 * steps depend on each other in that order: CarregarPedidos, then CarregarResumo, then Fechar. The
 * keyboard and touch classes run the same function, whose touch flag picks the texts, the buttons,
 * an extra column and the mark given to Fechar. A successful closing returns to the first page, so
 * one run of the dialog can serve several couriers.
 */
#include "sale/delivery/ui/TfrmFechatoEntregador.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "kit/DialogoVenda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using PedidosDelivery::FechamentoEntregador;
using PedidosDelivery::Pedido;

namespace {

QString valorFechamento(Currency v)
{
    return v.format(QStringLiteral("###,##0.00"));
}

// The result tells only whether the screen was shown: false when the couriers could not be loaded
// or there are none, true once the dialog has closed, even if nothing was settled. The default
// arguments are those of the keyboard screen, which passes nothing but the touch flag.
bool exibirFechamento(bool touch, quint8 componente = TMDDatabase::ibtPrincipal, bool callCenter = false)
{
    FechamentoEntregador f;
    // Flag and component are set before the first load, so that loading, printing and settling all
    // run with the same pair.
    f.CallCenter = callCenter;
    f.Componente = componente;
    if (!f.CarregarEntregadores())
        return false;
    if (f.Entregadores.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há entregador cadastrado."));
        return false;
    }
    DialogoVenda d(touch ? QStringLiteral("Fechamento por Entregador") : QStringLiteral("Fechamento por entregador"));
    d.setObjectName(touch ? QStringLiteral("frmTouchFechatoEntregador") : QStringLiteral("frmFechatoEntregador"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *paginas = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paginas);
    const auto novoBotao = &PaineisEntregador::botao;

    // Supplies the first two pages with their layouts and button rows; the summary page is built
    // here. The button lambdas hold f, pe and grade by reference, which works because exec blocks
    // below and these locals live until it returns.
    PaineisEntregador pe(paginas, f.Entregadores, touch,
                         touch ? QStringLiteral("Selecione o Entregador:") : QStringLiteral("Selecione o entregador:"));
    QWidget *pnlEntregador = pe.pnlEntregador, *pnlPedidos = pe.pnlPedidos;
    QTableWidget *grdEntregadores = pe.grdEntregadores;
    QHBoxLayout *be = pe.botoesEntregador;
    QVBoxLayout *vp = pe.layoutPedidos;
    paginas->addWidget(pnlEntregador);
    using C = GradePedidos::Coluna;
    // Each column pairs a caption with a function that turns an order into the text of its cell,
    // so a new column is one more entry here and needs no change where the grid is filled.
    std::vector<C> colunas{{QStringLiteral("Pedido"), [](const Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }},
                           {QStringLiteral("Cliente"), [](const Pedido &p) { return p.CLI_NOME; }},
                           {QStringLiteral("Fone"), [](const Pedido &p) { return p.CLI_FONE; }},
                           {QStringLiteral("Hs. Pedido"), [](const Pedido &p) { return p.VDE_HRABERTURA.toString(QStringLiteral("hh:mm")); }},
                           {QStringLiteral("Expedição"), [](const Pedido &p) { return p.VDE_HREXPEDICAO.toString(QStringLiteral("hh:mm")); }}};
    // Appended last, so the columns common to both screens keep the same positions.
    if (touch)
        colunas.push_back({QStringLiteral("Call-Center"), [](const Pedido &p) { return p.VDE_PREPEDIDO; }});
    GradePedidos grade(pnlPedidos, colunas, false);
    vp->addWidget(grade.tabela());
    QHBoxLayout *bp = pe.botoesPedidos;
    vp->addLayout(bp);
    paginas->addWidget(pnlPedidos);

    // Summary.
    auto *pnlResumo = new QWidget(paginas);
    pnlResumo->setObjectName(QStringLiteral("pnlResumo"));
    auto *vr = new QVBoxLayout(pnlResumo);
    vr->addWidget(new QLabel(QStringLiteral("Formas de pagamento"), pnlResumo));
    auto *grdFinalizadores = new QTableWidget(0, 2, pnlResumo);
    grdFinalizadores->setObjectName(QStringLiteral("grdFinalizadores"));
    grdFinalizadores->setHorizontalHeaderLabels({QStringLiteral("Finalizador"), QStringLiteral("Valor")});
    grdFinalizadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFinalizadores->horizontalHeader()->setStretchLastSection(true);
    grdFinalizadores->verticalHeader()->hide();
    vr->addWidget(grdFinalizadores);
    vr->addWidget(new QLabel(QStringLiteral("Resumo"), pnlResumo));
    auto *g = new QGridLayout;
    vr->addLayout(g);
    int linha = 0;
    // Returns the caption and the value label together. The voucher and tip lines keep both,
    // because the caption must disappear with its value; the other lines keep only the value,
    // through second.
    auto par = [&](const QString &legenda, const char *nome) {
        auto *l = new QLabel(legenda, pnlResumo);
        g->addWidget(l, linha, 0);
        auto *v = new QLabel(pnlResumo);
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(v, linha++, 1);
        return std::pair{l, v};
    };
    QLabel *lblTotPedido = par(touch ? QStringLiteral("Valor Total de Pedidos") : QStringLiteral("Valor Total Pedidos"), "lblTotalPedidos").second;
    QLabel *lblTroco = par(QStringLiteral("(+) Troco"), "lblTroco").second;
    auto cvale = par(QStringLiteral("(+) Contra-Vales"), "lblContraVales");
    auto gorjeta = par(QStringLiteral("(+) Gorjeta"), "lblGorjeta");
    QLabel *lblGeral = par(QStringLiteral("Total Geral"), "lblTotalGeral").second;
    QLabel *lblTaxa = par(QStringLiteral("(-) Tx. Entrega"), "lblTaxaEntrega").second;
    QLabel *lblLiquido = par(QStringLiteral("Total Líquido"), "lblTotalLiquido").second;
    QLabel *lblConta = par(QStringLiteral("(+) Transferência p/ conta cliente"), "lblContaCliente").second;
    // The lines are hidden rather than left out because resumo writes to their labels in every
    // case. The touch screen shows both whatever the setting.
    if (!touch && MDConfigFiscal->gb_SISTHMLG)
        for (auto [l, v] : {cvale, gorjeta}) {
            l->hide();
            v->hide();
        }
    if (!touch)
        vr->addWidget(new QLabel(QStringLiteral("Confirma o fechamento dos pedidos?"), pnlResumo));
    auto *br = new QHBoxLayout;
    vr->addLayout(br);
    paginas->addWidget(pnlResumo);

    // Also sets the starting state, being called once before exec. It reloads nothing: f keeps the
    // orders of the last courier until another one is chosen.
    auto voltarEntregador = [&] {
        paginas->setCurrentWidget(pnlEntregador);
        pe.focarEntregador();
    };
    // A code of 0 or less counts as no courier chosen. A failed load leaves the current page as it
    // is, an empty list goes back to the choice with a message, and otherwise the name, the rows
    // and the selected first row are in place before the orders page is shown.
    auto escolher = [&](int codigo, const QString &nome) {
        if (codigo <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o entregador."));
            return;
        }
        if (!f.CarregarPedidos(codigo, nome))
            return;
        if (f.Pedidos.empty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há pedido expedido."));
            voltarEntregador();
            return;
        }
        pe.mostrarEntregador(nome);
        grade.preencher(f.Pedidos);
        grade.selecionar(0);
        paginas->setCurrentWidget(pnlPedidos);
        grade.tabela()->setFocus();
    };
    // Code and name are read at each press and not when the lambda is made, so it follows the
    // operator's current choice.
    auto confirmarEntregador = [&] { escolher(pe.codigo(), pe.nome()); };
    // The totals are loaded before any label is touched, so a failed load leaves the orders page
    // showing with its grid intact.
    auto resumo = [&] {
        if (!f.CarregarResumo())
            return;
        // This page is reused for one courier after another: the new row count drops surplus rows,
        // and setItem below replaces and deletes the items left in the others.
        grdFinalizadores->setRowCount(int(f.Pagamentos.size()));
        for (int i = 0; i < int(f.Pagamentos.size()); ++i) {
            const auto &p = f.Pagamentos[size_t(i)];
            // Code and name share the first column: code 1 with the name Dinheiro reads "1 -
            // Dinheiro".
            grdFinalizadores->setItem(i, 0, new QTableWidgetItem(QString::number(p.FIN_CODIGO) + QStringLiteral(" - ") + p.FIN_NOME));
            grdFinalizadores->setItem(i, 1, new QTableWidgetItem(valorFechamento(p.Valor)));
        }
        lblTotPedido->setText(valorFechamento(f.TOTPEDIDO));
        lblTroco->setText(valorFechamento(f.TOTTROCO));
        cvale.second->setText(valorFechamento(f.TOTCVALE));
        gorjeta.second->setText(valorFechamento(f.TOTGORJETA));
        lblGeral->setText(valorFechamento(f.TotalGeral()));
        lblTaxa->setText(valorFechamento(f.TOTTXENTR));
        lblLiquido->setText(valorFechamento(f.TotalLiquido()));
        lblConta->setText(valorFechamento(f.TOTTRANSFCTACL));
        paginas->setCurrentWidget(pnlResumo);
    };
    auto confirmar = [&] {
        // The touch screen passes TS and the keyboard one D. Only a result above zero returns to
        // the choice of courier; otherwise the orders page comes back with the rows it had, ready
        // for another try.
        const int n = f.Fechar(touch ? QStringLiteral("TS") : QStringLiteral("D"));
        if (n > 0) {
            voltarEntregador();
        } else {
            paginas->setCurrentWidget(pnlPedidos);
            grade.tabela()->setFocus();
        }
    };
    // Only switches the page: the grid still holds the rows that escolher put there and its
    // current row, so nothing is loaded again.
    auto voltarPedidos = [&] {
        paginas->setCurrentWidget(pnlPedidos);
        grade.tabela()->setFocus();
    };

    // The touch branch installs no Enter or function-key hooks. It has arrow buttons to move
    // through the orders instead, and the same lambdas serve the buttons of both branches.
    if (touch) {
        novoBotao(pnlEntregador, be, QStringLiteral("Confirmar"), "btnConfirmar", confirmarEntregador);
        novoBotao(pnlEntregador, be, QStringLiteral("Cancelar"), "btnCancelarEntregador", [&d] { d.done(QDialog::Rejected); });
        // A tap on a courier opens his orders at once, by the same path as Confirmar.
        QObject::connect(grdEntregadores, &QTableWidget::cellClicked, &d, [&] { confirmarEntregador(); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Realizar Fechamento"), "btnFechamento", resumo);
        novoBotao(pnlPedidos, bp, QStringLiteral("Imprimir Conferência"), "btnImprimir", [&f] { f.Imprimir(); });
        novoBotao(pnlPedidos, bp, QStringLiteral("▲"), "btnAnterior", [&grade] { grade.mover(-1); });
        novoBotao(pnlPedidos, bp, QStringLiteral("▼"), "btnProximo", [&grade] { grade.mover(1); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Cancelar"), "btnCancelarPedidos", voltarEntregador);
        novoBotao(pnlResumo, br, QStringLiteral("Con&firmar"), "btnConfirmarFechamento", confirmar);
        novoBotao(pnlResumo, br, QStringLiteral("&Cancelar"), "btnCancelarFechamento", voltarPedidos);
    } else {
        novoBotao(pnlEntregador, be, QStringLiteral("Modo de Fechamento"), "btnModoFechamento", confirmarEntregador);
        novoBotao(pnlEntregador, be, QStringLiteral("Fechar [ESC]"), "btnFechar", [&d] { d.done(QDialog::Rejected); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Fechamento [F5]"), "btnFechamento", resumo);
        novoBotao(pnlPedidos, bp, QStringLiteral("Imprimir [F6]"), "btnImprimir", [&f] { f.Imprimir(); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Fechar [ESC]"), "btnFecharPedidos", [&d] { d.done(QDialog::Rejected); });
        novoBotao(pnlResumo, br, QStringLiteral("Sim"), "btnSim", confirmar);
        novoBotao(pnlResumo, br, QStringLiteral("Não"), "btnNao", voltarPedidos);
        // Acts only on the courier page. On the orders and summary pages this hook does nothing,
        // so it cannot settle a run by a repeated Enter.
        d.aoConfirmar = [&] {
            if (paginas->currentWidget() == pnlEntregador)
                confirmarEntregador();
        };
        d.aoTecla = [&](int key, const QString &) {
            // F5 and F6 work on a loaded list, and this page is opened only after one was loaded.
            // On the courier page f may hold no orders yet, or those of the courier before.
            if (paginas->currentWidget() != pnlPedidos)
                return false;
            if (key == Qt::Key_F5)
                resumo();
            else if (key == Qt::Key_F6)
                f.Imprimir();
            else
                return false;
            return true;
        };
    }
    // Installed for both screens. Esc goes back one page at a time, so from the summary it takes
    // three: to the orders, to the couriers and then out of the dialog.
    d.aoCancelar = [&] {
        if (paginas->currentWidget() == pnlResumo)
            voltarPedidos();
        else if (paginas->currentWidget() == pnlPedidos)
            voltarEntregador();
        else
            d.done(QDialog::Rejected);
    };
    voltarEntregador();
    d.exec();
    // How the dialog ended is not looked at, since any settling was already done inside confirmar
    // while it was open.
    return true;
}

} // namespace

void TfrmFechatoEntregador::ExibirForm()
{
    (void)exibirFechamento(false); // no courier was told on the screen
}

// The run is written and committed on the caller's transaction component (a component outside
// the database's range falls back to the main one) and settles its orders as call-centre orders
// when the caller says so. The screen is shown modally: the consoles that call it refresh their
// lists once it closes.
bool TfrmTouchFechatoEntregador::ExibirForm(bool, int ComponenteTransacao, bool UtilizaCallCenter)
{
    // The range is checked on the int, before the cast to quint8: a value such as 256 would be cut
    // to 0 by the cast and could then pass for another component.
    const bool valido = ComponenteTransacao >= TMDDatabase::ibtPrincipal && ComponenteTransacao <= TMDDatabase::ibtAuxiliar2;
    return exibirFechamento(true, valido ? quint8(ComponenteTransacao) : quint8(TMDDatabase::ibtPrincipal), UtilizaCallCenter);
}
