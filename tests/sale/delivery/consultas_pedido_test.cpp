// The order queries: the minutes and overruns of the timing query, its date checks and filters, and
// the detail of one order.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "sale/delivery/ConsultasPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmConsStatusPedido.h"
#include "support/Modal.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace ConsultasPedido;

namespace {

// Checks the order queries at three depths. CalcularAtrasos, TextoMinutos and ValidarDatas are
// called with plain values and need no database. LerStatus, LerDetalhe and EntregadorAtivo read
// orders that pedido() creates on the cash date, whose rows are then changed by SQL to reach each
// situation. The last test opens the real status screen, presses its button and reads the grid
// back. Each row of this table gives the order's times, a clock reading and the store's allowed
// minutes, followed by the minutes and overruns expected from them.
struct CasoAtraso
{
    const char *nome;
    const char *situacao;
    QTime abertura, producao, expedicao, fechamento, agora;
    int tempoProducao, tempoEntrega;
    int P, D, atrasoP, atrasoD;
};

class AtrasosPedido : public ::testing::TestWithParam<CasoAtraso>
{};

TEST_P(AtrasosPedido, PhasesAndOverruns)
{
    // The current time is passed in, never read from the machine, so an order still running gives
    // the same minutes on every run. Only the clock varies between the cases; the date is the same
    // for the order and for now.
    const CasoAtraso &c = GetParam();
    const QDate hoje(2026, 3, 10);
    LinhaStatus l;
    l.VEN_SITUACAO = QString::fromLatin1(c.situacao);
    l.VDE_HRABERTURA = c.abertura;
    l.VDE_HRENVPRODUCAO = c.producao;
    l.VDE_HREXPEDICAO = c.expedicao;
    l.VDE_HRFECHATO = c.fechamento;
    l.TEMPOPRODUCAO = c.tempoProducao;
    l.TEMPOENTREGA = c.tempoEntrega;
    CalcularAtrasos(l, hoje, QDateTime(hoje, c.agora));
    EXPECT_EQ(l.Producao, c.P) << c.nome;
    EXPECT_EQ(l.Entrega, c.D) << c.nome;
    EXPECT_EQ(l.Atraso_Producao, c.atrasoP) << c.nome;
    EXPECT_EQ(l.Atraso_Entrega, c.atrasoD) << c.nome;
    // The general overrun is the sum of two overruns that never go below zero in these cases, so
    // time saved in production does not pay for a late delivery: in the dispatched case it is 0 +
    // 5.
    EXPECT_EQ(l.Atraso_Total(), c.atrasoP + c.atrasoD) << c.nome;
}

// Case one: 19:00 to 19:40 is 40 minutes, 10 over the 30 allowed, and delivery stays 0 because it
// has not begun. Case two: production 19:05 to 19:35 is 30, delivery 19:35 to 20:00 is 25, 5 over
// 20. Case three: 23:50 to 00:10 must give 20, not a negative number. Case four: a settlement at
// 09:00 after a 10:00 dispatch gives 60, not the 1380 minutes to the next morning. Case five: with
// 0 minutes allowed, the whole 20 and 30 are overrun.
INSTANTIATE_TEST_SUITE_P(
    Casos, AtrasosPedido,
    ::testing::Values(
        CasoAtraso{"open counts from its opening, not from production", "A", QTime(19, 0), QTime(19, 20), {}, {}, QTime(19, 40), 30, 20, 40, 0,
                   10, 0},
        CasoAtraso{"dispatched: production until dispatch, delivery until now", "E", QTime(19, 0), QTime(19, 5), QTime(19, 35), {},
                   QTime(20, 0), 30, 20, 30, 25, 0, 5},
        CasoAtraso{"settled across midnight", "F", QTime(23, 0), QTime(23, 0), QTime(23, 50), QTime(0, 10), QTime(1, 0), 60, 30, 50, 20,
                   0, 0},
        CasoAtraso{"settled earlier on the clock is not moved", "F", QTime(9, 0), QTime(9, 0), QTime(10, 0), QTime(9, 0), QTime(11, 0), 60,
                   30, 60, 60, 0, 30},
        CasoAtraso{"no time rows: the whole times are overrun", "F", QTime(9, 0), QTime(9, 0), QTime(9, 20), QTime(9, 50), QTime(11, 0), 0,
                   0, 20, 30, 20, 30}));

TEST(TextoMinutos, RightAlignedInFourThenMin)
{
    // The number always takes four places, so the minutes line up in a column: 25 gets two spaces
    // before it and 0 gets three.
    EXPECT_EQ(TextoMinutos(25), QStringLiteral("  25 min"));
    EXPECT_EQ(TextoMinutos(0), QStringLiteral("   0 min"));
    EXPECT_EQ(TextoMinutos(12345), QStringLiteral("1234 min")) << "a longer number keeps its first 4 digits";
}

TEST(DatasStatus, InvalidDatesAreRefusedInOrder)
{
    FiltroStatus f;
    EXPECT_EQ(ValidarDatas(QStringLiteral("32/01/2026"), QStringLiteral("01/02/2026"), f), QStringLiteral("Data inicial inválida."));
    // The blank date mask, with only its slashes, counts as an invalid date and not as an open end
    // of the period.
    EXPECT_EQ(ValidarDatas(QStringLiteral("01/02/2026"), QStringLiteral("  /  /    "), f), QStringLiteral("Data final inválida."));
    EXPECT_EQ(ValidarDatas(QStringLiteral("02/02/2026"), QStringLiteral("01/02/2026"), f),
              QStringLiteral("Data final deve ser maior ou igual a data inicial."));
    // An empty text means accepted. Equal dates pass because the period may be a single day, and
    // the accepted dates are written into the filter: 01/02/2026 is read day first, as 1 February.
    EXPECT_EQ(ValidarDatas(QStringLiteral("01/02/2026"), QStringLiteral("01/02/2026"), f), QString());
    EXPECT_EQ(f.inicio, QDate(2026, 2, 1));
}

using ConsultasNaLoja = DeliveryTeste;

TEST_F(ConsultasNaLoja, EveryOrderButTheCancelledAndTheSettledOnlyOnFechados)
{
    const int a = pedido();
    const int b = pedido();
    const int c = pedido();
    // The three orders end in different situations: a settled, b dispatched with courier 7, c
    // cancelled. Only b has a courier, which the last filter relies on.
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, b, numeroPedido(b), 7));
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", c}});
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = :V", {{"V", a}});
    FiltroStatus f;
    f.inicio = f.fim = MDIdentity->dCAI_DATA;
    std::vector<LinhaStatus> linhas;
    ASSERT_TRUE(LerStatus(f, linhas));
    EXPECT_EQ(linhas.size(), 2u) << "cancelled orders are never timed";
    // Situation 1 keeps only the settled orders, so b drops out and a remains.
    f.situacao = 1;
    ASSERT_TRUE(LerStatus(f, linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].VEN_CONTROLE, a);
    // The situation goes back to 0 before the courier is filtered; left at 1, it would exclude b,
    // which is dispatched and not settled, and the list would be empty.
    f.situacao = 0;
    f.entregador = 7;
    ASSERT_TRUE(LerStatus(f, linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].VEN_CONTROLE, b);
    QString nome;
    EXPECT_FALSE(EntregadorAtivo(99, nome));
}

