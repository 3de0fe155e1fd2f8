// The SPED Fiscal and the electronic fiscal books of a month worked out by hand: one closed day
// with a Z reduction and a fiscal coupon (a taxed dish, a substituted drink, a cancelled dish and
// a discount of 1,00 on the coupon), a paper consumer invoice, an NF-e to a company and a stock
// count; every register is checked against its field count and the control totals against the
// file, and block E against the ICMS of block C.
#include "../ecf/EcfTeste.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/taxfiles/ArquivosPeriodo.h"
#include "fiscal/taxfiles/ItensCupomFiscal.h"
#include "fiscal/taxfiles/LivroFiscalPAF.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "fiscal/taxfiles/SpedFiscal.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "core/db/FbClient.h"
#include "fiscal/taxfiles/ui/TfrmArqLivroFiscalPAF.h"
#include "sale/model/TMD.h"
#include "support/RegistrosLidos.h"

#include <QComboBox>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <map>

using namespace Untsped;

namespace {

const QDate kInicio(2026, 11, 1), kFim(2026, 11, 30);

QStringList campos(const QString &linha)
{
    // "|A|B|" -> A, B
    return linha.mid(1, linha.size() - 2).split(QLatin1Char('|'));
}

void tecla(QWidget *w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QStringList registros(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        r << campos(l).first();
    return r;
}

// Every line: bars around, and the field count of its register in the layout.
void conferirCampos(const QStringList &linhas, const std::map<QString, int> &leiaute)
{
    for (const QString &l : linhas) {
        ASSERT_TRUE(l.startsWith('|') && l.endsWith('|')) << l.toStdString();
        const QStringList c = campos(l);
        const auto f = leiaute.find(c.first());
        ASSERT_NE(f, leiaute.end()) << "register not in the layout: " << l.toStdString();
        EXPECT_EQ(c.size() - 1, f->second) << l.toStdString();
    }
}

// Block 9 tells the truth: a 9900 per register with its real count, 9990 and 9999 count the lines;
// and each block's closing register counts the block.
void conferirTotais(const QStringList &linhas)
{
    std::map<QString, int> contagem;
    for (const QString &r : registros(linhas))
        ++contagem[r];
    std::map<QString, int> declarados;
    for (const QString &l : linhas)
        if (l.startsWith("|9900|")) {
            const QStringList c = campos(l);
            EXPECT_TRUE(declarados.emplace(c[1], c[2].toInt()).second) << "twice: " << l.toStdString();
        }
    EXPECT_EQ(declarados, contagem);
    EXPECT_EQ(linhas.last(), "|9999|" + QString::number(linhas.size()) + "|");
    // X990 counts its block: from X001 (0000 included for block 0) to itself
    std::map<QChar, int> blocos;
    for (const QString &r : registros(linhas))
        ++blocos[r.at(0)];
    for (const QString &l : linhas) {
        const QStringList c = campos(l);
        if (c.first().endsWith("990") && c.first() != "9990") {
            const QChar b = c.first().at(0);
            EXPECT_EQ(c[1].toInt(), blocos[b]) << l.toStdString();
        }
    }
}

} // namespace

class LivrosFiscaisTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        md->DefinirBancoLog(db.log());
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) "
                 "VALUES (10, 'São Paulo', 'SP', '3550308', '1058') MATCHING (CID_CODIGO)");
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_ENDERECO, "
                 "LOJ_ENDNUM, LOJ_BAIRRO, LOJ_CEP, CID_CODIGO, LOJ_FONE, LOJ_EMAIL, LOJ_LFECODVERSAOSRP, LOJ_CONTNOME, LOJ_CONTCPF, "
                 "LOJ_CONTCRC) VALUES (1, 'Restaurante Exemplo Ltda', 'Exemplo', '11.222.333/0001-81', '123.456.78-9', '55.66', "
                 "'Rua das Flores', '120', 'Centro', '01234-567', 10, '(11) 3333-4444', 'loja@exemplo.com', '7', 'Contador Silva', "
                 "'123.456.789-09', 'SP-1234') MATCHING (LOJ_CODIGO)");
        executar("INSERT INTO CADLOJATECNICO (LOJ_CODIGO, TEC_NOME, TEC_CPF, TEC_CNPJ, TEC_FONE, TEC_FAX, TEC_EMAIL) "
                 "VALUES (1, 'Técnico Souza', '98765432100', '', '1144445555', '', 'tec@exemplo.com')");
        for (const auto &[u, d] : {std::pair{"UN", "Unidade"}, {"LT", "Lata"}, {"KG", "Quilograma"}})
            executar("INSERT INTO CADUNIDADE (UNI_SIGLA, UNI_DESCRICAO) VALUES (:U, :D)", {{"U", QString(u)}, {"D", QString(d)}});
        produto(101, "Prato Feito", "UN", "T", "18", "000", "5102");
        produto(123, "Refrigerante", "LT", "F", "0", "060", "5405");
        executar("INSERT INTO CADALTERACAOMERCADORIA (LOJ_CODIGO, ALM_TIPO, ALM_CODIGO, ALM_SEQUENCIA, ALM_DESCRICAOANT, ALM_DTINICIO, "
                 "ALM_DTFIM, ALM_CODIGOANT) VALUES (1, 'P', 101, 1, 'PF', '2026-01-01', '2026-11-05', '')");
        executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE) VALUES (1, 7, 'Farinha', 'KG')");
        executar("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_TIPOITEM, ITE_CODCONTA) VALUES (1, 7, 1, '1.1.01')");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, DOC_CODIGO, CID_CODIGO, CLI_IE) "
                 "VALUES (1, 12, 'Empresa Cliente SA', 5, 10, '111.222')");
        executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 5, 1, '44.555.666/0001-77')");
        executar("UPDATE OR INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_DESCRICAOMODELO) VALUES (2, 'MP-4000 TH FI') MATCHING (ECF_CODIGO)");
        executar("UPDATE OR INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_CODIGO, ECF_ECF) VALUES (1, 'BE01', 2, 1) "
                 "MATCHING (LOJ_CODIGO, ECF_NUMSERIE)");
        db.fecharDia(1, QDate(2026, 11, 10));

        // the fiscal coupon: 2 x 5,00 at 18 %, a drink under substitution, a cancelled dish; 13,00 paid 12,00
        venda(1, "S", 1, "000101", "13", "12", "Maria", "123.456.789-09");
        item(1, 1, 101, "2", "5", "18,00", "N");
        item(1, 2, 123, "1", "3", "FF", "N");
        item(1, 3, 101, "1", "5", "18,00", "S");
        executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
                 "ARM_CRO, ARM_GTFIM, ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) "
                 "VALUES (1, 1, '2026-11-10', 'BE01', 1, 100, 102, 7, 1, 1000, 18, 'N', 'N')");
        for (const auto &[a, v] : {std::pair{"1800", "10"}, {"F", "3"}, {"CANC", "5"}, {"DESC", "1"}})
            executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 1, :A, :V)",
                     {{"A", QString(a)}, {"V", Currency::fromString(v)}});

        // a paper consumer invoice: 2 x 4,50 at 18 % (ICMS 1,62)
        venda(2, "N", 5, "", "9", "9", "", "");
        item(2, 1, 101, "2", "4.5", "18,00", "N");
        executar("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_SERIE, VMA_SUBSERIE, VMA_NUMERO) "
                 "VALUES (1, '2026-11-10', 2, 'D', '1', 345)");

        // an NF-e of 100,00 to client 12 with 18,00 of ICMS
        venda(3, "N", 6, "", "100", "100", "", "");
        item(3, 1, 101, "1", "100", "18,00", "N");
        executar("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CLI_CODIGO, VNE_NUMERO, VNE_SERIE, VNE_CHAVENFE, "
                 "VNE_TOTBCICMS, VNE_TOTICMS, VNE_TIPOPGTO, NOP_CODIGO) VALUES (1, '2026-11-10', 3, 12, 55, '1', :K, 100, 18, 0, 3)",
                 {{"K", QString(44, '3')}});
        executar("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 3, 'Venda de mercadoria')");
        executar("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OCS_CODIGO, ICM_CST, CFO_CODIGO, "
                 "VIN_BCICMS, VIN_ALIQICMS, VIN_VLRICMS) VALUES (1, '2026-11-10', 3, 1, 0, '00', 5102, 100, 18, 18)");

        // a stock count of the 15th: 2 kg at 3,50
        executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE, CTI_DATA) "
                 "VALUES (1, 1, '2026-11-15', 7, 3.5, 2, '2026-11-15')");
    }

    int contarLog(const char *sql)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QString::fromLatin1(sql), {});
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    }
    void produto(int codigo, const char *descricao, const char *unidade, const char *st, const char *aliq, const char *cst, const char *cfop)
    {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, :C, :D, :U)",
                 {{"C", codigo}, {"D", QString::fromUtf8(descricao)}, {"U", QString(unidade)}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_CST, PRO_CFOP, PRO_TIPOITEM, PRO_CGP) "
                 "VALUES (1, :C, :S, :A, :T, :F, 0, '01')",
                 {{"C", codigo}, {"S", QString(st)}, {"A", Currency::fromString(aliq)}, {"T", QString(cst)}, {"F", QString(cfop)}});
    }
    void venda(int c, const char *cf, int tipo, const char *coo, const char *bruto, const char *total, const char *nome, const char *cpf)
    {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDA, "
                 "VEN_VLRTOTAL, VEN_VLRBRUTO, VEN_CRZ, VEN_ECF, VEN_DATAECF, VEN_NOMECLI, VEN_CPFCNPJ, VEN_VLRDESCTO, PDV_CODIGO, "
                 "CAI_ABERTURA) VALUES (1, '2026-11-10', :C, 'F', :CF, 'BE01', :COO, :T, :TOT, :B, 7, 1, '2026-11-10', :N, :CPF, 0, 1, 1)",
                 {{"C", c}, {"CF", QString(cf)}, {"COO", QString(coo)}, {"T", tipo}, {"TOT", Currency::fromString(total)},
                  {"B", Currency::fromString(bruto)}, {"N", QString(nome)}, {"CPF", QString(cpf)}});
    }
    void item(int venda, int n, int produto, const char *qtde, const char *unit, const char *aliq, const char *cancelado)
    {
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_QTDE, "
                 "VIT_VLRUNIT, VIT_ALIQUOTA, VIT_CANCELADO, VIT_CF) VALUES (1, '2026-11-10', :V, :N, :N, :P, :Q, :U, :A, :X, 'S')",
                 {{"V", venda}, {"N", n}, {"P", produto}, {"Q", Currency::fromString(qtde)}, {"U", Currency::fromString(unit)},
                  {"A", QString(aliq)}, {"X", QString(cancelado)}});
    }

    QStringList sped(const QString &perfil, ApuracaoIcms *icms = nullptr)
    {
        OpcoesSped op;
        op.perfil = perfil;
        op.contaContabil = QStringLiteral("3.1.1");
        QStringList l;
        EXPECT_TRUE(LinhasSped(1, kInicio, kFim, 0, op, l, icms));
        return l;
    }

    static const std::map<QString, int> &leiauteSped()
    {
        static const std::map<QString, int> m{
            {"0000", 14}, {"0001", 1}, {"0005", 9},  {"0100", 13}, {"0150", 12}, {"0190", 2},  {"0200", 12}, {"0205", 4},
            {"0400", 2},  {"0990", 1}, {"C001", 1},  {"C100", 28}, {"C190", 11}, {"C300", 10}, {"C310", 1},  {"C320", 8},
            {"C321", 9},  {"C350", 11}, {"C370", 6}, {"C390", 8},  {"C400", 4},  {"C405", 6},  {"C420", 4},  {"C425", 6},
            {"C460", 9},  {"C470", 10}, {"C490", 7}, {"C495", 14}, {"C990", 1},  {"D001", 1},  {"D990", 1},  {"E001", 1},
            {"E100", 2},  {"E110", 14}, {"E116", 9}, {"E990", 1},  {"G001", 1},  {"G990", 1},  {"H001", 1},  {"H005", 3},
            {"H010", 10}, {"H990", 1},  {"K001", 1}, {"K990", 1},  {"1001", 1},  {"1010", 13}, {"1990", 1},  {"9001", 1},
            {"9900", 2},  {"9990", 1},  {"9999", 1}, {"B001", 1},  {"B990", 1}};
        return m;
    }
};

