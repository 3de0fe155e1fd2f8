// The order conference of a delivery order: the items still owed to the kitchen under the order's
// and customer's data, on the printer of report 83 (here a folder port, one file per copy).
#include "ProducaoFixture.h"

#include "core/settings/TMDSettings.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"

#include <QDir>
#include <QFile>

using namespace ProducaoTeste;

namespace {

// Control number shared by the sale, its delivery record, its items and every print call below, so
// the rows and the queries must all use this one value.
constexpr int VendaDelivery = 40;

// Every test starts from the same order, since SetUp runs before each one: four items, of which
// only launches 1 and 2 are still owed to the kitchen. The tests then change settings, routing or
// item marks, print, and read the resulting files back through impressas().
class ConferenciaPedidoTest : public LojaProducaoTeste
{
protected:
    void SetUp() override
    {
        // Comes first because the inserts below use the database and the folder inherited from the
        // base fixture.
        LojaProducaoTeste::SetUp();
        // Report 83 on a printer of terminal 1 whose port is a folder.
        db.executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, IMP_AJUSTBOB) "
                                   "VALUES (1, 83, 'CONFERENCIA', 'S', 2, 0)"));
        // The slash is appended because filePath() returns the folder name without one, and the
        // port has to name a folder.
        db.executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, 83, :P)"),
                    {{"P", pastaConferencia() + QLatin1Char('/')}});
        db.executar(QStringLiteral("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 83, 'Conferência delivery')"));
        // This row ties report 83 to printer 83 on terminal 1. The copies test deletes it to get a
        // terminal without the printer.
        db.executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 83, 1, 83)"));
        // The accents in JOÃO and PRAÇA are deliberate: the ticket is expected to show JOAO and
        // PRACA.
        db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, "
                                   "CLI_BAIRRO, CLI_REFERENCIA, CLI_ANDAR, CLI_BLOCO) VALUES (1, 7, 'JOÃO DA SILVA', '1133334444', 'RUA DAS FLORES', '12', "
                                   "'AP 3', 'CENTRO', 'PERTO DA PRAÇA', '2', 'B')"));
        db.executar(QStringLiteral("INSERT INTO CADORIGEMCALLCENTER (LOJ_CODIGO, OCC_CODIGO, OCC_DESCRICAO) VALUES (1, 4, 'TELEFONE')"));
        // The amounts agree with each other: 52 gross + 5 delivery fee = 57 total, and 60 paid
        // leaves 3 change. The items cost 10 each and cannot add up to 52, so the expected
        // subtotal can only come from this row.
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO, "
                                   "VEN_VLRDESCTO, VEN_VLRTOTAL, VEN_VLRPAGO, VEN_TROCO) VALUES (1, :D, :V, 1, 2, 'A', 52, 0, 57, 60, 3)"),
                    {{"D", Dia}, {"V", VendaDelivery}});
        // The two call-centre numbers differ so that a test can tell which one was printed: 880011
        // on the short ticket, CC-880011 on the complete one.
        db.executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_PREPEDIDO, "
                                   "VDE_PREPEDIDOIMPRESSAO, VDE_PPREPEDIDODATA, VDE_PREPEDIDOHORA, OCC_CODIGO, VDE_OBSGERAL, VDE_VLRTXENTR) "
                                   "VALUES (1, :D, :V, 15, 7, '880011', 'CC-880011', '15/12/2026', '19:30', 4, 'SEM CEBOLA', 5)"),
                    {{"D", Dia}, {"V", VendaDelivery}});
        // Launch 3 is left out for being already printed and launch 4 for being cancelled. Each
        // fails just one of the two conditions, so dropping either check from the selection would
        // put REFRIGERANTE or PUDIM on the ticket.
        const struct { int n; int pro; const char *impr; const char *canc; } itens[] = {
            {1, Hamburguer, "N", "N"}, {2, Batata, "N", "N"}, {3, Refrigerante, "S", "N"}, {4, Sobremesa, "N", "S"}};
        for (const auto &i : itens)
            db.executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, DPI_CODIGO, VIT_QTDE, "
                                       "VIT_VLRUNIT, VIT_CANCELADO, VIT_IMPR, VIT_HORA) VALUES (1, :D, :V, :N, :P, 1, 1, 10, :C, :I, '19:31:00')"),
                        {{"D", Dia}, {"V", VendaDelivery}, {"N", i.n}, {"P", i.pro}, {"C", QString::fromLatin1(i.canc)}, {"I", QString::fromLatin1(i.impr)}});
    }

    QString pastaConferencia() const { return QDir(pasta).filePath(QStringLiteral("conferencia")); }

    // Returns the text of each copy in file name order. A missing folder gives an empty list, and
    // a file that cannot be opened still takes a place in it, so the number of copies stays right.
    QStringList impressas() const
    {
        QStringList textos;
        const QDir d(pastaConferencia());
        for (const QString &nome : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(nome));
            textos << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<ilegível>"));
        }
        return textos;
    }

    // Writes only the database row. The caller has to run CarregarConfigGeral() afterwards, before
    // printing, for the new value to be loaded.
    void configurar(const char *chave, const QString &valor)
    {
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                   "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"K", QString::fromLatin1(chave)}, {"V", valor}});
    }
};

