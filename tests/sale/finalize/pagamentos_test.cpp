// Payment rows of the open sale: cleared, zero rows dropped, seeded per method, production
// end times copied from the imported pre-sale.
#include "FinalizaFixture.h"

#include "core/db/TransacaoEscopo.h"
#include "sale/finalize/TmdVendaFinal.h"

namespace {

class PagamentosVenda : public FinalizaFixture
{
protected:
    // Lists number and value of the payment rows in dataset order. It reads the open sale in
    // memory, not the table, and moves the shared cursor, leaving it at the end.
    QList<std::pair<int, Currency>> linhas()
    {
        QList<std::pair<int, Currency>> out;
        ClientDataSet &f = md.cdsVendaFinal;
        for (f.First(); !f.Eof(); f.Next())
            out.append({int(f.FieldByName("VFI_NUMFINA").asInteger()), f.FieldByName("VFI_VALOR").asCurrency()});
        return out;
    }
};

TEST_F(PagamentosVenda, ZeroRowsGoAndTheOthersKeepOrderAndNumbers)
{
    abrirVenda({"1"});
    // The rows are numbered 1 to 4 as they are added. The two zero rows stand next to each other
    // on purpose: a loop that steps forward after deleting a row would skip the second one.
    for (Currency v : {Currency(10), Currency(), Currency(), Currency(5)})
        (void)md.IncluirVendaFinal(1, v);
    mdVendaFinal.ApagarFinZerado(venda);
    using L = std::pair<int, Currency>;
    // The surviving rows keep numbers 1 and 4; the gap is not closed by renumbering.
    EXPECT_EQ(linhas(), (QList<L>{{1, Currency(10)}, {4, Currency(5)}}));

    // Stored with the sale, the rows reach the table as they are.
    gravarVenda();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
}

TEST_F(PagamentosVenda, ClearingTakesVoucherLinksAndCardRowsAlong)
{
    abrirVenda({"1"});
    executar("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO) VALUES (1, 123, 2, 'E')");
    (void)md.IncluirVendaFinal(1, Currency(3));
    (void)md.IncluirVendaFinal(1, Currency(2));
    md.IncluirContraValeRecebido(123);
    // The rows are stored before the clearing, so the test can show that clearing also removes
    // what is already in the tables and not just rows still in memory.
    gravarVenda();
    ASSERT_EQ(ler("SELECT COUNT(*) FROM RELVENDAFINALCVALE WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);

    // Clearing empties the datasets of the open sale; the gravarVenda() below carries the
    // deletions to the tables, where the counts are checked.
    mdVendaFinal.ApagarVendaFinal(venda);
    EXPECT_TRUE(md.cdsVendaFinal.IsEmpty());
    EXPECT_TRUE(md.cdsRelVendaFinalCVale.IsEmpty());
    gravarVenda();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM RELVENDAFINALCVALE WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 0);

    // An empty set: nothing to do.
    mdVendaFinal.ApagarVendaFinal(venda);
    mdVendaFinal.ApagarFinZerado(venda);
    EXPECT_TRUE(md.cdsVendaFinal.IsEmpty());
}

TEST_F(PagamentosVenda, SeedsOneZeroRowPerActiveMethodLeavingTheFilterOut)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 5, 'Vale', 'S')");
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 6, 'Inativo', 'N')");
    abrirVenda({"1"});
    // The second argument is the number given to the first new row, and the third lists the
    // methods to leave out. Of the active methods 1, 2, 3 and 5, the filter drops 1 and 3.
    ASSERT_TRUE(mdVendaFinal.InserirFinalizadores(venda, 4, "1,3"));
    ClientDataSet &f = md.cdsVendaFinal;
    QStringList vistos;
    for (f.First(); !f.Eof(); f.Next())
        vistos << QStringLiteral("%1:%2:%3").arg(f.FieldByName("VFI_NUMFINA").asInteger()).arg(
                      f.FieldByName("FIN_CODIGO").asInteger()).arg(f.FieldByName("VFI_VALOR").asCurrency().toString());
    // Each entry reads number:method:value. Numbering starts at 4, so method 2 gets number 4 and
    // method 5 gets number 5; inactive method 6 gets no row.
    EXPECT_EQ(vistos, (QStringList{"4:2:0", "5:5:0"}));

    // A filter that is not a list of codes is refused and adds nothing.
    prompter.esperarMensagem("Filtro de finalizadores inválido: 1) OR (1=1");
    EXPECT_FALSE(mdVendaFinal.InserirFinalizadores(venda, 6, "1) OR (1=1"));
    // Still the two rows seeded above: the refused filter neither added rows nor removed any.
    EXPECT_EQ(f.RecordCount(), 2);
}

