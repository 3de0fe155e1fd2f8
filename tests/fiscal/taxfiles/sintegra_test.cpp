// The SINTEGRA file of a small month worked out by hand: one closed day with one Z reduction, a
// coupon with a taxed item, a substituted item and a cancelled item, and a manual invoice.
#include "../ecf/EcfTeste.h"

#include "core/log/TMDLogs.h"
#include "core/startup/Pastas.h"
#include "fiscal/taxfiles/Untlivrovendas.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "fiscal/taxfiles/ui/TfrmGerarArqMag.h"
#include "sale/model/TMD.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

using namespace Untsintegra;

namespace {

// Fills the unused columns at the end of a record and the gaps between its fields; a count of zero
// or less gives an empty string.
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}

// text followed by blanks up to the width (for names and descriptions in expected lines)
QString e(const char *t, int w)
{
    const QString s = QString::fromUtf8(t);
    return s + b(w - int(s.size()));
}

} // namespace

// Covers the two ways a rate reaches the file: the text stored on a sale item and the taxation
// stored on a product.
TEST(Sintegra, RateCodesOfSaleItemsAndProducts)
{
    struct Caso { const char *entrada, *codigo; };
    // Digits lose their separator and are filled to four places, so 7.00 gives 0700. Doubled
    // letters shrink to one capital. Text that mixes digits and letters gives 0000, and a rate
    // with three whole digits isn't cut: 123,45 stays five characters long.
    for (const Caso &c : {Caso{"18,00", "1800"}, {"7.00", "0700"}, {"FF", "F"}, {"II", "I"}, {"nn", "N"}, {"CANC", "CANC"},
                          {"", ""}, {"1A00", "0000"}, {"123,45", "12345"}})
        EXPECT_EQ(FormatarAliquotaSintegra(c.entrada), c.codigo) << c.entrada;

    // The cases pair a code with a rate that could contradict it: T without a rate gives nothing,
    // F wins over its 18, no code at all falls back on the rate, and an unknown letter gives
    // nothing in spite of its 12.
    const std::map<qint64, TributacaoProduto> trib{{1, {"T", Currency(18)}}, {2, {"T", Currency()}}, {3, {"F", Currency(18)}},
                                                   {4, {"", Currency::fromString("7")}}, {5, {"i", Currency()}},
                                                   {6, {"X", Currency(12)}}};
    struct CasoP { qint64 produto; const char *codigo; };
    // Product 99 isn't in the map and must give an empty code, the same as one without usable
    // taxation.
    for (const CasoP &c : {CasoP{1, "1800"}, {2, ""}, {3, "F"}, {4, "0700"}, {5, "I"}, {6, ""}, {99, ""}})
        EXPECT_EQ(RetAliquota(trib, c.produto), c.codigo) << c.produto;
}

TEST(Sintegra, StoreChecksNameEveryFieldThatFails)
{
    // Filled by position, so the order of the members of LojaSintegra matters here. Two of the
    // fields are empty and the store still passes, which shows that they aren't required.
    LojaSintegra ok{"Restaurante", "11.222.333/0001-81", "123", "Rua A", "1", "", "Centro", "01234-567", "São Paulo", "SP",
                    "1133334444", "", "Maria"};
    EXPECT_TRUE(ChecarLoja(ok).isEmpty());
    LojaSintegra cpf = ok;
    cpf.cnpj = QStringLiteral("123.456.789-09"); // a CPF passes and is written with 14 digits
    EXPECT_TRUE(ChecarLoja(cpf).isEmpty());
    // The document number takes positions 2 to 15, filled with zeros on the left, and the purpose
    // passed as the last argument is the final character of the record.
    EXPECT_EQ(Registro10(cpf, QDate(2026, 11, 1), QDate(2026, 11, 30), 2).mid(2, 14), "00012345678909");
    EXPECT_EQ(Registro10(cpf, QDate(2026, 11, 1), QDate(2026, 11, 30), 2).right(1), "2");

    // The lambdas capture nothing, so they convert to plain function pointers and each row can
    // hold the change that spoils one field.
    struct Caso { void (*estragar)(LojaSintegra &); const char *aviso; };
    // The phone must be digits alone: punctuation, a leading blank or a plus sign fails just as an
    // empty one does. The postal code accepts its dash but not a dot, nor all zeros. The CNPJ
    // differs from the valid one in its last check digit.
    const Caso casos[] = {
        {[](LojaSintegra &l) { l.fone = "(11) 3333-4444"; }, "TELEFONE inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.fone = ""; }, "TELEFONE inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.fone = " 1133334444"; }, "TELEFONE inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.fone = "+1133334444"; }, "TELEFONE inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.cep = "01.234-567"; }, "CEP inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.cep = "00000-000"; }, "CEP inválido do cadastro da loja."},
        {[](LojaSintegra &l) { l.cnpj = "11.222.333/0001-82"; }, "CNPJ inválido da loja."},
        {[](LojaSintegra &l) { l.razaoSocial = "  "; }, "Preencha o campo RAZÃO SOCIAL do cadastro da loja."},
        {[](LojaSintegra &l) { l.ie = ""; }, "Preencha o campo I.E. do cadastro da loja"},
        {[](LojaSintegra &l) { l.endereco = ""; }, "Preencha o campo ENDEREÇO do cadastro da loja."},
        {[](LojaSintegra &l) { l.cidade = ""; }, "Preencha o campo CIDADE do cadastro da loja."},
        {[](LojaSintegra &l) { l.uf = ""; }, "Seleciona a UF do cadastro da loja."},
        {[](LojaSintegra &l) { l.prop = ""; }, "Preencha o campo PROPRIETÁRIO do cadastro da loja."},
    };
    for (const Caso &c : casos) {
        // A fresh copy for each row, so that one spoiled field doesn't carry over to the next
        // case.
        LojaSintegra l = ok;
        c.estragar(l);
        // Compares the whole list, which also proves that the other checks stay silent.
        EXPECT_EQ(ChecarLoja(l), QStringList{QString::fromUtf8(c.aviso)}) << c.aviso;
    }
    LojaSintegra vazia;
    // One warning for each of the nine different messages in the table above.
    EXPECT_EQ(ChecarLoja(vazia).size(), 9); // every check runs, whatever the earlier ones gave
}

