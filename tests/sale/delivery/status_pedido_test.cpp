// The status reply picker of an order from outside: the choices of each channel and the
// confirmation with its observation.
#include "DeliveryTeste.h"

#include "core/settings/TMDSettings.h"
#include "sale/delivery/StatusPedidoDelivery.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"
#include "support/Modal.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace StatusPedidoDelivery;

namespace {

class StatusPedido : public DeliveryTeste
{
protected:
    void dadosExtras() override
    {
        DeliveryTeste::dadosExtras();
        for (const auto &[canal, codigo, desc, obs] :
             {std::tuple{1, 1, "RECEBIDO", "N"}, std::tuple{1, 2, "EM PRODUÇÃO", "N"}, std::tuple{1, 6, "ATRASADO", "S"},
              std::tuple{4, 4, "ENTREGUE AO CLIENTE", "N"}, std::tuple{4, 5, "PRONTO", "N"}, std::tuple{4, 7, "CANCELADO", "S"}})
            executar(QStringLiteral("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO, CRP_OBSOBRIGATORIA) "
                                    "VALUES (1, :C, :K, :D, :O)"),
                     {{"C", canal}, {"K", codigo}, {"D", QString::fromUtf8(desc)}, {"O", QString::fromLatin1(obs)}});
    }
    void configurar(const char *chave, const char *valor)
    {
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) MATCHING (LOJ_CODIGO, "
                 "CFG_HABILITACAO)",
                 {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        ASSERT_TRUE(MDSettings->CarregarConfigGeral());
    }
};

TEST_F(StatusPedido, CallCentreTextLayoutStartsOnReceivedAndStoresTheServerTime)
{
    configurar("CFG_CALLTIPOLAYOUT", "2");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 3u);
    EXPECT_EQ(opcoes[size_t(atual)].DESCRICAO, QStringLiteral("1 - RECEBIDO"));
    EXPECT_FALSE(ObservacaoLiberada(&opcoes[size_t(atual)]));
    QString obs = QStringLiteral("ignorado");
    int cop = -1;
    ASSERT_TRUE(Confirmar(&opcoes[size_t(atual)], obs, cop));
    EXPECT_TRUE(QTime::fromString(obs, QStringLiteral("HH:mm:ss")).isValid()) << qPrintable(obs);
    EXPECT_GT(cop, 0);

    // A required observation left blank is refused; the same text twice keeps one code.
    prompter->esperarMensagem(QStringLiteral("É necessário uma observação."));
    QString vazia = QStringLiteral("   ");
    EXPECT_FALSE(Confirmar(&opcoes[2], vazia, cop));
    EXPECT_EQ(cop, 0) << "no code of an earlier confirmation";
    QString a = QStringLiteral("CHUVA FORTE"), b = QStringLiteral(" CHUVA FORTE ");
    int copA = 0, copB = 0;
    ASSERT_TRUE(Confirmar(&opcoes[2], a, copA));
    ASSERT_TRUE(Confirmar(&opcoes[2], b, copB));
    EXPECT_EQ(copA, copB);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = 'CHUVA FORTE'").asInteger(), 1);
}

TEST_F(StatusPedido, PlatformOffersOnlyDeliveredAndCancelled)
{
    configurar("CFG_ZUNTFOODAPP", "S");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 2u);
    EXPECT_EQ(opcoes[0].CODIGO, 4);
    EXPECT_EQ(opcoes[1].CODIGO, 7);
    EXPECT_EQ(atual, 0);
}

TEST_F(StatusPedido, OrderConsoleLayoutAlwaysListsDeliveredAndOtherLayoutsNothing)
{
    configurar("CFG_CALLTIPOLAYOUT", "3");
    std::vector<Opcao> opcoes;
    int atual = -1;
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    ASSERT_EQ(opcoes.size(), 1u);
    EXPECT_EQ(opcoes[0].DESCRICAO, QStringLiteral("ENTREGUE"));
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    EXPECT_EQ(opcoes.size(), 1u) << "created once";

    configurar("CFG_CALLTIPOLAYOUT", "1");
    ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
    EXPECT_TRUE(opcoes.empty());
    EXPECT_EQ(atual, -1);
    QString obs;
    int cop = -1;
    EXPECT_TRUE(Confirmar(nullptr, obs, cop)) << "an empty list still confirms";
}

