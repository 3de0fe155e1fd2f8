// The call centre's exchange on a real store database: the fixed-width status files and the
// status of an order, the XML answer byte for byte, the order files of the layout-3 call centre
// read once whole, checked field by field, imported once (also after a crash between the import
// and its answer) and answered, refused files filed aside with their reason, the reasons file, the
// store-status screen's rules and the order console's list.
#include "CallCenterTeste.h"

#include "core/TMDIdentity.h"
#include "sale/callcenter/CallCenter.h"
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/callcenter/PedidoCallCenter.h"
#include "sale/callcenter/StatusLojaCallCenter.h"
#include "sale/callcenter/ui/TfrmGerenciadorCallCenter.h"
#include "sale/callcenter/ui/TfrmStatusLojaCallCenter.h"
#include "sale/callcenter/ui/TfrmStatusLojaZuntFood.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "core/settings/Untmd.h"
#include "sale/model/TMD.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/delivery/TmdDelivery.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

namespace {

// The one moment used for each hand-worked record and answer below. Since the builders take the
// time as an argument, the expected bytes can be written as literals: the date becomes 16/12/2026
// and the time 10:20:30, with nothing between them in the fixed-width records. A change here means
// changing those literals as well.
const QDateTime kAgora(QDate(2026, 12, 16), QTime(10, 20, 30));

// With MENDRO_CAPTURAS set, the screen as it stands is saved there (the user guide's pictures).
void capturar(QWidget &w, const char *nome)
{
    // Without the variable the function returns before it touches the widget, so an ordinary run
    // neither resizes nor shows the screen. Tests that check visibility after a capture must
    // therefore hold in both cases: with the screen shown and with it never shown.
    const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS");
    if (pasta.isEmpty())
        return;
    w.resize(1366, 768);
    w.show();
    // A widget just shown still has its layout and paint events waiting in the queue. Handling
    // them before the grab puts the finished screen in the picture, at the size set above.
    QCoreApplication::processEvents();
    w.grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
}

// Padding for the fixed-width records. Writing it as a count keeps each expected width visible: an
// observation of 8 characters in a field of 200 is followed by brancos(192).
QByteArray brancos(int n) { return QByteArray(n, ' '); }

// ---- The fixed-width records, worked out by hand.
TEST(RegistrosCallCenter, RecordsCarryTheirFieldsAtTheirWidths)
{
    // Each row holds the record built by the code and the same record written by hand. QByteArray
    // equality covers length as well as content, so a missing or extra blank at the end of a
    // record fails the row just as a wrong digit does.
    struct Caso
    {
        const char *nome;
        QByteArray obtido, esperado;
    };
    // A type 02 record is type and moment (20), store code (4), order number (9), status (2),
    // observation (200) and courier (55). The first row passes a courier with status 1 and still
    // expects that field blank; with status 0 the name is written, one byte per character. The
    // store code is padded to four digits but not cut, so 12345 takes five and the record grows by
    // one byte.
    const Caso casos[] = {
        {"answer, closed, observation padded",
         TCallCenter::Registro02(kAgora, 12, 1234, 1, QStringLiteral("14:05:00"), QStringLiteral("Ninguém")),
         "0216/12/202610:20:30" "0012" "000001234" "01" "14:05:00" + brancos(192) + brancos(55)},
        {"answer, dispatched, with the courier in the ANSI code page",
         TCallCenter::Registro02(kAgora, 12, 7, 0, {}, QStringLiteral("João")),
         "0216/12/202610:20:30" "0012" "000000007" "00" + brancos(200) + QByteArray("Jo\xe3o") + brancos(51)},
        {"answer, long observation cut to 200", TCallCenter::Registro02(kAgora, 12, 7, 3, QString(250, QLatin1Char('x')), {}),
         "0216/12/202610:20:30" "0012" "000000007" "03" + QByteArray(200, 'x') + brancos(55)},
        {"answer, store code of five digits", TCallCenter::Registro02(kAgora, 12345, 7, 99, {}, {}),
         "0216/12/202610:20:30" "12345" "000000007" "99" + brancos(255)},
        {"product out of the delivery menu", TCallCenter::Registro03(kAgora, 12, 1, 42), "030116/12/202610:20:30" "0012" "0042"},
        {"store opened without a reason", TCallCenter::Registro04(kAgora, 12, 0, {}),
         "040016/12/202610:20:30" "0012" + QByteArray("Sistema Mendro est\xe1 \"ONLINE\"") + brancos(126 - 28)},
        {"store closed without a reason", TCallCenter::Registro04(kAgora, 12, 1, {}), "040116/12/202610:20:30" "0012" + brancos(126)},
        {"store closed, reason cut to 126", TCallCenter::Registro04(kAgora, 12, 1, QString(130, QLatin1Char('r'))),
         "040116/12/202610:20:30" "0012" + QByteArray(126, 'r')},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.nome;
    // The totals follow from the widths with a four-digit store code. Type 02: 20 + 4 + 9 + 2 +
    // 200 + 55 = 290. Type 03: 4 for type and flag, 18 for the moment, 4 for the store and 4 for
    // the product = 30. Type 04: 4 + 18 + 4 + 126 = 152. The other tests cut the files at offsets
    // taken from these sums.
    EXPECT_EQ(TCallCenter::Registro02(kAgora, 12, 1, 1, {}, {}).size(), 290);
    EXPECT_EQ(TCallCenter::Registro03(kAgora, 12, 0, 1).size(), 30);
    EXPECT_EQ(TCallCenter::Registro04(kAgora, 12, 0, {}).size(), 152);
}

// ---- The XML answer, worked out by hand.
TEST(RetornoCallCenter, AnswerIsTheCallCentresXmlByteForByte)
{
    // One Retorno is reused for three statuses, and its courier and reason stay filled throughout.
    // That is deliberate for the checks below: which elements appear in the answer depends on the
    // status, not on which fields happen to hold a value.
    PedidoCallCenter::Retorno r;
    r.agora = kAgora;
    r.codigoEmpresa = QStringLiteral("77");
    r.codigoLoja = 12;
    r.numeroPedido = 4501;
    r.status = 6;
    r.nomeMotoboy = QStringLiteral("Ana & Cia <Caixa>");
    r.statusMotivo = QStringLiteral("10");
    // Lines end in CR LF, the element names carry the p: prefix declared on the root, and text is
    // escaped: "Ana & Cia <Caixa>" becomes "Ana &amp; Cia &lt;Caixa&gt;". Status 6 carries both
    // the courier element and the reason.
    const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<pedidos xmlns:p=\"p\"\r\n"
                                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
                                " xsi:noNamespaceSchemaLocation=\"Pedidos.xsd\">\r\n"
                                "<pedido>\r\n"
                                "   <p:tipoArquivo>02</p:tipoArquivo>\r\n"
                                "   <p:dataGeracao>16/12/2026</p:dataGeracao>\r\n"
                                "   <p:horaGeracao>10:20:30</p:horaGeracao>\r\n"
                                "   <p:codigoEmpresa>77</p:codigoEmpresa>\r\n"
                                "   <p:codigoLoja>12</p:codigoLoja>\r\n"
                                "   <p:numeroPedido>4501</p:numeroPedido>\r\n"
                                "   <p:status>6</p:status>\r\n"
                                "   <p:nomeMotoboy>Ana &amp; Cia &lt;Caixa&gt;</p:nomeMotoboy>\r\n"
                                "   <p:statusMotivo>10</p:statusMotivo>\r\n"
                                "</pedido>\r\n"
                                "</pedidos>\r\n";
    EXPECT_EQ(PedidoCallCenter::MontarRetorno(r), esperado);
    // The name is the moment as yyyyMMddHHmmss, the order number without padding, a dot and the
    // status in three digits: 20261216102030 + 4501 + .006. conferirResposta further down takes
    // names apart by this same rule.
    EXPECT_EQ(PedidoCallCenter::NomeRetorno(r), QStringLiteral("202612161020304501.006"));

    // Status 5 adds the delivery date and time, taken from the answer's own moment, and leaves out
    // the reason although the structure still holds "10". The name is now expected as two UTF-8
    // bytes for the accented letter, unlike the single byte of the fixed-width records.
    r.status = 5;
    r.nomeMotoboy = QStringLiteral("Zé");
    const QByteArray entregue = PedidoCallCenter::MontarRetorno(r);
    EXPECT_TRUE(entregue.contains("   <p:status>5</p:status>\r\n"
                                  "   <p:nomeMotoboy>Z\xc3\xa9</p:nomeMotoboy>\r\n"
                                  "   <p:dataEntrega>16/12/2026</p:dataEntrega>\r\n"
                                  "   <p:horaEntrega>10:20:30</p:horaEntrega>\r\n"
                                  "</pedido>"));
    // For status 3 the closing tag must follow the status at once, which proves that both the
    // courier and the reason still held by the structure are left out.
    r.status = 3;
    EXPECT_TRUE(PedidoCallCenter::MontarRetorno(r).contains("   <p:status>3</p:status>\r\n</pedido>\r\n"));
    // The number is read from the digits after the fixed prefix of the file name. A name without
    // digits there, or without the prefix, gives 0 instead of an error.
    EXPECT_EQ(PedidoCallCenter::NumeroDoNome(QStringLiteral("PEDIDO_ZUZAZUR4501.ped")), 4501);
    EXPECT_EQ(PedidoCallCenter::NumeroDoNome(QStringLiteral("PEDIDO_ZUZAZURab.ped")), 0);
    EXPECT_EQ(PedidoCallCenter::NumeroDoNome(QStringLiteral("x.ped")), 0);
}

using ArquivosCallCenter = CallCenterTeste;

// Checks the same records once they are on disk: the folder comes from the settings, the store
// code from the data module, and the file name from the store (12.stl) or from the order and its
// status (1234.000).
TEST_F(ArquivosCallCenter, StatusFilesAreDeliveredWholeUnderTheirNames)
{
    ASSERT_TRUE(TCallCenter::GerarArqCallCenterStatusLoja(1, QStringLiteral("Chuva forte")));
    const QByteArray stl = lerArquivo(pastaStatus() + QStringLiteral("12.stl"));
    // The size is asserted before the slices are taken. The record is 4 characters of type and
    // flag, 18 of date and time, 4 of store code from offset 22, and the text from offset 26: 11
    // characters of "Chuva forte" plus 115 blanks fill its 126.
    ASSERT_EQ(stl.size(), 152);
    EXPECT_TRUE(stl.startsWith("0401"));
    EXPECT_EQ(stl.mid(22, 4), "0012");
    EXPECT_EQ(stl.mid(26), QByteArray("Chuva forte") + brancos(115));

    // The caller passes the courier's code, 7, and the file must hold the name registered under
    // it. The courier field starts at 235, after 35 characters of header and 200 of observation.
    // Here & and < stay as they are: the escaping belongs to the XML answer only.
    ASSERT_TRUE(TCallCenter::GerarArqCallCenterRetornoPedido(1234, 0, {}, 7, true));
    const QByteArray ret = lerArquivo(pastaResposta() + QStringLiteral("1234.000"));
    ASSERT_EQ(ret.size(), 290);
    EXPECT_EQ(ret.mid(235).trimmed(), QByteArray("Jo\xe3o & Filhos <Moto>"));
    // The same order and status again replaces the earlier answer.
    ASSERT_TRUE(TCallCenter::GerarArqCallCenterRetornoPedido(1234, 0, QStringLiteral("de novo"), 7, true));
    EXPECT_TRUE(lerArquivo(pastaResposta() + QStringLiteral("1234.000")).mid(35).startsWith("de novo"));
    // Order and status alone make the name, with no time in it, so a second answer lands on the
    // same file. The count of one also shows that no temporary or numbered copy stays in the
    // folder.
    EXPECT_EQ(QDir(pastaResposta()).entryList(QDir::Files).size(), 1);
}

TEST_F(ArquivosCallCenter, MissingFolderOrStoreCodeWritesNothingAndSaysSo)
{
    // Two different failures with two different messages: a folder that is not configured and one
    // that is configured but does not exist. Each expected message is registered before the call,
    // because the prompter has to know it by the time the call raises it.
    definirConfig(QStringLiteral("CFG_CALLPATHSTATUSPROD"), QString());
    prompter->esperarMensagem(QStringLiteral("Caminho do arquivo de Controle de Produtos do Call-Center não informado."));
    EXPECT_FALSE(TCallCenter::GerarArqCallCenterControleProduto(1, 2));
    definirConfig(QStringLiteral("CFG_CALLPATHSTATUSPROD"), pasta.filePath(QStringLiteral("naoexiste")));
    prompter->esperarMensagem(QStringLiteral("Caminho do arquivo de Controle de Produtos do Call-Center não existe."));
    EXPECT_FALSE(TCallCenter::GerarArqCallCenterControleProduto(1, 2));

    // A store code of 0 counts as not defined. The status file needs the code and is refused,
    // while the order answer checks it only when its last argument is true; with false, as below,
    // 55.001 is still written.
    md->iLOJ_CALLCODIGO = 0;
    prompter->esperarMensagem(QStringLiteral("Código da loja no call-center não está definido."));
    EXPECT_FALSE(TCallCenter::GerarArqCallCenterStatusLoja(0, {}));
    // The answer to an order without the store check still goes.
    EXPECT_TRUE(TCallCenter::GerarArqCallCenterRetornoPedido(55, 1, {}, 0, false));
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("55.001")));
    // The refused status call must leave nothing at all in its folder, not even an empty file that
    // the call centre might pick up.
    EXPECT_TRUE(QDir(pastaStatus()).isEmpty());
}

