// The fiscal records of the movement file (Z reductions, fiscal coupons, paper invoices and the
// fiscal closing) against lines worked out by hand from the layout; the reductions the head
// office's receipt lists are marked sent.
#include "SyncFixture.h"

#include "sync/ArquivoMovimento.h"
#include "sync/Comunicador.h"
#include "sync/MovimentoFiscal.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// Inserts reductions, sales and paper invoices straight into the tables, generates the movement
// file and compares its lines with expected texts. The builders of MovimentoFiscalTest supply the
// rows and fiscais cuts the "S" block out of the file; BlocoCompletoTest reuses the builders and
// cuts out the "V" block, which comes after it. The day must exist before its movement is
// generated, and the choice of days, pending or chosen, decides which rows go. The rows and the
// expected lines depend on each other, so changing a value in reducoes or cupons also changes the
// totals in the "S9" trailer.
const QDate kDia(2015, 12, 31);
// The current day as passed to DiasPendentes, fixed so that the choice of days does not depend on
// the clock.
const QDate kHoje(2016, 1, 2);

QString z(int n) { return QString(n, QLatin1Char('0')); }
// Pads with blanks but does not cut a longer text. The length counts characters and not UTF-8
// bytes, so an accented letter takes one position.
QString b(const char *t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' ')); }

