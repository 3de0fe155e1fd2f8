// The product file's registers besides the catalogue (touch groups, guided sale, composition,
// card settings, loyalty programmes, holidays, special functions, images, sale types, call-centre
// replies and reasons, legends, promotion items, the identification record) on a real database:
// field by field, applied twice, what the file no longer lists, a record that cannot be read; and
// the copy of the reference products' settings to the products that name them.
#include "SyncFixture.h"

#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_referencia.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/security/Segredo.h"
#include "sync/AtualizacaoTabelas.h"

#include "../../platform/matriz-sim/AssinaturaTabelas.h"

#include <QDir>
#include <QFile>

using namespace AtualizacaoTabelas;

// A named namespace: the test folder is built as one unit with the other update tests.
namespace OutrosRegistrosTeste {

// Builds one fixed-column record from pairs of 1-based position and text. {{1, "004"}, {5, "007"}}
// first pads the empty line to 3 and writes "004", then pads it to 7 and writes at index 4, giving
// "004 007". Columns that no field covers stay blank, and the record ends with its furthest field,
// so columns past that are absent and not blank.
QString linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l;
    for (const auto &[pos, valor] : campos) {
        if (l.size() < pos - 1 + valor.size())
            l = l.leftJustified(pos - 1 + int(valor.size()), QLatin1Char(' '));
        // The stretch replaced is as long as the new text, so columns already written do not shift
        // and fields may come in any order.
        l.replace(pos - 1, valor.size(), valor);
    }
    return l;
}

// Decodes UTF-8 so that an accented letter counts as one character: positions in linha are
// characters, and escrever later turns each of them into one Latin-1 byte.
QString S(const char *t) { return QString::fromUtf8(t); }

