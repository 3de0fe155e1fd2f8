// The outside back office's export: each finished sale with an electronic invoice sent once to
// the service's stand-in on loopback and marked; a refusal leaves it pending; an answer lost
// leaves it for the operator, never sent again by itself; the request's records and their rules.
#include "SyncFixture.h"
#include "sync/ui/TfrmExpoVendVEDezadi.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <QDir>

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/security/Segredo.h"
#include "sync/ExportacaoVEDezadi.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

namespace {

using namespace VEDezadi;

// The fixture's one cash date. It fixes the values the tests compare with: the XML folder of March
// 2024, operationDate 20240315, month "3", year "24" and "15/03/24" in the memo.
const QDate kDia(2024, 3, 15);
// An access key of 44 digits. vendaNfce keeps the first 40 and puts the sale's control number in
// the last four, so the sales of a test get different keys and different XML file names.
const QString kChave = QStringLiteral("35240312345678000190650010000010011000000017");

class VEDezadiTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below already need its database directory and md.
        SyncFixture::SetUp();
        md.sPathNFeXML = QDir(db.dir()).filePath(QStringLiteral("NFe/XML NFe/"));
        servico = QDir(db.dir()).filePath(QStringLiteral("qz"));
        QDir().mkpath(servico);
        // An ASSERT inside a helper returns from that helper alone. The macro carries the failure
        // up, so SetUp stops here instead of going on without a service.
        ASSERT_NO_FATAL_FAILURE(iniciarServico(QStringLiteral("loja"), QStringLiteral("s3nh4")));
        config(QStringLiteral("CFG_WSVEDEZADIUSUARIO"), QStringLiteral("loja"));
        config(QStringLiteral("CFG_WSVEDEZADISENHA"), Segredo::cifrar(QStringLiteral("s3nh4")));
        // Loaded after the address, the user and the password are in the table. Tests that change
        // a setting later reload in the same way before they export.
        ASSERT_TRUE(md.CarregarConfigGeral());
        // Opening a file for writing does not create its folder, so the month's folder must exist
        // before vendaNfce files an XML. The name is the Brazilian Portuguese one for month 3,
        // whatever the machine's language.
        ASSERT_TRUE(QDir().mkpath(QDir(md.sPathNFeXML).filePath(QStringLiteral("2024/") + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(3))));
        dia(kDia);
    }
    void TearDown() override
    {
        processo.kill();
        processo.waitForFinished(5000);
        SyncFixture::TearDown();
    }
    // The port of the latest start. It changes at a restart, so a test that builds its own address
    // must read it after iniciarServico.
    int porta = 0;
    // The stand-in (started again when running), taking only the calls that carry this account.
    void iniciarServico(const QString &usuario, const QString &senha)
    {
        // QProcess does not start a second program while one is running, so a restart with another
        // account has to end the first process and wait for it.
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(5000);
        }
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("vedezadi-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), servico, QStringLiteral("--usuario"), usuario,
                        QStringLiteral("--senha"), senha});
        ASSERT_TRUE(processo.waitForStarted(5000) && processo.waitForReadyRead(5000));
        // The first output line tells the port: from "PORTA 4567", mid(6) leaves "4567". trimmed()
        // drops the line end, which would otherwise stay in the text.
        const QByteArray linha = processo.readLine().trimmed();
        ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.constData();
        porta = linha.mid(6).toInt();
        // Only the table is written here. The caller still has to run md.CarregarConfigGeral() for
        // the new address.
        config(QStringLiteral("CFG_WSVEDEZADI"), QStringLiteral("http://127.0.0.1:%1/Integration").arg(porta));
    }
    void config(const QString &chave, const QString &valor)
    {
        // One row per store and setting: a first value is inserted, a later one replaces it, so a
        // loop may set the same key again for each case. The store is fixed at 1, as in the sales
        // below.
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"C", chave}, {"V", valor}});
    }
    // A finished NFC-e sale of one item (10.00 x 2) paid in two payments, its XML filed.
    void vendaNfce(int controle, qint64 numero, bool comXml = true)
    {
        venda(kDia, controle, 1, "2", "10.00", QTime(12, 0));
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_SUBTOTAL = 20 WHERE CAI_DATA = :D AND VEN_CONTROLE = :C"), {{"D", kDia}, {"C", controle}});
        // The amounts fit together: a total of 20, change of 5 and a donation of 0.50 make 25.50,
        // which the two payments of 12.75 below cover exactly. MontaAVendaComoOServicoAEspera
        // expects change and donation together, 5.50, on the last payment.
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRTOTAL = 20, VEN_TROCO = 5, VEN_VLRDOACAO = 0.5 WHERE CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"D", kDia}, {"C", controle}});
        // Control 12 gives the ending "0012". Control numbers must stay below 10000:
        // rightJustified pads but does not cut, so a fifth digit would make the key 45 long.
        const QString chave = kChave.left(40) + QString::number(controle).rightJustified(4, QLatin1Char('0'));
        executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_NUMERO, VNE_STATUS, VNE_MODELODOC, VNE_SERIE, "
                                "VNE_DATAEMISSAO, VNE_HORAEMISSAO, VNE_CHAVENFE, VNE_CRT) VALUES (1, :D, :C, :N, 'T', 65, '1', :D, '12:00:05', :K, 1)"),
                 {{"D", kDia}, {"C", controle}, {"N", numero}, {"K", chave}});
        // These tax values are what the record test works from: code 102 has to come out as IC0,
        // and 33.33 is the percentage behind the excluded value of 13.332.
        executar(QStringLiteral("INSERT INTO VENDAITEMNFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CFO_CODIGO, CSO_CODIGO, VIN_BCICMS, "
                                "VIN_ALIQICMSREDBC, VIN_ALIQICMS, VIN_VLRICMS, VIN_VLRDESCTO) VALUES (1, :D, :C, 1, 5102, 102, 20, 33.33, 18, 3.6, 0)"),
                 {{"D", kDia}, {"C", controle}});
        for (int i = 1; i <= 2; ++i)
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) "
                                    "VALUES (1, :D, :C, 1, :I, 12.75)"),
                     {{"D", kDia}, {"C", controle}, {"I", i}});
        // The sale is then complete in the database but has no file, the case the export reports
        // as "XML não encontrado".
        if (!comXml)
            return;
        QFile f(QDir(md.sPathNFeXML).filePath(QStringLiteral("2024/") + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(3) + QLatin1Char('/')
                                               + chave + QStringLiteral(".xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Just the three tags the export's result is checked for. Their values differ on purpose
        // from the key's ending: for control 1 the key ends in 000000001, while the file says
        // 00000001 and digit 7, so a test can tell which source was read.
        f.write("<NFe><infNFe><ide><cUF>35</cUF><cNF>00000001</cNF><cDV>7</cDV></ide></infNFe></NFe>");
    }
    // A sale not yet touched may hold NULL, which reads as "N" here. The tests meet three states:
    // "N" still pending, "S" done, and "E" sent without an answer, which waits for the operator.
    QString situacao(int controle)
    {
        return ler(QStringLiteral("SELECT COALESCE(VEN_EXPORTADOVEDEZADI, 'N') FROM VENDA WHERE CAI_DATA = :D AND VEN_CONTROLE = :C"),
                   {{"D", kDia}, {"C", controle}})
            .asString();
    }
    QStringList registro()
    {
        QFile f(QDir(servico).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    void arquivo(const char *nome, bool existe)
    {
        const QString p = QDir(servico).filePath(QString::fromLatin1(nome));
        if (existe)
            QFile(p).open(QIODevice::WriteOnly);
        else
            QFile::remove(p);
    }
    QString logs()
    {
        QString t;
        QDirIterator it(db.dir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString n = it.next();
            QFile f(n);
            if (!n.endsWith(QLatin1String(".fdb")) && !n.contains(QLatin1String("/qz/")) && f.open(QIODevice::ReadOnly))
                t += QString::fromUtf8(f.readAll());
        }
        return t;
    }
    QString servico;
    QProcess processo;
};

TEST(VEDezadiRegras, SituacaoTributariaEValorExcluido)
{
    // An empty optional means the rule gives no value, and such a field is left out of the
    // request. The codes come in both lengths, two digits (CST) and three (CSOSN), and pairs such
    // as 60 and 500 must give the same result. 90 and an empty code give nothing.
    struct Caso
    {
        const char *cst;
        std::optional<QString> status, icms;
        std::optional<int> quantidade;
    };
    const Caso casos[] = {
        {"00", QStringLiteral("0"), QStringLiteral("IC0"), 3}, {"102", QStringLiteral("0"), QStringLiteral("IC0"), 3},
        {"41", QStringLiteral("4"), QStringLiteral("IC4"), 1}, {"400", QStringLiteral("4"), QStringLiteral("IC4"), 1},
        {"60", QStringLiteral("6"), QStringLiteral("IC6"), 1}, {"500", QStringLiteral("6"), QStringLiteral("IC6"), 1},
        {"90", std::nullopt, std::nullopt, std::nullopt},      {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Caso &c : casos) {
        const SituacaoTributaria s = Situacao(QString::fromLatin1(c.cst));
        EXPECT_EQ(s.taxStatus, c.status) << c.cst;
        EXPECT_EQ(s.icms, c.icms) << c.cst;
        EXPECT_EQ(s.taxQuantity, c.quantidade) << c.cst;
    }
    // 10 x 2 x 33.33 / 100 = 6.666: the third decimal is kept, not rounded to cents.
    EXPECT_EQ(ValorExcluido(Currency::fromString(QStringLiteral("10")), Currency::fromString(QStringLiteral("2")),
                            Currency::fromString(QStringLiteral("33.33"))),
              Currency::fromString(QStringLiteral("6.666")));
    // With a repeated tag the first one counts, and a tag that is absent gives an empty text
    // rather than an error.
    EXPECT_EQ(ValorTag(QStringLiteral("<a><cDV>7</cDV><cDV>8</cDV></a>"), QStringLiteral("cDV")), QStringLiteral("7"));
    EXPECT_EQ(ValorTag(QStringLiteral("<a/>"), QStringLiteral("cNF")), QString());
}

// A document type in the service's answer: refused before its entities are expanded, so the
// answer reads as none and the sale stays pending.
TEST(VEDezadiRegras, RespostaComDeclaracaoDeTipoNaoELida)
{
    const QByteArray envelope = "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:resp xmlns:ns2=\"urn:x\">"
                                "<return><status>true</status><description>ok</description></return></ns2:resp></S:Body></S:Envelope>";
    // The control: the same envelope without the declaration is read. What fails below therefore
    // fails because of the document type and not because of the envelope.
    EXPECT_TRUE(LerResposta(envelope).lida);
    // The status text becomes the entity &t;, declared as "true". A reader that expanded it would
    // see an accepted sale and mark it.
    const Resposta r = LerResposta("<!DOCTYPE S [<!ENTITY t \"true\">]>" + QByteArray(envelope).replace(">true<", ">&t;<"));
    EXPECT_FALSE(r.lida);
    EXPECT_FALSE(r.status);
}

TEST(VEDezadiRegras, CamposSemValorNaoSaem)
{
    VendaIntegracao v;
    // An item with its number and no other value set, so its optional fields are empty.
    Item semStatus;
    semStatus.itemNumber = 1;
    v.pdvSaleItems << semStatus;
    const QByteArray corpo = Requisicao(v);
    QXmlStreamReader r(corpo);
    QStringList nomes;
    // Collects the element names without their prefix. The loop also ends at a parse error, so
    // hasError() is checked afterwards; otherwise a cut document could pass the checks for absent
    // names.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            nomes << r.name().toString();
    EXPECT_FALSE(r.hasError());
    // Shows that the item was written at all, without which the missing names below would prove
    // nothing.
    EXPECT_TRUE(nomes.contains(QStringLiteral("pdvSaleItemList")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("icms")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("taxStatus")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("digContrNfe")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("document"))); // set to an empty text: written
}

TEST_F(VEDezadiTest, MontaAVendaComoOServicoAEspera)
{
    vendaNfce(1, 1001);
    TExportacaoVEDezadi e(md);
    const VendaIntegracao v = e.MontarVenda(1, kDia);
    EXPECT_TRUE(v.identification.franchise == false); // the demo store is the chain's own
    EXPECT_EQ(v.identification.operationDate, QStringLiteral("20240315"));
    EXPECT_EQ(v.identification.operationType, 10);
    // The invoice number identifies the transaction at the service, not the control number, which
    // is 1 here.
    EXPECT_EQ(v.identification.transactionNumber, 1001);
    EXPECT_EQ(v.pdvSale.document, QString());
    EXPECT_EQ(v.pdvSale.idConsumer, QStringLiteral("F"));
    EXPECT_EQ(v.pdvSale.tpDocument, QStringLiteral("1"));
    EXPECT_EQ(v.pdvSale.operatorName, QStringLiteral("OPERADOR DE CAIXA"));
    // An ASSERT, because the next lines index the list and must not run on an empty one.
    ASSERT_EQ(v.pdvSaleItems.size(), 1);
    const Item &it = v.pdvSaleItems[0];
    EXPECT_EQ(it.cfop, QStringLiteral("5102/AA"));
    EXPECT_EQ(it.quantity, QStringLiteral("2"));
    // Eighteen characters: the 13 digits 7890000000017 after five zeros.
    EXPECT_EQ(it.skuId, QStringLiteral("000007890000000017"));
    EXPECT_EQ(it.icms, std::optional<QString>(QStringLiteral("IC0")));
    ASSERT_EQ(it.itemTaxs.size(), 3);
    EXPECT_EQ(it.itemTaxs[0].excludedValue, Currency::fromString(QStringLiteral("13.332"))); // 20 x 2 x 33.33 / 100
    EXPECT_EQ(it.itemTaxs[1].taxType, QStringLiteral("IPS3"));
    ASSERT_EQ(v.pdvSalePayments.size(), 2);
    // Change goes on the last payment alone: 0 on the first, then 5 of change plus 0.50 of
    // donation = 5.50 on the second.
    EXPECT_TRUE(v.pdvSalePayments[0].change.isZero());
    EXPECT_EQ(v.pdvSalePayments[1].change, Currency::fromString(QStringLiteral("5.5")));
    // Read from the filed XML: the key of this sale ends in 1, not 7.
    EXPECT_EQ(v.pdvSaleNfe.digContrNfe, std::optional<qint64>(7));
    EXPECT_EQ(v.pdvSaleNfe.randomNumber, QStringLiteral("00000001"));
    EXPECT_EQ(v.pdvSaleNfe.region, QStringLiteral("35"));
    // The two parts of the date differ in form: the month has no leading zero and the year has two
    // digits.
    EXPECT_EQ(v.pdvSaleNfe.month, QStringLiteral("3"));
    EXPECT_EQ(v.pdvSaleNfe.year, QStringLiteral("24"));
}

// The export screen carries the footer bar with the fiscal-menu button.
TEST_F(VEDezadiTest, TelaTemORodapeComOMenuFiscal)
{
    TfrmExpoVendVEDezadi f;
    ASSERT_NE(f.pnlRodape, nullptr);
    EXPECT_NE(f.pnlRodape->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal")), nullptr);
}

TEST_F(VEDezadiTest, CadaVendaVaiUmaVezEFicaMarcada)
{
    vendaNfce(1, 1001);
    vendaNfce(2, 1002);
    QStringList memo;
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_TRUE(memo.isEmpty()) << memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(registro(), (QStringList{QStringLiteral("VENDA 1001 20 1 2"), QStringLiteral("VENDA 1002 20 1 2")}));
    EXPECT_EQ(situacao(1), QStringLiteral("S"));
    EXPECT_EQ(situacao(2), QStringLiteral("S"));
    // A new exporter, so nothing remembered in the first object can hold the sales back: the mark
    // in the database has to do it, and the record stays at two lines.
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(registro().size(), 2);
    EXPECT_FALSE(logs().contains(QStringLiteral("s3nh4")));
    // The log's copy of each sale: the SOAP 1.1 envelope as "soapenv", the service as "soap",
    // indented, without the invoice's XML.
    const QString log = logs();
    // The closing quote is part of the text looked for, so the namespace must match to its end and
    // not just begin the same way.
    EXPECT_TRUE(log.contains(QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:soap=\"")
                             + Namespace() + QLatin1Char('"')))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<soap:pdvSalesIntegration>")));
    EXPECT_FALSE(log.contains(QStringLiteral("<ns:")));
    EXPECT_FALSE(log.contains(QStringLiteral("<nfeProc")));
}

// A client that cannot be built (an address that is not HTTP, or none) is logged as the client's
// failure and stops the export before any sale: the screen's memo gets "Erro: " and the reason,
// not a line per pending sale, and the sales stay pending.
TEST_F(VEDezadiTest, EnderecoInvalidoRegistraOErroDoCliente)
{
    vendaNfce(1, 1001);
    vendaNfce(2, 1002);
    for (const char *endereco : {"ftp://127.0.0.1/Integration", ""}) {
        SCOPED_TRACE(endereco);
        config(QStringLiteral("CFG_WSVEDEZADI"), QString::fromLatin1(endereco));
        // The address is read from the loaded settings, so each case reloads before the screen is
        // built.
        ASSERT_TRUE(md.CarregarConfigGeral());
        TfrmExpoVendVEDezadi f;
        // Emptied so that the text checked below comes from this run of Exportar.
        f.mmVendas->clear();
        f.Exportar();
        const QString memo = f.mmVendas->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("\nErro: endereço do serviço do QZ-Office inválido (CFG_WSVEDEZADI)\n"))) << memo.toStdString();
        // "Transação" begins the memo line of a sale that failed by itself, as the refusal test
        // shows; its absence means the export stopped before the sales.
        EXPECT_FALSE(memo.contains(QStringLiteral("Transação"))) << memo.toStdString();
        EXPECT_EQ(situacao(1), QStringLiteral("N"));
        EXPECT_EQ(situacao(2), QStringLiteral("N"));
        const QString l = logs();
        EXPECT_TRUE(l.contains(QStringLiteral("GetIntegration | Erro = endereço do serviço do QZ-Office inválido (CFG_WSVEDEZADI)"))) << l.toStdString();
        EXPECT_TRUE(registro().isEmpty());
    }
}

// An address ending exactly in "?wsdl" is where the service's description is read: the sale goes
// to the address the description gives the port, not to the description's own. "?WSDL" is an
// ordinary address, which here answers no call.
TEST_F(VEDezadiTest, AWsdlAddressSendsToThePortTheDescriptionNames)
{
    vendaNfce(1, 1001);
    // The order matters, as both cases use the same sale: "?WSDL" must leave it pending so that
    // "?wsdl" can send it. The other way round it would already be marked "S" in the second case.
    const struct
    {
        const char *sufixo;
        const char *situacao;
        qsizetype registros;
    } casos[] = {{"?WSDL", "N", 0}, {"?wsdl", "S", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sufixo);
        // The path is /Descricao, not the /Integration of the fixture's address, so the sale can
        // arrive only if the address inside the description is followed.
        config(QStringLiteral("CFG_WSVEDEZADI"), QStringLiteral("http://127.0.0.1:%1/Descricao").arg(porta) + QLatin1String(c.sufixo));
        ASSERT_TRUE(md.CarregarConfigGeral());
        QStringList memo;
        TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
        EXPECT_EQ(situacao(1), QString::fromLatin1(c.situacao));
        EXPECT_EQ(registro().size(), c.registros);
    }
}

TEST_F(VEDezadiTest, RecusaESemXmlFicamPendentesENoMemo)
{
    vendaNfce(1, 1001);
    vendaNfce(2, 1002, false);
    arquivo("recusar", true);
    QStringList memo;
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    // Both failures give the same kind of memo line, and the first does not stop the second. The
    // reasons are told apart in the log, checked below.
    EXPECT_EQ(memo, (QStringList{QStringLiteral("Transação 1001 | Dt. Caixa 15/03/24 | Ctrl. Int. 1"),
                                 QStringLiteral("Transação 1002 | Dt. Caixa 15/03/24 | Ctrl. Int. 2")}));
    EXPECT_EQ(situacao(1), QStringLiteral("N"));
    EXPECT_EQ(situacao(2), QStringLiteral("N"));
    const QString l = logs();
    EXPECT_TRUE(l.contains(QStringLiteral("Venda = 1 | Erro = Venda recusada pelo QZ-Office."))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Venda = 2 | Erro = XML não encontrado")));
    // Accepted on the next run.
    arquivo("recusar", false);
    // Cleared so that the count at the end covers the second run alone.
    memo.clear();
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(situacao(1), QStringLiteral("S"));
    EXPECT_EQ(memo.size(), 1); // still without its XML
}

TEST_F(VEDezadiTest, RespostaPerdidaNuncaReenviaSozinha)
{
    vendaNfce(1, 1001);
    arquivo("sem-resposta", true);
    QStringList memo;
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(registro(), QStringList{QStringLiteral("VENDA 1001 20 1 2")});
    EXPECT_EQ(situacao(1), QStringLiteral("E"));
    // The next runs leave it alone: the service may hold it.
    arquivo("sem-resposta", false);
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(registro().size(), 1);
    const QList<Interrompida> pendentes = VendasInterrompidas(md, 1);
    // Checked before pendentes[0] is used here and in the operator's step below.
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes[0].VNE_NUMERO, 1001);
    // The operator found it at the service: marked, never sent again.
    ASSERT_TRUE(ResolverInterrompida(md, 1, pendentes[0], false));
    EXPECT_EQ(situacao(1), QStringLiteral("S"));
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(registro().size(), 1);
    EXPECT_FALSE(registro().join(QLatin1Char(' ')).contains(QStringLiteral("DUPLICADA")));
}

// The service's password is kept under the secrets' key; one a store saved before, under the
// old text cipher, still opens the service; one the key does not open builds no client, so the
// export stops with its reason before any sale is sent.
TEST_F(VEDezadiTest, ThePasswordInEitherStoredFormOpensTheServiceAndAClosedOneSendsNothing)
{
    struct Caso
    {
        const char *nome;
        QString guardada;
        const char *situacao;
    };
    // The third value has the prefix of an enciphered secret, but its content is 40 equal bytes
    // that this store's key does not open. It comes last because its sale stays pending: a later
    // case with a working password would send that sale too and upset the count of two.
    const Caso casos[] = {
        {"under the secrets' key", Segredo::cifrar(QStringLiteral("s3nh4")), "S"},
        {"under the old text cipher", Untfuncoes::Criptografar(QStringLiteral("s3nh4"), U_cipher::chaveBasica()), "S"},
        {"under another installation's key", QStringLiteral("$S1$") + QString::fromLatin1(QByteArray(40, 'k').toBase64()), "N"},
    };
    int controle = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case files a sale of its own, so the mark it checks cannot come from an earlier
        // case.
        ++controle;
        config(QStringLiteral("CFG_WSVEDEZADISENHA"), c.guardada);
        ASSERT_TRUE(md.CarregarConfigGeral());
        vendaNfce(controle, 1000 + controle);
        QStringList memo;
        // The export runs without its screen here, so the failure to build the client arrives as
        // an exception. It is turned into an "Erro: " line, which lets the check on the memo below
        // cover both outcomes.
        try {
            TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
        } catch (const std::runtime_error &e) {
            memo << QStringLiteral("Erro: ") + QString::fromUtf8(e.what());
        }
        EXPECT_EQ(situacao(controle), QString::fromLatin1(c.situacao)) << memo.join(QLatin1Char('\n')).toStdString();
        // The memo must be empty exactly when "S" is expected: a sale that was sent leaves no
        // line, and a failure may not pass in silence.
        EXPECT_EQ(memo.isEmpty(), *c.situacao == 'S') << memo.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(registro().size(), 2);
    EXPECT_FALSE(logs().contains(QStringLiteral("s3nh4")));
}

// Every call carries basic authentication: the account the settings keep, or the program's own
// when they keep none. A service that expects the other account refuses the call and the sale
// stays pending; neither password reaches the logs.
TEST_F(VEDezadiTest, EveryCallCarriesTheStoredAccountOrTheProgramsOwn)
{
    const QString padraoU = QString::fromLatin1(kUsuarioPadrao), padraoS = QString::fromLatin1(kSenhaPadrao);
    // The two cases that send come first. A refused sale stays pending, so a working account after
    // it would send that sale as well, and the record would hold more than two lines.
    const struct
    {
        const char *nome;
        QString usuario, senha; // the settings
        QString esperaU, esperaS; // what the service takes
        const char *situacao;
    } casos[] = {
        {"no account stored, the program's own", {}, {}, padraoU, padraoS, "S"},
        {"a stored account", QStringLiteral("loja"), Segredo::cifrar(QStringLiteral("s3nh4")), QStringLiteral("loja"), QStringLiteral("s3nh4"), "S"},
        {"a stored account where the program's own is expected", QStringLiteral("loja"), Segredo::cifrar(QStringLiteral("s3nh4")), padraoU, padraoS, "N"},
        {"no account stored where another is expected", {}, {}, QStringLiteral("loja"), QStringLiteral("s3nh4"), "N"},
    };
    int controle = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ++controle;
        ASSERT_NO_FATAL_FAILURE(iniciarServico(c.esperaU, c.esperaS));
        config(QStringLiteral("CFG_WSVEDEZADIUSUARIO"), c.usuario);
        config(QStringLiteral("CFG_WSVEDEZADISENHA"), c.senha);
        ASSERT_TRUE(md.CarregarConfigGeral());
        vendaNfce(controle, 1000 + controle);
        QStringList memo;
        TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
        EXPECT_EQ(situacao(controle), QString::fromLatin1(c.situacao)) << memo.join(QLatin1Char('\n')).toStdString();
    }
    // Two lines after four starts: the record outlives a restart, and the two refused cases added
    // nothing to it.
    EXPECT_EQ(registro().size(), 2);
    const QString l = logs();
    EXPECT_FALSE(l.contains(QStringLiteral("s3nh4")));
    EXPECT_FALSE(l.contains(padraoS));
}

TEST_F(VEDezadiTest, ServicoForaDoArDeixaParaAProxima)
{
    vendaNfce(1, 1001);
    // Unlike "sem-resposta", this switch still lets an answer come back, so the outcome is known
    // and the sale may safely be tried again.
    arquivo("fora", true);
    QStringList memo;
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(memo.size(), 1);
    EXPECT_EQ(situacao(1), QStringLiteral("N")); // the service answered: it did not take it
    arquivo("fora", false);
    TExportacaoVEDezadi(md).ExportarVendasPendentes(&memo);
    EXPECT_EQ(situacao(1), QStringLiteral("S"));
    // One line after two attempts: the first attempt left nothing at the service.
    EXPECT_EQ(registro().size(), 1);
}

} // namespace
