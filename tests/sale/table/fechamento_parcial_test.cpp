// The partial closing of a table on a real store database: its lines and their computation, the
// split of the chosen part into a sale of its own with its payment (played by the test), the
// whole table paid when everything is chosen, and an abandoned payment leaving the table as it was.
#include "MesaTeste.h"

#include "core/db/TMDDatabase.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/FechamentoParcialMesa.h"
#include "sale/table/TmdMesa.h"

#include <optional>

namespace {

using EntradaFp = TmdMesa::Entrada;
using ResultadoFp = FechamentoParcialMesa::Resultado;
using Fp = FechamentoParcialMesa;

// The payment step is replaced by a hook that notes its input and, when pagar is true, closes the
// sale in the database itself. Confirmar can therefore run to its end without a screen, and a test
// picks a paid or an abandoned payment by setting pagar first.
class FechamentoParcialTeste : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        TelasFinaliza::instancia().FinalizaVenda = [this](const EntradaFinalizaVenda &e, QStringList *) {
            pagamentos.push_back(e);
            // The default result stands for a payment given up: the call is still noted above, but
            // the sale's situation is left alone.
            if (!pagar)
                return ResultadoFinalizaVenda{};
            // The sale closed is the one named in the payment's input, which after a split is the
            // new sale and not the one loaded in mesa.
            MDVenda->AlterarSituacaoVenda(mesa->dDataVenda, e.VEN_CONTROLE, QStringLiteral("F"), 0);
            return ResultadoFinalizaVenda{.Finalizada = true};
        };
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer inside a shared instance, so it is dropped before
        // the base class takes its objects down.
        TelasFinaliza::instancia() = TelasFinaliza();
        MesaTeste::TearDown();
    }

    // Table 1 with the codes launched one item each (and the given quantities), stored, then
    // entered again and its partial closing opened.
    void mesaAberta(const QStringList &codigos, const QStringList &qtdes = {})
    {
        // An ASSERT only returns from this helper, not from the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE. The table must be free: a second call on an occupied one would
        // give Carregada and fail here.
        ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), EntradaFp::Aberta);
        // A list of quantities that is empty or shorter than the codes gives quantity 1 to the
        // remaining ones.
        for (int i = 0; i < codigos.size(); ++i)
            ASSERT_TRUE(lancar(codigos[i], qtdes.value(i, QStringLiteral("1"))));
        venda = mesa->iVEN_CONTROLE;
        ASSERT_TRUE(mesa->SairMesa());
    }
    void abrir()
    {
        // Both a new and a loaded table will do here; only a refusal stops the test. The lines are
        // built from the loaded sale, so entering comes before Abrir.
        ASSERT_NE(mesa->EntrarMesa(1, QStringLiteral("D")), EntradaFp::Recusada);
        ASSERT_TRUE(fp.Abrir(false, mesa->dDataVenda, mesa->iVEN_CONTROLE, 1)) << prompter->textos().join('|').toStdString();
    }
    // The items of a sale as "number:product:quantity:fiscal number".
    QString itens(int v)
    {
        // The inner query sorts the rows before LIST joins them, and the cast fixes three
        // decimals, so a quantity of 1 always reads "1.000" and the text can be compared whole.
        return ler("SELECT LIST(I, '|') FROM (SELECT VIT_NUMLANCTO || ':' || PRO_CODIGO || ':' || CAST(VIT_QTDE AS NUMERIC(9,3)) || ':' "
                   "|| VIT_NUMLANCTOF AS I FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                   {{"V", v}})
            .asString();
    }
    int vendas() { return int(ler("SELECT COUNT(*) FROM VENDA").asInteger()); }
    // Finds the split-off sale as the highest number that is not the table's own. This identifies
    // it only while the database holds no third sale.
    int outraVenda() { return int(ler("SELECT MAX(VEN_CONTROLE) FROM VENDA WHERE VEN_CONTROLE <> :V", {{"V", venda}}).asInteger()); }

    Fp fp;
    int venda = 0;
    bool pagar = true;
    std::vector<EntradaFinalizaVenda> pagamentos;
};