TEST(SpedFormatos, LayoutVersionRatesListsAndBlockE)
{
    struct Caso { QDate inicio; int versao; };
    // the layout in force on the period's first day: 002 in 2009, one more each year, 2012 split in July
    for (const Caso &c : {Caso{QDate(2009, 1, 1), 2}, {QDate(2010, 12, 31), 3}, {QDate(2011, 1, 1), 4}, {QDate(2012, 6, 30), 5},
                          {QDate(2012, 7, 1), 6}, {QDate(2013, 1, 1), 7}, {QDate(2015, 12, 31), 9}, {QDate(2016, 1, 1), 10},
                          {QDate(2017, 1, 1), 11}, {QDate(2025, 12, 31), 19}, {QDate(2026, 1, 1), 20}, {QDate(2026, 11, 1), 20}})
        EXPECT_EQ(VersaoLeiauteSped(c.inicio), c.versao) << c.inicio.toString().toStdString();
    EXPECT_EQ(FormatarAliquotaSped("17"), "17,00");
    EXPECT_EQ(FormatarAliquotaSped("7.5"), "7,50");
    EXPECT_EQ(FormatarAliquotaSped("FF"), "0,00");
    EXPECT_EQ(TruncaTexto("  abc ", 2), "ab");
    EXPECT_EQ(TruncaTexto("  abc ", 0), "abc");
    QString lista;
    for (const char *c : {"12", "123", "12", " ", "7"})
        VerificarIncrementarLista(c, lista);
    EXPECT_EQ(lista, "<12><123><7>");
    EXPECT_EQ(CodigosDaLista(lista), (QStringList{"12", "123", "7"}));
    // 2,345 and -2,345 round away from zero
    EXPECT_EQ(Valor(Currency::fromString("2.345")), "2,35");
    EXPECT_EQ(Valor(Currency::fromString("-2.345")), "-2,35");

    struct CasoE { const char *debitos, *creditos; int versao; QStringList esperado; };
    const CasoE casos[] = {
        {"1000", "400", 10,
         {"|E001|0|", "|E100|01112026|30112026|",
          "|E110|1000,00|0,00|0,00|0,00|400,00|0,00|0,00|0,00|0,00|600,00|0,00|600,00|0,00|0,00|",
          "|E116|000|600,00|15122026|68977|||||112026|", "|E990|5|"}},
        {"400", "1000", 10,
         {"|E001|0|", "|E100|01112026|30112026|",
          "|E110|400,00|0,00|0,00|0,00|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|600,00|0,00|", "|E990|4|"}},
        // a balance of 0,004 shows as 0,00 and asks for no payment
        {"0.004", "0", 10,
         {"|E001|0|", "|E100|01112026|30112026|",
          "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|", "|E990|4|"}},
        // before 2011 the payment carries no reference month
        {"10", "0", 3,
         {"|E001|0|", "|E100|01112026|30112026|",
          "|E110|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|10,00|0,00|10,00|0,00|0,00|",
          "|E116|000|10,00|15122026|68977|||||", "|E990|5|"}},
    };
    for (const CasoE &c : casos) {
        Geracao g;
        GerarBlocoE(g, kInicio, kFim, {Currency::fromString(c.debitos), Currency::fromString(c.creditos), Currency()}, c.versao);
        EXPECT_EQ(g.linhas, c.esperado) << c.debitos;
        EXPECT_EQ(g.contador, quint32(c.esperado.size()));
    }
}

TEST(SpedFormatos, ACouponsDiscountSpreadsOverItsItemsTheLastTakingTheRest)
{
    ItemCupom a, b, c;
    a.subtotal = Currency(10);
    b.subtotal = Currency(3);
    c.subtotal = Currency(5);
    c.sitTributaria = QStringLiteral("CANC");
    for (ItemCupom *i : {&a, &b, &c})
        i->total = i->subtotal;
    std::vector<ItemCupom *> itens{&a, &b, &c};
    RatearAjuste(itens, Currency(12));
    EXPECT_EQ(a.desconto, Currency::fromString("0.77")); // 1,00 x 10 / 13
    EXPECT_EQ(b.desconto, Currency::fromString("0.23"));
    EXPECT_EQ(a.total + b.total, Currency(12));
    EXPECT_EQ(c.total, Currency(5)); // a cancelled item takes no share
    ItemCupom d;
    d.subtotal = d.total = Currency(20);
    std::vector<ItemCupom *> um{&d};
    RatearAjuste(um, Currency(21));
    EXPECT_EQ(d.acrescimo, Currency(1));
    EXPECT_EQ(d.total, Currency(21));
}

