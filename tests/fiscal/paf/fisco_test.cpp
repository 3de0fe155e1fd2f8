// The legal XML documents to the tax authority: the Z-reduction and stock documents worked by
// hand on a small store, their XML signature checked with xmlsec1 as the authority would, and
// their sending to the reception service stand-in: received, refused and resent, no server, a
// lost answer that is never sent again without the operator, a process killed between the
// intent and the answer.
#include "PafTeste.h"
#include "core/Untfuncoes_day.h"

#include "core/db/FbClient.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/paf/Untpafecf_recepcao.h"
#include "fiscal/paf/Untpafecf_xmlfisco.h"
#include "support/QuedaProcesso.h"
#include "core/Untfuncoes_text.h"
#include "core/log/TMDLogs.h"
#include "exports/diarios/ExportacaoTabrano.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/TNFCeDanfe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "fiscal/paf/TabelaProduto.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "loyalty/Untdotz.h"
#include "loyalty/Untdotz_detalhe.h"

#include <QRegularExpression>

namespace {

// These environment variables carry data from the crash test at the end to the child processes it
// starts. The phase variable decides which child test gets registered, the point variable names
// the spot where the first child dies, and the port variable makes that child use its parent's
// service. Database, folder and serial are read back from the first child's output and handed to
// the second. In an ordinary run the phase is unset and neither child test exists.
const char *const kFase = "MENDRO_FISCO_FASE";
const char *const kBancoFilho = "MENDRO_FISCO_BANCO";
const char *const kPastaFilho = "MENDRO_FISCO_PASTA";
const char *const kPortaFilho = "MENDRO_FISCO_PORTA";
const char *const kSerieFilho = "MENDRO_FISCO_SERIE";
const char *const kPontoFilho = "MENDRO_FISCO_PONTO";

// Standard output and then standard error are gathered into saida whatever the outcome, so a
// caller can show the tool's own message when a step fails. The result is true for a normal exit
// with code 0, which is how openssl and xmlsec1 report success.
bool rodar(const QString &programa, const QStringList &args, QString &saida, const QString &pasta = {})
{
    QProcess p;
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, args);
    p.waitForFinished(60000);
    saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The reception service stand-in on a port of its own.
struct Fisco
{
    QProcess processo;
    // This folder is the channel between the tests and the service: proxima drops orders into it,
    // and the service leaves registro.txt and the recebido-N.xml documents there for the tests to
    // read.
    QString pasta;
    // Held as text because it goes straight into the address. It comes from iniciar, or from the
    // environment in a child process that shares its parent's service and never starts processo.
    QString porta;
    // Port 0 lets the system choose a free port, so the number is known only from the line the
    // service prints. "PORTA 40123" leaves "40123" in porta. The result is false when nothing is
    // printed within ten seconds or when the line starts with something else, and url must not be
    // used before this has succeeded.
    bool iniciar(const QString &Pasta)
    {
        pasta = Pasta;
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("fisco-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), pasta});
        if (!processo.waitForReadyRead(10000))
            return false;
        const QString linha = QString::fromUtf8(processo.readLine()).trimmed();
        porta = linha.section(QLatin1Char(' '), 1);
        return linha.startsWith(QLatin1String("PORTA"));
    }
    ~Fisco()
    {
        // A child that borrowed its parent's service has a processo that was never started, so it
        // leaves here and the parent's service keeps running.
        if (processo.state() == QProcess::NotRunning)
            return;
        processo.kill();
        // After the kill the process still has to be reaped, since a QProcess must not be
        // destroyed while its program is running.
        processo.waitForFinished(5000);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Recepcao.asmx").arg(porta); }
    // Reads the log afresh on each call, so counts taken before and after a step can be compared.
    // A missing file gives an empty list, which is what the tests see when no request has arrived,
    // and the newline at the end of the file adds no empty entry.
    QStringList registro() const
    {
        QFile f(QDir(pasta).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    // Counts by prefix, so the argument sets how narrow the question is: "Enviar" takes in
    // sendings of both kinds of document, refused ones included, while "Enviar ReducaoZ" leaves
    // out the stock. The "Validar" lines are counted by neither.
    int pedidos(const QString &inicio) const
    {
        int n = 0;
        for (const QString &l : registro())
            n += l.startsWith(inicio) ? 1 : 0;
        return n;
    }
    // Leaves an order for the service as a file whose name is the behaviour wanted (recusar,
    // rejeitar, perder) and whose text is the message to answer with. The order serves once: the
    // tests never remove the file, yet the run after a refusal goes through. The file is closed on
    // return, so the text is on disk before the next request.
    void proxima(const char *arquivo, const QString &texto = {}) const
    {
        QFile f(QDir(pasta).filePath(QLatin1String(arquivo)));
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.toUtf8());
    }
};

// Fixture that gives each test a prepared store, a fresh certificate and a running service. Its
// helpers fill the tables with fixed values that reappear literally in the expected documents, so
// changing a constant in a helper means changing the expected XML as well.
class FiscoPAF : public PafTeste
{
protected:
    // The order matters here. The base class supplies md, db and pasta; the serial must be read
    // before prepararLoja registers the printer under it; and the service must be up before its
    // address can be stored, because the port is part of that address.
    void SetUp() override
    {
        PafTeste::SetUp();
        // A skip in SetUp keeps the test body from running. It comes before the certificate and
        // the service are made, since the service program is looked up in this folder.
        if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
            GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
        md->sPathExecApli = pasta.path() + QLatin1Char('/');
        md->gs_PathArqRedZ = pasta.filePath(QStringLiteral("Fisco/ReducaoZ")) + QLatin1Char('/');
        md->gs_PathArqEstoque = pasta.filePath(QStringLiteral("Fisco/Estoque")) + QLatin1Char('/');
        serie = md->sNumeroSerieECF.trimmed();
        // The serial links the printer row, the reductions and the sales, and it is part of the
        // document file names, so no test means anything without it.
        ASSERT_FALSE(serie.isEmpty());
        prepararLoja(db, serie);
        identidade(*md);
        ASSERT_TRUE(certificado(Untpafecf::PastaCertificados(), pasta.path())) << saidaOpenssl.toStdString();
        if (qEnvironmentVariableIsSet(kPortaFilho))
            fisco.porta = qEnvironmentVariable(kPortaFilho); // a child killed on its way: the parent's stand-in
        else
            ASSERT_TRUE(fisco.iniciar(pasta.filePath(QStringLiteral("sim")))) << fisco.processo.readAllStandardError().toStdString();
        // Both settings go through configurar so that the already loaded md sees them. The
        // certificate is named by its serial in lower-case hexadecimal, while certificado creates
        // it from 0x1A2B3C: the same number written two ways.
        configurar("CFG_URLTRANSMISSAOARQUIVOSPAF", fisco.url());
        configurar("CFG_PAFFISCOCERTIFICADO", QStringLiteral("1a2b3c"));
    }

public:
    static void prepararLoja(TestDatabase &db, const QString &serie)
    {
        db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_RAZAOSOCIAL) VALUES (1, '12.345.678/0001-95', "
                    "'110.042.490.114', 'LANCHES DO CENTRO LTDA') MATCHING (LOJ_CODIGO)");
        db.executar("INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_DESCRICAOMODELO) VALUES (2, 'MP-4000 TH FI')");
        db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_VERSAOSB) VALUES (1, :S, 3, 2, 1, '010101')",
                    {{"S", serie}});
    }
    // The accents are there on purpose: the Z document is expected to drop them and the stock
    // document to keep them, which is what the flag of cabecalho selects. The function is static
    // and public because FilhoReenvio, which is not derived from this fixture, applies it to a TMD
    // of its own.
    static void identidade(TMD &md)
    {
        md.dDadosPAF_ECF.PAF_NOMEPAF = QStringLiteral("Mendro Balcão");
        md.dDadosPAF_ECF.PAF_VERSAOPAF = QStringLiteral("5.6.1");
        md.dDadosPAF_ECF.PAF_CNPJ = QStringLiteral("98.765.432/0001-98");
        md.dDadosPAF_ECF.PAF_RAZAOSOCIAL = QStringLiteral("Mendro Soluções Ltda");
    }
    // A self-signed certificate of serial 1A2B3C with its key, in the store's certificate folder.
    bool certificado(const QString &loja, const QString &trabalho)
    {
        QDir().mkpath(loja);
        // The relative file names land in the working folder trabalho, where assinado later picks
        // up cert.pem as its trust anchor. Being self-signed, the certificate can play that part
        // without a separate authority. The -nodes option leaves the key without a passphrase, so
        // nothing has to be typed.
        if (!rodar(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "chave.pem", "-out", "cert.pem",
                                               "-subj", "/CN=LANCHES DO CENTRO LTDA:12345678000195", "-days", "30", "-set_serial", "0x1A2B3C"},
                   saidaOpenssl, trabalho))
            return false;
        QFile c(QDir(trabalho).filePath(QStringLiteral("cert.pem"))), k(QDir(trabalho).filePath(QStringLiteral("chave.pem")));
        QFile o(QDir(loja).filePath(QStringLiteral("loja.pem")));
        // The private key and the certificate go into one PEM file, key first. The && chain stops
        // at the first file that fails to open, and an empty write counts as failure too.
        return c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly) && o.open(QIODevice::WriteOnly)
            && o.write(k.readAll() + c.readAll()) > 0;
    }
    // Deleting before inserting leaves one row for the setting, whatever was there before, and the
    // reload is what brings the new value into md; without it a change of address in the middle of
    // a test would go unnoticed. The ASSERT needs a void function and ends just this helper, so
    // the calling test goes on after a failure here.
    void configurar(const char *chave, const QString &valor)
    {
        db.executar("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = :C", {{"C", QString::fromLatin1(chave)}});
        db.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V)",
                    {{"C", QString::fromLatin1(chave)}, {"V", valor}});
        ASSERT_TRUE(md->CarregarConfigGeral());
    }
    // Stores one Z reduction. What callers vary is the control number, the counter (crz), the day
    // and the sent flag, 'N' for pending and 'S' for sent. The rest is fixed: last COO 120, CRO 2,
    // gross sales 150.00, grand total 10150.00 and 3.00 in ARM_AT. ARQMAGA rows attach to it
    // through the control number.
    static void reducao(TestDatabase &db, const QString &serie, int controle, int crz, const QDate &dia, const char *enviado = "N")
    {
        db.executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOFIM, ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, "
                    "ARM_GTFIM, ARM_AT, ARM_OPNF, ARM_MANUAL, ARM_PAFENVIADO) VALUES (1, :C, :D, :S, 1, 120, :Z, 2, 150.00, 10150.00, 3.00, 0, 'N', :E)",
                    {{"C", controle}, {"D", dia}, {"S", serie}, {"Z", crz}, {"E", QString::fromLatin1(enviado)}});
    }
    // Adds one line to a sale of 2026-03-09; the day is fixed, so the items belong to a reduction
    // of that day. The tax code is written as sales hold it ("18,00", "FF"), unlike the codes of
    // the Z totals ("1800", "F1"). By default the line is neither cancelled nor left off the
    // fiscal printer.
    void item(int venda, int lancto, int produto, const char *aliquota, const char *qtde, const char *unit, const char *cancelado = "N",
              const char *cf = "S")
    {
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_ALIQUOTA, VIT_QTDE, VIT_VLRUNIT, "
                    "VIT_CANCELADO, VIT_CF) VALUES (1, '2026-03-09', :V, :L, :P, :A, :Q, :U, :X, :CF)",
                    {{"V", venda}, {"L", lancto}, {"P", produto}, {"A", QString::fromLatin1(aliquota)}, {"Q", QString::fromLatin1(qtde)},
                     {"U", QString::fromLatin1(unit)}, {"X", QString::fromLatin1(cancelado)}, {"CF", QString::fromLatin1(cf)}});
    }
    // A file that cannot be opened reads as empty text, so the contains checks made on the result
    // fail instead of passing by accident.
    QString lerArquivo(const QString &f)
    {
        QFile a(f);
        return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
    }
    // Checks a signed document as the authority does: xmlsec1 with the certificate trusted.
    ::testing::AssertionResult assinado(const QString &arquivo)
    {
        QString saida;
        // The verification needs both a signature that matches the content and an embedded
        // certificate that leads to the one made in SetUp; a document signed with another key
        // fails. The tool's output becomes the failure message.
        if (!rodar(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", pasta.filePath(QStringLiteral("cert.pem")), arquivo}, saida))
            return ::testing::AssertionFailure() << saida.toStdString();
        return ::testing::AssertionSuccess();
    }
    // Full paths in name order. The parameter pasta hides the fixture's member of the same name,
    // so callers choose the folder, and a folder that does not exist gives an empty list.
    QStringList arquivos(const QString &pasta, const QString &filtro)
    {
        QStringList r;
        for (const QString &n : QDir(pasta).entryList({filtro}, QDir::Files, QDir::Name))
            r << QDir(pasta).filePath(n);
        return r;
    }

    QString serie;
    Fisco fisco;
    // Kept as a member so that SetUp can print what openssl said when making the certificate
    // fails.
    QString saidaOpenssl;
};

// The expected texts are written with plain newlines, while the documents end their lines with a
// carriage return and a newline. The input must not contain carriage returns already, since each
// newline gets one put in front of it. The text is taken by value, so the caller's string stays as
// it was.
QString crlf(QString t)
{
    return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The signature block as the document builders leave it, before signing: digest, signature value
// and certificate are still empty. The empty Reference URI stands for the whole document and the
// enveloped transform takes the signature itself out of the digest. Filled-in signatures cannot be
// compared as text here, because the key is new in every test; assinado checks those.
const char *const kAssinaturaVazia =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">\n"
    "<SignedInfo>\n"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>\n"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>\n"
    "<Reference URI=\"\">\n"
    "<Transforms>\n"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>\n"
    "</Transforms>\n"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>\n"
    "<DigestValue></DigestValue>\n"
    "</Reference>\n"
    "</SignedInfo>\n"
    "<SignatureValue></SignatureValue>\n"
    "<KeyInfo>\n"
    "<X509Data>\n"
    "<X509Certificate></X509Certificate>\n"
    "</X509Data>\n"
    "</KeyInfo>\n"
    "</Signature>\n";

// The opening shared by both documents, from the XML declaration to the end of PafEcf. The root
// and Mensagem are left open for the caller to close. The text still has plain newlines and must
// go through crlf before it is compared.
QString cabecalho(const char *raiz, bool acentos)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<%1 Versao=\"1.0\">\n<Mensagem>\n<Estabelecimento>\n<Ie>110042490114</Ie>\n"
                          "<Cnpj>12345678000195</Cnpj>\n<NomeEmpresarial>LANCHES DO CENTRO LTDA</NomeEmpresarial>\n</Estabelecimento>\n"
                          "<PafEcf>\n<NumeroCredenciamento>0000000000001</NumeroCredenciamento>\n<NomeComercial>%2</NomeComercial>\n"
                          "<Versao>5.6.1</Versao>\n<CnpjDesenvolvedor>98765432000198</CnpjDesenvolvedor>\n"
                          "<NomeEmpresarialDesenvolvedor>%3</NomeEmpresarialDesenvolvedor>\n</PafEcf>\n")
        .arg(QLatin1String(raiz), acentos ? QStringLiteral("Mendro Balcão") : QStringLiteral("Mendro Balcao"),
             acentos ? QStringLiteral("Mendro Soluções Ltda") : QStringLiteral("Mendro Solucoes Ltda"));
}

