// The per-sale export file: a counter sale worked out by hand, byte by byte, in both layouts; its
// delivery into the store's folder and what is left when the file or the copy fails; the open sale
// of the sale model read into it.
#include "../ecf/EcfTeste.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/taxfiles/CupomVendaExportacao.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>

using namespace Untsintegra;

namespace {

// A count of zero or less gives an empty string, which is what cupTexto relies on for a text that
// already fills its field.
QString cupEspacos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Pads on the right to w characters, counted after decoding UTF-8, so an accented letter takes one
// column. A text longer than w is not cut: it comes back whole and pushes the following fields
// along, which the width checks then show.
QString cupTexto(const char *t, int w)
{
    const QString s = QString::fromUtf8(t);
    return s + cupEspacos(w - int(s.size()));
}

// Built anew on each call, so a test can change its copy without touching the others. The amounts
// fit together: the gross of 12,50 is the first item alone, since the second is cancelled ("S"),
// and the single payment equals the net of 10,00. VEN_DATAECF and VEN_HORACF are left unset so
// that their fallbacks are exercised.
CupomVenda vendaBalcaoCupom()
{
    CupomVenda v;
    v.CAI_DATA = QDate(2026, 11, 10);
    v.VEN_CONTROLE = 42;
    v.VEN_SITUACAO = "F";
    v.VEN_TIPOVENDA = 1;
    v.numeroModo = 7;
    v.PDV_CODIGO = 1;
    v.CAI_ABERTURA = 1;
    v.VEN_NUMSERIE = "BE01";
    v.VEN_COO = "000101";
    v.DOC_DOCUMENTO = "123.456.789-09";
    v.VEN_NOMECLI = "Ana";
    v.VEN_VLRBRUTO = Currency::fromString("12.5");
    v.VEN_VLRTOTAL = Currency(10);
    // The second item is 0,5 x 3,00 = 1,50. Its fractional quantity shows the four decimals of
    // that field, and its bar code differs from the product code, so it is printed.
    v.itens = {{1, 101, "101", "Prato Feito", "UN", Currency(1), Currency::fromString("12.5"), Currency::fromString("12.5"), "N",
                "sem sal", QTime(12, 30, 5)},
               {2, 123, "7891234567890", "Refrigerante/G", "LT", Currency::fromString("0.5"), Currency(3), Currency::fromString("1.5"),
                "S", "", QTime(12, 30, 40)}};
    v.observacoes = {{1, "SEM CEBOLA"}, {2, "GELADO"}};
    v.pagamentos = {{1, "Dinheiro", Currency(10), "", ""}};
    return v;
}

// The CNPJ carries its punctuation on purpose: the header and the file name must hold the 14
// digits only.
const LojaCupomVenda kLojaCupom{"001", "002", "11.222.333/0001-81"};
// A fixed moment instead of the clock, so that the header and the file name can be compared
// exactly.
const QDateTime kInicioCupom(QDate(2026, 11, 10), QTime(12, 31, 0));

} // namespace

TEST(CupomVenda, ACounterSaleByteByByte)
{
    const QStringList l = LinhasCupomVenda(vendaBalcaoCupom(), kLojaCupom, 0, kInicioCupom);
    // One entry per record; neighbouring literals are joined by the compiler before any + applies,
    // so only the commas part the records. Money is in hundredths, quantities in ten-thousandths.
    // The totals record counts 3 lines (two items, one payment) and includes the cancelled item:
    // quantities 1 + 0,5 = 1,5, unit prices 12,50 + 3,00 = 15,50, subtotals 12,50 + 1,50 = 14,00,
    // payments 10,00. The trailer ends with all 7 lines, itself included.
    const QStringList esperado{
        "0V001000" "000000001" "000000002" "11222333000181" "20261110" "123100",
        // gross 12,50 and net 10,00: "D" and 2,50; no fiscal date or time: the cash date, the first item's time
        "1" "20261110" "0000000042" "N" "1" "0000000007" "001" "01" + cupTexto("BE01", 20) + "000101" "F" "00012345678909" + cupTexto("Ana", 40)
            + cupEspacos(80) + "000000001250" "D" "000000000250" "000000000000" "000000000000" "20261110" "123005",
        // a bar code equal to the product code is not repeated
        "3A" "001" "0000000101" + cupEspacos(15) + cupTexto("Prato Feito", 50) + "UN    " "0000010000" "0000001250" "0000001250" "N",
        "3A" "002" "0000000123" + cupTexto("7891234567890", 15) + cupTexto("Refrigerante/G", 50) + "LT    " "0000005000" "0000000300" "0000000150" "S",
        "3B" "00001" + cupTexto("Dinheiro", 40) + "000001000" "000000000000000" + cupEspacos(12),
        "5" "000003" "00000000015000" "00000000001550" "00000000001400" "00000000001000",
        "9" "000001" "000003" "000007",
    };
    // Stops the test on a different count; the loop below indexes both esperado and larguras by
    // l's size.
    ASSERT_EQ(l.size(), esperado.size());
    const int larguras[] = {54, 260, 117, 117, 83, 63, 19};
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), larguras[i]) << i;
        EXPECT_EQ(l[i].toStdString(), esperado[i].toStdString()) << i;
    }
    // CR LF between records, none after the trailer
    const QByteArray bytes = ConteudoCupomVenda(l);
    EXPECT_EQ(bytes.count("\r\n"), 6);
    EXPECT_TRUE(bytes.endsWith("000007"));
    EXPECT_EQ(NomeCupomVenda(vendaBalcaoCupom(), kLojaCupom, kInicioCupom), "cup11222333000181_20261110_0000000042_001_20261110123100.txt");

    // net above gross: "A" and the difference without sign
    CupomVenda acrescimo = vendaBalcaoCupom();
    acrescimo.VEN_VLRTOTAL = Currency::fromString("13.75");
    // Column 197 is where the gross starts: 12 digits, the letter, then 12 digits of difference,
    // here 13,75 - 12,50 = 1,25.
    EXPECT_EQ(LinhasCupomVenda(acrescimo, kLojaCupom, 0, kInicioCupom)[1].mid(197, 25), "000000001250" "A" "000000000125");
}

