/*
 * Drives a sale through the shared data module md and checks both its in-memory record sets and
 * the database rows behind them. A typical test opens a counter sale, launches items and payments
 * into the record sets, calls EfetivarVenda to store them, then closes and reopens the sale or
 * cancels it and reads the tables again. Cancelling works in two steps: CancelarVenda changes only
 * the record sets, AplicarVenda writes them and ConfirmarTransacao commits. Expected messages are
 * queued on prompter before the call that shows them and looked up afterwards. Hooks and verifiers
 * that a test registers outside md are put back at its end.
 */
#include "VendaFixture.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/GanchosCupomVenda.h"

#include <atomic>
#include <set>
#include <thread>

namespace {

// Adds the scale-label settings and a ready three-item sale to the fixture. The helpers are
// protected because each TEST_F body is a class derived from this one.
class VendaTest : public VendaFixture
{
protected:
    // The positions count from 1. In the label 2000030003501, five digits from position 2 give
    // 00003, product 3, and five digits from position 8 give 00350, which with three decimal
    // places is 0,350 kg. Changing one of these settings changes how every label used below is
    // read.
    void etiquetaBalanca()
    {
        definirConfig("CFG_ETIQUETACODBARRAS", "S");
        definirConfig("CFG_MODELOETIQUETA", "Q");
        definirConfig("CFG_POSINICIALCODIGO", "2");
        definirConfig("CFG_QTDEDIGITOSCODIGO", "5");
        definirConfig("CFG_POSINICIALQTDETOTAL", "8");
        definirConfig("CFG_QTDEDIGITOSQTDETOTAL", "5");
        definirConfig("CFG_QTDECASASDECQTDETOTAL", "3");
    }
    // Items: 2 x Pão de queijo (11,00), 1 x Café expresso (6,00), 0,350 kg of salad by label (20,965
    // cut to 20,96: the printer rounding mode truncates unless set otherwise).
    int vendaComTresItens()
    {
        // The label settings must be in place before the third launch, or that code could not be
        // split into product and weight. Failed launches are reported with EXPECT, so the number
        // is still returned and the calling test decides whether to go on.
        etiquetaBalanca();
        const int ven = abrirVendaBalcao();
        EXPECT_GT(ven, 0);
        EXPECT_TRUE(lancar("1", Currency(2)));
        EXPECT_TRUE(lancar("7890000000024"));
        EXPECT_TRUE(lancar("2000030003501"));
        return ven;
    }
};

TEST_F(VendaTest, VendaLancadaTotalizadaEfetivadaELidaDasTabelas)
{
    const int ven = vendaComTresItens();
    // A code nobody registered and an inactive product are refused with their messages.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, 4, 'Suco', 'UN', 'N')");
    // Both messages are queued in the order in which the two refused launches will raise them.
    prompter.esperarMensagem("Produto não cadastrado.").esperarMensagem("Produto indisponível.");
    EXPECT_FALSE(lancar("999"));
    EXPECT_TRUE(prompter.contem("Produto não cadastrado."));
    EXPECT_FALSE(lancar("4"));
    EXPECT_TRUE(prompter.contem("Produto indisponível."));
    // The two refused launches must leave no item behind, so the count is still that of the
    // helper. It is an ASSERT because the checks below move to the last item and read it.
    ASSERT_EQ(md.cdsVendaItem.RecordCount(), 3);

    // The label gave the salad's weight.
    md.cdsVendaItem.Last();
    EXPECT_EQ(md.cdsVendaItem.FieldByName("PRO_CODIGO").asInteger(), 3);
    // fromRaw takes ten-thousandths: 0,350 kg is 3500 and 20,96 is 209600.
    EXPECT_EQ(md.cdsVendaItem.FieldByName("VIT_QTDE").asCurrency(), Currency::fromRaw(3500));
    EXPECT_EQ(md.cdsVendaItem.FieldByName("Subtotal").asCurrency(), Currency::fromRaw(209600));
    EXPECT_EQ(md.cdsVendaItem.FieldByName("PRO_BALANCA").asString(), "S");

    const Currency total = md.TotalItem(ven);
    // 11,00 + 6,00 + 20,96 = 37,96. The total adds subtotals that are already cut to cents, so the
    // half cent lost on the salad does not come back here.
    EXPECT_EQ(total, Currency::fromRaw(379600));
    Currency bruto;
    // The total is worked out by a second method, which hands it back through its argument; the
    // two have to agree before the value goes into the sale's header.
    md.RecalcularTotalVenda(bruto);
    EXPECT_EQ(bruto, total);

    // Nothing reaches the database before the sale is made effective.
    EXPECT_EQ(contar("VENDA", ven), 0);

    md.IncluirVendaFinal(1, Currency(40));
    // The header is filled in while the sale is still pending, so EfetivarVenda stores it together
    // with the items and the payment. The change is 40,00 - 37,96 = 2,04, read back below as raw
    // 20400.
    md.AlterarVenda({.CAI_DATA = Dia, .VEN_CONTROLE = ven, .VEN_VLRBRUTO = total, .VEN_VLRTOTAL = total,
                     .VEN_VLRPAGO = Currency(40), .VEN_TROCO = Currency(40) - total, .VEN_CF = "N",
                     .VEN_HORACF = QTime(12, 5)});
    ASSERT_TRUE(md.EfetivarVenda("D", total));

    const SqlParams k{{"D", Dia}, {"V", ven}};
    // The situation goes from A while the sale is open to F once it is effective; a cancelled sale
    // reads C.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asString(), "F");
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asCurrency(),
              Currency::fromRaw(379600));
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asCurrency(),
              Currency::fromRaw(20400));
    EXPECT_EQ(contar("VENDAITEM", ven), 3);
    // The stored subtotals must add up to the header's total, which shows that the items were
    // written with the same cut values as on screen.
    EXPECT_EQ(ler("SELECT SUM(VIT_SUBTOTAL) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asCurrency(),
              Currency::fromRaw(379600));
    EXPECT_EQ(ler("SELECT PRO_DESCRICAO FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", k).asString(),
              "Pão de queijo");
    EXPECT_EQ(ler("SELECT VFI_VALOR FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asCurrency(),
              Currency(40));

    // Reloaded from the tables, the sale reads the same.
    md.FecharVenda();
    // Closing first empties the record sets, so what is read from here on can only come from the
    // tables.
    md.AbrirVenda(Dia, ven);
    EXPECT_EQ(md.cdsVendaItem.RecordCount(), 3);
    EXPECT_EQ(md.TotalItem(ven), Currency::fromRaw(379600));
    EXPECT_EQ(md.cdsVendaFinal.FieldByName("FIN_NOME").asString(), "Dinheiro");
}

TEST_F(VendaTest, CancelamentoDevolveItensPagamentosEVales)
{
    const int ven = vendaComTresItens();
    md.IncluirVendaFinal(1, Currency(20));
    // The received voucher does not count as a payment of its own: after storing there are two
    // rows in VENDAFINAL, for 20,00 and 30,00, and one in RELVENDAFINALCVALE for the voucher.
    md.IncluirContraValeRecebido(77);
    md.IncluirVendaFinal(3, Currency(30));
    QDateTime hora;
    // Issuing a voucher returns its code, positive on success, and fills in the time of issue. The
    // code is kept because the voucher's own row is checked after the cancellation.
    const int vale = md.IncluirContraValeEmitido(Currency(12), hora);
    ASSERT_GT(vale, 0);
    EXPECT_TRUE(hora.isValid());
    // The pager row is put straight into the record set with the sale's key, so that it is stored
    // with the sale and the cancellation has a pager to deal with.
    md.cdsVendaPager.Append();
    md.cdsVendaPager.setValue("LOJ_CODIGO", 1);
    md.cdsVendaPager.setValue("CAI_DATA", Dia);
    md.cdsVendaPager.setValue("VEN_CONTROLE", ven);
    md.cdsVendaPager.setValue("PGE_CODIGO", 5);
    md.cdsVendaPager.setValue("VPG_SITUACAO", "A");
    md.cdsVendaPager.Post();
    ASSERT_TRUE(md.EfetivarVenda("D"));
    EXPECT_EQ(contar("VENDAFINAL", ven), 2);
    EXPECT_EQ(contar("RELVENDAFINALCVALE", ven), 1);

    md.FecharVenda();
    md.AbrirVenda(Dia, ven);
    // The arguments come back in the tables: GERENTE and D are written to each cancelled item's
    // record, and 3 becomes the sale's JUS_CODIGOCANC.
    md.CancelarVenda(ven, "GERENTE", "D", false, 3);
    // The items leave the default view at once; nothing is stored yet.
    EXPECT_EQ(md.cdsVendaItem.RecordCount(), 0);
    EXPECT_EQ(contar("VENDAFINAL", ven), 2);
    // Zero means that everything was written. The write stays inside the principal component's
    // transaction until the commit on the next line.
    ASSERT_EQ(md.AplicarVenda(), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);

    const SqlParams k{{"D", Dia}, {"V", ven}};
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asString(), "C");
    EXPECT_EQ(ler("SELECT JUS_CODIGOCANC FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asInteger(), 3);
    // Cancelled items are kept and marked, each with a row in CANCVENDAITEM, while payments and
    // voucher links are deleted. The issued voucher and the pager also keep their rows, with
    // situation C.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", k).asInteger(), 3);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V AND "
                  "CCI_MOMENTO = 'D' AND CCI_USUGERENTE = 'GERENTE' AND CCI_USUOPERADOR = 'OPERADOR'", k).asInteger(), 3);
    EXPECT_EQ(contar("VENDAFINAL", ven), 0);
    EXPECT_EQ(contar("RELVENDAFINALCVALE", ven), 0);
    EXPECT_EQ(ler("SELECT CVA_SITUACAO FROM CONTRAVALE WHERE LOJ_CODIGO = 1 AND CVA_CODIGO = :C", {{"C", vale}}).asString(), "C");
    EXPECT_EQ(ler("SELECT VPG_SITUACAO FROM VENDAPAGER WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asString(), "C");

    // The view without its filter still holds the cancelled items.
    md.cdsVendaItem.setFiltered(false);
    EXPECT_EQ(md.cdsVendaItem.RecordCount(), 3);
}

// A counter coupon cancelled after printing has its export file, which tells of the cancellation
// as it was written and reaches its folder only once the store committed it: a store rolled back
// or undone before it was written leaves no file.
TEST_F(VendaTest, ArquivoDoCupomCanceladoSoDepoisDeGravado)
{
    definirConfig("CFG_EXPCUPOMVENDA", "S");
    GanchosCupomVenda &g = GanchosCupomVenda::instancia();
    // The hook belongs to a single shared instance, so the previous function is saved here to be
    // put back at the end.
    const auto anterior = g.PrepararExportacaoDadosVenda.funcao();
    QStringList feitos; // the sale as the file was made from it: situation / changes still pending
    int entregues = 0;
    // The export has two stages: this outer function runs when the file is prepared and notes the
    // sale's state, and the function it returns runs when the file is delivered. Counting only in
    // the inner one tells a prepared file from a delivered one.
    g.PrepararExportacaoDadosVenda = [&](bool, bool) -> std::function<void()> {
        feitos << md.cdsVenda.FieldByName("VEN_SITUACAO").asString() + "/" + QString::number(md.cdsVenda.ChangeCount());
        return [&entregues] { ++entregues; };
    };
    // Each value is a way for the cancellation to end; the last one commits like the first but
    // through the auxiliary component, so delivery has to follow the component that did the
    // writing.
    enum Fim { Confirmada, Desfeita, DescartadaAntesDeGravar, ConfirmadaNoutroComponente };
    struct Caso
    {
        const char *nome;
        Fim fim;
        // How many deliveries the case must end with. A file is expected exactly where the stored
        // situation becomes C.
        int entregues;
        const char *situacaoGravada;
    };
    const Caso casos[] = {
        {"stored and committed", Confirmada, 1, "C"},
        {"stored and rolled back", Desfeita, 0, "F"},
        {"changes dropped before the store", DescartadaAntesDeGravar, 0, "F"},
        {"written on the auxiliary component, committed there", ConfirmadaNoutroComponente, 1, "C"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        feitos.clear();
        entregues = 0;
        const int ven = vendaComTresItens();
        md.IncluirVendaFinal(1, Currency(40));
        ASSERT_TRUE(md.EfetivarVenda("D"));
        // The sale is stored and reopened before it is cancelled, so the F seen in the undone
        // cases is the row committed here.
        md.FecharVenda();
        md.AbrirVenda(Dia, ven);
        md.CancelarVenda(ven, "GERENTE", "D", false, 0);
        EXPECT_TRUE(feitos.isEmpty()); // nothing is made before the cancellation is written
        const quint8 componente = c.fim == ConfirmadaNoutroComponente ? TMDDatabase::ibtAuxiliar : TMDDatabase::ibtPrincipal;
        if (c.fim == DescartadaAntesDeGravar) {
            // With its changes dropped, AplicarVenda has nothing to write and still returns 0, so
            // the commit that follows must not deliver a file.
            md.CancelarAlteracoesVenda();
            ASSERT_EQ(md.AplicarVenda(), 0);
        } else {
            ASSERT_EQ(md.AplicarVenda(componente), 0);
            // C/0 means that the file was prepared once, from a sale already cancelled and with no
            // change left pending, that is, after the write.
            EXPECT_EQ(feitos, QStringList{"C/0"});
        }
        EXPECT_EQ(entregues, 0); // nothing reaches the folder before the commit
        if (c.fim == Desfeita)
            md.CancelarTransacao(componente);
        else
            md.ConfirmarTransacao(componente);
        // A later commit of the same component delivers nothing more.
        md.ConfirmarTransacao(componente);
        // For the rolled back case this also covers the later commit: the delivery must have been
        // discarded with the rollback, not kept for the next commit.
        EXPECT_EQ(entregues, c.entregues);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
                      {{"D", Dia}, {"V", ven}})
                      .asString(),
                  c.situacaoGravada);
        // Only one sale can be in progress on a terminal, so it is closed before the next case
        // opens its own.
        md.FecharVenda();
    }
    // The test's function holds references to local variables and must not stay registered after
    // they are gone.
    g.PrepararExportacaoDadosVenda = anterior;
}

// An item the printer registered before the program fell is written again from the journal with
// what its launch read of the product, the department tickets' split of its guided sale too.
TEST_F(VendaTest, ItemRefeitoDoJournalLevaOQueOCadastroDizia)
{
    struct Caso
    {
        const char *nome;
        const char *desmembrar; // the product's flag; null: none set
    };
    const Caso casos[] = {{"split", "S"}, {"not split", "N"}, {"no flag", nullptr}};
    const int ven = abrirVendaBalcao();
    ASSERT_TRUE(lancar("1"));
    // The sale is stored first, since the journal items are added to a sale that already exists in
    // the database.
    ASSERT_TRUE(md.EfetivarVenda("D"));
    // Incremented before use, so the rebuilt items take numbers 11, 12 and 13, well away from the
    // item launched above.
    int numero = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The product is changed before each rebuild, so the stored flag shows what the rebuild
        // read from it. A null pointer becomes an SQL null, which must arrive as null and not as
        // N.
        executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = :F WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1",
                 {{"F", c.desmembrar ? SqlValue(QString::fromLatin1(c.desmembrar)) : SqlValue()}});
        // The journal carries its values as text: the date as yyyy/MM/dd and the amounts with a
        // decimal comma.
        Untmd::tDadosControleOperacao d;
        d.LOJ_CODIGO = "1";
        d.CAI_DATA = Dia.toString("yyyy/MM/dd");
        d.VEN_CONTROLE = QString::number(ven);
        d.VendaItem.VIT_NUMLANCTO = QString::number(++numero);
        d.VendaItem.VIT_NUMLANCTOF = d.VendaItem.VIT_NUMLANCTO;
        d.VendaItem.VIT_HORA = "10:00:00";
        d.VendaItem.PRO_CODIGO = "1";
        d.VendaItem.PNI_NIVEL = "1";
        d.VendaItem.VIT_QTDE = "1";
        d.VendaItem.VIT_VLRUNIT = "5,5";
        d.VendaItem.VIT_VLRPO = "5,5";
        d.VendaItem.TipoVendaSite = "1";
        ASSERT_TRUE(md.IncluirItemJournal(d, 2, TMDDatabase::ibtPrincipal));
        const SqlValue v = ler("SELECT PRO_IMPRDEPTODESMEMBRARVO FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND "
                               "VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                               {{"D", Dia}, {"V", ven}, {"N", numero}});
        if (c.desmembrar)
            EXPECT_EQ(v.asString(), QString::fromLatin1(c.desmembrar));
        else
            EXPECT_TRUE(v.isNull());
    }
}