// Worked by hand: two unit prices of one product give two Produto in one group; a product whose
// tax code has no Z total, a cancelled item and a non-fiscal item are left out; the discount
// total brings AT, OPNF and DT after the groups.
TEST_F(FiscoPAF, TheZReductionDocumentIsTheStoredReductionAndItsItems)
{
    const QDate dia(2026, 3, 9);
    reducao(db, serie, 1, 41, dia);
    // The totals agree with the items added below: 18% is 2 x 25.00 + 1 x 20.00 = 70.00, and F1 is
    // 1 x 9.00 + 2 x 9.00 = 27.00. DESC is expected to come out as DT with 3.00. The gross of
    // 150.00 is not the sum of these, which shows that it is copied from the stored reduction.
    for (auto [a, v] : {std::pair{"1800", "70.00"}, {"F1", "27.00"}, {"DESC", "3.00"}})
        db.executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 1, :A, :V)",
                    {{"A", QString::fromLatin1(a)}, {"V", QString::fromLatin1(v)}});
    // The first product has a barcode, which is expected as its Codigo, and an accent, which must
    // disappear. The second has none, so its own code, 2, takes that place.
    produto(1, QStringLiteral("X-BÚRGUER"), QStringLiteral("7890000000017"));
    produto(2, QStringLiteral("REFRIGERANTE LATA"));
    produto(3, QStringLiteral("SUCO NATURAL"));
    // Both sales carry counter 41 and the printer's serial, which ties them to the reduction.
    // Having two of them shows that items are summed across sales: the soft drink sells 1 in the
    // first and 2 in the second and appears once with 3.00.
    for (int v : {1, 2})
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_CRZ, VEN_NUMSERIE, VEN_ECF, VEN_CF) VALUES (1, '2026-03-09', :V, 41, :S, 1, 'S')",
                    {{"V", v}, {"S", serie}});
    // Three lines of product 1 test the grouping by unit price: 2 at 25.00 and 1 at 20.00 count,
    // and the cancelled one at 25.00 does not. The document must therefore show 1.00 at 20.00 and
    // then 2.00 at 25.00; a quantity of 3.00 would mean that the cancelled line got in.
    item(1, 1, 1, "18,00", "2", "25.00");
    item(1, 2, 2, "FF", "1", "9.00");
    item(1, 3, 1, "18,00", "1", "25.00", "S"); // cancelled
    item(2, 1, 1, "18,00", "1", "20.00");
    item(2, 2, 2, "FF", "2", "9.00");
    item(2, 3, 3, "07,00", "1", "6.00");        // no Z total for 7%
    item(2, 4, 2, "FF", "5", "9.00", "N", "N"); // not on the printer
    QString xml;
    ASSERT_TRUE(Untpafecf::MontarReducaoZ(xml, serie, 1, 41, dia));
    const QString esperado =
        cabecalho("ReducaoZ", false)
        + QStringLiteral("<Ecf>\n<NumeroFabricacao>%1</NumeroFabricacao>\n<Tipo>ECF-IF </Tipo>\n<Marca>BEMATECH            </Marca>\n"
                         "<Modelo>MP-4000 TH FI</Modelo>\n<Versao>010101</Versao>\n<Caixa>1</Caixa>\n<DadosReducaoZ>\n"
                         "<DataReferencia>2026-03-09</DataReferencia>\n<CRZ>41</CRZ>\n<COO>120</COO>\n<CRO>2</CRO>\n"
                         "<VendaBrutaDiaria>150.00</VendaBrutaDiaria>\n<GT>10150.00</GT>\n<TotalizadoresParciais>\n"
                         "<TotalizadorParcial>\n<Nome>T1800</Nome>\n<Valor>70.00</Valor>\n<ProdutosServicos>\n"
                         "<Produto>\n<Descricao>X-BURGUER</Descricao>\n<Codigo>7890000000017</Codigo>\n<CodigoTipo>GTIN</CodigoTipo>\n"
                         "<Quantidade>1.00</Quantidade>\n<Unidade>UN</Unidade>\n<ValorUnitario>20.00</ValorUnitario>\n</Produto>\n"
                         "<Produto>\n<Descricao>X-BURGUER</Descricao>\n<Codigo>7890000000017</Codigo>\n<CodigoTipo>GTIN</CodigoTipo>\n"
                         "<Quantidade>2.00</Quantidade>\n<Unidade>UN</Unidade>\n<ValorUnitario>25.00</ValorUnitario>\n</Produto>\n"
                         "</ProdutosServicos>\n</TotalizadorParcial>\n"
                         "<TotalizadorParcial>\n<Nome>F1</Nome>\n<Valor>27.00</Valor>\n<ProdutosServicos>\n"
                         "<Produto>\n<Descricao>REFRIGERANTE LATA</Descricao>\n<Codigo>2</Codigo>\n<CodigoTipo>GTIN</CodigoTipo>\n"
                         "<Quantidade>3.00</Quantidade>\n<Unidade>UN</Unidade>\n<ValorUnitario>9.00</ValorUnitario>\n</Produto>\n"
                         "</ProdutosServicos>\n</TotalizadorParcial>\n"
                         "<TotalizadorParcial>\n<Nome>AT</Nome>\n<Valor>3.00</Valor>\n<ProdutosServicos/>\n</TotalizadorParcial>\n"
                         "<TotalizadorParcial>\n<Nome>OPNF</Nome>\n<Valor>0.00</Valor>\n<ProdutosServicos/>\n</TotalizadorParcial>\n"
                         "<TotalizadorParcial>\n<Nome>DT</Nome>\n<Valor>3.00</Valor>\n<ProdutosServicos/>\n</TotalizadorParcial>\n"
                         "</TotalizadoresParciais>\n</DadosReducaoZ>\n</Ecf>\n</Mensagem>\n")
              .arg(serie)
        + QLatin1String(kAssinaturaVazia) + QStringLiteral("</ReducaoZ>");
    // Comparing the whole text fixes the order of the elements, the padding of Tipo and Marca and
    // the line endings along with the values.
    EXPECT_EQ(xml.toStdString(), crlf(esperado).toStdString());

    // a day without fiscal sales: one CANC totaliser at zero; a reduction never stored: nothing
    reducao(db, serie, 2, 42, dia.addDays(1));
    ASSERT_TRUE(Untpafecf::MontarReducaoZ(xml, serie, 1, 42, dia.addDays(1)));
    EXPECT_TRUE(xml.contains(crlf(QStringLiteral("<TotalizadoresParciais>\n<TotalizadorParcial>\n<Nome>CANC</Nome>\n<Valor>0.00</Valor>\n"
                                                 "<ProdutosServicos/>\n</TotalizadorParcial>\n</TotalizadoresParciais>"))))
        << xml.toStdString();
    // The stored row has 3.00 in ARM_AT on this day too, so AT comes with the discount total and
    // not merely with an amount being present.
    EXPECT_FALSE(xml.contains(QStringLiteral("<Nome>AT</Nome>")));
    EXPECT_FALSE(Untpafecf::MontarReducaoZ(xml, serie, 1, 43, dia));
    // xml still held the previous day's document when the call was made, so a failed build has to
    // clear it rather than leave an old document that could be taken for the new one.
    EXPECT_TRUE(xml.isEmpty());
}