// A section is its name between bars, then its records, with every line ended by CR LF. The
// invalid-record test cuts the text at those line breaks, so it depends on this layout.
QString secao(const char *nome, const QStringList &registros)
{
    return QStringLiteral("|%1|\r\n").arg(QLatin1String(nome)) + registros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The frame and a catalogue of one group and one product, so the rest of the store's catalogue
// is what the reconciliation makes of it.
QString inicio()
{
    // Column 51 names group 007, which the GRVENDA section lists, and the identification carries
    // the codes 045 and 123 that atualizar passes. The blank at column 586 stretches the record to
    // that length.
    QString produto = linha({{1, S("00501")}, {7, S("X-Açaí")}, {48, S("UN")}, {51, S("007")}, {79, S("UNICO")}, {98, S("0000001250")}, {586, S(" ")}});
    return QStringLiteral("|IDENTIFICACAO|\r\n") + linha({{9, S("000000045")}, {19, S("000000123")}, {29, S("20250101")}}) + QStringLiteral("\r\n")
         + secao("GRVENDA", {linha({{1, S("007")}, {5, S("Lanches da Matriz")}})}) + secao("PRODUTO", {produto});
}

// Two things vary between the groups: the code and the second background at column 207. "#102030"
// is expected in the database as $00302010, with red and blue exchanged, while ten blanks are
// expected to give the first background. The font colours show that six digits without the # are
// accepted too.
QString grupoTouch(const char *cod, const char *fundo2)
{
    return linha({{1, S(cod)}, {6, S("S")}, {8, S("Lanches")}, {49, S("LANCHES PDA")}, {90, S("S")}, {92, S("N")}, {94, S("S")}, {96, S("N")},
                  {98, S("S")}, {100, S("0003")}, {105, S("#FF8000")}, {116, S("000000")}, {127, S("FFFFFF")}, {138, S("lanches.png")},
                  {179, S("S")}, {181, S("N")}, {183, S("S")}, {185, S("N")}, {187, S("N")}, {189, S("S")}, {191, S("N")}, {193, S("S")},
                  {195, S("0002")}, {200, S("N")}, {202, S("0000")}, {207, S(fundo2)}, {218, S("S")}, {220, S("N")}, {222, S("S")},
                  {224, S("S")}, {226, S("N")}});
}

// Every register of the file, one or two records each.
QString registros()
{
    // The records refer to one another: group 0081 is used by the product link and the guided-sale
    // step, operation 061 by the composition, address 00003 by image type 00004, and that type by
    // both downloads. The closing identification gives its date day first, 15032025, which the
    // field test expects as 2025/03/15.
    return secao("CADGRUPOTOUCH", {grupoTouch("0081", "          "), grupoTouch("0082", "#102030")})
         + secao("CADPRODUTOGRUPOTOUCH", {linha({{1, S("0081")}, {6, S("000000501")}, {16, S("0004")}, {21, S("S")}, {23, S("N")}})})
         + secao("CONFIGVENDAORIENTADA", {linha({{1, S("000000501")}, {11, S("0001")}, {16, S("0081")}, {21, S("000000000")},
                                                 {31, S("000020500")}, {41, S("S")}, {43, S("00000ABC0")}})})
         + secao("CONFIGDESPRODUTOVENDAORIENTADA", {linha({{1, S("000000501")}, {11, S("X-AÇAÍ TOUCH")}, {52, S("X-AÇAÍ CUPOM")}, {93, S("Açaí do quiosque")}})})
         + secao("CONFIGFINALIZADORTEF", {linha({{1, S("001")}, {5, S("C")}, {7, S("Crédito à vista")}})})
         + secao("FIDELIDADE", {linha({{1, S("00001")}, {7, S("S")}, {9, S("Clube da Matriz")}})})
         + secao("FERIADO", {linha({{1, S("000000012")}, {11, S("20251225")}, {20, S("S")}, {22, S("Natal")}})})
         + secao("FUNCAOESPECIFICA", {linha({{1, S("0005")}, {6, S("S")}, {8, S("Bebidas à parte                               fria")}})})
         + secao("CADENDERECODOWNLOAD", {linha({{1, S("00003")}, {7, S("ftp://imagens.matriz/loja")}})})
         + secao("CADTIPOARQUIVOIMAGEM", {linha({{1, S("00004")}, {7, S("PNG")}, {28, S("0000000003")}, {39, S("Imagens\\Produtos")}})})
         + secao("DOWNLOADIMAGEM", {linha({{1, S("00011")}, {7, S("00004")}, {13, S("501")}, {74, S("501.png")}, {135, S("00007")}}),
                                    linha({{1, S("00011")}, {7, S("00004")}, {13, S("502")}, {74, S("502.png")}, {135, S("00001")}})})
         + secao("TIPOVENDA", {linha({{1, S("00031")}, {7, S("Drive-thru da Matriz")}, {48, S("00002")}, {54, S("DRIVE")}})})
         + secao("CALLRETORNOSTATUSPEDIDO", {linha({{1, S("004")}, {5, S("007")}, {9, S("Cliente ausente")}, {60, S("S")}})})
         + secao("CALLMOTIVOSTATUSLOJA", {linha({{1, S("004")}, {5, S("00009")}, {11, S("Falta de entregador")}, {72, S("F")}})})
         + secao("CADCOMPOSICAOOPERACAO", {linha({{1, S("061")}, {5, S("A")}, {7, S("Adicionais")}, {28, S("ADIC")}, {49, S("S")}, {51, S("N")},
                                                  {53, S("S")}, {55, S("002")}, {59, S("S")}, {61, S("005")}, {65, S("001")}})})
         + secao("CONFIGPRODUTOCOMPOSICAO", {linha({{1, S("000000501")}, {11, S("000000502")}, {21, S("061")}, {25, S("00003")}, {31, S("S")},
                                                    {33, S("002")}, {37, S("004")}})})
         + secao("CADLEGENDA", {linha({{1, S("0000000008")}, {12, S("S")}, {14, S("Contém glúten                                                                                  trigo")}})})
         + secao("PROMOCAOPRODUTOITEM", {linha({{1, S("0000000070")}, {12, S("0000000001")}, {23, S("0000000501")}, {34, S("N")}, {36, S("S")},
                                                {38, S("S")}, {40, S("S")}, {42, S("S")}, {44, S("S")}, {46, S("N")}, {48, S("9,90")}, {59, S("N")},
                                                {61, S("20250101")}, {70, S("20251231")}, {79, S("8.5")}})})
         + secao("IDENTIFICACAO", {linha({{29, S("15032025")}})});
}

// Runs the update from file to tables: escrever leaves a signed file in the module's folder,
// atualizar applies it for store 1, and the tests read the result with texto. An applied file is
// gone afterwards, so a further run needs escrever again.
class RegistrosTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the inserts below need its loaded database and its
        // module.
        SyncFixture::SetUp();
        // The head office's promotion 70 and the operation the composition names.
        executar(QStringLiteral("UPDATE OR INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 70, 'G', 'S') MATCHING (LOJ_CODIGO, GPR_CODIGO)"));
        // This promotion names group 70, stored by the statement above, and the promotion item in
        // registros names promotion 70 in turn.
        executar(QStringLiteral("UPDATE OR INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, GPR_CODIGO, PRP_NOME, PRP_ATIVO) VALUES (1, 70, 70, 'P', 'S') MATCHING (LOJ_CODIGO, PRP_CODIGO)"));
    }
    // The folder is asked of the module itself, so the file lands where prepararModulo pointed it,
    // in FECHATO under the test's own folder.
    QString pasta() const { return MDIdentity(md).sCFG_PATHSINC; }
    QString nome() const { return QStringLiteral("PRODUTO.045"); }
    // Truncates a file that is still there, since a refused one stays in place. The ASSERT ends
    // this helper and not the test, so a file that cannot be opened is reported here and the test
    // goes on.
    void escrever(const QString &conteudo)
    {
        QDir().mkpath(pasta());
        QFile f(QDir(pasta()).filePath(nome()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The signature is made over the text and the result is written as Latin-1, one byte per
        // column, so the fixed positions hold in the file as well.
        f.write(AssinaturaTabelas::assinar(conteudo).toLatin1());
    }
    // Tells the two outcomes apart: an applied file is removed, a refused one stays.
    bool existe() const { return QFile::exists(QDir(pasta()).filePath(nome())); }
    // The two codes must agree with the identification in inicio, 000000045 and 000000123. The
    // extension of the file name is the franchise code as well.
    ResultadoProduto atualizar() { return SincAtuaProduto(md, 1, QStringLiteral("045"), QStringLiteral("123")); }
    QString texto(const QString &sql) { return ler(sql).asString(); }
    // Every row of the registers as one text, to tell "nothing changed".
    QString estado()
    {
        // One query per table, folding its rows into one text. COALESCE is needed where a column
        // may be null: in SQL one null operand makes the whole concatenation null, and LIST leaves
        // nulls out, so the row would drop out of the comparison. Some queries have no store
        // condition and so cover the rows of other stores too.
        static const char *const consultas[] = {
            "SELECT LIST(GRT_CODIGO || GRT_ATIVO || COALESCE(GRT_MCORFUNDO, '') || COALESCE(GRT_MCORFUNDO2, ''), ';') FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1",
            "SELECT LIST(GRT_CODIGO || '-' || PRO_CODIGO, ';') FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1",
            "SELECT LIST(PRO_CODIGO || '-' || CVO_SEQUENCIA || '-' || COALESCE(CVO_QTDE, 0), ';') FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1",
            "SELECT LIST(PRO_CODIGO || COALESCE(PRO_MDESCRICAO, '') || COALESCE(PRO_AADESCRICAO, ''), ';') FROM RCADPRODUTO WHERE LOJ_CODIGO = 1",
            "SELECT LIST(FIN_CODIGO || CFT_TIPO || COALESCE(CFT_DESCRICAO, ''), ';') FROM CONFIGFINALIZADORTEF",
            "SELECT LIST(FID_CODIGO || FID_ATIVO, ';') FROM CADPROGRAMAFIDELIDADE",
            "SELECT LIST(FER_DATA || COALESCE(FER_CODIGO, 0) || FER_ATIVO, ';') FROM CADFERIADO",
            "SELECT LIST(FES_CODIGO || COALESCE(FES_ATIVO, ''), ';') FROM CADFUNCAOESPECIFICA",
            "SELECT LIST(EDO_CODIGO || EDO_ENDERECO, ';') FROM CADENDERECODOWNLOAD",
            "SELECT LIST(TAI_CODIGO || TAI_DESTINO, ';') FROM CADTIPOARQUIVOIMAGEM",
            "SELECT LIST(DOW_CODIGO || DOW_NOMEARQUIVO, ';') FROM DOWNLOADIMAGEM",
            "SELECT LIST(TPV_CODIGO || COALESCE(TPV_NOME, '') || COALESCE(TPV_ATIVO, ''), ';') FROM CADTIPOVENDA",
            "SELECT LIST(CAC_CODIGO || '-' || CRP_CODIGO || COALESCE(CRP_DESCRICAO, ''), ';') FROM CALLRETORNOSTATUSPEDIDO",
            "SELECT LIST(CAC_CODIGO || '-' || CML_CODIGO || COALESCE(CML_DESCRICAO, ''), ';') FROM CALLMOTIVOSTATUSLOJA",
            "SELECT LIST(COP_CODIGO || COALESCE(COP_ATIVO, '') || COALESCE(COP_DESCRICAOTELA, ''), ';') FROM CADCOMPOSICAOOPERACAO",
            "SELECT LIST(PRO_CODIGO || '-' || CPC_CODPRODUTO || '-' || COP_CODIGO, ';') FROM CONFIGPRODUTOCOMPOSICAO",
            "SELECT LIST(LEG_CODIGO || COALESCE(LEG_LEGENDA, ''), ';') FROM CADLEGENDA",
            "SELECT LIST(LOJ_CODIGO || '-' || PRP_CODIGO || '-' || PPI_SEQ || PPI_ATIVO || COALESCE(PPI_VALOR, 0), ';') FROM PROMOCAOPRODUTOITEM",
        };
        QString t;
        // The line break keeps the tables apart in the text, so that a difference between two
        // states can be traced to one query.
        for (const char *c : consultas)
            t += texto(QString::fromLatin1(c)) + QLatin1Char('\n');
        return t;
    }
};

// Applies a file that carries all the registers, compares the stored columns with the texts sent,
// then applies the same file once more and asks for identical rows.
TEST_F(RegistrosTest, CampoACampoEDuasVezes)
{
    escrever(inicio() + registros());
    // An ASSERT, because the comparisons below mean nothing if the file was refused.
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_FALSE(existe());
    const struct
    {
        // A query joins the columns of a record into one text, so one comparison covers the whole
        // record, with bars between columns whose widths vary. COALESCE(..., -1) makes an expected
        // null visible as -1.
        const char *consulta, *esperado;
    } casos[] = {
        // Touch groups: every column in order; #FF8000 is stored blue-green-red; a blank second
        // background takes the first.
        {"SELECT GRT_ATIVO || '|' || GRT_MDESCRICAO || '|' || GRT_PDESCRICAO || '|' || GRT_VDBALCAO || GRT_VDDELIVERY || GRT_VDMESA || GRT_VDCARTAO "
         "|| GRT_PDA || '|' || GRT_MPRIORIDADE || '|' || GRT_MCORFUNDO || '|' || GRT_MCORFONTECODIGO || '|' || GRT_MCORFONTEDESCRICAO || '|' || "
         "GRT_MIMAGEM || '|' || GRT_COMPVDBALCAO || GRT_COMPVDDELIVERY || GRT_COMPVDMESA || GRT_COMPVDCARTAO || '|' || GRT_COMBVDBALCAO || "
         "GRT_COMBVDDELIVERY || GRT_COMBVDMESA || GRT_COMBVDCARTAO || '|' || GRT_PPRIORIDADE || '|' || GRT_FUNCAOESPECIFICA || '|' || "
         "COALESCE(FES_CODIGO, -1) || '|' || GRT_MCORFUNDO2 || '|' || GRT_VDAUTOATEND || GRT_COMPVDAUTOATEND || GRT_COMBVDAUTOATEND || '|' || "
         "GRT_EXIBIRVALOR || GRT_EXIBIRDESCR FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 81",
         "S|Lanches|LANCHES PDA|SNSNS|3|$000080FF|$00000000|$00FFFFFF|lanches.png|SNSN|NSNS|2|N|-1|$000080FF|SNS|SN"},
        {"SELECT GRT_MCORFUNDO2 FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 82", "$00302010"},
        {"SELECT PRO_PRIORIDADE || PGT_REPETIR || PGT_EXIBIRTELAVENDA FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 81 AND PRO_CODIGO = 501", "4SN"},
        // Guided-sale step: 000020500 is 2.05; a product 0 and a reference that is no number are null.
        {"SELECT GRT_CODIGO || '|' || COALESCE(PRO_CODIGO_VO, -1) || '|' || CAST(CVO_QTDE AS NUMERIC(9,4)) || '|' || CVO_OBRIGATORIO || '|' || "
         "COALESCE(PRO_CODIGOREF, -1) FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501 AND CVO_SEQUENCIA = 1",
         "81|-1|2.0500|S|-1"},
        {"SELECT PRO_MDESCRICAO || '|' || PRO_PDESCRICAO || '|' || PRO_AADESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501",
         "X-AÇAÍ TOUCH|X-AÇAÍ CUPOM|Açaí do quiosque"},
        {"SELECT CFT_DESCRICAO FROM CONFIGFINALIZADORTEF WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1 AND CFT_TIPO = 'C'", "Crédito à vista"},
        {"SELECT FID_NOME || FID_ATIVO FROM CADPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND FID_CODIGO = 1", "Clube da MatrizS"},
        {"SELECT FER_DATA || '|' || FER_ATIVO || '|' || FER_NOME FROM CADFERIADO WHERE LOJ_CODIGO = 1 AND FER_CODIGO = 12", "2025-12-25|S|Natal"},
        {"SELECT FES_ATIVO || FES_DESCRICAO FROM CADFUNCAOESPECIFICA WHERE LOJ_CODIGO = 1 AND FES_CODIGO = 5", "SBebidas à parte                               fria"},
        {"SELECT EDO_ATIVO || EDO_ENDERECO FROM CADENDERECODOWNLOAD WHERE LOJ_CODIGO = 1 AND EDO_CODIGO = 3", "Sftp://imagens.matriz/loja"},
        {"SELECT TAI_NOME || '|' || TAI_ATIVO || '|' || EDO_CODIGO || '|' || TAI_DESTINO FROM CADTIPOARQUIVOIMAGEM WHERE LOJ_CODIGO = 1 AND TAI_CODIGO = 4",
         "PNG|S|3|Imagens\\Produtos"},
        // Images numbered in file order from 1, neither downloaded nor moved.
        {"SELECT LIST(DOW_CODIGO || ':' || TAB_CODIGO || ':' || TAI_CODIGO || ':' || DOW_VALORESPK || ':' || DOW_NOMEARQUIVO || ':' || "
         "DOW_CONTROLEVERSAO || DOW_ARQUIVOBAIXADO || DOW_ARQUIVOMOVIDO, ';') FROM (SELECT * FROM DOWNLOADIMAGEM WHERE LOJ_CODIGO = 1 ORDER BY DOW_CODIGO)",
         "1:11:4:501:501.png:7NN;2:11:4:502:502.png:1NN"},
        {"SELECT TPV_NOME || '|' || TPV_CODIGOFC || '|' || TPV_DESCRICAOPRODUCAO || '|' || TPV_ATIVO FROM CADTIPOVENDA WHERE LOJ_CODIGO = 1 AND TPV_CODIGO = 31",
         "Drive-thru da Matriz|2|DRIVE|S"},
        {"SELECT CRP_DESCRICAO || CRP_OBSOBRIGATORIA FROM CALLRETORNOSTATUSPEDIDO WHERE LOJ_CODIGO = 1 AND CAC_CODIGO = 4 AND CRP_CODIGO = 7", "Cliente ausenteS"},
        {"SELECT CML_DESCRICAO || CML_TIPOSTATUS FROM CALLMOTIVOSTATUSLOJA WHERE LOJ_CODIGO = 1 AND CAC_CODIGO = 4 AND CML_CODIGO = 9", "Falta de entregadorF"},
        {"SELECT COP_ATIVO || '|' || COP_TIPO || '|' || COP_DESCRICAOTELA || '|' || COP_DESCCUPOMPRODUCAO || '|' || COP_TRABOPERACAO || "
         "COP_CATEGORIZARINGREDIENTE || COP_TRABCHECKBOX || '|' || COP_PRIORIDADE || '|' || COP_CONSIDERARVALOR || '|' || COP_NUMLANCTOMAX || "
         "'|' || COP_NUMLANCTOMIN FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = 1 AND COP_CODIGO = 61",
         "S|A|Adicionais|ADIC|SNS|2|S|5|1"},
        {"SELECT CPC_PRIORIDADE || '|' || CPC_REPETIR || '|' || CPC_QTDELANCTO || '|' || CPC_NUMLANCTOMAX FROM CONFIGPRODUTOCOMPOSICAO "
         "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501 AND CPC_CODPRODUTO = 502 AND COP_CODIGO = 61",
         "3|S|2|4"},
        // A legend keeps its trailing blanks.
        {"SELECT '[' || LEG_LEGENDA || ']' || LEG_ATIVO FROM CADLEGENDA WHERE LOJ_CODIGO = 1 AND LEG_CODIGO = 8", "[Contém glúten                                                                                  trigo]S"},
        // The head office's promotion item, under store 1.
        {"SELECT PRO_CODIGO || '|' || PPI_DOM || PPI_SEG || PPI_TER || PPI_QUA || PPI_QUI || PPI_SEX || PPI_SAB || '|' || "
         "CAST(PPI_VALOR AS NUMERIC(9,2)) || '|' || PPI_ALTVALORPDV || '|' || PPI_DTINICIO || '|' || PPI_DTFIM || '|' || PPI_ATIVO || '|' || "
         "CAST(PPI_VALORMIX AS NUMERIC(9,2)) FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = 1 AND PRP_CODIGO = 70 AND PPI_SEQ = 1",
         "501|NSSSSSN|9.90|N|2025-01-01|2025-12-31|S|8.50"},
    };
    // Query and expected value are decoded as UTF-8 because some hold accented letters. The query
    // is printed with a failure to tell which register went wrong.
    for (const auto &c : casos)
        EXPECT_EQ(texto(QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado)) << c.consulta;
    const TMDSettings &s = MDSettings(md);
    // A file with guided-sale and touch-group records leaves both switches at S. The next test
    // expects CFG_SINCVO at N after a file without them.
    EXPECT_EQ(s.LerConfiguracao(QStringLiteral("CFG_SINCVO")), QStringLiteral("S"));
    EXPECT_EQ(s.LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")), QStringLiteral("S"));
    EXPECT_EQ(s.LerConfiguracao(QStringLiteral("CFG_ULTDATAPROGATUPROD")), QStringLiteral("2025/03/15"));
    // The counters end at the highest number the file led to: the two images were numbered 1 and
    // 2, and the touch groups sent were 81 and 82.
    EXPECT_EQ(MDCounters(md).ExibirControle(1, QStringLiteral("DOW_CODIGO")), 2);
    EXPECT_EQ(MDCounters(md).ExibirControle(1, QStringLiteral("GRT_CODIGO")), 82);

    // The same file again: the same rows, the images numbered from 1 again.
    const QString depois = estado();
    escrever(inicio() + registros());
    ASSERT_TRUE(atualizar().aplicado);
    // Comparing whole tables catches duplicates as well as changed values: images added beside the
    // old ones would show up as numbers 3 and 4.
    EXPECT_EQ(estado(), depois);
}

// What the file does not list: the registers it lists whole lose it; the touch groups, their
// products and the guided-sale steps only when the file carries guided-sale data at all.
TEST_F(RegistrosTest, OQueOArquivoNaoListaMais)
{
    // Puts leftovers into the registers. It runs before each case because the update switches such
    // rows off or deletes them, and UPDATE OR INSERT lets it restore a row whether or not it is
    // still there.
    auto antigos = [this] {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO) VALUES (1, 90, 'S', 'Antigo') MATCHING (LOJ_CODIGO, GRT_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 90, 501) MATCHING (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA) VALUES (1, 501, 9) MATCHING (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA)"));
        // Neither file below has a section for this table, and the row is still expected to go: a
        // section that is absent counts as an empty list.
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGFINALIZADORTEF (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO, CFT_DESCRICAO) VALUES (1, 2, 'D', 'Débito') MATCHING (LOJ_CODIGO, FIN_CODIGO, CFT_TIPO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 77, 'Velho', 'S') MATCHING (LOJ_CODIGO, FID_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADFERIADO (LOJ_CODIGO, FER_DATA, FER_CODIGO, FER_NOME, FER_ATIVO) VALUES (1, DATE '2025-11-15', 13, 'República', 'S') MATCHING (LOJ_CODIGO, FER_DATA)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCAOESPECIFICA (LOJ_CODIGO, FES_CODIGO, FES_DESCRICAO, FES_ATIVO) VALUES (1, 6, 'Velha', 'S') MATCHING (LOJ_CODIGO, FES_CODIGO)"));
        // An operation the store switched off stays off; a promotion item the store may price keeps its price.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCOMPOSICAOOPERACAO (LOJ_CODIGO, COP_CODIGO, COP_ATIVO, COP_DESCRICAOTELA) VALUES (1, 61, 'N', 'X') MATCHING (LOJ_CODIGO, COP_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_ATIVO) "
                                "VALUES (1, 70, 1, 501, 5, 4, 'N') MATCHING (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ)"));
    };
    // Counted before antigos adds group 90, so after a file that leaves the groups alone the count
    // must be one higher. That holds while the case without guided sale runs first, since the
    // other one switches groups off.
    const QString guiado = texto(QStringLiteral("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_ATIVO = 'S'"));
    const struct
    {
        const char *nome;
        QString arquivo;
        // Whether the file carries guided-sale data. It picks the expected outcome for groups,
        // product links, steps and the CFG_SINCVO switch.
        bool guiado;
    } casos[] = {
        {"sem venda orientada", inicio() + secao("CADCOMPOSICAOOPERACAO", {linha({{1, S("061")}, {5, S("A")}, {7, S("Novo")}})})
                                    + secao("PROMOCAOPRODUTOITEM", {linha({{1, S("0000000070")}, {12, S("0000000001")}, {23, S("0000000501")}, {48, S("9,90")},
                                                                           {59, S("S")}, {61, S("20250101")}, {70, S("20251231")}, {79, S("8.5")}})}),
         false},
        {"só descrições", inicio() + secao("CONFIGDESPRODUTOVENDAORIENTADA", {linha({{1, S("000000501")}, {11, S("X")}})}), true},
    };
    // In the second case the file has one guided-sale description and nothing else of that kind.
    // That is enough to count as guided-sale data, and since it lists no group and no step, group
    // 90 is switched off and its product link and step 9 are deleted.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        antigos();
        escrever(c.arquivo);
        ASSERT_TRUE(atualizar().aplicado);
        // Listed whole: switched off or deleted.
        EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM CONFIGFINALIZADORTEF WHERE LOJ_CODIGO = 1")), QStringLiteral("0"));
        // Programmes, holidays and special functions keep their row and lose their flag, while
        // card settings are deleted, hence a flag here and a row count above.
        EXPECT_EQ(texto(QStringLiteral("SELECT FID_ATIVO FROM CADPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND FID_CODIGO = 77")), QStringLiteral("N"));
        EXPECT_EQ(texto(QStringLiteral("SELECT FER_ATIVO FROM CADFERIADO WHERE LOJ_CODIGO = 1 AND FER_CODIGO = 13")), QStringLiteral("N"));
        EXPECT_EQ(texto(QStringLiteral("SELECT FES_ATIVO FROM CADFUNCAOESPECIFICA WHERE LOJ_CODIGO = 1 AND FES_CODIGO = 6")), QStringLiteral("N"));
        // Guided sale: only a file that carries it reconciles it.
        EXPECT_EQ(texto(QStringLiteral("SELECT GRT_ATIVO FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 90")), c.guiado ? QStringLiteral("N") : QStringLiteral("S"));
        // A group stays in its table with the flag N, but its product links are deleted: 0 rows
        // when the file reconciles guided sale, 1 when it leaves it alone.
        EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTOGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 90")), c.guiado ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 501 AND CVO_SEQUENCIA = 9")),
                  c.guiado ? QStringLiteral("0") : QStringLiteral("1"));
        // The switch records what this file carried, and not whether the store has touch groups:
        // in the first case group 90 is active and the switch is still N.
        EXPECT_EQ(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SINCVO")), c.guiado ? QStringLiteral("S") : QStringLiteral("N"));
        if (!c.guiado) {
            // No touch group was read from this file, so the group counter stands at 0 although
            // the table has groups.
            EXPECT_EQ(MDCounters(md).ExibirControle(1, QStringLiteral("GRT_CODIGO")), 0);
            EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_ATIVO = 'S'")).toInt(), guiado.toInt() + 1);
            // The file's description replaces X, while the flag the store had set to N survives: N
            // followed by Novo.
            EXPECT_EQ(texto(QStringLiteral("SELECT COP_ATIVO || COP_DESCRICAOTELA FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = 1 AND COP_CODIGO = 61")),
                      QStringLiteral("NNovo"));
            // Position 59 "S": the store's values stay, the item comes back active.
            EXPECT_EQ(texto(QStringLiteral("SELECT PPI_ATIVO || CAST(PPI_VALOR AS NUMERIC(9,2)) || '/' || CAST(PPI_VALORMIX AS NUMERIC(9,2)) || PPI_ALTVALORPDV "
                                           "FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = 1 AND PRP_CODIGO = 70 AND PPI_SEQ = 1")),
                      QStringLiteral("S5.00/4.00S"));
        } else {
            // The item the file no longer lists is switched off.
            EXPECT_EQ(texto(QStringLiteral("SELECT PPI_ATIVO FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = 1 AND PRP_CODIGO = 70 AND PPI_SEQ = 1")), QStringLiteral("N"));
        }
    }
}