struct CasoLinha
{
    const char *nome;
    const char *preco;
    const char *qtde;
    Fp::Tipo tipo;
    int numero;
    // The quantity expected to leave the line. Its value is checked against both the line's
    // subtotal and the total, which match because the case has a single line.
    const char *movida;
    const char *valor;
};

// The value follows from the moved quantity as already cut to three decimals: 10.00 among 3 people
// moves 0.333, and 0.333 x 10.00 gives 3.33. For 2 people it is 0.5 and 5.00.
TEST_F(FechamentoParcialTeste, ALineByPeopleOrQuantityMovesAQuantityAndAValueThatAgree)
{
    const CasoLinha casos[] = {
        {"10.00 among 3 people", "10", "1", Fp::PorPessoas, 3, "0.333", "3.33"},
        {"10.00 between 2 people", "10", "1", Fp::PorPessoas, 2, "0.5", "5"},
        {"one person takes it all", "10", "1", Fp::PorPessoas, 1, "1", "10"},
        {"1 of a quantity of 2", "10", "2", Fp::PorQuantidade, 1, "1", "10"},
        {"none", "10", "2", Fp::PorQuantidade, 0, "0", "0"},
    };
    for (const CasoLinha &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case uses table 1, which the previous one left occupied. Without this the table
        // would be loaded instead of opened and mesaAberta would fail.
        executar("DELETE FROM VENDA");
        executar("DELETE FROM VENDAMESAAUX");
        ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("1")}, {QString::fromLatin1(c.qtde)}));
        // The price goes straight into the stored item, after the table was left and before it is
        // entered again, so that the lines are computed from it. With price 10 and quantity 2 the
        // subtotal becomes 20.
        executar("UPDATE VENDAITEM SET VIT_VLRUNIT = :P, VIT_SUBTOTAL = :P * VIT_QTDE",
                 {{"P", Currency::fromString(QString::fromLatin1(c.preco))}});
        ASSERT_NO_FATAL_FAILURE(abrir());
        ASSERT_EQ(fp.Linhas().size(), 1u);
        // The type decides what the number means: 1 by people takes the whole line, while 1 by
        // quantity takes one unit of it.
        fp.DefinirTipo(0, c.tipo);
        ASSERT_TRUE(fp.DefinirNumero(0, c.numero));
        EXPECT_EQ(fp.Linhas()[0].QTDEBAIX, Currency::fromString(QString::fromLatin1(c.movida)));
        EXPECT_EQ(fp.Linhas()[0].SUBTOTAL, Currency::fromString(QString::fromLatin1(c.valor)));
        EXPECT_EQ(fp.Total(), Currency::fromString(QString::fromLatin1(c.valor)));
        ASSERT_TRUE(mesa->SairMesa());
    }
}

