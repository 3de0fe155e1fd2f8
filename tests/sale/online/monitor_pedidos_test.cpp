// The online-order monitor on the screen: a second monitor of the program folder is refused while
// one runs, and the monitor's first cycle lists the platform's orders with their kinds and counts.
#include "OnlineTeste.h"

#include "sale/online/GanchosNotaOnline.h"
#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "kit/Untfuncoes_travas.h"
#include "support/Modal.h"

#include <QPushButton>
#include <QTimer>

namespace {

using MonitorPedidos = OnlineTeste;

TEST_F(MonitorPedidos, SecondMonitorIsRefusedWhileOneRuns)
{
    Untfuncoes::ArquivoTrava trava;
    ASSERT_TRUE(Untfuncoes::TravarJanela(0, QStringLiteral("ZuntFood"), trava));
    prompter->esperarMensagem(QStringLiteral("Sistema já carregado em outro terminal."));
    TfrmZuntFoodImpo::ExibirForm();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    Untfuncoes::DestravarJanela(0, QStringLiteral("ZuntFood"), trava);
}

// With the pre-orders imported automatically, the default customer and courier must exist: a
// missing one is told and the monitor does not open (its screen lock released).
TEST_F(MonitorPedidos, MissingDefaultCustomerOrCourierKeepsTheMonitorClosed)
{
    definirConfig(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("0"));
    definirConfig(QStringLiteral("CFG_CALLTRABEXPEDICAOPED"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_CALLENTREGADORPADRAO"), QStringLiteral("9999"));
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 4242, 'CLIENTE PADRAO')");
    const struct
    {
        const char *cliente, *mensagem;
    } casos[] = {{"9999", "O cliente padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."},
                 {"4242", "O entregador padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."}};
    bool abriu = false;
    aoAbrirModalSempre(QStringLiteral("frmZuntFoodImpo"), [](QWidget *) { return true; }, [&abriu](QWidget *w) {
        abriu = true;
        static_cast<QDialog *>(w)->reject();
    });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        definirConfig(QStringLiteral("CFG_CALLCLIENTEPADRAO"), QString::fromLatin1(c.cliente));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        TfrmZuntFoodImpo::ExibirForm();
        prompter->verificarPendentes();
        EXPECT_FALSE(abriu);
        Untfuncoes::ArquivoTrava trava;
        ASSERT_TRUE(Untfuncoes::TravarJanela(0, QStringLiteral("ZuntFood"), trava)) << "the screen lock was released";
        Untfuncoes::DestravarJanela(0, QStringLiteral("ZuntFood"), trava);
    }
    dispensarModalSempre(QStringLiteral("frmZuntFoodImpo"));
}

TEST_F(MonitorPedidos, FirstCycleListsTheOrdersWithTheirKindsAndCounts)
{
    QJsonObject recusado = pedido(9003);
    recusado.insert(QStringLiteral("ven_VlrBruto"), QStringLiteral("99.00"));
    plataforma->pedidos({pedido(9001, 2), pedido(9002, 1), recusado});
    QStringList botoes;
    std::vector<int> tipos;
    bool moldura = false;
    aoAbrirModal(QStringLiteral("frmZuntFoodImpo"), [&](QWidget *w) {
        auto *monitor = static_cast<TfrmZuntFoodImpo *>(w);
        auto *vez = new QTimer(monitor);
        auto tentativas = std::make_shared<int>(0);
        QObject::connect(vez, &QTimer::timeout, monitor, [&, monitor, vez, tentativas] {
            if (monitor->Linhas().size() < 3 && ++*tentativas < 200)
                return;
            vez->stop();
            // The sale screens' frame: title bar with its 30-second clock, footer with the fiscal menu.
            auto *relogio = monitor->findChild<QTimer *>(QStringLiteral("tmrHora"));
            moldura = monitor->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")) && monitor->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"))
                      && relogio && relogio->interval() == 30000;
            for (const auto &l : monitor->Linhas())
                tipos.push_back(l.TIPOENTREGA);
            for (const char *nome : {"btTodos", "btRecusados", "btDelivery", "btTakeOut", "btDeliveryLocal", "btnCallCenter"})
                botoes << monitor->findChild<QPushButton *>(QString::fromLatin1(nome))->text();
            // "Pronto / Entrega" only for a take-out order.
            ASSERT_TRUE(monitor->Selecionar(QStringLiteral("9002")));
            EXPECT_TRUE(monitor->findChild<QPushButton *>(QStringLiteral("btnEntrega"))->isEnabled());
            ASSERT_TRUE(monitor->Selecionar(QStringLiteral("9001")));
            EXPECT_FALSE(monitor->findChild<QPushButton *>(QStringLiteral("btnEntrega"))->isEnabled());
            monitor->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        vez->start(100);
    });
    TfrmZuntFoodImpo::ExibirForm();
    EXPECT_EQ(tipos, (std::vector<int>{2, 1, -99})) << "turned-down orders last";
    EXPECT_TRUE(moldura);
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Todos: 3"), QStringLiteral("Recusados: 1"), QStringLiteral("Delivery App: 1"),
                                   QStringLiteral("Take Out: 1"), QStringLiteral("Delivery Local: 0"), QStringLiteral("Call Center: 0")}));
}