// The builders write for store 1, and the sales they create use terminal 1 and opening 1. Amounts
// travel as text and are cast to NUMERIC in the SQL, so 5.50 reaches the table exactly and not
// through a double.
class MovimentoFiscalTest : public SyncFixture
{
protected:
    // One item of a sale.
    void item(int venda, int lancto, int produto, const char *qtde, const char *preco, const char *aliquota, const char *cancelado,
              const QTime &hora)
    {
        // One parameter fills both item numbers and another fills both cancel flags. Columns not
        // named here stay at their default; tests that need them update the row afterwards.
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, "
                                "VIT_QTDE, VIT_VLRUNIT, VIT_ALIQUOTA, VIT_CANCELADO, VIT_CANCITEM, VIT_CF, PDV_CODIGO, CAI_ABERTURA, VIT_HORA) "
                                "VALUES (1, :D, :V, :L, :L, :P, 1, CAST(:Q AS NUMERIC(15,4)), CAST(:U AS NUMERIC(15,4)), :A, :C, :C, 'S', 1, 1, :H)"),
                 {{"D", kDia}, {"V", venda}, {"L", lancto}, {"P", produto}, {"Q", QString::fromLatin1(qtde)},
                  {"U", QString::fromLatin1(preco)}, {"A", QString::fromUtf8(aliquota)}, {"C", QString::fromLatin1(cancelado)}, {"H", hora}});
    }
    // Creates a coupon of promotion 10 and ties it to a sale of kDia. The coupon number has to be
    // new on each call, while the promotion is shared.
    void cupomPromocional(int venda, int cupom, const char *consumido, const char *gerente)
    {
        // An insert that turns into an update when promotion 10 exists, because cupons calls this
        // several times in one test.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME) VALUES (1, 10, 'A') "
                                "MATCHING (LOJ_CODIGO, PRM_CONTROLE)"));
        executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, CUP_CODIGO, CUP_CANCELADO, CUP_CONSUMIDO) "
                                "VALUES (1, :C, 10, :K, 'N', :S)"),
                 {{"C", cupom}, {"K", QStringLiteral("X%1").arg(cupom)}, {"S", QString::fromLatin1(consumido)}});
        executar(QStringLiteral("INSERT INTO VENDACUPOMPROMOCIONAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CUP_CONTROLE, VCP_USUGERENTE) "
                                "VALUES (1, :D, :V, :C, :G)"),
                 {{"D", kDia}, {"V", venda}, {"C", cupom}, {"G", QString::fromUtf8(gerente)}});
    }
    // The flags are SqlValue so that a test can pass NULL, "S" or "N"; NULL and "N" both have to
    // count as not exported. A null pointer in at stores NULL in ARM_AT.
    void reducao(int controle, const QDate &d, const char *serie, int ecf, int cooIni, int cooFim, int crz, int cro, const char *bruta,
                 const char *gt, const char *at, const SqlValue &manual, const SqlValue &quebrado, const SqlValue &exportado)
    {
        executar(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
                                "ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_AT, ARM_MANUAL, ARM_ECFQUEBRADO, ARM_EXPORTADO) VALUES (1, :K, :D, :S, "
                                ":E, :CI, :CF, :Z, :O, CAST(:B AS NUMERIC(15,2)), CAST(:G AS NUMERIC(18,2)), CAST(:A AS NUMERIC(15,2)), :M, :Q, :X)"),
                 {{"K", controle}, {"D", d}, {"S", QString::fromLatin1(serie)}, {"E", ecf}, {"CI", cooIni}, {"CF", cooFim}, {"Z", crz},
                  {"O", cro}, {"B", QString::fromLatin1(bruta)}, {"G", QString::fromLatin1(gt)},
                  {"A", at ? SqlValue(QString::fromLatin1(at)) : SqlValue()}, {"M", manual}, {"Q", quebrado}, {"X", exportado}});
    }

    // Printer BE0101: reduction 5 of the day with two rate totals; printer EP02: a typed
    // reduction without totals; an exported reduction of the day before and one too old to go.
    void reducoes()
    {
        reducao(1, kDia, "BE0101", 1, 10, 20, 5, 1, "123.45", "9876.54", "100", {}, {}, {});
        // "F" is inserted before "1800", yet the file must list 1800 first; the insertion order is
        // what makes the sorting visible.
        executar(QStringLiteral("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 1, 'F', 23.45)"));
        executar(QStringLiteral("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 1, '1800', 100)"));
        // No rate rows are added for this reduction and its AT is NULL, which covers the zero
        // total and the zero-filled field at the end of its "S1".
        reducao(2, kDia, "EP02", 2, 1, 1, 7, 2, "0", "0.50", nullptr, "S", "S", "N");
        // Already exported and dated the day before kDia, so neither the pending days nor the
        // chosen dates used in these tests bring it in.
        reducao(3, kDia.addDays(-1), "BE0101", 1, 1, 9, 4, 1, "50", "9753.09", "0", {}, {}, "S");
        // Not exported, so its age of 3601 days before kHoje is what keeps it out.
        reducao(4, kHoje.addDays(-3601), "BE0101", 1, 1, 2, 1, 1, "1", "1", "0", {}, {}, {});
    }

    // A table sale on the fiscal printer with a discount, a cancelled item, a card payment and a
    // promotional coupon; a counter sale cancelled with its stored copy; two paper invoices, one
    // cancelled; a non-fiscal sale with a coupon of its own.
    void cupons()
    {
        venda(kDia, 1, 1, "1", "5.50", QTime(9, 0));
        // Coupon 6 belongs to a sale that is not fiscal, so no line with its number is expected in
        // the fiscal block.
        cupomPromocional(1, 6, "S", "OUTRO");

        // The document carries its mask and the name its accents, so the expected "S7A" shows both
        // being reduced to plain characters. The subtotal 11 less the discount 1.5 gives the total
        // 9.5.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                                "VEN_SITUACAO, VEN_CF, VEN_COO, VEN_NUMSERIE, VEN_DATAECF, VEN_CRZ, VEN_SUBTOTALCF, VEN_VLRTOTAL, VEN_VLRBRUTO, "
                                "VEN_VLRDESCTO, VEN_CPFCNPJ, VEN_NOMECLI, VEN_FIDID) VALUES (1, :D, 10, 1, 1, 3, 3, 'F', 'S', '000015', 'BE0101', :D, "
                                "5, 11, 9.5, 11, 1.5, '123.456.789-01', 'José Açaí', '42')"),
                 {{"D", kDia}});
        // The two numbers reappear in "S7A" as 0000000077 and 0000000012; a counter sale fills the
        // first place with its own control and leaves the second as zeros.
        executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO) VALUES (1, :D, 10, 77, 12)"),
                 {{"D", kDia}});
        item(10, 1, 1, "2", "5.50", "18,00", "N", QTime(12, 0));
        // Fills what item leaves out: the type gives "03", the production start "120102" and the
        // discount 50 hundredths. The second item keeps these empty and shows the zeros written in
        // that case.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_TIPOVENDASITE = 3, VIT_HRPRODUCAOINI = :T, VIT_VLRDESCTO = 0.5 "
                                "WHERE CAI_DATA = :D AND VEN_CONTROLE = 10"),
                 {{"D", kDia}, {"T", QDateTime(kDia, QTime(12, 1, 2))}});
        // The cancelled item still gets its "S7B", with "CANC" in the first rate field and its
        // real rate, F, in the second.
        item(10, 2, 3, "1", "3", "F", "S", QTime(12, 5));
        executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 10, 1, 1, 9.5)"),
                 {{"D", kDia}});
        // The NSU is stored as text and written as a number of 15 digits, so 123456 gains nine
        // zeros in front.
        executar(QStringLiteral("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VFT_SEQUENCIA, FIN_CODIGO, VFT_VALOR, "
                                "VFT_DATAVENDA, VFT_NSU, VFT_AUTORIZACAO, VFT_QTDEPARCELA, VFT_TEFDEDICADO) VALUES (1, :D, 10, 1, 1, 1, 9.5, :D, "
                                "'123456', 'AUT9', 1, 'S')"),
                 {{"D", kDia}});
        cupomPromocional(10, 5, "S", "GERENTE");

        // Sale 11 points to this document and also has '111' typed in. The file must carry this
        // one, cut to the 14 characters 12ABC34501DE35.
        executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 3, 2, '12.ABC.345/01DE-35')"));
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, VEN_CF, "
                                "VEN_COO, VEN_NUMSERIE, VEN_DATAECF, VEN_CRZ, VEN_SUBTOTALCF, VEN_VLRTOTAL, VEN_VLRBRUTO, VEN_VLRDESCTO, DOC_CODIGO, "
                                "VEN_CPFCNPJ) VALUES (1, :D, 11, 1, 1, 1, 'C', 'S', '000016', 'BE0101', :D, 5, 4, 4, 4, 0, 3, '111')"),
                 {{"D", kDia}});
        executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 11, 555)"), {{"D", kDia}});
        item(11, 1, 1, "1", "4", "18,00", "S", QTime(13, 0));
        // The stored copy of the cancelled sale. It has a client name but no document of its own,
        // and its "S7A" is still expected with the document of sale 11.
        executar(QStringLiteral("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, CAI_ABERTURA, PDV_CODIGO, VEN_COO, "
                                "VEN_NUMSERIE, VEN_DATAECF, VEN_CRZ, VEN_NOMECLI) VALUES (1, :D, 11, 1, 1, 1, '000016', 'BE0101', :D, 5, 'Ana')"),
                 {{"D", kDia}});
        // No time is given for the copied item, so its time field comes out as zeros; the same
        // item in VENDAITEM shows 130000.
        executar(QStringLiteral("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VIT_NUMLANCTO, VIT_NUMLANCTOF, "
                                "PRO_CODIGO, VIT_ALIQUOTA, VIT_QTDE, VIT_VLRUNIT) VALUES (1, :D, 11, 1, 1, 1, 1, '18,00', 1, 4)"),
                 {{"D", kDia}});

        // Adds a paper invoice as two rows, the sale and its VENDAMANUAL. The emission date may be
        // NULL: the summaries then use the cash date, while "S7G" writes the zero day.
        const auto nota = [&](int venda, const char *situacao, int numero, const SqlValue &emissao) {
            executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO, "
                                    "VEN_CF, VEN_VLRDESCTO) VALUES (1, :D, :V, 1, 1, 5, :S, 'N', 0)"),
                     {{"D", kDia}, {"V", venda}, {"S", QString::fromLatin1(situacao)}});
            executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_ACRESCIMO, VMA_DTEMISSAO, VMA_NUMERO, VMA_SERIE, "
                                    "VMA_SUBSERIE, VMA_TIPOVENDA) VALUES (1, :D, :V, 0, :E, :N, 'D', '1', 1)"),
                     {{"D", kDia}, {"V", venda}, {"E", emissao}, {"N", numero}});
        };
        nota(20, "F", 301, {});
        // The two items at 18,00 come to 2 x 10 + 80 = 100, the taxed base of "S7D". Products come
        // in the order 1, 3, 2, 1: "S7E" sorts them by product, while "S7H" keeps the order of the
        // items.
        item(20, 1, 1, "2", "10", "18,00", "N", QTime(14, 0));
        item(20, 2, 3, "1", "80", "18,00", "N", QTime(14, 0));
        item(20, 3, 2, "1", "5", "I", "N", QTime(14, 0));
        // A cancelled item: absent from the "S7D" and "S7E" summaries, but present in "S7H" with
        // its flag "S".
        item(20, 4, 1, "1", "7", "F", "S", QTime(14, 10));
        // The manager's name keeps its accent in "S7J", unlike the client's name in "S7A".
        cupomPromocional(20, 7, "N", "Gerente Zé");
        // The cancelled invoice is missing from both summaries and still appears in "S7G", with
        // situation "C", followed by its item.
        nota(21, "C", 302, kDia);
        item(21, 1, 2, "1", "9", "I", "N", QTime(15, 0));
    }

    // The lines from the first "S1" to "S9".
    static QStringList fiscais(const QStringList &linhas)
    {
        QStringList r;
        // Once the first "S1" is seen this stays true, so the lines in between are kept whatever
        // their code.
        bool dentro = false;
        for (const QString &l : linhas) {
            dentro = dentro || l.startsWith(QLatin1String("S1"));
            if (dentro)
                r << l;
            // The trailer itself is kept before the loop stops. Without an "S1" the result is
            // empty.
            if (l.startsWith(QLatin1String("S9")))
                break;
        }
        return r;
    }
};

