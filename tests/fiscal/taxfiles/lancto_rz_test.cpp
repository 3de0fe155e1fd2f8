// The manual Z-reduction entry: the key checks, the checks before saving against the printer's
// neighbouring reductions and the day's sales, the all-or-nothing save and the screen.
#include "../ecf/EcfTeste.h"

#include "cash/ReducaoZPendente.h"
#include "core/TMDIdentity.h"
#include "fiscal/taxfiles/LanctoDadosRZ.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "fiscal/taxfiles/ui/TfrmConsDadosRedZ.h"
#include "fiscal/taxfiles/ui/TfrmLanctoDadosRZ.h"
#include "sale/model/TMD.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace LanctoDadosRZ;

namespace {

// The length matters: ValidarNumSerie accepts 15, 19 or 20 characters, or an empty serial.
const QString kSerie = QStringLiteral("BE0123456789012"); // 15 characters
// The free day between the two stored reductions. Both neighbours exist for it, and CRZ 11 is the
// only number that fits.
const QDate kDia(2026, 12, 2);

// Amounts are given as text so that the cents are exact. Several checks below turn on a single
// cent, such as 5999.99 against 6000.
Currency dinheiro(const char *t)
{
    return Currency::fromString(QLatin1String(t));
}

} // namespace

// The printer's reductions of the 1st (CRZ 10, COO 1-100, GT 5.000,00) and of the 3rd (CRZ 12,
// COO 201-300, GT 7.000,00); on the 2nd it sold items at 18 % and 7 % and one in substitution.
class LanctoRZTeste : public EcfTeste
{
protected:
    // The stored rows form a gap: CRZ 10 before it, CRZ 12 after it, and sales on the day between.
    // chave() and z() describe the reduction that fills the gap exactly, and the tests either save
    // it or spoil one value at a time. Changing a counter or a GT here moves the limits quoted in
    // the expected messages.
    void SetUp() override
    {
        EcfTeste::SetUp();
        md->DefinirBancoLog(db.log());
        // The screen takes the currency symbol for its messages from here, while the direct calls
        // of Validar are given it as an argument.
        MDIdentity->sMOE_SIMBOLO = QStringLiteral("R$");
        // This row links the serial to ECF number 7, which the screen shows when it is opened with
        // the serial alone.
        executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_ECF) VALUES (1, :S, 7)", {{"S", kSerie}});
        // The two flags say not typed and not from a broken printer, so both neighbours count as
        // captured rows.
        reducao(1, QDate(2026, 12, 1), 10, 1, 100, "5000", "'N'", "'N'");
        reducao(2, QDate(2026, 12, 3), 12, 201, 300, "7000", "'N'", "'N'");
        venda(1, "1800", 'F');
        venda(2, "0700", 'F');
        // Substitution is reported through the flag bSubTrib and not in the list of rates.
        venda(3, "FF", 'F');
        venda(4, "1200", 'C'); // cancelled sale: its rate was not sold
        // These hooks are shared by the whole process. Without the reset, the screens registered
        // by one test would still be in place in the next.
        Untsintegra::Ganchos::instancia() = Untsintegra::Ganchos();
        ReducaoZServicos::instancia() = ReducaoZServicos();
    }
    // The hooks are cleared before the base class takes down its environment, so that no
    // registered screen outlives it.
    void TearDown() override
    {
        Untsintegra::Ganchos::instancia() = Untsintegra::Ganchos();
        ReducaoZServicos::instancia() = ReducaoZServicos();
        EcfTeste::TearDown();
    }
    // manual and quebrado are put into the statement as SQL text, so the caller has to include the
    // quotes. The reduction date is the same as the movement date, and the CRO is always 1, which
    // makes a CRO of 2 on the 2nd too high.
    void reducao(int c, const QDate &d, int crz, int cooIni, int cooFim, const char *gt, const char *manual, const char *quebrado,
                 const QString &serie = kSerie)
    {
        executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, "
                                "ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_DATAREDUCAOZ, ARM_HORAREDUCAOZ, ARM_MANUAL, "
                                "ARM_ECFQUEBRADO) VALUES (1, :C, :D, :S, 7, :CI, :CF, :Z, 1, 0, :GT, :D, '23:00:00', %1, %2)")
                     .arg(manual, quebrado),
                 {{"C", c}, {"D", d}, {"S", serie}, {"CI", cooIni}, {"CF", cooFim}, {"Z", crz}, {"GT", dinheiro(gt)}});
    }
    // Each sale has one item that is not cancelled. Whether its rate counts as sold therefore
    // depends only on the state of the sale.
    void venda(int c, const char *aliquota, char situacao)
    {
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_NUMSERIE, VEN_SITUACAO, VEN_CF) "
                                "VALUES (1, :D, :C, :S, '%1', 'S')")
                     .arg(QChar(situacao)),
                 {{"D", kDia}, {"C", c}, {"S", kSerie}});
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_ALIQUOTA, VIT_CANCELADO, VIT_SUBTOTAL) "
                 "VALUES (1, :D, :C, 1, :A, 'N', 10)",
                 {{"D", kDia}, {"C", c}, {"A", QString(aliquota)}});
    }
    // Without arguments this is the one key that is new and valid between the stored neighbours.
    static Chave chave(int crz = 11, const QDate &d = kDia)
    {
        return {7, kSerie, d, crz};
    }
    // The printed Z of the 2nd: gross 1.000,00 = 800,00 at 18 % + 150,00 at 7 % + 50,00 cancelled.
    static Dados z()
    {
        Dados d;
        d.DataReducao = kDia;
        d.HoraReducao = QTime(23, 10, 5);
        // 101 to 200 fills the gap between the COO 100 of the previous reduction and the 201 of
        // the next without a spare number, so moving either end by one outwards breaks a rule.
        d.COOIni = 101;
        d.COOFim = 200;
        d.CRO = 1;
        // The lowest GT allowed: 5.000,00 of the previous reduction plus the gross sale of
        // 1.000,00. One cent less is refused.
        d.GT = dinheiro("6000");
        d.VendaBruta = dinheiro("1000");
        d.Canc = dinheiro("50");
        d.Aliquotas = {{dinheiro("18"), dinheiro("800")}, {dinheiro("7"), dinheiro("150")}};
        return d;
    }
    // The date stays on the 2nd and only the CRZ varies.
    Vizinhos vizinhos(int crz = 11)
    {
        Vizinhos v;
        // EXPECT and not ASSERT, because a fatal check returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(CarregarVizinhos(1, kSerie, kDia, crz, v));
        return v;
    }
    // Gives texts such as 0700=150.00, sorted by rate, so that a test can compare the stored
    // totals in one step whatever order they were written in.
    QStringList totalisadores(qint64 controle)
    {
        QStringList r;
        DataSetPtr ds;
        EXPECT_EQ(MDDatabase->Consultar(QStringLiteral("SELECT ARA_ALIQUOTA, ARA_VALOR FROM ARQMAGA WHERE LOJ_CODIGO = 1 "
                                                       "AND ARM_CONTROLE = :C ORDER BY ARA_ALIQUOTA"),
                                        ds, TMDDatabase::ibtAuxiliar, {{"C", controle}}),
                  TMDDatabase::rsOk);
        // The rate is trimmed so that padding from a fixed-width column could not spoil the
        // comparison.
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName("ARA_ALIQUOTA").asString().trimmed() + "=" + ds->FieldByName("ARA_VALOR").asCurrency().toString(2);
        return r;
    }
};