// "Expedir Pedido" and "Pronto / Entrega" check the payment methods' NFC-e settings again (they may
// have changed since the monitor opened): refused, nothing is dispatched.
TEST_F(MonitorPedidos, DispatchAndHandOverCheckThePaymentMethodsAgain)
{
    plataforma->pedidos({pedido(9101, 2), pedido(9102, 1)}); // a delivery and a take-out
    definirConfig(QStringLiteral("CFG_DELMOMENTOGERACAONFCE"), QStringLiteral("S")); // its NFC-e at dispatch
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    auto &validar = GanchosNotaOnline::instancia().ValidarConfigFinalizadorNFCe;
    const auto antes = validar.funcao();
    int consultas = 0;
    bool valido = true;
    validar = [&] {
        ++consultas;
        return valido;
    };
    int depois = 0;
    aoAbrirModal(QStringLiteral("frmZuntFoodImpo"), [&](QWidget *w) {
        auto *monitor = static_cast<TfrmZuntFoodImpo *>(w);
        auto *vez = new QTimer(monitor);
        auto tentativas = std::make_shared<int>(0);
        QObject::connect(vez, &QTimer::timeout, monitor, [&, monitor, vez, tentativas] {
            if (monitor->Linhas().size() < 2 && ++*tentativas < 200)
                return;
            vez->stop();
            const int abertura = consultas;
            valido = false; // a method without its NFC-e payment since the opening
            EXPECT_TRUE(monitor->Selecionar(QStringLiteral("9101")));
            monitor->findChild<QPushButton *>(QStringLiteral("btnExpedir"))->click();
            EXPECT_TRUE(monitor->Selecionar(QStringLiteral("9102")));
            monitor->findChild<QPushButton *>(QStringLiteral("btnEntrega"))->click();
            depois = consultas - abertura;
            monitor->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
        });
        vez->start(100);
    });
    TfrmZuntFoodImpo::ExibirForm();
    validar = antes;
    EXPECT_GE(consultas, 1) << "checked when the monitor opens";
    EXPECT_EQ(depois, 2) << "and again by each button";
}

} // namespace

namespace {

// What the operator asked for on the monitor while a cycle ran, at each kind of checkpoint: before
// an online order everything, in the order dispatch, ready/delivered, settle, cancel; before a
// pre-order everything but the settling, which stays asked; at the end of the cycle the settling and
// the cancelling, the rest staying asked for the next cycle. Each runs once.
TEST(AcoesMonitor, EachCheckpointRunsItsActionsInTheirOrderAndKeepsTheOthersAsked)
{
    using ZuntFoodImpo::AcaoMonitor;
    using ZuntFoodImpo::PontoCiclo;
    struct Caso
    {
        const char *nome;
        PontoCiclo ponto;
        QString feitas, pendentes; // E dispatch, P ready/delivered, F settle, C cancel
    } const casos[] = {
        {"online order", PontoCiclo::Pedido, QStringLiteral("EPFC"), QString()},
        {"pre-order", PontoCiclo::PrePedido, QStringLiteral("EPC"), QStringLiteral("F")},
        {"end of the cycle", PontoCiclo::Fim, QStringLiteral("FC"), QStringLiteral("EP")},
    };
    const auto letra = [](AcaoMonitor a) {
        switch (a) {
        case AcaoMonitor::Expedir:
            return QLatin1Char('E');
        case AcaoMonitor::Entregar:
            return QLatin1Char('P');
        case AcaoMonitor::Fechar:
            return QLatin1Char('F');
        case AcaoMonitor::Cancelar:
            return QLatin1Char('C');
        }
        return QLatin1Char('?');
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ZuntFoodImpo::AcoesPendentes p{.expedir = true, .entregar = true, .fechar = true, .cancelar = true};
        QString feitas;
        p.executar(c.ponto, [&](AcaoMonitor a) { feitas += letra(a); });
        EXPECT_EQ(feitas, c.feitas);
        QString pendentes;
        for (const auto &[asked, l] : {std::pair{p.expedir, 'E'}, std::pair{p.entregar, 'P'}, std::pair{p.fechar, 'F'}, std::pair{p.cancelar, 'C'}})
            if (asked)
                pendentes += QLatin1Char(l);
        EXPECT_EQ(pendentes, c.pendentes);
        // nothing left runs twice
        QString depois;
        p.executar(PontoCiclo::Pedido, [&](AcaoMonitor a) { depois += letra(a); });
        EXPECT_EQ(depois, c.pendentes);
    }
}

} // namespace