TEST_F(ArquivosCallCenter, OrderStatusReusesAReasonOfAnyStore)
{
    // The reason belongs to store 2 and the sale to store 1. The update finds the reason by its
    // text in whatever store has it and keeps both parts of its key on the delivery, so the result
    // read back is "2/77" and no second row for store 1 is needed.
    executar("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO) VALUES (2, 77, 'ATRASO NA COZINHA')");
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, CURRENT_DATE, 900, 2, 'A')");
    executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO) VALUES (1, CURRENT_DATE, 900, 90)");
    TCallCenter::AtualizarStatusPedido(900, 2, QStringLiteral("ATRASO NA COZINHA"), 3, 3);
    EXPECT_EQ(ler("SELECT CRP_CODIGO || '/' || COP_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = 900").asString(), QStringLiteral("2/77"));
    // A status sent without a text clears the reason on the delivery. Otherwise the delay noted
    // for the earlier status would stay attached to the new one.
    TCallCenter::AtualizarStatusPedido(900, 1, {}, 3, 3);
    EXPECT_TRUE(ler("SELECT COP_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = 900").isNull());
}

// ---- The order files.
class PedidosCallCenter : public CallCenterTeste
{
protected:
    QDate hoje() const { return QDate::currentDate(); }
    int vendas(const QString &id)
    {
        // Counts deliveries by the call centre's order id, joined to their sale on the full key of
        // store, cash date and control number. A delivery row whose sale is missing is not
        // counted, so a result of 1 means that both rows exist, exactly once.
        return contar("SELECT COUNT(*) FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND "
                      "V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = :P",
                      {{"P", id}});
    }
    // The answer of that order and status delivered, the one expected by hand from its time.
    void conferirResposta(qint64 numero, int status, const QByteArray &extra = {})
    {
        // The end of the name looked for, such as "501.003" for order 501 and status 3. The 14
        // characters before it are the moment of the answer, which a test cannot know beforehand.
        const QString sufixo = QStringLiteral("%1.%2").arg(numero).arg(status, 3, 10, QLatin1Char('0'));
        QStringList achadas;
        // Testing only the ending would also accept the answer of order 1501 for order 501. The
        // length check removes it: 14 + 7 characters for "501.003", one more for "1501.003".
        for (const QString &r : respostas())
            if (r.endsWith(sufixo) && r.size() == 14 + sufixo.size())
                achadas << r;
        // A failed ASSERT returns from this helper only, and the calling test goes on. What it
        // protects is the access to achadas[0] just below.
        ASSERT_EQ(achadas.size(), 1) << respostas().join(QLatin1Char(' ')).toStdString();
        // The moment is read from the file's name and then expected inside the file. This allows a
        // byte-for-byte comparison without a fixed clock, and it also proves that the name and the
        // contents were made from one and the same moment.
        const QDateTime t = QDateTime::fromString(achadas[0].left(14), QStringLiteral("yyyyMMddHHmmss"));
        const QByteArray esperado = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<pedidos xmlns:p=\"p\"\r\n"
                                    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
                                    " xsi:noNamespaceSchemaLocation=\"Pedidos.xsd\">\r\n<pedido>\r\n"
                                    "   <p:tipoArquivo>02</p:tipoArquivo>\r\n"
                                    "   <p:dataGeracao>"
                                    + t.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "</p:dataGeracao>\r\n   <p:horaGeracao>"
                                    + t.toString(QStringLiteral("HH:mm:ss")).toLatin1()
                                    + "</p:horaGeracao>\r\n   <p:codigoEmpresa>77</p:codigoEmpresa>\r\n   <p:codigoLoja>12</p:codigoLoja>\r\n"
                                      "   <p:numeroPedido>"
                                    + QByteArray::number(numero) + "</p:numeroPedido>\r\n   <p:status>" + QByteArray::number(status)
                                    + "</p:status>\r\n" + extra + "</pedido>\r\n</pedidos>\r\n";
        EXPECT_EQ(lerArquivo(pastaResposta() + achadas[0]), esperado);
    }
};