TEST_F(LivrosFiscaisTeste, SpedOfTheMonthRegisterByRegisterWithBlockEFromBlockC)
{
    ApuracaoIcms icms;
    const QStringList l = sped("A", &icms);
    conferirCampos(l, leiauteSped());
    conferirTotais(l);
    const QStringList esperados{
        "0000", "0001", "0005", "0100", "0150", "0190", "0190", "0190", "0200", "0205", "0200", "0200", "0990", "B001", "B990",
        "C001", "C100", "C190", "C350", "C370", "C390", "C400", "C405", "C420", "C420", "C420", "C420", "C460", "C470", "C470",
        "C490", "C490", "C990", "D001", "D990", "E001", "E100", "E110", "E116", "E990", "G001", "G990", "H001", "H005", "H010",
        "H990", "K001", "K990", "1001", "1010", "1990", "9001"};
    EXPECT_EQ(registros(l).mid(0, esperados.size()), esperados) << l.join('\n').toStdString();
    const auto linha = [&l](const char *inicio) {
        for (const QString &x : l)
            if (x.startsWith(QLatin1String(inicio)))
                return x;
        return QString();
    };
    EXPECT_EQ(l[0], "|0000|020|0|01112026|30112026|Restaurante Exemplo Ltda|11222333000181||SP|123456789|3550308|5566|000000000|A|1|");
    // the NF-e: client 12 as participant, no items of its own issue, the ICMS by CST, CFOP and rate
    EXPECT_EQ(linha("|C100|"), "|C100|1|0|C12|55|00|1|55|" + QString(44, '3')
                                   + "|10112026|10112026|100,00|0|0,00|0,00|100,00|9|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|0,00|0,00|||");
    EXPECT_EQ(linha("|C190|"), "|C190|000|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||");
    // the paper invoice of 9,00 at 18 %
    EXPECT_EQ(linha("|C350|"), "|C350|D|1|345|10112026||9,00|9,00|0,00|||3.1.1|");
    EXPECT_EQ(linha("|C370|"), "|C370|1|101|2,000|UN|9,00||");
    EXPECT_EQ(linha("|C390|"), "|C390|000|5102|18,00|9,00|9,00|1,62|||");
    // the printer, its reduction and totalisers
    EXPECT_EQ(linha("|C400|"), "|C400|2D|MP-4000 TH FI|BE01|001|");
    EXPECT_EQ(linha("|C405|"), "|C405|10112026|1|7|102|1000,00|18,00|");
    EXPECT_EQ(l.filter(QRegularExpression("^\\|C420\\|")),
              (QStringList{"|C420|T1800|10,00|1||", "|C420|Can-T|5,00|||", "|C420|DT|1,00|||", "|C420|F1|3,00|||"}));
    EXPECT_EQ(linha("|C460|"), "|C460|2D|00|000101|10112026|12,00|||12345678909|Maria|");
    // the coupon's 1,00 of discount: 0,77 on the dish, 0,23 on the drink; the cancelled dish left out
    EXPECT_EQ(l.filter(QRegularExpression("^\\|C470\\|")),
              (QStringList{"|C470|101|2,000|0,000|UN|9,23|000|5102|18,00|||", "|C470|123|1,000|0,000|LT|2,77|060|5405|0,00|||"}));
    // C490 by CST, CFOP and rate: the cancelled dish is no operation and has no line under "00,00"
    EXPECT_EQ(l.filter(QRegularExpression("^\\|C490\\|")),
              (QStringList{"|C490|000|5102|18,00|9,23|9,23|1,66||", "|C490|060|5405|0,00|2,77|0,00|0,00||"}));
    // block E adds up block C: 18,00 (NF-e) + 1,62 (paper invoice) + 1,66 (coupon)
    EXPECT_EQ(icms.debitos, Currency::fromString("21.28"));
    EXPECT_EQ(linha("|E110|"), "|E110|21,28|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|21,28|0,00|21,28|0,00|0,00|");
    EXPECT_EQ(linha("|E116|"), "|E116|000|21,28|15122026|68977|||||112026|");
    // the stock count of the 15th at the end of November
    EXPECT_EQ(linha("|H005|"), "|H005|30112026|7,00|01|");
    EXPECT_EQ(linha("|H010|").toStdString(), "|H010|I7|KG|2,000|3,500000|7,00|0|||1.1.01||");
    // block 0 names what the blocks named, each once
    EXPECT_EQ(linha("|0150|"), "|0150|C12|Empresa Cliente SA|1058|44555666000177||111222|3550308||||||");
    EXPECT_EQ(l.filter(QRegularExpression("^\\|0200\\|")),
              (QStringList{"|0200|101|Prato Feito|||UN|00|||01||18,00||", "|0200|123|Refrigerante|||LT|00|||01||||",
                           "|0200|I7|Farinha|||KG|01|||||||"}));
    EXPECT_EQ(linha("|0205|"), "|0205|PF|01012026|05112026||");
    EXPECT_EQ(linha("|0005|"), "|0005|Exemplo|01234567|Rua das Flores|120||Centro|01133334444||loja@exemplo.com|");
    EXPECT_TRUE(linha("|0400|").isEmpty()); // the NF-e's nature is named by item records only
}

TEST_F(LivrosFiscaisTeste, SpedProfilesBAndCAndAPeriodWithoutDocuments)
{
    // profile B: the day's summary of the paper invoices and the items under each totaliser
    const QStringList b = sped("B");
    conferirCampos(b, leiauteSped());
    conferirTotais(b);
    EXPECT_TRUE(b.contains("|C300|02|D|1|345|345|10112026|9,00|||3.1.1|"));
    EXPECT_TRUE(b.contains("|C320|000|5102|18,00|9,00|9,00|1,62|0,00||"));
    EXPECT_TRUE(b.contains("|C321|101|2,000|UN|9,00||9,00|1,62|||"));
    EXPECT_EQ(b.filter(QRegularExpression("^\\|C425\\|")),
              (QStringList{"|C425|101|2,000|UN|9,23|||", "|C425|123|1,000|LT|2,77|||"}));
    EXPECT_TRUE(b.filter(QRegularExpression("^\\|C4[67]0\\|")).isEmpty());

    // profile C: no invoice families, the printer registers as always
    const QStringList c = sped("C");
    conferirTotais(c);
    EXPECT_TRUE(c.filter(QRegularExpression("^\\|C(3|425|46|47)")).isEmpty());
    EXPECT_EQ(c.filter(QRegularExpression("^\\|C490\\|")).size(), 2);

    // an open day counts for nothing: C is C001 1 and C990 2, block 0 has only the store
    executar("UPDATE CAIXASITUACAO SET CAI_ABERTO = 'S'");
    executar("DELETE FROM ESTCONTAGEMINICIAL");
    const QStringList vazio = sped("A");
    conferirTotais(vazio);
    EXPECT_EQ(registros(vazio).mid(0, 11),
              (QStringList{"0000", "0001", "0005", "0100", "0990", "B001", "B990", "C001", "C990", "D001", "D990"}));
    EXPECT_TRUE(vazio.contains("|0990|5|"));
    EXPECT_TRUE(vazio.contains("|C001|1|") && vazio.contains("|C990|2|"));
    EXPECT_TRUE(vazio.contains("|E990|4|") && vazio.contains("|H001|1|") && vazio.contains("|H990|2|"));
}