TEST_F(MovimentoFiscalTest, ReducoesCuponsENotasManuaisCampoACampo)
{
    dia(kDia);
    reducoes();
    cupons();
    // Selects the closed days not yet exported, here just kDia, and with them the reductions still
    // to be sent.
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1, kHoje));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList l = fiscais(Movimento::LerArquivoMovimento(g.arquivo));

    const QString be = b("BE0101", 20);
    // Each literal piece is one field or a run of fields, so a difference can be traced to its
    // column. Amounts are in hundredths and quantities in ten-thousandths: 5,50 is 550 and 2 units
    // are 20000. In the trailer the COO sums are 10 + 1 and 20 + 1, CRZ is 5 + 7 and CRO 1 + 2.
    // The items' 22,00 is 11 + 3 + 4 + 4, so the cancelled items and the stored copy's item count
    // too.
    const QStringList esperado = {
        // Reduction of BE0101: COO 10 to 20, CRZ 5, CRO 1, gross 123,45, GT 9876,54, no flags, AT
        // 100,00; its two rates, the rate codes sorted; their sum.
        QStringLiteral("S1" "20151231") + be + QStringLiteral("01" "000010" "000020" "000005" "001" "00000000000012345" "00000000000987654" "N" "N" "000000010000"),
        QStringLiteral("S3A" "1800" "000000010000"),
        QStringLiteral("S3A" "F   " "000000002345"),
        QStringLiteral("S5" "000000012345"),
        // The typed reduction of EP02 (manual, broken printer) has no rate: "S5" with zero.
        QStringLiteral("S1" "20151231") + b("EP02", 20) + QStringLiteral("02" "000001" "000001" "000007" "002") + z(17)
            + QStringLiteral("00000000000000050" "S" "S") + z(12),
        QStringLiteral("S5") + z(12),
        // Table sale: a discount of 1,50 ("D"), not cancelled, subtotal 11,00, CRZ 5, the CPF's
        // digits, the name without accents, the table's control and number, terminal 1, opening
        // 1, fiscal, the cash date, the loyalty id 42.
        QStringLiteral("S7A" "20151231") + be + QStringLiteral("000015" "000000000150" "D" "N" "000000001100" "000005" "12345678901   ")
            + b("Jose Acai", 48) + QStringLiteral("0000000077" "0000000012" "001" "01" "S" "20151231") + z(18) + QStringLiteral("42") + z(24),
        QStringLiteral("S7B" "000015" "001" "0000000000001" "000000020000" "000000000550" "000000001100" "1800" "1800" "120000" "120102"
                       "000000" "03" "S" "000000000000" "000000000050"),
        QStringLiteral("S7B" "000015" "002" "0000000000003" "000000010000" "000000000300" "000000000300" "CANC" "F   " "120500" "000000"
                       "000000" "00" "S") + z(24),
        QStringLiteral("S7C" "000015" "01" "001" "000000000950"),
        QStringLiteral("S7F" "000015" "01" "01" "001" "000000000950" "20151231" "000000000123456") + b("AUT9", 12) + QStringLiteral("01" "S"),
        QStringLiteral("S7I" "000015" "0000000005" "N" "S") + b("GERENTE", 20),
        // The cancelled counter sale: no adjustment ("A"), cancelled, the registered document
        // instead of the typed one (an alphanumeric CNPJ without its mask, its letters kept), the
        // counter's random control; its item and the stored copy's item go with its first line.
        QStringLiteral("S7A" "20151231") + be + QStringLiteral("000016" "000000000000" "A" "S" "000000000400" "000005" "12ABC34501DE35")
            + b("", 48) + QStringLiteral("0000000555" "0000000000" "001" "01" "S" "20151231") + z(44),
        QStringLiteral("S7B" "000016" "001" "0000000000001" "000000010000" "000000000400" "000000000400" "CANC" "1800" "130000" "000000"
                       "000000" "00" "S") + z(24),
        QStringLiteral("S7B" "000016" "001" "0000000000001" "000000010000" "000000000400" "000000000400" "CANC" "1800" "000000" "000000"
                       "000000" "00" "S") + z(24),
        // The stored copy: no subtotal, the copy's name.
        QStringLiteral("S7A" "20151231") + be + QStringLiteral("000016" "000000000000" "A" "S" "000000000000" "000005" "12ABC34501DE35")
            + b("Ana", 48) + QStringLiteral("0000000555" "0000000000" "001" "01" "S" "20151231") + z(44),
        // Paper invoices of the day (no emission date: the cash date), series D, subseries 1: rate
        // 18,00 taxed on 100,00, rate I exempt on 5,00; the cancelled item and invoice left out.
        QStringLiteral("S7D" "20151231" "02" "D  " "1 " "1800" "000301" "000301" "000000010000" "000000010000" "000000001800") + z(24),
        QStringLiteral("S7D" "20151231" "02" "D  " "1 " "I   " "000301" "000301" "000000000500" "000000000000" "000000000000"
                       "000000000500") + z(12),
        QStringLiteral("S7E" "20151231" "0000000000001" "1800" "000000020000" "000000002000" "000000002000"),
        QStringLiteral("S7E" "20151231" "0000000000002" "I   " "000000010000" "000000000500" "000000000000"),
        QStringLiteral("S7E" "20151231" "0000000000003" "1800" "000000010000" "000000008000" "000000008000"),
        // Invoice by invoice: the empty emission date as the zero day, all items, the coupon.
        QStringLiteral("S7G" "20151231" "000020" "000301" "D  " "1 " "18991230" "1") + z(24) + b("", 14) + QStringLiteral("F" "001" "01") + z(24),
        QStringLiteral("S7H" "001" "0000000000001" "000000020000" "000000001000" "000000002000" "140000" "1800" "N" "000000" "000000" "00") + z(24),
        QStringLiteral("S7H" "002" "0000000000003" "000000010000" "000000008000" "000000008000" "140000" "1800" "N" "000000" "000000" "00") + z(24),
        QStringLiteral("S7H" "003" "0000000000002" "000000010000" "000000000500" "000000000500" "140000" "I   " "N" "000000" "000000" "00") + z(24),
        QStringLiteral("S7H" "004" "0000000000001" "000000010000" "000000000700" "000000000700" "141000" "F   " "S" "000000" "000000" "00") + z(24),
        QStringLiteral("S7J" "0000000007" "N" "N") + b("Gerente Zé", 20),
        QStringLiteral("S7G" "20151231" "000021" "000302" "D  " "1 " "20151231" "1") + z(24) + b("", 14) + QStringLiteral("C" "001" "01") + z(24),
        QStringLiteral("S7H" "001" "0000000000002" "000000010000" "000000000900" "000000000900" "150000" "I   " "N" "000000" "000000" "00") + z(24),
        // Two reductions and two rate lines; COO, CRZ and CRO summed; gross 123,45 and GT 9877,04;
        // 23 "S7" lines; items 22,00, payments and card payments 9,50 each.
        QStringLiteral("S9" "000002" "00000002" "0000000011" "0000000021" "0000000012" "0003") + z(14) + QStringLiteral("12345") + z(13)
            + QStringLiteral("987704" "00000023") + z(14) + QStringLiteral("2200") + z(15) + QStringLiteral("950") + z(15) + QStringLiteral("950"),
    };
    // A fatal check, since the loop below reads both lists by the same index; on failure it prints
    // the whole block.
    ASSERT_EQ(l.size(), esperado.size()) << l.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << "line " << i;
    // Each record has the width of its layout.
    const std::pair<const char *, int> larguras[] = {{"S1", 101}, {"S3A", 19}, {"S5", 14}, {"S7A", 209}, {"S7B", 114}, {"S7C", 26},
                                                     {"S7F", 66}, {"S7I", 41}, {"S7D", 94}, {"S7E", 64}, {"S7G", 105}, {"S7H", 104},
                                                     {"S7J", 35}, {"S9", 150}};
    // The widths are checked on the generated lines, in characters. No code in the table is the
    // beginning of another, so a line matches at most one entry.
    for (const QString &x : l)
        for (const auto &[codigo, largura] : larguras)
            if (x.startsWith(QLatin1String(codigo))) {
                EXPECT_EQ(x.size(), largura) << x.toStdString();
            }
}