TEST_F(LanctoRZTeste, TheNeighboursAndTheSoldRatesComeFromThePrinterAndTheDay)
{
    const Vizinhos v = vizinhos();
    ASSERT_TRUE(v.bRedZAnterior);
    ASSERT_TRUE(v.bRedZPosterior);
    EXPECT_EQ(v.RedZAnt.Crz, 10);
    EXPECT_EQ(v.RedZAnt.COOFinal, 100);
    EXPECT_EQ(v.RedZAnt.DataMovimento, QDate(2026, 12, 1));
    EXPECT_EQ(v.RedZPost.Crz, 12);
    EXPECT_EQ(v.RedZPost.COOInicial, 201);
    // Only the previous neighbour carries its movement date; for the next one it stays unset.
    EXPECT_FALSE(v.RedZPost.DataMovimento.isValid());
    // 12 % is absent because it was sold only in the cancelled sale. The entries have the form
    // that CodigoAliquota gives for a rate.
    EXPECT_EQ(v.sAliqVenda, "<0700><1800>");
    EXPECT_TRUE(v.bSubTrib);
    EXPECT_FALSE(v.bIsenta);
    EXPECT_FALSE(v.bNTrib);

    // A typed row nearer than the captured one wins; a typed row whose CRZ the printer also
    // delivered and a broken printer's row do not count.
    reducao(3, QDate(2026, 11, 30), 9, 1, 1, "1", "'S'", "'N'");
    // Same CRZ as the captured reduction of the 1st but with a last COO of 95, so the value read
    // below tells which of the two was taken.
    reducao(4, QDate(2026, 12, 1), 10, 90, 95, "4000", "'S'", "'N'");
    reducao(5, QDate(2026, 12, 2), 11, 1, 1, "1", "'S'", "'S'");
    // Below CRZ 12 there are now the typed 9, both rows of CRZ 10 and the broken printer's 11. The
    // answer has to be the captured 10.
    const Vizinhos w = vizinhos(12);
    ASSERT_TRUE(w.bRedZAnterior);
    EXPECT_EQ(w.RedZAnt.COOFinal, 100); // the captured CRZ 10, not the typed one
    // CRZ 12 itself is stored but is not its own neighbour, and nothing lies above it.
    EXPECT_FALSE(w.bRedZPosterior);
}

