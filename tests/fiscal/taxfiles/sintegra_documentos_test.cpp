// The SINTEGRA file of a month with two NF-e and an initial stock count, worked out by hand: a sale
// to a consumer (two rates, a cancelled line, freight, insurance and PIS/COFINS) and a cancelled
// NF-e moving stock items out with substituted ICMS and other expenses.
#include "../ecf/EcfTeste.h"

#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "sale/model/TMD.h"

#include <QRegularExpression>
#include <array>
#include <tuple>

using namespace Untsintegra;

namespace {

// QString builds an empty string for a count of zero or less, so text that already fills its
// column gets no padding.
QString docBrancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The width counts characters after decoding UTF-8, not source bytes: "São Paulo" is ten bytes but
// nine characters, so a column of 30 gets 21 blanks. Text longer than the width isn't cut; it
// would push the rest of the expected line to the right.
QString docTexto(const char *t, int w)
{
    const QString s = QString::fromUtf8(t);
    return s + docBrancos(w - int(s.size()));
}

// Stands for amount columns that hold nothing. Columns are 13 digits wide in records 50 and 53 and
// 12 in record 54, so docZeros(36) in a 54 line covers three amounts in a row.
QString docZeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

} // namespace

// Holds one store with a closed day, 10 November 2026, and the three NF-e entered on it. The
// expected lines are computed from these rows, so changing a quantity, price or freight here means
// reworking the lists in the tests below. SintegraRecebimentosTeste builds on the same rows and
// repeats most of the expected lines.
class SintegraDocumentosTeste : public EcfTeste
{
protected:
    // The base SetUp has to run first, because every later statement uses the database and md that
    // the base class provides. The rows then go in as master data, closed day, documents and stock
    // counts.
    void SetUp() override
    {
        EcfTeste::SetUp();
        md->DefinirBancoLog(db.log());
        // The CNPJ, registration and postal code are stored with punctuation on purpose: records
        // 10 and 11 must show them as bare digits. The empty fax becomes ten zeros in record 10,
        // and number 120 becomes 00120 in record 11. MATCHING lets the statement work whether or
        // not store 1 already exists.
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_IE, LOJ_ENDERECO, LOJ_ENDNUM, LOJ_BAIRRO, "
                 "LOJ_CEP, LOJ_CIDADE, LOJ_UF, LOJ_FONE, LOJ_FAX, LOJ_PROP) VALUES (1, 'Restaurante Exemplo Ltda', "
                 "'11.222.333/0001-81', '123.456.78-9', 'Rua das Flores', '120', 'Centro', '01234-567', 'São Paulo', 'SP', "
                 "'1133334444', '', 'Maria') MATCHING (LOJ_CODIGO)");
        // The empty unit is part of the case: the 75 line of this product must show "UN", while
        // the drink below keeps its own "LT".
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 101, 'Prato Feito', '')");
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA) VALUES (1, 101, 'T', 18)");
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 123, 'Refrigerante', 'LT')");
        // With ST code F and rate 0 the drink's 75 line carries rate 0000, against 1800 for
        // product 101, which is T at 18.
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA) VALUES (1, 123, 'F', 0)");
        // Each stock item needs a row in both tables. The cheese has no unit and so also comes out
        // as "UN". ITE_CST isn't set here; the derived fixture fills it for its receipt lines.
        for (const auto &[item, descricao, unidade] : {std::tuple{501, "Farinha", "KG"}, std::tuple{502, "Queijo", ""}}) {
            executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE) VALUES (1, :I, :D, :U)",
                     {{"I", item}, {"D", QString(descricao)}, {"U", QString(unidade)}});
            executar("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO) VALUES (1, :I, :D)",
                     {{"I", item}, {"D", QString(descricao)}});
        }
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (10, 'Campinas', 'SP') MATCHING (CID_CODIGO)");
        // The eleven digits of the CPF must come out filled with zeros to 14 (00012345678909), and
        // the empty registration is what makes the 50 lines say "ISENTO".
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CPFCNPJ, CLI_IE, CID_CODIGO) "
                 "VALUES (1, 7, 'Ana', '123.456.789-09', '', 10)");
        // The NF-e count only while their day is closed. SwitchesAndPeriodDecideWhichRecordsCome
        // reopens the day and expects no movement from the same documents.
        db.fecharDia(1, QDate(2026, 11, 10));

        // a sale to a consumer: two lines at two rates, a cancelled one, freight 10, insurance 2,
        // PIS 0,50 and COFINS 1,50
        nota(20, "F", "V", "1", 1234567, 7, 5102, {"10", "2", "0.5", "1.5", "0", "0", "0"});
        // 2 x 5,00 = 10,00, and 18 % of it is the 1,80 of ICMS. The note's number, 1234567, has
        // seven digits, so the file must show its last six, 234567.
        item(20, 1, 101, 0, "2", "5", "N", 5102, "00", "18", "10", "1.8", "0", "0", "0");
        // CST 60 with no own base: the 0,54 of substituted ICMS is 18 % of the 3,00 base. It has
        // to appear in the last amount of the 50 line, while the base returns in the 75 line.
        item(20, 2, 123, 0, "1", "3", "N", 5405, "60", "0", "0", "0", "3", "0.54", "0");
        // Gets no 50 or 54 line of its own, yet it still counts as a third line when the freight
        // is divided, which is why the live lines get 3,33 and not 5,00.
        item(20, 3, 101, 0, "1", "5", "S", 5102, "00", "18", "5", "0.9", "0", "0", "0");
        // a cancelled NF-e of stock items leaving the store: substituted ICMS and other expenses
        nota(21, "C", "S", "2", 15, 0, 5152, {"0", "0", "0", "0", "4", "20", "3.6"});
        // 1,5 x 4,00 = 6,00; at 12 % the ICMS is 0,72, and the IPI of 0,60 makes 10 % in the 75
        // line. The item names a stock item and no product, so its code is written as I501.
        item(21, 1, 0, 501, "1.5", "4", "N", 5152, "10", "12", "6", "0.72", "0", "0", "0.6");
        // not issued: no number
        nota(22, "F", "V", "1", 0, 7, 5102, {"0", "0", "0", "0", "0", "0", "0"});
        // A complete, live line on purpose: what keeps it out of the file is the missing number of
        // its note, not its own content.
        item(22, 1, 101, 0, "1", "5", "N", 5102, "00", "18", "5", "0.9", "0", "0", "0");

        // Quantities are written with three decimals and values with two: 10,5 becomes
        // 0000000010500 and 42 becomes 0000000004200. Item 502 appears in no NF-e, so this count
        // is the only source of its 75 line.
        for (const auto &[item, qtde, valor] : {std::tuple{501, "10.5", "42"}, std::tuple{502, "3", "9.9"}})
            executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_QTDE, CTI_VALOR) "
                     "VALUES (1, 1, '2026-11-01', :I, :Q, :V)",
                     {{"I", item}, {"Q", Currency::fromString(qtde)}, {"V", Currency::fromString(valor)}});
        // another month's count stays out
        executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_QTDE, CTI_VALOR) "
                 "VALUES (1, 1, '2026-10-01', 502, 1, 1)");
    }

    // frete, seguro, PIS, COFINS, outras, base ST, ICMS ST
    void nota(int venda, const char *situacao, const char *tipo, const char *serie, int numero, int cliente, int cfop,
              std::array<const char *, 7> v)
    {
        // The sale is stored with totals of zero. The amounts expected in the NF-e records
        // therefore come from the note and its lines, not from this row. The day is fixed at 10
        // November, the one SetUp closes.
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_TIPOVENDA, VEN_VLRTOTAL, VEN_VLRBRUTO, "
                 "PDV_CODIGO, CAI_ABERTURA) VALUES (1, '2026-11-10', :V, :S, 6, 0, 0, 1, 1)",
                 {{"V", venda}, {"S", QString(situacao)}});
        // A number or customer of 0 is stored as NULL: without a number the note counts as not
        // issued, and without a customer the records show the store's own CNPJ and registration.
        // Give all seven amounts, because std::array fills missing ones with null pointers.
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPONF, VNE_SERIE, VNE_NUMERO, CLI_CODIGO, CFO_CODIGO, "
                 "VNE_VLRFRETE, VNE_VLRSEGURO, VNE_TOTPIS, VNE_TOTCOFINS, VNE_OUTRASDESPESAS, VNE_TOTBCICMSST, VNE_TOTICMSST, VNE_MODELODOC) "
                 "VALUES (1, '2026-11-10', :V, :T, :SE, :N, :C, :CF, :F, :SG, :P, :CO, :O, :BS, :IS, 55)",
                 {{"V", venda}, {"T", QString(tipo)}, {"SE", QString(serie)}, {"N", numero ? SqlValue(numero) : SqlValue()},
                  {"C", cliente ? SqlValue(cliente) : SqlValue()}, {"CF", cfop}, {"F", Currency::fromString(v[0])},
                  {"SG", Currency::fromString(v[1])}, {"P", Currency::fromString(v[2])}, {"CO", Currency::fromString(v[3])},
                  {"O", Currency::fromString(v[4])}, {"BS", Currency::fromString(v[5])}, {"IS", Currency::fromString(v[6])}});
    }

    // Writes one line as two rows that share the sale and the line number n, so n must be unique
    // within a sale. The product goes into the first row and the stock item into the second; 0 for
    // either means NULL. The tax amounts are stored as given and not computed, so they must agree
    // with quantity, price and rate.
    void item(int venda, int n, int produto, int estoque, const char *qtde, const char *unit, const char *cancelado, int cfop,
              const char *cst, const char *aliq, const char *bc, const char *icms, const char *bcst, const char *st, const char *ipi)
    {
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                 "VIT_CANCELADO) VALUES (1, '2026-11-10', :V, :N, :P, :Q, :U, :X)",
                 {{"V", venda}, {"N", n}, {"P", produto ? SqlValue(produto) : SqlValue()}, {"Q", Currency::fromString(qtde)},
                  {"U", Currency::fromString(unit)}, {"X", QString(cancelado)}});
        executar("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ITE_CODIGO, CFO_CODIGO, OCS_CODIGO, ICM_CST, "
                 "VIN_ALIQICMS, VIN_ALIQICMSREDBC, VIN_BCICMS, VIN_VLRICMS, VIN_BCICMSST, VIN_VLRICMSST, VIN_VLRIPI) "
                 "VALUES (1, '2026-11-10', :V, :N, :I, :CF, 0, :CST, :A, 0, :BC, :IC, :BS, :ST, :IPI)",
                 {{"V", venda}, {"N", n}, {"I", estoque ? SqlValue(estoque) : SqlValue()}, {"CF", cfop}, {"CST", QString(cst)},
                  {"A", Currency::fromString(aliq)}, {"BC", Currency::fromString(bc)}, {"IC", Currency::fromString(icms)},
                  {"BS", Currency::fromString(bcst)}, {"ST", Currency::fromString(st)}, {"IPI", Currency::fromString(ipi)}});
    }

    // Runs the generator up to 30 November and returns its lines. It also requires success and an
    // empty list of warnings, so a test that expects a warning can't use it. The checks are EXPECT
    // because ASSERT needs a function returning void. The fourth argument, 1, is the purpose that
    // closes record 10.
    QStringList linhas(const OpcoesSintegra &op, bool *movimento = nullptr, const QDate &inicio = QDate(2026, 11, 1))
    {
        QStringList l, avisos;
        bool mov = false;
        EXPECT_TRUE(LinhasSintegra(1, inicio, QDate(2026, 11, 30), 1, op, l, mov, avisos));
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();
        if (movimento)
            *movimento = mov;
        return l;
    }

    // Switches on the three options these tests vary. The remaining ones keep their declared
    // defaults, and callers turn single options off again on their own copy.
    static OpcoesSintegra todos()
    {
        OpcoesSintegra op;
        op.reg53 = op.reg74 = op.entradas = true;
        return op;
    }
};