// Every writer of the store's CNPJ writes it as stored, an alphanumeric one with its letters
// (one routine for them all), for a store with a numeric and one with an alphanumeric CNPJ; a
// CNPJ that fails its check digits never reaches a document for the authority (the legal XML, the
// access key) and never turns into a numeric-looking one in a file.
TEST_F(FiscoPAF, EveryWriterGivesTheStoresCnpjAsStoredAndNoDocumentTakesOneThatFailsItsCheck)
{
    const QDate dia(2024, 3, 1);
    // One row for each place that writes the CNPJ. The functions share one shape: they return the
    // text written, or nullopt when the writer refuses. That lets a single loop apply the same
    // expectations to documents, records and file names.
    struct Escritor
    {
        const char *nome;
        bool documento; // for the authority: a failing CNPJ is refused, not written
        std::function<std::optional<QString>()> escrever; // the text written; none when refused
    };
    // The pattern takes the first Cnpj element, which is the store's. The program maker's number
    // sits in CnpjDesenvolvedor and does not match, so it cannot stand in for the store's.
    const auto xml = [dia]() -> std::optional<QString> {
        QString x;
        if (!Untpafecf::MontarEstoque(x, dia))
            return std::nullopt;
        static const QRegularExpression cnpj(QStringLiteral("<Cnpj>([^<]*)</Cnpj>"));
        return cnpj.match(x).captured(1);
    };
    const Escritor escritores[] = {
        {"the legal XML to the authority", true, xml},
        {"the NFC-e access key", true,
         [this]() -> std::optional<QString> {
             const Nfce::ChaveAcesso k = Nfce::MontarChaveAcesso({35, 2026, 7, md->sLOJ_CNPJ, 65, 1, 1234, 1, 10203041});
             // An access key starts with two digits for the state and four for year and month, so
             // the CNPJ takes the 14 characters from position 6.
             return k.ok() ? std::optional<QString>(k.chave.mid(6, 14)) : std::nullopt;
         }},
        {"the DANFE header", false,
         [this]() -> std::optional<QString> {
             const Nfce::TQfxNFCe q(MDLogs(*md), 1);
             return Nfce::TNFCeDanfe::LinhasCabecalho(q, *md).join(QLatin1Char('|'));
         }},
        {"the Tabrano store record", false,
         [dia]() -> std::optional<QString> {
             const std::optional<QStringList> l = ExportacaoTabrano::LinhasDia(1, dia, QDateTime(dia, QTime(23, 0)));
             return l ? std::optional<QString>(l->filter(QRegularExpression(QStringLiteral("^L#"))).join(QLatin1Char('|')))
                      : std::nullopt;
         }},
        {"the Tabrano file name", false, [this, dia]() -> std::optional<QString> { return ExportacaoTabrano::NomeArquivo(md->sLOJ_CNPJ, dia); }},
        {"the loyalty partner's day file name", false,
         [this, dia]() -> std::optional<QString> {
             Untdotz::detalhe::LojaVantagens l;
             if (!Untdotz::detalhe::lerLojaVantagens(*md, 1, l))
                 return std::nullopt;
             return Untdotz::GerarNomeArquivoVantagens(dia, 7, l.franquia, l.loja, l.cnpj);
         }},
        {"the signed product table", false,
         []() -> std::optional<QString> {
             QStringList l;
             if (!Untpafecf::LinhasTabelaProduto(1, l))
                 return std::nullopt;
             return l.filter(QRegularExpression(QStringLiteral("^P[129]"))).join(QLatin1Char('|'));
         }},
        {"the PAF file's U1 record", false,
         [dia]() -> std::optional<QString> {
             QStringList l;
             Untpafecf::FalhaRegistro falha;
             if (!Untpafecf::RegistroPafEcf(QStringLiteral("U1"), 1, dia, dia, 0, QString(), {}, {}, l, falha))
                 return std::nullopt;
             return l.join(QLatin1Char('|'));
         }},
        {"the Sintegra file's 10 and 90 records", false,
         [this, dia]() -> std::optional<QString> {
             Untsintegra::LojaSintegra l;
             // Only the CNPJ is filled in; the other fields keep their defaults, because the
             // number is the one thing looked for in these records.
             l.cnpj = md->sLOJ_CNPJ;
             return Untsintegra::Registro10(l, dia, dia, 1) + QLatin1Char('|')
                  + Untsintegra::Registros90(l, {}, 2).join(QLatin1Char('|'));
         }},
    };
    // cnpj is the number as stored, with punctuation; esperado is its 14 characters without it. An
    // empty esperado marks a number whose check digits are wrong.
    struct Loja
    {
        const char *nome, *cnpj, *esperado; // esperado empty: fails its check digits
    };
    // Letters count as their character code minus 48, so A is 17. For 12ABC34501DE the first
    // weighted sum is 459, remainder 8 by 11, giving 11 - 8 = 3; the second is 424, remainder 6,
    // giving 5. So 35 is right, and 36 is wrong in its last digit alone.
    const Loja lojas[] = {
        {"numeric", "12.345.678/0001-95", "12345678000195"},
        {"alphanumeric", "12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"alphanumeric failing its check", "12.ABC.345/01DE-36", ""},
        {"numeric failing its check", "12.345.678/0001-90", ""},
    };
    for (const Loja &l : lojas) {
        db.executar("UPDATE CADLOJA SET LOJ_CNPJ = :C WHERE LOJ_CODIGO = 1", {{"C", QString::fromLatin1(l.cnpj)}});
        // The number is changed in the table and in md together, since some writers are handed
        // md's copy while others receive just a store number or a date. Changing one place would
        // leave part of them on the previous store.
        md->sLOJ_CNPJ = QString::fromLatin1(l.cnpj);
        const QString esperado = QString::fromLatin1(l.esperado);
        // Matters for a failing number that contains letters. Dropping the letters of
        // 12.ABC.345/01DE-36 leaves 123450136, and that run of digits must not turn up in what a
        // writer gives. A purely numeric failing number has no such check, since its digits are
        // the number itself.
        const bool letras = QString::fromLatin1(l.cnpj).contains(QRegularExpression(QStringLiteral("[A-Z]")));
        for (const Escritor &e : escritores) {
            SCOPED_TRACE(std::string(l.nome) + " store, " + e.nome);
            const std::optional<QString> escrito = e.escrever();
            if (!esperado.isEmpty()) {
                // Stops the test here because the next check reads the optional, which must hold a
                // value.
                ASSERT_TRUE(escrito.has_value());
                EXPECT_TRUE(escrito->contains(esperado)) << escrito->toStdString();
            } else if (e.documento) {
                EXPECT_FALSE(escrito.has_value()) << "refused, never written: " << escrito.value_or(QString()).toStdString();
            } else if (letras && escrito) {
                // no numeric-looking CNPJ made of the letters' neighbours
                EXPECT_FALSE(escrito->contains(Untfuncoes::ApenasNumerosStr(QString::fromLatin1(l.cnpj)))) << escrito->toStdString();
            }
        }
    }
}

// The stock of the month before the reference; the quantity without its sign, the sign in
// SituacaoEstoque; accents kept in the program's names.
TEST_F(FiscoPAF, TheStockDocumentIsTheInitialCountOfTheMonth)
{
    // The reference is the first day of the month after the one reported: 2024-03-01 gives a
    // document from 2024-02-01 to 2024-02-29, which also covers the end of February in a leap
    // year.
    const QDate ref(2024, 3, 1);
    db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA, ITE_ST, ITE_ALIQUOTA, ITE_IAT, ITE_IPPT) "
                "VALUES (1, 5, 'PÃO DE HAMBÚRGUER', 'UN', NULL, 'F', 0, 'A', 'P')");
    db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA, ITE_ST, ITE_ALIQUOTA, ITE_IAT, ITE_IPPT) "
                "VALUES (1, 6, 'CARNE', 'KG', '2000000000061', NULL, 18, 'T', 'T')");
    // This item has a count of 4 but no row in RCADITEMESTOQUE, so it has no price, and the
    // expected document leaves it out.
    db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE) VALUES (1, 7, 'SEM PRECO', 'UN')");
    db.executar("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 5, 0.75)");
    db.executar("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 6, 32.9)");
    // Item 5 with -3.5 must come out as 3.50 and Negativo, and item 6 with 0 as 0.00 and Positivo,
    // so zero falls on the positive side. The document lists CARNE (6) before PÃO DE HAMBÚRGUER
    // (5): the order is by description, not by code.
    for (auto [i, q] : {std::pair{5, "-3.5"}, {6, "0"}, {7, "4"}})
        db.executar("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_QTDE) VALUES (1, 1, :R, :I, :Q)",
                    {{"R", ref}, {"I", i}, {"Q", QString::fromLatin1(q)}});
    QString xml;
    ASSERT_TRUE(Untpafecf::MontarEstoque(xml, ref));
    const QString esperado =
        cabecalho("Estoque", true)
        + QStringLiteral("<DadosEstoque>\n<DataReferenciaInicial>2024-02-01</DataReferenciaInicial>\n"
                         "<DataReferenciaFinal>2024-02-29</DataReferenciaFinal>\n<Produtos>\n"
                         "<Produto>\n<Descricao>CARNE</Descricao>\n<Codigo>2000000000061</Codigo>\n<CodigoTipo>GTIN</CodigoTipo>\n"
                         "<Quantidade>0.00</Quantidade>\n<Unidade>KG</Unidade>\n<ValorUnitario>32.90</ValorUnitario>\n"
                         "<SituacaoTributaria>Tributado pelo ICMS</SituacaoTributaria>\n<Aliquota>18.00</Aliquota>\n"
                         "<IsArredondado>false</IsArredondado>\n<Ippt>Terceiros</Ippt>\n<SituacaoEstoque>Positivo</SituacaoEstoque>\n</Produto>\n"
                         "<Produto>\n<Descricao>PÃO DE HAMBÚRGUER</Descricao>\n<Codigo>5</Codigo>\n<CodigoTipo>GTIN</CodigoTipo>\n"
                         "<Quantidade>3.50</Quantidade>\n<Unidade>UN</Unidade>\n<ValorUnitario>0.75</ValorUnitario>\n"
                         "<SituacaoTributaria>Substituicao tributaria</SituacaoTributaria>\n<Aliquota>0.00</Aliquota>\n"
                         "<IsArredondado>true</IsArredondado>\n<Ippt>Proprio</Ippt>\n<SituacaoEstoque>Negativo</SituacaoEstoque>\n</Produto>\n"
                         "</Produtos>\n</DadosEstoque>\n</Mensagem>\n")
        + QLatin1String(kAssinaturaVazia) + QStringLiteral("</Estoque>");
    // The two products take opposite settings, so each mapping is seen both ways: ITE_ST 'F' is
    // tax substitution and an empty one with 18 is taxed by ICMS; ITE_IAT 'A' is rounded and 'T'
    // is not; ITE_IPPT 'P' is own production and 'T' is third-party.
    EXPECT_EQ(xml.toStdString(), crlf(esperado).toStdString());
    // a month without counts: an empty product list
    ASSERT_TRUE(Untpafecf::MontarEstoque(xml, ref.addMonths(1)));
    EXPECT_TRUE(xml.contains(crlf(QStringLiteral("<DataReferenciaFinal>2024-03-31</DataReferenciaFinal>\n<Produtos/>\n"))))
        << xml.toStdString();
}