TEST_F(FechamentoParcialTeste, PlainItemsShareALineAndItsNumberStaysWithinTheLine)
{
    ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}));
    ASSERT_NO_FATAL_FAILURE(abrir());
    ASSERT_EQ(fp.Linhas().size(), 2u);
    // The test does not depend on the order of the lines, so the café's position is looked up by
    // its product.
    const int cafe = fp.Linhas()[0].PRO_CODIGO == 2 ? 0 : 1;
    EXPECT_EQ(fp.Linhas()[size_t(cafe)].VIT_QTDE, Currency(3));
    EXPECT_TRUE(fp.Editavel(cafe));
    fp.DefinirTipo(cafe, Fp::PorQuantidade);
    // The count starts at 0 and reaches the line's 3 units in three steps; the fourth is refused
    // and changes nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fp.Mais(cafe));
    EXPECT_FALSE(fp.Mais(cafe)) << "by quantity, + stops at the line's quantity";
    EXPECT_EQ(fp.Linhas()[size_t(cafe)].QTDEEDIT, 3);
    // Going down to 2 first makes the next call show a real change: 7 is cut to 3, not refused.
    ASSERT_TRUE(fp.Menos(cafe));
    ASSERT_TRUE(fp.DefinirNumero(cafe, 7));
    EXPECT_EQ(fp.Linhas()[size_t(cafe)].QTDEEDIT, 3) << "a larger number takes the line's quantity";
    // Three cafés at 6.00 make 18.00; the other line has no number and adds nothing.
    EXPECT_EQ(fp.Total(), Currency(18));

    // A value under a cent is refused and the number kept.
    executar("UPDATE VENDAITEM SET VIT_VLRUNIT = 0.01 WHERE PRO_CODIGO = 1");
    // The new price exists only in the database, so the table is left and entered again to bring
    // it into the lines.
    ASSERT_TRUE(mesa->SairMesa());
    ASSERT_NO_FATAL_FAILURE(abrir());
    const int pao = fp.Linhas()[0].PRO_CODIGO == 1 ? 0 : 1;
    // No type is set after this opening, so the line is divided by people: 0.01 for one person
    // passes, but for two it would be 0.005 each.
    ASSERT_TRUE(fp.Mais(pao)) << "one person takes the cent";
    prompter->esperarMensagem(QStringLiteral("Valor inferior a 0,01."));
    EXPECT_FALSE(fp.Mais(pao)) << "half a cent each is refused";
    EXPECT_EQ(fp.Linhas()[size_t(pao)].QTDEEDIT, 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    ASSERT_TRUE(mesa->SairMesa());
}

TEST_F(FechamentoParcialTeste, TheChosenPartIsPaidAsASaleOfItsOwnAndTheRestIsNumberedAgain)
{
    // Café, pão de queijo x2, café, café: two cafés and one pão de queijo are paid now.
    ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")},
                                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    ASSERT_NO_FATAL_FAILURE(abrir());
    for (int i = 0; i < int(fp.Linhas().size()); ++i) {
        fp.DefinirTipo(i, Fp::PorQuantidade);
        // Chosen are 2 of the 3 cafés and 1 of the 2 pães de queijo, so one line gives up whole
        // items and the other has to split its only item.
        ASSERT_TRUE(fp.DefinirNumero(i, fp.Linhas()[size_t(i)].PRO_CODIGO == 2 ? 2 : 1));
    }
    // 2 x 6.00 + 1 x 5.50 = 17.50, out of a table worth 29.00.
    EXPECT_EQ(fp.Total(), Currency::fromString(QStringLiteral("17.5")));
    prompter->responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
    EXPECT_EQ(fp.Confirmar(), ResultadoFp::Parcial) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(fp.BaixaTotal());
    EXPECT_TRUE(prompter->semRespostasPendentes());

    const int parte = outraVenda();
    ASSERT_GT(parte, 0);
    ASSERT_EQ(pagamentos.size(), 1u);
    // The payment was opened for the new sale, not for the table's.
    EXPECT_EQ(pagamentos[0].VEN_CONTROLE, parte);
    EXPECT_EQ(itens(parte), QStringLiteral("1:2:1.000:1|2:2:1.000:2|3:1:1.000:3"));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", parte}}).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VME_FECHPARC FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", parte}}).asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT MES_CODIGO FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", parte}}).asInteger(), 1);
    // The table keeps one pão de queijo (its item split) and one café, numbered again from 1.
    EXPECT_EQ(itens(venda), QStringLiteral("1:1:1.000:1|2:2:1.000:2"));
    // The table's gross value is worked out again for what stayed: 5.50 + 6.00 = 11.50, which with
    // the 17.50 paid makes up the 29.00.
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
              Currency::fromString(QStringLiteral("11.5")));
    // What is left is on the lines now, and the table is loaded again, still held by this terminal.
    EXPECT_EQ(fp.Linhas().size(), 2u);
    EXPECT_EQ(mesa->iVEN_CONTROLE, venda);
    EXPECT_TRUE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