// Compares the whole file, so the order of the records is checked too: 10, 11, then 50, 53, 54,
// 74, 75 and 90. Within a sale the 50 lines run by rate, which puts CFOP 5405 (0 %) before 5102
// (18 %).
TEST_F(SintegraDocumentosTeste, TheNFeAndTheStockCountOfTheMonthByteByByte)
{
    bool movimento = false;
    const QStringList l = linhas(todos(), &movimento);
    EXPECT_TRUE(movimento); // no Z reduction: the NF-e make the month
    const QString loja = "11222333000181" + docTexto("123456789", 14);
    const QString cpf = "00012345678909";
    // The head shared by the 54 lines of one document: type, CNPJ or CPF, model, series in three
    // columns and number in six. It takes 27 characters, and the CFOP follows directly.
    const QString saida = "54" "11222333000181" "55" "2  " "000015";
    const QString venda = "54" + cpf + "55" "1  " "234567";
    // Adjacent literals are joined before any + applies, so each entry needs a QString beside its
    // first +. In the 54 lines, 991 carries the freight, 992 the insurance, 993 PIS and COFINS
    // together (0,50 + 1,50 = 2,00) and 999 the other expenses. In record 90 each total is a type
    // in two digits and a count in eight: 3 + 1 + 7 + 2 + 4 = 17 lines, and with records 10, 11
    // and 90 itself the total under 99 is 20.
    const QStringList esperado{
        "10" + loja + docTexto("Restaurante Exemplo Ltda", 35) + docTexto("São Paulo", 30) + "SP" + "0000000000" + "20261101" "20261130" "33" "1",
        "11" + docTexto("Rua das Flores", 34) + "00120" + docBrancos(22) + docTexto("Centro", 15) + "01234567" + docTexto("Maria", 28) + "001133334444",
        // the store's own cancelled NF-e first (NFESAIDA before NFEVENDA): 1,5 x 4,00 at 12 %
        "50" + loja + "20261110" "SP" "55" "2  " "000015" "5152" "P" "0000000000600" "0000000000600" "0000000000072" + docZeros(13) + docZeros(13)
            + "1200" "S",
        // the consumer's: a CPF without registration is "ISENTO"; the substituted drink's ICMS in
        // the other amounts; the cancelled line left out
        "50" + cpf + docTexto("ISENTO", 14) + "20261110" "SP" "55" "1  " "234567" "5405" "P" "0000000000300" + docZeros(13) + docZeros(13) + docZeros(13)
            + "0000000000054" "0000" "N",
        "50" + cpf + docTexto("ISENTO", 14) + "20261110" "SP" "55" "1  " "234567" "5102" "P" "0000000001000" "0000000001000" "0000000000180"
            + docZeros(13) + docZeros(13) + "1800" "N",
        "53" + loja + "20261110" "SP" "55" "2  " "000015" "5152" "P" "0000000002000" "0000000000360" "0000000000400" "N" " " + docBrancos(29),
        // the single line takes all the other expenses (4,00), then their own line
        saida + "5152" "010" "001" + docTexto("I501", 14) + "00000001500" "000000000600" "000000000400" "000000000600" + docZeros(12)
            + "000000000060" "1200",
        saida + "5152" "   " "999" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000400" + docZeros(36) + "0000",
        // freight 10,00 over three lines (the cancelled one counts): 3,33 each, nobody takes the rest
        venda + "5102" "000" "001" "00000000000101" "00000002000" "000000001000" "000000000333" "000000001000" + docZeros(12) + docZeros(12) + "1800",
        venda + "5405" "060" "002" "00000000000123" "00000001000" "000000000300" "000000000333" + docZeros(12) + docZeros(12) + docZeros(12) + "0000",
        venda + "5405" "   " "991" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000001000" + docZeros(36) + "0000",
        venda + "5405" "   " "992" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000200" + docZeros(36) + "0000",
        venda + "5405" "   " "993" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000200" + docZeros(36) + "0000",
        "74" "20261101" + docTexto("I501", 14) + "0000000010500" "0000000004200" "1" + docZeros(14) + docBrancos(61),
        "74" "20261101" + docTexto("I502", 14) + "0000000003000" "0000000000990" "1" + docZeros(14) + docBrancos(61),
        "75" "20261101" "20261130" "00000000000101" + docBrancos(8) + docTexto("Prato Feito", 53) + "UN    " "00000" "1800" "00000" + docZeros(13),
        "75" "20261101" "20261130" "00000000000123" + docBrancos(8) + docTexto("Refrigerante", 53) + "LT    " "00000" "0000" "00000" "0000000000300",
        // IPI 0,60 of 6,00: 10 %; the counted cheese with zero rates
        "75" "20261101" "20261130" + docTexto("I501", 14) + docBrancos(8) + docTexto("Farinha", 53) + "KG    " "01000" "1200" "00000" + docZeros(13),
        "75" "20261101" "20261130" + docTexto("I502", 14) + docBrancos(8) + docTexto("Queijo", 53) + "UN    " "00000" "0000" "00000" + docZeros(13),
        "90" + loja + "5000000003" "5300000001" "5400000007" "7400000002" "7500000004" "9900000020" + docBrancos(35) + "1",
    };
    // Must stop the test on a difference, since the loop below indexes both lists by the same i.
    // The message prints the whole generated file.
    ASSERT_EQ(l.size(), esperado.size()) << l.join('\n').toStdString();
    for (int i = 0; i < l.size(); ++i) {
        // The width is checked apart from the text, so that a shifted column shows up as such. It
        // counts characters, which makes the accented letter of the city one position.
        EXPECT_EQ(l[i].size(), 126) << i;
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i;
    }
}

