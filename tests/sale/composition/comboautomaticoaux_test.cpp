// The expansion of the automatic combos: every combination of the products that fill each
// position, with each product's quantity and share of the discount and the combination's total,
// and the rebuild of the store's table in one transaction.
#include "core/TMDCore.h"
#include "sale/composition/ComboAutomaticoAux.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace ComboAutomaticoAux;

namespace {

// One position of a combo: a product or a group, its quantity and its discount.
struct Posicao
{
    // A 0 in pro or grp means not given: combo() stores it as SQL null, so a position names either
    // a product or a group.
    int pro = 0;
    int grp = 0;
    int qtde = 1;
    // "V" takes vlr as an amount for the whole position, "P" as a percentage of the combination's
    // value. The cases below also show a lower-case "p" counting as a percentage and an "X" giving
    // no discount.
    const char *tipo = "V";
    const char *vlr = "0";
};

// Store 1's catalogue:
//   group 1: 101 (10.00), 102 (12.00), 103 (15.00); group 2: 201 (20.00); group 3: no product;
//   301 (group 4) with the sub-products 311 (itself with 321 and 322) and 312, each 5.00;
//   401 without any price level; 501 with two levels, 10.00 and 12.00.
class ComboAutomaticoAuxTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The prices become levels 1, 2 and so on in the order given, so an empty list leaves the
        // product without any level. A null principal is stored as SQL null, which marks a product
        // that is not a sub-product.
        const auto produto = [this](int codigo, int grupo, QVariant principal, QList<const char *> valores) {
            db.executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, GRP_CODIGO, PRO_DESCRICAO, PRO_ATIVO, "
                                       "PRO_CODIGOPRINCIPAL) VALUES (1, :P, :G, :D, 'S', :PRI)"),
                        {{"P", codigo}, {"G", grupo}, {"D", QStringLiteral("PRODUTO %1").arg(codigo)},
                         {"PRI", principal.isNull() ? SqlValue() : SqlValue(principal.toInt())}});
            int nivel = 1;
            for (const char *v : valores)
                db.executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) "
                                           "VALUES (1, :P, :N, :V, 'S')"),
                            {{"P", codigo}, {"N", nivel++}, {"V", Currency::fromString(QString::fromLatin1(v))}});
        };
        produto(101, 1, {}, {"10.00"});
        produto(102, 1, {}, {"12.00"});
        produto(103, 1, {}, {"15.00"});
        produto(201, 2, {}, {"20.00"});
        produto(301, 4, {}, {"5.00"});
        produto(311, 4, 301, {"5.00"});
        produto(312, 4, 301, {"5.00"});
        produto(321, 4, 311, {"5.00"});
        produto(322, 4, 311, {"5.00"});
        produto(401, 4, {}, {});
        produto(501, 4, {}, {"10.00", "12.00"});
        // The connection goes to the database file the catalogue was just written to.
        // GerarComboAux takes no store argument, so both store fields are set to 1 here, the store
        // whose rows the tests expect to see rebuilt.
        md.abrirConexao(db.loja());
        md.iLojaPadrao = md.iLOJ_CODIGO = 1;
    }
    // Runs even when an ASSERT has ended the test early, so work still open on md is dropped
    // before the fixture's members are destroyed.
    void TearDown() override { md.CancelarTrabalhoAberto(); }

    void combo(int codigo, const std::vector<Posicao> &posicoes, const char *ativo = "S", int loja = 1)
    {
        db.executar(QStringLiteral("INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_NOME, CBA_ATIVO) VALUES (:L, :C, :N, :A)"),
                    {{"L", loja}, {"C", codigo}, {"N", QStringLiteral("COMBO %1").arg(codigo)}, {"A", QString::fromLatin1(ativo)}});
        // Positions are numbered from 1 in the order of the list, and an empty list stores a combo
        // with no position at all.
        int seq = 1;
        for (const Posicao &p : posicoes)
            db.executar(QStringLiteral("INSERT INTO COMBOAUTOMATICOITEM (LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO, GRP_CODIGO, "
                                       "CBI_QTDE, CBI_TIPODESCTO, CBI_VLRDESCTO) VALUES (:L, :C, :S, :P, :G, :Q, :T, :V)"),
                        {{"L", loja}, {"C", codigo}, {"S", seq++}, {"P", p.pro ? SqlValue(p.pro) : SqlValue()},
                         {"G", p.grp ? SqlValue(p.grp) : SqlValue()}, {"Q", p.qtde}, {"T", QString::fromLatin1(p.tipo)},
                         {"V", Currency::fromString(QString::fromLatin1(p.vlr))}});
    }

    // The rows of the table, "store/combo/combination/product/quantity/discount/total".
    QStringList tabela()
    {
        QStringList l;
        // The rows are read through a separate attachment instead of md's connection, so work md
        // has not committed does not show. That is what lets the tests tell a committed rebuild
        // from a pending one.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        // Sorting by product inside a combination means the rows do not follow the order of the
        // positions: a combo of 501 and then 201 is listed with 201 first.
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM COMBOAUTOMATICOAUX "
                                                             "ORDER BY LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                     .arg(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("CBA_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("CBA_SEQUENCIA")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("CBA_QTDE")).asCurrency().toString(),
                          ds->FieldByName(QStringLiteral("CBA_VLRDESCTO")).asCurrency().toString(2),
                          ds->FieldByName(QStringLiteral("CBA_VLRDESCTOTOTAL")).asCurrency().toString(2));
        return l;
    }

    // Members are destroyed in reverse order, so the database outlives md, which is connected to
    // it.
    TestDatabase db;
    ScriptedPrompter prompter;
    TMDCore md;
};