TEST_F(VendaTest, FalhaAoGravarNaoAlteraBancoNemVenda)
{
    const int ven = vendaComTresItens();
    md.IncluirVendaFinal(1, Currency(40));
    // Another terminal stores a sale under the same key first.
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO) VALUES (1, :D, :V, 'X')", {{"D", Dia}, {"V", ven}});
    // The pending counts are taken just before the failing call, to show afterwards that it
    // consumed no change.
    const int pendentesItens = md.cdsVendaItem.ChangeCount();
    const int pendentesVenda = md.cdsVenda.ChangeCount();

    prompter.esperarMensagem("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente.");
    // The key is already taken, so the insert of the sale fails. The call must report it with the
    // message, return false and leave no transaction open.
    EXPECT_FALSE(md.EfetivarVenda("D", Currency(10)));
    EXPECT_TRUE(prompter.contem("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
    EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtPrincipal));

    // The database holds only the other terminal's row.
    const SqlParams k{{"D", Dia}, {"V", ven}};
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asString(), "X");
    EXPECT_EQ(contar("VENDAITEM", ven), 0);
    EXPECT_EQ(contar("VENDAFINAL", ven), 0);

    // The record set is as before the call: open sale, every change still pending.
    EXPECT_EQ(md.cdsVenda.FieldByName("VEN_SITUACAO").asString(), "A");
    EXPECT_EQ(md.cdsVenda.ChangeCount(), pendentesVenda);
    EXPECT_EQ(md.cdsVendaItem.ChangeCount(), pendentesItens);
    EXPECT_EQ(md.cdsVendaItem.RecordCount(), 3);
    EXPECT_EQ(md.cdsVendaFinal.RecordCount(), 1);

    // Once the conflict is gone the same pending sale is stored.
    executar("DELETE FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k);
    // Nothing is launched again: the three items and the payment kept in the record sets are
    // enough for the second attempt.
    ASSERT_TRUE(md.EfetivarVenda("D"));
    EXPECT_EQ(contar("VENDAITEM", ven), 3);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", k).asString(), "F");
}