TEST_F(PedidosCallCenter, OrderFileIsImportedOnceAnsweredAndFiled)
{
    // The order's id (880001) and its number (501) are different values and are stored apart: the
    // id in VDE_PREPEDIDO, which the queries below search by, and the number in
    // VDE_PREPEDIDOIMPRESSAO, which names the answer file.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0501.ped"), PedidoTeste::padrao(QStringLiteral("880001"), QStringLiteral("501"), hoje()).xml());
    GerenciadorCallCenter g;
    const GerenciadorCallCenter::Ciclo c = g.VerificarPedidos();
    EXPECT_EQ(c.importados, 1) << prompter->textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(vendas(QStringLiteral("880001")), 1);
    const int venda = int(ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '880001'").asInteger());
    const SqlParams v{{"V", venda}};
    EXPECT_EQ(ler("SELECT VEN_SITUACAO || '|' || VEN_TIPOVENDA || '|' || DOC_DOCUMENTO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(),
              QStringLiteral("A|2|123.456.789-09"));
    // The amounts follow from the standard order: two coffees at 6,00 and a cheese bread at 5,50
    // make 17,50, and the fee of 5,00 brings the sale to 22,50. The 30,00 in cash then leave 7,50
    // of change.
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency::fromString(QStringLiteral("22.50")));
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency::fromString(QStringLiteral("7.50")));
    // Read together, these show a finished cycle: the printed number, "I" for an order imported,
    // "S" for one already answered, and the hour taken from the file. The test of the interrupted
    // import looks at the same two flags to see that its order was completed.
    EXPECT_EQ(ler("SELECT VDE_PREPEDIDOIMPRESSAO || '|' || VDE_CALLSTATUS || '|' || VDE_CALLRESPONDIDO || '|' || VDE_PREPEDIDOHORA FROM "
                  "VENDADELIVERY WHERE VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("501|I|S|11:30:00"));
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency(5));
    EXPECT_EQ(ler("SELECT O.OCC_DESCRICAO FROM VENDADELIVERY VD JOIN CADORIGEMCALLCENTER O ON O.LOJ_CODIGO = VD.LOJ_CODIGO AND O.OCC_CODIGO = "
                  "VD.OCC_CODIGO WHERE VD.VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("Telefone"));
    // Two lines, not three units: the two coffees are one item with quantity 2. The extra of the
    // first item is stored as an observation tied to line number 1.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", v), 2);
    EXPECT_EQ(ler("SELECT OBS_DESCRICAO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", v).asString(), QStringLiteral("Sem açúcar"));
    // Only the first seven characters are compared, exactly the length of "1|30.00". Further
    // decimals that the database may print for the column do not matter.
    EXPECT_EQ(ler("SELECT FIN_CODIGO || '|' || VFI_VALOR FROM VENDAFINAL WHERE VEN_CONTROLE = :V", v).asString().left(7), QStringLiteral("1|30.00"));
    EXPECT_EQ(ler("SELECT C.CLI_NOME || '|' || C.CLI_BLOCO || '|' || C.CLI_CEP FROM VENDADELIVERY VD JOIN CADCLIENTE C ON C.LOJ_CODIGO = "
                  "VD.LOJ_CODIGO AND C.CLI_CODIGO = VD.CLI_CODIGO WHERE VD.VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("Maria Aparecida|B|01310-100"));
    // A file that was dealt with is moved, not copied: it appears under PROC inside the answer
    // folder and disappears from the orders folder, so the next look does not meet it again.
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/PEDIDO_ZUZAZUR0501.ped")));
    EXPECT_FALSE(QFile::exists(pastaPedidos() + QStringLiteral("PEDIDO_ZUZAZUR0501.ped")));
    conferirResposta(501, 3);

    // The same order dropped again is refused as a duplicate and filed aside; still one sale.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0501b.ped"), PedidoTeste::padrao(QStringLiteral("880001"), QStringLiteral("501"), hoje()).xml());
    // The second file has another name but the same order id, so the duplicate is recognised by
    // the order's contents. The refusal goes three ways, each checked below: the file to NPROC, an
    // answer with status 4 and the reason, and a row among the refused orders.
    EXPECT_EQ(g.VerificarPedidos().recusados, 1);
    EXPECT_EQ(vendas(QStringLiteral("880001")), 1);
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/PEDIDO_ZUZAZUR0501b.ped")));
    conferirResposta(501, 4,
                     "   <p:statusMotivo>PEDIDO NAO PASSOU NA VALIDACAO DOS REGISTROS: Pedido (501) já importado anteriormente.</p:statusMotivo>\r\n");
    // The refusal does not hold its text; it points to a row of the reasons table by store and
    // code. The stored text ends in CR LF, while the one sent in the XML answer does not.
    EXPECT_EQ(ler("SELECT O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND "
                  "O.COP_CODIGO = R.COP_CODIGO WHERE R.CPR_PREPEDIDOIMPRESSAO = '501'")
                  .asString(),
              QStringLiteral("Pedido (501) já importado anteriormente.\r\n"));

    // The console's list: the imported order received, the refusal among the refused ones.
    std::vector<GerenciadorCallCenter::Linha> linhas;
    // The list joins two sources, the sales and the refusals, and the same order number appears
    // once from each. The test relies on the order of the rows: the received order first, the
    // refusal after it with status number 99.
    ASSERT_TRUE(g.CarregarLista(linhas));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].STATUS, QStringLiteral("RECEBIDO"));
    EXPECT_EQ(linhas[0].REJEITADO, QStringLiteral("N"));
    EXPECT_EQ(linhas[1].STATUS, QStringLiteral("RECUSADO"));
    EXPECT_EQ(linhas[1].NUM_STATUS, 99);
}

TEST_F(PedidosCallCenter, OrderImportedBeforeACrashIsAnsweredAtTheNextLookNotImportedAgain)
{
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0600.ped"), PedidoTeste::padrao(QStringLiteral("880600"), QStringLiteral("600"), hoje()).xml());
    {
        // Stored, and then the terminal went down before its coupon, answer and filing.
        GerenciadorCallCenter g;
        int venda = 0;
        // Validating and importing by hand does the first half of what VerificarPedidos does and
        // leaves the rest undone: the sale is in the database while the file still lies in the
        // orders folder and no answer exists. The scope then destroys this manager.
        ASSERT_TRUE(g.ValidarPedido(g.DIR_PEDIDO_NOVOS, QStringLiteral("PEDIDO_ZUZAZUR0600.ped")));
        ASSERT_TRUE(g.ImportarPedido(g.DIR_PEDIDO_NOVOS, QStringLiteral("PEDIDO_ZUZAZUR0600.ped"), venda));
    }
    EXPECT_TRUE(respostas().filter(QStringLiteral(".ped")).isEmpty());
    // A new manager stands for the restarted terminal. It carries nothing over from the earlier
    // one, so what it knows about the order can come only from the database and the file still in
    // the folder.
    GerenciadorCallCenter g;
    const GerenciadorCallCenter::Ciclo c = g.VerificarPedidos();
    EXPECT_EQ(c.importados, 0) << "imported by the earlier look, not by this one";
    // A resumed order has its own counter. The id is already stored, yet the file must not be
    // refused as a duplicate like the one dropped again after its answer; it is completed,
    // answered with status 3 and filed under PROC.
    EXPECT_EQ(c.retomados, 1);
    EXPECT_EQ(vendas(QStringLiteral("880600")), 1);
    EXPECT_EQ(ler("SELECT VDE_CALLSTATUS || VDE_CALLRESPONDIDO FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '880600'").asString(), QStringLiteral("IS"));
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/PEDIDO_ZUZAZUR0600.ped")));
    conferirResposta(600, 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS"), 0);
}

TEST_F(PedidosCallCenter, FileStillBeingWrittenIsLeftAlone)
{
    // Two things mark a file in progress here: the contents stop after 300 bytes and, with false,
    // the file keeps its fresh date. The same kind of broken XML in an old file is refused, as the
    // unreadable-file test shows.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0700.ped"), PedidoTeste::padrao(QStringLiteral("880700"), QStringLiteral("700"), hoje()).xml().left(300),
           false);
    GerenciadorCallCenter g;
    const GerenciadorCallCenter::Ciclo c = g.VerificarPedidos();
    // Left alone means counted and nothing else: not moved, not answered and not noted as refused.
    // A later look can then still read the file once it is complete.
    EXPECT_EQ(c.deixados, 1);
    EXPECT_EQ(c.recusados, 0);
    EXPECT_TRUE(QFile::exists(pastaPedidos() + QStringLiteral("PEDIDO_ZUZAZUR0700.ped")));
    EXPECT_TRUE(respostas().isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS"), 0);
}

struct CasoRecusa
{
    const char *nome;
    // Receives a fresh copy of the standard order, which is valid, and spoils a single thing in
    // it. With everything else correct, the reason found afterwards can come only from the check
    // under test.
    std::function<void(PedidoTeste &)> alterar;
    QString textoGuardado; // the refusal's reason as stored (its first line)
    QString motivoEnviado = {}; // empty: "PEDIDO NAO PASSOU NA VALIDACAO DOS REGISTROS: " + stored text
};

TEST_F(PedidosCallCenter, EveryFieldCheckRefusesTheFileWithItsReason)
{
    // For fields that do not convert to numbers, the call centre gets this general sentence, while
    // the store keeps the detailed text with the field's name and value. These rows therefore give
    // both texts instead of letting the sent one be derived.
    const QString conv = QStringLiteral("PROBLEMA NA CONVERSAO DE CAMPOS NUMERICOS");
    // The total rows are built around the standard order's sums. Asking for 31,00 against payments
    // of 30,00 breaks only the paid total; 18,00 against items of 17,50 breaks only the products;
    // and 23,00 against 17,50 + 5,00 breaks only the order total.
    const std::vector<CasoRecusa> casos = {
        {"store code", [](PedidoTeste &p) { p.cabecalho["codigoLoja"] = "13"; },
         "Código da Loja no pedido(13) diferente do código da loja no call-center cadastrado no sistema(12)."},
        {"company code", [](PedidoTeste &p) { p.cabecalho["codigoEmpresa"] = "78"; },
         "Código da Empresa no pedido(78) diferente do código da empresa no call-center cadastrado no sistema(77)."},
        {"scheduled without a time", [](PedidoTeste &p) { p.cabecalho["tipoPedido"] = "A"; },
         "Pedido (501) não tem data/hora de agendamento mas está definido como Agendado."},
        {"product not registered", [](PedidoTeste &p) { p.itens[1]["codigoProduto"] = "999"; },
         "Existem produtos não cadastrados no Sistema. Produtos: 999."},
        {"quantity zero", [](PedidoTeste &p) { p.itens[0]["quantidade"] = "0"; }, "Quantidade do produto (2) deve ser maior que zero."},
        {"price zero", [](PedidoTeste &p) { p.itens[0]["valorUnitario"] = "0"; }, "Valor Unitário do produto (2) deve ser maior que zero."},
        {"payment unknown", [](PedidoTeste &p) { p.pagamentos[0]["formaPagamento"] = "9"; },
         "Não existe finalizador cadastrado no Sistema para o finalizador do pedido. Finalizadores: 9"},
        {"card brand unknown", [](PedidoTeste &p) { p.pagamentos[0]["codBandeira"] = "77"; },
         "Não existe finalizador de cartão cadastrado no Sistema para o finalizador do pedido. Cód. Bandeiras: 77"},
        {"paid total", [](PedidoTeste &p) { p.totalizador["valorTotalPago"] = "31,00"; },
         "Valor total dos finalizadores (R$ 30,00) não confere com o Total Pago (R$ 31,00)."},
        {"products total", [](PedidoTeste &p) { p.totalizador["valorTotalProdutos"] = "18,00"; },
         "Somatória dos produtos (R$ 17,50) não confere com o Total dos Produtos (R$ 18,00)."},
        {"order total", [](PedidoTeste &p) { p.totalizador["valorTotalPedido"] = "23,00"; },
         "Total do Pedido (R$ 23,00) não confere com o total dos produtos somado a entrega (R$ 22,50)."},
        {"telephone not a number", [](PedidoTeste &p) { p.cliente["telefone"] = "9555X"; }, "Campo [telefone] do Pedido: Valor Inválido [9555X].",
         conv},
        {"cheque bank not a number", [](PedidoTeste &p) { p.pagamentos[0]["banco"] = "B1"; }, "Campo [banco] do Pedido: Valor Inválido [B1].", conv},
        {"no customer record", [](PedidoTeste &p) { p.cliente.clear(); }, "Não foi localizado o registro do tipo 10.",
         "PROBLEMA AO CARREGAR O XML DO PEDIDO: Não foi localizado o registro do tipo 10."},
        {"fractional quantity", [](PedidoTeste &p) { p.itens[0]["quantidade"] = "1,5"; }, "'1,5' is not a valid integer value",
         "PROBLEMAS INTERNOS DO SISTEMA"},
    };
    int n = 0;
    for (const CasoRecusa &c : casos) {
        SCOPED_TRACE(c.nome);
        // The order id changes from case to case (880, 881, up to 8814), so that no case could be
        // taken for a repeat of another. The number stays 501, since several of the expected texts
        // quote it.
        PedidoTeste p = PedidoTeste::padrao(QStringLiteral("88%1").arg(n), QStringLiteral("501"), hoje());
        c.alterar(p);
        ++n;
        const QString arquivo = QStringLiteral("PEDIDO_ZUZAZUR0501.ped"); // the order's number in the name, as the call centre names it
        soltar(arquivo, p.xml());
        // This case ends in a conversion error instead of a failed check, so the operator sees a
        // message too. It is expected for this one row; in the other rows the refusal is silent on
        // the terminal.
        if (QString::fromUtf8(c.nome) == QLatin1String("fractional quantity"))
            prompter->esperarMensagemContendo(QStringLiteral("Falha não cadastrada: "));
        GerenciadorCallCenter g;
        EXPECT_EQ(g.VerificarPedidos().recusados, 1);
        EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/") + arquivo));
        // The newest refusal is the one of this case, as rows of the earlier cases stay in the
        // table. The stored text is compared after a cut to 100 characters with its CR LF counted:
        // the company-code sentence has 104, so its end is lost in the table but still goes out
        // whole in the answer.
        EXPECT_EQ(ler("SELECT FIRST 1 O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO "
                      "AND O.COP_CODIGO = R.COP_CODIGO ORDER BY R.CPR_CONTROLE DESC")
                      .asString(),
                  (c.textoGuardado + QStringLiteral("\r\n")).left(100));
        const QString motivo = c.motivoEnviado.isEmpty() ? QStringLiteral("PEDIDO NAO PASSOU NA VALIDACAO DOS REGISTROS: ") + c.textoGuardado : c.motivoEnviado;
        bool achou = false;
        // The answer is XML, so the expected reason is escaped before it is searched for.
        // Apostrophes are kept plain, which matters for the fractional quantity, whose stored text
        // has '1,5' in quotes.
        for (const QString &r : respostas())
            achou = achou || (r.endsWith(QStringLiteral("501.004")) && QString::fromUtf8(lerArquivo(pastaResposta() + r)).contains(motivo.toHtmlEscaped().replace(QStringLiteral("&#39;"), QStringLiteral("'"))));
        EXPECT_TRUE(achou) << motivo.toStdString();
        // Every case answers order 501 with status 4, so an answer left over would still be there
        // to be searched in the next round. Clearing the folder ties each match to its own case.
        for (const QString &r : respostas())
            QFile::remove(pastaResposta() + r);
    }
    // Checked once after the whole table: none of the refused orders may leave a delivery sale
    // behind, not even the one that failed with a conversion error instead of a check.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 2"), 0);
}

TEST_F(PedidosCallCenter, UnreadableFileIsRefusedUnderTheNumberOfItsName)
{
    // The XML breaks off before any order number, so the only source left is the file's name: 0777
    // gives 777 and the answer ends in 777.004. Without it the call centre could not tell which
    // order was refused.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0777.ped"), "<pedido><cabecalho>");
    GerenciadorCallCenter g;
    EXPECT_EQ(g.VerificarPedidos().recusados, 1);
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/PEDIDO_ZUZAZUR0777.ped")));
    ASSERT_EQ(respostas().size(), 1);
    EXPECT_TRUE(respostas()[0].endsWith(QStringLiteral("777.004")));
    EXPECT_TRUE(lerArquivo(pastaResposta() + respostas()[0]).contains("<p:statusMotivo>PROBLEMA AO CARREGAR O XML DO PEDIDO: Problemas para carregar o Pedido [E:1]"));
}

TEST_F(PedidosCallCenter, ScheduledOrderIsAnsweredAndWaitsWithoutProduction)
{
    PedidoTeste p = PedidoTeste::padrao(QStringLiteral("880800"), QStringLiteral("800"), hoje());
    // "A" marks a scheduled order, and both date and time must come with it; the table of refusals
    // has the case where they are missing.
    p.cabecalho["tipoPedido"] = "A";
    p.cabecalho["dataAgendamento"] = hoje().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    p.cabecalho["horaAgendamento"] = "19:00:00";
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0800.ped"), p.xml());
    GerenciadorCallCenter g;
    EXPECT_EQ(g.VerificarPedidos().importados, 1);
    // A scheduled order is stored with status "A" instead of the "I" of an order that goes
    // straight on, yet the call centre gets the same answer, status 3. The reminder list holds the
    // current day's orders, so one for tomorrow is not in it.
    EXPECT_EQ(ler("SELECT VDE_CALLSTATUS FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '880800'").asString(), QStringLiteral("A"));
    EXPECT_TRUE(g.cdsAgendados.empty()); // another day: not among today's reminders
    conferirResposta(800, 3);
}

TEST_F(PedidosCallCenter, DeliveryScreensAnswerDispatchAndCancellation)
{
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0900.ped"), PedidoTeste::padrao(QStringLiteral("880900"), QStringLiteral("900"), hoje()).xml());
    GerenciadorCallCenter g;
    ASSERT_EQ(g.VerificarPedidos().importados, 1);
    const int venda = int(ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '880900'").asInteger());
    // Assigns the courier directly in the database, as the dispatch answer takes its name from the
    // delivery's courier code. The name registered under 7 contains & and <>, so the escaping is
    // exercised with stored data too.
    executar("UPDATE VENDADELIVERY SET ENT_CODIGO = 7 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    GerenciadorCallCenter::ExpedirPedido(hoje(), venda);
    // The answers sent from the delivery screens are expected under 880900, the order's id,
    // whereas the answer to an import goes under the order's number. Both are built by the same
    // rules otherwise, so one helper checks them.
    conferirResposta(880900, 7, "   <p:nomeMotoboy>João &amp; Filhos &lt;Moto&gt;</p:nomeMotoboy>\r\n");
    // In a cancellation the courier element carries the name of the user logged in, not the
    // courier assigned above. Setting the name here makes the two distinguishable in the expected
    // answer.
    md->sUSU_NOME = QStringLiteral("GERENTE");
    GerenciadorCallCenter::FecharPedido(6, QStringLiteral("10"), hoje(), venda);
    conferirResposta(880900, 6, "   <p:nomeMotoboy>GERENTE</p:nomeMotoboy>\r\n   <p:statusMotivo>10</p:statusMotivo>\r\n");
    const int antes = int(respostas().size());
    // Status 4 passed to FecharPedido must write no file at all. Comparing the count before and
    // after shows this without depending on how many answers the earlier steps left.
    GerenciadorCallCenter::FecharPedido(4, {}, hoje(), venda); // not an answer of this layout
    EXPECT_EQ(int(respostas().size()), antes);
}

TEST_F(PedidosCallCenter, ReasonsFileReplacesTheImportedReasons)
{
    QFile f(pastaMotivos() + QStringLiteral("motivos1.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><motivos><motivo><codigoMotivo>20</codigoMotivo><descricao>PEDIDO EM DUPLICIDADE</descricao><ativo>S</ativo>"
            "</motivo><motivo><codigoMotivo>21</codigoMotivo><descricao>TESTE</descricao><ativo>N</ativo></motivo></motivos>");
    f.close();
    // The file is closed after writing and opened again just to set its time. Qt sets file times
    // on an open file, and a write still pending would move the modification time back to the
    // present.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    f.close();
    GerenciadorCallCenter g;
    g.ImportarMotivos();
    // The three columns joined read "SS20": active, imported, and the code the call centre uses
    // for the reason. The description is stored with a CR LF at its end, so the search has to
    // include it.
    EXPECT_EQ(ler("SELECT COP_ATIVO || COP_IMPORTADO || COP_CODIGOCALLCENTER FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = :D",
                  {{"D", QStringLiteral("PEDIDO EM DUPLICIDADE\r\n")}})
                  .asString(),
              QStringLiteral("SS20"));
    // The reason imported earlier is not in the new file. Its row stays and is only switched off,
    // so deliveries or refusals that point to it keep their text.
    EXPECT_EQ(ler("SELECT COP_ATIVO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_CODIGO = 900").asString(), QStringLiteral("N"));
    EXPECT_TRUE(QFile::exists(pastaMotivos() + QStringLiteral("PROC/motivos1.xml")));
    EXPECT_TRUE(g.VerificarMotivosCancelamento());
}

TEST_F(PedidosCallCenter, ConsoleOpeningChecksStopAtTheFirstFailure)
{
    GerenciadorCallCenter g;
    EXPECT_TRUE(g.VerificarMotivosCancelamento());
    EXPECT_TRUE(g.ValidarPaths());
    EXPECT_TRUE(g.ValidarXTR());
    // Removes one of the mapping files after the check has passed with all of them, so the message
    // must name exactly that file. The path is made by plain joining, which works only while
    // sMapper ends in a separator.
    QFile::remove(g.sMapper + QStringLiteral("Itens.xtr"));
    prompter->esperarMensagem(QStringLiteral("Arquivo de mapeando não encontrado (Itens.xtr)."));
    EXPECT_FALSE(g.ValidarXTR());
    // It is active reasons that count, not rows: the table stays full and the check fails all the
    // same, because every reason is switched off.
    executar("UPDATE CALLOBSERVACAOSTATUSPEDIDO SET COP_ATIVO = 'N'");
    prompter->esperarMensagem(
        QStringLiteral("Não existe motivos de cancelamento no Mendro, verificar se foi gerado o arquivo de motivos do call center."));
    EXPECT_FALSE(g.VerificarMotivosCancelamento());
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), QString());
    // A second manager is built after the setting is cleared, so that it starts with no answer
    // folder. The first one was created while the path was still there.
    GerenciadorCallCenter sem;
    prompter->esperarMensagem(QStringLiteral("Caminho de resposta do Call-Center não informado."));
    EXPECT_FALSE(sem.ValidarPaths());
    EXPECT_EQ(sem.iCFG_CALLTEMPORECARREGARCONS, 30);
}

TEST_F(PedidosCallCenter, ConsoleListsAndFiltersTheDaysOrders)
{
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0501.ped"), PedidoTeste::padrao(QStringLiteral("880001"), QStringLiteral("501"), hoje()).xml());
    // The second order is valid except for its store code, so one poll yields one import and one
    // refusal, enough to tell the filters and the totals apart.
    PedidoTeste ruim = PedidoTeste::padrao(QStringLiteral("880002"), QStringLiteral("502"), hoje());
    ruim.cabecalho["codigoLoja"] = "99";
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0502.ped"), ruim.xml());
    GerenciadorCallCenter g;
    TfrmGerenciadorCallCenter tela(g);
    tela.VerificarPedidos();
    EXPECT_EQ(tela.Totais(), QStringLiteral("Todos: 2   Pedidos Rejeitados: 1   Pedidos Importados: 1"));
    capturar(tela, "callcenter-gerenciador.png");
    // The totals count both orders, but under the opening filter only the imported one can be
    // selected. The refused order becomes reachable with filter "R", where the dispatch button is
    // hidden; an empty filter brings the button back.
    EXPECT_TRUE(tela.Selecionar(QStringLiteral("501")));
    EXPECT_FALSE(tela.Selecionar(QStringLiteral("502")));
    tela.Filtrar(QStringLiteral("R"));
    EXPECT_TRUE(tela.Selecionar(QStringLiteral("502")));
    // isVisibleTo asks whether the button would be visible if the window were. Plain isVisible
    // would be false for every button here, as the window is not shown unless a picture is being
    // taken.
    EXPECT_FALSE(tela.findChild<QPushButton *>(QStringLiteral("btnExpedir"))->isVisibleTo(&tela));
    tela.Filtrar({});
    EXPECT_TRUE(tela.findChild<QPushButton *>(QStringLiteral("btnExpedir"))->isVisibleTo(&tela));
}

// "Expedir Pedido" on the console opens the consoles' dispatch screen (courier column, scheduled
// orders left out), not the delivery menu's.
TEST_F(PedidosCallCenter, ConsoleDispatchOpensTheConsolesDispatchScreen)
{
    auto &telas = TelasDelivery::instancia();
    // These entries belong to a single shared object, so the originals are kept and put back. The
    // replacements refer to the local list, which no longer exists once the test ends.
    const auto menuAntes = telas.TouchExpedirPedido;
    const auto consoleAntes = telas.TouchExpedirPedidoMonitor;
    QStringList abertas;
    telas.TouchExpedirPedido = [&] { abertas << QStringLiteral("menu"); };
    telas.TouchExpedirPedidoMonitor = [&] { abertas << QStringLiteral("console"); };
    GerenciadorCallCenter g;
    TfrmGerenciadorCallCenter tela(g);
    tela.findChild<QPushButton *>(QStringLiteral("btnExpedir"))->click();
    telas.TouchExpedirPedido = menuAntes;
    telas.TouchExpedirPedidoMonitor = consoleAntes;
    // Comparing the whole list proves two things at once: the console's screen was opened exactly
    // once and the menu's was not opened at all.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("console")});
}

// The sale of an imported order: open ("A") at once when the coupon waits for the dispatch or the
// order is scheduled; otherwise a new delivery sale ("T") until its coupon, and, where no coupon
// is printed, opened when the order is completed (a "T" sale is listed nowhere and voided by the
// start-up recovery).
TEST_F(PedidosCallCenter, ImportedSaleIsOpenAtOnceOnlyForACouponAtDispatchOrAScheduledOrder)
{
    struct Caso
    {
        // In the order of the fields: when the coupon is printed ("V" at the sale, "E" at the
        // dispatch), the order's type ("N", or "A" for scheduled), and the sale's situation
        // expected right after the import. Only "V" with "N" starts as "T".
        const char *momento, *tipoPedido, *aoImportar;
    } const casos[] = {{"V", "N", "T"}, {"E", "N", "A"}, {"V", "A", "A"}};
    int n = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.momento) + c.tipoPedido);
        definirConfig(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"), QString::fromLatin1(c.momento));
        ++n;
        const QString id = QStringLiteral("88%1").arg(n);
        PedidoTeste p = PedidoTeste::padrao(id, QString::number(n), hoje());
        p.cabecalho["tipoPedido"] = QString::fromLatin1(c.tipoPedido);
        if (*c.tipoPedido == 'A') {
            p.cabecalho["dataAgendamento"] = hoje().toString(QStringLiteral("dd/MM/yyyy"));
            p.cabecalho["horaAgendamento"] = "23:00:00";
        }
        const QString arquivo = QStringLiteral("PEDIDO_ZUZAZUR%1.ped").arg(n);
        soltar(arquivo, p.xml());
        GerenciadorCallCenter g;
        int venda = 0;
        ASSERT_TRUE(g.ValidarPedido(g.DIR_PEDIDO_NOVOS, arquivo)) << prompter->textos().join('|').toStdString();
        ASSERT_TRUE(g.ImportarPedido(g.DIR_PEDIDO_NOVOS, arquivo, venda));
        const SqlParams v{{"V", venda}};
        // Looked at between the import and the coupon step, the only moment when "T" can be seen.
        // For the first case the coupon step then turns it into "A", although nothing is printed;
        // for "E" the sale is already open and must stay so.
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QString::fromLatin1(c.aoImportar));
        if (*c.tipoPedido != 'A')
            g.ImpressaoCupomFiscal(md->dCAI_DATA, venda); // no coupon on this terminal
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(), QStringLiteral("A"));
        // Validating and importing on their own do not file the order away, so the test removes it
        // from the orders folder itself.
        QFile::remove(g.DIR_PEDIDO_NOVOS + arquivo);
    }
}

// The fee is registered with two decimals: an order whose fee has more finds, the next time, the
// row it registered the first time instead of adding one per order.
TEST_F(PedidosCallCenter, AFeeWithMoreDecimalsFindsTheFeeRowItRegistered)
{
    // Counts the fee rows of store 1 at 5.13, which is 5,125 rounded to two decimals. It must be 0
    // before the first order, or the count of 1 afterwards would prove nothing.
    auto taxas = [this] { return contar("SELECT COUNT(*) FROM CADTAXAENTREGA WHERE LOJ_CODIGO = 1 AND TXE_VALOR = 5.13"); };
    ASSERT_EQ(taxas(), 0);
    for (int n : {801, 802}) {
        SCOPED_TRACE(n);
        PedidoTeste p = PedidoTeste::padrao(QStringLiteral("88%1").arg(n), QString::number(n), hoje());
        // Both totals must move together, as the order's own check adds products and fee: 17,50 +
        // 5,125 = 22,625. Changing the fee alone would have the order refused before any fee row
        // was registered.
        p.totalizador["valorTotalEntrega"] = "5,125";
        p.totalizador["valorTotalPedido"] = "22,625";
        const QString arquivo = QStringLiteral("PEDIDO_ZUZAZUR%1.ped").arg(n);
        soltar(arquivo, p.xml());
        GerenciadorCallCenter g;
        int venda = 0;
        ASSERT_TRUE(g.ValidarPedido(g.DIR_PEDIDO_NOVOS, arquivo)) << prompter->textos().join('|').toStdString();
        ASSERT_TRUE(g.ImportarPedido(g.DIR_PEDIDO_NOVOS, arquivo, venda));
        // Holds in both rounds: order 801 registers the row and order 802 finds it. A search with
        // the unrounded 5,125 would miss the stored 5.13 and take the count to 2.
        EXPECT_EQ(taxas(), 1);
        QFile::remove(g.DIR_PEDIDO_NOVOS + arquivo);
    }
    // Looks at the result from the other side: the customers of both orders must refer to one fee
    // code, not merely to fees of equal value.
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT C.TXE_CODIGO) FROM VENDADELIVERY VD JOIN CADCLIENTE C ON C.LOJ_CODIGO = VD.LOJ_CODIGO AND "
                     "C.CLI_CODIGO = VD.CLI_CODIGO WHERE VD.VDE_PREPEDIDO IN ('88801', '88802')"),
              1);
}

