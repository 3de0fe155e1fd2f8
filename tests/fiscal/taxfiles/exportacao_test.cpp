// The sales and Z-reduction export file: a small store day worked out by hand from the layout.
#include "../ecf/EcfTeste.h"

#include "fiscal/taxfiles/Untexportacao.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

using namespace Untsintegra;

// Two mappings are pinned per rate: the code written for the totaliser and the key by which its
// sold items are found. A lone letter is doubled in both (F gives FF), but F1 keeps its own code
// while its items are still looked up under FF. A numeric rate gets a T and loses its comma in the
// code only: 07,0 gives T070 with the key 07,0.
TEST(ExportacaoDados, TotaliserCodesAndTheRateKeysOfTheirItems)
{
    struct Caso { const char *aliquota, *codigo, *chave; };
    const Caso casos[] = {
        {"CANC", "CANC", "CANC"}, {"DESC", "DESC", "DESC"}, {"F", "FF", "FF"}, {"I", "II", "II"}, {"N", "NN", "NN"},
        {"F1", "F1", "FF"},       {"N1", "N1", "NN"},       {"1700", "T1700", "1700"}, {"07,0", "T070", "07,0"},
    };
    for (const Caso &c : casos) {
        // The rate is streamed into the message because a failure inside the loop would otherwise
        // not tell which row broke.
        EXPECT_EQ(CodigoTotalizador(c.aliquota), c.codigo) << c.aliquota;
        EXPECT_EQ(ChaveTotalizador(c.aliquota), c.chave) << c.aliquota;
    }
}