// A sale's NF-e line that also carries a stock item names its product only: the stock item,
// counted nowhere else, gets no 75 line.
TEST_F(SintegraDocumentosTeste, AStockItemOnASalesNFeLineIsNotListed)
{
    // Without this the count alone would still give item 502 its 75 line and hide what the test is
    // after.
    executar("DELETE FROM ESTCONTAGEMINICIAL WHERE ITE_CODIGO = 502");
    // The line keeps product 101 as well, so it now names both a product and a stock item.
    executar("UPDATE VENDAITEMNFE SET ITE_CODIGO = 502 WHERE VEN_CONTROLE = 20 AND VIT_NUMLANCTO = 1");
    const QStringList l = linhas(todos()).filter(QRegularExpression("^75"));
    EXPECT_EQ(l.filter(docTexto("I502", 14)).size(), 0) << l.join('\n').toStdString();
    // The product must still be listed, and once, although it also stands on the cancelled line of
    // the same sale.
    EXPECT_EQ(l.filter("00000000000101").size(), 1) << l.join('\n').toStdString();
}

TEST_F(SintegraDocumentosTeste, SwitchesAndPeriodDecideWhichRecordsCome)
{
    // without 53 and 74: no substituted line, no count, no counted item; the 90 still adds up
    OpcoesSintegra op = todos();
    // The 54 lines depend on neither switch, which is why all seven remain in the totals below.
    op.reg53 = op.reg74 = false;
    QStringList l = linhas(op);
    EXPECT_TRUE(l.filter(QRegularExpression("^5[3]|^74")).isEmpty());
    // Products 101 and 123, and the flour, which the cancelled NF-e still names. The cheese came
    // from the count alone and goes with it.
    EXPECT_EQ(l.filter(QRegularExpression("^75")).size(), 3);
    // The totals begin at position 30, after the type, CNPJ and registration (2 + 14 + 14), and
    // take ten characters each: 3 + 7 + 3 = 13 lines plus records 10, 11 and 90 make 16.
    EXPECT_EQ(l.last().mid(30, 40), "5000000003" "5400000007" "7500000003" "9900000016");

    // a period from the 5th still takes the count of the 1st
    l = linhas(todos(), nullptr, QDate(2026, 11, 5));
    // The date in the 74 line is that of the count, the 1st, and not the first day of the period
    // asked for.
    EXPECT_EQ(l.filter(QRegularExpression("^74" "20261101")).size(), 2);

    // the NF-e of a day still open do not count, and alone they make no movement
    executar("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S' WHERE LOJ_CODIGO = 1");
    // Starts as true so that the false expected below must have been written by the call.
    bool movimento = true;
    (void)linhas(todos(), &movimento);
    EXPECT_FALSE(movimento);

    // without the entry documents a month of NF-e only has no movement
    executar("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N' WHERE LOJ_CODIGO = 1");
    // The day is closed again by now, so the missing entry documents are the only difference from
    // the first test, where the same NF-e did make movement.
    OpcoesSintegra semEntradas = todos();
    semEntradas.entradas = false;
    (void)linhas(semEntradas, &movimento);
    EXPECT_FALSE(movimento);
}