// The items' rates are checked against the terminal's fiscal printer, and its clock against the
// computer's, only when the delivery coupon goes to that printer: a terminal that prints none
// imports taxed orders; one that does refuses an item whose rate the printer lacks (none
// registered, or another one).
TEST_F(PedidosCallCenter, PrinterRatesAreCheckedOnlyWhenTheCouponGoesToThePrinter)
{
    // The printer number and the fiscal flag are global to the test program. They are saved here
    // and restored at the end so that the values of the last case do not reach the tests that
    // follow.
    const int ecfAntes = md->iECF;
    const bool fiscalAntes = Untmd::gb_VendDeliFisc;
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) VALUES (1, 'SIMCC3', 3, 2, 2, '1')");
    struct Caso
    {
        // Two conditions together send the coupon to the printer: a printer number other than 0
        // and delivery sales that are fiscal. The first two rows break one condition each and are
        // accepted without any rate; the last three meet both and differ only in the registered
        // rate.
        const char *nome;
        int ecf;
        bool fiscal;
        const char *aliquota; // the printer's rate, or none
        bool aceito;
    } const casos[] = {
        {"no printer", 0, true, nullptr, true},
        {"delivery sales not fiscal", 2, false, nullptr, true},
        {"printer without rates", 2, true, nullptr, false},
        {"printer with another rate", 2, true, "7", false},
        {"printer with the items' rate", 2, true, "18", true},
    };
    int n = 810;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a printer without rates. Otherwise the rate inserted for one case
        // would still be there for the next and hide a refusal.
        executar("DELETE FROM CADECFALIQUOTA WHERE ECF_NUMSERIE = 'SIMCC3'");
        if (c.aliquota)
            executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, 'SIMCC3', 1, :A)",
                     {{"A", QString::fromLatin1(c.aliquota)}});
        md->iECF = c.ecf;
        Untmd::gb_VendDeliFisc = c.fiscal;
        ++n;
        const QString arquivo = QStringLiteral("PEDIDO_ZUZAZUR%1.ped").arg(n);
        soltar(arquivo, PedidoTeste::padrao(QStringLiteral("88%1").arg(n), QString::number(n), hoje()).xml());
        GerenciadorCallCenter g;
        EXPECT_EQ(g.ValidarPedido(g.DIR_PEDIDO_NOVOS, arquivo), c.aceito) << prompter->textos().join('|').toStdString();
        if (c.aceito && !c.fiscal) {
            // No printer clock to compare either: the order goes in.
            int venda = 0;
            EXPECT_TRUE(g.ImportarPedido(g.DIR_PEDIDO_NOVOS, arquivo, venda)) << prompter->textos().join('|').toStdString();
            EXPECT_GT(venda, 0);
        }
        if (!c.aceito) {
            // No rate at all and a rate of 7 give the same text, listing the codes of both items.
            // With 18 registered the order passes, so the refusal depends on the value of the rate
            // and not just on a row being there.
            EXPECT_EQ(ler("SELECT FIRST 1 O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = "
                          "R.LOJ_CODIGO AND O.COP_CODIGO = R.COP_CODIGO ORDER BY R.CPR_CONTROLE DESC")
                          .asString(),
                      QStringLiteral("Existem produtos sem alíquotas ou alíquotas não cadastradas no ECF. Produtos: 2,1.\r\n"));
        }
        QFile::remove(g.DIR_PEDIDO_NOVOS + arquivo);
    }
    md->iECF = ecfAntes;
    Untmd::gb_VendDeliFisc = fiscalAntes;
}