TEST(RetornoPAF, TheAnswerIsReadWithoutEverFailing)
{
    using Untpafecf::TRetornoPAF;
    // versao and codigo are doubles compared for equality, which is exact for the small whole
    // numbers used here. erro marks an answer that could not be read, which is different from a
    // readable one with no usable code.
    struct Caso { const char *xml; double versao, codigo; const char *mensagem, *recibo; bool erro; };
    // Missing or unreadable parts become zero or empty without an error: no Versao gives 0, no
    // Codigo gives 0, and "2,5" with its comma gives 0 as well. Text that is not XML, or is cut
    // off, sets the error. The receipt " 77 " loses its spaces.
    const std::vector<Caso> casos = {
        {"<ReducaoZResposta Versao=\"1.0\"><Codigo>2</Codigo><Mensagem>ok</Mensagem><Recibo> 77 </Recibo></ReducaoZResposta>", 1, 2, "ok", "77", false},
        {"<EstoqueResposta><Codigo>9</Codigo><Mensagem>rejeitado</Mensagem></EstoqueResposta>", 0, 9, "rejeitado", "", false},
        {"<EstoqueResposta Versao=\"1.0\"><Mensagem>sem código</Mensagem></EstoqueResposta>", 1, 0, "sem código", "", false},
        // "ReducaoZResposta" anywhere makes it read as a Z answer
        {"<EstoqueResposta><Codigo>2</Codigo><Mensagem>ReducaoZResposta</Mensagem></EstoqueResposta>", 0, 0, "", "", true},
        {"<ReducaoZResposta><Codigo>2,5</Codigo></ReducaoZResposta>", 0, 0, "", "", false},
        {"isto não é XML", 0, 0, "", "", true},
        {"<ReducaoZResposta><Codigo>2</Codigo>", 0, 0, "", "", true},
    };
    for (const Caso &c : casos) {
        const TRetornoPAF r = TRetornoPAF::MontarRetorno(QString::fromUtf8(c.xml));
        EXPECT_EQ(r.versao, c.versao) << c.xml;
        EXPECT_EQ(r.codigo, c.codigo) << c.xml;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.xml;
        EXPECT_EQ(r.recibo, QString::fromUtf8(c.recibo)) << c.xml;
        EXPECT_EQ(r.erroGeracao, c.erro) << c.xml;
        // The raw answer is kept in every case, including those that could not be read.
        EXPECT_EQ(r.XML, QString::fromUtf8(c.xml));
    }
}

