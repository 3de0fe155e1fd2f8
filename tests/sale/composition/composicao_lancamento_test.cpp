// A confirmed composition launched into the counter sale: the items, their columns and values,
// the receipt lines, the copies, and the coupon on the simulated printer.
#include "composicao_teste.h"

#include "core/db/ClientDataSet.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Launches one known composition, an X-Salada with bacon added and onion removed, and checks what
// Lancar leaves in each place it writes: the VENDAITEM rows, the counters and totals in
// ParametrosComposicao, the receipt lists held by bal, and the paper of the simulated printer. The
// tests prepare the parameters, build the composition, call Lancar and then read the rows back
// from the database instead of trusting the composition object. Lancar's second argument selects
// the keyboard path, and parametros is given the opposite flag throughout. The fiscal tests call
// fiscal(true) before parametros, so that the parameters carry the setting.
class LancamentoComposicao : public ComposicaoTeste
{
protected:
    // The X-Salada with bacon added and onion taken out.
    std::unique_ptr<Composicao> xSalada(bool fiscalSale)
    {
        // The checks in this helper are EXPECT_ because googletest's ASSERT_ macros return without
        // a value and compile only in functions returning void. A failed step is reported, but the
        // composition is still handed back.
        auto c = std::make_unique<Composicao>(1, fiscalSale);
        EXPECT_TRUE(c->DefinirProdutoPrincipal(QStringLiteral("1311"), 0, fiscalSale));
        c->CarregarOperacao({kXSalada});
        // Index 0 is the adding operation and index 1 the removing one. Bacon is picked before
        // onion, yet the stored rows come out with the onion first, so the row indexes used in the
        // tests follow the launch order, not the order of picking.
        c->SelecionarOperacao(0);
        EXPECT_TRUE(c->AdicionarComponente(componente(*c, kBacon)));
        c->SelecionarOperacao(1);
        EXPECT_TRUE(c->AdicionarComponente(componente(*c, kCebola)));
        return c;
    }
    struct Item
    {
        int numero, numeroF, produto, composto;
        QString principal, tipo;
        // Kept as an SqlValue instead of an int so that the null on the main item can be told
        // apart from an operation number.
        SqlValue operacao;
        Currency qtde, valor;
        QString cf;
    };
    // Reads the current sale's rows through the auxiliary transaction, ordered by entry number.
    // The tests address rows by position, so itens[0] has to be the lowest entry number; changing
    // the ORDER BY would break them.
    std::vector<Item> itensGravados()
    {
        std::vector<Item> r;
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_COMPOSTO, "
                                               "VIT_COMPOSTOPRINCIPAL, VIT_COMPOSTOTIPO, COP_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                                               "VIT_CF FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"V", bal->iVEN_CONTROLE}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto f = [&](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
            // The values fill Item by position, so their order must match the declaration order of
            // its fields. The int() conversions are there because brace initialisation rejects a
            // narrowing conversion.
            r.push_back({int(f("VIT_NUMLANCTO").asInteger()), int(f("VIT_NUMLANCTOF").asInteger()),
                         int(f("PRO_CODIGO").asInteger()), int(f("VIT_COMPOSTO").asInteger()),
                         f("VIT_COMPOSTOPRINCIPAL").asString(), f("VIT_COMPOSTOTIPO").asString(), f("COP_CODIGO"),
                         f("VIT_QTDE").asCurrency(), f("VIT_VLRUNIT").asCurrency(), f("VIT_CF").asString()});
        }
        return r;
    }
};

