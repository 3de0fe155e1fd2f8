// The hand-over steps of the order's detail view: the checks that refuse the delivery and leave the
// order untouched, the settling with the platform told once the order is settled, the ready step,
// and an order another terminal holds.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/EntregaPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmConsStatusPedido.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QStringList>

namespace {

// Fixture that swaps the two platform hooks for recorders, so a test can compare word for word
// what the delivery code would send out and what it would store. Tests build an order with
// pedido(), turn it into a platform order with pedidoOnline(), and pass the result to
// EntregaPedido.
class EntregaPedidoTeste : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        TmdDelivery::Ganchos &g = TmdDelivery::Ganchos::instancia();
        // The recorders capture the fixture, so they may run only while it lives. The fourth
        // argument is left out of the record; a delivered order reads "987|4|ENTREGUE AO CLIENTE".
        g.RetornoStatusOnline = [this](qint64 id, int status, const QString &obs, const QString &) {
            enviados << QStringLiteral("%1|%2|%3").arg(id).arg(status).arg(obs);
        };
        // Here the first field is the sale's key, not the platform's id. Returning true tells the
        // caller that the status was stored.
        g.GravarStatusOnline = [this](int venda, int status, const QString &obs) {
            gravados << QStringLiteral("%1|%2|%3").arg(venda).arg(status).arg(obs);
            return true;
        };
    }
    // A paid order of the online platform (id 987), as its import leaves it.
    EntregaPedido::Pedido pedidoOnline(int venda)
    {
        // The row and the struct returned below carry the same 987; change one and the other must
        // follow, or the recorded ids no longer match the order in the database.
        executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '987', APP_CODIGO = 2, VDE_TIPOENTREGA = '1' WHERE VEN_CONTROLE = :V", {{"V", venda}});
        // MATCHING names the store and the setting, so an existing row is updated and a missing
        // one inserted; running this for several orders does not pile up rows.
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_ZUNTFOODAPP', 'S') MATCHING "
                 "(LOJ_CODIGO, CFG_HABILITACAO)");
        // The setting was written straight to the database, so the configuration has to be loaded
        // after that write; loaded earlier, it could not hold the new value.
        md->CarregarConfigGeral();
        return {.CAI_DATA = MDIdentity->dCAI_DATA,
                .VDE_NUMPEDIDO = numeroPedido(venda),
                .VEN_CONTROLE = venda,
                .VDE_PREPEDIDO = 987,
                .CRP_CODIGO = 0,
                .Entregador = QString()};
    }
    // One entry per hook call, in call order. Comparing with a one-entry list therefore also
    // proves that the hook ran exactly once.
    QStringList enviados, gravados;
};

// One way of being refused: what spoils the order, the message expected and the situation the sale
// must still have.
struct CasoRecusaEntrega
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *nome;
    const char *sql; // what makes the order unfit (:T the items' total and the fee); empty: nothing
    // Goes into the request handed to ConfirmarEntrega, not into the database.
    int CRP_CODIGO;
    const char *mensagem;
    // Equals what the case's own statement set ("T" or "F"); where the statement leaves the
    // situation alone it is "A".
    const char *situacao; // the order's situation afterwards, unchanged
};

class RecusaEntrega : public EntregaPedidoTeste, public ::testing::WithParamInterface<CasoRecusaEntrega>
{};