TEST_F(LanctoRZTeste, TheKeyIsCheckedAgainstThePrintersOtherReductions)
{
    // With this row the 4th also lies in a gap, between CRZ 12 on the 3rd and CRZ 14 on the 5th.
    reducao(3, QDate(2026, 12, 5), 14, 301, 400, "8000", "'S'", "'N'");
    struct Caso { const char *nome; Chave k; QString erro; bool achou; };
    // On the 2nd the limits are 10 and 12, so both are refused and 11 is new. On the 4th they are
    // 12 and 14: 14 is refused, and 13 is accepted as new since no row holds it yet. CRZ 14 on the
    // 5th is the stored row itself, which is found and not refused.
    const Caso casos[] = {
        {"no number", {0, kSerie, kDia, 11}, "Número do ECF Inválido.", false},
        {"no serial", {7, " ", kDia, 11}, "Número de série / fabricação Inválido.", false},
        {"no date", {7, kSerie, QDate(), 11}, "Data de Movimento inválida.", false},
        {"no CRZ", {7, kSerie, kDia, 0}, "CRZ Inválido.", false},
        {"equal to the previous", chave(10), "CRZ Inválido para esta data e ECF. Verifique.", false},
        {"equal to the next", chave(12), "CRZ Inválido para esta data e ECF. Verifique.", false},
        {"new", chave(11), "", false},
        {"on another date", chave(14, QDate(2026, 12, 4)), "CRZ Inválido para esta data e ECF. Verifique.", false},
        {"registered on another date", chave(13, QDate(2026, 12, 4)), "", false},
        {"same date", chave(14, QDate(2026, 12, 5)), "", true},
    };
    for (const Caso &c : casos) {
        Falha f;
        Existente e;
        // The call returns true for refused keys as well. The refusal is read from the message in
        // Falha, so a caller must look at both.
        ASSERT_TRUE(ConfirmarChave(1, c.k, f, e)) << c.nome;
        EXPECT_EQ(f.Mensagem, c.erro) << c.nome;
        EXPECT_EQ(e.Achou, c.achou) << c.nome;
    }
    Falha f;
    Existente e;
    ASSERT_TRUE(ConfirmarChave(1, chave(14, QDate(2026, 12, 5)), f, e));
    // The row found also tells how it came in, and the screen needs this to choose between
    // altering and only showing it.
    EXPECT_TRUE(e.Manual);
    EXPECT_FALSE(e.Exportado);
    // counters out of order: the CRZ lies between the neighbours but another date holds it
    executar("UPDATE ARQMAGM SET ARM_CRZ = 13, ARM_DATA = '2026-12-06' WHERE ARM_CONTROLE = 3");
    // After the update, CRZ 13 belongs to the 6th, and the 5th now holds 20. Seen from the 4th the
    // limits are 12 and 20, so 13 passes the neighbour check and only the search over other dates
    // can refuse it.
    reducao(4, QDate(2026, 12, 5), 20, 401, 500, "9000", "'N'", "'N'");
    ASSERT_TRUE(ConfirmarChave(1, chave(13, QDate(2026, 12, 4)), f, e));
    EXPECT_EQ(f.Mensagem, "CRZ já registrado para este ECF em outra data (06/12/2026).");
    // The same object still said found from the call before, so this also shows that the result is
    // cleared on each call.
    EXPECT_FALSE(e.Achou);

    // An empty serial passes here; ConfirmarChave is what refuses a blank one.
    for (const char *serie : {"", "123456789012345", "1234567890123456789", "12345678901234567890"})
        EXPECT_TRUE(ValidarNumSerie(serie).ok()) << serie;
    EXPECT_EQ(ValidarNumSerie("1234567890123456").Mensagem, "Número de série Inválido. Deve possuir 15, 19 ou 20 dígitos.");
}