// The touch picker on the order console's reasons has no observation to type: its field, label and
// keyboard are hidden; the text-file layout shows them.
TEST_F(StatusPedido, TheConsoleReasonsPickerHidesTheObservation)
{
    for (const char *layout : {"3", "2"}) {
        SCOPED_TRACE(layout);
        configurar("CFG_CALLTIPOLAYOUT", layout);
        bool campo = true, rotulo = true;
        aoAbrirModal(QStringLiteral("frmTouchStatusPedido"), [&](QWidget *w) {
            campo = w->findChild<QLineEdit *>(QStringLiteral("edtObservacao"))->isVisible();
            rotulo = w->findChild<QLabel *>(QStringLiteral("lblObservacao"))->isVisible();
            qobject_cast<QDialog *>(w)->reject();
        });
        int status = 0, cop = 0;
        QString obs;
        EXPECT_FALSE(TfrmTouchStatusPedido::ExibirForm(status, cop, obs));
        const bool mostra = QString::fromLatin1(layout) != QLatin1String("3");
        EXPECT_EQ(campo, mostra);
        EXPECT_EQ(rotulo, mostra);
    }
}

// The order console's scheduled order that failed must get a reason: "Cancelar" is off, and
// neither Esc nor the window's close leave the dialog without one.
TEST_F(StatusPedido, WithCancelOffTheDialogIsNotLeftWithoutAStatus)
{
    configurar("CFG_CALLTIPOLAYOUT", "3");
    bool ficou = false, desligado = false;
    aoAbrirModal(QStringLiteral("frmTouchStatusPedido"), [&](QWidget *w) {
        desligado = !w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->isEnabled();
        tecla(w, Qt::Key_Escape);
        w->close();
        ficou = w->isVisible();
        qobject_cast<QDialog *>(w)->done(QDialog::Rejected); // the test's own way out
    });
    EXPECT_FALSE(TfrmTouchStatusPedido::Enviar(1, QStringLiteral("77"), MDIdentity->dCAI_DATA, true, false));
    EXPECT_TRUE(desligado);
    EXPECT_TRUE(ficou);
}

// Alt+F4 leaves the picker open even with "Cancelar" on: the key and the window's close are
// ignored, and only the dialog's own buttons end it.
TEST_F(StatusPedido, AltF4IsIgnoredWithCancelOn)
{
    configurar("CFG_CALLTIPOLAYOUT", "2");
    bool ficou = false, ligado = false;
    aoAbrirModal(QStringLiteral("frmTouchStatusPedido"), [&](QWidget *w) {
        auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        ligado = cancelar->isEnabled();
        tecla(w, Qt::Key_F4, Qt::AltModifier);
        w->close();
        ficou = w->isVisible();
        cancelar->click();
    });
    int status = 0, cop = 0;
    QString obs;
    EXPECT_FALSE(TfrmTouchStatusPedido::ExibirForm(status, cop, obs));
    EXPECT_TRUE(ligado);
    EXPECT_TRUE(ficou);
    EXPECT_EQ(status, -1) << "cancelled by its button";
}