// The three cases run in turn on one stored sale, so each abandoned payment must really leave it
// whole for the next. The paid case comes last because it closes the sale.
TEST_F(FechamentoParcialTeste, EverythingChosenPaysTheTableItselfAndAnAbandonedPaymentChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}));
    const QString antes = itens(venda);
    struct Caso
    {
        const char *nome;
        bool tudo, paga;
        ResultadoFp resultado;
    };
    for (const Caso &c : {Caso{"part chosen, payment abandoned", false, false, ResultadoFp::Cancelado},
                          Caso{"everything chosen, payment abandoned", true, false, ResultadoFp::Cancelado},
                          Caso{"everything chosen and paid", true, true, ResultadoFp::Total}}) {
        SCOPED_TRACE(c.nome);
        pagar = c.paga;
        pagamentos.clear();
        ASSERT_NO_FATAL_FAILURE(abrir());
        // One person takes every line entirely, which makes it a full closing; two people halve
        // each line, which makes it a partial one with another question.
        fp.DivisaoProporcional(c.tudo ? 1 : 2);
        prompter->responder(true, c.tudo ? QStringLiteral("Confirma fechamento?") : QStringLiteral("Confirma fechamento parcial da mesa?"));
        EXPECT_EQ(fp.Confirmar(), c.resultado) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(fp.BaixaTotal(), c.paga);
        // The payment was reached in the abandoned cases too, so their Cancelado comes from giving
        // it up and not from an earlier refusal.
        ASSERT_EQ(pagamentos.size(), 1u);
        EXPECT_EQ(vendas(), 1) << "no sale is split off";
        EXPECT_EQ(itens(venda), antes);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QString::fromLatin1(c.paga ? "F" : "A"));
        // After an abandoned payment the table is still being visited and has to be left before
        // the next case can enter it.
        if (!c.paga) {
            ASSERT_TRUE(mesa->SairMesa());
        }
    }
}

TEST_F(FechamentoParcialTeste, NothingChosenOrTheQuestionRefusedKeepsTheLines)
{
    ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("1")}));
    ASSERT_NO_FATAL_FAILURE(abrir());
    prompter->esperarMensagem(QStringLiteral("Não há itens para realizar o fechamento."));
    // Recusado means the closing stopped before any payment was opened; Cancelado is kept for a
    // payment that was opened and given up.
    EXPECT_EQ(fp.Confirmar(), ResultadoFp::Recusado);
    // Two people on a single item leave half of it on the table, so the question is the one for a
    // partial closing.
    ASSERT_TRUE(fp.DefinirNumero(0, 2));
    prompter->responder(false, QStringLiteral("Confirma fechamento parcial da mesa?"));
    EXPECT_EQ(fp.Confirmar(), ResultadoFp::Recusado);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(fp.Linhas()[0].QTDEEDIT, 2);
    EXPECT_TRUE(pagamentos.empty());
    EXPECT_EQ(vendas(), 1);
    ASSERT_TRUE(mesa->SairMesa());

    // Only the items go; the sale stays, so the table can still be entered and it is Abrir that
    // refuses. The abrir helper is not used because it asserts success.
    executar("DELETE FROM VENDAITEM");
    ASSERT_NE(mesa->EntrarMesa(1, QStringLiteral("D")), EntradaFp::Recusada);
    prompter->esperarMensagem(QStringLiteral("Não existe produtos para dar baixa."));
    EXPECT_FALSE(fp.Abrir(false, mesa->dDataVenda, mesa->iVEN_CONTROLE, 1));
    ASSERT_TRUE(mesa->SairMesa());
}