// The registers carry the fields of the layout of the period's year: block B from 2019, the CEST
// of 0200 from 2017, the incentive guides (2019) and refund balances (2020) of 1010.
TEST_F(LivrosFiscaisTeste, EachPeriodIsWrittenWithTheFieldsOfItsYearsLayout)
{
    struct Caso { QDate inicio; const char *versao; bool blocoB; int campos1010, campos0200; };
    const Caso casos[] = {{QDate(2016, 3, 1), "010", false, 9, 11}, {QDate(2017, 3, 1), "011", false, 9, 12},
                          {QDate(2018, 3, 1), "012", false, 9, 12}, {QDate(2019, 3, 1), "013", true, 12, 12},
                          {QDate(2020, 3, 1), "014", true, 13, 12},  {QDate(2026, 3, 1), "020", true, 13, 12}};
    OpcoesSped op;
    op.perfil = QStringLiteral("A");
    for (const Caso &c : casos) {
        // a stock count of the month names the stock item, so block 0 gives its 0200
        executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE, CTI_DATA) "
                 "VALUES (1, 1, :D, 7, 1, 1, :D)",
                 {{"D", c.inicio.addDays(14)}});
        QStringList l;
        ASSERT_TRUE(LinhasSped(1, c.inicio, QDate(c.inicio.year(), c.inicio.month(), c.inicio.daysInMonth()), 0, op, l));
        const std::string ano = std::to_string(c.inicio.year());
        conferirTotais(l);
        EXPECT_EQ(campos(l[0])[1], c.versao) << ano;
        const QStringList r = registros(l);
        EXPECT_EQ(r.contains("B001") && r.contains("B990"), c.blocoB) << ano;
        if (c.blocoB) { // after block 0, before block C
            EXPECT_EQ(r.indexOf("B001"), r.indexOf("0990") + 1) << ano;
        }
        const QStringList r1010 = l.filter(QRegularExpression("^\\|1010\\|"));
        ASSERT_EQ(r1010.size(), 1) << ano;
        EXPECT_EQ(campos(r1010[0]).size() - 1, c.campos1010) << ano;
        EXPECT_EQ(campos(r1010[0]).mid(1), QStringList(c.campos1010, "N")) << ano;
        const QStringList r0200 = l.filter(QRegularExpression("^\\|0200\\|I7\\|"));
        ASSERT_EQ(r0200.size(), 1) << ano;
        EXPECT_EQ(campos(r0200[0]).size() - 1, c.campos0200) << ano;
    }
}

// A field the layout makes mandatory is never left empty: the unit of a product registered
// without one, the country of a client without a city; a reduction that sold nothing has no
// register under it; a product's CEST has seven digits.
TEST_F(LivrosFiscaisTeste, MandatoryFieldsAreNeverEmpty)
{
    executar("UPDATE CADPRODUTO SET PRO_UNIDADE = NULL, PRO_CEST = 302100 WHERE PRO_CODIGO = 123");
    executar("UPDATE CADCLIENTE SET CID_CODIGO = NULL WHERE CLI_CODIGO = 12");
    // the next reduction: one coupon, cancelled, and nothing sold
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDA, "
             "VEN_VLRTOTAL, VEN_VLRBRUTO, VEN_CRZ, VEN_ECF, VEN_DATAECF, PDV_CODIGO, CAI_ABERTURA) "
             "VALUES (1, '2026-11-10', 4, 'C', 'S', 'BE01', '000104', 1, 5, 5, 8, 1, '2026-11-10', 1, 1)");
    item(4, 1, 101, "1", "5", "18,00", "S");
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
             "ARM_CRO, ARM_GTFIM, ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) "
             "VALUES (1, 2, '2026-11-10', 'BE01', 1, 103, 105, 8, 1, 1000, 0, 'N', 'N')");
    executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 2, 'CANC', 5)");

    const QStringList l = sped("A");
    conferirCampos(l, leiauteSped());
    conferirTotais(l);
    EXPECT_EQ(l.filter(QRegularExpression("^\\|C470\\|123\\|")), QStringList{"|C470|123|1,000|0,000|UN|2,77|060|5405|0,00|||"});
    EXPECT_EQ(l.filter(QRegularExpression("^\\|0200\\|123\\|")), QStringList{"|0200|123|Refrigerante|||UN|00|||01|||0302100|"});
    EXPECT_EQ(l.filter(QRegularExpression("^\\|0190\\|")), (QStringList{"|0190|KG|Quilograma|", "|0190|UN|Unidade|"}));
    EXPECT_EQ(l.filter(QRegularExpression("^\\|0150\\|")),
              QStringList{"|0150|C12|Empresa Cliente SA|01058|44555666000177||111222|||||||"});
    // the reduction of CRZ 8, the printer's last, stands alone at the end of block C
    const QStringList r = registros(l);
    const int z8 = int(std::find_if(l.begin(), l.end(), [](const QString &x) { return x.startsWith("|C405|10112026|1|8|"); }) - l.begin());
    ASSERT_LT(z8 + 1, r.size());
    EXPECT_EQ(r[z8 + 1], "C990");
}

TEST_F(LivrosFiscaisTeste, ElectronicFiscalBookOfTheMonth)
{
    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    const std::map<QString, int> leiaute{
        {"0000", 17}, {"0001", 1}, {"0005", 11}, {"0100", 15}, {"0125", 6}, {"0150", 13}, {"0175", 3}, {"0200", 4}, {"0205", 4},
        {"0400", 2},  {"0450", 2}, {"0990", 1},  {"A001", 2},  {"A990", 1}, {"B001", 2},  {"B990", 1}, {"C001", 1}, {"C020", 24},
        {"C300", 23}, {"C550", 14}, {"C555", 12}, {"C600", 26}, {"C605", 19}, {"C990", 1}, {"D001", 1}, {"D990", 1}, {"E001", 1},
        {"E990", 1},  {"H001", 1}, {"H020", 2},  {"H990", 1},  {"8001", 2}, {"8990", 1},  {"9001", 1}, {"9900", 2}, {"9990", 1},
        {"9999", 1}};
    conferirCampos(l, leiaute);
    conferirTotais(l);
    EXPECT_EQ(registros(l).mid(0, 34),
              (QStringList{"0000", "0001", "0005", "0100", "0125", "0150", "0200", "0205", "0200", "0400", "0990", "A001", "A990", "B001",
                           "B990", "C001", "C020", "C300", "C550", "C555", "C600", "C605", "C605", "C990", "D001", "D990", "E001", "E990",
                           "H001", "H020", "H990", "8001", "8990", "9001"}))
        << l.join('\n').toStdString();
    EXPECT_EQ(l[0], "|0000|LFPD|003|007|00|01112026|30112026|0|0|Restaurante Exemplo Ltda|11222333000181|||SP|123456789|3550308|5566||");
    EXPECT_TRUE(l.contains("|A001|1|3550308|"));
    EXPECT_TRUE(l.contains("|8001|1|SP|"));
    EXPECT_TRUE(l.contains("|H020|30112026|0,00|"));
    EXPECT_TRUE(l.contains("|0125|Técnico Souza|00000000000000|98765432100|1144445555||tec@exemplo.com|"));
    EXPECT_TRUE(l.contains("|0100|Contador Silva||12345678909|SP-1234||||||||||||"));
    // the NF-e to client 12 and its item
    EXPECT_TRUE(l.contains("|C020|1|0|C12|55|00|1|55|10112026|10112026|3|100,00|0|0,00|100,00|0|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00||"));
    EXPECT_TRUE(l.contains("|C300|1|101|100,000|1,000|UN|100,00|0,00|1||||000|5102|100,00|18,00|18,00|0,00|0,00|0,00||0,00|0,00|0,00|"));
    // the paper invoice before its item, with its ICMS
    EXPECT_TRUE(l.contains("|C550|||02|00|D|1|345|10112026|9,00|0,00|9,00|9,00|1,62||"));
    EXPECT_TRUE(l.contains("|C555|1|101|4,500|2,000|UN|9,00|0,00|000|5102|9,00|18,00|1,62|"));
    // the coupon: taxed 10,00 (ICMS 1,80), substituted 3,00, cancelled 5,00, 1,00 of discount
    EXPECT_TRUE(l.contains("|C600|12345678909||2D|00|1|BE01|1|7|000101|10112026|12,00||5,00|5,00||1,00|1,00||0,00|0,00||10,00|1,80|0,00|0,00|3,00|"));
    EXPECT_TRUE(l.contains("|C605|1|101|5,000|2,000|0,000|UN|10,00|0,77|0,00|0,00|0,00|000|5102|10,00|18,00|1,80|0,00|0,00|0,00|"));
    EXPECT_TRUE(l.contains("|C605|2|123|3,000|1,000|0,000|LT|3,00|0,23|0,00|0,00|0,00|060|5405|0,00|0,00|0,00|0,00|0,00|3,00|"));
    EXPECT_TRUE(l.contains("|0150|C12|Empresa Cliente SA|01058|44555666000177||||SP|111222|111222|3550308|||"));

    // written, and written again for another period with nothing carried over
    QString erro;
    const QString arquivo = pasta.filePath("LFE.TXT");
    ASSERT_TRUE(LivroFiscalEletronicoPAF(1, kInicio, kFim, arquivo, 0, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("|9999|" + QByteArray::number(l.size()) + "|\r\n"));
    EXPECT_TRUE(bytes.contains("T\xe9""cnico")); // the single-byte code page
    EXPECT_EQ(contarLog("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = 152 AND LAC_CODIGO = 4"), 1);
    QStringList dezembro;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, QDate(2026, 12, 1), QDate(2026, 12, 31), 1, dezembro));
    conferirTotais(dezembro);
    EXPECT_TRUE(dezembro.contains("|C001|1|") && dezembro.contains("|C990|2|"));
    EXPECT_TRUE(dezembro.filter(QRegularExpression("^\\|0(150|200)\\|")).isEmpty());
}