// Record 90 gives ten characters to each type and has room for nine of them in a line. The final
// character of each line tells how many 90 lines there are.
TEST(Sintegra, TotalsRecordGrowsALineEveryNineTypes)
{
    LojaSintegra l;
    l.cnpj = QStringLiteral("11222333000181");
    l.ie = QStringLiteral("12.345");
    VTotReg t;
    // The types come mixed on purpose: a new type is appended in the order it is first seen, and a
    // known one only raises its count. The result is 50 once, 54 twice and 60 three times.
    for (quint16 tipo : {50, 54, 60, 60, 54, 60})
        IncReg(t, tipo);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Reg, 50);
    EXPECT_EQ(t[1].Qtde, 2u);
    EXPECT_EQ(t[2].Qtde, 3u);
    // The 8 is the number of lines written before record 90; the total under 99 includes the 90
    // line itself and so becomes 9.
    const QStringList um = Registros90(l, t, 8);
    ASSERT_EQ(um.size(), 1);
    EXPECT_EQ(um[0], "9011222333000181" + e("12345", 14) + "5000000001" + "5400000002" + "6000000003" + "9900000009" + b(55) + "1");

    // Nine types fill the 90 characters after the store's data, which pushes the total to a second
    // line. Both 90 lines count in it: 11 + 2 = 13.
    VTotReg nove;
    for (quint16 tipo = 10; tipo < 19; ++tipo)
        IncReg(nove, tipo);
    const QStringList dois = Registros90(l, nove, 11);
    ASSERT_EQ(dois.size(), 2); // nine types and the grand total do not fit one line
    EXPECT_EQ(dois[0].size(), 126);
    EXPECT_TRUE(dois[0].endsWith("2"));
    EXPECT_EQ(dois[1], "9011222333000181" + e("12345", 14) + "9900000013" + b(85) + "2");
}