TEST_F(PagamentosVenda, ProductionEndTimeOfTheFirstPreSaleItemFillsTheItemsWithout)
{
    abrirVenda({"1", "2"});
    gravarVenda();
    // Item 2 gets an end time of its own, which the copy must not overwrite. Item 1 is left
    // without one.
    executar("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = :H WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2",
             {{"H", QDateTime(Dia, QTime(11, 0))}, {"V", venda}});
    // The pre-sale carries the same control number as the sale, which is what ties the two
    // together here.
    executar("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_SITUACAO) VALUES (1, :V, :D, 'F')",
             {{"V", venda}, {"D", Dia}});
    // The two pre-sale items end at different times, 12:05 and 12:09:30, so the result shows which
    // one was taken.
    for (int n : {1, 2})
        executar("INSERT INTO PREVENDAITEM (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, PRO_CODIGO, PVI_HRPRODUCAOFIM) "
                 "VALUES (1, :V, :N, 1, :H)",
                 {{"V", venda}, {"N", n}, {"H", QDateTime(Dia, n == 1 ? QTime(12, 5) : QTime(12, 9, 30))}});
    // One more item launched in this sale, not stored yet.
    const std::optional<ProdutoConsultado> p =
        md.ConsProduto({.PRO_CODIGO = "1", .sTipoTelaVenda = QStringLiteral("D"), .TipoVenda = tvBalcao});
    ASSERT_TRUE(p.has_value());
    ASSERT_TRUE(bool(md.InserirVendaItem(
        {.CAI_DATA = Dia, .VEN_CONTROLE = venda, .VIT_NUMLANCTO = 3, .VIT_NUMLANCTOF = 3, .VIT_HORA = QTime(12, 0),
         .PRO_CODIGO = p->iPRO_CODIGO, .PNI_NIVEL = p->PNI_NIVEL, .PRO_DESCRICAO = p->PRO_DESCRICAO,
         .PNI_DESCRICAO = p->PNI_DESCRICAO, .PRO_UNIDADE = p->PRO_UNIDADE, .VIT_VLRUNIT = p->PNI_VALOR,
         .VIT_QTDE = Currency(1), .TipoVendaSite = 1, .VIT_ALIQUOTA = QStringLiteral("T18,00")})));
    // Reads the stored time from the table, so a change held in the datasets alone does not show
    // up here.
    auto hora = [&](int n) {
        return ler("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                   {{"V", venda}, {"N", n}});
    };

    // A closing that fails gives the times up with the sale; no other component keeps the items.
    {
        // The times must be written inside the caller's transaction on the main component. Written
        // through the auxiliary one, they would survive the cancel, and the sale would keep times
        // from a closing that never happened.
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        mdVendaFinal.VerificarObterHoraFimProducao();
        EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtAuxiliar));
        tr.cancelar();
    }
    // After the rollback item 1 is without a time again, so the second attempt below starts from
    // the same state as the first.
    EXPECT_TRUE(hora(1).isNull());

    // The closing stores the sale in the same transaction: stored and new items take the time.
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // The order matters: the times are filled in first, AplicarVenda() then stores the sale, item
    // 3 included, and the commit makes both permanent together.
    mdVendaFinal.VerificarObterHoraFimProducao();
    ASSERT_EQ(md.AplicarVenda(), 0);
    tr.confirmar();
    // Items 1 and 3 had no time and take 12:05 from the first pre-sale item, not the later
    // 12:09:30 of the second.
    EXPECT_EQ(hora(1).asDateTime().time(), QTime(12, 5));
    EXPECT_EQ(hora(2).asDateTime().time(), QTime(11, 0)); // kept its own
    EXPECT_EQ(hora(3).asDateTime().time(), QTime(12, 5));
}

} // namespace
