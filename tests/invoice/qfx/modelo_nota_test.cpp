// The invoice document model: money rounded as assigned, tax-situation codes, the lists, the
// answer's clearing, payment codes and the access key's check digit.
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/Untnfce.h"

#include <gtest/gtest.h>

using namespace Nfce;

namespace {

// Checks the invoice model and the access key purely in memory: each test builds its own objects,
// so none depends on another having run first. Expected amounts come through this helper, which
// parses the text straight into the fixed-point type; no binary fraction can blur a case such as
// 10.006. A text that does not parse fails the expectation with that text as its message, but the
// test goes on.
Currency dinheiro(const char *texto)
{
    bool ok = false;
    const Currency c = Currency::fromString(QString::fromLatin1(texto), &ok);
    EXPECT_TRUE(ok) << texto;
    return c;
}

} // namespace

TEST(ModeloNota, DinheiroArredondaAoAtribuir)
{
    // The number of places belongs to the field, not to the value given. vProd and vDesc keep two,
    // while qCom and vBC_PIS keep four, so 3.1416 comes back whole although the field's name
    // starts like the two-place ones.
    TProdutos p;
    p.vProd = dinheiro("10.006");
    EXPECT_EQ(p.vProd.valor(), dinheiro("10.01"));
    // Rounding is done in one step from the full value: 2.3449 gives 2.34. Going place by place
    // would pass through 2.345 and end at 2.35.
    p.vProd = dinheiro("2.3449");
    EXPECT_EQ(p.vProd.valor(), dinheiro("2.34"));
    p.vDesc = dinheiro("-0.005"); // halves away from zero on the magnitude
    EXPECT_EQ(p.vDesc.valor(), dinheiro("-0.01"));
    p.qCom = dinheiro("1.2345");
    EXPECT_EQ(p.qCom.valor(), dinheiro("1.2345"));
    p.vBC_PIS = dinheiro("3.1416");
    EXPECT_EQ(p.vBC_PIS.valor(), dinheiro("3.1416"));
    // A double goes through the fixed-point type first.
    TNota n;
    n.vNF = 10.006;
    EXPECT_EQ(n.vNF.valor(), dinheiro("10.01"));
}

TEST(ModeloNota, CodigoDeDoisDigitos)
{
    struct Caso { const char *entrada; const char *guardado; };
    // One digit gains a leading zero, a three-digit code such as 102 stays as it is, and blanks
    // around the code are dropped before it is stored.
    const Caso casos[] = {{"5", "05"}, {"1", "01"}, {"0", "00"}, {"102", "102"}, {" 60 ", "60"}};
    for (const Caso &c : casos) {
        TProdutos p;
        ASSERT_TRUE(p.CST_PIS.atribuir(QString::fromLatin1(c.entrada))) << c.entrada;
        EXPECT_EQ(p.CST_PIS.texto(), QString::fromLatin1(c.guardado)) << c.entrada;
    }
    // A refused code returns false and leaves the stored one alone: after "7" is kept as "07",
    // neither "x1" nor a null string changes it.
    TProdutos p;
    ASSERT_TRUE(p.CST_COF.atribuir(QStringLiteral("7")));
    EXPECT_FALSE(p.CST_COF.atribuir(QStringLiteral("x1")));
    EXPECT_FALSE(p.CST_COF.atribuir(QString()));
    EXPECT_EQ(p.CST_COF.texto(), QStringLiteral("07"));
}

TEST(ModeloNota, ValoresIniciaisMarcamAusencia)
{
    // Absence has several marks: the text "null", -1 for numbers, and pRedBC's own ausente(). The
    // same name can differ by type, as numerocaixa starts at 0 in TNota and at -1 in TCancela, so
    // code that tests for absence must use the mark of that very field.
    const TNota n;
    EXPECT_EQ(n.IDCONS, QStringLiteral("null"));
    EXPECT_EQ(n.Protocolo, QStringLiteral("null"));
    EXPECT_EQ(n.cMun, -1);
    EXPECT_EQ(n.cPais, -1);
    EXPECT_EQ(n.fone, -1);
    EXPECT_EQ(n.numerocaixa, 0);
    EXPECT_TRUE(n.DevolveXml);
    EXPECT_FALSE(n.GeraDanfe);
    EXPECT_TRUE(n.InfCpl.isEmpty());
    const TProdutos p;
    EXPECT_EQ(p.EXTIPI, -1);
    EXPECT_TRUE(p.pRedBC.ausente());
    EXPECT_EQ(p.motDesICMS, -1);
    EXPECT_EQ(p.CEST, QStringLiteral("null"));
    const TCancela c;
    EXPECT_EQ(c.numerocaixa, -1);
    EXPECT_EQ(c.CNPJDest, QStringLiteral("null"));
}