struct CasoComboAux
{
    const char *nome;
    std::vector<Posicao> posicoes;
    QStringList esperado; // "combination/product/quantity/discount/total" of combo 1
};

TEST_F(ComboAutomaticoAuxTeste, ExpandeCadaCombinacaoComSeusDescontos)
{
    // With both positions at 10%, 101 and 201 are worth 10.00 + 20.00 = 30.00, so each row gets
    // 3.00 and the total is 6.00. With two units of 101 the value is 40.00, and 5% gives 2.00. A
    // product found in two positions becomes one row: 1 + 2 = 3 units and 1.00 + 0.50 off. Product
    // 501 gives 10% of 30.00 at its first level and of 32.00 at its second. Product 301 expands to
    // the lowest sub-products, so 311 gives way to 321 and 322.
    const std::vector<CasoComboAux> casos = {
        {"grupo de tres produtos vezes um produto",
         {{.grp = 1, .vlr = "1.00"}, {.pro = 201, .vlr = "2.00"}},
         {"1/101/1/1.00/3.00", "1/201/1/2.00/3.00", "2/102/1/1.00/3.00", "2/201/1/2.00/3.00", "3/103/1/1.00/3.00",
          "3/201/1/2.00/3.00"}},
        {"percentual do valor inteiro da combinacao",
         {{.pro = 101, .tipo = "P", .vlr = "10"}, {.pro = 201, .tipo = "P", .vlr = "10"}},
         {"1/101/1/3.00/6.00", "1/201/1/3.00/6.00"}},
        {"percentual sobre quantidades",
         {{.pro = 101, .qtde = 2, .tipo = "p", .vlr = "5"}, {.pro = 201, .tipo = "X", .vlr = "9"}},
         {"1/101/2/2.00/2.00", "1/201/1/0.00/2.00"}},
        {"grupo sem produtos", {{.grp = 3, .vlr = "1.00"}}, {}},
        {"subproduto nomeado diretamente", {{.pro = 311, .vlr = "1.00"}, {.pro = 201, .vlr = "1.00"}}, {}},
        {"produto sem nivel de preco", {{.pro = 401, .vlr = "1.00"}, {.pro = 201, .vlr = "1.00"}}, {}},
        {"mesmo produto nas duas posicoes",
         {{.pro = 201, .vlr = "1.00"}, {.pro = 201, .qtde = 2, .vlr = "0.50"}},
         {"1/201/3/1.50/1.50"}},
        {"dois niveis de preco sao combinacoes distintas",
         {{.pro = 501, .tipo = "P", .vlr = "10"}, {.pro = 201, .vlr = "1.00"}},
         {"1/201/1/1.00/4.00", "1/501/1/3.00/4.00", "2/201/1/1.00/4.20", "2/501/1/3.20/4.20"}},
        {"produto principal vale pelo ultimo nivel de seus subprodutos",
         {{.pro = 301, .vlr = "1.00"}},
         {"1/321/1/1.00/1.00", "2/322/1/1.00/1.00", "3/312/1/1.00/1.00"}},
    };
    for (const CasoComboAux &c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the combo's header is deleted here. The loop relies on its positions going with it,
        // because combo() numbers them from 1 again under the same combo code; the old expansion
        // is replaced by the rebuild.
        db.executar(QStringLiteral("DELETE FROM COMBOAUTOMATICO"));
        combo(1, c.posicoes);
        // A combo that yields no combination still counts as success, so the cases with an empty
        // expectation must pass here too.
        ASSERT_TRUE(GerarComboAux());
        QStringList esperado;
        for (const QString &e : c.esperado)
            esperado << QStringLiteral("1/1/") + e;
        EXPECT_EQ(tabela(), esperado);
    }
}