// SetUp stores one store day in the database, and esperado() holds the export lines that day must
// give. The first test compares the lines in memory, the second the bytes of the saved file
// against the same list. The rows and the list therefore depend on each other: changing an amount,
// a serial or a product in SetUp means working out esperado() again.
class ExportacaoTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        // The second test counts the audit row in this same log database, so the log has to be
        // directed there before an export runs.
        md->DefinirBancoLog(db.log());
        // MATCHING on the store code updates the row if store 1 is already there and inserts it if
        // not. The CNPJ comes back in the FILIAL line of each document.
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ) VALUES (1, '11222333000181') MATCHING (LOJ_CODIGO)");
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, OCS_CODIGO, PRO_UNIDADE) VALUES (1, 101, 0, 'UN')");
        // The expected product key is the first ten characters of the bar code, 7891234567. The
        // CST 00 is expected with three digits, as 000.
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_CST) VALUES (1, 101, '7891234567895', '00')");
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, OCS_CODIGO, PRO_UNIDADE) VALUES (1, 123, 0, 'KG')");
        // No bar code here, so the key falls back to the product code filled with zeros to ten
        // places, 0000000123.
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CST) VALUES (1, 123, '60')");
        // 1: finished, 2,00 of service on 20,00; 2: cancelled; 3: not fiscal; 4: another printer
        // whose only reduction is typed for a broken printer
        venda(1, "F", "S", "BE01", "000101", "22", "20", "123.456.789-09");
        // The two items of sale 1 are worth 2 x 5,00 = 10,00 and 1,5 x 8,00 - 2,00 = 10,00, which
        // is the 20,00 stored as its gross value.
        item(1, 1, 101, "2", "5", "0", "1800", "N");
        item(1, 2, 123, "1.5", "8", "2", "FF", "N");
        // The CPF holds only its empty input mask. The expected document has no PESSOA line, so a
        // mask must count as no customer.
        venda(2, "C", "S", "BE01", "000102", "5", "5", "___.___.___-__");
        // The cancelled item keeps its rate of 18 % but is expected under the CANC totaliser,
        // which is why T1800 shows a quantity of 2.000 and not 3.000.
        item(2, 1, 101, "1", "5", "0", "1800", "S");
        venda(3, "F", "N", "BE01", "", "9", "9", "");
        item(3, 1, 101, "1", "9", "0", "1800", "N");
        // This sale still appears as a document, but without the section that ties it to a
        // reduction, and its cancelled item has an empty REDUCAOZDOCUMENTO.
        venda(4, "F", "S", "XX99", "000050", "3", "3", "");
        item(4, 1, 123, "1", "3", "0", "II", "S");
        // The totals add up to the gross sale of 25 that reducao() stores. They are inserted as
        // 1800, F, CANC but expected as 1800, CANC, F, so the export must not rely on the order of
        // insertion.
        reducao(1, "BE01", 7, "N", "N", {{"1800", "10"}, {"F", "10"}, {"CANC", "5"}});
        // A typed reduction with the same printer and CRZ as the captured one. Its 99 appears
        // nowhere in the expected lines: the captured row wins.
        reducao(2, "BE01", 7, "S", "N", {{"1800", "99"}});
        reducao(3, "XX99", 3, "S", "S", {{"I", "3"}});
    }

    // The gap between total and bruto is what is spread over the items in the daily totals. The
    // date is fixed to the 14th, the day the reductions carry too.
    void venda(int c, const char *sit, const char *cf, const char *serie, const char *coo, const char *total,
               const char *bruto, const char *cpf)
    {
        // An empty cpf is stored as NULL, not as an empty text, so the day covers both a missing
        // customer and a blank mask.
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, "
                 "VEN_VLRTOTAL, VEN_VLRBRUTO, VEN_CPFCNPJ) VALUES (1, '2026-12-14', :C, :S, :CF, :N, :COO, :T, :B, :CPF)",
                 {{"C", c}, {"S", QString(sit)}, {"CF", QString(cf)}, {"N", QString(serie)}, {"COO", QString(coo)},
                  {"T", Currency::fromString(total)}, {"B", Currency::fromString(bruto)},
                  {"CPF", *cpf ? SqlValue(QString(cpf)) : SqlValue()}});
    }
    // No line amount is stored. The expected values follow from quantity times unit price less
    // discount, so those three must be chosen together.
    void item(int venda, int n, int produto, const char *qtde, const char *unit, const char *desc, const char *aliq,
              const char *cancelado)
    {
        // The parameter N is named twice in the statement and fills both item numbers from one
        // value.
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, VIT_QTDE, "
                 "VIT_VLRUNIT, VIT_VLRDESCTO, VIT_ALIQUOTA, VIT_CANCELADO) VALUES (1, '2026-12-14', :V, :N, :N, :P, :Q, :U, :D, :A, :X)",
                 {{"V", venda}, {"N", n}, {"P", produto}, {"Q", Currency::fromString(qtde)}, {"U", Currency::fromString(unit)},
                  {"D", Currency::fromString(desc)}, {"A", QString(aliq)}, {"X", QString(cancelado)}});
    }
    // The fixed values are the ones the header section shows: CRO 1 as REINICIOOPERACAO, last COO
    // 102, grand total 1000 and gross sale 25.
    void reducao(int c, const char *serie, int crz, const char *manual, const char *quebrado,
                 std::initializer_list<std::pair<const char *, const char *>> totais)
    {
        executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ, ARM_CRO, ARM_COOFIM, ARM_GTFIM, "
                 "ARM_VENDABRUTA, ARM_MANUAL, ARM_ECFQUEBRADO) VALUES (1, :C, '2026-12-14', :S, :Z, 1, 102, 1000, 25, :M, :Q)",
                 {{"C", c}, {"S", QString(serie)}, {"Z", crz}, {"M", QString(manual)}, {"Q", QString(quebrado)}});
        // The totals are tied to their header by store and ARM_CONTROLE alone, so c must be
        // different for each reduction.
        for (const auto &[a, v] : totais)
            executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, :C, :A, :V)",
                     {{"C", c}, {"A", QString(a)}, {"V", Currency::fromString(v)}});
    }

    // The reduction comes first, with each totaliser followed by the products sold under it, and
    // then the documents with their items. A line holding one space closes each section; it is
    // part of the format and is compared like the others.
    static QStringList esperado()
    {
        // Only the opening lines that do not vary are shared here. Quantity, tax class and amounts
        // differ between the sales and are added where the item is used.
        const QStringList item101{"[ED_DOCUMENTOITENS]", "@SERVICO=I", "DOCUMENTO=@ED_DOCUMENTOS@",
                                  "PRODUTO=@CODIGO,ULTIMOREGISTRO(7891234567,S)"};
        const QStringList item123{"[ED_DOCUMENTOITENS]", "@SERVICO=I", "DOCUMENTO=@ED_DOCUMENTOS@",
                                  "PRODUTO=@CODIGO,ULTIMOREGISTRO(0000000123,S)"};
        const QString nat = "NATUREZAFISCAL=@ESTRUTURA,ULTIMOREGISTRO(5102,S)";
        // These two values end both the document items and the daily totals, so the closing line
        // of the section is kept with them.
        const QStringList piscofins{"VALORPIS=0.00", "VALORCOFINS=0.00", " "};
        // The daily totals carry the raised amounts (11.00), but the document items keep the plain
        // 10.00. The tax of the first item is 10,00 x 18 % = 1.80. Items in FF and II have a base
        // of zero and show the code in place of a rate, and the cancelled item at 18 % keeps its
        // base of 5.00 with a tax of 0.00.
        return QStringList{
                   "[ED_ECFREDUCAOZ]", "@SERVICO=I", "ECF=@NUMEROFABRICACAO(BE01)", "DATAEMISSAO=20261214", "REINICIOOPERACAO=1",
                   "REDUCAOZ=7", "OPERACAOFINAL=102", "GRANDETOTALFINAL=1000.00", "VALORTOTALOPERACAO=25.00", " ",
                   "[ED_ECFREDUCAOZITENS]", "@SERVICO=I", "REDUCAOZ=@ED_ECFREDUCAOZ@", "IMPOSTO=PIS", "VALOR=0.00", " ",
                   "[ED_ECFREDUCAOZITENS]", "@SERVICO=I", "REDUCAOZ=@ED_ECFREDUCAOZ@", "IMPOSTO=COFINS", "VALOR=0.00", " ",
                   "[ED_ECFREDUCAOZTOTAIS]", "@SERVICO=I", "REDUCAOZ=@ED_ECFREDUCAOZ@", "CODIGOTOTALIZADOR=T1800",
                   "VALORTOTALIZADOR=10.00", " ",
                   // 10,00 raised by 22/20
                   "[ED_ECFREDUCAOZTOTALDIARIO]", "@SERVICO=I", "REDUCAOZTOTAL=@ED_REDUCAOZTOTAIS@",
                   "PRODUTO=@CODIGO,ULTIMOREGISTRO(7891234567,S)", "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(UN,S)",
                   "QUANTIDADE=2.000", "VALORTOTAL=11.00"}
             + piscofins
             + QStringList{"[ED_ECFREDUCAOZTOTAIS]", "@SERVICO=I", "REDUCAOZ=@ED_ECFREDUCAOZ@", "CODIGOTOTALIZADOR=CANC",
                           "VALORTOTALIZADOR=5.00", " ",
                           "[ED_ECFREDUCAOZTOTALDIARIO]", "@SERVICO=I", "REDUCAOZTOTAL=@ED_REDUCAOZTOTAIS@",
                           "PRODUTO=@CODIGO,ULTIMOREGISTRO(7891234567,S)", "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(UN,S)",
                           "QUANTIDADE=1.000", "VALORTOTAL=5.00"}
             + piscofins
             + QStringList{"[ED_ECFREDUCAOZTOTAIS]", "@SERVICO=I", "REDUCAOZ=@ED_ECFREDUCAOZ@", "CODIGOTOTALIZADOR=FF",
                           "VALORTOTALIZADOR=10.00", " ",
                           // 1,5 x 8,00 - 2,00 = 10,00 raised by 22/20
                           "[ED_ECFREDUCAOZTOTALDIARIO]", "@SERVICO=I", "REDUCAOZTOTAL=@ED_REDUCAOZTOTAIS@",
                           "PRODUTO=@CODIGO,ULTIMOREGISTRO(0000000123,S)", "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(KG,S)",
                           "QUANTIDADE=1.500", "VALORTOTAL=11.00"}
             + piscofins
             + QStringList{"[ED_DOCUMENTOS]", "@SERVICO=I", "EMPRESA=1", "FILIAL=@CGC(11222333000181,S)", "CODIGOMODELO=2D",
                           "CODIGOSITUACAO=0", "DOCUMENTODIGITADO=000101", "VALORNOMINAL=22.00", "DATAEMISSAO=20261214",
                           "PESSOA=@CGCCPF,ULTIMOREGISTRO(123.456.789-09,S)", " ",
                           "[ED_ECFREDUCAOZDOCUMENTOS]", "@SERVICO=I", "DOCUMENTO=@ED_DOCUMENTOS@",
                           "REDUCAOZ=@ECF,DATAEMISSAO(@NUMEROFABRICACAO(BE01),20261214)", " "}
             + item101
             + QStringList{"QUANTIDADE=2.000", "CLASSIFICACAOTRIBUTARIA=000", nat, "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(UN,S)",
                           "VALORTOTAL=10.00", "BASECALCULOICMS=10.00", "ICMS=18.00", "ICMSVALOR=1.80"}
             + piscofins + item123
             + QStringList{"QUANTIDADE=1.500", "CLASSIFICACAOTRIBUTARIA=060", nat, "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(KG,S)",
                           "VALORTOTAL=10.00", "BASECALCULOICMS=0.00", "ICMS=FF", "ICMSVALOR=0.00"}
             + piscofins
             + QStringList{"[ED_DOCUMENTOS]", "@SERVICO=I", "EMPRESA=1", "FILIAL=@CGC(11222333000181,S)", "CODIGOMODELO=2D",
                           "CODIGOSITUACAO=2", "DOCUMENTODIGITADO=000102", "VALORNOMINAL=5.00", "DATAEMISSAO=20261214", " ",
                           "[ED_ECFREDUCAOZDOCUMENTOS]", "@SERVICO=I", "DOCUMENTO=@ED_DOCUMENTOS@",
                           "REDUCAOZ=@ECF,DATAEMISSAO(@NUMEROFABRICACAO(BE01),20261214)", " "}
             + item101
             + QStringList{"QUANTIDADE=1.000", "CLASSIFICACAOTRIBUTARIA=000", nat, "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(UN,S)",
                           "VALORTOTAL=5.00", "BASECALCULOICMS=5.00", "ICMS=18.00", "ICMSVALOR=0.00"}
             + piscofins
             + QStringList{"[ED_ECFREDUCAOZDOCUMENTOITENS]", "@SERVICO=I", "ITEMDOCUMENTO=@ED_DOCUMENTOITENS@",
                           "REDUCAOZDOCUMENTO=@ED_ECFREDUCAOZDOCUMENTOS@", "QUANTIDADECANCELADA=1.000", " ",
                           "[ED_DOCUMENTOS]", "@SERVICO=I", "EMPRESA=1", "FILIAL=@CGC(11222333000181,S)", "CODIGOMODELO=2D",
                           "CODIGOSITUACAO=0", "DOCUMENTODIGITADO=000050", "VALORNOMINAL=3.00", "DATAEMISSAO=20261214", " "}
             + item123
             + QStringList{"QUANTIDADE=1.000", "CLASSIFICACAOTRIBUTARIA=060", nat, "UNIDADE=@ABREVIATURA,ULTIMOREGISTRO(KG,S)",
                           "VALORTOTAL=3.00", "BASECALCULOICMS=0.00", "ICMS=II", "ICMSVALOR=0.00"}
             + piscofins
             + QStringList{"[ED_ECFREDUCAOZDOCUMENTOITENS]", "@SERVICO=I", "ITEMDOCUMENTO=@ED_DOCUMENTOITENS@",
                           "REDUCAOZDOCUMENTO=", "QUANTIDADECANCELADA=1.000", " "};
    }
};