// The sections the file describes column by column: languages and translations, banners and
// their hours (what the file no longer lists switched off or deleted), the discount rules while
// the head office keeps them, and the fiscal-mode switches with their guard.
TEST_F(RegistrosTest, SecoesDescritasColunaAColuna)
{
    // The file below lists neither banner 9 nor its hour. The banner is expected to stay with the
    // flag N, and the hour row to go.
    executar(QStringLiteral("INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, BNN_ATIVO) VALUES (1, 9, 'Antigo', 'S')"));
    executar(QStringLiteral("INSERT INTO CADBANNERHORARIO (LOJ_CODIGO, BNN_CODIGO, BNH_SEQ, BNH_HRINICIAL) VALUES (1, 9, 1, '10:00:00')"));
    // The description is the last field of its record, from column 11 on, and 120 characters show
    // that it is stored whole.
    const QString referencia = QString(120, QLatin1Char('r'));
    // The switches travel enciphered, so the file has to hold the enciphered form of S and N, made
    // here with the basic key, and not the plain letters.
    const QString sim = Untfuncoes::Criptografar(QStringLiteral("S"), U_cipher::chaveBasica());
    const QString nao = Untfuncoes::Criptografar(QStringLiteral("N"), U_cipher::chaveBasica());
    // A switch has one column in the record. A longer enciphered text would not fit, and the loop
    // below, which takes only its first character, would write a broken value.
    ASSERT_EQ(sim.size(), 1);
    QString fiscal = QString(34, QLatin1Char(' '));
    // Fourteen switches sit at the odd columns 7 to 33 with blanks between them. Columns 7 and 11
    // are on and the others off, so a reading that is one switch out of place gives different
    // values. The text is indexed from 0, hence pos - 1.
    for (int pos = 7; pos <= 33; pos += 2)
        fiscal[pos - 1] = (pos == 7 || pos == 11) ? sim.at(0) : nao.at(0);
    // Products 501 and 9999 both get a discount rule, but the catalogue in inicio has 501 and not
    // 9999, so the second rule is expected to be left out. The digits carry implied decimals:
    // 0000000012500 is 12.500 and 00000000020000 is 2.0000.
    const QString arquivo =
        inicio() + secao("CADIDIOMA", {linha({{1, S("0000000002")}, {12, S("Español")}, {53, S("S")}})})
        + secao("CADTRADUCAOREFERENCIA", {linha({{1, S("00007")}, {7, S("S")}, {9, S("T")}, {11, referencia}})})
        + secao("CADTRADUCAO", {linha({{1, S("00007")}, {7, S("00002")}, {13, S("Hola")}})})
        + secao("CADBANNER", {linha({{1, S("00003")}, {7, S("S")}, {9, S("Promoção")}, {50, S("0000000000")}, {61, S("S")}, {63, S("N")},
                                     {75, S("20250101")}, {95, S("0000000002")}, {106, S("0000000000")}, {117, S("S")}})})
        + secao("CADBANNERHORARIO", {linha({{1, S("00003")}, {7, S("00001")}, {13, S("083000")}, {20, S("110000")}})})
        + secao("PRODUTOREGRADESCONTO", {linha({{1, S("0000000501")}, {12, S("001")}, {16, S("F")}, {18, S("P")}, {20, S("0000000012500")},
                                                {34, S("00000000020000")}}),
                                         linha({{1, S("0000009999")}, {12, S("001")}, {16, S("F")}, {18, S("P")}, {20, S("0000000010000")},
                                                {34, S("00000000010000")}})})
        + secao("MENDROCFG", {fiscal});
    struct Caso
    {
        // The value given to CFG_SINCALTREGRADESCTO for this run; S means the head office keeps
        // the discount rules.
        const char *regrasNaMatriz;
        // What the discount table must hold after the run, all its rows in one text; empty when
        // the file's rules are not taken.
        const char *regras;
    };
    // The N run comes first, while no rule has been stored yet, so an empty table shows that the
    // file's rules were passed over. The S run then has to bring in the rule of 501.
    for (const Caso c : {Caso{"N", ""}, Caso{"S", "501|1|1|F|P|12.500|2.0000|N|S"}}) {
        SCOPED_TRACE(c.regrasNaMatriz);
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_SINCALTREGRADESCTO', :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"V", QString::fromLatin1(c.regrasNaMatriz)}});
        // The setting was written straight to the database, past the module, so the module reloads
        // its configuration before the update relies on it.
        ASSERT_TRUE(MDSettings(md).CarregarConfigGeral());
        // The run before this one removed the file it applied, so it is written again.
        escrever(arquivo);
        ASSERT_TRUE(atualizar().aplicado);
        // All but the last of these expect the same in both runs, because the discount setting
        // must not affect languages or banners. Times come as six digits, 083000 giving 08:30:00,
        // and the priority 0000000002 is stored as 2.
        const struct
        {
            const char *consulta;
            QString esperado;
        } casos[] = {
            {"SELECT IDI_NOME || IDI_ATIVO FROM CADIDIOMA WHERE LOJ_CODIGO = 1 AND IDI_CODIGO = 2", S("EspañolS")},
            {"SELECT TRR_ATIVO || TRR_TIPO || TRR_DESCRICAO FROM CADTRADUCAOREFERENCIA WHERE TRR_CODIGO = 7", S("ST") + referencia},
            {"SELECT TRA_TRADUCAO FROM CADTRADUCAO WHERE LOJ_CODIGO = 1 AND IDI_CODIGO = 2 AND TRR_CODIGO = 7", S("Hola")},
            // A product of zeros and a group of zeros are none; a blank end date is none.
            {"SELECT BNN_ATIVO || BNN_DESCRICAO || '|' || COALESCE(PRO_CODIGO, -1) || '|' || BNN_DOM || BNN_SEG || '|' || BNN_DATAINI || '|' || "
             "COALESCE(BNN_DATAFIM, '-') || '|' || BNN_PRIORIDADE || '|' || COALESCE(GRT_CODIGO, -1) || BNN_TRABHORARIO FROM CADBANNER "
             "WHERE LOJ_CODIGO = 1 AND BNN_CODIGO = 3",
             S("SPromoção|-1|SN|2025-01-01|-|2|-1S")},
            {"SELECT LIST(BNN_CODIGO || ':' || BNH_SEQ || ':' || BNH_HRINICIAL || '-' || BNH_HRFINAL) FROM CADBANNERHORARIO", S("3:1:08:30:00.0000-11:00:00.0000")},
            {"SELECT BNN_ATIVO FROM CADBANNER WHERE LOJ_CODIGO = 1 AND BNN_CODIGO = 9", S("N")},
            // The rule of a product the database has, only while the head office keeps the rules.
            {"SELECT LIST(PRO_CODIGO || '|' || PDE_TIPOVENDA || '|' || PNI_NIVEL || '|' || PDE_MOMENTO || '|' || PDE_TIPO || '|' || "
             "CAST(PDE_VALOR AS NUMERIC(9,3)) || '|' || PDE_QTDEMIN || '|' || PDE_CLIENTELISTA || '|' || PDE_ATIVO) FROM CADPRODUTODESCTO",
             QString::fromLatin1(c.regras)},
        };
        for (const auto &k : casos)
            EXPECT_EQ(texto(QString::fromUtf8(k.consulta)), k.esperado) << k.consulta;
        // The switches as the head office set them, and a guard that agrees with them.
        const QMap<QString, QString> dcf = MDConfigFiscal(md).LerMendroCfg();
        // Three of the fourteen switches are sampled, two expected on and one off, all of them
        // already deciphered by LerMendroCfg.
        EXPECT_EQ(dcf.value(QStringLiteral("DCF_SINCRONISMO")), QStringLiteral("S"));
        EXPECT_EQ(dcf.value(QStringLiteral("DCF_VENDABALCAOF")), QStringLiteral("S"));
        EXPECT_EQ(dcf.value(QStringLiteral("DCF_MODOF")), QStringLiteral("N"));
        EXPECT_TRUE(MDConfigFiscal(md).GeraMD5CFG(false));
        EXPECT_EQ(MDConfigFiscal(md).CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Ok);
    }
}