TEST_F(VendaTest, DoisTerminaisNuncaRecebemOMesmoControle)
{
    // A second data module stands for terminal 2, so each thread works on its own record sets and
    // the two meet only in the database.
    TMD outro;
    prepararTerminal(outro, 2);
    std::vector<int> numeros[2];
    auto vender = [&](TMD &m, std::vector<int> &saida) {
        for (int i = 0; i < 15; ++i) {
            const int ven = m.InserirVenda({.TipoVenda = tvBalcao, .TipoVendaSite = 1, .VEN_CF = "N"});
            saida.push_back(ven);
            // The threads record results and leave the checks to the main thread. A sale that
            // fails to store adds its negated number, which breaks both the count of 15 and the
            // test for positive numbers below.
            if (ven > 0 && !m.EfetivarVenda("D"))
                saida.push_back(-ven);
            // Closed even after a failure, or the next InserirVenda would find a sale still in
            // progress.
            m.FecharVenda();
        }
    };
    std::thread t1([&] { vender(md, numeros[0]); });
    std::thread t2([&] { vender(outro, numeros[1]); });
    t1.join();
    t2.join();
    std::set<int> todos;
    for (const auto &lista : numeros) {
        ASSERT_EQ(lista.size(), 15u);
        for (int n : lista) {
            EXPECT_GT(n, 0);
            // insert returns false in second when the number is already in the set, whichever
            // terminal drew it first.
            EXPECT_TRUE(todos.insert(n).second) << "repetido: " << n;
        }
    }
    // Two terminals with 15 sales each give 30 rows, so no sale was lost or written over another.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", Dia}}).asInteger(), 30);
}