// A fiscal printer whose clock is more than an hour off refuses the import: the poll stops at that
// file (the others wait) and the console closes.
TEST_F(PedidosCallCenter, PrinterClockThatDisagreesStopsThePollAndClosesTheConsole)
{
    // Two orders, so that the test can tell a poll that stops from one that merely skips a file:
    // with the clock wrong, the second must not be touched either.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0701.ped"), PedidoTeste::padrao(QStringLiteral("880701"), QStringLiteral("701"), hoje()).xml());
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0702.ped"), PedidoTeste::padrao(QStringLiteral("880702"), QStringLiteral("702"), hoje()).xml());
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    const int ecfAntes = md->iECF;
    const bool fiscalAntes = Untmd::gb_VendDeliFisc;
    md->iECF = 2;
    Untmd::gb_VendDeliFisc = true;
    // The printer holds the items' rate: the orders pass their checks and reach the clock's.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) VALUES (1, 'SIMCC3', 3, 2, 2, '1')");
    executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, 'SIMCC3', 1, 18)");
    // Two hours ahead is clearly beyond the one hour allowed, so the time the test itself takes
    // cannot change the outcome. The simulator is told to hold this time as the printer's clock.
    const QString relogio = QDateTime::currentDateTime().addSecs(2 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_EQ(SimuladorECF::controle()("relogio_parado", relogio.toLatin1().constData()), 1);
    {
        GerenciadorCallCenter g;
        TfrmGerenciadorCallCenter tela(g);
        // The console has to be visible first. Only then does finding it not visible after the
        // poll mean that the poll closed it.
        tela.show();
        prompter->esperarMensagemContendo(QStringLiteral("OPERAÇÃO NÃO REALIZADA. A diferença de horário entre o computador ("));
        tela.VerificarPedidos();
        // Makes sure that the message about the clocks really appeared before the state is
        // examined; the closing alone would not say why it happened.
        prompter->verificarPendentes();
        EXPECT_FALSE(tela.isVisible()) << "the console closed";
        // A clock problem is the terminal's fault, not the order's. So there is no sale, no
        // refusal, and both files stay where they are for a later poll.
        EXPECT_EQ(vendas(QStringLiteral("880701")) + vendas(QStringLiteral("880702")), 0);
        EXPECT_TRUE(QFile::exists(pastaPedidos() + QStringLiteral("PEDIDO_ZUZAZUR0701.ped")));
        EXPECT_TRUE(QFile::exists(pastaPedidos() + QStringLiteral("PEDIDO_ZUZAZUR0702.ped")));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS"), 0) << "nothing refused";
    }
    md->iECF = ecfAntes;
    Untmd::gb_VendDeliFisc = fiscalAntes;
}