// The reception service's answer, or the document it carries, declaring a type whose 4,000-character
// entity is referenced over and over: an invalid answer, refused before anything is expanded.
TEST(RetornoPAF, AnAnswerDeclaringADocumentTypeIsInvalid)
{
    QByteArray corpo = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'Z') + "\">]>"
                       "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><EnviarResponse>"
                       "<EnviarResult>";
    // Each reference takes three bytes and stands for 4,000 characters, so filling up to 64 KB
    // gives about twenty thousand of them, some eighty million characters if they were expanded.
    // The answer itself stays small, so its size on arrival gives no warning.
    while (corpo.size() < 64 * 1024)
        corpo += "&e;";
    corpo += "</EnviarResult></EnviarResponse></soap12:Body></soap12:Envelope>";
    QString resultado, erro;
    EXPECT_FALSE(Untpafecf::RecepcaoSoap::LerResultado(corpo, QStringLiteral("Enviar"), resultado, erro));
    EXPECT_TRUE(resultado.isEmpty());
    EXPECT_TRUE(erro.startsWith(QStringLiteral("resposta inválida: documento com declaração de tipo"))) << erro.toStdString();

    const Untpafecf::TRetornoPAF r = Untpafecf::TRetornoPAF::MontarRetorno(
        QStringLiteral("<!DOCTYPE r [<!ENTITY e \"%1\">]><ReducaoZResposta><Codigo>2</Codigo><Mensagem>&e;&e;&e;</Mensagem>"
                       "<Recibo>77</Recibo></ReducaoZResposta>")
            .arg(QString(4000, QLatin1Char('Z'))));
    // With just three references the expanded text would be small, so what is refused is the
    // declaration and not the size. The code 2 and receipt 77 that follow must not be taken as an
    // acceptance.
    EXPECT_TRUE(r.erroGeracao);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_TRUE(r.recibo.isEmpty());
}