// Seeds printer BE01 and one closed day with a coupon worth 13,00, a cancelled item of 5,00 and a
// manual invoice of 9,00. The helpers depend on one another: dia prepares the day, venda writes a
// sale without a total, item adds lines and raises that total, and reducao stores the printer's
// own figures.
class SintegraTeste : public EcfTeste
{
protected:
    // Each sale must be inserted before its items, since item reads the date from the sale and
    // updates it.
    void SetUp() override
    {
        EcfTeste::SetUp();
        // The run's log entry is read back from this same database in
        // WithoutTheOptionalRecordsTheFileHoldsTheReductionsAndInvoices.
        md->DefinirBancoLog(db.log());
        // The owner's name contains a line break, which would split record 11 in two. The file
        // must show a single blank in its place, "Maria Silva".
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_IE, LOJ_ENDERECO, LOJ_ENDNUM, LOJ_BAIRRO, "
                 "LOJ_CEP, LOJ_CIDADE, LOJ_UF, LOJ_FONE, LOJ_FAX, LOJ_PROP) VALUES (1, 'Restaurante Exemplo Ltda', "
                 "'11.222.333/0001-81', '123.456.78-9', 'Rua das Flores', '120', 'Centro', '01234-567', 'São Paulo', 'SP', "
                 "'1133334444', '', :P) MATCHING (LOJ_CODIGO)",
                 {{"P", QStringLiteral("Maria\r\nSilva")}});
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 101, 'Prato Feito', '')");
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA) VALUES (1, 101, 'T', 18)");
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 123, 'Refrigerante', 'LT')");
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA) VALUES (1, 123, 'F', 0)");
        dia("2026-11-10", "N");
        // VEN_CF is S and the coupon has a number, 000101, which the 60I lines repeat. The manual
        // invoice below has N and no coupon number; its series and number come from VENDAMANUAL.
        venda(1, "2026-11-10", "F", "S", "000101", 0);
        item(1, 1, 101, "2", "5", "18,00", "N");
        item(1, 2, 123, "1", "3", "FF", "N");
        item(1, 3, 101, "1", "5", "18,00", "S");
        venda(2, "2026-11-10", "F", "N", "", 5); // manual consumer invoice
        item(2, 1, 101, "2", "4.5", "18,00", "N");
        executar("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_SERIE, VMA_SUBSERIE, VMA_NUMERO) "
                 "VALUES (1, '2026-11-10', 2, 'D', '1', 345)");
        // The totals agree with the coupon: 2 x 5,00 under 1800, 3,00 under F and the cancelled
        // 5,00 under CANC. Together they make the gross sale of 18,00 that reducao stores in the
        // header.
        reducao(1, "2026-11-10", 7, "N", "N", {{"1800", "10"}, {"F", "3"}, {"CANC", "5"}});
        // typed for a reduction the printer delivered, and typed for a broken printer: both left out
        reducao(2, "2026-11-10", 7, "S", "N", {{"1800", "99"}});
        // The flags alone must keep these two out: their totals would otherwise show up as further
        // 60M and 60A lines.
        reducao(3, "2026-11-11", 8, "S", "S", {{"1800", "1"}});
    }

    // May be called again for a date already prepared, as the open-day test does to reopen the
    // 10th. Terminal 2 is needed by the Paraguayan sales, which are stored on it.
    void dia(const char *d, const char *aberto)
    {
        // the day with the openings of terminals 1 and 2, then open or closed as asked
        const QDate data = QDate::fromString(d, Qt::ISODate);
        for (int pdv : {1, 2})
            db.fecharDia(1, data, pdv);
        // Runs after the loop because closing the terminals sets up the day's state, and this
        // update then puts in the flag asked for: N closed, S open.
        executar("UPDATE CAIXASITUACAO SET CAI_ABERTO = :A WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D", {{"D", data}, {"A", QString(aberto)}});
    }
    // The totals start at zero and grow with each live item. Terminal, opening and printer number
    // are the same for every sale made here, manual ones included.
    void venda(int c, const char *d, const char *sit, const char *cf, const char *coo, int tipo)
    {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDA, "
                 "VEN_VLRTOTAL, VEN_VLRBRUTO, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :D, :C, :S, :CF, 'BE01', :COO, :T, 0, 0, 1, 1)",
                 {{"D", QDate::fromString(d, Qt::ISODate)}, {"C", c}, {"S", QString(sit)}, {"CF", QString(cf)}, {"COO", QString(coo)},
                  {"T", tipo}});
    }
    // The sale must already exist. The insert selects from VENDA, so with an unknown sale number
    // it would add no row and raise no error.
    void item(int venda, int n, int produto, const char *qtde, const char *unit, const char *aliq, const char *cancelado)
    {
        // CAI_DATA is copied from the sale, which keeps the item on its sale's day. The update
        // after it skips cancelled items: coupon 1 ends at 10,00 + 3,00 = 13,00 and not 18,00.
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_QTDE, "
                 "VIT_VLRUNIT, VIT_ALIQUOTA, VIT_CANCELADO) SELECT 1, CAI_DATA, :V, :N, :N, :P, :Q, :U, :A, :X FROM VENDA "
                 "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V",
                 {{"V", venda}, {"N", n}, {"P", produto}, {"Q", Currency::fromString(qtde)}, {"U", Currency::fromString(unit)},
                  {"A", QString(aliq)}, {"X", QString(cancelado)}});
        // the sale's total is its live items', as the printer closed the coupon without a discount
        if (QLatin1String(cancelado) != QLatin1String("S"))
            executar("UPDATE VENDA SET VEN_VLRTOTAL = VEN_VLRTOTAL + :T, VEN_VLRBRUTO = VEN_VLRBRUTO + :T "
                     "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V",
                     {{"V", venda}, {"T", Currency::productRounded({Currency::fromString(qtde), Currency::fromString(unit)}, 1, 2,
                                                                   Currency::Rounding::HalfUp)}});
    }
    // Writes the header of one Z reduction and a row for each rate total, joined by the control
    // number c, which must be unique. The coupon range, gross sale and grand total are fixed, so
    // the reductions differ only in date, counter, flags and totals.
    void reducao(int c, const char *d, int crz, const char *manual, const char *quebrado,
                 std::initializer_list<std::pair<const char *, const char *>> totais)
    {
        executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
                 "ARM_CRO, ARM_GTFIM, ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) "
                 "VALUES (1, :C, :D, 'BE01', 1, 100, 102, :Z, 1, 1000, 18, :M, :Q)",
                 {{"C", c}, {"D", QDate::fromString(d, Qt::ISODate)}, {"Z", crz}, {"M", QString(manual)}, {"Q", QString(quebrado)}});
        // The rate is stored as the code the file shows, which is F or CANC as well as four
        // digits.
        for (const auto &[a, v] : totais)
            executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, :C, :A, :V)",
                     {{"C", c}, {"A", QString(a)}, {"V", Currency::fromString(v)}});
    }

    // Generates the whole of November and returns the lines, after checking that the run succeeded
    // and gave no warnings. Tests that need a warning or a written file call GerarArquivoMagnetico
    // instead.
    QStringList linhas(const OpcoesSintegra &op, bool *movimento = nullptr)
    {
        QStringList l, avisos;
        bool mov = false;
        EXPECT_TRUE(LinhasSintegra(1, QDate(2026, 11, 1), QDate(2026, 11, 30), 1, op, l, mov, avisos));
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();
        if (movimento)
            *movimento = mov;
        return l;
    }

    // Supplies the 28 characters that follow the type in the 60M, 60A, 60D and 60I records: the
    // date and the printer number in 20 columns. The rest is read as Latin-1, so keep it to plain
    // digits and letters.
    static QString z(const char *resto)
    {
        return QStringLiteral("20261110") + e("BE01", 20) + QString::fromLatin1(resto);
    }
};