TEST_F(VendaTest, UmaVendaAbertaPorVez)
{
    const int ven = abrirVendaBalcao();
    ASSERT_GT(ven, 0);
    prompter.esperarMensagem("Já existe uma venda em andamento neste terminal.");
    // The refusal returns 0 and must not touch the sale already open, whose number is checked
    // after it.
    EXPECT_EQ(abrirVendaBalcao(), 0);
    EXPECT_TRUE(prompter.contem("Já existe uma venda em andamento neste terminal."));
    EXPECT_EQ(md.cdsVenda.FieldByName("VEN_CONTROLE").asInteger(), ven);
}

TEST_F(VendaTest, ItemCanceladoSaiDaVisaoEFiltroDoChamadorEhRespeitado)
{
    const int ven = vendaComTresItens();
    md.cdsVendaItem.First();
    md.CancVendaItem("SUPERVISOR", QDateTime(Dia, QTime(12, 1)), "A", true);
    EXPECT_EQ(md.cdsVendaItem.RecordCount(), 2);
    // 37,96 less the 11,00 of the first item leaves 26,96: the total leaves out cancelled items.
    EXPECT_EQ(md.TotalItem(ven), Currency::fromRaw(269600));
    EXPECT_EQ(md.cdsCancVendaItem.RecordCount(), 1);
    EXPECT_EQ(md.cdsCancVendaItem.FieldByName("CCI_MOMENTO").asString(), "A");
    // A taken number is skipped when launching again.
    numLancto = 1;
    // The counter was set back to 1, but the new item gets 4, the first number after the three
    // already launched.
    EXPECT_TRUE(lancar("2"));
    md.cdsVendaItem.Last();
    EXPECT_EQ(md.cdsVendaItem.FieldByName("VIT_NUMLANCTO").asInteger(), 4);
    // Cancelling and launching need to see hidden items too; the filter must be on again when they
    // return.
    EXPECT_TRUE(md.cdsVendaItem.Filtered());
}