// Two suppliers' documents join the month: a goods receipt of model 01 (a line with a discount
// larger than its share of the freight, a line with substituted ICMS, two CFOP) and a transport
// document of model 08. The receipt comes before the NF-e, the transport document after 54.
class SintegraRecebimentosTeste : public SintegraDocumentosTeste
{
protected:
    // The inherited SetUp must come first: the receipts refer to stock items 501 and 502 and to
    // city 10, which it inserts.
    void SetUp() override
    {
        SintegraDocumentosTeste::SetUp();
        // Ties a document model to its record type: model 1 gives the receipt its 50 lines, and
        // model 8 sends the transport document to a 70 line.
        executar("INSERT INTO CADMODELODOCFISCAL (MDF_CODIGO, MDF_REGSINTEGRA) VALUES (1, '50')");
        executar("INSERT INTO CADMODELODOCFISCAL (MDF_CODIGO, MDF_REGSINTEGRA) VALUES (8, '70')");
        // These codes appear as they are in the receipt's 54 lines, 000 for the flour and 060 for
        // the cheese.
        executar("UPDATE RCADITEMESTOQUE SET ITE_CST = IIF(ITE_CODIGO = 501, '000', '060') WHERE LOJ_CODIGO = 1");
        executar("INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_CNPJ, FOR_IE, CID_CODIGO) "
                 "VALUES (1, 3, '22.333.444/0001-05', '', 10)");
        executar("INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_CNPJ, FOR_IE, CID_CODIGO) "
                 "VALUES (1, 4, '33.444.555/0001-10', '110.042.490', 10)");
        // freight 10,00; substituted base 50,00 and ICMS 9,00 paid in advance
        executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_MODELONF, REC_SERIE, REC_EMITENTE, "
                 "REC_CFOPPADRAO, REC_VLRFRETE, REC_VLRSEGURO, REC_VLRPISCOFINS, REC_OUTRASDESPESAS, REC_TOTBASECALCULOST, "
                 "REC_TOTICMSST, REC_CODANTTRIBUTARIA) VALUES (1, '2026-11-12', 3, '4711', 1, '1', 'T', 1102, 10, 0, 0, 0, 50, 9, '1')");
        // The base is per unit, 2 x 12,50 = 25,00, while the ICMS of 4,50 (18 % of 25,00) and the
        // IPI of 1,00 are for the whole line. The 30 is a discount in percent: 25,00 less 7,50
        // leaves 17,50.
        recebido("2026-11-12", 3, "4711", 1, 501, "2", "12.5", "30", "12.5", "18", "4.5", "N", "1", 1102);
        // Marked as substituted: its base of 3 x 10,00 = 30,00 moves to the substituted base of
        // the 54 line, and the 5,40 of ICMS to the other amounts of the 50 line.
        recebido("2026-11-12", 3, "4711", 2, 502, "3", "8", "0", "10", "18", "5.4", "S", "0", 1403);
        // This document has no item rows; its amounts come from the header. Only the last six
        // digits of the number, 765432, fit the record.
        executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_MODELONF, REC_SERIE, REC_SUBSERIE, "
                 "REC_CFOPPADRAO, REC_VLRTOTALNF, REC_TOTBASECALCULO, REC_TOTICMS, REC_VLRISENTA, REC_VLROUTRAS, REC_MODFRETE) "
                 "VALUES (1, '2026-11-20', 4, '98765432', 8, 'U', '2', 1352, 150, 150, 18, 0, 0, '9')");
        // last month's receipt stays out
        executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_MODELONF, REC_SERIE, REC_CFOPPADRAO, "
                 "REC_VLRFRETE) VALUES (1, '2026-10-30', 3, '4700', 1, '1', 1102, 7)");
        // Its rate of 12 % differs from the 18 % of November's line for the same item, so taking
        // the wrong receipt would change the cheese's 75 line.
        recebido("2026-10-30", 3, "4700", 1, 502, "1", "9", "0", "9", "12", "1.08", "N", "0", 1102);
    }

    // The day, supplier and note number must repeat those of the receipt's header, because they
    // are what joins the two. The price and the base are per unit, the discount is a percentage,
    // and ICMS and IPI are totals of the line.
    void recebido(const char *dia, int fornecedor, const char *nota, int seq, int item, const char *qtde, const char *vlr,
                  const char *descto, const char *bc, const char *aliq, const char *icms, const char *subst, const char *ipi, int cfop)
    {
        executar("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR, "
                 "FOR_CODIGO, REC_NOTAFISCAL, RCI_SEQITEMNF, RCI_QTDENF, RCI_VLRNF, RCI_DESCTO, RCI_BCICMS, RCI_ICMS, RCI_RICMS, "
                 "RCI_VLRICMS, RCI_SUBST, RCI_IPI, RCI_CFOP) VALUES (1, 1, :IT, :C, :D, :Q, :V, :FO, :N, :S, :Q, :V, :DE, :BC, :A, 0, "
                 ":IC, :ST, :IPI, :CF)",
                 {{"IT", item}, {"C", QString(nota).toInt() * 10 + seq}, {"D", QDate::fromString(dia, Qt::ISODate)},
                  {"Q", Currency::fromString(qtde)}, {"V", Currency::fromString(vlr)}, {"FO", fornecedor}, {"N", QString(nota)},
                  {"S", seq}, {"DE", Currency::fromString(descto)}, {"BC", Currency::fromString(bc)}, {"A", Currency::fromString(aliq)},
                  {"IC", Currency::fromString(icms)}, {"ST", QString(subst)}, {"IPI", Currency::fromString(ipi)}, {"CF", cfop}});
    }
};