// On a terminal whose delivery coupon is printed at the sale, the poll prints the imported order's
// coupon with the payments the call centre sent (the order's cash, 30,00 for 22,50) and answers it
// imported.
TEST_F(PedidosCallCenter, CouponAtTheSaleCarriesTheOrdersPaymentsAndTheOrderIsAnswered)
{
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    ASSERT_TRUE(Untecf::LeituraX(2));
    QString serie;
    // The serial number comes from the simulated printer itself. The same trimmed value then goes
    // into the data module, the delivery module and the printer's rows, because coupon and rate
    // checks must all find one and the same printer.
    ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
    md->sNumeroSerieECF = serie.trimmed();
    const bool fiscalAntes = Untmd::gb_VendDeliFisc;
    Untmd::gb_VendDeliFisc = true;
    TmdDelivery::criar().bSistemaECF = true;
    TmdDelivery::criar().sVEN_NUMSERIE = md->sNumeroSerieECF;
    definirConfig(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"), QStringLiteral("V"));
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO) VALUES (1, :S, 3, 2, 2, '1')",
             {{"S", md->sNumeroSerieECF}});
    executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, 1, 18)", {{"S", md->sNumeroSerieECF}});
    // Written so that it works whether or not the row exists. It gives payment 1 the printer's
    // name "Dinheiro", the word looked for on the coupon's payment line.
    executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro') "
             "MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)");
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0720.ped"), PedidoTeste::padrao(QStringLiteral("880720"), QStringLiteral("720"), hoje()).xml());
    // The tape may already hold earlier printing. Its length beforehand marks where this order's
    // coupon begins, so the searches cannot match older text.
    const QString antes = bobina();
    GerenciadorCallCenter g;
    const GerenciadorCallCenter::Ciclo c = g.VerificarPedidos();
    EXPECT_EQ(c.importados, 1) << prompter->textos().join('|').toStdString();
    const QString cupom = bobina().mid(antes.size());
    EXPECT_TRUE(cupom.contains(QStringLiteral("PEDIDO CALL-CENTER: 880720"))) << cupom.toStdString();
    // The customer's 30,00 must be printed, not the sale's 22,50; only then can the printer show
    // the 7,50 of change on its own line. The run of dots may have any length, since just name and
    // amount matter.
    EXPECT_TRUE(cupom.contains(QRegularExpression(QStringLiteral("\nDinheiro\\.+30,00\r?\n")))) << cupom.toStdString();
    EXPECT_TRUE(cupom.contains(QRegularExpression(QStringLiteral("\nTROCO R\\$\\.+7,50\r?\n"))))
        << cupom.toStdString();
    // The coupon must be closed as well as printed. One left open would show the right lines so
    // far and still block the next sale.
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    // "S" for a sale with its fiscal coupon, "I" for an imported order, "A" for an open sale.
    // Printing at the sale therefore ends in the same open situation as the terminals without a
    // coupon.
    EXPECT_EQ(ler("SELECT V.VEN_CF || VD.VDE_CALLSTATUS || V.VEN_SITUACAO FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND "
                  "VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = '880720'")
                  .asString(),
              QStringLiteral("SIA"));
    conferirResposta(720, 3);
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/PEDIDO_ZUZAZUR0720.ped")));
    Untmd::gb_VendDeliFisc = fiscalAntes;
}

// The console's second: the poll at the end of its interval, the scheduled orders' check every 5
// seconds without restarting the poll's countdown, and both in the same second when both fall due.
// A scheduled order the operator does not print at its time gets its own order-status dialog.
TEST_F(PedidosCallCenter, TheCountdownPollsAtItsIntervalAndChecksTheScheduledOrdersEveryFiveSeconds)
{
    definirConfig(QStringLiteral("CFG_CALLTEMPORECARREGARCONS"), QStringLiteral("10"));
    auto &dialogo = TelasDelivery::instancia().EnviarStatusPedido;
    const auto dialogoAntes = dialogo;
    QStringList dialogos;
    dialogo = [&dialogos](int VenControle, const QString &PrePedido, const QDate &DataVenda, bool, bool) {
        dialogos << QStringLiteral("%1|%2|%3").arg(VenControle).arg(PrePedido, DataVenda.toString(Qt::ISODate));
        return true;
    };
    GerenciadorCallCenter g;
    ASSERT_EQ(g.iCFG_CALLTEMPORECARREGARCONS, 10);
    TfrmGerenciadorCallCenter tela(g);
    const QDateTime agora = QDateTime::currentDateTime();
    // An order 45 minutes ahead, with message level 0, meaning that nobody was asked about it yet.
    // The level is what keeps the same question from returning at every check.
    g.cdsAgendados.push_back({md->dCAI_DATA, 4101, 41, QStringLiteral("884101"), agora.addSecs(45 * 60), 0});
    prompter->responder(false); // 45 minutes ahead: asked once, not printed
    // Each call stands for one second, so the test drives the countdown itself and does not wait.
    // After five calls the scheduled check has run once and started again at 5, while the poll has
    // gone from 10 to 5.
    for (int i = 0; i < 5; ++i)
        tela.AtualizarTimer();
    EXPECT_EQ(prompter->perguntas.size(), 1);
    ASSERT_EQ(g.cdsAgendados.size(), 1u);
    EXPECT_EQ(g.cdsAgendados[0].NivelMsg, 1);
    EXPECT_EQ(tela.SegundosBusca(), 5) << "the poll's countdown goes on";
    EXPECT_EQ(tela.SegundosAgendados(), 5);

    // Second 10: the poll imports the order dropped meanwhile and the check asks about the order now
    // due; not printed, it goes to its status dialog and leaves the list.
    soltar(QStringLiteral("PEDIDO_ZUZAZUR0901.ped"), PedidoTeste::padrao(QStringLiteral("880901"), QStringLiteral("901"), hoje()).xml());
    g.cdsAgendados.push_back({md->dCAI_DATA, 4102, 42, QStringLiteral("884102"), agora.addSecs(-60), 0});
    prompter->responder(false, QStringLiteral("O horario agendado do pedido 42 foi ultrapassado, deseja imprimir?"));
    // Seconds 6 to 9: neither countdown has run out, so the dropped order stays unimported and no
    // new question appears. This proves that the fifth call, and not an earlier one, triggers
    // both.
    for (int i = 0; i < 4; ++i)
        tela.AtualizarTimer();
    EXPECT_EQ(vendas(QStringLiteral("880901")), 0);
    EXPECT_EQ(prompter->perguntas.size(), 1);
    tela.AtualizarTimer();
    EXPECT_EQ(vendas(QStringLiteral("880901")), 1) << prompter->textos().join('|').toStdString();
    // Only one more question in second 10, the one about order 42. The order 45 minutes ahead is
    // already at level 1 and is not asked about again.
    EXPECT_EQ(prompter->perguntas.size(), 2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("4102|884102|") + md->dCAI_DATA.toString(Qt::ISODate)});
    // The overdue order has left the list after its dialog, so it cannot be announced twice. The
    // other stays for its own time, and both countdowns are back at their full values.
    ASSERT_EQ(g.cdsAgendados.size(), 1u);
    EXPECT_EQ(g.cdsAgendados[0].VEN_CONTROLE, 4101);
    EXPECT_EQ(tela.SegundosBusca(), 10);
    EXPECT_EQ(tela.SegundosAgendados(), 5);
    dialogo = dialogoAntes;
}

