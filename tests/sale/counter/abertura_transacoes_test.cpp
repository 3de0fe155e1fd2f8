// What opening a counter sale with its first item costs the database, counted by the engine
// (transactions numbered by MON$DATABASE), and what it leaves committed for another terminal and
// for the crash recovery. Each committed transaction is several synchronous page writes.
#include "BalcaoTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

class AberturaTransacoes : public BalcaoTeste
{
protected:
    // The number the engine gives the next transaction; every start and every commit-retaining
    // takes one. Read on a transaction of its own, whose own number the caller takes off.
    qint64 proximaTransacao()
    {
        FbAttachment *att = md->ibdConexao();
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT MON$NEXT_TRANSACTION AS N FROM MON$DATABASE"));
        tr->commit();
        return ds->FieldByName(QStringLiteral("N")).asInteger();
    }
    // Transactions used by one call, less the look itself.
    template <class F>
    qint64 transacoesDe(F &&f)
    {
        const qint64 a = proximaTransacao();
        const qint64 custo = proximaTransacao() - a;
        const qint64 antes = proximaTransacao();
        f();
        return proximaTransacao() - antes - custo;
    }
    qint64 contador(const char *coluna)
    {
        return ler(QStringLiteral("SELECT %1 FROM CONTROLEDATA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D").arg(QLatin1String(coluna)),
                   {{"D", md->dCAI_DATA}})
            .asInteger();
    }
};

// A sale that prints nothing: its numbers in one short transaction, its row and its first item
// in one commit; another terminal sees both.
TEST_F(AberturaTransacoes, NonFiscalOpeningAndFirstItemShareOneCommit)
{
    fiscal(false);
    ASSERT_TRUE(lancar("1")) << "warm-up: " << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("D"), true));

    const qint64 abertura = transacoesDe([&] { ASSERT_TRUE(lancar("2")) << prompter->textos().join('|').toStdString(); });
    const qint64 item = transacoesDe([&] { ASSERT_TRUE(lancar("1")); });
    // Beside what a later item costs: the main transaction's start (the cancellation ended it)
    // and the counters' one short transaction. Drawn one by one and committed apart from the
    // item, the opening took two more.
    EXPECT_LE(abertura, item + 2) << "opening: " << abertura << ", later item: " << item;

    const int ven = bal->iVEN_CONTROLE;
    EXPECT_EQ(ven, contador("VEN_CONTROLE"));
    EXPECT_EQ(bal->iVBA_CTRLALEAT, contador("VBA_CONTROLE"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D AND VEN_CONTROLE = :V", {{"D", md->dCAI_DATA}, {"V", ven}})
                  .asInteger(),
              1);
    EXPECT_EQ(ler("SELECT VBA_CONTROLE FROM VENDABALCAO WHERE CAI_DATA = :D AND VEN_CONTROLE = :V",
                  {{"D", md->dCAI_DATA}, {"V", ven}})
                  .asInteger(),
              contador("VBA_CONTROLE"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE CAI_DATA = :D AND VEN_CONTROLE = :V", {{"D", md->dCAI_DATA}, {"V", ven}})
                  .asInteger(),
              2);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "nothing left uncommitted";
}

// The sale's number drawn with the counter number is skipped when a sale of the day holds it.
TEST_F(AberturaTransacoes, ADrawnSaleNumberHeldByAnotherSaleIsSkipped)
{
    fiscal(false);
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO) VALUES (1, :D, 1, 9, 'F')",
             {{"D", md->dCAI_DATA}});
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bal->iVEN_CONTROLE, 2);
    EXPECT_EQ(contador("VEN_CONTROLE"), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE CAI_DATA = :D AND VEN_CONTROLE = 2", {{"D", md->dCAI_DATA}})
                  .asInteger(),
              1);
}

// A fiscal sale's row is committed before the printer registers its first item: the recovery
// of that item writes it under the sale's row.
TEST_F(AberturaTransacoes, FiscalOpeningIsCommittedBeforeThePrinterRegistersTheItem)
{
    fiscal(true);
    int vendasVistas = -1;
    Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
        if (op == Untecf::Operacao::RegistrarItem && vendasVistas < 0)
            vendasVistas = int(ler("SELECT COUNT(*) FROM VENDA WHERE CAI_DATA = :D AND VEN_CONTROLE = :V",
                                   {{"D", md->dCAI_DATA}, {"V", bal->iVEN_CONTROLE}})
                                   .asInteger());
    };
    ASSERT_TRUE(lancar("1")) << prompter->textos().join('|').toStdString();
    Untecf::GanchosECF::instancia().aoDespachar = nullptr;
    EXPECT_EQ(vendasVistas, 1);
}

} // namespace
