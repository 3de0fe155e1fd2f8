#include "sale/delivery/ui/TfrmExpedirPedido.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "kit/DialogoVenda.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/model/TiposVenda.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using PedidosDelivery::ExpedicaoPedidos;
using PedidosDelivery::Pedido;

namespace {

struct Ordem
{
    const char *nome, *touch, *teclado, *coluna;
};
const Ordem kOrdens[] = {{"btnOrdem1", "Pedido", "Pedido", "VDE_NUMPEDIDO"},       {"btnOrdem2", "Cliente", "Cliente", "CLI_NOME"},
                         {"btnOrdem3", "Fone", "Fone", "CLI_FONE"},                {"btnOrdem4", "Hora Pedido", "Hs. Ped.", "VDE_HRABERTURA"},
                         {"btnOrdem5", "Endereço", "Endereço", "CLI_ENDERECO"},    {"btnOrdem6", "Bairro", "Bairro", "CLI_BAIRRO"},
                         {"btnOrdem7", "Região", "Região", "REG_NOME"}};

std::vector<GradePedidos::Coluna> colunasExpedicao(bool areaAtuacao, bool callCenter, bool entregador)
{
    using C = GradePedidos::Coluna;
    std::vector<C> c{{QStringLiteral("Pedido"), [](const Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }}};
    if (callCenter)
        c.push_back({QStringLiteral("Call-Center"), [](const Pedido &p) { return p.VDE_PREPEDIDO; }});
    c.insert(c.end(), {{QStringLiteral("Cliente"), [](const Pedido &p) { return p.CLI_NOME; }},
                       {QStringLiteral("Endereço"), [](const Pedido &p) { return p.CLI_ENDERECO; }},
                       {QStringLiteral("Fone"), [](const Pedido &p) { return p.CLI_FONE; }},
                       {QStringLiteral("Bairro"), [](const Pedido &p) { return p.CLI_BAIRRO; }}});
    if (entregador)
        c.push_back({QStringLiteral("Entregador"), [](const Pedido &p) { return p.FUN_NOME; }});
    c.push_back({QStringLiteral("Hora"), [](const Pedido &p) { return p.VDE_HRABERTURA.toString(QStringLiteral("hh:mm")); }});
    if (!areaAtuacao)
        c.push_back({QStringLiteral("Região"), [](const Pedido &p) { return p.REG_NOME; }});
    return c;
}

// The fiscal printer (unless `monitor`), the couriers and the open orders. `monitor`: the touch
// screen as the call-centre console and the online-order monitor open it. The console has checked
// the fiscal printer already, so the screen only builds its lists; with no courier or no open order
// it tells so and is shown with empty lists, which the operator closes. False: no screen.
bool carregarExpedicao(ExpedicaoPedidos &e, bool monitor)
{
    if (!monitor && !e.ValidarImpressora())
        return false; // told by the checks
    if (!e.CarregarEntregadores())
        return false;
    if (e.Entregadores.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há entregador cadastrado."));
        return monitor;
    }
    if (!e.CarregarPedidos())
        return false;
    if (e.Pedidos.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há pedido em aberto."));
        return monitor;
    }
    return true;
}

// The call centre's own number of its orders, for a store whose call centre answers by file;
// opened from the consoles, also for one that answers through the console.
bool colunaCallCenter(bool monitor)
{
    const int layout = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"));
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLCENTER")).toUpper() == QLatin1String("S")
           && (layout == 2 || (monitor && layout == 3));
}

// The route from the store to the current order's customer.
void consultarRota(const ExpedicaoPedidos &e, const GradePedidos &grade)
{
    const int i = grade.atual();
    if (i < 0 || i >= int(e.Pedidos.size()))
        return;
    auto &tela = TelasDelivery::instancia().ConsultarRota;
    if (!tela) {
        TelasDelivery::indisponivel(QStringLiteral("Consultar Rota"));
        return;
    }
    tela(e.Pedidos[size_t(i)].CLI_CODIGO);
}

void telaTouch(bool monitor)
{
    ExpedicaoPedidos e(true, monitor);
    if (!carregarExpedicao(e, monitor))
        return;
    const bool area = ExpedicaoPedidos::AreaAtuacao();
    DialogoVenda d(QStringLiteral("Expedição de Pedido"));
    d.setObjectName(QStringLiteral("frmTouchExpedirPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    auto *paginas = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paginas);

    PaineisEntregador pe(paginas, e.Entregadores, true, QStringLiteral("Selecione o entregador:"));
    QWidget *pnlEntregador = pe.pnlEntregador, *pnlPedidos = pe.pnlPedidos;
    QTableWidget *grdEntregadores = pe.grdEntregadores;
    QHBoxLayout *be = pe.botoesEntregador;
    QVBoxLayout *vp = pe.layoutPedidos;
    paginas->addWidget(pnlEntregador);
    GradePedidos grade(pnlPedidos, colunasExpedicao(area, colunaCallCenter(monitor), monitor), false);
    vp->addWidget(grade.tabela());
    auto *pnlOrdenar = new QWidget(pnlPedidos);
    pnlOrdenar->setObjectName(QStringLiteral("pnlOrdenar"));
    auto *ho = new QHBoxLayout(pnlOrdenar);
    QHBoxLayout *bp = pe.botoesPedidos;
    vp->addWidget(pnlOrdenar);
    pnlOrdenar->hide();
    vp->addLayout(bp);
    paginas->addWidget(pnlPedidos);

    int entregador = 0;
    QString nomeEntregador;
    bool processando = false;
    auto mostrarPedidos = [&] {
        grade.preencher(e.Pedidos);
        grade.selecionar(0);
    };
    auto irParaPedidos = [&](int codigo, const QString &nome) {
        if (codigo <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o entregador."));
            return;
        }
        if (e.Pedidos.empty())
            return; // nothing to dispatch: the courier panel stays
        entregador = codigo;
        nomeEntregador = nome;
        pe.mostrarEntregador(nome);
        mostrarPedidos();
        paginas->setCurrentWidget(pnlPedidos);
        grade.tabela()->setFocus();
    };
    auto confirmarEntregador = [&] { irParaPedidos(pe.codigo(), pe.nome()); };
    auto voltarEntregador = [&] {
        pnlOrdenar->hide();
        paginas->setCurrentWidget(pnlEntregador);
        pe.focarEntregador();
    };
    auto expedir = [&](int i) {
        if (processando || i < 0)
            return;
        processando = true;
        grade.tabela()->setEnabled(false);
        (void)e.Expedir(i, entregador, nomeEntregador); // refusals were told; the list shows what is left
        grade.tabela()->setEnabled(true);
        processando = false;
        if (e.Pedidos.empty()) {
            d.done(QDialog::Accepted);
            return;
        }
        mostrarPedidos();
        grade.tabela()->setFocus();
    };
    auto detalhes = [&] {
        const int i = grade.atual();
        if (i < 0)
            return;
        const Pedido &p = e.Pedidos[size_t(i)];
        auto &tela = TelasDelivery::instancia().ConsDetalhesPedido;
        if (!tela) {
            TelasDelivery::indisponivel(QStringLiteral("Detalhes do Pedido"));
            return;
        }
        (void)tela(p.CAI_DATA, p.VDE_NUMPEDIDO, p.VEN_CONTROLE, p.VEN_SITUACAO, 2, false); // a view: nothing to act on
    };
    auto rota = [&] { consultarRota(e, grade); };
    auto ordenar = [&](const QString &coluna) {
        e.Ordenar(coluna);
        mostrarPedidos();
        pnlOrdenar->hide();
    };

    const auto novoBotao = &PaineisEntregador::botao;
    novoBotao(pnlEntregador, be, QStringLiteral("Confirmar"), "btnConfirmar", confirmarEntregador);
    novoBotao(pnlEntregador, be, QStringLiteral("Cancelar"), "btnCancelarEntregador", [&d] { d.done(QDialog::Rejected); });
    QObject::connect(grdEntregadores, &QTableWidget::cellClicked, &d, [&] { confirmarEntregador(); });
    for (const Ordem &o : kOrdens)
        if (!area || QLatin1String(o.coluna) != QLatin1String("REG_NOME"))
            novoBotao(pnlOrdenar, ho, QString::fromUtf8(o.touch), o.nome, [&ordenar, o] { ordenar(QString::fromLatin1(o.coluna)); });
    novoBotao(pnlOrdenar, ho, QStringLiteral("Cancelar"), "btnCancelarOrdem", [pnlOrdenar] { pnlOrdenar->hide(); });
    QPushButton *ordenarPor =
        novoBotao(pnlPedidos, bp, QStringLiteral("Ordenar Por"), "btnOrdenar", [pnlOrdenar] { pnlOrdenar->setVisible(!pnlOrdenar->isVisible()); });
    ordenarPor->setVisible(!area);
    novoBotao(pnlPedidos, bp, QStringLiteral("Consultar Rota"), "btnRota", rota);
    novoBotao(pnlPedidos, bp, QStringLiteral("Detalhes do Pedido"), "btnDetalhes", detalhes);
    novoBotao(pnlPedidos, bp, QStringLiteral("Cancelar"), "btnCancelarPedidos", voltarEntregador);
    QObject::connect(grade.tabela(), &QTableWidget::cellClicked, &d, [&](int linha) { expedir(linha); });
    d.aoCancelar = [&] {
        if (processando)
            return;
        if (paginas->currentWidget() == pnlPedidos)
            voltarEntregador();
        else
            d.done(QDialog::Rejected);
    };
    voltarEntregador();
    d.exec();
}

// The keyboard screen, one page: the courier lookup combo `lcbEntregador` at the top; while it has
// the focus the order grid and the sort combo are hidden, "Modo de expedição [ENTER]" is the
// button to press and the dispatch and route buttons are off. Enter (or that button) with a
// courier chosen shows the grid and focuses it; Esc there goes back to the combo, Esc in the combo
// closes the screen. The courier an order goes to is the one the combo holds.
void telaTeclado()
{
    ExpedicaoPedidos e(false, false);
    if (!carregarExpedicao(e, false))
        return;
    const bool area = ExpedicaoPedidos::AreaAtuacao();
    DialogoVenda d(QStringLiteral("Expedição de Pedido"));
    d.setObjectName(QStringLiteral("frmExpedirPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    QWidget *corpo = d.corpo();
    QVBoxLayout *v = d.layoutCorpo();

    auto *linhaEntregador = new QHBoxLayout;
    linhaEntregador->addWidget(new QLabel(QStringLiteral("Selecione o entregador:"), corpo));
    auto *lcbEntregador = new QComboBox(corpo);
    lcbEntregador->setObjectName(QStringLiteral("lcbEntregador"));
    lcbEntregador->addItem(QString(), 0); // no courier chosen yet
    for (const auto &ent : e.Entregadores)
        lcbEntregador->addItem(ent.FUN_NOME, ent.FUN_CODIGO);
    linhaEntregador->addWidget(lcbEntregador, 1);
    v->addLayout(linhaEntregador);

    auto *pnlPedidos = new QWidget(corpo);
    pnlPedidos->setObjectName(QStringLiteral("pnlPedidos"));
    auto *vp = new QVBoxLayout(pnlPedidos);
    vp->setContentsMargins(0, 0, 0, 0);
    auto *linhaOrdem = new QHBoxLayout;
    linhaOrdem->addWidget(new QLabel(QStringLiteral("Ordenar por:"), pnlPedidos));
    auto *cbxOrdenar = new QComboBox(pnlPedidos);
    cbxOrdenar->setObjectName(QStringLiteral("cbxOrdenar"));
    for (const Ordem &o : kOrdens)
        if (!area || QLatin1String(o.coluna) != QLatin1String("REG_NOME"))
            cbxOrdenar->addItem(QString::fromUtf8(o.teclado), QString::fromLatin1(o.coluna));
    linhaOrdem->addWidget(cbxOrdenar);
    linhaOrdem->addStretch();
    vp->addLayout(linhaOrdem);
    GradePedidos grade(pnlPedidos, colunasExpedicao(area, colunaCallCenter(false), false), false);
    vp->addWidget(grade.tabela());
    v->addWidget(pnlPedidos, 1);
    v->addStretch(); // the room of the hidden grid
    auto *botoes = new QHBoxLayout;
    v->addLayout(botoes);

    bool processando = false;
    const auto mostrarPedidos = [&] {
        const int atual = std::max(grade.atual(), 0);
        grade.preencher(e.Pedidos);
        grade.selecionar(std::min(atual, int(e.Pedidos.size()) - 1));
    };
    const auto novoBotao = &PaineisEntregador::botao;
    QPushButton *btnModo = nullptr, *btnExpedir = nullptr, *btnRota = nullptr;
    // Entering the combo: the grid and the sort combo go, "Modo de expedição" comes back.
    const auto entrarEntregador = [&] {
        pnlPedidos->hide();
        btnModo->setEnabled(true);
        btnExpedir->setEnabled(false);
        btnRota->setEnabled(false);
    };
    const auto modoExpedicao = [&] {
        if (lcbEntregador->currentData().toInt() <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o entregador."));
            return;
        }
        mostrarPedidos();
        pnlPedidos->show();
        btnExpedir->setEnabled(!e.Pedidos.empty());
        btnRota->setEnabled(!e.Pedidos.empty());
        btnModo->setEnabled(false);
        grade.tabela()->setFocus();
    };
    const auto voltarEntregador = [&] {
        lcbEntregador->setFocus();
        entrarEntregador(); // also when the focus was there already
    };
    const auto expedir = [&](int i) {
        if (processando || i < 0 || !pnlPedidos->isVisible())
            return;
        processando = true;
        grade.tabela()->setEnabled(false);
        // Refusals were told; the list shows what is left.
        (void)e.Expedir(i, lcbEntregador->currentData().toInt(), lcbEntregador->currentText());
        grade.tabela()->setEnabled(true);
        processando = false;
        if (e.Pedidos.empty()) {
            d.done(QDialog::Accepted);
            return;
        }
        mostrarPedidos();
        btnExpedir->setEnabled(true);
        btnRota->setEnabled(true);
        grade.tabela()->setFocus();
    };
    const auto rota = [&] {
        if (btnRota->isEnabled())
            consultarRota(e, grade);
    };

    btnModo = novoBotao(corpo, botoes, QStringLiteral("Modo de expedição [ENTER]"), "btnModoExpedicao", modoExpedicao);
    btnExpedir = novoBotao(corpo, botoes, QStringLiteral("Expedir o pedido selec. [ENTER]"), "btnExpedir", [&] { expedir(grade.atual()); });
    btnRota = novoBotao(corpo, botoes, QStringLiteral("Consultar Rota [F8]"), "btnRota", rota);
    novoBotao(corpo, botoes, QStringLiteral("Fechar [ESC]"), "btnFechar", [&d] { d.done(QDialog::Rejected); });
    QObject::connect(cbxOrdenar, &QComboBox::activated, &d, [&] {
        e.Ordenar(cbxOrdenar->currentData().toString());
        grade.preencher(e.Pedidos);
        grade.selecionar(0);
    });
    // A click on an order dispatches it (after the question), as Enter does.
    QObject::connect(grade.tabela(), &QTableWidget::cellClicked, &d, [&](int linha) { expedir(linha); });
    // The combo entered by any way (Tab, a click, the focus coming back to it); not while an order
    // is being dispatched, when disabling the grid moves the focus on.
    const QMetaObject::Connection foco = QObject::connect(qApp, &QApplication::focusChanged, &d, [&](QWidget *, QWidget *agora) {
        if (agora == lcbEntregador && !processando)
            entrarEntregador();
    });
    d.aoConfirmar = [&] {
        if (Untfuncoes::PressionarBotaoFocado(&d))
            return;
        if (lcbEntregador->hasFocus())
            modoExpedicao();
        else if (cbxOrdenar->hasFocus())
            grade.tabela()->setFocus();
        else if (pnlPedidos->isVisible())
            expedir(grade.atual());
    };
    d.aoCancelar = [&] {
        if (processando)
            return;
        if (pnlPedidos->isVisible())
            voltarEntregador();
        else
            d.done(QDialog::Rejected);
    };
    d.aoTecla = [&](int key, const QString &) {
        if (key != Qt::Key_F8)
            return false;
        rota();
        return true;
    };
    voltarEntregador();
    d.exec();
    QObject::disconnect(foco); // the screen's parts go before the dialog
}

} // namespace

void TfrmExpedirPedido::ExibirForm()
{
    telaTeclado();
}

void TfrmTouchExpedirPedido::ExibirForm()
{
    telaTouch(false);
}

void TfrmTouchExpedirPedido::CreateForm()
{
    telaTouch(true);
}