// The sales side repeats the first fixture's lines unchanged. What the receipts add is checked in
// place: their 50, 53 and 54 lines stand before those of the NF-e, and the 70 line stands between
// 54 and 74.
TEST_F(SintegraRecebimentosTeste, TheGoodsReceiptAndTheTransportDocumentByteByByte)
{
    const QStringList l = linhas(todos());
    const QString loja = "11222333000181" + docTexto("123456789", 14);
    const QString cpf = "00012345678909";
    const QString fornecedor = "22333444000105" + docBrancos(14); // a supplier without registration: blanks, never "ISENTO"
    const QString entrada = "54" "22333444000105" "01" "1  " "004711";
    const QString saida = "54" "11222333000181" "55" "2  " "000015";
    const QString venda = "54" + cpf + "55" "1  " "234567";
    // The freight is divided differently from that of a sale: here the last line takes what is
    // left, so 10,00 over two lines is 5,00 and 5,00. Totals in record 90: 5 + 2 + 10 + 1 + 2 + 4
    // = 24 lines, plus records 10, 11 and 90, gives 27.
    const QStringList esperado{
        "10" + loja + docTexto("Restaurante Exemplo Ltda", 35) + docTexto("São Paulo", 30) + "SP" + "0000000000" + "20261101" "20261130" "33" "1",
        "11" + docTexto("Rua das Flores", 34) + "00120" + docBrancos(22) + docTexto("Centro", 15) + "01234567" + docTexto("Maria", 28) + "001133334444",
        // the receipt by rate and CFOP: 2 x 12,50 less 30 % = 17,50 on a base of 25,00 with 4,50;
        // 3 x 8,00 = 24,00 with its substituted ICMS (5,40) among the other amounts
        "50" + fornecedor + "20261112" "SP" "01" "1  " "004711" "1102" "T" "0000000001750" "0000000002500" "0000000000450" + docZeros(13)
            + docZeros(13) + "1800" "N",
        "50" + fornecedor + "20261112" "SP" "01" "1  " "004711" "1403" "T" "0000000002400" + docZeros(13) + docZeros(13) + docZeros(13)
            + "0000000000540" "1800" "N",
        "50" + loja + "20261110" "SP" "55" "2  " "000015" "5152" "P" "0000000000600" "0000000000600" "0000000000072" + docZeros(13) + docZeros(13)
            + "1200" "S",
        "50" + cpf + docTexto("ISENTO", 14) + "20261110" "SP" "55" "1  " "234567" "5405" "P" "0000000000300" + docZeros(13) + docZeros(13) + docZeros(13)
            + "0000000000054" "0000" "N",
        "50" + cpf + docTexto("ISENTO", 14) + "20261110" "SP" "55" "1  " "234567" "5102" "P" "0000000001000" "0000000001000" "0000000000180"
            + docZeros(13) + docZeros(13) + "1800" "N",
        // its substituted base and ICMS, the freight among the expenses, the code of the advance
        "53" + fornecedor + "20261112" "SP" "01" "1  " "004711" "1102" "T" "0000000005000" "0000000000900" "0000000001000" "N" "1" + docBrancos(29),
        "53" + loja + "20261110" "SP" "55" "2  " "000015" "5152" "P" "0000000002000" "0000000000360" "0000000000400" "N" " " + docBrancos(29),
        // freight 10,00 over two lines: the first's 5,00 less its 7,50 discount shows 2,50 without
        // sign; the last takes the remaining 5,00 and shows its substituted base (3 x 10,00)
        entrada + "1102" "000" "001" + docTexto("I501", 14) + "00000002000" "000000002500" "000000000250" "000000002500" + docZeros(12)
            + "000000000100" "1800",
        entrada + "1403" "060" "002" + docTexto("I502", 14) + "00000003000" "000000002400" "000000000500" + docZeros(12) + "000000003000"
            + docZeros(12) + "1800",
        entrada + "1403" "   " "991" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000001000" + docZeros(36) + "0000",
        saida + "5152" "010" "001" + docTexto("I501", 14) + "00000001500" "000000000600" "000000000400" "000000000600" + docZeros(12)
            + "000000000060" "1200",
        saida + "5152" "   " "999" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000400" + docZeros(36) + "0000",
        venda + "5102" "000" "001" "00000000000101" "00000002000" "000000001000" "000000000333" "000000001000" + docZeros(12) + docZeros(12) + "1800",
        venda + "5405" "060" "002" "00000000000123" "00000001000" "000000000300" "000000000333" + docZeros(12) + docZeros(12) + docZeros(12) + "0000",
        venda + "5405" "   " "991" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000001000" + docZeros(36) + "0000",
        venda + "5405" "   " "992" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000200" + docZeros(36) + "0000",
        venda + "5405" "   " "993" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000200" + docZeros(36) + "0000",
        // the transport document: its registration as stored, freight mode 9 written 0
        "70" "33444555000110" + docTexto("110.042.490", 14) + "20261120" "SP" "08" "U" "2 " "765432" "1352" "0000000015000" "00000000015000"
            "00000000001800" + docZeros(14) + docZeros(14) + "0" "N",
        "74" "20261101" + docTexto("I501", 14) + "0000000010500" "0000000004200" "1" + docZeros(14) + docBrancos(61),
        "74" "20261101" + docTexto("I502", 14) + "0000000003000" "0000000000990" "1" + docZeros(14) + docBrancos(61),
        "75" "20261101" "20261130" "00000000000101" + docBrancos(8) + docTexto("Prato Feito", 53) + "UN    " "00000" "1800" "00000" + docZeros(13),
        "75" "20261101" "20261130" "00000000000123" + docBrancos(8) + docTexto("Refrigerante", 53) + "LT    " "00000" "0000" "00000" "0000000000300",
        // the items from their receipt lines: IPI 1,00 of 25,00 is 4 %; the substituted cheese
        // shows its base
        "75" "20261101" "20261130" + docTexto("I501", 14) + docBrancos(8) + docTexto("Farinha", 53) + "KG    " "00400" "1800" "00000" + docZeros(13),
        "75" "20261101" "20261130" + docTexto("I502", 14) + docBrancos(8) + docTexto("Queijo", 53) + "UN    " "00000" "1800" "00000" "0000000003000",
        "90" + loja + "5000000005" "5300000002" "5400000010" "7000000001" "7400000002" "7500000004" "9900000027" + docBrancos(25) + "1",
    };
    ASSERT_EQ(l.size(), esperado.size()) << l.join('\n').toStdString();
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 126) << i;
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i;
    }
}