TEST(ModeloNota, ListasGuardamAOrdemEDevolvemNadaAlemDoFim)
{
    // Positions count from 0 while nItem here counts from 1, so position 2 holds item 3. A
    // position equal to the count, or a negative one, gives nullptr instead of failing.
    TNotaFiscal nf;
    EXPECT_EQ(nf.ObterProduto(0), nullptr);
    for (int i = 1; i <= 3; ++i) {
        // The list takes ownership through the moved pointer; from then on the item is reached by
        // the returned reference or by ObterProduto.
        auto p = std::make_unique<TProdutos>();
        p->nItem = i;
        TProdutos &guardado = nf.NovoProduto(std::move(p));
        EXPECT_EQ(guardado.nItem, i);
        EXPECT_EQ(nf.ProdutosCount(), i);
    }
    ASSERT_NE(nf.ObterProduto(2), nullptr);
    EXPECT_EQ(nf.ObterProduto(2)->nItem, 3);
    EXPECT_EQ(nf.ObterProduto(nf.ProdutosCount()), nullptr);
    EXPECT_EQ(nf.ObterProduto(-1), nullptr);

    TProdutos &p = *nf.ObterProduto(0);
    // NovaObsFisco adds an entry and returns a reference to it, so the field is set on the stored
    // entry itself. Every call adds one more, which is why two calls count two.
    p.NovaObsFisco().xCampoDet = QStringLiteral("A");
    p.NovaObsFisco().xCampoDet = QStringLiteral("B");
    EXPECT_EQ(p.ObsFiscoCount(), 2);
    EXPECT_EQ(p.ObterObsFisco(1)->xCampoDet, QStringLiteral("B"));
    EXPECT_EQ(p.ObterObsFisco(2), nullptr);

    TFormaPagtos &pg = nf.NovaFormaPagto();
    pg.tPag = TTipoPagamento::tpCredito;
    // The card data is written through one reference and read back below through ObterFormaPagto,
    // so PagtoCartao must give access to the entry's own data and not to a copy.
    pg.PagtoCartao().cAut = QStringLiteral("123");
    EXPECT_EQ(nf.FormaPagtosCount(), 1);
    EXPECT_EQ(nf.ObterFormaPagto(0)->PagtoCartao().cAut, QStringLiteral("123"));
    EXPECT_EQ(nf.ObterFormaPagto(1), nullptr);
}

TEST(ModeloNota, LimparApagaSoOsCamposDeCadaResposta)
{
    TRetorno r;
    // Every visited field gets the same mark first, so that the two lists below can tell a field
    // that was cleared from one that was kept. A kept field that visitar did not reach would lack
    // the "x" and fail.
    r.visitar([](const char *, QString &campo) { campo = QStringLiteral("x"); });
    r.Limpar();
    for (QString *limpo : {&r.ID, &r.chNFe, &r.dhRetorno, &r.nProt, &r.cStat, &r.xMotivo, &r.xUrlDanfe, &r.Danfe,
                           &r.XmlCompactado})
        EXPECT_TRUE(limpo->isEmpty());
    // Session, SAT and last-document data outlive Limpar, so a caller must not take them as
    // belonging to the newest answer just because Limpar ran.
    for (QString *mantido : {&r.numerosessao, &r.CCCC, &r.Cod, &r.mensagemSEFAZ, &r.valorTotalCFe, &r.nCFe,
                             &r.nSerieSAT, &r.sCPF_Destinatario, &r.UltimoDocumento})
        EXPECT_EQ(*mantido, QStringLiteral("x"));
}