TEST_F(LivrosFiscaisTeste, CouponTextFileOfTheExportMenu)
{
    QStringList l;
    QString erro;
    ASSERT_TRUE(Untsintegra::LinhasLivroFiscalEletronico(1, kInicio, kFim, l, erro));
    const QStringList esperado{
        "|0001|0|",
        "|0200|000000000000101|Prato Feito|01||",
        "|0200|000000000000123|Refrigerante|01||",
        "|0990|4|",
        "|C001|0|",
        "|C600|12345678909||2D|00|1|BE01|1|7|000101|10112026|12,00||5,00|5,00||0,00|0,00||0,00|0,00||10,00|1,80|0,00|0,00|3,00|",
        "|C605|1|000000000000101|5,000|2,000|0,000|UN|10,00||0,00|||000|5102|10,00|18,00|1,80|0,00|0,00|0,00|",
        "|C605|2|000000000000123|3,000|1,000|0,000|LT|3,00||0,00|||060|5405|0,00|0,00|0,00|0,00|0,00|3,00|",
        "|C605|3|000000000000101|5,000|1,000|1,000|UN|5,00||5,00|||000|5102|0,00|18,00|0,00|0,00|0,00|0,00|",
        "|C990|6|",
    };
    EXPECT_EQ(l.join('\n').toStdString(), esperado.join('\n').toStdString());

    // an item stored without the fiscal flag is not a fiscal item of this file: neither among the
    // coupon's items nor in its substituted total, its products or its counts
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_QTDE, "
             "VIT_VLRUNIT, VIT_ALIQUOTA, VIT_CANCELADO, VIT_CF) VALUES (1, '2026-11-10', 1, 4, 4, 123, 1, 2, 'FF', 'N', NULL)");
    ASSERT_TRUE(Untsintegra::LinhasLivroFiscalEletronico(1, kInicio, kFim, l, erro));
    EXPECT_EQ(l.join('\n').toStdString(), esperado.join('\n').toStdString());

    // a period without coupons: four lines
    ASSERT_TRUE(Untsintegra::LinhasLivroFiscalEletronico(1, QDate(2026, 12, 1), QDate(2026, 12, 31), l, erro));
    EXPECT_EQ(l, (QStringList{"|0001|1|", "|0990|2|", "|C001|1|", "|C990|2|"}));

    // a bar code that is no number: nothing written, the reason told
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '78A9' WHERE PRO_CODIGO = 101");
    const QString arquivo = pasta.filePath("ExportaMendroLFE.txt");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Código de barras inválido no produto 101: 78A9");
    EXPECT_FALSE(Untsintegra::LivroFiscalEletronico(1, kInicio, kFim, arquivo));
    EXPECT_FALSE(QFile::exists(arquivo));
}

// The coupon's consumer in the coupon text file (C600), by the routine every file shares: a CPF in
// its column, a CNPJ in the other, an alphanumeric one with its letters, masked or not; one that
// fails its check digits is written in neither, and never as a numeric-looking one.
TEST_F(LivrosFiscaisTeste, TheCouponTextFileWritesTheConsumersDocumentAsStored)
{
    struct Caso
    {
        const char *guardado, *cpf, *cnpj;
    };
    const Caso casos[] = {
        {"123.456.789-09", "12345678909", ""},
        {"12345678909", "12345678909", ""},
        {"12.345.678/0001-95", "", "12345678000195"},
        {"12345678000195", "", "12345678000195"},
        {"12.abc.345/01de-35", "", "12ABC34501DE35"},
        {"12ABC34501DE35", "", "12ABC34501DE35"},
        {"12.ABC.345/01DE-36", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guardado);
        executar("UPDATE VENDA SET VEN_CPFCNPJ = :D WHERE VEN_CONTROLE = 1", {{"D", QString::fromLatin1(c.guardado)}});
        QStringList l;
        QString erro;
        ASSERT_TRUE(Untsintegra::LinhasLivroFiscalEletronico(1, kInicio, kFim, l, erro)) << erro.toStdString();
        const QStringList c600 = l.filter(QRegularExpression("^\\|C600\\|"));
        ASSERT_EQ(c600.size(), 1);
        EXPECT_TRUE(c600[0].startsWith(QStringLiteral("|C600|%1|%2|2D|").arg(QLatin1String(c.cpf), QLatin1String(c.cnpj))))
            << c600[0].toStdString();
    }
}

TEST_F(LivrosFiscaisTeste, ZCountersOfTheSalesFollowTheReductionThatHoldsTheirCoo)
{
    executar("UPDATE VENDA SET VEN_CRZ = 0 WHERE VEN_CONTROLE = 1");
    executar("UPDATE VENDA SET VEN_CRZ = 0, VEN_COO = 'X1' WHERE VEN_CONTROLE = 2"); // no number: untouched
    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_COOINI, ARM_COOFIM, ARM_CRZ, ARM_MANUAL) "
             "VALUES (1, 2, '2026-11-10', 'BE01', 100, 102, 9, 'S')"); // typed: the captured one wins
    QString erro;
    ASSERT_TRUE(Untsintegra::CorrDadoReduZVend(kInicio, kFim, {}, erro)) << erro.toStdString();
    EXPECT_EQ(contar("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = 1"), 7);
    EXPECT_EQ(contar("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = 2"), 0);
    EXPECT_EQ(contar("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = 3"), 7); // already a counter of that day and printer
}

// A correction the database refuses is rolled back and reported with the plain text, and the
// general text log keeps the engine's own message.
TEST_F(LivrosFiscaisTeste, ARefusedZCounterCorrectionIsLoggedWithTheDatabasesMessage)
{
    executar("UPDATE VENDA SET VEN_CRZ = 0 WHERE VEN_CONTROLE = 1");
    executar("CREATE EXCEPTION E_TESTE_CRZ 'venda travada'");
    executar("CREATE TRIGGER T_TESTE_CRZ FOR VENDA BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_CRZ; END");
    prompter->esperarMensagemContendo("venda travada");
    QString erro;
    EXPECT_FALSE(Untsintegra::CorrDadoReduZVend(kInicio, kFim, {}, erro));
    EXPECT_EQ(erro, "Falha na correção dos dados da Redução Z.");
    executar("DROP TRIGGER T_TESTE_CRZ");
    executar("DROP EXCEPTION E_TESTE_CRZ");
    EXPECT_EQ(contar("SELECT VEN_CRZ FROM VENDA WHERE VEN_CONTROLE = 1"), 0);
    QFile log(MDLogs->ArquivoLogGeral());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    const qsizetype linha = texto.indexOf(QStringLiteral("Falha na corre"));
    ASSERT_GE(linha, 0) << texto.toStdString();
    // the engine's message, which may run over several lines, follows the text
    const QString resto = texto.mid(linha);
    EXPECT_TRUE(resto.contains(QStringLiteral("Redução Z. Erro -> ")) || resto.contains(QStringLiteral(" Z. Erro -> ")))
        << resto.toStdString();
    EXPECT_GT(resto.indexOf(QStringLiteral("venda travada")), resto.indexOf(QStringLiteral(" Erro -> "))) << resto.toStdString();
}