TEST_F(SintegraRecebimentosTeste, WithoutTheEntryDocumentsOnlyTheNFeRemain)
{
    OpcoesSintegra op = todos();
    op.entradas = false;
    bool movimento = true;
    (void)linhas(op, &movimento);
    EXPECT_FALSE(movimento); // NF-e alone make no movement without the entry documents

    // a month with only a transport document has movement and gives its 70 line alone
    executar("DELETE FROM VENDAITEMNFE");
    // Removes the NF-e after their lines, and the receipts of both months follow below, leaving
    // the model 8 document as the only one.
    executar("DELETE FROM VENDANFE");
    executar("DELETE FROM ESTRECEBIMENTOITEM");
    executar("DELETE FROM ESTRECEBIMENTO WHERE REC_MODELONF = 1");
    // The stock count is still in the database, so record 74 has to be off, or the counted items
    // would add 74 and 75 lines.
    OpcoesSintegra so70 = todos();
    so70.reg74 = false;
    const QStringList l = linhas(so70, &movimento);
    EXPECT_TRUE(movimento);
    ASSERT_EQ(l.size(), 4) << l.join('\n').toStdString();
    EXPECT_TRUE(l[2].startsWith("70" "33444555000110"));
    // One line of type 70 and four in all (10, 11, 70 and 90). The blanks after them show that no
    // other type was counted.
    EXPECT_EQ(l[3].mid(30, 30), "7000000001" "9900000004" + docBrancos(10));
}