TEST_F(LanctoRZTeste, EachCheckBeforeSavingRefusesWithItsMessage)
{
    const Vizinhos v = vizinhos();
    const Contexto inclusao;
    // Each row changes the valid reduction just enough to break one rule, and campo is the field
    // the failure points to.
    struct Caso { const char *nome; std::function<void(Contexto &, Chave &, Dados &)> mudar; QString erro; Campo campo; };
    // Where a rule concerns another value, the sum is kept intact: 10 in F1 goes with 40 in Canc,
    // so that 800 + 150 + 40 + 10 is still 1.000,00. Dropping Canc leaves 950,00 and gives the
    // gross sale message. The limits against the COO of the neighbours are strict, since 100 and
    // 201 are both refused. A broken printer passes with everything else empty.
    const Caso casos[] = {
        {"valid", [](Contexto &, Chave &, Dados &) {}, "", Campo::Nenhum},
        {"surcharges stay outside the sum", [](Contexto &, Chave &, Dados &d) { d.AT = dinheiro("10"); }, "", Campo::Nenhum},
        {"captured row", [](Contexto &c, Chave &, Dados &) { c.Inclusao = false, c.Manual = false; },
         "Não é permitido alterar dados de Redução Z capturados automaticamente.", Campo::Nenhum},
        {"exported row", [](Contexto &c, Chave &, Dados &) { c.Inclusao = false, c.Exportado = true; },
         "Não é permitido alterar dados de Redução Z que já foram exportados.", Campo::Nenhum},
        {"no number", [](Contexto &, Chave &k, Dados &) { k.ECF = 0; }, "Digite o número do ECF.", Campo::ECF},
        {"broken: nothing else checked", [](Contexto &, Chave &, Dados &d) { d = {}; d.Quebrado = true; }, "", Campo::Nenhum},
        {"no reduction date", [](Contexto &, Chave &, Dados &d) { d.DataReducao = {}; }, "Data da Redução inválida.", Campo::DataReducao},
        {"printed before the movement", [](Contexto &, Chave &, Dados &d) { d.DataReducao = QDate(2026, 12, 1); },
         "Data da Redução deve ser maior ou igual a data do movimento.", Campo::DataReducao},
        {"printed after the next", [](Contexto &, Chave &, Dados &d) { d.DataReducao = QDate(2026, 12, 4); },
         "Data desta Redução Z deve ser menor ou igual a data \rda Redução Z posterior (03/12/2026).", Campo::DataReducao},
        {"no time", [](Contexto &, Chave &, Dados &d) { d.HoraReducao = {}; }, "Hora da Redução inválida.", Campo::HoraReducao},
        {"first COO inside the previous", [](Contexto &, Chave &, Dados &d) { d.COOIni = 100; },
         "COO Inicial desta data deve ser maior que o COO Final \rda Redução Z anterior (100).", Campo::COOIni},
        {"last COO below the first", [](Contexto &, Chave &, Dados &d) { d.COOFim = 150, d.COOIni = 151; },
         "COO final deve ser maior ou igual ao COO inicial.", Campo::COOFim},
        {"last COO inside the next", [](Contexto &, Chave &, Dados &d) { d.COOFim = 201; },
         "COO Final desta data deve ser menor que o COO Inicial \rda Redução Z posterior (201).", Campo::COOFim},
        {"CRO above the next", [](Contexto &, Chave &, Dados &d) { d.CRO = 2; },
         "Contador de Reinício de Operação (CRO) deve ser menor \rou igual ao CRO da Redução Z posterior (1).", Campo::CRO},
        {"gross sale differs", [](Contexto &, Chave &, Dados &d) { d.Canc = {}; },
         "Venda Bruta Diária calculada pelo sistema (R$ 950,00) \ré diferente da informada (R$ 1.000,00). Verifique.", Campo::VendaBruta},
        {"GT below previous plus gross", [](Contexto &, Chave &, Dados &d) { d.GT = dinheiro("5999.99"); },
         "Totalizador Geral (GT) deve ser maior ou igual ao somatório \rdo GT da Redução Z anterior (R$ 5.000,00) com a Venda Bruta "
         "Diária informada.", Campo::GT},
        {"GT above the next", [](Contexto &, Chave &, Dados &d) { d.GT = dinheiro("7000.01"); },
         "Totalizador Geral (GT) deve ser menor ou igual \rao GT da Redução Z posterior (R$ 7.000,00).", Campo::GT},
        {"F1 with substitution sold", [](Contexto &, Chave &, Dados &d) { d.F1 = dinheiro("10"), d.Canc = dinheiro("40"); }, "",
         Campo::Nenhum},
        {"I1 without exempt sales", [](Contexto &, Chave &, Dados &d) { d.I1 = dinheiro("10"), d.Canc = dinheiro("40"); },
         "Valor de I1 (Isenta de Tributação) inválido. Deve ser igual à zero, \rpois não foram vendidos itens com esta tributação "
         "para esta data e ECF.", Campo::I1},
    };
    for (const Caso &c : casos) {
        // Fresh copies for each row, so that a change made by one case does not reach the next.
        Contexto ctx = inclusao;
        Chave k = chave();
        Dados d = z();
        c.mudar(ctx, k, d);
        const Falha f = Validar(ctx, k, d, v, "R$");
        EXPECT_EQ(f.Mensagem, c.erro) << c.nome;
        // Compared as int so that a failure prints plain numbers.
        EXPECT_EQ(int(f.campo), int(c.campo)) << c.nome;
    }
    // Without neighbours only the absolute checks apply.
    Dados d = z();
    // The lower limits are themselves valid: first and last COO may be equal, and the GT may equal
    // the gross sale when nothing came before.
    d.COOIni = 1, d.COOFim = 1, d.GT = dinheiro("1000");
    EXPECT_TRUE(Validar(inclusao, chave(), d, Vizinhos(), "R$").ok());
    d.GT = dinheiro("999.99");
    EXPECT_EQ(Validar(inclusao, chave(), d, Vizinhos(), "R$").Mensagem,
              "Totalizador Geral (GT) deve ser maior ou igual ao valor da Venda Bruta Diária informada.");
    // The GT is still one cent short here, yet the CRO message is returned, so the CRO is checked
    // before the GT.
    d.CRO = 0;
    EXPECT_EQ(Validar(inclusao, chave(), d, Vizinhos(), "R$").Mensagem, "Contador de Reinício de Operação (CRO) deve ser maior que 0.");
    // F1 on a day without substitution sales (another printer's day)
    Vizinhos semF = v;
    // Only the flag differs from the neighbours used above, where the same F1 of 10 was accepted.
    semF.bSubTrib = false;
    d = z();
    // The sum is kept at 1.000,00 so that the gross sale check does not refuse the data before F1
    // is reached.
    d.F1 = dinheiro("10"), d.Canc = dinheiro("40");
    EXPECT_EQ(Validar(inclusao, chave(), d, semF, "R$").campo, Campo::F1);
}