TEST_F(LivrosFiscaisTeste, TheDialogsCheckTheDatesAndPurposeNameAndSignTheFile)
{
    EXPECT_EQ(ArquivosPeriodo::NomeArquivoLFE("C:\\PAF\\", kInicio, kFim), "C:\\PAF\\LFE - 01112026-30112026.TXT");
    EXPECT_EQ(ArquivosPeriodo::NomeArquivoVendasPeriodo(ArquivosPeriodo::Layout::Convenio5795, 5.14, "LAU01", "p/", QDateTime()),
              "p/Convenio5795.txt");
    const QDateTime momento(QDate(2026, 12, 2), QTime(9, 8, 7));
    EXPECT_EQ(ArquivosPeriodo::NomeArquivoVendasPeriodo(ArquivosPeriodo::Layout::Convenio5795, 5.15, "LAU01", "p/", momento),
              "p/LAU0102122026090807.txt");
    EXPECT_EQ(ArquivosPeriodo::NomeArquivoVendasPeriodo(ArquivosPeriodo::Layout::AtoCotepe0908, 2.0, "LAU01", "p/", momento),
              "p/LAU0102122026090807.txt");
    QStringList itens;
    QList<int> codigos;
    ASSERT_TRUE(ArquivosPeriodo::Finalidades(itens, codigos));
    EXPECT_EQ(itens.first(), "0 - Remessa regular de arquivo original");

    struct Caso { const char *ini, *fim; int finalidade; ArquivosPeriodo::Foco foco; const char *aviso; };
    const Caso casos[] = {
        {"31/02/2026", "30/11/2026", 0, ArquivosPeriodo::Foco::Inicio, "Data inicial inválida."},
        {"01/11/2026", "  /  /    ", 0, ArquivosPeriodo::Foco::Termino, "Data de término inválida."},
        {"01/11/2026", "30/11/2026", -1, ArquivosPeriodo::Foco::Finalidade, "Selecione a finalidade do arquivo."},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        EXPECT_EQ(ArquivosPeriodo::GerarLFE(1, c.ini, c.fim, c.finalidade), c.foco) << c.aviso;
    }
    MDIdentity->sPathArqsPAF = pasta.path() + "/";
    QStringList assinados;
    DriverAmbiente::instancia().assinaturaDigital = [&assinados](const QString &a) {
        assinados << a;
        return true;
    };
    const QString arquivo = pasta.filePath("LFE - 01112026-30112026.TXT");
    prompter->responder(false, "Confirma a geração do arquivo?");
    EXPECT_EQ(ArquivosPeriodo::GerarLFE(1, "01/11/2026", "30/11/2026", 0), ArquivosPeriodo::Foco::Nenhum);
    EXPECT_FALSE(QFile::exists(arquivo));
    prompter->responder(true, "Confirma a geração do arquivo?")
        .esperarMensagem("Aguarde, processando...")
        .esperarMensagem("Arquivo(s) gerado(s) com sucesso.\r" + arquivo);
    EXPECT_EQ(ArquivosPeriodo::GerarLFE(1, "01/11/2026", "30/11/2026", 0), ArquivosPeriodo::Foco::Nenhum);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("|0000|LFPD|003|007|00|01112026|30112026|"));
    EXPECT_EQ(assinados, QStringList{arquivo});
    DriverAmbiente::instancia().assinaturaDigital = {};
}

// The paper invoice's item is worth what the sale stored with it, not its quantity times its price
// worked out again: 3 x 3,335 stored as 10,00 stays 10,00 in the SPED and in the fiscal book.
TEST_F(LivrosFiscaisTeste, PaperInvoiceItemsKeepTheirStoredValue)
{
    executar("UPDATE VENDAITEM SET VIT_QTDE = 3, VIT_VLRUNIT = 3.335, VIT_SUBTOTAL = 10 WHERE VEN_CONTROLE = 2");
    const QStringList a = sped("A");
    EXPECT_EQ(a.filter(QRegularExpression("^\\|C370\\|")), QStringList{"|C370|1|101|3,000|UN|10,00||"});
    const QStringList b = sped("B");
    EXPECT_EQ(b.filter(QRegularExpression("^\\|C321\\|")), QStringList{"|C321|101|3,000|UN|10,00||10,00|1,80|||"});
    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    const QStringList c555 = l.filter(QRegularExpression("^\\|C555\\|"));
    ASSERT_EQ(c555.size(), 1);
    EXPECT_EQ(campos(c555[0])[6], "10,00");
}

// "Vendas do período" writes nothing for a period whose fiscal sales carry a Z reduction that was
// never captured: the operator sees which one is missing. Once it is captured the file is
// written and signed.
TEST_F(LivrosFiscaisTeste, TheSalesOfThePeriodWaitForTheZReductionsOfTheirSales)
{
    md->gb_SISTHMLG = true; // no counter correction: the sales keep the counters given here
    md->cdsConfiguracoes.Edit();
    md->cdsConfiguracoes.SetFieldByName(QStringLiteral("CFG_MOVECFVALIDARREDZPENDENTE"), SqlValue(QStringLiteral("S")));
    md->cdsConfiguracoes.Post();
    executar("UPDATE VENDA SET VEN_CRZ = 8 WHERE VEN_CONTROLE = 1");
    md->sPathArqsPAF = pasta.filePath("paf") + "/";
    md->sPathTMPRelatorio = pasta.filePath("tmp") + "/";
    ASSERT_TRUE(QDir().mkpath(md->sPathArqsPAF) && QDir().mkpath(md->sPathTMPRelatorio));
    QStringList vistos, assinados;
    Untpafecf::GanchosPAF::instancia().visualizarRelatorio = [&vistos](const QString &, const QString &, const QString &titulo,
                                                                       const QString &) { vistos << titulo; };
    DriverAmbiente::instancia().assinaturaDigital = [&assinados](const QString &a) {
        assinados << a;
        return true;
    };
    const QDateTime momento(QDate(2026, 12, 2), QTime(9, 8, 7));
    const QString arquivo = ArquivosPeriodo::NomeArquivoVendasPeriodo(ArquivosPeriodo::Layout::AtoCotepe0908, 0, md->dDadosPAF_ECF.PAF_LAUDO,
                                                                      md->sPathArqsPAF, momento);

    prompter->responder(true, "Confirma a geração do arquivo?")
        .esperarMensagemContendo("Há dados de reduções Z pendentes no período solicitado.");
    EXPECT_EQ(ArquivosPeriodo::GerarVendasPeriodo(ArquivosPeriodo::Layout::AtoCotepe0908, "01/11/2026", "30/11/2026", momento),
              ArquivosPeriodo::Foco::Nenhum);
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(assinados.isEmpty());
    EXPECT_EQ(vistos, QStringList{"RELATÓRIO DE REDUÇÃO Z PENDENTE"});

    executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, "
             "ARM_CRO, ARM_GTFIM, ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) "
             "VALUES (1, 2, '2026-11-10', 'BE01', 1, 101, 101, 8, 1, 1000, 0, 'S', 'N')");
    prompter->responder(true, "Confirma a geração do arquivo?")
        .esperarMensagem("Aguarde, processando...") // the dialog's, then the writer's
        .esperarMensagem("Aguarde, processando...")
        .esperarMensagem("Arquivo(s) gerado(s) com sucesso.\r" + arquivo);
    EXPECT_EQ(ArquivosPeriodo::GerarVendasPeriodo(ArquivosPeriodo::Layout::AtoCotepe0908, "01/11/2026", "30/11/2026", momento),
              ArquivosPeriodo::Foco::Nenhum);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(assinados, QStringList{arquivo});
    EXPECT_EQ(vistos.size(), 1);
    Untpafecf::GanchosPAF::instancia().visualizarRelatorio = {};
    DriverAmbiente::instancia().assinaturaDigital = {};
}