TEST_F(ComboAutomaticoAuxTeste, CombinacoesNumeradasNaOrdemPercorridaPorCombo)
{
    // Three products, each with the two levels of 501, make 6 combinations, and two positions each
    // make 12 rows.
    combo(7, {{.grp = 1, .vlr = "1.00"}, {.pro = 501, .vlr = "1.00"}});
    std::vector<LinhaComboAux> linhas;
    ASSERT_TRUE(PopulaComboAutoAux(linhas, 7));
    ASSERT_EQ(linhas.size(), 12u);
    // The last position varies fastest: 101 with both levels of 501, then 102, then 103.
    const int produtos[] = {101, 501, 101, 501, 102, 501, 102, 501, 103, 501, 103, 501};
    // Here the rows come in position order, not sorted by product as in tabela(). Each pair of
    // rows is one combination: rows 0 and 1 give 1, rows 10 and 11 give 6.
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].CBA_SEQUENCIA, int(i / 2) + 1) << i;
        EXPECT_EQ(linhas[i].PRO_CODIGO, produtos[i]) << i;
        EXPECT_EQ(linhas[i].CBA_CODIGO, 7);
        EXPECT_EQ(linhas[i].LOJ_CODIGO, 1);
    }
    // A second combo appended to the same set numbers its own combinations from 1.
    combo(8, {{.pro = 201, .vlr = "1.00"}});
    // The same vector is passed again without clearing, so the 12 rows of combo 7 must stay and
    // one row must be added after them.
    ASSERT_TRUE(PopulaComboAutoAux(linhas, 8));
    ASSERT_EQ(linhas.size(), 13u);
    EXPECT_EQ(linhas.back().CBA_SEQUENCIA, 1);
}

TEST_F(ComboAutomaticoAuxTeste, ReconstroiSoALojaComCombosAtivos)
{
    combo(1, {{.pro = 101, .vlr = "1.00"}});
    combo(2, {{.pro = 201, .vlr = "2.00"}}, "N");
    // The lower-case "s" must count as active, since combo 3 is expected in the result.
    combo(3, {{.pro = 201, .vlr = "3.00"}}, "s");
    combo(4, {}); // no position
    // This combo of store 2 is active but must not be expanded: the rebuild covers store 1 alone.
    combo(1, {{.pro = 900, .vlr = "1.00"}}, "S", 2);
    // Rows of an earlier expansion of store 1 go; store 2's stay.
    db.executar(QStringLiteral("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE) "
                               "VALUES (1, 2, 201, 1, 1)"));
    db.executar(QStringLiteral("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, "
                               "CBA_VLRDESCTO, CBA_VLRDESCTOTOTAL) VALUES (2, 1, 900, 1, 1, 1, 1)"));
    ASSERT_TRUE(GerarComboAux());
    // Combo 2 had a row before but is inactive, so its row is deleted and none is written in its
    // place. Combo 4 adds nothing, and the row of store 2 is the one inserted by hand above.
    EXPECT_EQ(tabela(), (QStringList{"1/1/1/101/1/1.00/1.00", "1/3/1/201/1/3.00/3.00", "2/1/1/900/1/1.00/1.00"}));
    EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "committed";
}

TEST_F(ComboAutomaticoAuxTeste, FalhaNaGravacaoNaoDeixaNadaPelaMetade)
{
    combo(1, {{.grp = 1, .vlr = "1.00"}});
    // The old row carries 0.50 where a rebuild would write 1.00, so the comparison at the end
    // would notice even a single replaced row.
    db.executar(QStringLiteral("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, "
                               "CBA_VLRDESCTO, CBA_VLRDESCTOTOTAL) VALUES (1, 1, 101, 1, 1, 0.5, 0.5)"));
    const QStringList antes = tabela();
    // A trigger that refuses the third product makes the rebuild fail after the delete and two inserts.
    db.executar(QStringLiteral("CREATE EXCEPTION E_COMBO_TESTE 'recusado'"));
    // Group 1 expands to 101, 102 and 103 in that order, so refusing 103 lets the first two
    // inserts through.
    db.executar(QStringLiteral("CREATE TRIGGER T_COMBO_TESTE FOR COMBOAUTOMATICOAUX BEFORE INSERT AS "
                               "BEGIN IF (NEW.PRO_CODIGO = 103) THEN EXCEPTION E_COMBO_TESTE; END"));
    // The expected message is registered before the call, because the prompter has to know it by
    // the time the failure is reported.
    prompter.esperarMensagemContendo(QStringLiteral("recusado"));
    EXPECT_FALSE(GerarComboAux());
    // The old row is back and neither 101 at 1.00 nor 102 is there, so the delete was undone
    // together with the inserts.
    EXPECT_EQ(tabela(), antes);
    EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "rolled back";
}

} // namespace