TEST_F(VendaTest, DialogosSemTelaRegistradaAvisam)
{
    ASSERT_GT(abrirVendaBalcao(), 0);
    // A product with a sub-product needs the choice screen.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO, PRO_CODIGOPRINCIPAL) "
             "VALUES (1, 10, 'Café grande', 'UN', 'S', 2)");
    prompter.esperarMensagem("Escolha de subproduto indisponível nesta tela.")
        .esperarMensagem("Tela de observações indisponível neste terminal.")
        .esperarMensagem("Consulta de alíquota indisponível neste terminal.");
    // With no choice screen registered the launch is refused, not carried out with the main
    // product.
    EXPECT_FALSE(lancar("2"));
    EXPECT_TRUE(prompter.contem("Escolha de subproduto indisponível nesta tela."));
    // Once a function answers the choice, its product replaces the one typed: code 2 is launched
    // and the item holds product 1.
    md.aoEscolherSubProduto = [](const PedidoSubProduto &) { return std::optional<SubProdutoEscolhido>({.PRO_CODIGO = 1}); };
    EXPECT_TRUE(lancar("2"));
    EXPECT_EQ(md.cdsVendaItem.FieldByName("PRO_CODIGO").asInteger(), 1);

    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    EXPECT_FALSE(md.LancarObservacao("1", "D", false));
    EXPECT_TRUE(prompter.contem("Tela de observações indisponível neste terminal."));
    QString aliquota;
    EXPECT_FALSE(md.ValidarAliquotaLancto(1, 1, aliquota));
    EXPECT_TRUE(prompter.contem("Consulta de alíquota indisponível neste terminal."));
}