TEST_F(ExportacaoTeste, TheDayIsWrittenSectionBySectionAsWorkedOutByHand)
{
    QStringList linhas;
    // The period is the whole month although the data lies on one day, so the dates in the lines
    // must come from the rows and not from the limits.
    ASSERT_TRUE(LinhasExportacaoDados(1, QDate(2026, 12, 1), QDate(2026, 12, 31), linhas));
    const QStringList e = esperado();
    // The loop ends at the shorter list to stay within both. It stops at the first difference,
    // because one missing line would shift the rest and bury the cause.
    for (int i = 0; i < std::min(linhas.size(), e.size()); ++i)
        ASSERT_EQ(linhas[i], e[i]) << "line " << i;
    // This catches lines missing or left over at the end, which the loop cannot see.
    EXPECT_EQ(linhas.size(), e.size());
}

TEST_F(ExportacaoTeste, TheFileIsSavedWithCrLfAndAnAuditRowAndAnEmptyPeriodGivesAnEmptyFile)
{
    const QString arquivo = QDir(pasta.path()).filePath("exporta.txt");
    // The messages are announced before the call, in the order in which the export shows them.
    prompter->esperarMensagem("Aguarde, processando...");
    prompter->esperarMensagem("Arquivo gerado com sucesso.");
    // The first and last date are the same, so both limits of the period must be inclusive for the
    // day to be found.
    ASSERT_TRUE(ExportarDados(1, QDate(2026, 12, 14), QDate(2026, 12, 14), arquivo));
    QFile f(arquivo);
    // Opened without the text flag, so that Qt does not turn CR LF into LF before the line ends
    // are checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("[ED_ECFREDUCAOZ]\r\n@SERVICO=I\r\n"));
    EXPECT_TRUE(bytes.endsWith("QUANTIDADECANCELADA=1.000\r\n \r\n"));
    // One line end per expected line means that the last line is terminated too.
    EXPECT_EQ(bytes.count("\r\n"), esperado().size());
    f.close();
    // The count is read over a separate connection, so it sees only what the export has committed
    // to the log database.
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, "SELECT COUNT(*) AS N FROM LOG WHERE MOD_CODIGO = 132 AND LAC_CODIGO = 4", {});
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 1);
    tr->commit();

    prompter->esperarMensagem("Aguarde, processando...");
    prompter->esperarMensagem("Arquivo gerado com sucesso.");
    // The same path is used again on purpose. A size of zero shows that the earlier content was
    // discarded, and the announced messages show that a period without data still counts as a
    // success.
    ASSERT_TRUE(ExportarDados(1, QDate(2025, 1, 1), QDate(2025, 1, 31), arquivo));
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
}