TEST_F(ConferenciaPedidoTest, PrintsTheOrderAndCustomerWithTheItemsStillOwedToTheKitchen)
{
    struct Caso
    {
        const char *nome;
        Producao::OpcoesConferencia opcoes;
        QString layout;                  // CFG_CALLTIPOLAYOUT
        // Texts the ticket must and must not have; the second list catches a section printed under
        // the wrong option or layout.
        QStringList contem, naoContem;
    };
    // The spaces inside the amount lines are part of the expected text, so a change of column
    // width fails here. The totals are expected with layout 2 and ruled out in the two cases with
    // layout 0.
    const Caso casos[] = {
        {"short ticket", {}, QStringLiteral("0"),
         {QStringLiteral("CONFERENCIA DELIVERY"), QStringLiteral("CALL-CENTER: 880011"), QStringLiteral("DELIVERY: 15"),
          QStringLiteral("PDV: 01 Data: 15/12/2026"), QStringLiteral("Fone: 1133334444"), QStringLiteral("Nome: JOAO DA SILVA"),
          QStringLiteral("End: RUA DAS FLORES 12 AP 3"), QStringLiteral("Bairro: CENTRO"), QStringLiteral("Ref: PERTO DA PRACA"),
          QStringLiteral("QT PRODUTO"), QStringLiteral("X-BURGUER"), QStringLiteral("BATATA FRITA")},
         {QStringLiteral("REFRIGERANTE"), QStringLiteral("PUDIM"), QStringLiteral("Pedido - Data"), QStringLiteral("TOTAL"),
          QStringLiteral("Andar: ")}},
        {"pre-order with the call centre's totals", {.PrePedido = true}, QStringLiteral("2"),
         {QStringLiteral("Pedido - Data: 15/12/2026 Hora: 19:30"), QStringLiteral("Observacoes: SEM CEBOLA"),
          QStringLiteral("SUBTOTAL                 R$       52.00"), QStringLiteral("(+) TX. ENTREGA          R$        5.00"),
          QStringLiteral("TOTAL PAGO               R$       60.00"), QStringLiteral("TROCO                    R$        3.00")},
         {QStringLiteral("Origem Pedido")}},
        {"complete ticket", {.PrePedido = true, .Completo = true}, QStringLiteral("0"),
         {QStringLiteral("CALL-CENTER: CC-880011"), QStringLiteral("Origem Pedido: TELEFONE"), QStringLiteral("End: RUA DAS FLORES 12"),
          QStringLiteral("Complemento: AP 3"), QStringLiteral("Andar: 2   Bloco: B"), QStringLiteral("Funcionario: Nao")},
         {QStringLiteral("TOTAL PAGO")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the file of the previous case could be counted or read as this one's.
        QDir(pastaConferencia()).removeRecursively();
        configurar("CFG_CALLTIPOLAYOUT", c.layout);
        ASSERT_TRUE(MDSettings(md->core()).CarregarConfigGeral());
        ASSERT_EQ(Producao::ImprimirConferencia(*md, Dia, VendaDelivery, c.opcoes), Producao::DesfechoConferencia::Impressa)
            << prompter.textos().join('|').toStdString();
        const QStringList t = impressas();
        // Stops the test here unless there is exactly one file, because t[0] is read below.
        ASSERT_EQ(t.size(), 1);
        for (const QString &s : c.contem)
            EXPECT_TRUE(t[0].contains(s)) << s.toStdString() << "\n" << t[0].toStdString();
        for (const QString &s : c.naoContem)
            EXPECT_FALSE(t[0].contains(s)) << s.toStdString() << "\n" << t[0].toStdString();
    }
}

// Copies, a reprint (a fall before the order was marked) and a terminal without the printer.
TEST_F(ConferenciaPedidoTest, CopiesAreFilesOfTheirOwnThatAReprintReplaces)
{
    struct Caso
    {
        const char *nome;
        const char *vias;
        bool impressora;
        Producao::DesfechoConferencia desfecho;
        int arquivos;
    };
    const Caso casos[] = {
        {"two copies", "2", true, Producao::DesfechoConferencia::Impressa, 2},
        {"no copies asked", "0", true, Producao::DesfechoConferencia::NadaAImprimir, 0},
        {"no printer of the report on this terminal", "1", false, Producao::DesfechoConferencia::NadaAImprimir, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pastaConferencia()).removeRecursively();
        configurar("CFG_DELCONFERENCIANUMVIAS", QString::fromLatin1(c.vias));
        // Removed in every case, then put back only where wanted, so the row from SetUp or from an
        // earlier case is never inserted twice.
        db.executar(QStringLiteral("DELETE FROM RELIMPRRELA WHERE LOJ_CODIGO = 1 AND REL_CODIGO = 83"));
        if (c.impressora)
            db.executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 83, 1, 83)"));
        ASSERT_TRUE(MDSettings(md->core()).CarregarConfigGeral());
        // The second pass is the reprint. With two copies, files that were added instead of
        // replaced would make four, not two.
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(Producao::ImprimirConferencia(*md, Dia, VendaDelivery, {}), c.desfecho);
        const QStringList t = impressas();
        EXPECT_EQ(t.size(), c.arquivos);
        if (c.arquivos == 2) {
            EXPECT_EQ(t[0], t[1]);
        }
        // Counts files of any extension, whereas impressas() sees only *.txt, so a leftover under
        // another name shows up.
        EXPECT_EQ(QDir(pastaConferencia()).entryList(QDir::Files).size(), c.arquivos);
    }
}

// The conference is a copy for the counter, not the kitchen's ticket: the items it lists stay owed
// to the kitchen, and the department run that follows still sends each of them once.
TEST_F(ConferenciaPedidoTest, TheItemsConferredStillReachTheKitchenOnce)
{
    // Two copies, so that an item marked or sent once per copy would show in the counts below.
    configurar("CFG_DELCONFERENCIANUMVIAS", QStringLiteral("2"));
    ASSERT_TRUE(MDSettings(md->core()).CarregarConfigGeral());
    ASSERT_EQ(Producao::ImprimirConferencia(*md, Dia, VendaDelivery, {}), Producao::DesfechoConferencia::Impressa);
    EXPECT_EQ(impressas().size(), 2);
    // Counts what is still owed: launches 1 and 2 before the department run, none after it.
    const QString pendentes = QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND "
                                             "VEN_CONTROLE = :V AND VIT_IMPR = 'N' AND VIT_CANCELADO = 'N'");
    EXPECT_EQ(db.ler(pendentes, {{"D", Dia}, {"V", VendaDelivery}}).asInteger(), 2);
    // The kitchen folder is still empty, so the ticket found later can only come from the
    // department run.
    EXPECT_TRUE(tickets(pasta, Cozinha).isEmpty());

    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, VendaDelivery);
    ASSERT_TRUE(r) << r.erro.toStdString();
    const QStringList cozinha = tickets(pasta, Cozinha);
    ASSERT_EQ(cozinha.size(), 1);
    // Counts occurrences instead of testing for presence, since an item listed twice must fail
    // too.
    EXPECT_EQ(cozinha[0].count(QStringLiteral("X-BURGUER")), 1) << cozinha[0].toStdString();
    EXPECT_EQ(cozinha[0].count(QStringLiteral("BATATA FRITA")), 1) << cozinha[0].toStdString();
    EXPECT_EQ(db.ler(pendentes, {{"D", Dia}, {"V", VendaDelivery}}).asInteger(), 0);
}

// Every item already on a kitchen ticket: nothing to confer.
TEST_F(ConferenciaPedidoTest, AnOrderWithNothingOwedToTheKitchenPrintsNothing)
{
    // Launches 1 and 2 were the last ones owed, so marking the whole sale leaves nothing to list.
    db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_IMPR = 'S' WHERE VEN_CONTROLE = :V"), {{"V", VendaDelivery}});
    // Same outcome as zero copies or no printer: an empty order is not reported as an error, and
    // no blank ticket is written.
    EXPECT_EQ(Producao::ImprimirConferencia(*md, Dia, VendaDelivery, {}), Producao::DesfechoConferencia::NadaAImprimir);
    EXPECT_TRUE(impressas().isEmpty());
}

} // namespace