TEST(ModeloNota, CodigoDePagamento)
{
    struct Caso { int codigo; TTipoPagamento tipo; };
    const Caso casos[] = {{1, TTipoPagamento::tpDinheiro},     {2, TTipoPagamento::tpCheque},
                          {3, TTipoPagamento::tpCredito},      {4, TTipoPagamento::tpDebito},
                          {5, TTipoPagamento::tpLoja},         {10, TTipoPagamento::tpAlimentacao},
                          {11, TTipoPagamento::tpRefeicao},    {12, TTipoPagamento::tpPresente},
                          {13, TTipoPagamento::tpCombustivel}, {99, TTipoPagamento::tpOutros}};
    for (const Caso &c : casos) {
        // The variable starts with a type other than the expected one; otherwise a conversion that
        // returned true without writing anything would pass, as code 99 would with tpOutros
        // already in place.
        TTipoPagamento t = TTipoPagamento::tpOutros;
        if (c.tipo == TTipoPagamento::tpOutros)
            t = TTipoPagamento::tpDinheiro;
        ASSERT_TRUE(IntToTipoPagamento(c.codigo, t)) << c.codigo;
        EXPECT_EQ(t, c.tipo) << c.codigo;
    }
    // Codes in the gaps and just outside the range are refused, and the caller's variable keeps
    // what it had.
    for (int invalido : {0, 6, 9, 14, 98, 100, -1}) {
        TTipoPagamento t = TTipoPagamento::tpCheque;
        EXPECT_FALSE(IntToTipoPagamento(invalido, t)) << invalido;
        EXPECT_EQ(t, TTipoPagamento::tpCheque);
    }
}

// Keys worked out by hand from the fields by the modulo-11 rule, among them both remainders that
// give a check digit of 0 (remainder 0 and remainder 1).
TEST(ChaveAcesso, DigitoVerificadorDeChavesConhecidas)
{
    struct Caso { CamposChaveAcesso campos; const char *chave; };
    // The first 43 digits are state, two-digit year, month, CNPJ, model, series, number, emission
    // type and code, each padded with zeros. Weights 2 to 9 repeat from the right. The first key
    // sums to 568, remainder 7, digit 11 - 7 = 4. Code 10203042 gives 572, remainder 0, and
    // 10203048 gives 584, remainder 1: both digits are 0. Code 10203043 gives 574, remainder 2,
    // digit 9.
    const Caso casos[] = {
        {{35, 2026, 12, "12.345.678/0001-95", 65, 1, 1234, 1, 10203040}, "35261212345678000195650010000012341102030404"},
        {{41, 2024, 1, "00000000000191", 65, 0, 1, 1, 0}, "41240100000000000191650000000000011000000003"},
        {{53, 25, 7, "11222333000181", 59, 999, 999999999, 9, 99999999}, "53250711222333000181599999999999999999999990"},
        {{33, 2026, 3, "04252011000110", 65, 2, 87654321, 1, 55512345}, "33260304252011000110650020876543211555123457"},
        {{31, 2023, 11, "60701190000104", 55, 10, 42, 9, 31415926}, "31231160701190000104550100000000429314159262"},
        {{43, 2026, 9, "33000167000101", 65, 1, 120, 1, 77777777}, "43260933000167000101650010000001201777777778"},
        {{35, 2026, 12, "12345678000195", 65, 1, 1234, 1, 10203042}, "35261212345678000195650010000012341102030420"},
        {{35, 2026, 12, "12345678000195", 65, 1, 1234, 1, 10203048}, "35261212345678000195650010000012341102030480"},
        {{35, 2026, 12, "12345678000195", 65, 1, 1234, 1, 10203043}, "35261212345678000195650010000012341102030439"},
    };
    for (const Caso &c : casos) {
        const ChaveAcesso k = MontarChaveAcesso(c.campos);
        ASSERT_TRUE(k.ok()) << k.erro.toStdString();
        EXPECT_EQ(k.chave, QString::fromLatin1(c.chave));
        EXPECT_TRUE(ChaveAcessoValida(k.chave)) << c.chave;
    }
}

