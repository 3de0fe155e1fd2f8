// The manual sale data module on a real database: a note is stored whole when paid or not at all,
// its number is taken once per store, and the checks the screens lean on.
#include "ManualTeste.h"

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Counts manual notes of every day, terminal and situation, so the exact counts expected below
// hold only if no such note was in the database when the test began.
const QString kVendasManuais = QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 5");
}

// Adds nothing to the shared fixture, which supplies nota, lancar, ler and the other helpers; the
// class name only gives these tests a suite of their own.
class VendaManualTeste : public ManualTeste
{
};

TEST_F(VendaManualTeste, NotaPagaGravaVendaTipoCincoComSuaLinhaEItensNumaTransacao)
{
    // The sale must turn this -1 into a null VEN_CRZ instead of storing the number, as the isNull
    // check further down shows.
    md->iVEN_CRZ = -1;
    nota(4711, QStringLiteral("U"), QStringLiteral("2"), 2);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("18,00")));
    ASSERT_TRUE(lancar(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("FF")));
    EXPECT_EQ(man->vTotBruto, Currency::fromString(QStringLiteral("17")));
    // Nothing of the note reaches the database before it is paid.
    EXPECT_EQ(contar(kVendasManuais), 0);
    // Read while the note is still open, so the queries below do not depend on what the module
    // keeps in this field after closing.
    const int venda = man->iVEN_CONTROLE;

    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D")));

    // A sale is looked up by its control number together with the cash date, so both go into each
    // query.
    const SqlParams chave{{"V", venda}, {"D", md->dCAI_DATA}};
    EXPECT_EQ(ler("SELECT VEN_TIPOVENDA FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).asInteger(), 5);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).asString(), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).asString(), QStringLiteral("N"));
    EXPECT_TRUE(ler("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).isNull());
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).asCurrency(),
              Currency::fromString(QStringLiteral("17")));
    // Joining with || gives null if any part is null, so this one comparison also proves that all
    // four columns were filled.
    EXPECT_EQ(ler("SELECT VMA_NUMERO || '/' || VMA_SERIE || '/' || VMA_SUBSERIE || '/' || VMA_TIPOVENDA FROM VENDAMANUAL "
                  "WHERE VEN_CONTROLE = :V AND CAI_DATA = :D",
                  chave)
                  .asString(),
              QStringLiteral("4711/U/2/2"));
    // The emission date is stored apart from the cash date: for a cash date of the 10th this row
    // must hold the 9th.
    EXPECT_EQ(ler("SELECT VMA_DTEMISSAO FROM VENDAMANUAL WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", chave).asDate(),
              md->dCAI_DATA.addDays(-1));
    // LIST promises no order by itself, so the inner select sorts by launch number first. The
    // rates must come back as typed, in the order of the two launches.
    EXPECT_EQ(ler("SELECT LIST(VIT_ALIQUOTA, '|') FROM (SELECT VIT_ALIQUOTA FROM VENDAITEM WHERE VEN_CONTROLE = :V AND "
                  "CAI_DATA = :D ORDER BY VIT_NUMLANCTO)",
                  chave)
                  .asString(),
              QStringLiteral("18,00|FF"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND CAI_DATA = :D AND VIT_CF = 'N'", chave), 2);
}

TEST_F(VendaManualTeste, FalhaAoGravarNaoDeixaNadaEAvisaOOperador)
{
    // Only the number is given; the fixture's defaults are series 1 and sub-series A, the same key
    // the other terminal's note takes below.
    nota(900);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    // Another terminal stores the same note meanwhile: the store's key refuses the second one.
    notaGravada(77, md->dCAI_DATA, 4, 900, QStringLiteral("1"), QStringLiteral("A"));
    prompter->esperarMensagem(QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. "
                                             "Lance-a novamente."));
    prompter->permitirMensagem(QStringLiteral("Registro duplicado."));
    EXPECT_FALSE(man->FinalizarVenda(QStringLiteral("D")));
    EXPECT_EQ(contar(kVendasManuais), 1); // only the other terminal's
    // Sale 77 belongs to the other terminal. The refused note had one item, and that must be gone
    // along with its header, whichever of the two was written first.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE <> 77"), 0);
}

TEST_F(VendaManualTeste, NumeroJaGravadoEmQualquerSituacaoDiaOuTerminalERecusado)
{
    // Note 10 differs from the current session in everything but its key: twenty days old, from
    // terminal 4 and cancelled. It must still block its number.
    notaGravada(50, md->dCAI_DATA.addDays(-20), 4, 10, QStringLiteral("1"), QStringLiteral("A"), "C");
    // The sub-series is a null QString here, while the case below asks with an empty one; both
    // must lead to the same stored note.
    notaGravada(51, md->dCAI_DATA, 3, 11, QStringLiteral("1"), QString(), "F");
    // The key is number, series and sub-series together. Note 10 1/A is taken, but changing only
    // the sub-series to B or only the series to 2 makes it free again.
    const struct {
        int numero;
        const char *serie, *subserie;
        bool livre;
    } casos[] = {{10, "1", "A", false}, {10, "1", "B", true}, {10, "2", "A", true}, {11, "1", "", false}, {12, "1", "A", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        if (!c.livre)
            prompter->esperarMensagem(QStringLiteral("Nota já lançada. Não é possível alterá-la."));
        EXPECT_EQ(man->ConsVendaManual(c.numero, QString::fromLatin1(c.serie), QString::fromLatin1(c.subserie)), c.livre);
        // Checked inside the loop, so a message that did not come is reported under the case that
        // should have raised it.
        prompter->verificarPendentes();
    }
}

TEST_F(VendaManualTeste, NotaGravadaPorOutroPdvEnquantoEraDigitadaNaoAbre)
{
    notaGravada(60, md->dCAI_DATA, 4, 321, QStringLiteral("1"), QStringLiteral("A"));
    nota(321);
    prompter->esperarMensagem(QStringLiteral("Essa NF está sendo lançada pelo PDV 4."));
    // The test does not call ConsVendaManual first, so the refusal has to come from opening the
    // note, with a text that names the terminal holding the number.
    EXPECT_FALSE(man->NovaVenda(QStringLiteral("D"), md->dCAI_DATA));
    // A refused opening must leave nothing half open: neither the module's flag, nor work on the
    // main database, nor a sale in the data sets.
    EXPECT_FALSE(man->bVendaAberta);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_FALSE(MDVenda->VendaAberta());
}

TEST_F(VendaManualTeste, ItemQueArredondaAZeroNaoAvancaONumeroFiscal)
{
    nota(5);
    ASSERT_TRUE(man->NovaVenda(QStringLiteral("D"), md->dCAI_DATA));
    // The item's fields are set by hand and InserirItem is called directly, which lets the test
    // choose prices that round to zero.
    man->iPRO_CODIGO = 1;
    man->sPRO_DESCRICAO = QStringLiteral("Brinde");
    man->sALI_FISCAL = QStringLiteral("II");
    // Price times quantity decides: 0.004 x 1 rounds to 0.00, so the item gets fiscal number 0 and
    // the counter stays at 1. 5.5 x 2 = 11.00 takes number 1 and moves it to 2. 0 x 3 takes none,
    // and 0.02 x 0.5 = 0.01 is just enough to take number 2.
    const struct {
        const char *preco, *qtde;
        int fiscal;         // the item's fiscal number
        int proximoFiscal;  // the counter afterwards
    } casos[] = {{"0.004", "1", 0, 1}, {"5.5", "2", 1, 2}, {"0", "3", 0, 2}, {"0.02", "0.5", 2, 3}};
    int numero = 1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.preco);
        man->vPNI_VALOR = Currency::fromString(QString::fromLatin1(c.preco));
        ASSERT_TRUE(man->InserirItem(QStringLiteral("D"), Currency::fromString(QString::fromLatin1(c.qtde))));
        EXPECT_EQ(MDVenda->cdsVendaItem.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger(), c.fiscal);
        EXPECT_EQ(man->iVIT_NUMLANCTOF, c.proximoFiscal);
        // The plain launch number advances for every item, zero or not, so it runs from 1 to 5
        // over the four cases while the fiscal counter only reaches 3.
        EXPECT_EQ(man->iVIT_NUMLANCTO, ++numero);
    }
    // The total adds rounded items: 0.00 + 11.00 + 0.00 + 0.01. Adding the raw products would give
    // 11.014.
    EXPECT_EQ(man->vTotBruto, Currency::fromString(QStringLiteral("11.01")));
}

TEST_F(VendaManualTeste, NotaSemItensFechaZeradaPresaAoCupom)
{
    nota(77);
    // The coupon's serial and number are set before the note opens and must reach the stored
    // header unchanged, leading zeros included.
    man->sVEN_NUMSERIE = QStringLiteral("BE0001");
    man->sVEN_COO = QStringLiteral("000123");
    ASSERT_TRUE(man->NovaVenda(QStringLiteral("D"), md->dCAI_DATA));
    const int venda = man->iVEN_CONTROLE;
    prompter->esperarMensagem(QStringLiteral("NF finalizada com sucesso."));
    ASSERT_TRUE(man->FinalizarVendaZerada(QStringLiteral("D")));
    const SqlParams chave{{"V", venda}, {"D", md->dCAI_DATA}};
    // The total must be a real zero: a null one would make the whole joined text null. The amount
    // appears with four decimals when turned into text.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO || '/' || VEN_NUMSERIE || '/' || VEN_COO || '/' || VEN_VLRTOTAL FROM VENDA WHERE "
                  "VEN_CONTROLE = :V AND CAI_DATA = :D",
                  chave)
                  .asString(),
              QStringLiteral("F/BE0001/000123/0.0000"));
    // A note without items still gets its manual row, and so uses up its number.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAMANUAL WHERE VEN_CONTROLE = :V AND CAI_DATA = :D AND VMA_NUMERO = 77", chave), 1);
    EXPECT_FALSE(man->bVendaAberta);
}