TEST_P(RecusaEntrega, TheOrderStaysAsItWasWithTheReasonAndTheLockReleased)
{
    const CasoRecusaEntrega &c = GetParam();
    const int venda = pedido({"2", "2"});
    ASSERT_GT(venda, 0);
    EntregaPedido::Pedido p = pedidoOnline(venda);
    p.CRP_CODIGO = c.CRP_CODIGO;
    // Price times quantity of the items not cancelled, plus the delivery fee. With items of 20.00
    // and a fee of 5.00 this gives 25.00, and a discount of exactly 25.00 must be refused: the
    // discount has to stay strictly below the total.
    const Currency total = ler("SELECT SUM(VIT_VLRUNIT * VIT_QTDE) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'",
                               {{"V", venda}})
                               .asCurrency()
                           + ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency();
    const QString sql = QString::fromLatin1(c.sql);
    // T is bound only when the statement names it. With an empty statement nothing runs, and the
    // refusal comes from CRP_CODIGO alone.
    if (sql.contains(QStringLiteral(":T")))
        executar(sql, {{"V", venda}, {"T", total}});
    else if (!sql.isEmpty())
        executar(sql, {{"V", venda}});
    // Hides the fixture's prompter of the same name for the rest of the test. The message has to
    // be scripted before the call that shows it.
    ScriptedPrompter prompter;
    prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(EntregaPedido::ConfirmarEntrega(p));
    EXPECT_EQ(situacao(venda), QString::fromLatin1(c.situacao));
    // Holds for the already closed case too, because its statement changes only VENDA and never
    // sets this time; a value here could only come from the refused delivery.
    EXPECT_TRUE(ler("SELECT VDE_HRFECHATO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_TRUE(enviados.isEmpty()) << enviados.join(' ').toStdString();
    EXPECT_TRUE(gravados.isEmpty());
    EXPECT_FALSE(MDVenda->VendaAberta()) << "the order is not left loaded";
    // A second terminal tries to take the same lock, which it can get only if the refused delivery
    // let go of it. The column is assigned to itself, so the probe changes no data.
    auto outro = outroTerminal();
    EXPECT_TRUE(outro->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                     QStringLiteral("LOJ_CODIGO = 1"), false, TMDDatabase::ibtTravamento, {}))
        << "the order's lock was released";
    outro->CancelarTransacao(TMDDatabase::ibtTravamento);
    TMDCore::makeCurrent(md.get());
}

// The payment case works at the edge: each payment row of the sale loses one cent, so 25.00 paid
// becomes 24.99 and no longer covers the total.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaEntrega,
    ::testing::Values(
        CasoRecusaEntrega{"SemStatusDePronto", "", 2,
                   "É preciso enviar o status de pronto antes de entregar. O status de entregue não foi enviado.", "A"},
        CasoRecusaEntrega{"EmDigitacao", "UPDATE VENDA SET VEN_SITUACAO = 'T' WHERE VEN_CONTROLE = :V", 0,
                   "O Pedido não está disponível para Entrega.", "T"},
        CasoRecusaEntrega{"JaFechado", "UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", 0, "O Pedido já está Entregue.", "F"},
        CasoRecusaEntrega{"PagamentosAbaixoDoTotal", "UPDATE VENDAFINAL SET VFI_VALOR = VFI_VALOR - 0.01 WHERE VEN_CONTROLE = :V", 0,
                   "A soma das formas de pagamentos é inferior ao valor total da venda. Entre nesse pedido para altera-lo.", "A"},
        CasoRecusaEntrega{"DescontoIgualAosItensMaisTaxa", "UPDATE VENDA SET VEN_VLRDESCTO = :T WHERE VEN_CONTROLE = :V", 0,
                   "O valor de acréscimo/desconto deve ser menor que o valor total do cupom.", "A"}),
    [](const ::testing::TestParamInfo<CasoRecusaEntrega> &i) { return std::string(i.param.nome); });