TEST(ChaveAcesso, ChaveAlteradaNaoValida)
{
    const QString boa = QStringLiteral("35261212345678000195650010000012341102030404");
    ASSERT_TRUE(ChaveAcessoValida(boa));
    QString digito = boa;
    digito[43] = QLatin1Char('5');
    EXPECT_FALSE(ChaveAcessoValida(digito));
    QString trocados = boa; // two neighbouring digits swapped
    // These places hold the model, so 65 becomes 56. The weighted sum falls from 568 to 567, which
    // asks for digit 5 where the key still has 4.
    std::swap(trocados[20], trocados[21]);
    EXPECT_FALSE(ChaveAcessoValida(trocados));
    EXPECT_FALSE(ChaveAcessoValida(boa.left(43)));
    EXPECT_FALSE(ChaveAcessoValida(boa + QLatin1Char('0')));
    QString letra = boa;
    // This place lies inside the CNPJ, where a capital letter is allowed, so it is the check digit
    // that refuses the key: A weighs 17 in place of 5, the sum rises by 24 to 592 and the digit
    // would be 2.
    letra[10] = QLatin1Char('A');
    EXPECT_FALSE(ChaveAcessoValida(letra));
    // The digit is worked out from exactly 43 characters; with 42 the function answers -1, which
    // no digit can be.
    EXPECT_EQ(DigitoVerificadorChave(QStringView(boa).left(42)), -1);
}

// A store with an alphanumeric CNPJ: its keys carry upper-case letters in the CNPJ's places (7 to
// 20), each weighing its code less 48 in the check digit; anywhere else a letter is refused.
TEST(ChaveAcesso, ChaveComCnpjAlfanumerico)
{
    struct Caso { const char *chave; bool valida; };
    // In the second key the letters A to E of the CNPJ weigh 17 to 21. The sum is 784, remainder
    // 3, digit 8. With the letters counted as 0 it would be 481, remainder 8, digit 3, the ending
    // of the fourth key.
    const Caso casos[] = {
        {"35261212345678000195650010000012341102030404", true},  // numeric, as before
        {"35260712ABC34501DE35650010000012341102030418", true},  // alphanumeric with its own digit
        {"35260712ABC34501DE35650010000012341102030417", false}, // the same, a wrong digit
        {"35260712ABC34501DE35650010000012341102030413", false}, // the digit a letter-blind sum gives
        // letters outside the CNPJ, each key with the digit the rule would give it
        {"35260712345678000195650010000012341102030A04", false},
        {"35A60712ABC34501DE35650010000012341102030410", false},
        {"35260712ABC34501DE3565001000001234110203041A", false}, // a letter as the check digit
        {"35260712abc34501de35650010000012341102030418", false}, // lower case
        {"35260712ABC34501DE3565001000001234110203041", false},  // 43 characters
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ChaveAcessoValida(QString::fromLatin1(c.chave)), c.valida) << c.chave;

    // the key is made with the CNPJ's letters, typed in any case and with its mask
    const CamposChaveAcesso alfa{35, 2026, 7, "12.abc.345/01de-35", 65, 1, 1234, 1, 10203041};
    const ChaveAcesso k = MontarChaveAcesso(alfa);
    ASSERT_TRUE(k.ok()) << k.erro.toStdString();
    EXPECT_EQ(k.chave, QStringLiteral("35260712ABC34501DE35650010000012341102030418"));
    CamposChaveAcesso letraNoDigito = alfa;
    // Letters are accepted only in the first twelve places of the CNPJ; its last two are check
    // digits and must be numeric.
    letraNoDigito.CNPJ = QStringLiteral("12ABC34501DE3X");
    EXPECT_FALSE(MontarChaveAcesso(letraNoDigito).ok());
}

TEST(ChaveAcesso, CamposForaDaFaixaNaoFazemChave)
{
    const CamposChaveAcesso boa{35, 2026, 12, "12345678000195", 65, 1, 1234, 1, 10203040};
    ASSERT_TRUE(MontarChaveAcesso(boa).ok());
    // Each copy differs from the good set in one field, so a refusal can only come from that
    // field. The limits sit next to values accepted above: series 999 and number 999999999 make a
    // key, 1000 and 1000000000 do not.
    std::vector<CamposChaveAcesso> ruins(8, boa);
    ruins[0].cUF = 5;
    ruins[1].mes = 13;
    ruins[2].CNPJ = QStringLiteral("1234567800019");
    ruins[3].serie = 1000;
    ruins[4].nNF = 0;
    ruins[5].nNF = 1000000000;
    ruins[6].tpEmis = 0;
    ruins[7].cNF = 100000000;
    for (size_t i = 0; i < ruins.size(); ++i) {
        const ChaveAcesso k = MontarChaveAcesso(ruins[i]);
        EXPECT_FALSE(k.ok()) << i;
        EXPECT_TRUE(k.chave.isEmpty()) << i;
    }
}