TEST_F(VendaTest, RestricaoDeHorarioPedeSupervisorUmaVez)
{
    definirConfig("CFG_TRABRESTHORAPROD", "S");
    definirConfig("CFG_BALTRABRESTHORAPROD", "S");
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO IN (1, 2)");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 1, 1, '06:00', '11:00')");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, PRH_RESTRICAOHORAFINAL) "
             "VALUES (1, 2, 1, '22:00', '02:00')");
    // Marks the reference time as already taken, so the periods are compared with the time set by
    // the test and not with the clock.
    md.gb_GerouHoraAberVend = true;
    md.gt_HoraAberVend = QDateTime(Dia, QTime(10, 30));
    EXPECT_TRUE(md.ValiRestHoraProd(1, 1, false));   // inside its period
    EXPECT_TRUE(md.ValiRestHoraProd(3, 1, false));   // no restriction
    // At 10:30 product 2 is outside its period of 22:00 to 02:00, so it is the screen number 5
    // alone that lets it pass.
    EXPECT_TRUE(md.ValiRestHoraProd(2, 5, false));   // screens other than 1 to 4
    md.gt_HoraAberVend = QDateTime(Dia, QTime(23, 30));
    // The end is earlier than the start, so 23:30 is inside although it is later than 02:00.
    EXPECT_TRUE(md.ValiRestHoraProd(2, 1, false));   // period across midnight

    // Outside: the question, then a supervisor; once allowed, the whole sale is released.
    const QString pergunta = "Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?";
    // Product 1 may be sold until 11:00 and the reference time is now 23:30. Answering no ends the
    // attempt before a supervisor is asked for.
    prompter.responder(false, pergunta);
    prompter.esperarMensagem("Autorização de supervisor indisponível neste terminal.")
        .esperarMensagem("Todos os produtos restritos foram liberados para esta venda.");
    EXPECT_FALSE(md.ValiRestHoraProd(1, 1, false));
    // Answering yes is not enough: without a registered verifier nobody can authorise, and the
    // product stays refused.
    prompter.responder(true, pergunta);
    EXPECT_FALSE(md.ValiRestHoraProd(1, 1, false));
    EXPECT_TRUE(prompter.contem("Autorização de supervisor indisponível neste terminal."));
    // The verifier receives the typed credentials, hands back the user's name through its first
    // argument and returns whether they are accepted.
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return c.senha == "123"; });
    prompter.responder(true, pergunta).autorizar("GERENTE", "123");
    EXPECT_TRUE(md.ValiRestHoraProd(1, 1, false));
    EXPECT_TRUE(prompter.contem("Todos os produtos restritos foram liberados para esta venda."));
    // Passes without a new question or login, because the release given by the previous call
    // covers the rest of the sale.
    EXPECT_TRUE(md.ValiRestHoraProd(1, 1, false));
    EXPECT_TRUE(prompter.semRespostasPendentes());
    // The verifier is registered outside the fixture's objects, so it is cleared here or later
    // tests would find it.
    Autorizacao::registrarVerificador({});

    // A new sale takes a new reference time and clears the release.
    md.gb_GerouHoraAberVend = false;
    // Returns true when it starts a new reference time. The second call finds it already taken,
    // returns false and changes nothing.
    EXPECT_TRUE(md.InicVariRestProd());
    EXPECT_FALSE(md.gb_PermProdRest);
    EXPECT_FALSE(md.InicVariRestProd());
}