// Every pending reduction goes, the refused one stops the run and goes again on the next; each
// document kept with its receipt and signed as the authority checks it; the month's stock too.
TEST_F(FiscoPAF, EveryPendingReductionAndTheMonthsStockReachTheServiceOnceEach)
{
    const QDate dia(2026, 3, 9);
    // Counter 40 is already sent, which makes 41 the next in line. Without an unbroken sequence
    // the run would stop on a missing reduction before reaching the service.
    reducao(db, serie, 1, 40, dia.addDays(-1), "S");
    reducao(db, serie, 2, 41, dia);
    reducao(db, serie, 3, 42, dia.addDays(1));
    fisco.proxima("recusar", QStringLiteral("Assinatura inválida"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
    prompter->permitirMensagem(QString());
    prompter->esperarMensagem(QStringLiteral("Redução Z do dia 09/03/2026 retornou erro: Assinatura inválida"));
    prompter->esperarMensagemContendo(QStringLiteral("HÁ 2 ARQUIVO(S) COM INFORMAÇÕA(ES) DA REDUÇÃO Z"));
    EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(false));
    // The one marked is still 40. 42 was not tried after 41 was refused, which is why the warning
    // speaks of two files.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_PAFENVIADO = 'S'"), 1);
    // PAFENVIOFISCO holds the record of a sending whose outcome is unknown. A refusal is an
    // answer, so nothing may be left there, and the next run sends 41 without asking.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PAFENVIOFISCO"), 0);

    prompter->esperarMensagem(QStringLiteral("Arquivo com Informações da Redução Z do PAF-ECF transmitido com sucesso. Movimento do dia 09/03/2026."));
    prompter->esperarMensagem(QStringLiteral("Arquivo com Informações da Redução Z do PAF-ECF transmitido com sucesso. Movimento do dia 10/03/2026."));
    EXPECT_TRUE(Untpafecf::EnviarArquivoReducaoZ(false));
    // The log fixes the whole conversation: a validation comes before each sending, 41 goes again
    // after its refusal, and 42 follows once 41 has its receipt.
    EXPECT_EQ(fisco.registro(), (QStringList{QStringLiteral("Validar ReducaoZ %1 41").arg(serie), QStringLiteral("Enviar ReducaoZ %1 41 recusado").arg(serie),
                                             QStringLiteral("Validar ReducaoZ %1 41").arg(serie), QStringLiteral("Enviar ReducaoZ %1 41 recibo 1").arg(serie),
                                             QStringLiteral("Validar ReducaoZ %1 42").arg(serie), QStringLiteral("Enviar ReducaoZ %1 42 recibo 2").arg(serie)}));
    // Counter 40 is marked sent too but has no receipt, so the filter on receipts leaves it out
    // and two remain.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_PAFENVIADO = 'S' AND ARM_PAFDATAENVIO = CURRENT_DATE AND ARM_PAFRECIBO IN ('1', '2')"), 2);
    // each document kept with its receipt (the refused 41 and the one received appended when both
    // fell in one second), and what the service received signed as it checks it
    const QStringList docs = arquivos(md->gs_PathArqRedZ, QStringLiteral("ReducaoZ_%1_4*.xml").arg(serie));
    EXPECT_EQ(docs.filter(QStringLiteral("_RECIBO.xml")).size(), 2) << docs.join('\n').toStdString();
    // The file pattern would also match counter 40. Every file must belong to 41 or 42, which
    // shows that the reduction already sent produced no document.
    EXPECT_EQ(docs.filter(QStringLiteral("_41_")).size() + docs.filter(QStringLiteral("_42_")).size(), docs.size());
    for (const QString &d : docs.filter(QStringLiteral("_RECIBO.xml")))
        EXPECT_TRUE(lerArquivo(d).contains(QStringLiteral("<Codigo>2</Codigo>"))) << d.toStdString();
    // These are the copies the service received, so the check covers the trip through the SOAP
    // message as well as the signing: a change to the content on the way would break the
    // signature.
    for (const char *recebido : {"recebido-1.xml", "recebido-2.xml"})
        EXPECT_TRUE(assinado(QDir(fisco.pasta).filePath(QLatin1String(recebido)))) << recebido;
    prompter->esperarMensagem(QStringLiteral("Não há Reduções Z pendente de envio."));
    // Having nothing to send is reported to the operator and still counts as success.
    EXPECT_TRUE(Untpafecf::EnviarArquivoReducaoZ(false));

    // the month's stock
    db.executar("INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFENVIADO, CTI_PAFDATAGERACAO) "
                "VALUES (1, '2026-03-01', 1, 'N', '2026-03-01')");
    prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Estoque Mensal..."));
    prompter->esperarMensagem(QStringLiteral("Arquivo com Informações do Estoque Mensal do Estabelecimento transmitido com sucesso."));
    EXPECT_TRUE(Untpafecf::EnviarArquivoEstoque(false));
    // The row's reference, 2026-03-01, reaches the service as the month before, 2026-02-01. The
    // receipt is 3 because the service goes on numbering after the two reductions.
    EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar Estoque 2026-02-01 recibo 3")), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM EXPESTCONTAGEMINICIAL WHERE CTI_PAFENVIADO = 'S' AND CTI_PAFRECIBO = '3'"), 1);
    // The local file is named after the reference month, 03/2026, and not after the month reported
    // inside it. Two files are expected: the document and its receipt.
    const QStringList estoque = arquivos(md->gs_PathArqEstoque, QStringLiteral("Estoque_032026_*.xml"));
    ASSERT_EQ(estoque.size(), 2);
    // Which of the two names sorts first is not relied on. The one that does not end in
    // _RECIBO.xml is the signed document.
    EXPECT_TRUE(assinado(estoque.first().endsWith(QLatin1String("_RECIBO.xml")) ? estoque.last() : estoque.first()));
    EXPECT_TRUE(assinado(QDir(fisco.pasta).filePath(QStringLiteral("recebido-3.xml"))));
}

// No server: nothing reached it, nothing is marked, no intent is left. A lost answer: the service
// may hold the document; the next run asks and sends again only on the operator's word.
TEST_F(FiscoPAF, ALostAnswerIsNeverSentAgainWithoutTheOperator)
{
    reducao(db, serie, 1, 41, QDate(2026, 3, 9));
    prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
    prompter->permitirMensagem(QString());
    // Nothing is expected to listen on port 1, so the connection is refused and the document
    // cannot have reached anyone. This is the case in which the program may forget the attempt.
    configurar("CFG_URLTRANSMISSAOARQUIVOSPAF", QStringLiteral("http://127.0.0.1:1/Recepcao.asmx"));
    prompter->esperarMensagem(QStringLiteral("Erro no webService."));
    prompter->esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
    EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(false));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PAFENVIOFISCO"), 0);

    configurar("CFG_URLTRANSMISSAOARQUIVOSPAF", fisco.url());
    // Here the service takes the document and its answer never comes back. The operator sees the
    // same message as with no server, so the difference has to be kept in the database.
    fisco.proxima("perder");
    prompter->esperarMensagem(QStringLiteral("Erro no webService."));
    prompter->esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
    EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(false));
    EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar")), 1);
    // The sending stays recorded with 'P' while the reduction itself is still unmarked. That pair
    // is what makes the next run ask instead of sending.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PAFENVIOFISCO WHERE PEF_SITUACAO = 'P'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_PAFENVIADO = 'S'"), 0);

    // The moment of the earlier sending is matched loosely because it changes from run to run; the
    // rest of the question is compared word for word.
    const QRegularExpression pergunta(QStringLiteral("^O arquivo da Redução Z do dia 09/03/2026 foi enviado ao fisco em .* e a resposta não chegou; "
                                                     "o fisco pode já tê-lo recebido. Enviar novamente\\?$"));
    prompter->responder(false);
    prompter->esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
    // A quiet run still asks, since sending again could deliver the document twice. Declining
    // leaves the reduction pending and the service's count at 1.
    EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(true));
    ASSERT_EQ(prompter->perguntas.size(), 1);
    EXPECT_TRUE(pergunta.match(prompter->perguntas.last()).hasMatch()) << prompter->perguntas.last().toStdString();
    EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar")), 1);

    prompter->responder(true);
    prompter->esperarMensagemContendo(QStringLiteral("transmitido com sucesso"));
    EXPECT_TRUE(Untpafecf::EnviarArquivoReducaoZ(true));
    // The second sending happens after the operator agrees, and the record passes to 'R' once its
    // answer has been kept.
    EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar")), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PAFENVIOFISCO WHERE PEF_SITUACAO = 'R'"), 1);
}

// A document the validation rejects (code 9) is never handed to Enviar; the next run sends it.
TEST_F(FiscoPAF, ADocumentRejectedByTheValidationIsNotSent)
{
    reducao(db, serie, 1, 41, QDate(2026, 3, 9));
    fisco.proxima("rejeitar", QStringLiteral("Arquivo inválido"));
    prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
    prompter->permitirMensagem(QString());
    prompter->esperarMensagem(QStringLiteral("Redução Z do dia 09/03/2026 retornou erro: Arquivo inválido"));
    prompter->esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
    EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(false));
    // The log must consist of the validation line and nothing else. As the document was never
    // sent, no record of a sending is left and the next run goes ahead without a question.
    EXPECT_EQ(fisco.registro(), QStringList{QStringLiteral("Validar ReducaoZ %1 41").arg(serie)});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PAFENVIOFISCO"), 0);
    prompter->esperarMensagemContendo(QStringLiteral("transmitido com sucesso"));
    EXPECT_TRUE(Untpafecf::EnviarArquivoReducaoZ(false));
    EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar ReducaoZ")), 1);
}