TEST_F(MovimentoFiscalTest, DiaAindaAbertoNaoLevaCupons)
{
    // The chosen days include an open one: its coupons and the summaries of its paper invoices
    // stay home; its reductions and the invoices one by one go.
    dia(kDia, QStringLiteral("S"));
    reducoes();
    cupons();
    // A closed day goes along with the open one, so the choice contains both kinds; its only sale
    // is not fiscal and adds no "S7" line.
    dia(kDia.addDays(1));
    venda(kDia.addDays(1), 1, 1, "1", "5.50", QTime(9, 0));
    // Takes the days as listed, whether open or closed, instead of searching for pending ones.
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasEscolhidos({kDia, kDia.addDays(1)}));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList l = fiscais(Movimento::LerArquivoMovimento(g.arquivo));
    QStringList codigos;
    // Codes that begin with S7 or S3 have a third letter; the others are two characters long and
    // are followed directly by data.
    for (const QString &x : l)
        codigos << x.left(x.startsWith(QLatin1String("S7")) || x.startsWith(QLatin1String("S3")) ? 3 : 2);
    // The chosen dates pick every reduction of those dates, exported or not.
    EXPECT_EQ(codigos, (QStringList{"S1", "S3A", "S3A", "S5", "S1", "S5", "S7G", "S7H", "S7H", "S7H", "S7H", "S7J", "S7G", "S7H", "S9"}))
        << l.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MovimentoFiscalTest, ValoresDaAliquotaDasNotasManuais)
{
    const struct
    {
        const char *aliquota;
        double total, base, imposto, isento;
    } casos[] = {
        {"18,00", 100, 100, 18, 0},
        {"18.00", 100, 100, 18, 0},
        {"7", 10.05, 10.05, 0.7035, 0},
        {"12,00", 0.3333, 0.3333, 0.04, 0},  // 0.039996 to four decimals
        {"I", 100, 0, 0, 100},
        {"n", 5, 0, 0, 5},
        {"F", 100, 0, 0, 0},
        {"", 100, 0, 0, 0},
    };
    for (const auto &c : casos) {
        // Adds the rate to the failure messages, which would otherwise not tell which case failed.
        SCOPED_TRACE(c.aliquota);
        const Movimento::ImpostoAliquota i = Movimento::CalcularImpostoAliquota(QString::fromLatin1(c.aliquota), c.total);
        EXPECT_DOUBLE_EQ(i.base, c.base);
        EXPECT_DOUBLE_EQ(i.imposto, c.imposto);
        EXPECT_DOUBLE_EQ(i.isento, c.isento);
    }
    // A rate that is neither a known letter nor a number raises an error instead of counting as
    // zero.
    EXPECT_THROW(Movimento::CalcularImpostoAliquota(QStringLiteral("1x"), 10), std::runtime_error);
}