TEST_F(LanctoRZTeste, TheRateListTakesOnlyRatesSoldThatDay)
{
    const Vizinhos v = vizinhos();
    std::vector<LanctoDadosRZ::Aliquota> lista{{dinheiro("7"), dinheiro("150")}};
    // Starts at a value that neither expected result has, so that an index left untouched would be
    // noticed.
    int i = -2;
    EXPECT_EQ(ValidarAliquota(dinheiro("18"), lista, v, kDia, i), "");
    // -1 means that the rate is valid and not yet in the list, to be added. Otherwise the index
    // names the entry to be changed, here 0 for the 7 %.
    EXPECT_EQ(i, -1);
    EXPECT_EQ(ValidarAliquota(dinheiro("7"), lista, v, kDia, i), "");
    EXPECT_EQ(i, 0);
    // 12 % is a possible rate but was sold only in the cancelled sale, so the message names the
    // day. 100 % is refused as a rate in itself, with the shorter message.
    EXPECT_EQ(ValidarAliquota(dinheiro("12"), lista, v, kDia, i), "Alíquota Inválida. Não está contida nas vendas do dia 02/12/2026\rdeste ECF.");
    EXPECT_EQ(ValidarAliquota(dinheiro("100"), lista, v, kDia, i), "Alíquota Inválida.");
    EXPECT_EQ(CodigoAliquota(dinheiro("7")), "<0700>");
}