// The supervisor's leave to type a weight holds for the one sale it was given in: the counter
// keeps it when its first item creates the sale, a table or card keeps it while its sale is opened
// again, and any other sale (an existing one or one just created) asks again.
TEST_F(VendaTest, PesoManualAutorizadoValeParaUmaVenda)
{
    // Sales a and b are stored beforehand, so the table of cases can refer to sales that exist and
    // never had the leave.
    const int a = abrirVendaBalcao();
    ASSERT_GT(a, 0);
    ASSERT_TRUE(md.EfetivarVenda("D"));
    md.FecharVenda();
    const int b = abrirVendaBalcao();
    ASSERT_GT(b, 0);
    ASSERT_TRUE(md.EfetivarVenda("D"));
    md.FecharVenda();

    enum class Passo { Autorizar, Criar, Abrir, Fechar, Revogar };
    struct Caso
    {
        const char *nome;
        Passo passo;
        int venda; // the sale opened by Abrir
        bool autorizado;
    };
    int criada = 0;
    // The cases form one sequence: each starts from the state the one before it left, so they
    // cannot be reordered or run alone. For example, closing the sale reads false, yet reopening
    // it reads true, because the leave stays tied to that sale; opening sale a in between drops it
    // for good.
    const Caso casos[] = {
        {"authorised before the counter's sale exists", Passo::Autorizar, 0, true},
        {"its first item creates the sale", Passo::Criar, 0, true},
        {"the new sale stored and left", Passo::Fechar, 0, false},
        {"the same sale opened again", Passo::Abrir, -1, true},
        {"another existing sale", Passo::Abrir, a, false},
        {"back to the first: asked again", Passo::Abrir, -1, false},
        {"authorised on an existing table's sale", Passo::Autorizar, 0, true},
        {"the table's sale opened again", Passo::Abrir, -1, true},
        {"another card's sale opened", Passo::Abrir, b, false},
        {"authorised on that card", Passo::Autorizar, 0, true},
        {"a new sale created after it", Passo::Criar, 0, false},
        {"that sale left", Passo::Fechar, 0, false},
        {"authorised with no sale open", Passo::Autorizar, 0, true},
        {"the sale mode starts its next sale", Passo::Revogar, 0, false},
        {"a sale created then has nothing", Passo::Criar, 0, false},
    };
    // The table is built before its sales exist, so -1 stands for a number known only while the
    // loop runs.
    int ultima = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        switch (c.passo) {
        case Passo::Autorizar:
            md.AutorizarPesoManual();
            break;
        case Passo::Criar:
            criada = abrirVendaBalcao();
            ASSERT_GT(criada, 0);
            ultima = criada;
            break;
        case Passo::Abrir:
            // A sale just created exists only as pending changes, so it is stored before another
            // is loaded over it; otherwise it could not be read back from the tables later.
            if (md.cdsVenda.Active() && md.cdsVenda.ChangeCount() > 0) {
                ASSERT_TRUE(md.EfetivarVenda("D"));
            }
            md.AbrirVenda(Dia, c.venda < 0 ? ultima : c.venda); // -1: the sale created last
            break;
        case Passo::Fechar:
            if (md.cdsVenda.Active() && md.cdsVenda.ChangeCount() > 0) {
                ASSERT_TRUE(md.EfetivarVenda("D"));
            }
            md.FecharVenda();
            break;
        case Passo::Revogar:
            md.RevogarPesoManual();
            break;
        }
        // Checked after every step, so a failure names the exact transition at which the leave was
        // lost or wrongly kept.
        EXPECT_EQ(md.PesoManualAutorizado(), c.autorizado);
    }
}

} // namespace