// A gap is seen by comparing the counter of the last sent reduction with the first pending one.
// After 40, a pending 42 means that 41 is missing and the run stops; 41 follows on and goes. With
// nothing sent before there is no counter to compare with, so 42 goes too.
TEST_F(FiscoPAF, AReductionNeverCapturedBeforeThePendingOnesStopsTheRun)
{
    struct Caso { int enviado; int pendente; bool lacuna; };
    for (const Caso &c : {Caso{40, 42, true}, Caso{40, 41, false}, Caso{0, 42, false}}) {
        db.executar("DELETE FROM ARQMAGM");
        if (c.enviado)
            reducao(db, serie, 1, c.enviado, QDate(2026, 3, 8), "S");
        reducao(db, serie, 2, c.pendente, QDate(2026, 3, 9));
        configurar("CFG_URLTRANSMISSAOARQUIVOSPAF", QString()); // marked without transmission when it runs
        prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
        prompter->permitirMensagem(QString());
        if (c.lacuna) {
            prompter->esperarMensagem(QStringLiteral("Existe Redução Z não capturada, favor lançar antes de enviar os arquivos da Redução Z."));
            prompter->esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
        }
        EXPECT_EQ(Untpafecf::EnviarArquivoReducaoZ(false), !c.lacuna) << c.enviado << " " << c.pendente;
        // Rows marked sent without receipt or date: the earlier one stored as sent, plus the
        // pending one when the run was allowed. The three cases give 1 + 0, 1 + 1 and 0 + 1.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_PAFENVIADO = 'S' AND ARM_PAFRECIBO IS NULL AND ARM_PAFDATAENVIO IS NULL"),
                  (c.enviado ? 1 : 0) + (c.lacuna ? 0 : 1))
            << c.enviado << " " << c.pendente;
    }
    EXPECT_TRUE(fisco.registro().isEmpty());
    // without an address the quiet run after a Z reduction marks it too
    reducao(db, serie, 3, 43, QDate(2026, 3, 10));
    EXPECT_TRUE(Untpafecf::EnviarArquivoReducaoZ(true));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ARQMAGM WHERE ARM_CRZ = 43 AND ARM_PAFENVIADO = 'S'"), 1);
    EXPECT_TRUE(fisco.registro().isEmpty());
}

// The pending count is what the sending would send: every reduction of the terminal's printers not
// sent, a broken printer's too, and none of another terminal's printer; a terminal issuing NFC-e
// in an NFC-e store counts none.
TEST_F(FiscoPAF, ThePendingReductionsAreThoseTheSendingWouldSend)
{
    db.executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 4, 'Caixa 4')");
    // Terminal 3, the one under test, gets a second printer, and terminal 4 gets one of its own.
    // Of the five reductions stored below three count: 41, the broken printer's 42, and 7 from the
    // second printer. 40 was already sent and 8 belongs to the other terminal.
    for (auto [outra, pdv] : {std::pair{"SEGUNDAIMPRESSORA03", 3}, std::pair{"IMPRESSORADOCAIXA04", 4}})
        db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_VERSAOSB) "
                    "VALUES (1, :S, :P, 2, 2, '010101')",
                    {{"S", QString::fromLatin1(outra)}, {"P", pdv}});
    reducao(db, serie, 1, 41, QDate(2026, 3, 9));
    reducao(db, serie, 2, 42, QDate(2026, 3, 10));
    db.executar("UPDATE ARQMAGM SET ARM_ECFQUEBRADO = 'S' WHERE ARM_CRZ = 42");
    reducao(db, serie, 3, 40, QDate(2026, 3, 8), "S");
    reducao(db, QStringLiteral("SEGUNDAIMPRESSORA03"), 4, 7, QDate(2026, 3, 9)); // this terminal's second printer
    reducao(db, QStringLiteral("IMPRESSORADOCAIXA04"), 5, 8, QDate(2026, 3, 9)); // another terminal's printer
    struct Caso { bool nfce; int quantidade; bool textoVazio; };
    for (const Caso &c : {Caso{false, 3, false}, Caso{true, 0, true}}) {
        // Both switches are set together, since the exemption needs a terminal that issues NFC-e
        // in a store that works with it.
        md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = c.nfce;
        // Starting at -1 makes a call that leaves the count untouched fail the check, even where 0
        // is expected.
        int n = -1;
        QString texto;
        const bool bloqueia = Untpafecf::ReducaoZPendenteEnvio(n, texto);
        if (c.nfce) {
            EXPECT_FALSE(bloqueia);
        }
        EXPECT_EQ(n, c.quantidade) << c.nfce;
        EXPECT_EQ(texto.isEmpty(), c.textoVazio) << c.nfce;
    }
    md->gb_PDVTrabNotaFiscCons = md->gb_NFCSAT = false;
}

// Without the service's address a quiet run (at a cash opening) marks each pending month, as the
// fiscal menu's command does; nothing reaches the service.
TEST_F(FiscoPAF, WithoutTheServicesAddressAQuietRunMarksTheStockMonths)
{
    configurar("CFG_URLTRANSMISSAOARQUIVOSPAF", QString());
    db.executar("INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFENVIADO, CTI_PAFDATAGERACAO) "
                "VALUES (1, '2026-03-01', 1, 'N', '2026-03-01')");
    prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Estoque Mensal..."));
    prompter->permitirMensagem(QString());
    EXPECT_TRUE(Untpafecf::EnviarArquivoEstoque(true));
    // The missing receipt is what tells a month marked without transmission from one the service
    // accepted.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM EXPESTCONTAGEMINICIAL WHERE CTI_PAFENVIADO = 'S' AND CTI_PAFRECIBO IS NULL"), 1);
    EXPECT_TRUE(fisco.registro().isEmpty());
}

// An empty table gives false and a count of 0. A file made 9 days before the cash date gives the
// plain warning, and one made 12 days before adds the advice to contact the supplier. The test on
// the next cash day shows that exactly ten days already gives the longer text.
TEST_F(FiscoPAF, TheStockWarningGrowsAfterTenDays)
{
    int n = 0;
    QString texto;
    EXPECT_FALSE(Untpafecf::ArqEstoquePendenteEnvio(n, texto));
    EXPECT_EQ(n, 0);
    const QString base = QStringLiteral("HÁ UM ARQUIVO COM INFORMAÇÕES DO ESTOQUE MENSAL DO ESTABELECIMENTO PENDENTE DE TRANSMISSÃO AO FISCO. O "
                                        "CONTRIBUINTE PODE TRANSMITIR O ARQUIVO PELO MENU FISCAL POR MEIO DO COMANDO ‘Envio ao FISCO-ESTOQUE’.");
    for (auto [dias, longo] : {std::pair{9, false}, {12, true}}) {
        db.executar("DELETE FROM EXPESTCONTAGEMINICIAL");
        db.executar("INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFENVIADO, CTI_PAFDATAGERACAO) "
                    "VALUES (1, '2026-03-01', 1, 'N', :G)",
                    {{"G", md->dCAI_DATA.addDays(-dias)}});
        EXPECT_TRUE(Untpafecf::ArqEstoquePendenteEnvio(n, texto));
        EXPECT_EQ(n, 1);
        EXPECT_EQ(texto, longo ? base + QStringLiteral(" VERIFIQUE COM O FORNECEDOR DO PROGRAMA A SOLUÇÃO DA PENDÊNCIA.") : base) << dias;
    }
}