TEST_F(ConsultasNaLoja, DetailShowsItemsTotalsPaymentsAndCustomer)
{
    const int a = pedido({"2", "2"});
    ASSERT_GT(a, 0);
    Detalhe det;
    bool encontrado = false;
    // Two answers come back: the return value says whether the read worked, and encontrado whether
    // an order matched. An order that does not match is therefore no error.
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("A"), 0, det, encontrado));
    ASSERT_TRUE(encontrado);
    ASSERT_EQ(det.Itens.size(), 2u);
    EXPECT_EQ(det.VDE_VLRTXENTR, Currency(5));
    // The total to pay is the gross plus the delivery fee of 5, and the single payment covers
    // exactly that.
    EXPECT_EQ(det.TotalPagar(), det.VEN_VLRBRUTO + Currency(5));
    ASSERT_EQ(det.Pagamentos.size(), 1u);
    EXPECT_EQ(det.Pagamentos[0].second, det.TotalPagar());
    EXPECT_EQ(det.CLI_NOME, QStringLiteral("Maria Souza"));
    EXPECT_EQ(det.CID_NOME, QStringLiteral("Curitiba"));
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("E"), 0, det, encontrado));
    EXPECT_FALSE(encontrado) << "the situation given must match";
}

// An open order shows only the items still in it and its gross is theirs; a cancelled one shows the
// items cancelled with it and only their gross, the items cancelled after its payment when it was
// paid; without any cancelling row every value is zero.
TEST_F(ConsultasNaLoja, DetailCountsTheItemsOfTheOrdersSituation)
{
    const int a = pedido({"2", "2", "2"});
    ASSERT_GT(a, 0);
    const SqlParams v{{"V", a}};
    // The expected amounts come from the item rows themselves, the stored subtotal first and
    // quantity times price when it is null, so the test does not depend on the product's price.
    const auto subtotal = [&](int lancto) {
        return ler("SELECT COALESCE(VIT_SUBTOTAL, VIT_QTDE * VIT_VLRUNIT) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                   {{"V", a}, {"N", lancto}})
            .asCurrency();
    };
    executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", v);
    Detalhe det;
    bool encontrado = false;
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("A"), 0, det, encontrado));
    ASSERT_TRUE(encontrado);
    ASSERT_EQ(det.Itens.size(), 2u);
    EXPECT_EQ(det.VEN_VLRBRUTO, subtotal(1) + subtotal(2));
    EXPECT_EQ(det.VDE_VLRTXENTR, Currency(5));
    EXPECT_EQ(det.CVA_CODIGO, 0);
    // A voucher taken in payment is not the one the order gave as change.
    executar("INSERT INTO RELVENDAFINALCVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, CVA_CODIGO) SELECT LOJ_CODIGO, CAI_DATA, "
             "VEN_CONTROLE, 1, 55 FROM VENDA WHERE VEN_CONTROLE = :V",
             v);
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("A"), 0, det, encontrado));
    EXPECT_EQ(det.CVA_CODIGO, 0);
    // The vouchers it gave as change: the highest is shown.
    for (const int cva : {31, 17})
        executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO, CAI_DATA, VEN_CONTROLE) SELECT LOJ_CODIGO, :C, 2, "
                 "'A', CAI_DATA, VEN_CONTROLE FROM VENDA WHERE VEN_CONTROLE = :V",
                 {{"V", a}, {"C", cva}});
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("A"), 0, det, encontrado));
    EXPECT_EQ(det.CVA_CODIGO, 31);

    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", v);
    executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V", v);
    // The order and its items are marked cancelled but CANCVENDAITEM has no row for them yet, so
    // the query finds nothing to list or add up.
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("C"), 0, det, encontrado));
    ASSERT_TRUE(encontrado);
    EXPECT_TRUE(det.Itens.empty());
    EXPECT_EQ(det.VEN_VLRBRUTO, Currency());
    EXPECT_EQ(det.TotalPagar(), Currency());

    // Paid: the items cancelled after the payment ("D") make the gross; all are listed.
    executar("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO) SELECT LOJ_CODIGO, CAI_DATA, "
             "VEN_CONTROLE, VIT_NUMLANCTO, IIF(VIT_NUMLANCTO = 3, 'A', 'D') FROM VENDAITEM WHERE VEN_CONTROLE = :V",
             v);
    ASSERT_TRUE(LerDetalhe(MDIdentity->dCAI_DATA, numeroPedido(a), QStringLiteral("C"), 0, det, encontrado));
    EXPECT_EQ(det.Itens.size(), 3u);
    // Items 1 and 2 have moment D and item 3 has A, so the gross is the first two although three
    // items are listed.
    EXPECT_EQ(det.VEN_VLRBRUTO, subtotal(1) + subtotal(2));
    EXPECT_EQ(det.TotalPagar(), det.VEN_VLRBRUTO) << "fee and discount are zero on a cancelled order";
    EXPECT_EQ(det.VEN_VLRPAGO, Currency());
}