// Adds two receipts beside 4711, with the later one inserted first, so neither the order of the
// notes nor that of the rates can come from the order of insertion.
TEST_F(SintegraRecebimentosTeste, ARatePerLineAndAReceiptWithoutLines)
{
    // two rates under one CFOP: two 50 lines, the lower rate first
    executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_MODELONF, REC_SERIE, REC_EMITENTE, "
             "REC_CFOPPADRAO) VALUES (1, '2026-11-16', 3, '4713', 1, '1', 'T', 1102)");
    // The higher rate stands on the first line of the receipt, so the expected order must come
    // from the rate and not from the line sequence.
    recebido("2026-11-16", 3, "4713", 1, 502, "1", "10", "0", "10", "18", "1.8", "N", "0", 1102);
    recebido("2026-11-16", 3, "4713", 2, 501, "1", "20", "0", "20", "12", "2.4", "N", "0", 1102);
    // a receipt without lines: no 50, only its freight line with no CFOP to repeat
    executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_MODELONF, REC_SERIE, REC_EMITENTE, "
             "REC_CFOPPADRAO, REC_VLRFRETE) VALUES (1, '2026-11-15', 3, '4712', 1, '1', 'T', 1102, 6)");
    const QStringList l = linhas(todos());
    // The 24 skipped characters are the registration (14), the date (8) and the state (2).
    const QStringList de4713 = l.filter(QRegularExpression("^50" "22333444000105" ".{24}01" "1  " "004713"));
    ASSERT_EQ(de4713.size(), 2) << l.join('\n').toStdString();
    // Position 56 is the first amount, right after the CFOP and the issuer letter. 12 % of 20,00
    // is 2,40, and the next line has 18 % of 10,00, 1,80.
    EXPECT_EQ(de4713[0].mid(56), "0000000002000" "0000000002000" "0000000000240" + docZeros(13) + docZeros(13) + "1200" "N");
    EXPECT_EQ(de4713[1].mid(56), "0000000001000" "0000000001000" "0000000000180" + docZeros(13) + docZeros(13) + "1800" "N");
    // The number starts at position 45, so 43 characters lie between it and the record type.
    EXPECT_TRUE(l.filter(QRegularExpression("^50.{43}004712")).isEmpty());
    const QStringList de4712 = l.filter(QRegularExpression("^54" "22333444000105" "01" "1  " "004712"));
    ASSERT_EQ(de4712.size(), 1);
    // The CFOP of a freight line is that of an item line, as the 1403 of note 4711 shows. Without
    // items it is 0000, even though the header has 1102.
    EXPECT_EQ(de4712[0].mid(27), "0000" "   " "991" + docBrancos(14) + docZeros(11) + docZeros(12) + "000000000600" + docZeros(36) + "0000");
    // the receipts in date order: 4711 (12th), 4712 (15th), 4713 (16th)
    const QStringList entradas54 = l.filter(QRegularExpression("^54" "22333444000105"));
    // Three lines of 4711 (two items and the freight), one of 4712 and two of 4713.
    ASSERT_EQ(entradas54.size(), 6);
    // The number begins at position 21, so position 22 skips its first zero.
    EXPECT_EQ(entradas54[3].mid(22, 5), "04712");
    EXPECT_EQ(entradas54[4].mid(22, 5), "04713");
}