// The settled order of the call centre or the platform: the settling asks for its status reply, and
// the reply chosen goes to the channel the order came from, then both are stored.
TEST_F(StatusPedido, TheSettlingAsksForTheReplyAndTheReplyGoesWhereTheOrderCameFrom)
{
    executar("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, COP_IMPORTADO, "
             "COP_CODIGOCALLCENTER) VALUES (1, 90, 'CLIENTE AUSENTE', 'S', 'S', 'M07')");
    struct Caso
    {
        const char *callcenter, *layout, *plataforma;
        int app;          // APP_CODIGO of the order
        const char *escolha; // the description chosen
        const char *enviado; // what the channel received
        const char *situacaoCall;
    };
    const Caso casos[] = {
        {"S", "2", "N", 0, "6 - ATRASADO", "texto 7311 6 CHUVA", ""},
        {"S", "3", "N", 0, "ENTREGUE", "console 5 ", ""},
        {"S", "3", "N", 0, "M07 - CLIENTE AUSENTE", "console 6 M07", "C"},
        {"N", "0", "S", 3, "7 - CANCELADO", "plataforma 7 CHUVA", ""},
    };
    for (const Caso &c : casos) {
        configurar("CFG_CALLCENTER", c.callcenter);
        configurar("CFG_CALLTIPOLAYOUT", c.layout);
        configurar("CFG_ZUNTFOODAPP", c.plataforma);
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '7311', APP_CODIGO = :A WHERE VEN_CONTROLE = :V",
                 {{"A", c.app > 0 ? SqlValue(c.app) : SqlValue()}, {"V", venda}});
        FechamentoPedido f(true, false, venda, MDIdentity->dCAI_DATA);
        ASSERT_TRUE(f.Carregar());
        ASSERT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Status) << c.layout;
        EXPECT_EQ(f.VDE_PREPEDIDO, QStringLiteral("7311"));

        QString enviado;
        TmdDelivery::Ganchos &g = TmdDelivery::Ganchos::instancia();
        g.RespostaCallCenter = [&](const QString &pre, int status, const QString &obs, int) {
            enviado = QStringLiteral("texto %1 %2 %3").arg(pre).arg(status).arg(obs);
            return true;
        };
        g.RetornoCallCenter = [&](int status, const QDate &, int, const QString &motivo) {
            enviado = QStringLiteral("console %1 %2").arg(status).arg(motivo);
        };
        g.RetornoStatusOnline = [&](qint64 pre, int status, const QString &obs, const QString &) {
            enviado = QStringLiteral("plataforma %1 %2").arg(status).arg(obs);
            EXPECT_EQ(pre, 7311);
        };
        g.GravarStatusOnline = [](int, int, const QString &) { return true; };
        std::vector<Opcao> opcoes;
        int atual = -1;
        ASSERT_TRUE(CarregarOpcoes(opcoes, atual));
        const Opcao *escolhida = nullptr;
        for (const Opcao &o : opcoes)
            if (o.DESCRICAO == QString::fromUtf8(c.escolha))
                escolhida = &o;
        ASSERT_NE(escolhida, nullptr) << c.escolha;
        ASSERT_TRUE(Enviar({venda, f.VDE_PREPEDIDO, MDIdentity->dCAI_DATA}, escolhida, QStringLiteral("CHUVA")));
        EXPECT_EQ(enviado, QString::fromUtf8(c.enviado));
        EXPECT_EQ(ler("SELECT COALESCE(VDE_CALLSTATUS, '') FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
                  QString::fromLatin1(c.situacaoCall));
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        g = TmdDelivery::Ganchos();
    }
    // An order taken at the store is settled with no reply to give.
    configurar("CFG_CALLTIPOLAYOUT", "2");
    configurar("CFG_CALLCENTER", "S");
    const int loja = pedido();
    FechamentoPedido f(true, false, loja, MDIdentity->dCAI_DATA);
    ASSERT_TRUE(f.Carregar());
    EXPECT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Fechado);
}