TEST_F(EntregaPedidoTeste, ANoKeepsTheOrderOpenAndAYesSettlesItAndThenTellsThePlatform)
{
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const EntregaPedido::Pedido p = pedidoOnline(venda);
    {
        // This script lives only inside the block, so the "no" is gone before the second prompter
        // is built with its "yes".
        ScriptedPrompter prompter;
        prompter.responder(false, QStringLiteral("Confirma a Entrega do Pedido?"));
        EXPECT_FALSE(EntregaPedido::ConfirmarEntrega(p));
        EXPECT_EQ(situacao(venda), QStringLiteral("A"));
        EXPECT_TRUE(enviados.isEmpty());
    }
    ScriptedPrompter prompter;
    prompter.responder(true, QStringLiteral("Confirma a Entrega do Pedido?"));
    ASSERT_TRUE(EntregaPedido::ConfirmarEntrega(p)) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_FALSE(ler("SELECT VDE_HRFECHATO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).isNull());
    EXPECT_EQ(ler("SELECT PDV_CODIGO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), MDIdentity->iPDV_CODIGO);
    // The two records differ in their key: the platform is told its own id, 987, while the store's
    // record uses the sale's key. Status 4 goes with delivered, 5 with ready.
    EXPECT_EQ(enviados, QStringList{QStringLiteral("987|4|ENTREGUE AO CLIENTE")});
    EXPECT_EQ(gravados, QStringList{QStringLiteral("%1|4|ENTREGUE AO CLIENTE").arg(venda)});
    EXPECT_FALSE(MDVenda->VendaAberta());

    // Settled: a second hand-over is refused and the platform hears nothing more.
    prompter.esperarMensagem(QStringLiteral("O Pedido já está Entregue."));
    EXPECT_FALSE(EntregaPedido::ConfirmarEntrega(p));
    EXPECT_EQ(enviados.size(), 1);
}

TEST_F(EntregaPedidoTeste, AnOrderAnotherTerminalHoldsIsNotDelivered)
{
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const EntregaPedido::Pedido p = pedidoOnline(venda);
    auto outro = outroTerminal();
    // An ASSERT, since without the other terminal really holding the lock the refusal below would
    // prove nothing.
    ASSERT_TRUE(outro->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                     QStringLiteral("LOJ_CODIGO = 1"), false, TMDDatabase::ibtTravamento, {}));
    // The delivery must run as this terminal, not as the one that holds the lock.
    TMDCore::makeCurrent(md.get());
    ScriptedPrompter prompter;
    prompter.esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_FALSE(EntregaPedido::ConfirmarEntrega(p));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    outro->CancelarTransacao(TMDDatabase::ibtTravamento);
    TMDCore::makeCurrent(md.get());
}

TEST_F(EntregaPedidoTeste, TheReadyStepTellsThePlatformOfAnOpenOrderOnly)
{
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const EntregaPedido::Pedido p = pedidoOnline(venda);
    ScriptedPrompter prompter;
    prompter.responder(false, QStringLiteral("Confirma a conclusão da Produção?"));
    EXPECT_FALSE(EntregaPedido::PedidoPronto(p));
    EXPECT_TRUE(enviados.isEmpty());
    prompter.responder(true, QStringLiteral("Confirma a conclusão da Produção?"));
    EXPECT_TRUE(EntregaPedido::PedidoPronto(p));
    EXPECT_EQ(enviados, QStringList{QStringLiteral("987|5|PRONTO PARA RETIRADA")});
    EXPECT_EQ(gravados, QStringList{QStringLiteral("%1|5|PRONTO PARA RETIRADA").arg(venda)});
    EXPECT_EQ(situacao(venda), QStringLiteral("A")) << "ready is not delivered";

    // Only the situation is changed, with no hand-over run, so the refusal depends on VEN_SITUACAO
    // alone. The count of one below is the entry left by the earlier "yes".
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    prompter.esperarMensagem(QStringLiteral("O Pedido já está Entregue."));
    EXPECT_FALSE(EntregaPedido::PedidoPronto(p));
    EXPECT_EQ(enviados.size(), 1);
}

TEST_F(EntregaPedidoTeste, TheDetailViewOffersTheStepsOnlyInItsSettlingModeAndSettlesOnConfirmarEntrega)
{
    const int venda = pedido({"2"});
    ASSERT_GT(venda, 0);
    const EntregaPedido::Pedido p = pedidoOnline(venda);
    // Starts as true so that the check fails if the screen never opens and the handler never runs.
    bool botoes = true;
    QString data;
    // Registered before ExibirForm because the screen is modal: the handler has to read what it
    // needs and then close it, or the call would not return.
    aoAbrirModal(QStringLiteral("frmConsDetalhesPedido"), [&](QWidget *w) {
        botoes = w->findChild<QPushButton *>(QStringLiteral("btnConfirmarEntrega")) != nullptr
                 || w->findChild<QPushButton *>(QStringLiteral("btnPedidoPronto")) != nullptr;
        data = w->findChild<QLabel *>(QStringLiteral("lblData"))->text();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    EXPECT_FALSE(TfrmConsDetalhesPedido::ExibirForm(p.CAI_DATA, p.VDE_NUMPEDIDO, venda, QStringLiteral("A"), 0, false));
    EXPECT_FALSE(botoes) << "a plain view has only its close button";
    EXPECT_TRUE(data.startsWith(QStringLiteral("Data: ") + p.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")))) << data.toStdString();

    QString titulo;
    aoAbrirModal(QStringLiteral("frmConsDetalhesPedido"), [&](QWidget *w) {
        for (const QLabel *l : w->findChildren<QLabel *>(QStringLiteral("lblTitulo")))
            if (l->text().startsWith(QStringLiteral("Detalhes do Pedido")))
                titulo = l->text(); // the order's header line, below the screen's title bar
        // A picture is saved only when the variable names a folder, and before the click below,
        // which closes the screen.
        const QString capturas = qEnvironmentVariable("MENDRO_CAPTURAS");
        if (!capturas.isEmpty())
            w->grab().save(QDir(capturas).filePath(QStringLiteral("delivery-detalhes-entrega.png")));
        // On failure this leaves the handler only, not the test.
        ASSERT_NE(w->findChild<QPushButton *>(QStringLiteral("btnPedidoPronto")), nullptr);
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmarEntrega"))->click();
    });
    // The question comes up from the click inside the handler, so the answer must be ready before
    // ExibirForm is called.
    ScriptedPrompter prompter;
    prompter.responder(true, QStringLiteral("Confirma a Entrega do Pedido?"));
    EXPECT_TRUE(TfrmConsDetalhesPedido::ExibirForm(p.CAI_DATA, p.VDE_NUMPEDIDO, venda, QStringLiteral("A"), 0, true))
        << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Detalhes do Pedido (ABERTO)"))) << titulo.toStdString();
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_EQ(enviados, QStringList{QStringLiteral("987|4|ENTREGUE AO CLIENTE")});
}

} // namespace

// The general query shows the minutes with their unit; the courier search works only from the
// courier field, and entering a filter field closes the result shown.
TEST_F(EntregaPedidoTeste, TheGeneralQueryShowsMinutesAndTheCourierSearchFollowsTheFocus)
{
    ASSERT_GT(pedido({"2"}), 0);
    // Permits the waiting message rather than scripting it as an expected one.
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // These and the flags below start at values opposite to or outside the expected ones, so a
    // handler that never runs cannot pass the checks.
    int linhas = -1, linhasDepois = -1;
    QString producao;
    bool buscaNaData = true, buscaNoEntregador = false, buscaNaGrade = true, detalhesNoEntregador = true;
    aoAbrirModal(QStringLiteral("frmConsStatusPedido"), [&](QWidget *w) {
        auto *inicio = w->findChild<QLineEdit *>(QStringLiteral("mkeDataInicial"));
        auto *fim = w->findChild<QLineEdit *>(QStringLiteral("mkeDataFinal"));
        auto *entregador = w->findChild<QLineEdit *>(QStringLiteral("edtEntregador"));
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("dbgPedido"));
        auto *busca = w->findChild<QPushButton *>(QStringLiteral("btnConsEntregador"));
        const QString dia = MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        inicio->setText(dia);
        fim->setText(dia);
        // setText does not move the focus, so this reads the button before the courier field has
        // been entered.
        buscaNaData = busca->isEnabled();
        w->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
        linhas = grade->rowCount();
        // On an empty grid item() returns null. Skipping it leaves the text empty, and the checks
        // after the screen report the failure.
        if (linhas > 0)
            producao = grade->item(0, 7)->text();
        // The button's state follows the focus, so it is read only once the focus has arrived.
        esperarFoco(grade);
        buscaNaGrade = busca->isEnabled();
        entregador->setFocus();
        esperarFoco(entregador);
        buscaNoEntregador = busca->isEnabled();
        detalhesNoEntregador = w->findChild<QPushButton *>(QStringLiteral("btnDetalhes"))->isEnabled();
        // Read after the focus moved; the earlier count had to be taken first, because entering
        // the courier field empties the grid.
        linhasDepois = grade->rowCount();
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmConsStatusPedido::Exibirform(true, true);
    EXPECT_EQ(linhas, 1);
    EXPECT_TRUE(producao.endsWith(QStringLiteral(" min"))) << producao.toStdString();
    // " min" takes four characters, which leaves exactly four for the minutes in front of it.
    EXPECT_EQ(producao.size(), 8) << producao.toStdString();
    EXPECT_FALSE(buscaNaData);
    EXPECT_FALSE(buscaNaGrade);
    EXPECT_TRUE(buscaNoEntregador);
    EXPECT_FALSE(detalhesNoEntregador);
    EXPECT_EQ(linhasDepois, 0) << "entering the courier field closes the result";
}