TEST(CupomVenda, LayoutOneAddsItsFieldsAndTheObservations)
{
    CupomVenda v = vendaBalcaoCupom();
    // Situation "C" turns the flag at column 19 from "N" to "S".
    v.VEN_SITUACAO = "C";
    v.VEN_TIPOVENDA = 2; // a delivery order of kind 1
    v.VDE_TIPOENTREGA = 1;
    // A coupon printed just after midnight: the cash date stays on the 10th while the fiscal
    // fields take the 11th.
    v.VEN_DATAECF = QDate(2026, 11, 11);
    v.VEN_HORACF = QTime(0, 5, 9);
    v.cartaoOuMesa = 15;
    v.VBA_VIAGEM = "S";
    v.SENHAPEDIDO = "A12";
    v.VNE_MODELODOC = 65;
    v.VNE_NUMERO = 321;
    v.VNE_SERIE = "1";
    v.VNE_CHAVENFE = QString(44, QLatin1Char('3'));
    const QStringList l = LinhasCupomVenda(v, kLojaCupom, 1, kInicioCupom);
    // The seven records of layout 0 plus one 3X for each of the two observations.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0].mid(5, 3), "001");
    // Layout 1 appends 150 characters to the 260 of layout 0, so the earlier columns keep their
    // places.
    EXPECT_EQ(l[1].size(), 410);
    EXPECT_EQ(l[1].mid(19, 2), "S9");
    EXPECT_EQ(l[1].mid(246, 14), "20261111" "000509");
    EXPECT_EQ(l[1].mid(260).toStdString(), ("000000000000015" "S" + cupTexto("A12", 10) + cupEspacos(55) + "65" "0000000321" "1  " + QString(44, '3')
                                            + "0000000000")
                                               .toStdString());
    // The item's 117 columns plus 40 for its own note.
    EXPECT_EQ(l[2].size(), 157);
    EXPECT_EQ(l[2].mid(117), cupTexto("sem sal", 40));
    // every item's observations after the items, each naming its item
    EXPECT_EQ(l[4], "3X" "000000001" + cupTexto("SEM CEBOLA", 40));
    EXPECT_EQ(l[5], "3X" "000000002" + cupTexto("GELADO", 40));
    // The observations count as detail lines: 2 items + 2 observations + 1 payment.
    EXPECT_EQ(l[7].left(7), "5000005");
    EXPECT_EQ(l[8], "9" "000001" "000005" "000009");

    // any other version: the header says so, the records are those of layout 0
    const QStringList dois = LinhasCupomVenda(vendaBalcaoCupom(), kLojaCupom, 2, kInicioCupom);
    EXPECT_EQ(dois[0].mid(5, 3), "001");
    EXPECT_EQ(dois[1].size(), 260);
    EXPECT_EQ(dois.size(), 7);

    // an online order whose client is not found
    CupomVenda online = vendaBalcaoCupom();
    // Setting the client, even an empty one, is what brings in record 2, placed between the sale
    // and the items. It adds to the trailer's line total (8) but not to its detail count (3).
    online.cliente = ClienteCupomVenda{};
    const QStringList o = LinhasCupomVenda(online, kLojaCupom, 0, kInicioCupom);
    EXPECT_EQ(o[2], "2" + cupEspacos(969));
    EXPECT_EQ(o.last(), "9" "000001" "000003" "000008");
}

class ExportacaoCupomTeste : public EcfTeste
{
};