// The order screens of the call centre and the platform carry the sale screens' frame: the
// terminal's title bar with its clock refreshed every 30 seconds and the footer with the fiscal
// menu's button.
TEST_F(PedidosCallCenter, OrderScreensCarryTheTitleBarClockAndTheFooter)
{
    GerenciadorCallCenter g;
    TfrmGerenciadorCallCenter console(g);
    // The platform screen's state is shared and outlives the screens. It is reset first so that
    // what an earlier test chose does not decide how this one opens.
    StatusLojaZuntFood::estado() = StatusLojaZuntFood::Estado{};
    TfrmStatusLojaZuntFood status;
    TfrmStatusLojaCallCenter statusCallCenter;
    for (QWidget *w : std::initializer_list<QWidget *>{&console, &status, &statusCallCenter}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda")));
        EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal")));
        auto *relogio = w->findChild<QTimer *>(QStringLiteral("tmrHora"));
        ASSERT_TRUE(relogio);
        // The interval is in milliseconds: 30000 is half a minute. Checking it on the timer avoids
        // waiting for the clock to change.
        EXPECT_EQ(relogio->interval(), 30000);
    }
}

// ---- The store open or closed to the call centre.
using StatusLoja = CallCenterTeste;

// The closing date-time dialog: a bad date under "Erro", a bad time with the message every time
// field gives (ValidarHora's), each back to its field.
TEST_F(StatusLoja, TheClosingDateTimeDialogChecksTheDateAndTheTime)
{
    TfrmZuntFoodDataHoraFech d{QDateTime()};
    const struct
    {
        // An empty date stands for the current cash date, which is valid, so in those rows only
        // the time can be at fault. 31/02 has the right form but does not exist in the calendar;
        // 25:00 and 12:61 go beyond the hour and the minute.
        const char *data, *hora, *mensagem;
    } casos[] = {{"31/02/2025", "10:00", "Data inválida."}, {"", "25:00", "Hora Inválida."}, {"", "12:61", "Hora Inválida."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        d.edtData->setText(*c.data ? QString::fromLatin1(c.data) : md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
        d.edtHora->setText(QString::fromLatin1(c.hora));
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(d.Confirmar());
        // Checked in every round, so that a message that failed to appear is reported under its
        // own case and is not left waiting for the next one.
        prompter->verificarPendentes();
    }
}

// The module grid's arrows: up and down do nothing; right skips a delivery the store does not work
// with and leaves "Delivery" only for a take-out it may work with; left comes back over it.
TEST(StatusLojaZuntFoodSetas, ArrowsWalkTheModulesTheStoreWorksWith)
{
    struct Caso
    {
        bool deliveryN, takeOutN;
        // Modules are 0 for all, 1 for delivery and 2 for take-out; the arrow is 1 for right, -1
        // for left and 0 for up or down. With delivery not worked, right goes from 0 to 2 and left
        // from 2 to 0. With take-out not worked, right stays on 1. At either end the choice stays
        // put.
        int atual, seta, esperado;
    } const casos[] = {
        {false, false, 0, 1, 1}, {true, false, 0, 1, 2}, {false, false, 1, 1, 2}, {false, true, 1, 1, 1}, {false, false, 2, 1, 2},
        {false, false, 0, -1, 0}, {false, false, 1, -1, 0}, {false, false, 2, -1, 1}, {true, false, 2, -1, 0}, {false, false, 1, 0, 1},
        {true, true, 0, 0, 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(StatusLojaZuntFood::ModuloPelaSeta(c.atual, c.seta, c.deliveryN, c.takeOutN), c.esperado)
            << c.deliveryN << c.takeOutN << " from " << c.atual << " arrow " << c.seta;
}

// On the screen: the arrows act while the module grid has the focus; the reasons' buttons move the
// current reason one row at a time, never past the ends.
TEST_F(StatusLoja, ModuleArrowsAndReasonButtonsMoveTheChoice)
{
    // A store with take-out only, so that one step to the right has to jump from module 0 to
    // module 2.
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERY"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_ZFDAPPTAKEOUT"), QStringLiteral("S"));
    executar("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 4, 51, 'Um', 'D')");
    executar("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 4, 52, 'Dois', 'D')");
    StatusLojaZuntFood::estado() = StatusLojaZuntFood::Estado{};
    TfrmStatusLojaZuntFood tela;
    tela.DefinirAcao(QStringLiteral("D"));
    EXPECT_EQ(tela.Modulo(), 0);
    tela.TeclaModulo(Qt::Key_Right);
    EXPECT_EQ(tela.Modulo(), 2) << "over the delivery the store does not work with";
    tela.TeclaModulo(Qt::Key_Up);
    EXPECT_EQ(tela.Modulo(), 2);
    tela.TeclaModulo(Qt::Key_Left);
    EXPECT_EQ(tela.Modulo(), 0);
    std::vector<StatusLojaZuntFood::Motivo> motivos;
    // Loads the list separately, to know the expected order without writing codes into the test.
    // At least two reasons are needed for a move to be visible; there may be more than the two
    // added here.
    ASSERT_TRUE(StatusLojaZuntFood::CarregarMotivos(QStringLiteral("D"), motivos));
    ASSERT_GE(motivos.size(), 2u);
    ASSERT_TRUE(tela.MotivoEscolhido());
    EXPECT_EQ(tela.MotivoEscolhido()->CML_CODIGO, motivos[0].CML_CODIGO);
    auto *abaixo = tela.findChild<QPushButton *>(QStringLiteral("btnMotivoAbaixo"));
    auto *acima = tela.findChild<QPushButton *>(QStringLiteral("btnMotivoAcima"));
    ASSERT_TRUE(abaixo && acima);
    abaixo->click();
    EXPECT_EQ(tela.MotivoEscolhido()->CML_CODIGO, motivos[1].CML_CODIGO);
    // Two clicks more than there are reasons, so the end is passed whatever the length of the
    // list. The choice must stay on the last row and not wrap around; the same is then done
    // upwards.
    for (size_t i = 0; i < motivos.size() + 2; ++i)
        abaixo->click();
    EXPECT_EQ(tela.MotivoEscolhido()->CML_CODIGO, motivos.back().CML_CODIGO);
    for (size_t i = 0; i < motivos.size() + 2; ++i)
        acima->click();
    EXPECT_EQ(tela.MotivoEscolhido()->CML_CODIGO, motivos[0].CML_CODIGO);
}

TEST_F(StatusLoja, ChangeIsLoggedAndAnnouncedOnlyWhenItChangesTheState)
{
    std::vector<StatusLojaCallCenter::Motivo> motivos;
    ASSERT_TRUE(StatusLojaCallCenter::CarregarMotivos(3, QStringLiteral("D"), motivos));
    ASSERT_EQ(motivos.size(), 2u); // not the reason of the other layout
    {
        // With nothing logged there is no current state to show, so no button is down and no
        // reason is chosen; MotivoEscolhido gives a null pointer. Pressing "D" loads the closing
        // reasons, and moving down one row reaches "Chuva forte".
        TfrmStatusLojaCallCenter tela; // no log yet: both buttons up, no reasons
        EXPECT_TRUE(tela.BotaoAbaixado().isEmpty());
        EXPECT_EQ(tela.MotivoEscolhido(), nullptr);
        tela.VerificarBotoes(QStringLiteral("D"));
        tela.Mover(1);
        capturar(tela, "callcenter-status-loja.png");
        ASSERT_NE(tela.MotivoEscolhido(), nullptr);
        EXPECT_EQ(tela.MotivoEscolhido()->CML_DESCRICAO, QStringLiteral("Chuva forte"));
        tela.Confirmar();
    }
    // State "D", reason 3, layout 3. The log row and the status file are two effects of one
    // confirmation, so both are checked.
    EXPECT_EQ(ler("SELECT LSL_TIPOSTATUS || CML_CODIGO || CAC_CODIGO FROM LOGSTATUSLOJA").asString(), QStringLiteral("D33"));
    const QByteArray stl = lerArquivo(pastaStatus() + QStringLiteral("12.stl"));
    EXPECT_EQ(stl.left(4), "0401");
    EXPECT_EQ(stl.mid(26), QByteArray("Chuva forte") + brancos(115));

    // The state confirmed again writes nothing.
    QFile::remove(pastaStatus() + QStringLiteral("12.stl"));
    // The store is already closed, so a different reason alone is no change and is not logged. A
    // confirmation without any state is refused too. The file was removed just before, so its
    // absence proves that none was written.
    EXPECT_FALSE(StatusLojaCallCenter::Confirmar(QStringLiteral("D"), &motivos[0]));
    EXPECT_FALSE(StatusLojaCallCenter::Confirmar({}, nullptr));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LOGSTATUSLOJA"), 1);
    EXPECT_FALSE(QFile::exists(pastaStatus() + QStringLiteral("12.stl")));

    // Opened without a reason: code 0 and the store's own text.
    executar("DELETE FROM CALLMOTIVOSTATUSLOJA WHERE CML_TIPOSTATUS = 'H'");
    {
        // A new screen takes its starting button from the last row of the log, here "D". Opening
        // is then possible even with no reason of that kind registered, whereas the platform's
        // version further down refuses to go on without one.
        TfrmStatusLojaCallCenter tela;
        EXPECT_EQ(tela.BotaoAbaixado(), QStringLiteral("D"));
        tela.VerificarBotoes(QStringLiteral("H"));
        tela.Confirmar();
    }
    EXPECT_EQ(ler("SELECT FIRST 1 LSL_TIPOSTATUS || CML_CODIGO FROM LOGSTATUSLOJA ORDER BY LSL_CONTROLE DESC").asString(), QStringLiteral("H0"));
    EXPECT_EQ(lerArquivo(pastaStatus() + QStringLiteral("12.stl")).mid(26, 28), QByteArray("Sistema Mendro est\xe1 \"ONLINE\""));
}

} // namespace

// ---- The store on the online-ordering platform (its stand-in on a free loopback port).
#include "sale/online/TMDZuntFood.h"
#include "sale/callcenter/StatusLojaZuntFood.h"
#include <QProcess>

namespace {

class StatusLojaPlataforma : public CallCenterTeste
{
protected:
    void SetUp() override
    {
        // Without the folder of the simulator the tests are skipped, not failed. The return hidden
        // in the macro leaves before the base class prepares anything, so nothing below may be
        // assumed to exist after a skip.
        if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
            GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
        CallCenterTeste::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this test the
        // code would go on to use a database or folder that was not prepared.
        if (HasFatalFailure())
            return;
        // Port 0 lets the system choose a free one, so parallel runs do not collide. The simulator
        // announces its choice on its first output line, which is why the output is awaited before
        // anything is configured; the first six characters of that line are dropped and the rest
        // is the port.
        sim.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("zuntfood-sim")),
                  {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta.filePath(QStringLiteral("plataforma"))});
        ASSERT_TRUE(sim.waitForStarted(5000) && sim.waitForReadyRead(5000));
        const QByteArray porta = sim.readLine().trimmed().mid(6);
        executar("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 4, 41, 'Abrindo', 'H')");
        // A deliberately inconsistent store: take-out is not worked ("N") but still marked active
        // ("S"), and delivery is worked but not active. The activation test shows both flags being
        // put right.
        for (const auto &[k, v] : {std::pair{"CFG_ZUNTFOODAPP", "S"}, std::pair{"CFG_ZFDAPPDELIVERY", "S"}, std::pair{"CFG_ZFDAPPTAKEOUT", "N"},
                                   std::pair{"CFG_ZFDAPPDELIVERYATIVO", "N"}, std::pair{"CFG_ZFDAPPTAKEOUTATIVO", "S"},
                                   std::pair{"CFG_ZFDUSUARIOWEBSERVICE", "loja1"}, std::pair{"CFG_ZFDSENHAWEBSERVICE", "segredo"},
                                   std::pair{"CFG_ZFDTOKENWEBSERVICE", ""}, std::pair{"CFG_ZFDTOKENDATA", ""}})
            definirConfig(QString::fromLatin1(k), QString::fromLatin1(v));
        definirConfig(QStringLiteral("CFG_ZFDENDERECOWEBSERVICE"), QStringLiteral("127.0.0.1:") + QString::fromLatin1(porta));
        // The opening hour is the lower limit for a closing on the cash date itself; the table of
        // closing times below is built around 18:00.
        md->gd_HrAbertura = QTime(18, 0);
        TMDZuntFood::liberar();
        StatusLojaZuntFood::estado() = StatusLojaZuntFood::Estado{};
    }
    void TearDown() override
    {
        TMDZuntFood::liberar();
        CallCenterTeste::TearDown();
        // The simulator may not be running here: the test may have been skipped before the start,
        // or may have killed it on purpose. When it runs, waiting for its end keeps the process
        // from outliving the test.
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(5000);
        }
    }
    QStringList registro() const
    {
        // Reads the requests the simulator wrote down in the folder it was given at the start. A
        // missing file gives an empty list, so a request that was never sent shows up as a wrong
        // count.
        QFile f(pasta.filePath(QStringLiteral("plataforma/registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    QProcess sim;
};

TEST_F(StatusLojaPlataforma, ActivatingAllOnADeliveryOnlyStoreActivatesDeliveryAlone)
{
    StatusLojaZuntFood::CarregarEstado(); // take-out no longer worked: its flag goes to "N"
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPTAKEOUTATIVO'").asString(), QStringLiteral("N"));
    StatusLojaZuntFood::estado().acao = QStringLiteral("H");
    std::vector<StatusLojaZuntFood::Motivo> motivos;
    ASSERT_TRUE(StatusLojaZuntFood::CarregarMotivos(QStringLiteral("H"), motivos));
    ASSERT_EQ(motivos.size(), 1u);
    // Module 0 asks for everything, but this store has no take-out, so the operator must agree to
    // delivery alone. The answer is tied to the full text of the question.
    prompter->responder(true, QStringLiteral("A loja não está configurada para trabalhar com \"TakeOut\" no ZuntFood. Confirma a ativação apenas para "
                                             "\"Delivery\" ?"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagem(QStringLiteral("Loja ativada com sucesso."));
    // Passed by reference and changed by the confirmation: it goes in as 0 for all modules and
    // comes back as 1, delivery alone. The log row "H41/1" records the reduced module too, not the
    // one first asked for.
    int modulo = 0;
    // Takes the place of the closing date-time dialog: it fills in the value and returns true for
    // confirmed. Ten past midnight on the day after the cash date is one of the values the
    // validation accepts.
    const auto r = StatusLojaZuntFood::Confirmar(modulo, &motivos[0], [this](QDateTime &v) {
        v = QDateTime(md->dCAI_DATA.addDays(1), QTime(0, 10));
        return true;
    });
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(modulo, 1);
    EXPECT_EQ(ler("SELECT LSL_TIPOSTATUS || CML_CODIGO || '/' || LSL_MODULO FROM LOGSTATUSLOJA WHERE CAC_CODIGO = 4").asString(), QStringLiteral("H41/1"));
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPDELIVERYATIVO'").asString(), QStringLiteral("S"));
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPTAKEOUTATIVO'").asString(), QStringLiteral("N"));
    const QStringList loja = registro().filter(QStringLiteral("LOJA "));
    ASSERT_EQ(loja.size(), 1) << registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(loja[0].startsWith(QStringLiteral("LOJA S  41"))) << loja[0].toStdString();
}

TEST_F(StatusLojaPlataforma, ClosingDateTimeIsTheCashDateAfterTheOpeningOrTheNextDay)
{
    const QDate caixa = md->dCAI_DATA;
    struct Caso
    {
        QDateTime valor;
        bool aceito;
    };
    // With the cash opening at 18:00, 17:59 on the cash date is refused and 18:00 is accepted, so
    // the limit itself counts. Ten past midnight on the next day passes, as a store may close
    // after midnight. Two days ahead and the day before are both refused.
    const Caso casos[] = {{QDateTime(caixa, QTime(17, 59)), false}, {QDateTime(caixa, QTime(18, 0)), true},
                          {QDateTime(caixa.addDays(1), QTime(0, 10)), true}, {QDateTime(caixa.addDays(2), QTime(12, 0)), false},
                          {QDateTime(caixa.addDays(-1), QTime(23, 0)), false}};
    for (const Caso &c : casos) {
        QString m;
        EXPECT_EQ(StatusLojaZuntFood::ValidarDataHoraFech(c.valor, m), c.aceito) << c.valor.toString().toStdString() << m.toStdString();
    }
}

TEST_F(StatusLojaPlataforma, PlatformDownLeavesTheSettingsAsTheyWere)
{
    // Waiting for the end of the process matters: until it is gone, its port could still accept
    // the request and the failure wanted here would not occur.
    sim.kill();
    sim.waitForFinished(5000);
    executar("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 4, 42, 'Fechando', 'D')");
    StatusLojaZuntFood::estado().acao = QStringLiteral("D");
    std::vector<StatusLojaZuntFood::Motivo> motivos;
    ASSERT_TRUE(StatusLojaZuntFood::CarregarMotivos(QStringLiteral("D"), motivos));
    prompter->responder(true, QStringLiteral("Confirma a Desativação da loja no Zunt Food?"));
    // The wait, then the failure as the web client words it.
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagemContendo(QString());
    int modulo = 1;
    // No closing date-time callback is given, as a deactivation does not need one. The reason is
    // real, so the attempt gets past the checks and fails only when the platform does not answer.
    const auto r = StatusLojaZuntFood::Confirmar(modulo, &motivos[0], {});
    EXPECT_FALSE(r.enviado);
    // A failed sending must not close the screen, so that the operator can try again. The active
    // flag keeps the "N" it had from the set-up.
    EXPECT_FALSE(r.fechar);
    EXPECT_EQ(ler("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_ZFDAPPDELIVERYATIVO'").asString(), QStringLiteral("N"));
    // The attempt is in the log although the platform never received it. A row there says what the
    // store asked for, not that the platform took it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LOGSTATUSLOJA WHERE CAC_CODIGO = 4 AND LSL_TIPOSTATUS = 'D'"), 1);
    // Without a reason nothing is sent.
    prompter->esperarMensagem(QStringLiteral("Não há motivos cadastrados para a desativação da Loja. É necessário realizar a atualização de tabelas Web -> PDV."));
    EXPECT_FALSE(StatusLojaZuntFood::Confirmar(modulo, nullptr, {}).enviado);
}

} // namespace