// The settings record: the enciphered switches, the defaults of blank fields, and the store that
// becomes a 24-hour store getting the per-terminal rows of its open days, once.
TEST_F(RegistrosTest, RegistroDeConfiguracaoE24Horas)
{
    const QDate aberto(2025, 3, 14);
    // Two calls for one date: the second rewrites the day row, still open, and adds the opening of
    // terminal 2. The open day then has two terminals, and the update has to see both.
    dia(aberto, QStringLiteral("S"), 1);
    dia(aberto, QStringLiteral("S"), 2);
    // Terminal 1 already has its row, with N where a newly added row gets S, so a row that was
    // overwritten would show.
    executar(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES (1, :D, 1, 'N')"), {{"D", aberto}});
    const QString chave = MDIdentity(md).sStringBasica;
    // These settings are stored enciphered, so they are deciphered with the module's key before
    // they are compared.
    const auto decifrada = [&](const char *c) {
        return Untfuncoes::Descriptografar(MDSettings(md).LerConfiguracao(QLatin1String(c)), chave);
    };
    // The inner SELECT sorts by terminal to give the joined text a fixed order. A closed terminal
    // 1 and an open terminal 2 read 1N,2S.
    const auto terminais = [&] {
        return texto(QStringLiteral("SELECT LIST(PDV_CODIGO || CAI_ABERTO, ',') FROM (SELECT * FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 "
                                    "ORDER BY PDV_CODIGO)"));
    };
    // The letters at columns 7 and 266 are lower case on input, and the settings are expected in
    // capitals. The blank at 790 makes the record reach that column, so the fields between are
    // blank and not absent.
    const QString config = secao("CONFIG", {linha({{1, S("S")}, {7, S("s")}, {266, S("n")}, {790, S(" ")}})});

    escrever(inicio() + config);
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_EQ(decifrada("CFG_SINCALTPRECO"), QStringLiteral("S"));
    EXPECT_EQ(decifrada("CFG_LOJA24H"), QStringLiteral("S"));
    EXPECT_EQ(decifrada("CFG_SINCCONFIGURACAO"), QStringLiteral("N"));
    // No field of the record holds a 3: it is the default taken when the display time is blank.
    // This setting and the next are read without deciphering.
    EXPECT_EQ(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TEMPOEXIBICAOBANNER")), QStringLiteral("3"));
    EXPECT_EQ(MDSettings(md).LerConfiguracao(QStringLiteral("CFG_PRODVALORZERADO")), QStringLiteral("S"));
    // The missing row of terminal 2 is added, open; terminal 1's stays as it was.
    EXPECT_EQ(terminais(), QStringLiteral("1N,2S"));

    // Already a 24-hour store: the rows are not looked at again.
    executar(QStringLiteral("DELETE FROM CAIXASITUACAOPDV WHERE PDV_CODIGO = 2"));
    escrever(inicio() + config);
    ASSERT_TRUE(atualizar().aplicado);
    // The deleted row of terminal 2 does not come back. Rows are filled in when the store changes
    // to 24 hours, and CFG_LOJA24H was S before this run.
    EXPECT_EQ(terminais(), QStringLiteral("1N"));
}

// The fees, the donation programme, the online-ordering switches and web service, the kiosk's
// time-out and the store row's server and call-centre code come from the settings record too;
// blank fields switch the online ordering off and empty its web service.
TEST_F(RegistrosTest, RegistroDeConfiguracaoTaxasDoacaoPedidosOnlineEServidor)
{
    // Server 4 is there to be found by its address in the second file. The first file gives a
    // server by number, 3, and no address.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADSERVIDOR (SER_CODIGO, SER_ENDERECOCOMUPRIN, SER_PORTA) VALUES (4, 'matriz.exemplo', 2500) "
                            "MATCHING (SER_CODIGO)"));
    // Neither value equals what the first file brings, so both have to change: the server from 7
    // to 3 and the call-centre code from null to 123.
    executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 7, LOJ_CALLCODIGO = NULL WHERE LOJ_CODIGO = 1"));
    const auto cfg = [&](const char *c) { return MDSettings(md).LerConfiguracao(QLatin1String(c)); };
    // Server and call-centre code in one text, with 0 in place of a null code.
    const auto loja = [&] { return texto(QStringLiteral("SELECT SER_CODIGO || '/' || COALESCE(LOJ_CALLCODIGO, 0) FROM CADLOJA WHERE LOJ_CODIGO = 1")); };

    // Numbers arrive padded with zeros or blanks and are stored bare: "    000123" at column 277
    // gives 123, "  015" at 784 gives 15 and "00090" at 810 gives 90. The product codes of the
    // fees are the exception and keep their zeros, as in 0000000901.
    const QString cheio = linha({{134, S("3")}, {277, S("    000123")}, {292, S("P")}, {294, S("0000000901")}, {305, S("V")}, {307, S("0000000902")},
                                 {318, S("P")}, {320, S("0000000903")}, {333, S("00007")}, {339, S("S")}, {341, S("Deseja doar R$ 1,00?")},
                                 {619, S("S")}, {621, S("S")}, {623, S("N")}, {625, S("https://api.zunt.exemplo")}, {726, S("loja123")},
                                 {747, S("s3nh4")}, {784, S("  015")}, {790, S("00020")}, {810, S("00090")}});
    escrever(inicio() + secao("CONFIG", {cheio}));
    ASSERT_TRUE(atualizar().aplicado);
    // Settings are compared as text, so a stored 00007 would not pass for 7, nor 901 for
    // 0000000901.
    const std::pair<const char *, const char *> esperado[] = {
        {"CFG_DELTIPOTXENTREGA", "P"}, {"CFG_DELPROCODTXENTREGA", "0000000901"}, {"CFG_MESTIPOTXSERVICO", "V"},
        {"CFG_MESPROCODTXSERVICO", "0000000902"}, {"CFG_CARTIPOTXSERVICO", "P"}, {"CFG_CARPROCODTXSERVICO", "0000000903"},
        {"CFG_PROGDOACAO", "7"}, {"CFG_PROGDOACAOAUTOMATICO", "S"}, {"CFG_ZUNTFOODAPP", "S"}, {"CFG_ZFDAPPDELIVERY", "S"},
        {"CFG_ZFDAPPTAKEOUT", "N"}, {"CFG_ZFDTEMPOENVIARPRODUCAODELIVERY", "15"}, {"CFG_ZFDTEMPOENVIARPRODUCAOTAKEOUT", "20"},
        {"CFG_VENDATIMEOUTAA", "90"}};
    for (const auto &[chave, valor] : esperado)
        EXPECT_EQ(cfg(chave), QString::fromUtf8(valor)) << chave;
    // Free texts are trimmed before comparing, so blanks kept from the width of their column make
    // no difference here.
    EXPECT_EQ(cfg("CFG_PROGDOACAOMSGCONFIRM").trimmed(), QStringLiteral("Deseja doar R$ 1,00?"));
    EXPECT_EQ(cfg("CFG_ZFDENDERECOWEBSERVICE").trimmed(), QStringLiteral("https://api.zunt.exemplo"));
    EXPECT_EQ(cfg("CFG_ZFDUSUARIOWEBSERVICE").trimmed(), QStringLiteral("loja123"));
    // The password is kept enciphered, never in clear.
    EXPECT_FALSE(cfg("CFG_ZFDSENHAWEBSERVICE").contains(QStringLiteral("s3nh4")));
    // value_or turns a failed deciphering into an empty text, so it ends as a plain mismatch and
    // not as access to an empty optional.
    EXPECT_EQ(Segredo::decifrar(cfg("CFG_ZFDSENHAWEBSERVICE")).value_or(QString()).trimmed(), QStringLiteral("s3nh4"));
    EXPECT_EQ(loja(), QStringLiteral("3/123"));

    // Blank: the online ordering off and its web service emptied, the production times 0; the
    // settings "if set" and the call-centre code kept; the server found by its address.
    escrever(inicio() + secao("CONFIG", {linha({{136, S("  MATRIZ.Exemplo  ")}, {810, S("abcde")}, {836, S(" ")}})}));
    ASSERT_TRUE(atualizar().aplicado);
    // Settings that keep their former value, such as donation programme 7, stand beside those that
    // a blank field resets. The time-out is a third case: "abcde" is no number, and 40 is expected
    // in place of the former 90.
    const std::pair<const char *, const char *> depois[] = {
        {"CFG_DELTIPOTXENTREGA", "P"}, {"CFG_PROGDOACAO", "7"}, {"CFG_ZUNTFOODAPP", "N"}, {"CFG_ZFDAPPDELIVERY", "N"},
        {"CFG_ZFDAPPTAKEOUT", "N"}, {"CFG_ZFDENDERECOWEBSERVICE", ""}, {"CFG_ZFDUSUARIOWEBSERVICE", ""}, {"CFG_ZFDSENHAWEBSERVICE", ""},
        {"CFG_ZFDTEMPOENVIARPRODUCAODELIVERY", "0"}, {"CFG_ZFDTEMPOENVIARPRODUCAOTAKEOUT", "0"}, {"CFG_VENDATIMEOUTAA", "40"}};
    for (const auto &[chave, valor] : depois)
        EXPECT_EQ(cfg(chave), QString::fromUtf8(valor)) << chave;
    // The address was sent as "  MATRIZ.Exemplo  " and still finds matriz.exemplo, so neither case
    // nor outer blanks count. Code 123 stays because its field was blank this time.
    EXPECT_EQ(loja(), QStringLiteral("4/123"));

    // An address no server has leaves the store's server as it was.
    escrever(inicio() + secao("CONFIG", {linha({{136, S("desconhecido.exemplo")}})}));
    // An unknown address does not refuse the file: the rest of the settings record is applied all
    // the same.
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_EQ(loja(), QStringLiteral("4/123"));
}

