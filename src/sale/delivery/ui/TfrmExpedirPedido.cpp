#include "sale/delivery/ui/TfrmExpedirPedido.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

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

// `monitor`: the touch screen as the call-centre console and the online-order monitor open it. The
// console has checked the fiscal printer already, so the screen only builds its lists; with no
// courier or no open order it tells so and is shown with empty lists, which the operator closes.
void exibirExpedicao(bool touch, bool monitor)
{
    ExpedicaoPedidos e(touch, monitor);
    if (!monitor && !e.ValidarImpressora())
        return; // told by the checks
    if (!e.CarregarEntregadores())
        return;
    if (e.Entregadores.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há entregador cadastrado."));
        if (!monitor)
            return;
    } else {
        if (!e.CarregarPedidos())
            return;
        if (e.Pedidos.empty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há pedido em aberto."));
            if (!monitor)
                return;
        }
    }
    const bool area = ExpedicaoPedidos::AreaAtuacao();
    DialogoVenda d(QStringLiteral("Expedição de Pedido"));
    d.setObjectName(touch ? QStringLiteral("frmTouchExpedirPedido") : QStringLiteral("frmExpedirPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    auto *paginas = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paginas);

    PaineisEntregador pe(paginas, e.Entregadores, touch, QStringLiteral("Selecione o entregador:"));
    QWidget *pnlEntregador = pe.pnlEntregador, *pnlPedidos = pe.pnlPedidos;
    QTableWidget *grdEntregadores = pe.grdEntregadores;
    QHBoxLayout *be = pe.botoesEntregador;
    QVBoxLayout *vp = pe.layoutPedidos;
    paginas->addWidget(pnlEntregador);
    // The call centre's own number of its orders, for a store whose call centre answers by file;
    // opened from the consoles, also for one that answers through the console.
    const int layout = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"));
    const bool callCenter = MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLCENTER")).toUpper() == QLatin1String("S")
                            && (layout == 2 || (monitor && layout == 3));
    GradePedidos grade(pnlPedidos, colunasExpedicao(area, callCenter, monitor), false);
    vp->addWidget(grade.tabela());
    auto *pnlOrdenar = new QWidget(pnlPedidos);
    pnlOrdenar->setObjectName(QStringLiteral("pnlOrdenar"));
    auto *ho = new QHBoxLayout(pnlOrdenar);
    QComboBox *cbxOrdenar = nullptr;
    QHBoxLayout *bp = pe.botoesPedidos;
    if (!touch) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Ordenar por:"), pnlPedidos));
        cbxOrdenar = new QComboBox(pnlPedidos);
        cbxOrdenar->setObjectName(QStringLiteral("cbxOrdenar"));
        for (const Ordem &o : kOrdens)
            if (!area || QLatin1String(o.coluna) != QLatin1String("REG_NOME"))
                cbxOrdenar->addItem(QString::fromUtf8(o.teclado), QString::fromLatin1(o.coluna));
        linha->addWidget(cbxOrdenar);
        linha->addStretch();
        vp->insertLayout(1, linha);
    }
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
    auto rota = [&] {
        const int i = grade.atual();
        if (i < 0)
            return;
        auto &tela = TelasDelivery::instancia().ConsultarRota;
        if (!tela) {
            TelasDelivery::indisponivel(QStringLiteral("Consultar Rota"));
            return;
        }
        tela(e.Pedidos[size_t(i)].CLI_CODIGO);
    };
    auto ordenar = [&](const QString &coluna) {
        e.Ordenar(coluna);
        mostrarPedidos();
        pnlOrdenar->hide();
    };

    const auto novoBotao = &PaineisEntregador::botao;
    if (touch) {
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
    } else {
        novoBotao(pnlEntregador, be, QStringLiteral("Modo de expedição [ENTER]"), "btnModoExpedicao", confirmarEntregador);
        novoBotao(pnlEntregador, be, QStringLiteral("Fechar [ESC]"), "btnFechar", [&d] { d.done(QDialog::Rejected); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Expedir o pedido selec. [ENTER]"), "btnExpedir", [&] { expedir(grade.atual()); });
        novoBotao(pnlPedidos, bp, QStringLiteral("Consultar Rota [F8]"), "btnRota", rota);
        novoBotao(pnlPedidos, bp, QStringLiteral("Fechar [ESC]"), "btnFecharPedidos", [&d] { d.done(QDialog::Rejected); });
        QObject::connect(cbxOrdenar, &QComboBox::activated, &d, [&] { ordenar(cbxOrdenar->currentData().toString()); });
        // A click on an order dispatches it (after the question), as Enter does.
        QObject::connect(grade.tabela(), &QTableWidget::cellClicked, &d, [&](int linha) { expedir(linha); });
        d.aoConfirmar = [&] {
            if (paginas->currentWidget() == pnlEntregador)
                confirmarEntregador();
            else if (cbxOrdenar->hasFocus())
                grade.tabela()->setFocus();
            else
                expedir(grade.atual());
        };
        d.aoCancelar = [&] {
            if (processando)
                return;
            if (paginas->currentWidget() == pnlPedidos)
                voltarEntregador();
            else
                d.done(QDialog::Rejected);
        };
        d.aoTecla = [&](int key, const QString &) {
            if (key == Qt::Key_F8 && paginas->currentWidget() == pnlPedidos) {
                rota();
                return true;
            }
            return false;
        };
    }
    voltarEntregador();
    d.exec();
}

} // namespace

void TfrmExpedirPedido::ExibirForm()
{
    exibirExpedicao(false, false);
}

void TfrmTouchExpedirPedido::ExibirForm()
{
    exibirExpedicao(true, false);
}

void TfrmTouchExpedirPedido::CreateForm()
{
    exibirExpedicao(true, true);
}