// Switches on every optional record of this file to check both their content and their order. The
// other tests of this fixture leave some of them out or look at a single type.
TEST_F(SintegraTeste, EveryRecordOfTheMonthByteByByte)
{
    OpcoesSintegra todos;
    todos.reg60D = todos.reg60I = todos.reg60R = todos.reg61R = true;
    const QStringList l = linhas(todos);
    // In 60I the price and the base are per unit (5,00) but the ICMS covers the whole quantity: 18
    // % of 2 x 5,00 = 1,80. Record 90 counts by the first two digits, so 60M, 60A, 60D, 60I and
    // 60R add up to 1 + 3 + 3 + 3 + 2 = 12, and 61 with 61R to 2. With two 75 lines and records
    // 10, 11 and 90 the total is 19.
    const QStringList esperado{
        "10" "11222333000181" + e("123456789", 14) + e("Restaurante Exemplo Ltda", 35) + e("São Paulo", 30) + "SP" + "0000000000"
            + "20261101" "20261130" "33" "1",
        "11" + e("Rua das Flores", 34) + "00120" + b(22) + e("Centro", 15) + "01234567" + e("Maria Silva", 28) + "001133334444",
        "60M" + z("001" "2D" "000100" "000102" "000007" "001" "0000000000001800" "0000000000100000") + b(37),
        "60A" + z("1800" "000000001000") + b(79),
        "60A" + z("F   " "000000000300") + b(79),
        "60A" + z("CANC" "000000000500") + b(79),
        // 2 x 5,00 at 18 %: ICMS 1,80; the cancelled unit under CANC; the substituted drink without ICMS
        "60D" + z("00000000000101" "0000000002000" "0000000000001000" "0000000000001000" "1800" "0000000000180") + b(19),
        "60D" + z("00000000000101" "0000000001000" "0000000000000500" "0000000000000500" "CANC" "0000000000000") + b(19),
        "60D" + z("00000000000123" "0000000001000" "0000000000000300" "0000000000000300" "F   " "0000000000000") + b(19),
        "60I" + z("2D" "000101" "001" "00000000000101" "0000000002000" "0000000000500" "000000000500" "1800" "000000000180") + b(16),
        "60I" + z("2D" "000101" "002" "00000000000123" "0000000001000" "0000000000300" "000000000000" "F   " "000000000000") + b(16),
        "60I" + z("2D" "000101" "003" "00000000000101" "0000000001000" "0000000000500" "000000000000" "CANC" "000000000000") + b(16),
        // the month leaves the cancelled item out
        "60R" "11" "2026" "00000000000101" "0000000002000" "0000000000001000" "0000000000001000" "1800" + b(54),
        "60R" "11" "2026" "00000000000123" "0000000001000" "0000000000000300" "0000000000000300" "F   " + b(54),
        // 2 x 4,50 on a paper invoice at 18 %: ICMS 1,62
        "61" + b(28) + "20261110" "02" "D  " "1 " "000345" "000345" "0000000000900" "0000000000900" "000000000162" "0000000000000"
            "0000000000000" "1800" " ",
        "61R" "11" "2026" "00000000000101" "0000000002000" "0000000000000900" "0000000000000900" "1800" + b(54),
        "75" "20261101" "20261130" "00000000000101" + b(8) + e("Prato Feito", 53) + "UN    " "00000" "1800" "00000" "0000000000000",
        "75" "20261101" "20261130" "00000000000123" + b(8) + e("Refrigerante", 53) + "LT    " "00000" "0000" "00000" "0000000000300",
        "90" "11222333000181" + e("123456789", 14) + "6000000012" "6100000002" "7500000002" "9900000019" + b(55) + "1",
    };
    // Stops here on a difference in length, because the loop reads both lists at the same index.
    ASSERT_EQ(l.size(), esperado.size()) << l.join('\n').toStdString();
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 126) << i;
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i;
    }
}