TEST_F(LancamentoComposicao, OneMainItemAndOneItemPerComponentTiedByTheCompositionNumber)
{
    ParametrosComposicao p = parametros(true);
    auto c = xSalada(false);
    ASSERT_TRUE(c->Lancar(p, false)) << prompter->textos().join('|').toStdString();
    const std::vector<Item> itens = itensGravados();
    ASSERT_EQ(itens.size(), 3u) << "stored and committed item by item";
    // Main item at the base; the removal first at 0 and quantity -1; the bacon pays the removal.
    EXPECT_EQ(itens[0].produto, kXSalada);
    EXPECT_EQ(itens[0].principal, QStringLiteral("S"));
    EXPECT_TRUE(itens[0].operacao.isNull());
    EXPECT_EQ(itens[0].valor, Currency(18));
    EXPECT_EQ(itens[0].qtde, Currency(1));
    EXPECT_EQ(itens[1].produto, kCebola);
    EXPECT_EQ(itens[1].tipo, QStringLiteral("R"));
    EXPECT_EQ(itens[1].operacao.asInteger(), 2);
    EXPECT_EQ(itens[1].qtde, Currency(-1));
    EXPECT_EQ(itens[1].valor, Currency());
    EXPECT_EQ(itens[2].produto, kBacon);
    EXPECT_EQ(itens[2].tipo, QStringLiteral("A"));
    EXPECT_EQ(itens[2].operacao.asInteger(), 1);
    // Bacon lists at 4,00 and is stored at 3,00, because the discount for the onion is taken from
    // the addition while the onion's own row stays at 0. The three rows then give 18 x 1 + 0 x -1
    // + 3 x 1 = 21, the composed value.
    EXPECT_EQ(itens[2].valor, Currency(3));
    for (const Item &i : itens) {
        EXPECT_EQ(i.composto, 1);
        EXPECT_EQ(i.cf, QStringLiteral("N"));
    }
    EXPECT_EQ(itens[1].principal, QStringLiteral("N"));
    // The items of the copy add up to the composed value; the counters advanced per item, the
    // fiscal one only for items with a value.
    EXPECT_EQ(p.vTotBruto, Currency(21));
    // Both counters hold the next free number, starting from 1. Three rows move the first one to
    // 4; the main item and the bacon move the fiscal one to 3, and the onion is stored with fiscal
    // number 0.
    EXPECT_EQ(p.VIT_NUMLANCTO, 4);
    EXPECT_EQ(p.VIT_NUMLANCTOF, 3);
    EXPECT_EQ(itens[1].numeroF, 0);
    EXPECT_EQ(p.PrimeirosLanctos, std::vector<int>{1});
    // The receipt list: the group's first and last lines carry the separators.
    ClientDataSet &cupom = bal->cdsCupom;
    ASSERT_EQ(cupom.RecordCount(), 3);
    cupom.First();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorInicio")).asString(), QStringLiteral("S"));
    cupom.Next();
    EXPECT_TRUE(cupom.FieldByName(QStringLiteral("Linha1")).asString().contains(QStringLiteral("RETIRAR Cebola")));
    cupom.Last();
    EXPECT_EQ(cupom.FieldByName(QStringLiteral("SeparadorFim")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(cupom.FieldByName(QStringLiteral("Linha1")).asString().contains(QStringLiteral("ADICIONAR Bacon")));
}

TEST_F(LancamentoComposicao, EachCopyHasItsOwnCompositionNumberAndTheObservationGoesOnItsLastItem)
{
    ParametrosComposicao p = parametros(false);
    auto c = xSalada(false);
    // A whole quantity is launched as that many copies, each with its own set of rows: entries 1
    // to 3 form the first copy and 4 to 6 the second, so the first entries are 1 and 4 and the
    // total is 2 x 21 = 42.
    c->Qtde = Currency(2);
    c->Observacao = QStringLiteral("BEM PASSADO");
    ASSERT_TRUE(c->Lancar(p, true));
    const std::vector<Item> itens = itensGravados();
    ASSERT_EQ(itens.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(itens[i].composto, i < 3 ? 1 : 2) << i;
    EXPECT_EQ(p.vTotBruto, Currency(42));
    EXPECT_EQ(p.PrimeirosLanctos, (std::vector<int>{1, 4}));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_OBSERVACAO = 'BEM PASSADO'").asInteger(), 2);
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE VIT_NUMLANCTO = 3").asString(), QStringLiteral("BEM PASSADO"));
    // The keyboard receipt: the component's line names its operation; an empty line ends each copy.
    EXPECT_TRUE(bal->memCupom.join('\n').contains(QStringLiteral("ADICIONAR Bacon")));
    EXPECT_EQ(bal->memCupom.count(QString()), 2);
}

TEST_F(LancamentoComposicao, AFractionOnTheKeyboardLaunchesOneCopyAtThatFraction)
{
    ParametrosComposicao p = parametros(false);
    auto c = xSalada(false);
    // A quantity below one gives a single set of rows with every quantity scaled by it, the
    // negative one of the removal included: 18 x 0,5 + 3 x 0,5 = 10,50. fromString takes a comma
    // here and a point in the checks below.
    c->Qtde = Currency::fromString("0,5");
    ASSERT_TRUE(c->Lancar(p, true));
    const std::vector<Item> itens = itensGravados();
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].qtde, Currency::fromString("0.5"));
    EXPECT_EQ(itens[1].qtde, Currency::fromString("-0.5"));
    EXPECT_EQ(itens[2].qtde, Currency::fromString("0.5"));
    EXPECT_EQ(p.vTotBruto, Currency::fromString("10.50"));
}

TEST_F(LancamentoComposicao, TheCouponCarriesTheItemsThatHaveAValue)
{
    // Must come before parametros, as the next assertion confirms that the parameters already say
    // the system is fiscal.
    fiscal(true);
    ParametrosComposicao p = parametros(true);
    ASSERT_TRUE(p.SistemaFiscal);
    auto c = xSalada(true);
    ASSERT_TRUE(c->Lancar(p, false)) << prompter->textos().join('|').toStdString();
    const std::vector<Item> itens = itensGravados();
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].cf, QStringLiteral("S"));
    EXPECT_EQ(itens[0].numeroF, 1);
    EXPECT_EQ(itens[1].cf, QStringLiteral("N")) << "a removal at 0 is not registered";
    EXPECT_EQ(itens[1].numeroF, 0);
    EXPECT_EQ(itens[2].cf, QStringLiteral("S"));
    EXPECT_EQ(itens[2].numeroF, 2);
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains(QStringLiteral("X-Salada"))) << papel.right(1500).toStdString();
    EXPECT_TRUE(papel.contains(QStringLiteral("ADICIONAR Bacon"))) << papel.right(1500).toStdString();
    EXPECT_FALSE(papel.contains(QStringLiteral("Cebola")));
    // Neither product has a bar code: each line carries its product code.
    const auto linha = [](const char *padrao) {
        // MultilineOption makes ^ match at the start of each printed line; without it the pattern
        // could match only at the very start of the paper.
        return QRegularExpression(QString::fromLatin1(padrao), QRegularExpression::MultilineOption);
    };
    EXPECT_TRUE(papel.contains(linha("^001 1311 .*X-Salada"))) << papel.right(1500).toStdString();
    EXPECT_TRUE(papel.contains(linha("^002 1313 .*Bacon"))) << papel.right(1500).toStdString();
    EXPECT_FALSE(md->ExisteControleOperacao()) << "every registered item was stored, so nothing is left to recover";
}