TEST_F(LivrosFiscaisTeste, CancelledDocumentsKeepTheirNumberAndLoseTheirValues)
{
    // the NF-e cancelled, and the copy of a coupon cancelled before this one (COO 000100)
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = 3");
    executar("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VEN_NUMSERIE, VEN_COO, VEN_DATAECF, VEN_ECF, "
             "VEN_VLRTOTAL, VEN_VLRBRUTO) VALUES (1, '2026-11-10', 1, 1, 'BE01', '000100', '2026-11-10', 1, 5, 5)");
    executar("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, "
             "VIT_VLRUNIT, VIT_ALIQUOTA, VIT_CF) VALUES (1, '2026-11-10', 1, 1, 1, 101, 1, 5, '18,00', 'S')");

    ApuracaoIcms icms;
    const QStringList s = sped("A", &icms);
    conferirCampos(s, leiauteSped());
    conferirTotais(s);
    EXPECT_TRUE(s.contains("|C100|1|0||55|02|1|55|" + QString(44, '3') + QString(20, '|') + "|"));
    EXPECT_TRUE(s.filter(QRegularExpression("^\\|C190\\|")).isEmpty());
    EXPECT_EQ(icms.debitos, Currency::fromString("3.28")); // the cancelled NF-e's ICMS is not owed
    const QStringList c460 = s.filter(QRegularExpression("^\\|C460\\|"));
    ASSERT_EQ(c460.size(), 2);
    EXPECT_EQ(c460[0], "|C460|2D|02|000100|||||||");
    EXPECT_EQ(c460[1], "|C460|2D|00|000101|10112026|12,00|||12345678909|Maria|");
    EXPECT_TRUE(s.filter(QRegularExpression("^\\|0150\\|")).isEmpty()); // a cancelled NF-e names nobody

    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    conferirTotais(l);
    EXPECT_TRUE(l.contains("|C020|1|0||55|02|1|55|10112026|10112026|3|100,00|0|0,00|100,00|0|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00||"));
    EXPECT_TRUE(l.filter(QRegularExpression("^\\|C300\\|")).isEmpty());
    EXPECT_TRUE(l.contains("|0400|3|Venda de mercadoria|")); // its nature is still registered
    const QStringList c600 = l.filter(QRegularExpression("^\\|C600\\|"));
    ASSERT_EQ(c600.size(), 2);
    EXPECT_EQ(c600[0], "|C600|||2D|02|1|BE01|1|7|000100|10112026" + QString(16, '|') + "|");
}

// A coupon's ICMS is that of its taxed items summed and rounded once: two items of 3,75 at
// 18,00 % owe 1,35 (0,675 twice), not 0,68 twice.
TEST_F(LivrosFiscaisTeste, ACouponsIcmsIsItsTaxedItemsSummedThenRoundedOnce)
{
    executar("DELETE FROM VENDAITEM WHERE VEN_CONTROLE = 1");
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 7.5, VEN_VLRTOTAL = 7.5 WHERE VEN_CONTROLE = 1");
    item(1, 1, 101, "1", "3.75", "18,00", "N");
    item(1, 2, 101, "1", "3.75", "18,00", "N");
    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    const QStringList c600 = l.filter(QRegularExpression("^\\|C600\\|"));
    ASSERT_EQ(c600.size(), 1) << l.join('\n').toStdString();
    const QStringList f = campos(c600[0]);
    EXPECT_EQ(f[22], "7,50") << c600[0].toStdString();
    EXPECT_EQ(f[23], "1,35") << c600[0].toStdString();
}

// A nature of operation stored as 0 is a nature like any other: named in the NF-e's C020 and
// registered in block 0.
TEST_F(LivrosFiscaisTeste, ANatureOfOperationZeroIsRegistered)
{
    executar("UPDATE VENDANFE SET NOP_CODIGO = 0 WHERE VEN_CONTROLE = 3");
    executar("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 0, 'Remessa')");
    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    conferirTotais(l);
    const QStringList c020 = l.filter(QRegularExpression("^\\|C020\\|"));
    ASSERT_EQ(c020.size(), 1);
    EXPECT_EQ(campos(c020[0])[10], "0") << c020[0].toStdString();
    EXPECT_TRUE(l.contains("|0400|0|Remessa|")) << l.join('\n').toStdString();
}

TEST_F(LivrosFiscaisTeste, AnOutgoingNfeSharesItsDiscountAndNamesTheStore)
{
    // an outgoing NF-e of three items of 1,00 with 1,00 of discount: 0,33, 0,33 and the rest, 0,34
    executar("UPDATE VENDANFE SET VNE_TIPONF = 'S' WHERE VEN_CONTROLE = 3");
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 3, VEN_VLRTOTAL = 2, VEN_VLRDESCTO = 1 WHERE VEN_CONTROLE = 3");
    executar("DELETE FROM VENDAITEMNFE");
    executar("DELETE FROM VENDAITEM WHERE VEN_CONTROLE = 3");
    for (int n = 1; n <= 3; ++n) {
        item(3, n, 101, "1", "1", "18,00", "N");
        executar("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, ITE_CODIGO, OCS_CODIGO, ICM_CST, CFO_CODIGO) "
                 "VALUES (1, '2026-11-10', 3, :N, 7, 0, '00', 5102)",
                 {{"N", n}});
    }
    QStringList l;
    ASSERT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
    conferirTotais(l);
    QStringList descontos;
    for (const QString &x : l.filter(QRegularExpression("^\\|C300\\|"))) {
        EXPECT_TRUE(x.startsWith("|C300|") && campos(x)[2] == "I7") << x.toStdString(); // the stock item, not the product
        descontos << campos(x)[7];
    }
    EXPECT_EQ(descontos, (QStringList{"0,33", "0,33", "0,34"}));
    EXPECT_TRUE(l.contains("|0150|L1|Restaurante Exemplo Ltda|01058|11222333000181||||SP|123456789|123456789|3550308|55.66|000000000|"));
    EXPECT_TRUE(l.contains("|0200|I7|Farinha|||"));
    EXPECT_TRUE(l.filter(QRegularExpression("^\\|C020\\|1\\|0\\|L1\\|")).size() == 1);
}

TEST_F(LivrosFiscaisTeste, BahiaStoresGiveTheCouponItemsUnderTheirTotalisersAndSummarisedThemUntil2013)
{
    executar("UPDATE CADCIDADE SET CID_UF = 'BA' WHERE CID_CODIGO = 10");
    // from 2014 the items go under each totaliser, whatever the profile, and no monthly summary
    const QStringList s = sped("C");
    conferirCampos(s, leiauteSped());
    conferirTotais(s);
    EXPECT_TRUE(s.filter(QRegularExpression("^\\|C495\\|")).isEmpty());
    EXPECT_EQ(s.filter(QRegularExpression("^\\|C425\\|")),
              (QStringList{"|C425|101|2,000|UN|9,23|||", "|C425|123|1,000|LT|2,77|||"}));

    // the same coupon in November 2013: the dish sold (2 x 5,00) and cancelled (1 x 5,00) at 18 %,
    // the drink under substitution, summarised by rate and product
    executar("UPDATE VENDA SET CAI_DATA = '2013-11-10', VEN_DATAECF = '2013-11-10' WHERE VEN_CONTROLE = 1");
    executar("UPDATE ARQMAGM SET ARM_DATA = '2013-11-10'");
    db.fecharDia(1, QDate(2013, 11, 10));
    OpcoesSped op;
    op.perfil = QStringLiteral("C");
    QStringList antes;
    ASSERT_TRUE(LinhasSped(1, QDate(2013, 11, 1), QDate(2013, 11, 30), 0, op, antes));
    conferirTotais(antes);
    EXPECT_EQ(antes.filter(QRegularExpression("^\\|C495\\|")),
              (QStringList{"|C495|0,00|101|1,000|1,000|UN|5,00|0,00|5,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|C495|0,00|123|1,000|0,000|LT|3,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|3,00|",
                           "|C495|18,00|101|2,000|0,000|UN|10,00|0,00|0,00|0,00|10,00|1,80|0,00|0,00|0,00|"}));
    EXPECT_TRUE(antes.filter(QRegularExpression("^\\|C425\\|")).isEmpty());
}