// An automatic combo from the head office comes with its positions: numbered in the file's order,
// a combo sent again replaces the positions it had, an inactive position is not stored.
TEST_F(RegistrosTest, ComboAutomaticoChegaComSuasPosicoes)
{
    // Column 1 ties the position to combo 9. A position names either a product or a group, and the
    // field of the other one is filled with zeros or left empty.
    const auto item = [](const char *ativo, const char *produto, const char *grupo, const char *qtde, const char *tipo, const char *valor) {
        return linha({{1, S("0000000009")}, {12, S(ativo)}, {14, S(produto)}, {24, S(grupo)}, {35, S(qtde)}, {46, S(tipo)}, {48, S(valor)}});
    };
    // The header has the same number as the positions, 0000000009, and stands ahead of them in
    // both files.
    const QString cabecalho = secao("COMBOAUTOMATICO", {linha({{1, S("0000000009")}, {12, S("S")}, {14, S("Combo da Matriz")}})});
    // COALESCE lets an unset product or group read 0. 1:501/0/1.000/V/2.500 is position 1 with
    // product 501, no group, quantity 1.000 and a discount of type V of 2.500. The inner SELECT
    // sorts the rows so that the joined text has a fixed order.
    const auto posicoes = [&] {
        return texto(QStringLiteral("SELECT LIST(CBA_SEQUENCIA || ':' || COALESCE(PRO_CODIGO, 0) || '/' || COALESCE(GRP_CODIGO, 0) || '/' || "
                                    "CAST(CBI_QTDE AS NUMERIC(15,3)) || '/' || CBI_TIPODESCTO || '/' || CAST(CBI_VLRDESCTO AS NUMERIC(15,3)), ' ') "
                                    "FROM (SELECT * FROM COMBOAUTOMATICOITEM WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = 9 ORDER BY CBA_SEQUENCIA)"));
    };
    // The digits carry three implied decimals: quantity 0000001000 is 1.000 and discount
    // 0000000002500 is 2.500. The third position is inactive, so two are expected in the table.
    escrever(inicio() + cabecalho
             + secao("COMBOAUTOMATICOITEM", {item("S", "0000000501", "0000000000", "0000001000", "V", "0000000002500"),
                                             item("S", "0000000000", "0000000007", "0000002000", "P", "0000000010000"),
                                             item("N", "0000000502", "0000000000", "0000001000", "V", "0000000000000")}));
    ASSERT_TRUE(atualizar().aplicado);
    EXPECT_EQ(texto(QStringLiteral("SELECT CBA_ATIVO FROM COMBOAUTOMATICO WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = 9")), QStringLiteral("S"));
    EXPECT_EQ(posicoes(), QStringLiteral("1:501/0/1.000/V/2.500 2:0/7/2.000/P/10.000"));

    // Sent again with one position: the combo keeps only that one.
    escrever(inicio() + cabecalho + secao("COMBOAUTOMATICOITEM", {item("S", "0000000502", "", "0000003000", "V", "0000000001000")}));
    ASSERT_TRUE(atualizar().aplicado);
    // Numbering starts over at 1 and the former second position is gone. The group field, empty
    // this time, reads 0 just as the zeros did.
    EXPECT_EQ(posicoes(), QStringLiteral("1:502/0/3.000/V/1.000"));
}