TEST_F(VendaManualTeste, CancelarNotaGravaCanceladaEONumeroNaoVoltaALivre)
{
    nota(88);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    const int venda = man->iVEN_CONTROLE;
    // A refusal at the question must leave the note open, which is also what allows the second
    // attempt below to cancel it.
    prompter->responder(false, QStringLiteral("Deseja cancelar a NF?"));
    EXPECT_FALSE(man->CancelarVendaManual(QStringLiteral("D")));
    EXPECT_TRUE(man->bVendaAberta);
    prompter->responder(true, QStringLiteral("Deseja cancelar a NF?"));
    ASSERT_TRUE(man->CancelarVendaManual(QStringLiteral("D")));
    EXPECT_FALSE(man->bVendaAberta);
    // Cancelling writes the open note to the database with situation C instead of just dropping
    // it; that row is what keeps number 88 taken.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V AND CAI_DATA = :D", {{"V", venda}, {"D", md->dCAI_DATA}})
                  .asString(),
              QStringLiteral("C"));
    prompter->esperarMensagem(QStringLiteral("Nota já lançada. Não é possível alterá-la."));
    EXPECT_FALSE(man->ConsVendaManual(88, QStringLiteral("1"), QStringLiteral("A")));
}

TEST_F(VendaManualTeste, TipoDeVendaAlteradoVaiParaANotaEOsItens)
{
    executar("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_DESCRICAOPRODUCAO, TPV_ATIVO, TPV_CODIGOFC) VALUES "
             "(1, 31, 'NF Delivery', 'S', 5)");
    // The note opens with type 1, so the change to 2 below is a real one.
    nota(99, QStringLiteral("1"), QStringLiteral("A"), 1);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    man->AlterarTipoVenda(2);
    EXPECT_TRUE(man->bVendaAlterada);
    // The note is still open, so the change is read from the data sets and not from the tables.
    EXPECT_EQ(MDVenda->cdsVendaManual.FieldByName(QStringLiteral("VMA_TIPOVENDA")).asInteger(), 2);
    // The expected value comes from the module's own look-up, so the test requires header and item
    // to agree with it rather than with a fixed code.
    const qint64 site = MDVenda->ObterTipoVendaSite(5, 2);
    EXPECT_EQ(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_TIPOVENDASITE")).asInteger(), site);
    EXPECT_EQ(MDVenda->cdsVendaItem.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger(), site);
}

TEST_F(VendaManualTeste, CupomDaPropriaNotaNaoContaComoVinculadoADeOutroDia)
{
    // Three stored coupons: 000123 on today's note 500, 000200 on note 501 from three days ago,
    // and 000300 on a note cancelled today.
    notaGravada(70, md->dCAI_DATA, 3, 500, QStringLiteral("1"), QStringLiteral("A"), "F", QStringLiteral("BE01"), QStringLiteral("000123"));
    notaGravada(71, md->dCAI_DATA.addDays(-3), 3, 501, QStringLiteral("1"), QStringLiteral("A"), "F", QStringLiteral("BE01"),
                QStringLiteral("000200"));
    notaGravada(72, md->dCAI_DATA, 3, 502, QStringLiteral("1"), QStringLiteral("A"), "C", QStringLiteral("BE01"), QStringLiteral("000300"));
    // This is the number of the note in hand. Coupon 123 is stored under this same note, so it
    // does not count as linked elsewhere.
    man->iVMA_NUMERO = 500;
    EXPECT_FALSE(man->CupomVinculadoNF(QStringLiteral("BE01"), QStringLiteral("123"), true));
    prompter->esperarMensagem(QStringLiteral("Cupom Fiscal já vinculado a outra Nota."));
    man->iVMA_NUMERO = 501;
    // With 501 in hand the same coupon now belongs to another note. It is asked for as 123 and
    // found as 000123, so the padding must not matter.
    EXPECT_TRUE(man->CupomVinculadoNF(QStringLiteral("BE01"), QStringLiteral("123"), true));
    // The stored row carries number 501, the same as the note in hand, yet it still counts as
    // linked: the exemption for the own note does not reach a row of another day.
    EXPECT_TRUE(man->CupomVinculadoNF(QStringLiteral("BE01"), QStringLiteral("200"), false)); // earlier day
    EXPECT_FALSE(man->CupomVinculadoNF(QStringLiteral("BE01"), QStringLiteral("300"), true)); // a cancelled note holds nothing
}

TEST_F(VendaManualTeste, NotaPagaApareceNoResumoDeNfManualDoFechamento)
{
    nota(1234, QStringLiteral("1"), QStringLiteral("A"), 2);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2")));
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D")));
    const QString arquivo = pasta.filePath(QStringLiteral("FECHATO.TXT"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    (void)Untfuncoes::ImprimirFechato({.LOJ_CODIGO = 1, .PDV_CODIGO = md->iPDV_CODIGO, .CAI_DATA = md->dCAI_DATA,
                                       .CAI_ABERTURA = md->iCAI_ABERTURA, .TipoSaida = QStringLiteral("V"), .Arquivo = arquivo,
                                       .Largura = 48});
    // The report's return value is dropped, so the test judges only by the file it leaves.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype i = texto.indexOf(QStringLiteral("RESUMO DE NF. MANUAL"));
    ASSERT_GE(i, 0) << texto.toStdString();
    // Limits the search to the start of this section, so the same words further on cannot satisfy
    // the checks. At 48 columns plus a line break, 600 characters are about twelve full lines.
    const QString resumo = texto.mid(i, 600);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Venda Delivery"))) << resumo.toStdString();
    // The pattern leaves the number of filler dots and spaces open, so only the label and the
    // amount are fixed.
    EXPECT_TRUE(resumo.contains(QRegularExpression(QStringLiteral("Fat. Bruto\\.+: +17,00")))) << resumo.toStdString();
    // The note was of the delivery type, so the summary must not list a sale type that sold
    // nothing.
    EXPECT_FALSE(resumo.contains(QStringLiteral("Venda Balcao"))) << resumo.toStdString();
}

// The audit total takes a note when it is stored paid; a note cancelled while still open was never
// in it, so the cancellation leaves the total as it was.
TEST_F(VendaManualTeste, NotaAbertaCanceladaNaoMexeNoTotalDaAuditoria)
{
    Currency antes, depois;
    // The total for the day need not be zero at the start, so the test compares before and after
    // instead of expecting a fixed value.
    MDLogs->LerValorAuditoria(md->dCAI_DATA, antes);
    nota(950);
    ASSERT_TRUE(lancar(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("18,00")));
    prompter->responder(true, QStringLiteral("Deseja cancelar a NF?"));
    ASSERT_TRUE(man->CancelarVendaManual(QStringLiteral("D")));
    MDLogs->LerValorAuditoria(md->dCAI_DATA, depois);
    EXPECT_EQ(depois, antes);
}

// The promotional coupons typed for a manual note: when the programme takes manual notes, opening
// the note launches each coupon's option product into it (a coupon without one adds nothing) and
// hands the coupons to the open note by its number, once.
TEST_F(VendaManualTeste, CuponsPromocionaisLancamSeusProdutosNaNotaQueAbre)
{
    auto &g = TmdManual::ganchos();
    // The hooks are reached by reference and outlive this test, so copies of the three it replaces
    // are kept to be put back at the end.
    const auto antes = std::tuple(g.UtilizaProgramaFidelidade, g.ProdutosCupons, g.TransferirCupons);
    // One coupon brings product 2; the 0 stands for a coupon without an option product.
    QList<int> cupons{2, 0};
    QList<std::pair<bool, int>> entregues;
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 5 && !automatico; };
    g.ProdutosCupons = [&cupons] { return cupons; };
    // Emptying the list imitates coupons that have been used, so a second launch finds none.
    g.TransferirCupons = [&](bool aberta, int controle) {
        entregues.append({aberta, controle});
        cupons.clear();
    };
    nota(4712);
    ASSERT_TRUE(man->NovaVenda(QStringLiteral("D"), md->dCAI_DATA));
    // One hand-over is expected for the whole note, not one per coupon, and it must come while the
    // note is open and already has its number.
    const QList<std::pair<bool, int>> esperado{{true, man->iVEN_CONTROLE}};
    EXPECT_EQ(entregues, esperado);
    // The coupons handed over, nothing is left to launch a second time.
    EXPECT_FALSE(man->LanctoItemProgFidelidade(QStringLiteral("D")));
    EXPECT_EQ(entregues, esperado);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(man->FinalizarVenda(QStringLiteral("D")));
    const QStringList itens = itensGravados(esperado[0].second);
    // Two rows: product 2 from the coupon and product 1 typed afterwards. The coupon with 0 left
    // none.
    ASSERT_EQ(itens.size(), 2) << itens.join(QLatin1Char(' ')).toStdString();
    // The coupon's product was launched on opening, so it comes before the typed item.
    EXPECT_TRUE(itens.first().startsWith(QStringLiteral("2/"))) << itens.join(QLatin1Char(' ')).toStdString();
    // The replacement functions hold references to this test's local variables, so they must not
    // stay in the shared hooks once it returns.
    std::tie(g.UtilizaProgramaFidelidade, g.ProdutosCupons, g.TransferirCupons) = antes;
}

// Each launch of a note stores the ticket split flag and the promotion its look-up returned.
TEST_F(VendaManualTeste, CadaItemGuardaOQueAConsultaDoProdutoDevolveu)
{
    nota(4712);
    // The shared check gets two functions: one launches product 1, the other closes the note and
    // returns its control number, or 0 if closing failed.
    conferirLancamentosDoProduto1([&] { return lancar(QStringLiteral("1")); },
                                  [&] {
                                      // Taken before closing, for the same reason as in the first
                                      // test.
                                      const int venda = man->iVEN_CONTROLE;
                                      return man->FinalizarVenda(QStringLiteral("D")) ? venda : 0;
                                  });
}