TEST_F(FechamentoParcialTeste, AGroupMovesOnlyThroughItsPrincipalAndItsItemsFollow)
{
    // Pão, café + café (a combination), pão with a café as its guided option.
    ASSERT_NO_FATAL_FAILURE(mesaAberta({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"),
                                        QStringLiteral("2")}));
    // Launches are numbered from 1 in order, so items 2 and 3 become one combination and item 5
    // hangs on item 4.
    executar("UPDATE VENDAITEM SET VIT_COMBINADO = 1 WHERE VIT_NUMLANCTO IN (2, 3)");
    executar("UPDATE VENDAITEM SET VIT_NUMLANCTOPRINCIPAL = 4 WHERE VIT_NUMLANCTO = 5");
    ASSERT_NO_FATAL_FAILURE(abrir());
    QStringList linhas;
    for (int i = 0; i < int(fp.Linhas().size()); ++i) {
        const Fp::Linha &l = fp.Linhas()[size_t(i)];
        linhas << QStringLiteral("%1:%2:%3:%4").arg(l.VIT_NUMLANCTO).arg(fp.Editavel(i) ? "E" : "-").arg(l.VLR_TOTAL.toString()).arg(l.PRO_CODIGO);
    }
    // A plain line shows item number 0, while lines of a group keep their own. The principal
    // carries the group's whole value (6.00 + 6.00 and 5.50 + 6.00) and its items show 0, so the
    // total counts nothing twice.
    EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(), "0:E:5.5:1|2:E:12:2|3:-:0:2|4:E:11.5:1|5:-:0:2")
        << "item:editable:group value:product";
    // These are positions in the lines, not item numbers: 1 and 3 are items 2 and 4, each followed
    // directly by its group's item.
    for (int principal : {1, 3}) {
        fp.DefinirTipo(principal, Fp::PorPessoas);
        ASSERT_TRUE(fp.DefinirNumero(principal, 1));
        EXPECT_EQ(fp.Linhas()[size_t(principal + 1)].QTDEEDIT, 1) << "the group's item follows its principal";
    }
    EXPECT_EQ(fp.Total(), Currency::fromString(QStringLiteral("23.5")));
    prompter->responder(true, QStringLiteral("Confirma fechamento parcial da mesa?"));
    ASSERT_EQ(fp.Confirmar(), ResultadoFp::Parcial) << prompter->textos().join('|').toStdString();
    const int parte = outraVenda();
    EXPECT_EQ(itens(parte), QStringLiteral("1:2:1.000:1|2:2:1.000:2|3:1:1.000:3|4:2:1.000:4"));
    // In the table the option pointed at item 4. In the new sale 4 is the option itself, so a
    // number copied unchanged would make it its own principal.
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 4", {{"V", parte}}).asInteger(), 3)
        << "the option points at its principal's new number";
    EXPECT_EQ(itens(venda), QStringLiteral("1:1:1.000:1"));
}

} // namespace

// What stays on a billed table owes its share of the bill's service charge, rounded once.
TEST(ServicoRestante, TheRestOwesItsShareOfTheBilledServiceCharge)
{
    struct Caso
    {
        // The result is service x rest / bill, as in 1,10 x 5,50 / 11,00 = 0,55. A bill of zero
        // has to give zero instead of a division.
        const char *servico, *conferido, *restante, *esperado;
    } casos[] = {
        {"1,10", "11,00", "5,50", "0,55"},   // half of the table left
        {"1,00", "3,00", "1,00", "0,33"},    // a third, rounded down
        {"2,00", "3,00", "2,00", "1,33"},    // two thirds
        {"0,05", "3,00", "1,50", "0,03"},    // half a cent rounds up
        {"1,10", "11,00", "11,00", "1,10"},  // nothing left the table
        {"0,00", "11,00", "5,50", "0,00"},   // no service on the bill
        {"1,10", "11,00", "0,00", "0,00"},   // nothing left
        {"1,10", "0,00", "5,50", "0,00"},    // no bill worth anything
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ServicoRestante(Currency::fromString(QString::fromLatin1(c.servico)), Currency::fromString(QString::fromLatin1(c.conferido)),
                                  Currency::fromString(QString::fromLatin1(c.restante))),
                  Currency::fromString(QString::fromLatin1(c.esperado)))
            << c.servico << " " << c.conferido << " " << c.restante;
}