// Every table the update empties or switches off before the file's records is touched for the
// store being updated only: the store's row is reset, another store's row in the same database
// stays as it was.
TEST_F(RegistrosTest, TheTablesTheFileCarriesWholeAreEmptiedForItsStoreOnly)
{
    // Some tables lose the row, and their probe counts from 1 down to 0; others keep it and clear
    // a flag, and their probe goes from S to N. A banner hour gets its banner inserted first,
    // numbered 98 so that it does not meet banner 99 of the entry before.
    const struct
    {
        // Used as the label of a failure and not in any SQL, which is why the two CADPRODUTO
        // entries can add a remark in brackets.
        const char *tabela;
        QStringList linhas; // the row each store gets, `:L` its store
        const char *sonda;  // the row's state for store `:L`
        const char *zerada; // that state once reset
        // What the probe must still give for store 2, the same as before the update.
        const char *intacta;
    } casos[] = {
        {"DOWNLOADIMAGEM", {"INSERT INTO DOWNLOADIMAGEM (LOJ_CODIGO, DOW_CODIGO) VALUES (:L, 99)"},
         "SELECT COUNT(*) FROM DOWNLOADIMAGEM WHERE LOJ_CODIGO = :L AND DOW_CODIGO = 99", "0", "1"},
        {"CADTIPOARQUIVOIMAGEM", {"INSERT INTO CADTIPOARQUIVOIMAGEM (LOJ_CODIGO, TAI_CODIGO) VALUES (:L, 99)"},
         "SELECT COUNT(*) FROM CADTIPOARQUIVOIMAGEM WHERE LOJ_CODIGO = :L AND TAI_CODIGO = 99", "0", "1"},
        {"CADENDERECODOWNLOAD", {"INSERT INTO CADENDERECODOWNLOAD (LOJ_CODIGO, EDO_CODIGO, EDO_ATIVO, EDO_ENDERECO) VALUES (:L, 99, 'S', 'ftp://x')"},
         "SELECT COUNT(*) FROM CADENDERECODOWNLOAD WHERE LOJ_CODIGO = :L AND EDO_CODIGO = 99", "0", "1"},
        {"CADTIPOVENDA", {"INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO) VALUES (:L, 99)"},
         "SELECT COUNT(*) FROM CADTIPOVENDA WHERE LOJ_CODIGO = :L AND TPV_CODIGO = 99", "0", "1"},
        {"CONFIGPRODUTOCOMPOSICAO", {"INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO) VALUES (:L, 99, 98, 97)"},
         "SELECT COUNT(*) FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :L AND COP_CODIGO = 99", "0", "1"},
        {"CADBANNER", {"INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_ATIVO) VALUES (:L, 99, 'S')"},
         "SELECT BNN_ATIVO FROM CADBANNER WHERE LOJ_CODIGO = :L AND BNN_CODIGO = 99", "N", "S"},
        {"CADBANNERHORARIO",
         {"INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_ATIVO) VALUES (:L, 98, 'S')",
          "INSERT INTO CADBANNERHORARIO (LOJ_CODIGO, BNN_CODIGO, BNH_SEQ) VALUES (:L, 98, 1)"},
         "SELECT COUNT(*) FROM CADBANNERHORARIO WHERE LOJ_CODIGO = :L AND BNN_CODIGO = 98", "0", "1"},
        {"PROMOCAOPRODUTOGRUPO", {"INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_ATIVO) VALUES (:L, 99, 'S')"},
         "SELECT GPR_ATIVO FROM PROMOCAOPRODUTOGRUPO WHERE LOJ_CODIGO = :L AND GPR_CODIGO = 99", "N", "S"},
        {"PROMOCAOPRODUTO", {"INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_ATIVO) VALUES (:L, 99, 'S')"},
         "SELECT PRP_ATIVO FROM PROMOCAOPRODUTO WHERE LOJ_CODIGO = :L AND PRP_CODIGO = 99", "N", "S"},
        {"PROMOCAOPRODUTOITEM", {"INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_ATIVO) VALUES (:L, 99, 1, 501, 'S')"},
         "SELECT PPI_ATIVO FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = :L AND PRP_CODIGO = 99", "N", "S"},
        {"CADPRODUTOHORARIO", {"INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA) VALUES (:L, 501, 9)"},
         "SELECT COUNT(*) FROM CADPRODUTOHORARIO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = 501", "0", "1"},
        {"CADPRODUTO (restrição de horário)",
         {"UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_RESTRICAOHORARIO) VALUES (:L, 501, 'X', 'S') "
          "MATCHING (LOJ_CODIGO, PRO_CODIGO)"},
         "SELECT PRO_RESTRICAOHORARIO FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = 501", "N", "S"},
        {"CADPRODUTO (produto de referência)",
         {"UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_CODIGOREFERENCIA) VALUES (:L, 501, 'X', 77) "
          "MATCHING (LOJ_CODIGO, PRO_CODIGO)"},
         "SELECT COALESCE(PRO_CODIGOREFERENCIA, 0) FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = 501", "0", "77"},
        {"COMBOAUTOMATICO", {"INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_ATIVO) VALUES (:L, 99, 'S')"},
         "SELECT CBA_ATIVO FROM COMBOAUTOMATICO WHERE LOJ_CODIGO = :L AND CBA_CODIGO = 99", "N", "S"},
    };
    // The rows of all entries are stored for both stores before one single update, so the entries
    // share a database. The two CADPRODUTO entries write different flags of product 501, and
    // UPDATE OR INSERT leaves the columns it does not name as they were.
    for (const auto &c : casos)
        for (int loja : {1, 2})
            for (const QString &l : c.linhas)
                executar(l, {{"L", loja}});
    // This file holds the identification, one group and one product. It has no section for
    // banners, promotions, images or combos, so the resets checked below come from the update
    // itself and not from a record.
    escrever(inicio());
    ASSERT_TRUE(atualizar().aplicado);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        // The same probe runs twice: with store 1, which was updated, and with store 2, which must
        // be left alone.
        EXPECT_EQ(ler(QString::fromLatin1(c.sonda), {{"L", 1}}).asString(), QString::fromLatin1(c.zerada));
        EXPECT_EQ(ler(QString::fromLatin1(c.sonda), {{"L", 2}}).asString(), QString::fromLatin1(c.intacta));
    }
}