TEST_F(LanctoRZTeste, AnInclusionStoresTheHeaderAndItsTotalisersAndABrokenPrinterOnlyItsKey)
{
    md->DefinirBancoLog(db.log());
    qint64 controle = 0;
    QString erro;
    Dados d = z();
    // Surcharges are kept in the header column ARM_AT and give no totaliser row, as the list of
    // three below shows.
    d.AT = dinheiro("10");
    ASSERT_TRUE(Gravar(1, Contexto(), chave(), d, controle, erro)) << erro.toStdString();
    // The stored reductions use the numbers 1 and 2, so a new row must get a higher one.
    EXPECT_GT(controle, 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = :C AND ARM_MANUAL = 'S' AND ARM_EXPORTADO = 'N' "
                     "AND ARM_ECFQUEBRADO = 'N' AND ARM_CRZ = 11 AND ARM_COOINI = 101 AND ARM_COOFIM = 200 AND ARM_GTFIM = 6000 "
                     "AND ARM_VENDABRUTA = 1000 AND ARM_AT = 10 AND ARM_HORAREDUCAOZ = '23:10:05' AND ARM_ECF = 7",
                     {{"C", controle}}),
              1);
    // Totals of zero, such as F1 or N1 here, leave no row behind.
    EXPECT_EQ(totalisadores(controle), QStringList({"0700=150.00", "1800=800.00", "CANC=50.00"}));

    // the stored row reads back as typed
    Dados lido;
    qint64 c2 = 0;
    ASSERT_TRUE(Carregar(1, chave(), true, lido, c2));
    EXPECT_EQ(c2, controle);
    EXPECT_EQ(lido.Canc, dinheiro("50"));
    // The cancellations are stored in the same table as the rates but have to come back in Canc,
    // so only two rates remain.
    ASSERT_EQ(lido.Aliquotas.size(), 2u);

    Dados quebrado;
    quebrado.Quebrado = true;
    // The 4th with CRZ 13 follows the last stored reduction and clashes with no row.
    Chave k{7, kSerie, QDate(2026, 12, 4), 13};
    qint64 c3 = 0;
    ASSERT_TRUE(Gravar(1, Contexto(), k, quebrado, c3, erro));
    EXPECT_GT(c3, controle);
    // The counters are stored as NULL and not as zero, which keeps an unknown value apart from a
    // typed one.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = :C AND ARM_ECFQUEBRADO = 'S' AND ARM_MANUAL = 'S' "
                     "AND ARM_COOINI IS NULL",
                     {{"C", c3}}),
              1);
    EXPECT_EQ(totalisadores(c3), QStringList());
}

TEST_F(LanctoRZTeste, AFailedWriteKeepsNothingOfTheSave)
{
    qint64 controle = 0;
    QString erro;
    // A valid save first, so that there is a complete header with totals that the failed
    // alteration could damage.
    ASSERT_TRUE(Gravar(1, Contexto(), chave(), z(), controle, erro));
    // the totaliser N cannot be written any more
    executar("CREATE EXCEPTION E_TESTE_N 'no N'");
    // The trigger refuses only the totaliser N and lets the others through. The save thus fails on
    // one row among several, which is what makes a half-written state possible.
    executar("CREATE TRIGGER T_TESTE_N FOR ARQMAGA BEFORE INSERT AS BEGIN IF (NEW.ARA_ALIQUOTA = 'N') THEN EXCEPTION E_TESTE_N; END");

    Dados d = z();
    // N1 takes the place of the 50,00 cancelled, so the sum still matches and the refusal can come
    // only from the trigger.
    d.COOFim = 150, d.N1 = dinheiro("50"), d.Canc = {};
    Contexto alteracao;
    alteracao.Inclusao = false;
    // An alteration finds its row by this number; the default context means an inclusion.
    alteracao.Controle = controle;
    // the database's own error box, once for each refused save
    prompter->esperarMensagemContendo("no N").esperarMensagemContendo("no N");
    qint64 c = controle;
    EXPECT_FALSE(Gravar(1, alteracao, chave(), d, c, erro));
    EXPECT_EQ(erro, "Erro na alteração.");
    // The last COO is still 200 and not the 150 of the failed save, so the header change was
    // undone along with the totals.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = :C AND ARM_COOFIM = 200", {{"C", controle}}), 1);
    // The old totals, CANC included, must survive even though the refused data no longer has any
    // cancellation.
    EXPECT_EQ(totalisadores(controle), QStringList({"0700=150.00", "1800=800.00", "CANC=50.00"}));

    const int antes = contar("SELECT COUNT(*) FROM ARQMAGM");
    qint64 novo = 0;
    EXPECT_FALSE(Gravar(1, Contexto(), chave(13, QDate(2026, 12, 4)), d, novo, erro));
    EXPECT_EQ(erro, "Erro na inclusão.");
    // The number stays zero after a failed inclusion, so a caller cannot take it for a stored row.
    EXPECT_EQ(novo, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), antes);

    // a typed row deleted meanwhile is not reported as altered
    executar("DELETE FROM ARQMAGA WHERE ARM_CONTROLE = :C", {{"C", controle}});
    // The totals are removed before their header, so that no row is left pointing at a missing
    // one.
    executar("DELETE FROM ARQMAGM WHERE ARM_CONTROLE = :C", {{"C", controle}});
    // Without N1 the trigger has nothing to refuse. What is left to fail is the alteration of a
    // row that no longer exists.
    d.N1 = {}, d.Canc = dinheiro("50");
    EXPECT_FALSE(Gravar(1, alteracao, chave(), d, c, erro));
    // One fewer than before, from the deletion above: the alteration must not insert the row
    // again.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM"), antes - 1);
}