// With no cash day open, the date the next one would take: the server's date, or the day after the
// latest cash day while that one is ahead of it; an open day gives its own. The stock warning
// counts its days up to that date.
TEST_F(FiscoPAF, WithNoCashDayOpenTheNextCashDayIsTheServersDateOrTheDayAfterTheLatest)
{
    // The date comes from the database server and not from this machine's clock, because it is the
    // server's date that the result is measured against.
    const auto servidor = [&] { return MDDatabase(*md).DataHoraServidor().date(); };
    const QDate hoje = servidor();
    struct Caso {
        const char *nome;
        int aberto;              // days from today of the open day; 0: none open
        std::vector<int> dias;   // the store's cash days, in days from today
        int esperado;            // days from today
    };
    // An open day wins even over a later one, so 7 beats 30. With none open, a latest day 5 ahead
    // gives 6, while a latest day equal to the server's date gives that same date and not the day
    // after.
    const std::vector<Caso> casos{
        {"a day open", 7, {30}, 7},
        {"no cash day yet", 0, {}, 0},
        {"the latest day behind the server's", 0, {-3, -1}, 0},
        {"the latest day is the server's", 0, {0}, 0},
        {"the latest day ahead of the server's", 0, {-1, 5}, 6},
    };
    const QString longo = QStringLiteral(" VERIFIQUE COM O FORNECEDOR DO PROGRAMA A SOLUÇÃO DA PENDÊNCIA.");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db.executar("DELETE FROM CAIXASITUACAO");
        for (int d : c.dias)
            db.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')", {{"D", hoje.addDays(d)}});
        // A null date is how md says that no cash day is open.
        md->dCAI_DATA = c.aberto ? hoje.addDays(c.aberto) : QDate();
        const QDate obtido = Untfuncoes::DataProximoCaixa(*md);
        const QDate depois = servidor(); // the server's day may have turned meanwhile
        // The second date is accepted just for cases with no day open, because an open day gives
        // its own date and cannot move when midnight passes during the test.
        EXPECT_TRUE(obtido == hoje.addDays(c.esperado) || (!c.aberto && obtido == depois.addDays(c.esperado)))
            << obtido.toString(Qt::ISODate).toStdString();
        // A stock file made ten days before that date: the warning says the pending is old.
        db.executar("DELETE FROM EXPESTCONTAGEMINICIAL");
        db.executar("INSERT INTO EXPESTCONTAGEMINICIAL (LOJ_CODIGO, CTI_REFERENCIA, DPE_CODIGO, CTI_PAFENVIADO, CTI_PAFDATAGERACAO) "
                    "VALUES (1, '2026-03-01', 1, 'N', :G)",
                    {{"G", obtido.addDays(-10)}});
        // Ten days is the boundary of the warning, so a result one day too early would lose the
        // longer ending and show up here as well.
        int n = 0;
        QString texto;
        EXPECT_TRUE(Untpafecf::ArqEstoquePendenteEnvio(n, texto));
        EXPECT_TRUE(texto.endsWith(longo)) << texto.toStdString();
    }
}

// ---- across processes ----

// The child that sends and dies once the service took the document, before its answer is kept.
class FilhoFisco : public FiscoPAF
{
public:
    // Runs as a test body with FiscoPAF's SetUp before it, so the child has a store of its own but
    // talks to its parent's service, whose port is in the environment.
    void TestBody() override
    {
        reducao(db, serie, 1, 41, QDate(2026, 3, 9));
        // The parent reads these three lines from the output to find what this process leaves
        // behind. They must be flushed now, since a killed process loses whatever is still in its
        // buffer.
        std::printf("BANCO=%s\nPASTA=%s\nSERIE=%s\n", qPrintable(db.lojaPath()), qPrintable(pasta.path()), qPrintable(serie));
        std::fflush(stdout);
        // The folder has to outlive this process, because the second child works in it. The parent
        // removes it at the end.
        pasta.setAutoRemove(false);
        prompter->permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
        // The point of death must be set before the sending starts. The line after the sending is
        // reached only if the process survived, which is a failure of the test.
        QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoFilho));
        (void)Untpafecf::EnviarArquivoReducaoZ(true);
        ADD_FAILURE() << "not killed";
    }
};

// The next run on that database: asked, the operator declines; nothing goes out again.
class FilhoReenvio : public ::testing::Test
{
public:
    // Does not use the fixture, whose SetUp would prepare a new store. It opens the database the
    // first child left, and the service's address comes from the settings stored there, so a
    // sending would reach the parent's service and be counted.
    void TestBody() override
    {
        ScriptedPrompter prompter;
        auto md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kBancoFilho);
        md->abrirConexao(p);
        const QString pasta = qEnvironmentVariable(kPastaFilho);
        TerminalTeste::identificar(*md, pasta);
        ASSERT_TRUE(md->CarregarConfigGeral());
        // These values are not taken from the database, so they are set by hand to match what the
        // first child used. With another serial the pending reduction would belong to a different
        // printer.
        md->sNumeroSerieECF = qEnvironmentVariable(kSerieFilho);
        md->sPathExecApli = pasta + QLatin1Char('/');
        md->gs_PathArqRedZ = pasta + QStringLiteral("/Fisco/ReducaoZ/");
        FiscoPAF::identidade(*md);
        prompter.permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Redução Z..."));
        prompter.permitirMensagem(QString());
        prompter.responder(false);
        prompter.esperarMensagemContendo(QStringLiteral("HÁ 1 ARQUIVO(S)"));
        EXPECT_FALSE(Untpafecf::EnviarArquivoReducaoZ(true));
        // value(0) gives an empty text when no question was asked, so the check fails cleanly
        // instead of reading past the end of the list.
        EXPECT_TRUE(prompter.perguntas.value(0).contains(QStringLiteral("a resposta não chegou")));
        md.reset();
        TMDCore::makeCurrent(nullptr);
    }
};

// The constant exists for the work its initialiser does: it runs before main, early enough for the
// test to be registered. Both children use the same name, so the parent runs the same filter each
// time and chooses between them by the phase.
const bool registradoFilhoFisco = [] {
    if (qEnvironmentVariable(kFase) == QLatin1String("enviar"))
        ::testing::RegisterTest("FilhoFisco", "Executar", nullptr, nullptr, __FILE__, __LINE__, []() -> ::testing::Test * { return new FilhoFisco; });
    else if (qEnvironmentVariable(kFase) == QLatin1String("reenviar"))
        ::testing::RegisterTest("FilhoFisco", "Executar", nullptr, nullptr, __FILE__, __LINE__, []() -> ::testing::Test * { return new FilhoReenvio; });
    return true;
}();

// For each point of death a first child is killed in the middle of a sending and a second one
// starts on the same database. The service outlives them both, so its log is the evidence of what
// was really sent, whatever the database says.
TEST(QuedaFisco, AProcessKilledAfterTheServiceTookTheDocumentNeverSendsItAgainOnItsOwn)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir trabalho;
    Fisco fisco;
    ASSERT_TRUE(fisco.iniciar(trabalho.filePath(QStringLiteral("sim"))));
    for (const char *ponto : {"fisco.intencao", "fisco.resposta"}) {
        SCOPED_TRACE(ponto);
        // The log grows across both rounds of the loop, so requests are counted from this mark.
        const int antes = fisco.pedidos(QStringLiteral("Enviar"));
        QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("FilhoFisco.Executar"), QDir::tempPath(),
                                                             {{QString::fromLatin1(kFase), QStringLiteral("enviar")},
                                                              {QString::fromLatin1(kPontoFilho), QString::fromLatin1(ponto)},
                                                              {QString::fromLatin1(kPortaFilho), fisco.porta}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        // The dot does not match a line break, so the capture ends with its line: "SERIE=ABC"
        // gives "ABC". A key that is absent gives an empty text.
        const auto valor = [&](const char *chave) {
            const QRegularExpressionMatch m = QRegularExpression(QLatin1String(chave) + QStringLiteral("=(.*)")).match(QString::fromUtf8(r.saida));
            return m.captured(1).trimmed();
        };
        const QString banco = valor("BANCO"), pasta = valor("PASTA"), serie = valor("SERIE");
        ASSERT_FALSE(banco.isEmpty()) << r.saida.toStdString();
        const int enviados = fisco.pedidos(QStringLiteral("Enviar")) - antes;
        // Killed at fisco.intencao, the process had not yet sent anything, so the count is 0; at
        // fisco.resposta the service already has the document, so it is 1. The database looks
        // alike in both cases, which is why the second child must ask in both.
        EXPECT_EQ(enviados, QLatin1String(ponto) == QLatin1String("fisco.resposta") ? 1 : 0);

        r = QuedaProcesso::executar(QStringLiteral("FilhoFisco.Executar"), pasta,
                                    {{QString::fromLatin1(kFase), QStringLiteral("reenviar")},
                                     {QString::fromLatin1(kBancoFilho), banco},
                                     {QString::fromLatin1(kPastaFilho), pasta},
                                     {QString::fromLatin1(kSerieFilho), serie}});
        ASSERT_FALSE(r.morreu);
        // The exit code carries the verdict of the checks made inside the second child, which this
        // process cannot see by itself.
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(fisco.pedidos(QStringLiteral("Enviar")) - antes, enviados) << "nothing sent again without the operator";
        // The parent cleans up because the first child could not: it had switched off the
        // automatic removal and was killed before its own teardown.
        QDir(pasta).removeRecursively();
        QFile::remove(banco);
    }
}

} // namespace