// A cancelled sale's copy names its products but gives none of them a price: the substituted
// drink sold at 3,00 keeps that base although its cancelled copy shows 2,00.
TEST_F(SintegraTeste, ACancelledSalesCopyGivesNoPriceToTheProductList)
{
    // The copy of a cancelled sale lives in its own pair of tables, apart from VENDA, and belongs
    // to the same day and printer as the coupon.
    executar("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VEN_NUMSERIE, VEN_COO, VEN_VLRTOTAL, "
             "VEN_VLRBRUTO) VALUES (1, '2026-11-10', 9, 1, 'BE01', '000102', 2, 2)");
    executar("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VIT_NUMLANCTO, VIT_NUMLANCTOF, "
             "PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, VIT_ALIQUOTA) VALUES (1, '2026-11-10', 9, 1, 1, 1, 123, 1, 2, 'FF')");
    OpcoesSintegra todos;
    todos.reg60D = todos.reg60I = todos.reg60R = todos.reg61R = true;
    const QStringList l = linhas(todos).filter(QRegularExpression("^75"));
    // Still two products: the copy names the drink again, but that must not list it twice.
    ASSERT_EQ(l.size(), 2) << l.join('\n').toStdString();
    EXPECT_EQ(l[1].toStdString(),
              ("75" "20261101" "20261130" "00000000000123" + b(8) + e("Refrigerante", 53) + "LT    " "00000" "0000" "00000" "0000000000300")
                  .toStdString());
}

// Checks what only the written file can show: line ends, the encoding and the log entry.
TEST_F(SintegraTeste, WithoutTheOptionalRecordsTheFileHoldsTheReductionsAndInvoices)
{
    const QString arquivo = pasta.filePath("Sintegra - 2026-11.TXT");
    // The messages are announced before the run, in the order in which it shows them.
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Arquivo gerado com sucesso.");
    ASSERT_TRUE(GerarArquivoMagnetico(1, QDate(2026, 11, 1), QDate(2026, 11, 30), arquivo, 2));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Only the last CR LF is cut off. Splitting at LF then leaves a CR on every line but the last,
    // which is why the loop expects 127 bytes and then 126.
    const QList<QByteArray> l = bytes.left(bytes.size() - 2).split('\n');
    ASSERT_EQ(l.size(), 8); // 10, 11, 60M, three 60A, 61, 90
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].size(), i + 1 < l.size() ? 127 : 126) << i; // CR LF after every line
    // The purpose, 2, is the last of the 126 characters of record 10.
    EXPECT_EQ(l[0].at(125), '2');
    // The city starts at byte 65, after the type, CNPJ, registration and name (2 + 14 + 14 + 35).
    // In UTF-8 the name would take ten bytes and shift the rest of the line.
    EXPECT_EQ(l[0].mid(65, 9), QByteArray("S\xe3o Paulo")); // the single-byte code page
    // Four lines of type 60 and one of 61, plus records 10, 11 and 90, make 8. With no item
    // records requested there is no product list either.
    EXPECT_EQ(l[7].mid(30), QByteArray("6000000004" "6100000001" "9900000008") + QByteArray(65, ' ') + "1");
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, "SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = 127 AND LAC_CODIGO = 4", {});
    // One successful run must leave exactly one entry. It is read through a separate attachment,
    // so it has to be committed by then.
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 1);
    tr->commit();
}

TEST_F(SintegraTeste, AnOpenDayOrAPeriodWithoutReductionsWritesNothing)
{
    const QString arquivo = pasta.filePath("vazio.txt");
    // the day is still open: its coupon and invoice do not count, the reduction still does
    dia("2026-11-10", "S");
    // The braces set the first four members of OpcoesSintegra by position, so a change in their
    // order would change what this test asks for.
    const QStringList l = linhas({true, true, true, true});
    // Records 10 and 11, one 60M, three 60A and the 90. Without a coupon or invoice that counts,
    // the item records and the product list stay empty although they are switched on.
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[6].startsWith("90" "11222333000181" "123456789     " "6000000004" "9900000007"));

    // no reduction in the period, and a phone typed with a dash: both warnings, no file
    executar("UPDATE CADLOJA SET LOJ_FONE = '3333-4444' WHERE LOJ_CODIGO = 1");
    prompter->esperarMensagem("Aguarde, processando...")
        .esperarMensagem("Período sem movimentação.")
        .esperarMensagem("TELEFONE inválido do cadastro da loja.");
    // December has no reduction. The run must show both messages, not stop at the first, and
    // return false.
    EXPECT_FALSE(GerarArquivoMagnetico(1, QDate(2026, 12, 1), QDate(2026, 12, 31), arquivo, 1));
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(SintegraTeste, ATaxedDailyLineNeverShowsAZeroIcms)
{
    executar("DELETE FROM VENDAITEM");
    // The totals go back to zero with the items, because item adds to what is stored and the old
    // 13,00 would no longer match the lines.
    executar("UPDATE VENDA SET VEN_VLRTOTAL = 0, VEN_VLRBRUTO = 0");
    // The rate used is the one on the sale item: the drink is F in the product table but is sold
    // here at 7 %, and its line must say 0700.
    item(1, 1, 101, "1", "0.03", "18,00", "N"); // 0,0054 rounds to 0,01
    item(1, 2, 123, "1", "0.02", "07,00", "N"); // 0,0014 is raised to 0,01
    OpcoesSintegra op;
    op.reg60D = true;
    const QStringList l = linhas(op);
    const QStringList d = l.filter(QRegularExpression("^60D"));
    ASSERT_EQ(d.size(), 2);
    // Position 90 follows the type, date, printer, product, quantity and two values (3 + 8 + 20 +
    // 14 + 13 + 16 + 16). The four characters of the rate and 13 of ICMS come next.
    EXPECT_EQ(d[0].mid(90, 17), "1800" "0000000000001");
    EXPECT_EQ(d[1].mid(90, 17), "0700" "0000000000001");
}