// The status query screen: its columns under the group headings, the minutes with their unit, and
// the waiting box while the orders are read.
TEST_F(ConsultasNaLoja, StatusScreenGroupsItsColumnsAndShowsTheMinutesWithTheirUnit)
{
    ASSERT_GT(pedido(), 0);
    QStringList grupos, titulos, linha;
    // The handler is set before Exibirform, because it must act while the dialog is open. It ends
    // with reject(), which closes the dialog and lets Exibirform return.
    aoAbrirModal(QStringLiteral("frmConsStatusPedido"), [&](QWidget *w) {
        for (QLabel *l : w->findChild<QWidget *>(QStringLiteral("pnlGrupos"))->findChildren<QLabel *>())
            grupos << l->text();
        w->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("dbgPedido"));
        for (int c = 0; c < g->columnCount(); ++c) {
            titulos << g->horizontalHeaderItem(c)->text();
            // An empty grid gives empty texts here, which then fail the check of the minutes below
            // instead of crashing on a null item.
            linha << (g->rowCount() > 0 && g->item(0, c) ? g->item(0, c)->text().trimmed() : QString());
        }
        qobject_cast<QDialog *>(w)->reject();
    });
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    TfrmConsStatusPedido::Exibirform(false, false);
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("DADOS DO PEDIDO"), QStringLiteral("TEMPO"), QStringLiteral("ATRASO")}));
    ASSERT_EQ(titulos.size(), 13);
    // Columns 0 to 6 hold the order's data, 7 to 9 the times and 10 to 12 the overruns. The last
    // two groups have the same titles, so only the headings above tell them apart.
    EXPECT_EQ(titulos.mid(7), (QStringList{QStringLiteral("Produção"), QStringLiteral("Entrega"), QStringLiteral("Geral"),
                                           QStringLiteral("Produção"), QStringLiteral("Entrega"), QStringLiteral("Geral")}));
    // Each text must end in " min" and leave a whole number once those four characters are cut:
    // "40 min" leaves "40". Without the suffix numero stays false and the check fails.
    for (int c = 7; c < 13; ++c) {
        const QString t = linha.value(c);
        bool numero = false;
        if (t.endsWith(QStringLiteral(" min")))
            t.chopped(4).toInt(&numero);
        EXPECT_TRUE(numero) << "the minutes and \" min\": " << t.toStdString();
    }
}

} // namespace