TEST_F(MovimentoFiscalTest, ReducaoListadaNoReciboFicaMarcadaComoEnviada)
{
    MatrizSim m;
    apontarPara(m);
    // Unlike the other tests this one follows the clock, because the call below is given no date.
    const QDate ontem = QDate::currentDate().addDays(-1);
    dia(ontem);
    venda(ontem, 1, 1, "1", "5.50", QTime(9, 0));
    // This reduction has NULL as its exported mark and the next one has "N"; both must be sent and
    // end up marked "S", which gives the count of 2 below.
    reducao(1, ontem, "BE0101", 1, 1, 3, 9, 1, "5.50", "1005.50", "0", {}, {}, {});
    reducao(2, ontem, "EP02", 2, 1, 1, 2, 1, "0", "0", "0", "S", {}, "N");
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, false);
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString();
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM ARQMAGM WHERE LOJ_CODIGO = 1 AND ARM_EXPORTADO = 'S'")).asInteger(), 2);
    // Nothing left to send: the next run finds neither a day nor a reduction.
    prompter.esperarMensagem(QStringLiteral("Não há movimentação para ser exportada."));
    // The first run marked the day as well as the reductions; a reduction still pending would have
    // given the second run something to send.
    EXPECT_EQ(Sincronismo::GerarArqMovDataNaoExportada(md, 1, false).situacao, Sincronismo::Envio::SemMovimento);
}

} // namespace