// First the dialog's own fields, then Confirmar, which takes the same data as a plain Pedido and
// can be driven without a window.
TEST_F(SintegraTeste, TheDialogProposesLastMonthAndChecksBeforeWriting)
{
    TfrmGerarArqMag frm(GerarArqMag::Arquivo::Sintegra, QDate(2018, 1, 15));
    // The month list counts from zero, so December is 11. January must also step back a year.
    EXPECT_EQ(frm.cbxMes->currentIndex(), 11);
    EXPECT_EQ(frm.edtAno->text(), "2017");
    EXPECT_EQ(frm.edtArquivo->text(), "Sintegra - 2017-12.TXT");
    frm.edtAno->setText("2026");
    // The proposed file name follows the year as it is typed.
    EXPECT_EQ(frm.edtArquivo->text(), "Sintegra - 2026-12.TXT");
    md->sPathTMPRelatorio = pasta.filePath("Relatorios/");

    // The month is again an index, so 10 means November. Each case below copies this valid request
    // and changes only the fields under test.
    GerarArqMag::Pedido p;
    p.loja = 1;
    p.mes = 10;
    p.finalidade = 0;
    p.arquivo = pasta.filePath("mes.txt");
    struct Caso { const char *ano; int mes, finalidade; GerarArqMag::Foco foco; const char *aviso; };
    const Caso casos[] = {
        {"2026", -1, 0, GerarArqMag::Foco::Mes, "Selecione o mês."},
        {"1900", 10, 0, GerarArqMag::Foco::Ano, "Ano inválido. Informe o ano com 4 dígitos."},
        {"", 10, 0, GerarArqMag::Foco::Ano, "Ano inválido. Informe o ano com 4 dígitos."},
        {"2026", 10, -1, GerarArqMag::Foco::Finalidade, "Selecione a finalidade do arquivo."},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        GerarArqMag::Pedido q = p;
        q.ano = c.ano;
        q.mes = c.mes;
        q.finalidade = c.finalidade;
        // The result names the field that needs attention. No question is prepared, since a
        // request that fails a check must not reach the confirmation.
        EXPECT_EQ(GerarArqMag::Confirmar(GerarArqMag::Arquivo::Sintegra, q), c.foco) << c.aviso;
        EXPECT_FALSE(QFile::exists(p.arquivo));
    }

    // 1901 passes the check; November 2026 is written for the whole month
    p.ano = "2026";
    // Refusing is no error: the result is Nenhum as after a success, and the missing file is what
    // tells the two apart.
    prompter->responder(false, "Confirma geração?");
    EXPECT_EQ(GerarArqMag::Confirmar(GerarArqMag::Arquivo::Sintegra, p), GerarArqMag::Foco::Nenhum);
    EXPECT_FALSE(QFile::exists(p.arquivo));
    prompter->responder(true, "Confirma geração?");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Arquivo gerado com sucesso.");
    EXPECT_EQ(GerarArqMag::Confirmar(GerarArqMag::Arquivo::Sintegra, p), GerarArqMag::Foco::Nenhum);
    QFile f(p.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The period stands at position 107 of record 10, after the store's data, state and fax, and
    // must cover the month from its first day to its last.
    EXPECT_EQ(f.readLine().mid(107, 16), "2026110120261130");
    // a Windows name is written under its bare name in the store's reports folder
    p.arquivo = "C:\\Fiscal\\Sintegra - 2026-11.TXT";
    prompter->responder(true, "Confirma geração?");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Arquivo gerado com sucesso.");
    EXPECT_EQ(GerarArqMag::Confirmar(GerarArqMag::Arquivo::Sintegra, p), GerarArqMag::Foco::Nenhum);
    EXPECT_TRUE(QFile::exists(pasta.filePath("Relatorios/Sintegra - 2026-11.TXT")));
    // The result is the first of the month before. Starting from 31 March matters because February
    // has no 31st.
    EXPECT_EQ(GerarArqMag::MesProposto(QDate(2024, 3, 31)), QDate(2024, 2, 1));
}

// The book takes its sales from VENDA together with VENDAEXTERIOR. The two sales of the fixture
// have no row in the second table and don't appear.
TEST_F(SintegraTeste, ParaguayanSalesBookInWholeGuaranies)
{
    // The identity numbers must be split at the dash into number and check digit. The bar in the
    // name is dropped and leaves the two blanks around it.
    executar("UPDATE CADLOJA SET LOJ_IDENTPJEX = '80012345-6', LOJ_REPLEGIDENTPJEX = '1234567-8', "
             "LOJ_REPLEGRAZAOSOCIAL = 'Carlos | Gómez', LOJ_NRESTABELECIMENTO = 1 WHERE LOJ_CODIGO = 1");
    // The 12th is prepared as an open day, so that sale 14 is left out by its day alone; its other
    // data would be accepted.
    dia("2026-11-12", "S");
    struct Venda { int controle; const char *dia, *bruto, *cpf, *nome, *fatura; const char *valor; };
    const Venda vendas[] = {
        {11, "2026-11-10", "110000", "4567890-1", "Juan Pérez", "15", "1"}, // 10000 of VAT in 110000
        {12, "2026-11-10", "5", "", "", "16", "1"},                           // VAT 0, base 5: written
        {13, "2026-11-10", "50", "123", "Sin conversión", "17", nullptr},     // no conversion value: left out
        {14, "2026-11-12", "1100", "", "", "18", "1"},                        // its day is still open
    };
    for (const Venda &v : vendas) {
        // These sales are made on terminal 2, which becomes the middle part of the invoice number:
        // 001-002-0000015.
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, PDV_CODIGO, VEN_VLRBRUTO, VEN_CPFCNPJ, "
                 "VEN_NOMECLI, CAI_ABERTURA) VALUES (1, :D, :C, 'F', 2, :B, :CPF, :N, 1)",
                 {{"D", QDate::fromString(v.dia, Qt::ISODate)}, {"C", v.controle}, {"B", Currency::fromString(v.bruto)},
                  {"CPF", QString(v.cpf)}, {"N", QString::fromUtf8(v.nome)}});
        executar("INSERT INTO VENDAEXTERIOR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEX_PARNUMFATURA, CON_VALOR) VALUES (1, :D, :C, :F, :V)",
                 {{"D", QDate::fromString(v.dia, Qt::ISODate)}, {"C", v.controle}, {"F", QString(v.fatura)},
                  {"V", v.valor ? SqlValue(Currency::fromString(v.valor)) : SqlValue()}});
    }
    QStringList l;
    ASSERT_TRUE(LinhasHechaukaLivroDeVendas(1, QDate(2026, 11, 1), QDate(2026, 11, 30), 2, l));
    // VAT is one eleventh of the gross amount: 110000 / 11 = 10000, leaving a base of 100000. For
    // 5 it is 0,45, which becomes 0 in whole guaranies, so the base stays 5. The header carries
    // the two sales written and their VAT, 10000. A sale without a customer number gets 44444401
    // with digit 7.
    const QStringList esperado{
        "1\t202611\t2\t921\t221\t80012345\t6\tRestaurante Exemplo Ltda\t1234567\t8\tCarlos  Gómez\t2\t10000\t",
        QString::fromUtf8("2\t4567890\t1\tJuan Pérez\t1\t001-002-0000015\t10/11/2026\t100000\t10000\t0\t0\t0\t10000\t"),
        "2\t44444401\t7\t\t1\t001-002-0000016\t10/11/2026\t5\t0\t0\t0\t0\t0\t",
    };
    EXPECT_EQ(l.join("\n").toStdString(), esperado.join("\n").toStdString());

    const QString arquivo = pasta.filePath("Vendas - 2026-11.TXT");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Arquivo gerado com sucesso.");
    ASSERT_TRUE(ExportarHechaukaLivroDeVendas(1, QDate(2026, 11, 1), QDate(2026, 11, 30), arquivo, 2));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The tab that closes the last field must survive, followed by CR LF.
    EXPECT_TRUE(f.readAll().endsWith("\t0\t\r\n"));

    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Não há movimentação no período.");
    EXPECT_FALSE(ExportarHechaukaLivroDeVendas(1, QDate(2026, 12, 1), QDate(2026, 12, 31), pasta.filePath("dez.txt"), 1));
    EXPECT_FALSE(QFile::exists(pasta.filePath("dez.txt")));
}