TEST_F(LancamentoComposicao, ARefusedRegistrationStopsTheLaunchWhenNotRetried)
{
    fiscal(true);
    ParametrosComposicao p = parametros(true);
    auto c = xSalada(true);
    // The paper runs out only after the composition is built, so the failure strikes while Lancar
    // registers the first item.
    ASSERT_EQ(SimuladorECF::controle()("papel", "fim"), 1);
    prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    prompter->permitirMensagem(QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar."));
    prompter->responder(false, QStringLiteral("Deseja tentar registrar o item novamente?"));
    // Lancar returns true even though the sale received nothing, so its result alone does not tell
    // a caller that items were stored. The rows, the total and the counter, still at 1, show that
    // the refused item left no trace.
    EXPECT_TRUE(c->Lancar(p, false)) << "the launch ran, the operator stopped it";
    EXPECT_TRUE(itensGravados().empty());
    EXPECT_EQ(p.vTotBruto, Currency());
    EXPECT_EQ(p.VIT_NUMLANCTO, 1);
}

// The swap of a composition already in the sale: the parts launched under the principal are read
// back with their operation, value and quantity; the launch adds only the part added on the screen
// (into the same composition, under the same principal, after the items there), never a second main
// item, and hands back the part taken off. Confirmed with nothing changed it launches nothing.
TEST_F(LancamentoComposicao, ASwapReadsThePartsBackAndLaunchesOnlyWhatWasAdded)
{
    ParametrosComposicao p = parametros(true);
    auto c = xSalada(false);
    ASSERT_TRUE(c->Lancar(p, false)) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(itensGravados().size(), 3u);
    const int linhas = bal->cdsCupom.RecordCount();

    // Each call starts a fresh composition and fills it from the rows stored at that moment. The
    // main product and the operations are set before CarregarLancadas, and the exchange fields are
    // written into the shared p, so they stay in force for the Lancar call that follows.
    const auto troca = [this, &p] {
        p.pb_TrocProdVO = true;
        p.pi_NumLanctoPrinc = p.iNumLanctoPrinc = 1; // the parts hang under the main item
        p.VIT_COMPOSTOTroca = 1;
        auto t = std::make_unique<Composicao>(1, false);
        EXPECT_TRUE(t->DefinirProdutoPrincipal(QStringLiteral("1311"), 0, false));
        t->CarregarOperacao({kXSalada});
        EXPECT_TRUE(t->CarregarLancadas(p)) << prompter->textos().join('|').toStdString();
        return t;
    };
    auto t = troca();
    ASSERT_EQ(t->Itens().size(), 2u);
    EXPECT_EQ(t->Itens()[0].PRO_CODIGO, kCebola);
    EXPECT_EQ(t->Itens()[0].Tipo, QStringLiteral("R"));
    EXPECT_EQ(t->Itens()[0].Qtde(), 1);
    // The stored quantity of -1 comes back as 1 with type R, and the part remembers its own entry
    // number, which is what identifies it when it is taken off.
    EXPECT_EQ(t->Itens()[0].VIT_NUMLANCTOLancado, 2);
    EXPECT_EQ(t->Itens()[1].PRO_CODIGO, kBacon);
    EXPECT_EQ(t->Itens()[1].Tipo, QStringLiteral("A"));
    // The price is the 3,00 stored at launch, already reduced by the onion, not the list price of
    // 4,00. The onion therefore must not be discounted again: 18 + 3 = 21.
    EXPECT_EQ(t->Itens()[1].PNI_VALOR, Currency(3));
    EXPECT_NE(t->Itens()[0].COM_NULA, t->Itens()[1].COM_NULA) << "each part can be taken off alone";
    EXPECT_EQ(t->Valor().Unitario, Currency(21));

    // Nothing changed: nothing launched, nothing handed back, the receipt as it was.
    ASSERT_TRUE(t->Lancar(p, false));
    EXPECT_EQ(itensGravados().size(), 3u);
    EXPECT_TRUE(p.LanctosRetirados.empty());
    EXPECT_EQ(bal->cdsCupom.RecordCount(), linhas);

    // The onion taken off, cheese added.
    t = troca();
    t->SelecionarOperacao(0);
    ASSERT_TRUE(t->AdicionarComponente(componente(*t, kQueijo)));
    // Parts read back keep their place ahead of new ones, so index 0 is still the onion after the
    // cheese is added.
    ASSERT_TRUE(t->ExcluirComponente(t->Itens()[0].COM_NULA, false));
    const Currency total = p.vTotBruto;
    ASSERT_TRUE(t->Lancar(p, false)) << prompter->textos().join('|').toStdString();
    const std::vector<Item> itens = itensGravados();
    // Three rows plus the cheese make four: Lancar does not delete the onion's row. It reports
    // entry 2 in LanctosRetirados and leaves the handling of that row to the caller.
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(std::count_if(itens.begin(), itens.end(), [](const Item &i) { return i.principal == QStringLiteral("S"); }), 1);
    EXPECT_EQ(itens[3].numero, 4);
    EXPECT_EQ(itens[3].produto, kQueijo);
    EXPECT_EQ(itens[3].composto, 1);
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE VIT_NUMLANCTO = 4").asInteger(), 1);
    EXPECT_EQ(p.LanctosRetirados, std::vector<int>{2});
    EXPECT_EQ(p.vTotBruto - total, itens[3].valor) << "only the part added counts";
    ASSERT_EQ(bal->cdsCupom.RecordCount(), linhas + 1);
    bal->cdsCupom.Last();
    EXPECT_TRUE(bal->cdsCupom.FieldByName(QStringLiteral("Linha1")).asString().contains(QStringLiteral("Queijo")));
    EXPECT_EQ(bal->cdsCupom.FieldByName(QStringLiteral("COMPOSICAO")).asString(), QStringLiteral("S"));
}

} // namespace