TEST_F(LanctoRZTeste, AnExportedRowOfABrokenPrinterIsChangedAndNoLongerExported)
{
    reducao(3, QDate(2026, 12, 4), 13, 0, 0, "0", "'S'", "'S'");
    // The helper does not set the exported flag, so it is set here to build the case.
    executar("UPDATE ARQMAGM SET ARM_EXPORTADO = 'S' WHERE ARM_CONTROLE = 3");
    Falha f;
    Existente e;
    ASSERT_TRUE(ConfirmarChave(1, chave(13, QDate(2026, 12, 4)), f, e));
    ASSERT_TRUE(e.Achou);
    // The column says S, but for a broken printer's row the flag is reported as false. Otherwise
    // the real values could not be entered once the row had been exported.
    EXPECT_FALSE(e.Exportado); // changeable
    Contexto alteracao;
    alteracao.Inclusao = false;
    alteracao.Controle = 3;
    Dados d = z();
    // The values follow on from the reduction of the 3rd: COO 301 after 300, and a GT of 7.000,00
    // + 1.000,00.
    d.DataReducao = QDate(2026, 12, 4), d.COOIni = 301, d.COOFim = 310, d.GT = dinheiro("8000");
    qint64 c = 3;
    QString erro;
    ASSERT_TRUE(Gravar(1, alteracao, chave(13, QDate(2026, 12, 4)), d, c, erro));
    // z() does not mark the printer as broken, so saving it clears that flag together with the
    // exported one.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CONTROLE = 3 AND ARM_EXPORTADO = 'N' AND ARM_ECFQUEBRADO = 'N' "
                     "AND ARM_COOFIM = 310"),
              1);
    // The broken printer's row had no totals; the alteration adds 18 %, 7 % and CANC.
    EXPECT_EQ(totalisadores(3).size(), 3);
}