// A coupon's discount reaches its items' daily lines only from a finished sale's stored total: a
// sale stored without a total, or with none above zero, and a cancelled coupon keep their items'
// own values (2 x 5,00 at 18 %; the coupon's live items are worth 13,00).
TEST_F(SintegraTeste, TheDailyLinesSpreadOnlyASoundTotal)
{
    struct Caso { const char *total, *situacao, *valor; };
    // With 1,00 off 13,00, the line of 10,00 bears 1,00 x 10 / 13 = 0,77 and shows 9,23. The rows
    // that follow store a total that can't serve as a basis or cancel the coupon, and must give
    // the full 10,00.
    const Caso casos[] = {
        {"13.00", "F", "0000000000001000"}, // no discount
        {"12.00", "F", "0000000000000923"}, // 1,00 off, 0,77 of it on the 10,00
        {nullptr, "F", "0000000000001000"}, // no total stored
        {"0.00", "F", "0000000000001000"},
        {"-1.00", "F", "0000000000001000"},
        {"12.00", "C", "0000000000001000"}, // a cancelled coupon
    };
    OpcoesSintegra op;
    op.reg60D = true;
    for (const Caso &c : casos) {
        // Works on the same coupon each time, so every case has to set both the total and the
        // state.
        executar("UPDATE VENDA SET VEN_VLRTOTAL = :T, VEN_SITUACAO = :S WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 1",
                 {{"T", c.total ? SqlValue(Currency::fromString(c.total)) : SqlValue()}, {"S", QString(c.situacao)}});
        // The pattern skips the date and printer (28), then the quantity and two values (45), to
        // reach the rate. Asking for 1800 leaves out the CANC line of the same product.
        const QStringList d = linhas(op).filter(QRegularExpression("^60D.{28}00000000000101.{45}1800"));
        ASSERT_EQ(d.size(), 1) << (c.total ? c.total : "NULL") << c.situacao;
        // Position 58 is the first of the two values, right after the quantity.
        EXPECT_EQ(d[0].mid(58, 16).toStdString(), c.valor) << (c.total ? c.total : "NULL") << c.situacao;
    }
}