// A record that cannot be read refuses the whole file before any catalogue statement: nothing
// changes but the download version, raised before the file is read, and the file stays for the
// next run.
TEST_F(RegistrosTest, RegistroInvalidoRecusaOArquivo)
{
    // Each entry spoils one field: a letter in a number, a date that does not exist, a product
    // left out, a blank code. Not every bad number refuses a file: the quantity 0000A0500 does so
    // here, while the field test expects 00000ABC0 in the reference column of the same section to
    // become null.
    const struct
    {
        const char *nome;
        QString registro;
    } casos[] = {
        {"grupo touch sem número", secao("CADGRUPOTOUCH", {linha({{1, S("00A1")}, {6, S("S")}})})},
        {"prioridade que não é número", secao("CADPRODUTOGRUPOTOUCH", {linha({{1, S("0081")}, {6, S("000000501")}, {16, S("X1")}})})},
        {"quantidade com letra", secao("CONFIGVENDAORIENTADA", {linha({{1, S("000000501")}, {11, S("0001")}, {31, S("0000A0500")}})})},
        {"feriado em 31 de fevereiro", secao("FERIADO", {linha({{1, S("000000012")}, {11, S("20250231")}, {20, S("S")}})})},
        {"item de promoção sem produto", secao("PROMOCAOPRODUTOITEM", {linha({{1, S("0000000070")}, {12, S("0000000001")}, {61, S("20250101")}})})},
        {"legenda sem código", secao("CADLEGENDA", {linha({{1, S("          ")}, {12, S("S")}, {14, S("x")}})})},
    };
    // Makes sure the store has a row in CONTROLE, starting at 0, so there is a version to read and
    // compare.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, VER_VERSAODOWNLOAD) VALUES (1, 0) MATCHING (LOJ_CODIGO)"));
    // The valid part of the file is registros without its closing identification: remove takes out
    // the section mark, then section with 0 and -3 drops the last two pieces between line breaks,
    // which are the identification record and the empty text after it. The invalid section then
    // follows as the last one.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = estado();
        // Read again for each case, since the refused run before it raised the number by one.
        const qint64 versao = ler(QStringLiteral("SELECT COALESCE(VER_VERSAODOWNLOAD, 0) FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger();
        // The bad record last, after records that would apply.
        escrever(inicio() + registros().remove(QStringLiteral("|IDENTIFICACAO|\r\n")).section(QStringLiteral("\r\n"), 0, -3) + QStringLiteral("\r\n") + c.registro);
        // The expected message is set before the run and checked right after it, so each case has
        // to raise a message of its own.
        prompter.esperarMensagemContendo(QStringLiteral("não foi aplicado"));
        EXPECT_FALSE(atualizar().aplicado);
        prompter.verificarPendentes();
        // The registers ahead of the bad record would apply if they stood alone, so an unchanged
        // state shows that a refused file is not applied in part.
        EXPECT_EQ(estado(), antes);
        // The download version went up before the file was read, and stays.
        EXPECT_EQ(ler(QStringLiteral("SELECT COALESCE(VER_VERSAODOWNLOAD, 0) FROM CONTROLE WHERE LOJ_CODIGO = 1")).asInteger(), versao + 1);
        EXPECT_TRUE(existe());
    }
}

// ---- Reference products ----

class ReferenciaTest : public SyncFixture
{
protected:
    // Builds four products so that copied, kept and untouched values can be told apart: 601
    // carries the data, 602 has values of its own in some of the same columns, 603 has none there,
    // and 604 stays out of the links.
    void SetUp() override
    {
        SyncFixture::SetUp();
        // Reference 601 with its fiscal data, routings, observation and scale settings; 602 and
        // 603 name it; 604 is a reference nobody names.
        for (int p : {601, 602, 603, 604}) {
            executar(QStringLiteral("UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO, PRO_UNIDADE) VALUES (1, :P, :D, 'S', 'UN') "
                                    "MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
                     {{"P", p}, {"D", QStringLiteral("Produto %1").arg(p)}});
            // The priority differs by product, 601 having 1 and 603 having 3, so a priority copied
            // from the reference by mistake would show.
            executar(QStringLiteral("UPDATE OR INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, :P, :P2) MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
                     {{"P", p}, {"P2", p - 600}});
        }
        executar(QStringLiteral("UPDATE CADPRODUTO SET PIS_CST = '01', COF_CST = '02', PRO_REDBC = 12.5, PRO_ESTOQUE = 'S', PRO_CEST = 1234567, "
                                "PRO_PRIORIZAR = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 601"));
        // PRO_NCM and PRO_BALEXPORTAR are empty texts here, while the derived products are
        // expected to end with null in the first and N in the second. The copy therefore has to
        // convert empty values and not just carry them over.
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_CST = '060', PRO_ST = 'F', PRO_ALIQUOTA = 0, PRO_CFOP = '5405', PRO_NCM = '', "
                                "PRO_BALEXPORTAR = '', PRO_BALANCA = 'S', PRO_ALIQTRIBUTOSFED = 4.2, PRO_CODBARRA = '789' "
                                "WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 601"));
        // 602 starts with an NCM and an export flag of its own, which the copy must replace even
        // though the reference's are empty, and with bar code 111, which must stay although the
        // reference has 789.
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_NCM = '21069090', PRO_BALEXPORTAR = 'S', PRO_CODBARRA = '111' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 602"));
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 601 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (602, 603)"));
        const int trp = 61;
        obs = 61;
        outraObs = 62;
        executar(QStringLiteral("UPDATE OR INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, 61, 'Cozinha') MATCHING (LOJ_CODIGO, TRP_CODIGO)"));
        // Two observations with different codes: the reference gets the first and 602 the second,
        // so the test can see that copying adds to a product's list and does not replace it.
        for (int o : {obs, outraObs})
            executar(QStringLiteral("UPDATE OR INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, :O, 'Sem sal') MATCHING (LOJ_CODIGO, OBS_CODIGO)"),
                     {{"O", o}});
        // The reference has its routing in two tables, one by product and one by terminal and
        // product, and both have to reach the derived products.
        executar(QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) VALUES (1, 601, 1, :T)"), {{"T", trp}});
        executar(QStringLiteral("INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO) VALUES (1, 1, 601, 1, :T)"), {{"T", trp}});
        executar(QStringLiteral("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 601, :O)"), {{"O", obs}});
        executar(QStringLiteral("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 602, :O)"), {{"O", outraObs}});
        // The local constant hides the member of the same name, so the member has to be set
        // through this.
        this->trp = trp;
    }
    QString texto(const QString &sql, const SqlParams &p = {}) { return ler(sql, p).asString(); }
    // Codes set by SetUp for the tests to compare with: the routing, the observation of the
    // reference and the one that 602 had by itself.
    int trp = 0, obs = 0, outraObs = 0;
};

// Copies once with no codes and once with a list, and expects the same derived rows both times.
// The second run meets rows that the first one filled, so the copy has to cope with routings and
// observations that are already there.
TEST_F(ReferenciaTest, DerivadosTomamOsDadosDaReferencia)
{
    const struct
    {
        const char *nome;
        // An empty text stands for all references. The list also names 604, which no product
        // refers to, ahead of 601, so a reference with nothing to do must not stop the ones after
        // it.
        QString codigos;
    } casos[] = {
        {"todas as referências", QString()},
        {"a referência pedida", QStringLiteral("604,601")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Untfuncoes::ResultadoReplicacao r = Untfuncoes::ReplicarProdutosReferencia(md, c.codigos);
        ASSERT_TRUE(r.ok());
        // For 602 the joined text must be 0102|12.50|SS|1234567|Produto
        // 602|060F|5405|nulo|NS|4.20|111|2. The fiscal and scale values come from 601, while the
        // description, bar code 111 and priority 602 - 600 = 2 are its own. For 603 the bar code
        // is empty and the priority is 3.
        for (int d : {602, 603}) {
            SCOPED_TRACE(d);
            // Fiscal data copied; description, bar code and priority are the product's own.
            EXPECT_EQ(texto(QStringLiteral("SELECT P.PIS_CST || P.COF_CST || '|' || CAST(P.PRO_REDBC AS NUMERIC(9,2)) || '|' || P.PRO_ESTOQUE || P.PRO_PRIORIZAR || '|' || "
                                           "P.PRO_CEST || '|' || P.PRO_DESCRICAO || '|' || R.PRO_CST || R.PRO_ST || '|' || R.PRO_CFOP || '|' || "
                                           "COALESCE(R.PRO_NCM, 'nulo') || '|' || R.PRO_BALEXPORTAR || R.PRO_BALANCA || '|' || CAST(R.PRO_ALIQTRIBUTOSFED AS NUMERIC(9,2)) || "
                                           "'|' || COALESCE(R.PRO_CODBARRA, '') || '|' || R.PRO_PRIORIDADE FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO "
                                           "AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = 1 AND P.PRO_CODIGO = :D"),
                            {{"D", d}}),
                      QStringLiteral("0102|12.50|SS|1234567|Produto %1|060F|5405|nulo|NS|4.20|%2|%3").arg(d).arg(d == 602 ? QStringLiteral("111") : QString()).arg(d - 600));
            EXPECT_EQ(ler(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :D AND TPP_SEQUENCIA = 1"), {{"D", d}}).asInteger(), trp);
            EXPECT_EQ(ler(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPDV WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :D AND PDV_CODIGO = 1 AND TPD_SEQUENCIA = 1"),
                          {{"D", d}}).asInteger(),
                      trp);
            // A count of exactly 1 catches both a missing copy and a second one, the latter
            // mattering on the second run.
            EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :D AND OBS_CODIGO = :O"), {{"D", d}, {"O", obs}}).asInteger(), 1);
        }
        // What the derived product has and the reference lacks stays.
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 602 AND OBS_CODIGO = :O"), {{"O", outraObs}}).asInteger(), 1);
        // The reference itself and the product nobody names are untouched.
        EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(PIS_CST, 'nulo') FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 604")), QStringLiteral("nulo"));
        // 604 is named in the second case's list, and being asked for as a reference must not give
        // it a routing.
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM RELTRPPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 604")).asInteger(), 0);
    }
}

TEST_F(ReferenciaTest, ListasDeCodigos)
{
    // 3,000 codes (the reference among them) make three lists and still find the reference.
    QStringList codigos;
    // Numbers from 100000 up fill the list, and 601 takes the place at index 2500, near the end,
    // so the copy has to work through more than the beginning of the codes to find it.
    for (int i = 0; i < 3000; ++i)
        codigos << QString::number(i == 2500 ? 601 : 100000 + i);
    QList<QList<qint64>> listas;
    // Splitting is checked by itself first. The sizes adding up to 3000 show that no code was lost
    // or repeated where the text was cut, without fixing how many go into each list.
    ASSERT_TRUE(Untfuncoes::ListasCodigosReferencia(codigos.join(QLatin1Char(',')), listas));
    ASSERT_EQ(listas.size(), 3);
    EXPECT_EQ(listas[0].size() + listas[1].size() + listas[2].size(), 3000);
    const Untfuncoes::ResultadoReplicacao r = Untfuncoes::ReplicarProdutosReferencia(md, codigos.join(QLatin1Char(',')));
    EXPECT_TRUE(r.ok());
    // One reference is found among the 3,000 codes, and two products name it, 602 and 603. Codes
    // that match no reference are passed over and are not an error.
    EXPECT_EQ(r.referencias, 1);
    EXPECT_EQ(r.derivados, 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT PIS_CST FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 603")), QStringLiteral("01"));
    // A code that is no number refuses the call before anything is read or written.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PIS_CST = NULL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 603"));
    // 601 is valid and comes first, yet 6x1 makes the whole call fail. PIS_CST was emptied just
    // above and has to stay null, which shows that 601 was not copied before the bad code was met.
    EXPECT_FALSE(Untfuncoes::ReplicarProdutosReferencia(md, QStringLiteral("601,6x1")).lido);
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(PIS_CST, 'nulo') FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 603")), QStringLiteral("nulo"));
    // A reference nobody names writes nothing.
    const Untfuncoes::ResultadoReplicacao so = Untfuncoes::ReplicarProdutosReferencia(md, QStringLiteral("604"));
    // Having nothing to copy is a success, unlike the refused call above: ok is true and the
    // number of derived products is 0.
    EXPECT_TRUE(so.ok());
    EXPECT_EQ(so.derivados, 0);
}

} // namespace OutrosRegistrosTeste