TEST_F(LanctoRZTeste, TheScreenFromTheDaysPendingReductionsSavesATypedReduction)
{
    // SetUp emptied the hooks, so the two checks below show that this call fills both of them.
    RegistrarTelasArquivosFiscais();
    ASSERT_TRUE(ReducaoZServicos::instancia().lanctoDadosRZ);
    ASSERT_TRUE(Untsintegra::Ganchos::instancia().lanctoDadosRZ);
    // as the day's closing opens it: serial and date given, the CRZ to be typed
    TfrmLanctoDadosRZ frm(kSerie, kDia, 0, true, true, false, 2);
    // The number was not passed in. It is found through the serial in CADECF.
    EXPECT_EQ(frm.edtECF->text(), "7");
    EXPECT_FALSE(frm.edtNumSerie->isEnabled());
    EXPECT_TRUE(frm.edtCRZ->isEnabled());
    EXPECT_EQ(frm.lblVendas->text(), "Existem vendas para este ECF nesta data");
    EXPECT_EQ(frm.modo(), "INCLUSÃO");

    frm.edtCRZ->setText("12");
    // CRZ 12 belongs to the reduction of the 3rd. After the refusal the field can still be
    // changed, and the next attempt uses 11.
    prompter->esperarMensagem("CRZ Inválido para esta data e ECF. Verifique.");
    frm.ConfirmarChave();
    frm.edtCRZ->setText("11");
    frm.ConfirmarChave();
    // A confirmed key is locked, since the neighbours and the sold rates shown afterwards belong
    // to it.
    EXPECT_FALSE(frm.edtCRZ->isEnabled());
    EXPECT_EQ(frm.lblAnterior->text(), "COO Final de 01/12/2026: 100");

    // Dates and amounts are typed in the Brazilian form, with a point for thousands and a comma
    // for decimals, so this also covers how the screen reads its fields.
    frm.edtDataReducao->setText("02/12/2026");
    frm.edtHoraReducao->setText("23:10:05");
    frm.edtCOOIni->setText("101");
    frm.edtCOOFim->setText("200");
    frm.edtCRO->setText("1");
    frm.edtGT->setText("6.000,00");
    frm.edtVendaBruta->setText("1.000,00");
    frm.edtCanc->setText("50,00");
    // a rate the printer did not sell that day, then the two it sold
    frm.edtAliquota->setText("12,00");
    prompter->esperarMensagem("Alíquota Inválida. Não está contida nas vendas do dia 02/12/2026\rdeste ECF.");
    frm.EnterAliquota();
    // The rate has to be accepted before its base can be saved: EnterAliquota checks it and
    // enables the button, and SalvarAliquota then adds the row.
    for (const auto &[aliq, base] : {std::pair{"18,00", "800,00"}, std::pair{"7,00", "150,00"}}) {
        frm.edtAliquota->setText(aliq);
        frm.EnterAliquota();
        EXPECT_TRUE(frm.btSalvarAliq->isEnabled());
        frm.edtBase->setText(base);
        frm.SalvarAliquota();
    }
    ASSERT_EQ(frm.grdAliquotas->rowCount(), 2);
    EXPECT_EQ(frm.grdAliquotas->item(0, 0)->text(), "18,00 %");

    // a wrong gross sale first: nothing is written
    frm.edtVendaBruta->setText("1.001,00");
    // The space after the bracket is where the symbol would stand. It is cleared on the next line,
    // after the screen was opened, so the screen must read it at the time of saving.
    prompter->esperarMensagem("Venda Bruta Diária calculada pelo sistema ( 1.000,00) \ré diferente da informada ( 1.001,00). Verifique.");
    MDIdentity->sMOE_SIMBOLO = QString();
    frm.Salvar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CRZ = 11"), 0);
    // Put back at once so that the rest of the test runs with the usual symbol.
    MDIdentity->sMOE_SIMBOLO = QStringLiteral("R$");

    frm.edtVendaBruta->setText("1.000,00");
    // The confirmation is answered with yes. It comes before the success message, and the failed
    // attempt above must not have reached it.
    prompter->responder(true, "Confirma a Inclusão?");
    prompter->esperarMensagem("Inclusão realizada com sucesso.");
    frm.Salvar();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    // An answer left over would mean that the screen skipped a question or message the test
    // announced.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CRZ = 11 AND ARM_MANUAL = 'S' AND ARM_VENDABRUTA = 1000"), 1);
    // The number comes from the screen after the save, so this reads the row it has just written.
    EXPECT_EQ(totalisadores(frm.controle()), QStringList({"0700=150.00", "1800=800.00", "CANC=50.00"}));

    // opened again from the consultation on that row: alteration, the values shown
    TfrmLanctoDadosRZ alt(kSerie, kDia, 11, false, true, false, 2);
    // With the same serial and date and CRZ 11 already stored as a typed row, the screen loads it
    // for alteration without a separate confirmation.
    EXPECT_EQ(alt.modo(), "ALTERAÇÃO");
    EXPECT_EQ(alt.edtCOOFim->text(), "200");
    EXPECT_EQ(alt.edtCanc->text(), "50,00");
    EXPECT_EQ(alt.grdAliquotas->rowCount(), 2);
    // a captured row only shows
    TfrmLanctoDadosRZ ver(kSerie, QDate(2026, 12, 1), 10, false, false, false, 2);
    // The reduction of the 1st was captured from the printer. Its values are shown, but saving is
    // disabled, in line with the refusal that Validar gives for such rows.
    EXPECT_EQ(ver.modo(), "VISUALIZAÇÃO");
    EXPECT_FALSE(ver.btSalvar->isEnabled());
    EXPECT_EQ(ver.edtCOOFim->text(), "100");
}