// Where a typed or proposed file name is written on this machine: a Windows name keeps its bare
// name, a bare or relative one goes to the reports folder, never to the working folder.
TEST_F(SintegraTeste, ATypedFileNameGoesToTheReportsFolderAndAWindowsNameKeepsItsBareName)
{
    // The folder ends in a slash, and the expected paths are built on the same text.
    md->sPathTMPRelatorio = pasta.filePath("Relatorios/");
    const QString rel = pasta.filePath("Relatorios/");
    // Blanks around the name are removed, and a drive or a server share is dropped with its
    // folders. A relative name with forward slashes keeps its subfolder, and an absolute path of
    // this machine stays as typed. A drive alone or blanks give an empty result.
    const struct { const char *digitado; QString esperado; } casos[] = {
        {"C:\\Sintegra - 2026-11.TXT", rel + "Sintegra - 2026-11.TXT"},
        {" \\\\servidor\\fiscal\\livro.TXT ", rel + "livro.TXT"},
        {"c:vendas.txt", rel + "vendas.txt"},
        {"Vendas - 2026-11.TXT", rel + "Vendas - 2026-11.TXT"},
        {"mes/sintegra.txt", rel + "mes/sintegra.txt"},
        {"/srv/fiscal/sintegra.txt", "/srv/fiscal/sintegra.txt"},
        {"C:\\", ""},
        {"  ", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Pastas::arquivoLocal(*md, c.digitado), c.esperado) << c.digitado;
}

// The Paraguayan book's dialog starts its run with Enter in the purpose; both dialogs carry the
// fiscal menu's status line.
TEST_F(SintegraTeste, EnterInTheParaguayanPurposeStartsTheRunAndF12LineIsThere)
{
    TfrmGerarArqMag paraguai(GerarArqMag::Arquivo::Paraguai, QDate(2018, 1, 15));
    paraguai.show();
    // Keyboard focus needs a shown, active window, so both dialogs are shown and activated before
    // the purpose gets it.
    QApplication::setActiveWindow(&paraguai);
    // With no month selected the run ends at its first check. That message proves that Enter
    // started it, without any file being written.
    paraguai.cbxMes->setCurrentIndex(-1);
    paraguai.cbxFinalidade->setFocus();
    prompter->esperarMensagem("Selecione o mês.");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(paraguai.cbxFinalidade, &enter);
    // sendEvent delivers the key at once, so by now the expected message must already have been
    // used up.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_NE(paraguai.findChild<QLabel *>("stbStatus"), nullptr);
    // in the SINTEGRA dialog Enter in the purpose moves on
    TfrmGerarArqMag sintegra(GerarArqMag::Arquivo::Sintegra, QDate(2018, 1, 15));
    sintegra.show();
    QApplication::setActiveWindow(&sintegra);
    sintegra.cbxFinalidade->setFocus();
    QApplication::sendEvent(sintegra.cbxFinalidade, &enter);
    // Here the same key must only move the focus. No message was announced for this dialog, since
    // no run should start.
    EXPECT_NE(sintegra.focusWidget(), sintegra.cbxFinalidade);
    EXPECT_NE(sintegra.findChild<QLabel *>("stbStatus"), nullptr);
}