namespace {

// Inherits the row builders and adds the cut for the "V" lines. The tests of the base fixture do
// not run again here, as gtest ties each test to the fixture it names.
class BlocoCompletoTest : public MovimentoFiscalTest
{
protected:
    // The lines from the first "V0A" on.
    static QStringList completos(const QStringList &linhas)
    {
        // indexOf with a regular expression has to match the whole line, hence the ".*" after the
        // code.
        const qsizetype i = linhas.indexOf(QRegularExpression(QStringLiteral("V0A.*")));
        // Without a "V0A" the index is -1, and an empty list is returned instead of the whole
        // file.
        return i < 0 ? QStringList() : linhas.mid(i);
    }
};

TEST_F(BlocoCompletoTest, VendasDosDiasEAsAlteradasCampoACampo)
{
    // 30 days before kDia is 1 December 2015, the date expected in the first "V0A".
    const QDate antigo = kDia.addDays(-30);
    dia(antigo);
    // Marked as exported, the day is not pending; it can enter the file only through a change
    // recorded on one of its sales.
    executar(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'S' WHERE CAI_DATA = :D"), {{"D", antigo}});
    venda(antigo, 5, 2, "1", "6", QTime(10, 0));
    // Sale 6 differs from sale 5 in the date of its change: 2 December is not a day being sent, so
    // it must not appear.
    venda(antigo, 6, 2, "1", "6", QTime(10, 5));
    dia(kDia);
    venda(kDia, 1, 1, "1", "5.50", QTime(9, 0));
    // Sale 5 was changed on the day being sent, sale 6 on a day not being sent.
    executar(QStringLiteral("INSERT INTO VENDALOGALTERACAO (LOJ_CODIGO, VLA_DATA, CAI_DATA, VEN_CONTROLE) VALUES (1, :V, :D, 5)"),
             {{"V", kDia}, {"D", antigo}});
    executar(QStringLiteral("INSERT INTO VENDALOGALTERACAO (LOJ_CODIGO, VLA_DATA, CAI_DATA, VEN_CONTROLE) VALUES (1, :V, :D, 6)"),
             {{"V", antigo.addDays(1)}, {"D", antigo}});
    // An open sale of the day is not copied.
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO) "
                            "VALUES (1, :D, 2, 1, 1, 1, 'A')"),
             {{"D", kDia}});

    // The table sale: registered e-mail and consumer document, a waiter with a CPF, an item
    // without production observation (-1), a card payment and a coupon.
    executar(QStringLiteral("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (1, 4, 'ana@exemplo.com.br')"));
    // The registered document goes out with its mask in a field of its own, while the one typed in
    // the sale is written elsewhere as zero-filled digits.
    executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 3, 2, '98.765.432/0001-10')"));
    // Employee 2 is the waiter set through GAR_CODIGO on the first item below; the mask has to
    // disappear from the CPF in "V3A".
    executar(QStringLiteral("UPDATE CADFUNCIONARIO SET FUN_CPF = '111.222.333-44' WHERE LOJ_CODIGO = 1 AND FUN_CODIGO = 2"));
    // The negative discount checks that the sign stays inside the 12 positions, as -00000001234.
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                            "VEN_SITUACAO, VEN_CF, VEN_COO, VEN_NUMSERIE, VEN_DATAECF, VEN_CRZ, VEN_SUBTOTALCF, VEN_VLRTOTAL, VEN_VLRBRUTO, "
                            "VEN_VLRDESCTO, VEN_CPFCNPJ, VEN_NOMECLI, VEN_FIDID, CEM_CODIGO, DOC_CODIGO) VALUES (1, :D, 10, 1, 1, 3, 3, 'F', 'S', "
                            "'000015', 'BE0101', :D, 5, 11, 9.5, 11, -12.34, '123.456.789-01', 'José Açaí', '42', 4, 3)"),
             {{"D", kDia}});
    executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO) VALUES (1, :D, 10, 77, 12)"),
             {{"D", kDia}});
    item(10, 1, 1, "1.5", "5.50", "18,00", "N", QTime(12, 0));
    item(10, 2, 3, "1", "3", "F", "S", QTime(12, 5));
    // item does not fill VIT_SUBTOTAL, so it is computed here: 1.5 x 5.50 = 8.25. The -1 stands
    // for no observation and must come out as zeros, not as a negative number.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_SUBTOTAL = VIT_QTDE * VIT_VLRUNIT, GAR_CODIGO = 2, COP_CODIGO = -1 "
                            "WHERE CAI_DATA = :D AND VEN_CONTROLE = 10 AND VIT_NUMLANCTO = 1"),
             {{"D", kDia}});
    // The cancelled item has an observation but no waiter, so its "V3A" shows 00007 and a blank
    // CPF.
    executar(QStringLiteral("UPDATE VENDAITEM SET VIT_SUBTOTAL = 3, COP_CODIGO = 7 WHERE CAI_DATA = :D AND VEN_CONTROLE = 10 AND VIT_NUMLANCTO = 2"),
             {{"D", kDia}});
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 10, 1, 1, 9.5)"),
             {{"D", kDia}});
    executar(QStringLiteral("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, VFT_SEQUENCIA, FIN_CODIGO, VFT_VALOR, "
                            "VFT_NSU) VALUES (1, :D, 10, 1, 1, 1, 9.5, '123456')"),
             {{"D", kDia}});
    cupomPromocional(10, 5, "S", "GERENTE");

    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1, kHoje));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    // The complete block has to follow the fiscal trailer, which also lets each block be cut out
    // of the file by its own first code.
    EXPECT_TRUE(Movimento::LerArquivoMovimento(g.arquivo).indexOf(QRegularExpression(QStringLiteral("S9.*"))) < Movimento::LerArquivoMovimento(g.arquivo).indexOf(QRegularExpression(QStringLiteral("V0A.*"))));
    const QStringList l = completos(Movimento::LerArquivoMovimento(g.arquivo));

    // The changed sale's day first, as "A", with it alone; then the day sent, as "I".
    QStringList codigos;
    // The trailer "V9" has a code of two characters; the other records in this block have three.
    for (const QString &x : l)
        codigos << x.left(x.startsWith(QLatin1String("V9")) ? 2 : 3);
    EXPECT_EQ(codigos, (QStringList{"V0A", "V1A", "V3A", "V0A", "V1A", "V3A", "V1A", "V1E", "V1G", "V3A", "V3A", "V5A", "V5B", "V9"}))
        << l.join(QLatin1Char('\n')).toStdString();
    // Stops the test here if the count is wrong, since the checks below use fixed indexes from 0
    // to 13.
    ASSERT_EQ(l.size(), 14);
    EXPECT_EQ(l[0], QStringLiteral("V0A" "20151201" "A"));
    // After the code come the date, in 8 characters, and the sale number, in 5.
    EXPECT_EQ(l[1].mid(3, 13), QStringLiteral("20151201" "00005"));
    EXPECT_EQ(l[3], QStringLiteral("V0A" "20151231" "I"));

    // linha is the index in l: 6 is the "V1A" of sale 10, and 9 and 10 are its two items. pos
    // counts from 1.
    const struct
    {
        int linha, pos, largura;
        const char *valor;
    } campos[] = {
        // "V1A" of the table sale.
        {6, 4, 8, "20151231"}, {6, 12, 5, "00010"}, {6, 23, 2, "03"}, {6, 28, 14, "00012345678901"}, {6, 42, 1, "F"},
        {6, 43, 12, "000000001100"}, {6, 55, 12, "000000000950"}, {6, 67, 12, "-00000001234"}, {6, 139, 1, "S"},
        {6, 140, 20, "BE0101"}, {6, 160, 6, "000015"}, {6, 273, 48, "Jose Acai"}, {6, 441, 12, "000000001100"}, {6, 453, 5, "00005"},
        {6, 461, 60, "ana@exemplo.com.br"}, {6, 521, 5, "00002"}, {6, 526, 30, "98.765.432/0001-10"},
        {6, 585, 20, "00000000000000000042"},
        // "V3A": quantity 1,5 in ten-thousandths, the waiter's CPF as digits, no observation as zeros.
        {9, 177, 5, "00000"}, {9, 182, 14, "11122233344"}, {10, 177, 5, "00007"}, {10, 182, 14, ""},
    };
    // Subtracts 1 because mid counts from 0. Both sides are trimmed, so padding blanks do not
    // matter, while the zeros that fill a numeric field are still compared.
    for (const auto &c : campos)
        EXPECT_EQ(l[c.linha].mid(c.pos - 1, c.largura).trimmed().toStdString(), QString::fromUtf8(c.valor).trimmed().toStdString())
            << l[c.linha].left(3).toStdString() << " pos " << c.pos;
    EXPECT_TRUE(l[9].contains(QStringLiteral("000000015000"))) << l[9].toStdString();
    const std::pair<const char *, int> larguras[] = {{"V0A", 12}, {"V1A", 685}, {"V1E", 146}, {"V1G", 35}, {"V3A", 240},
                                                     {"V5A", 40},  {"V5B", 158}, {"V9", 138}};
    // The field checks above rely on fixed positions; checking the width of every listed record
    // also catches a shift in the fields they do not cover.
    for (const QString &x : l)
        for (const auto &[codigo, largura] : larguras)
            if (x.startsWith(QLatin1String(codigo))) {
                EXPECT_EQ(x.size(), largura) << x.left(3).toStdString();
            }
    // Trailer: three sales, gross 11,00 and total 9,50; four items of 4,5 units and 11,25; no invoice.
    EXPECT_EQ(l[13], QStringLiteral("V9" "000003" "00000000001100" "00000000000950" "000000") + z(28)
                         + QStringLiteral("000004" "00000000045000" "00000000001125" "000000") + z(28));
}

TEST_F(BlocoCompletoTest, DiaSemVendaSoTemSuaLinha)
{
    // A day sent without a sale gets its "V0A" and nothing more.
    dia(kDia.addDays(-1));
    // The day before has no sale and this one has a single sale, so the two cases stand side by
    // side in one file.
    dia(kDia);
    venda(kDia, 1, 1, "1", "5.50", QTime(9, 0));
    const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1, kHoje));
    ASSERT_EQ(g.situacao, Movimento::Geracao::Gerado) << g.erro.toStdString();
    const QStringList l = completos(Movimento::LerArquivoMovimento(g.arquivo));
    // Two day lines, the sale, its item and the trailer.
    ASSERT_EQ(l.size(), 5) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[0], QStringLiteral("V0A" "20151230" "I"));
    // Both day lines come before the first sale, so a sale belongs to its day through the date in
    // its own "V1A", not through its position.
    EXPECT_EQ(l[1], QStringLiteral("V0A" "20151231" "I"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("V1A" "20151231" "00001")));
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("V3A")));
    // The trailer counts sales and not days: one sale, though two days were sent.
    EXPECT_EQ(l[4].left(8), QStringLiteral("V9" "000001"));
}

} // namespace