TEST_F(LivrosFiscaisTeste, TheDialogRunsOnF6AndOnEnterInThePurpose)
{
    executar("UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmArqLivroFiscalPAF', 'LFE') MATCHING (PRG_FORM)");
    TfrmArqLivroFiscalPAF frm;
    EXPECT_EQ(frm.cbxFinalidade->count(), 2);
    EXPECT_EQ(frm.cbxFinalidade->currentIndex(), -1); // none proposed
    EXPECT_FALSE(frm.pnlLoja->isEnabled());
    frm.dedInicio->setText("01112026");
    frm.dedTermino->setText("30112026");
    prompter->esperarMensagem("Selecione a finalidade do arquivo.");
    tecla(&frm, Qt::Key_F6);
    frm.cbxFinalidade->setCurrentIndex(1);
    prompter->responder(false, "Confirma a geração do arquivo?");
    tecla(frm.cbxFinalidade, Qt::Key_Return);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// The store's history does not weigh on a month's files: the records the engine reads for the
// month's SPED and SINTEGRA stay the same once a year of older coupons is in the store, each day's
// coupon under its own reduction of the same printer.
TEST_F(LivrosFiscaisTeste, TheMonthsFilesReadTheSameRecordsWhateverTheStoresHistory)
{
    const auto lidos = [&] { return registrosLidosDaConexao(md->ibdConexao()); };
    const auto arquivos = [&] {
        const qint64 antes = lidos();
        QStringList l, avisos;
        EXPECT_TRUE(LinhasSped(1, kInicio, kFim, 0, OpcoesSped{QStringLiteral("A"), {}}, l));
        Untsintegra::OpcoesSintegra op;
        op.reg60D = op.reg60I = op.reg60R = true;
        bool movimento = false;
        EXPECT_TRUE(Untsintegra::LinhasSintegra(1, kInicio, kFim, 1, op, l, movimento, avisos));
        return lidos() - antes;
    };
    (void)arquivos(); // statements prepared
    const qint64 semHistoria = arquivos();
    executar("EXECUTE BLOCK AS DECLARE D DATE = '2025-11-01'; DECLARE N INTEGER = 100; BEGIN "
             "WHILE (D < '2026-11-01') DO BEGIN "
             "INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N'); "
             "INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, 1, :D, 1, 'F'); "
             "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDA, "
             "VEN_VLRTOTAL, VEN_VLRBRUTO, VEN_CRZ, VEN_ECF, VEN_DATAECF, PDV_CODIGO, CAI_ABERTURA) "
             "VALUES (1, :D, 1, 'F', 'S', 'BE01', :N, 1, 10, 10, :N, 1, :D, 1, 1); "
             "INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
             "VIT_SUBTOTAL, VIT_ALIQUOTA, VIT_CANCELADO, VIT_CF) VALUES (1, :D, 1, 1, 1, 101, 2, 5, 10, '18,00', 'N', 'S'); "
             "INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, ARM_CRZ, ARM_CRO, "
             "ARM_GTFIM, ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) VALUES (1, :N, :D, 'BE01', 1, :N, :N, :N, 1, 1000, 10, 'N', 'N'); "
             "INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, :N, '1800', 10); "
             "D = D + 1; N = N + 1; END END");
    const qint64 comHistoria = arquivos();
    // a few records of slack: a history read would take the year's 365 rows of several tables
    EXPECT_LE(comHistoria, semHistoria + 20) << semHistoria;
}

// Only a sale of a closed cash day is declared, and a sale belongs to the day through its own cash
// opening: with the store's day closed but no CAIXA row for the sale's terminal and opening, the
// sale is in none of the families of the SPED's block C (profiles A and B) nor of the electronic
// fiscal book, and it is back once its opening is there.
TEST_F(LivrosFiscaisTeste, ASaleWithoutItsCashOpeningIsInNoRegister)
{
    struct Caso { int venda; const char *arquivo, *sai, *fica; };
    const Caso casos[] = {
        {3, "A", "C100", "C400"}, {3, "B", "C190", "C300"}, {3, "LFE", "C020", "C550"}, // the NF-e
        {2, "B", "C300", "C100"}, {2, "B", "C321", "C405"}, {2, "A", "C350", "C460"},   // the paper invoice
        {2, "A", "C390", "C100"}, {2, "LFE", "C550", "C020"},
        {1, "A", "C400", "C350"}, {1, "A", "C460", "C100"}, {1, "B", "C405", "C300"},   // the fiscal coupon
        {1, "LFE", "C605", "C550"},
    };
    const auto arquivo = [this](const QString &qual) {
        if (qual != QLatin1String("LFE"))
            return registros(sped(qual));
        QStringList l;
        EXPECT_TRUE(LinhasLivroFiscalPAF(1, kInicio, kFim, 0, l));
        return registros(l);
    };
    for (const Caso &c : casos) {
        const std::string nome = std::to_string(c.venda) + " " + c.arquivo + " " + c.sai;
        executar("UPDATE VENDA SET CAI_ABERTURA = 2 WHERE VEN_CONTROLE = :V", {{"V", c.venda}});
        const QStringList sem = arquivo(c.arquivo);
        EXPECT_FALSE(sem.contains(c.sai)) << nome;
        EXPECT_TRUE(sem.contains(c.fica)) << nome;
        db.fecharDia(1, QDate(2026, 11, 10), 1, 2);
        EXPECT_TRUE(arquivo(c.arquivo).contains(c.sai)) << nome;
        executar("DELETE FROM CAIXA WHERE CAI_ABERTURA = 2");
        executar("UPDATE VENDA SET CAI_ABERTURA = 1 WHERE VEN_CONTROLE = :V", {{"V", c.venda}});
    }
}

// A paper invoice's item whose product has no row in the catalogue (edited outside the program)
// is declared in no line: the file never names an item code that no 0200 lists, nor a CST the
// catalogue does not give; the catalogued items of the same note keep their lines.
TEST_F(LivrosFiscaisTeste, PaperInvoiceItemsOutsideTheCatalogueAreNotDeclaredUnderAMadeUpCode)
{
    ASSERT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM RCADPRODUTO WHERE PRO_CODIGO = 998")).asInteger(), 0);
    item(2, 2, 998, "1", "2", "18,00", "N");
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 11, VEN_VLRTOTAL = 11 WHERE VEN_CONTROLE = 2");
    for (const char *perfil : {"A", "B"}) {
        SCOPED_TRACE(perfil);
        const QStringList l = sped(QLatin1String(perfil));
        QSet<QString> cadastrados;
        for (const QString &c : l.filter(QRegularExpression(QStringLiteral("^\\|0200\\|"))))
            cadastrados.insert(campos(c)[1]);
        for (const QString &c : l.filter(QRegularExpression(QStringLiteral("^\\|(C321|C370)\\|")))) {
            const QString codigo = campos(c)[c.startsWith(QLatin1String("|C321|")) ? 1 : 2];
            EXPECT_TRUE(cadastrados.contains(codigo)) << c.toStdString();
        }
        EXPECT_TRUE(l.filter(QRegularExpression(QStringLiteral("\\|998\\|"))).isEmpty()) << l.filter("998").join(' ').toStdString();
    }
    EXPECT_EQ(sped("A").filter(QRegularExpression("^\\|C370\\|")), (QStringList{"|C370|1|101|2,000|UN|9,00||"}));
}

// A cancelled item of a paper invoice is no operation: it stays out of the analytic lines (C320,
// C390) and of the items (C321, C370), even beside an item of the same product that was sold.
TEST_F(LivrosFiscaisTeste, PaperInvoiceCancelledItemsAreNotDeclared)
{
    item(2, 2, 101, "1", "4.5", "18,00", "S");
    item(2, 3, 101, "1", "2", "18,00", "N");
    const QStringList b = sped("B");
    conferirTotais(b);
    EXPECT_EQ(b.filter(QRegularExpression("^\\|C32[01]\\|")),
              (QStringList{"|C320|000|5102|18,00|11,00|11,00|1,98|0,00||", "|C321|101|3,000|UN|11,00||11,00|1,98|||"}));
    const QStringList a = sped("A");
    conferirTotais(a);
    EXPECT_EQ(a.filter(QRegularExpression("^\\|C3[79]0\\|")),
              (QStringList{"|C370|1|101|2,000|UN|9,00||", "|C370|3|101|1,000|UN|2,00||", "|C390|000|5102|18,00|11,00|11,00|1,98|||"}));
    for (const QStringList *l : {&a, &b})
        EXPECT_TRUE(l->filter("CANC").filter(QRegularExpression("^\\|C3")).isEmpty());
}