// The touch screens' answer to the call centre follows the store's call-centre setting and layout,
// not the status-file setting: layout 2 the answer file (0 dispatched, 1 closed), layout 3 the
// console (7 dispatched, 5 settled); none for an order taken at the store or one of the platform.
TEST_F(StatusPedido, TheCallCentreAnswerFollowsTheCallCentreSettingAndLayout)
{
    struct Caso
    {
        const char *nome, *callcenter, *layout, *plataforma;
        int app;
        const char *prePedido;
        int status;   // 3 dispatched, 4 settled
        int esperado; // what the call centre receives, -1 nothing
    };
    const Caso casos[] = {
        {"texto expedido", "S", "2", "N", 0, "7311", 3, 0},
        {"texto fechado", "S", "2", "N", 0, "7311", 4, 1},
        {"console expedido", "S", "3", "N", 0, "7311", 3, 7},
        {"console fechado", "S", "3", "N", 0, "7311", 4, 5},
        {"console fechado com plataforma", "S", "3", "S", 0, "7311", 4, -1},
        {"sem call center", "N", "2", "N", 0, "7311", 4, -1},
        {"pedido da plataforma", "S", "2", "N", 3, "7311", 4, -1},
        {"pedido da loja", "S", "2", "N", 0, "", 3, -1},
        {"layout de arquivo de status", "S", "0", "N", 0, "7311", 4, -1},
    };
    configurar("CFG_CALLENVIARSTATUSPEDIDO", "N");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        configurar("CFG_CALLCENTER", c.callcenter);
        configurar("CFG_CALLTIPOLAYOUT", c.layout);
        configurar("CFG_ZUNTFOODAPP", c.plataforma);
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = :P, APP_CODIGO = :A WHERE VEN_CONTROLE = :V",
                 {{"P", QString::fromLatin1(c.prePedido).isEmpty() ? SqlValue() : SqlValue(QString::fromLatin1(c.prePedido))},
                  {"A", c.app > 0 ? SqlValue(c.app) : SqlValue()},
                  {"V", venda}});
        QList<int> recebidos;
        TmdDelivery::Ganchos::instancia().RetornoCallCenter = [&](int status, const QDate &, int v, const QString &) {
            EXPECT_EQ(v, venda);
            recebidos << status;
        };
        d->ResponderCallCenter(c.status, MDIdentity->dCAI_DATA, numeroPedido(venda));
        EXPECT_EQ(recebidos, c.esperado < 0 ? QList<int>{} : QList<int>{c.esperado});
        // The status file's routine writes its file for layout 0 and answers no other layout.
        if (QString::fromLatin1(c.layout) != QLatin1String("0")) {
            recebidos.clear();
            d->ValiEnviStatCallCent(c.status, MDIdentity->dCAI_DATA, numeroPedido(venda));
            EXPECT_TRUE(recebidos.isEmpty());
        }
        TmdDelivery::Ganchos::instancia() = TmdDelivery::Ganchos();
    }
}

// The courier closing: the touch one answers the call centre for each settled order, the keyboard
// one does not; the call-centre console's run settles on the console's own transaction.
TEST_F(StatusPedido, TheTouchCourierClosingAnswersTheCallCentre)
{
    configurar("CFG_CALLCENTER", "S");
    configurar("CFG_CALLTIPOLAYOUT", "3");
    configurar("CFG_CALLENVIARSTATUSPEDIDO", "N");
    struct Caso
    {
        const char *modo;
        bool callCenter;
        bool responde;
    };
    for (const Caso &c : {Caso{"D", false, false}, Caso{"TS", false, true}, Caso{"TS", true, true}}) {
        SCOPED_TRACE(std::string(c.modo) + (c.callCenter ? " console" : ""));
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        executar("UPDATE VENDADELIVERY SET VDE_PREPEDIDO = '7311' WHERE VEN_CONTROLE = :V", {{"V", venda}});
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, numeroPedido(venda), 7));
        QList<int> recebidos;
        TmdDelivery::Ganchos::instancia().RetornoCallCenter = [&](int status, const QDate &, int, const QString &) { recebidos << status; };
        PedidosDelivery::FechamentoEntregador f;
        f.CallCenter = c.callCenter;
        f.Componente = c.callCenter ? TMDDatabase::ibtAuxiliar2 : TMDDatabase::ibtPrincipal;
        ASSERT_TRUE(f.CarregarPedidos(7, QStringLiteral("João Moto")));
        prompter->esperarMensagem(QStringLiteral("PROCESSANDO, AGUARDE..."));
        EXPECT_EQ(f.Fechar(QString::fromLatin1(c.modo)), 1);
        EXPECT_EQ(situacao(venda), QStringLiteral("F"));
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtAuxiliar2)) << "the run is committed";
        EXPECT_EQ(recebidos, c.responde ? QList<int>{5} : QList<int>{});
        TmdDelivery::Ganchos::instancia() = TmdDelivery::Ganchos();
    }
}

} // namespace
