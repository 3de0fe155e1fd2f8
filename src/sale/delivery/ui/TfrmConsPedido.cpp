/*
 * Shows the delivery orders in a grid, lets the user act on one of them, and offers the choice of
 * a courier. ConsultaPedidos holds the rows and decides what is allowed; exibirLista draws them,
 * ties buttons and keys to the current row, and reloads after an action that changed something.
 * Grid rows and c.Pedidos share one index, so they have to be refilled together. The keyboard and
 * touch classes differ in the flags they pass, while the courier dialog splits into a combo and a
 * grid and is also called from the list itself.
 */
#include "sale/delivery/ui/TfrmConsPedido.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using PedidosDelivery::ConsultaPedidos;
using PedidosDelivery::Pedido;

namespace {

// The columns of the list's mode.
std::vector<GradePedidos::Coluna> colunasLista(const ConsultaPedidos &c)
{
    using C = GradePedidos::Coluna;
    // Each column pairs a heading with a function that reads its text from an order. The three
    // time columns set the extra flag and share the heading "Tempo", so no layout below holds more
    // than one of them.
    const C pedido{QStringLiteral("Pedido"), [](const Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }};
    const C cliente{QStringLiteral("Cliente"), [](const Pedido &p) { return p.CLI_NOME; }};
    const C fone{QStringLiteral("Fone"), [](const Pedido &p) { return p.CLI_FONE; }};
    const C aberto{c.Touch ? QStringLiteral("Hora Pedido") : QStringLiteral("Ped."),
                   [](const Pedido &p) { return p.VDE_HRABERTURA.toString(QStringLiteral("hh:mm")); }};
    const C expedido{QStringLiteral("Exp."), [](const Pedido &p) { return p.VDE_HREXPEDICAO.toString(QStringLiteral("hh:mm")); }};
    const C sit{QStringLiteral("Situação"), [](const Pedido &p) { return p.Situacao; }};
    // exibirLista finds this column by its heading, so a new text here has to be changed there
    // too.
    const C entregador{QStringLiteral("Entregador"), [](const Pedido &p) { return p.FUN_NOME; }};
    const C producao{QStringLiteral("Tempo"), [](const Pedido &p) { return p.TempoTotalProducao; }, true};
    const C entrega{QStringLiteral("Tempo"), [](const Pedido &p) { return p.TempoTotalEntrega; }, true};
    const C geral{QStringLiteral("Tempo"), [](const Pedido &p) { return p.TempoGeral; }, true};
    // The touch layouts test the customer mode before Modo: a customer's list shows the situation
    // and courier even when Modo is 'E'.
    if (c.Touch) {
        if (c.ConsCliente)
            return {pedido, cliente, fone, aberto, sit, entregador};
        if (c.Modo == QLatin1Char('E'))
            return {pedido, cliente, fone, aberto, expedido, entrega, entregador};
        return {pedido, cliente, fone, aberto};
    }
    switch (c.ModoTempo().unicode()) {
    case 'A':
        return {pedido, cliente, fone, aberto, producao};
    case 'C':
        // The same opening time as in the other layouts, under a shorter heading.
        return {pedido, cliente, fone, C{QStringLiteral("Aber."), aberto.valor}};
    case 'E':
        return {pedido, cliente, fone, aberto, expedido, entrega, entregador};
    default:
        return {pedido, cliente, fone, aberto, expedido, sit, geral, entregador};
    }
}

// Loads the list, runs the dialog and reports the chosen order. The result is false when loading
// fails, when there are no orders and when the list is closed without a choice; DataPedido then
// keeps the caller's value while iNumPedido is 0.
bool exibirLista(ConsultaPedidos &c, QDate &DataPedido, int &iNumPedido, bool Cancelar, bool ApenCons)
{
    iNumPedido = 0;
    if (!c.Carregar())
        return false;
    if (c.Pedidos.empty()) {
        Untfuncoes::Mensagem(kAtencao, c.MensagemVazia());
        return false;
    }
    const bool touch = c.Touch;
    DialogoVenda d(c.Titulo());
    d.setObjectName(touch ? QStringLiteral("frmTouchConsPedido") : QStringLiteral("frmConsPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .fechar = true, .corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(c.Titulo(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo);
    GradePedidos grade(d.corpo(), colunasLista(c), !touch);
    d.layoutCorpo()->addWidget(grade.tabela());

    // The first four buttons are created without an action. Their handlers need atualizar, which
    // needs ajustar, which in turn needs the buttons, so the clicks are connected further down.
    QPushButton *detalhes = d.botao(touch ? QStringLiteral("Detalhes") : QStringLiteral("Detalhes [F5]"), {});
    detalhes->setObjectName(QStringLiteral("btnDetalhes"));
    QPushButton *cancelar = d.botao(c.LegendaCancelar(), {});
    cancelar->setObjectName(QStringLiteral("btnCancelarExpedicao"));
    QPushButton *alterar = d.botao(touch ? QStringLiteral("Alterar Entregador") : QStringLiteral("Alt. Entregador [F7]"), {});
    alterar->setObjectName(QStringLiteral("btnAlterarEntregador"));
    QPushButton *rota = d.botao(touch ? QStringLiteral("Consulta de Rota") : QStringLiteral("Cons. Rota [F8]"), {});
    rota->setObjectName(QStringLiteral("btnRota"));
    if (touch) {
        d.botao(QStringLiteral("▲"), [&grade] { grade.mover(-1); })->setObjectName(QStringLiteral("btnAnterior"));
        d.botao(QStringLiteral("▼"), [&grade] { grade.mover(1); })->setObjectName(QStringLiteral("btnProximo"));
    }
    QPushButton *fechar = d.botao(touch ? QStringLiteral("Fechar") : QStringLiteral("Fechar [ESC]"), [&d] { d.done(QDialog::Rejected); });
    fechar->setObjectName(QStringLiteral("btnFechar"));

    // With Modo 'A' and no customer, cancel and courier are hidden and the route is shown. With
    // Modo 'C' and no customer all three are hidden, and the customer mode brings them back.
    const bool comCancelar = c.ConsCliente || c.Modo == QLatin1Char('E') || c.Modo == QLatin1Char('G');
    cancelar->setVisible(comCancelar);
    alterar->setVisible(comCancelar);
    rota->setVisible(c.Modo != QLatin1Char('C') || c.ConsCliente);

    // The touch customer mode shows the dispatch's own controls for a dispatched row only:
    // "Cancelar Expedição" (disabled there) and the courier.
    int colunaEntregador = -1;
    // Stays -1 in the layouts without a courier column, and ajustar then hides nothing.
    for (int k = 0; k < grade.tabela()->columnCount(); ++k)
        if (grade.tabela()->horizontalHeaderItem(k) && grade.tabela()->horizontalHeaderItem(k)->text() == QLatin1String("Entregador"))
            colunaEntregador = k;
    // Brings the buttons in line with the current row. It has to run after a change of row and
    // after a refill, because what is allowed depends on the order and not only on the mode.
    auto ajustar = [&] {
        const int i = grade.atual();
        if (touch && c.ConsCliente) {
            // The index is checked before the order is read; without a valid row the order counts
            // as not dispatched, so the cancel button and the courier column are hidden.
            const bool expedido = i >= 0 && i < int(c.Pedidos.size()) && c.Pedidos[size_t(i)].VEN_SITUACAO == QLatin1String("E");
            cancelar->setVisible(expedido);
            if (colunaEntregador >= 0)
                grade.tabela()->setColumnHidden(colunaEntregador, !expedido);
        }
        cancelar->setEnabled(c.PodeCancelar(i));
        alterar->setEnabled(c.PodeAlterarEntregador(i));
        detalhes->setEnabled(i >= 0);
        rota->setEnabled(i >= 0);
    };
    // ajustar is called outright because the signal for a changed cell does not come when the same
    // cell stays current, although the order in that row may now be another one.
    auto mostrar = [&](int i) {
        grade.preencher(c.Pedidos);
        grade.selecionar(i);
        ajustar();
    };
    // A refresh that finds nothing closes the list.
    auto atualizar = [&] {
        // The model gets the current row and answers with the row to select after the reload.
        const int i = c.Atualizar(grade.atual());
        if (i < 0) {
            d.done(QDialog::Rejected);
            return;
        }
        mostrar(i);
    };
    // The first fill comes before the signal is connected, so ajustar runs once at its end and not
    // in the middle of it.
    mostrar(0);
    QObject::connect(grade.tabela(), &QTableWidget::currentCellChanged, &d, [&] { ajustar(); });

    QObject::connect(detalhes, &QPushButton::clicked, &d, [&] {
        const int i = grade.atual();
        if (i < 0)
            return;
        const Pedido &p = c.Pedidos[size_t(i)];
        // The other screens are reached through slots in TelasDelivery. An empty slot leads to a
        // notice, since calling it would fail.
        auto &tela = TelasDelivery::instancia().ConsDetalhesPedido;
        if (!tela) {
            TelasDelivery::indisponivel(QStringLiteral("Detalhes do Pedido"));
            return;
        }
        (void)tela(p.CAI_DATA, p.VDE_NUMPEDIDO, p.VEN_CONTROLE, p.VEN_SITUACAO, 0, false); // a view: nothing to act on
    });
    QObject::connect(rota, &QPushButton::clicked, &d, [&] {
        const int i = grade.atual();
        if (i < 0)
            return;
        auto &tela = TelasDelivery::instancia().ConsultarRota;
        if (!tela) {
            TelasDelivery::indisponivel(QStringLiteral("Consulta de Rota"));
            return;
        }
        // The route belongs to the customer's address, so his code is passed and not the order
        // number.
        tela(c.Pedidos[size_t(i)].CLI_CODIGO);
    });
    QObject::connect(cancelar, &QPushButton::clicked, &d, [&] {
        // The model is told which kind of terminal cancels, "TS" for touch and "D" for the
        // keyboard, and the list reloads only if it reports success.
        if (cancelar->isEnabled() && c.Cancelar(grade.atual(), touch ? QStringLiteral("TS") : QStringLiteral("D")))
            atualizar();
    });
    QObject::connect(alterar, &QPushButton::clicked, &d, [&] {
        if (!alterar->isEnabled())
            return;
        // The courier dialog goes in as a callback, so the model decides if and when to ask while
        // the window stays on this side. The new courier is shown by the reload.
        if (c.AlterarEntregador(grade.atual(), [touch](int &ent) { return TfrmSelecionarEntregador::ExibirForm(ent, touch); }))
            atualizar();
        grade.tabela()->setFocus();
    });

    // The one place that fills the outputs. Date and number are both written before the dialog is
    // accepted.
    auto escolher = [&] {
        const int i = grade.atual();
        if (i < 0)
            return;
        DataPedido = c.Pedidos[size_t(i)].CAI_DATA;
        iNumPedido = c.Pedidos[size_t(i)].VDE_NUMPEDIDO;
        d.done(QDialog::Accepted);
    };
    if (touch) {
        QObject::connect(grade.tabela(), &QTableWidget::cellClicked, &d, [&](int linha) {
            if (ApenCons || linha < 0 || linha >= int(c.Pedidos.size()))
                return;
            // A copy, so the order stands on its own while its lock is taken or the sale screen is
            // open.
            const Pedido p = c.Pedidos[size_t(linha)];
            // Orders in situation F or C do not react to a touch, whether the list is for
            // cancelling or for opening.
            if (p.VEN_SITUACAO == QLatin1String("F") || p.VEN_SITUACAO == QLatin1String("C"))
                return;
            if (Cancelar) {
                // The lock is taken before the choice is accepted; without it the list stays open
                // and nothing is returned. escolher then reads the grid's current row, not linha.
                if (p.VEN_SITUACAO == QLatin1String("A") && c.TravarParaCancelar(linha))
                    escolher();
                return;
            }
            auto &venda = TelasDelivery::instancia().TouchVdDelivery;
            if (!venda) {
                TelasDelivery::indisponivel(QStringLiteral("Venda Delivery"));
                return;
            }
            bool voltar = false;
            // An order without a situation is passed as a blank, because at(0) must not be called
            // on an empty string. The list reloads when the sale screen returns true.
            if (venda(p.CAI_DATA, p.VDE_NUMPEDIDO, 0, p.VEN_SITUACAO.isEmpty() ? QLatin1Char(' ') : p.VEN_SITUACAO.at(0), voltar))
                atualizar();
        });
    } else {
        QObject::connect(grade.tabela(), &QTableWidget::cellDoubleClicked, &d, [&] { escolher(); });
        d.aoConfirmar = escolher;
    }
    // The keys go through click(), which does nothing on a disabled button, so they obey the state
    // that ajustar has set.
    d.aoTecla = [&](int key, const QString &) {
        switch (key) {
        case Qt::Key_F5:
            detalhes->click();
            return true;
        case Qt::Key_F6:
            cancelar->click();
            return true;
        case Qt::Key_F7:
            alterar->click();
            return true;
        case Qt::Key_F8:
            rota->click();
            return true;
        default:
            return false;
        }
    };
    grade.tabela()->setFocus();
    return d.exec() == QDialog::Accepted && iNumPedido > 0;
}

// The keyboard courier dialog: the lookup combo `lcbEntregador` on the given courier (empty when
// he is not on the list). "&Confirmar [ENTER]" (or Enter) asks for the combo's courier with the
// button and its panel disabled, so nothing can be pressed twice while the question is up; "Não"
// leaves the dialog as it was.
bool escolherNoCombo(DialogoVenda &d, const std::vector<PedidosDelivery::Entregador> &lista, int &Ent_codigo)
{
    auto *lcbEntregador = new QComboBox(d.corpo());
    lcbEntregador->setObjectName(QStringLiteral("lcbEntregador"));
    // The code travels as the item's data: findData uses it to preselect the courier and
    // currentData returns it on confirmation.
    for (const auto &ent : lista)
        lcbEntregador->addItem(ent.FUN_NOME, ent.FUN_CODIGO);
    lcbEntregador->setCurrentIndex(lcbEntregador->findData(Ent_codigo));
    d.layoutCorpo()->addWidget(lcbEntregador);
    d.layoutCorpo()->addStretch();
    auto *pnlBotoes = new QWidget(d.corpo());
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *linha = new QHBoxLayout(pnlBotoes);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addStretch();
    const auto botao = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, pnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        // The buttons never take the focus, so it stays in the combo while they are pressed.
        b->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(b);
        return b;
    };
    QPushButton *btnConfirmar = botao(QStringLiteral("&Confirmar [ENTER]"), "btnConfirmar");
    QPushButton *btnCancelar = botao(QStringLiteral("Cancela&r [ESC]"), "btnCancelar");
    d.layoutCorpo()->addWidget(pnlBotoes);
    d.setSaida(btnCancelar);
    const auto confirmar = [&] {
        // Enter arrives through aoConfirmar without passing the button, so disabling the button
        // would not stop it; this test does.
        if (!btnConfirmar->isEnabled() || !pnlBotoes->isEnabled())
            return;
        if (lcbEntregador->currentIndex() < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o entregador."));
            return;
        }
        btnConfirmar->setEnabled(false);
        pnlBotoes->setEnabled(false);
        const bool sim = Untfuncoes::Confirmar(QStringLiteral("Confirma o entregador ") + lcbEntregador->currentText() + QLatin1Char('?'));
        // Enabled again before the answer is looked at, otherwise a "Não" would leave the dialog
        // with dead buttons.
        btnConfirmar->setEnabled(true);
        pnlBotoes->setEnabled(true);
        if (!sim)
            return;
        // The caller's code changes only here, after a "Sim"; on the other ways out it keeps the
        // courier given.
        Ent_codigo = lcbEntregador->currentData().toInt();
        d.done(QDialog::Accepted);
    };
    QObject::connect(btnConfirmar, &QPushButton::clicked, &d, confirmar);
    QObject::connect(btnCancelar, &QPushButton::clicked, &d, [&d] { d.reject(); });
    d.aoConfirmar = confirmar;
    lcbEntregador->setFocus();
    return d.exec() == QDialog::Accepted;
}

} // namespace

bool TfrmConsPedido::ExibirForm(QChar Situacao, QDate &DataPedido, int &iNumPedido, bool ConsCliente, int CLI_CODIGO)
{
    // The last argument selects the keyboard mode. Cancelar and ApenCons are passed as false, and
    // exibirLista reads them only in its touch branch.
    ConsultaPedidos c(Situacao, ConsCliente, CLI_CODIGO, false);
    return exibirLista(c, DataPedido, iNumPedido, false, false);
}

bool TfrmTouchConsPedido::ExibirForm(QChar Situacao, QDate &DataPedido, int &iNumPedido, bool ConsCliente, int CLI_CODIGO, bool Cancelar,
                                     bool ApenCons)
{
    ConsultaPedidos c(Situacao, ConsCliente, CLI_CODIGO, true);
    return exibirLista(c, DataPedido, iNumPedido, Cancelar, ApenCons);
}

bool TfrmSelecionarEntregador::ExibirForm(int &Ent_codigo, bool Touch)
{
    // The couriers are read before a window is built. A failed read returns false with no message
    // from here, while an empty list is told to the user.
    std::vector<PedidosDelivery::Entregador> lista;
    if (!PedidosDelivery::LerEntregadores(lista))
        return false;
    if (lista.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há entregador cadastrado."));
        return false;
    }
    DialogoVenda d(Touch ? QStringLiteral("Expedição de Pedido") : QStringLiteral("Seleção de Entregador"));
    d.setObjectName(Touch ? QStringLiteral("frmTouchSelecionarEntregador") : QStringLiteral("frmSelecionarEntregador"));
    if (Touch)
        d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    else
        d.rodapeVenda();
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o entregador:"), d.corpo()));
    if (!Touch)
        return escolherNoCombo(d, lista, Ent_codigo);
    // The touch dialog: the couriers' grid, the given one current; a touch on a courier or
    // "Confirmar" asks for him.
    QTableWidget *t = GradePedidos::gradeEntregadores(d.corpo(), lista, Ent_codigo);
    d.layoutCorpo()->addWidget(t);
    auto confirmar = [&] {
        const int i = t->currentRow();
        // With no current row the index is -1; the test keeps it from reaching lista.
        if (i < 0 || i >= int(lista.size())) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o entregador."));
            return;
        }
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o entregador ") + lista[size_t(i)].FUN_NOME + QLatin1Char('?')))
            return;
        Ent_codigo = lista[size_t(i)].FUN_CODIGO;
        d.done(QDialog::Accepted);
    };
    d.botoesConfirmarCancelar(Touch, confirmar);
    d.aoConfirmar = confirmar;
    // One touch both selects the courier and asks for him. After a "Não" the dialog stays open and
    // another can be touched.
    QObject::connect(t, &QTableWidget::cellClicked, &d, [&] { confirmar(); });
    t->setFocus();
    return d.exec() == QDialog::Accepted;
}