TEST_F(ExportacaoCupomTeste, TheFileGoesToTheStoreFolderAndAFailureLeavesNoHalfFile)
{
    const QByteArray conteudo = ConteudoCupomVenda(LinhasCupomVenda(vendaBalcaoCupom(), kLojaCupom, 0, kInicioCupom));
    const QString nome = NomeCupomVenda(vendaBalcaoCupom(), kLojaCupom, kInicioCupom);
    QDir raiz(pasta.path());
    ASSERT_TRUE(raiz.mkpath("pdv") && raiz.mkpath("destino"));
    QString erro;
    // The folders go in as terminal first, destination second. The content passes through
    // ARQUIVO.TMP in the terminal's folder, and that file remains after a successful copy.
    ASSERT_EQ(EntregarCupomVenda(conteudo, nome, {raiz.filePath("pdv"), raiz.filePath("destino")}, erro), ResultadoCupomVenda::Entregue);
    QFile f(raiz.filePath("destino/" + nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);
    EXPECT_TRUE(QFile::exists(raiz.filePath("pdv/ARQUIVO.TMP")));

    // a destination that does not exist: the copy stays in the terminal's folder under its name
    EXPECT_EQ(EntregarCupomVenda(conteudo, nome, {raiz.filePath("pdv"), raiz.filePath("nao-existe")}, erro),
              ResultadoCupomVenda::FalhaCopia);
    EXPECT_TRUE(QFile::exists(raiz.filePath("pdv/" + nome)));

    // a terminal folder that cannot take the file: nothing written anywhere, nothing copied
    QFile bloqueio(raiz.filePath("arquivo"));
    // A plain file named "arquivo" makes "arquivo/pdv" an impossible path, whatever the
    // permissions of the user running the tests.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // A new name, because the first delivery already left `nome` in the destination and would hide
    // a wrong copy.
    const QString outroNome = "outro.txt";
    EXPECT_EQ(EntregarCupomVenda(conteudo, outroNome, {raiz.filePath("arquivo/pdv"), raiz.filePath("destino")}, erro),
              ResultadoCupomVenda::FalhaGeracao);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(raiz.filePath("destino/" + outroNome)));
    EXPECT_EQ(QDir(raiz.filePath("destino")).entryList(QDir::Files), QStringList{nome});
}

TEST_F(ExportacaoCupomTeste, TheOpenSaleOfTheModelIsWrittenAndNoSaleWritesNothing)
{
    QDir raiz(pasta.path());
    ASSERT_TRUE(raiz.mkpath("destino"));
    // The export takes this as the terminal's folder, so ARQUIVO.TMP is looked for here.
    MDIdentity->sPathDados = pasta.path();
    MDIdentity->sLOJ_CNPJ = "11.222.333/0001-81";
    MDSettings->bCFG_EXPCUPOMVENDA = true;
    MDSettings->sCFG_EXPCUPOMVENDAPATH = raiz.filePath("destino");

    // no sale open: the operator is told, no file
    prompter->esperarMensagem("Falha na geração do arquivo de exportação do cupom de venda.não há venda aberta");
    ExportacaoDadosVenda(false, false);
    EXPECT_FALSE(QFile::exists(raiz.filePath("ARQUIVO.TMP")));
    EXPECT_TRUE(QDir(raiz.filePath("destino")).entryList(QDir::Files).isEmpty());

    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_CODBARRA) VALUES (1, 101, 'Prato Feito', 'UN', '789')");
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_TIPOVENDA, PDV_CODIGO, CAI_ABERTURA, "
             "VEN_VLRTOTAL, VEN_VLRBRUTO) VALUES (1, :D, 5, 'F', 1, 1, 1, 25, 25)",
             {{"D", QDate(2026, 11, 10)}});
    // VBA_CTRLALEAT is the number the sale record carries after the type for a counter sale, hence
    // the 77 checked below.
    executar("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CTRLALEAT) VALUES (1, :D, 5, 77)", {{"D", QDate(2026, 11, 10)}});
    for (int n : {1, 2})
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, "
                 "VIT_CANCELADO) VALUES (1, :D, 5, :N, 101, 1, 12.5, 12.5, :C)",
                 {{"D", QDate(2026, 11, 10)}, {"N", n}, {"C", QString(n == 2 ? "S" : "N")}});
    executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 5, 1, 1, 12.5)",
             {{"D", QDate(2026, 11, 10)}});
    // The export takes its sale from the model, so the same call that failed above now has one to
    // write.
    md->AbrirVenda(QDate(2026, 11, 10), 5);
    ExportacaoDadosVenda(false, false);
    const QStringList arquivos = QDir(raiz.filePath("destino")).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    // Only the start is compared: the name ends with the moment of the export.
    EXPECT_TRUE(arquivos[0].startsWith("cup11222333000181_20261110_0000000005_001_"));
    QFile f(raiz.filePath("destino/" + arquivos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting on LF leaves a CR at the end of every line but the last; the checks by column are
    // not affected.
    const QList<QByteArray> l = f.readAll().split('\n');
    ASSERT_EQ(l.size(), 7); // header, sale, both items (the cancelled one too), payment, totals, trailer
    EXPECT_EQ(l[1].mid(20, 11), "1" "0000000077");
    EXPECT_EQ(l[2].mid(15, 15), "789            ");
    // The cancelled flag is the last of the item's 117 columns.
    EXPECT_EQ(l[3].mid(116, 1), "S");
    EXPECT_TRUE(QFile::exists(raiz.filePath("ARQUIVO.TMP")));
    md->FecharVenda();
}
