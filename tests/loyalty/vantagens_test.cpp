// The Vantagens day file on a real store database: its XML byte for byte with its enciphered
// archive copy, the sales that take part, the sending by FTP into the folder the address names,
// and the day close of a day without participants.
#include "FidelidadeTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "loyalty/Untdotz.h"
#include "support/ServidorFTPTeste.h"

#include <QDir>
#include <QProcess>
#include <QFile>

namespace {

// A file that cannot be opened gives "<ausente>", which fails the checks made here and shows up as
// that word in a failed comparison. An empty file gives empty bytes, so the two cases stay apart.
QByteArray lerVantagens(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Quantities go through this as well as money, so 0.5 or 1.25 units are bound as Currency and not
// as a double.
Currency valorV(double v) { return Currency::fromDouble(v); }

// Must agree with the partner, store row and day of the fixture: partner 77, the day 2026-05-14,
// the store codes '12' and '345' padded to four digits, and the CNPJ reduced to its digits.
// Changing one of those in SetUp means changing this name too.
const QString kArquivo = QStringLiteral("Bonificacao_77_20260514_0012_0345_12345678000195.XML");

// An HTTP proxy that tunnels what it is asked to (CONNECT), writing one line per tunnel: the
// target and the account it was given ("-" without one).
const char *kProxy = R"(
import base64, socket, sys, threading
srv = socket.socket(); srv.bind(('127.0.0.1', 0)); srv.listen(16)
print(srv.getsockname()[1], flush=True)
log = open(sys.argv[1], 'a')
def pipe(a, b):
    try:
        while True:
            d = a.recv(65536)
            if not d: break
            b.sendall(d)
    except OSError: pass
    try: b.shutdown(socket.SHUT_WR)
    except OSError: pass
def handle(c):
    h = b''
    while b'\r\n\r\n' not in h:
        d = c.recv(4096)
        if not d: return
        h += d
    head, rest = h.split(b'\r\n\r\n', 1)
    lines = head.decode().split('\r\n')
    metodo, alvo = lines[0].split(' ')[:2]
    conta = [base64.b64decode(l.split()[-1]).decode() for l in lines if l.lower().startswith('proxy-authorization:')]
    log.write(metodo + ' ' + alvo + ' ' + (conta[0] if conta else '-') + '\n'); log.flush()
    host, porta = alvo.rsplit(':', 1)
    u = socket.create_connection((host, int(porta)))
    c.sendall(b'HTTP/1.1 200 Connection established\r\n\r\n')
    if rest: u.sendall(rest)
    threading.Thread(target=pipe, args=(u, c), daemon=True).start()
    pipe(c, u)
while True:
    c, _ = srv.accept()
    threading.Thread(target=handle, args=(c,), daemon=True).start()
)";

} // namespace

// Leaves store 1 with one closed day, Dia, not yet exported, and no sales of its own. A test adds
// products, sales and items with the helpers, and a test that sends also inserts its CONFIGDOTZ
// row, before calling Untdotz.
class VantagensTeste : public FidelidadeTeste
{
protected:
    // The pending day generated with its message, and the sending's window with its steps.
    void permitirJanelaEnvio()
    {
        // The generation message is expected, while the window's steps are merely permitted, so
        // the same helper serves both the sendings that succeed and the one that fails.
        prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
        for (const QString &t : {QStringLiteral("Conectando com o servidor de destino dos dados..."), QStringLiteral("Enviando o arquivo\r") + kArquivo,
                                 QStringLiteral("Processo finalizado."), QStringLiteral("Desconectando...")})
            prompter.permitirMensagem(t);
    }
    void SetUp() override
    {
        // The base set-up runs first, so the paths, settings and rows below are laid over whatever
        // it prepares.
        FidelidadeTeste::SetUp();
        // The trailing slash matters: the tests append the file name directly to these paths.
        // Temp/ receives the plain XML waiting to be sent, its parent the enciphered archive copy
        // under the same name.
        md.sPathFidelidade = pasta.filePath(QStringLiteral("Fidelidade")) + QLatin1Char('/');
        md.sPathFidelidadeTemp = md.sPathFidelidade + QStringLiteral("Temp/");
        definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("2"));
        definirConfig(QStringLiteral("CFG_DOTZPARCEIRO"), QStringLiteral("77"));
        // The codes are stored unpadded and the CNPJ with its punctuation, so the tests also prove
        // the padding and the stripping done on the way to the file name and the XML.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_CODFRSITE, LOJ_CODLJSITE, LOJ_CNPJ) "
                                "VALUES (1, 'LOJA DEMO', '12', '345', '12.345.678/0001-95') MATCHING (LOJ_CODIGO)"));
        // CAI_DOTZEXPORTADO 'N' is what makes the day pending. The day close is called without a
        // date, so this row is where it has to find the day; a successful close turns the flag to
        // 'S'.
        executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_DOTZEXPORTADO) VALUES (1, :D, 'N', 'N')"),
                 {{"D", Dia}});
    }
    // This description is the fallback name of an item: it is written when the sale's item carries
    // none of its own.
    void produto(int codigo, const QString &descricao)
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                                "VALUES (1, :P, :D, 'UN', 1, 'S')"),
                 {{"P", codigo}, {"D", descricao}});
    }
    // Inserts the sale's header without items. A null cpf is stored as SQL NULL, the case of a
    // consumer who gave no document; an empty but non-null string would be bound as text. The
    // gross value and the total are separate because the file reports the first and derives the
    // freight from the two.
    void vendaCpf(int controle, double bruto, double total, const QString &cpf, const QString &situacao = QStringLiteral("F"))
    {
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL, "
                                "VEN_CPFCNPJ, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :D, :V, :S, :B, :T, :CPF, 1, 1)"),
                 {{"D", Dia}, {"V", controle}, {"S", situacao}, {"B", valorV(bruto)}, {"T", valorV(total)},
                  {"CPF", cpf.isNull() ? SqlValue() : SqlValue(cpf)}});
    }
    // n is the item's line number within the sale. An empty description, null or not, is stored as
    // NULL, so the name has to come from the product; cancelado 'S' keeps the row in the sale but
    // out of the file.
    void item(int controle, int n, int produto, double qtde, double unit, const QString &descricao = {},
              const QString &cancelado = QStringLiteral("N"))
    {
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PRO_DESCRICAO, "
                                "VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, :D, :V, :N, :P, :DS, :Q, :U, :C)"),
                 {{"D", Dia}, {"V", controle}, {"N", n}, {"P", produto}, {"DS", descricao.isEmpty() ? SqlValue() : SqlValue(descricao)},
                  {"Q", valorV(qtde)}, {"U", valorV(unit)}, {"C", cancelado}});
    }
    // Reads the flag from the database at each call, so it shows what the code under test really
    // stored for the day.
    QString exportado()
    {
        return ler(QStringLiteral("SELECT CAI_DOTZEXPORTADO FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"), {{"D", Dia}})
            .asString();
    }
    // The text fields of CONFIGDOTZ are stored enciphered under the basic key, so the rows
    // inserted here must be too; the ports go in as plain numbers.
    static QString cifrado(const QString &t) { return Untfuncoes::Criptografar(t, U_cipher::chaveBasica()); }
};

TEST(Vantagens, TheFileNameCarriesThePartnerTheDateAndTheStoreAtTheHeadOffice)
{
    // The spaces around " 12 " are dropped before padding, giving 0012, and the CNPJ loses its
    // dots, slash and dash.
    EXPECT_EQ(Untdotz::GerarNomeArquivoVantagens({2026, 5, 14}, 77, QStringLiteral(" 12 "), QStringLiteral("345"),
                                                 QStringLiteral("12.345.678/0001-95")),
              kArquivo);
    // A null head office code becomes 0000, and a document shorter than 14 digits is filled with
    // zeros on the left: "123" gives 00000000000123.
    EXPECT_EQ(Untdotz::GerarNomeArquivoVantagens({2015, 10, 1}, 5, QString(), QStringLiteral("7"), QStringLiteral("123")),
              QStringLiteral("Bonificacao_5_20151001_0000_0007_00000000000123.XML"));
}

TEST_F(VantagensTeste, TheDayFileIsWrittenByteForByteWithItsEncipheredArchiveCopy)
{
    produto(10, QStringLiteral("PÃO DE QUEIJO"));
    produto(11, QStringLiteral("SUCO"));
    // The items add up to the gross value: 2 x 10.00 + 0.5 x 21.00 = 30.50. The order's value is
    // that gross amount, and the freight is 33.55 - 30.50 = 3.05.
    vendaCpf(5, 30.50, 33.55, QStringLiteral("123.456.789-09")); // the total above the gross value: freight
    item(5, 1, 10, 2, 10.00);
    // The item's own description wins over the product's "SUCO". It comes out as "SUCO &amp;
    // CAFE": the accent removed, the ampersand escaped for XML.
    item(5, 2, 11, 0.5, 21.00, QStringLiteral("SUCO & CAFÉ"));
    item(5, 3, 10, 1, 10.00, {}, QStringLiteral("S")); // cancelled: not written
    vendaCpf(6, 12.00, 12.00, QString());                 // no consumer document
    // Here the total is below the gross value, as with a discount. The order still shows 22,00,
    // and the freight is 0,00 rather than -2,00.
    vendaCpf(7, 22.00, 20.00, QStringLiteral("98765432100"));
    item(7, 1, 11, 1.25, 16.00);
    vendaCpf(8, 0, 0, QStringLiteral("11122233344"));                              // nothing sold
    vendaCpf(9, 15.00, 15.00, QStringLiteral("11122233344"), QStringLiteral("C")); // cancelled sale

    prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso."));
    // The files are read below only if the generation reports them written, hence ASSERT.
    ASSERT_EQ(Untdotz::GerarArquivoVantagens(md, 1, {Dia}, true), Untdotz::Geracao::Gravado);

    // Two of the five sales take part, and the total is the sum of their gross values: 30.50 +
    // 22.00 = 52,50. An order's id is the day, month and year followed by the sale number, so sale
    // 5 gives 14 05 2026 5. Money has two decimals, while quantities drop trailing zeros (2, 0,5
    // and 1,25). Fields without data stay as empty elements, and lines end in CRLF.
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Vantagens>\r\n<Pedidos>\r\n\r\n"
        "<qtdeTotalPedidos>2</qtdeTotalPedidos>\r\n<valorTotalPedidos>52,50</valorTotalPedidos>\r\n"
        "<valorTotalBonificacaoPedidos></valorTotalBonificacaoPedidos>\r\n<dataSolicitacao>14/05/2026</dataSolicitacao>\r\n\r\n"
        "<Pedido>\r\n\r\n<nome></nome>\r\n<cpf>12345678909</cpf>\r\n<dataNascimento></dataNascimento>\r\n"
        "<cepComprador></cepComprador>\r\n<idParceiro>77</idParceiro>\r\n<cnpj>12345678000195</cnpj>\r\n"
        "<idPedido>140520265</idPedido>\r\n<dataPedido>14/05/2026</dataPedido>\r\n<valorTotal>30,50</valorTotal>\r\n"
        "<valorFrete>3,05</valorFrete>\r\n<valorBonificacao></valorBonificacao>\r\n<descricaoBonificacao></descricaoBonificacao>\r\n"
        "<Produtos>\r\n\r\n"
        "<Produto>\r\n<idProduto>10</idProduto>\r\n<nomeProduto>PAO DE QUEIJO</nomeProduto>\r\n<descricao></descricao>\r\n"
        "<quantidade>2</quantidade>\r\n<valorUnitario>10,00</valorUnitario>\r\n</Produto>\r\n\r\n"
        "<Produto>\r\n<idProduto>11</idProduto>\r\n<nomeProduto>SUCO &amp; CAFE</nomeProduto>\r\n<descricao></descricao>\r\n"
        "<quantidade>0,5</quantidade>\r\n<valorUnitario>21,00</valorUnitario>\r\n</Produto>\r\n\r\n"
        "</Produtos>\r\n\r\n</Pedido>\r\n"
        "<Pedido>\r\n\r\n<nome></nome>\r\n<cpf>98765432100</cpf>\r\n<dataNascimento></dataNascimento>\r\n"
        "<cepComprador></cepComprador>\r\n<idParceiro>77</idParceiro>\r\n<cnpj>12345678000195</cnpj>\r\n"
        "<idPedido>140520267</idPedido>\r\n<dataPedido>14/05/2026</dataPedido>\r\n<valorTotal>22,00</valorTotal>\r\n"
        "<valorFrete>0,00</valorFrete>\r\n<valorBonificacao></valorBonificacao>\r\n<descricaoBonificacao></descricaoBonificacao>\r\n"
        "<Produtos>\r\n\r\n"
        "<Produto>\r\n<idProduto>11</idProduto>\r\n<nomeProduto>SUCO</nomeProduto>\r\n<descricao></descricao>\r\n"
        "<quantidade>1,25</quantidade>\r\n<valorUnitario>16,00</valorUnitario>\r\n</Produto>\r\n\r\n"
        "</Produtos>\r\n\r\n</Pedido>\r\n"
        "\r\n</Pedidos>\r\n</Vantagens>\r\n";
    // Compared as raw bytes, so the encoding, the line ends and the blank lines count as much as
    // the values.
    const QByteArray escrito = lerVantagens(md.sPathFidelidadeTemp + kArquivo);
    EXPECT_EQ(escrito, esperado) << escrito.constData();

    // The archive: each line enciphered, then the MD5 of the enciphered lines.
    QStringList arquivo = QString::fromUtf8(lerVantagens(md.sPathFidelidade + kArquivo)).split(QStringLiteral("\r\n"));
    // The file ends with CRLF, so splitting leaves an empty last piece. It has to be taken off
    // first, or the next takeLast would return it in place of the hash.
    ASSERT_EQ(arquivo.takeLast(), QString());
    const QString md5 = arquivo.takeLast();
    // With the hash line removed, the remaining lines are joined again without a final line break;
    // the digest covers the enciphered text, not the plain XML.
    EXPECT_EQ(md5, U_cipher::MD5Hash(arquivo.join(QStringLiteral("\r\n")).trimmed()));
    QStringList claras;
    // The lines were enciphered one by one, blank ones included, so they are deciphered one by
    // one; deciphering the whole text at once would not match.
    for (const QString &l : arquivo)
        claras << Untfuncoes::Descriptografar(l, U_cipher::chaveBasica());
    // Joining puts CRLF between lines but not after the last, so the final one is added back
    // before comparing with the plain file.
    EXPECT_EQ(claras.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromUtf8(esperado));
}

TEST_F(VantagensTeste, WithoutAPartnerCodeNothingIsWrittenAndADayWithoutParticipantsIsMarkedSent)
{
    definirConfig(QStringLiteral("CFG_DOTZPARCEIRO"), QStringLiteral("0"));
    // A sale that would otherwise take part, so the refusal can come only from the partner code 0.
    vendaCpf(5, 30.50, 30.50, QStringLiteral("12345678909"));
    prompter.esperarMensagem(QStringLiteral("Código do parceiro não definido. A geração de arquivo não será realizada."));
    EXPECT_EQ(Untdotz::GerarArquivoVantagens(md, 1, {Dia}, true), Untdotz::Geracao::Erro);
    // The partner code is checked before anything is prepared on disk: even the folder is not
    // created.
    EXPECT_FALSE(QDir(md.sPathFidelidadeTemp).exists());

    // The day close: sales without a consumer document, or without a gross value, take no part.
    executar(QStringLiteral("UPDATE VENDA SET VEN_CPFCNPJ = NULL"));
    // Each sale now fails a single condition: sale 5 has a gross value but no document, sale 6 a
    // document but no gross value.
    vendaCpf(6, 0, 0, QStringLiteral("12345678909"));
    // Starts as true so that the false expected below must have been written by the call.
    bool participou = true;
    // The return value tells whether the check itself worked; whether the day had participants
    // comes back in participou.
    ASSERT_TRUE(Untdotz::VerificarMovimentoFidelidade(md, 1, Dia, participou));
    EXPECT_FALSE(participou);
    // With nothing to send, the day is marked at once, so it does not stay pending. No file or
    // server is needed for this.
    EXPECT_EQ(exportado(), QStringLiteral("S"));
}

TEST_F(VantagensTeste, TheDayCloseSendsThePendingDayIntoTheFolderOfTheAddressAndMarksItSent)
{
    ServidorFTPTeste ftp;
    ASSERT_TRUE(ftp.pronto);
    // The target folder is made on the server's side beforehand, so the test depends on the
    // sending entering it, not on creating it.
    ASSERT_TRUE(QDir(ftp.pasta.path()).mkpath(QStringLiteral("recebidos/loja")));
    // The address carries host and folder together: the part before the first slash is the host to
    // connect to, and "recebidos/loja" the folder to enter.
    executar(QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO) "
                            "VALUES (:H, :P, :U, :S, :PA)"),
             {{"H", cifrado(QStringLiteral("127.0.0.1/recebidos/loja/"))}, {"P", int(ftp.porta)},
              {"U", cifrado(QString::fromLatin1(ServidorFTPTeste::Usuario))}, {"S", cifrado(QString::fromLatin1(ServidorFTPTeste::Senha))},
              {"PA", cifrado(QStringLiteral("S"))}});
    produto(11, QStringLiteral("SUCO"));
    vendaCpf(7, 22.00, 22.00, QStringLiteral("98765432100"));
    item(7, 1, 11, 1, 22.00);

    permitirJanelaEnvio();
    prompter.esperarMensagem(QStringLiteral("Arquivo VANTAGENS enviado com sucesso."));
    // No date is passed: the pending day is found, its file generated and sent, and the flag set,
    // all in this call. The expected messages must therefore be registered before it.
    EXPECT_TRUE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    const QByteArray enviado = lerVantagens(ftp.arquivo(QStringLiteral("recebidos/loja/") + kArquivo));
    // The start and the document number are enough here; the full content is checked by the
    // byte-for-byte test.
    EXPECT_TRUE(enviado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Vantagens>\r\n")) << enviado.left(80).constData();
    EXPECT_TRUE(enviado.contains("<cpf>98765432100</cpf>"));
    EXPECT_EQ(exportado(), QStringLiteral("S"));
    // The plain copy leaves the waiting folder; the archive keeps its copy.
    EXPECT_FALSE(QFile::exists(md.sPathFidelidadeTemp + kArquivo));
    EXPECT_TRUE(QFile::exists(md.sPathFidelidade + kArquivo));
}

// The day is marked after the sending succeeds, not after the generation, so a failure between the
// two loses nothing.
TEST_F(VantagensTeste, AFailedSendingLeavesTheDayPendingAndItsFileWaiting)
{
    // A server that does not answer: the day stays to be sent by the next day close.
    executar(QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO) "
                            "VALUES (:H, 1, :U, :S, :PA)"),
             {{"H", cifrado(QStringLiteral("127.0.0.1"))}, {"U", cifrado(QStringLiteral("u"))}, {"S", cifrado(QStringLiteral("s"))},
              {"PA", cifrado(QStringLiteral("S"))}});
    produto(11, QStringLiteral("SUCO"));
    vendaCpf(7, 22.00, 22.00, QStringLiteral("98765432100"));
    item(7, 1, 11, 1, 22.00);
    permitirJanelaEnvio();
    // The generation still succeeds here, so its message appears as well; only the sending reports
    // an error.
    prompter.esperarMensagem(QStringLiteral("Erro ao enviar arquivo VANTAGENS."));
    EXPECT_FALSE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    EXPECT_EQ(exportado(), QStringLiteral("N"));
    // The plain file stays in the waiting folder, unlike after a successful sending, where it is
    // removed.
    EXPECT_TRUE(QFile::exists(md.sPathFidelidadeTemp + kArquivo));
}

// The partner's FTP reached through the configured proxy: both connections of the sending are
// tunnelled through it with the proxy's own account, and the file arrives whole.
TEST_F(VantagensTeste, TheConfiguredProxyCarriesTheSendingWithItsOwnAccount)
{
    ServidorFTPTeste ftp;
    ASSERT_TRUE(ftp.pronto);
    QTemporaryDir pastaProxy;
    const QString registro = pastaProxy.filePath(QStringLiteral("proxy.txt"));
    QProcess proxy;
    // With -c, Python takes the next argument as sys.argv[1], which is where the script reads the
    // path of its log.
    proxy.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kProxy), registro});
    // The script binds to port 0, so the system picks a free port, and prints it once it is
    // listening. Waiting for that output both learns the port and ensures the proxy accepts
    // connections before the sending starts.
    ASSERT_TRUE(proxy.waitForStarted(5000) && proxy.waitForReadyRead(10000));
    const int portaProxy = proxy.readLine().trimmed().toInt();
    // toInt gives 0 for text that is not a number, so an error printed in place of the port stops
    // the test here.
    ASSERT_GT(portaProxy, 0);
    // The proxy's account differs from the FTP server's, so the log can show which of the two was
    // presented to the proxy.
    executar(QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPASSIVO, DTZ_FTPPROXY, "
                            "DTZ_FTPPROXYENDERECO, DTZ_FTPPROXYPORTA, DTZ_FTPPROXYUSUARIO, DTZ_FTPPROXYSENHA) "
                            "VALUES (:H, :P, :U, :S, :PA, :PX, :PH, :PP, :PU, :PS)"),
             {{"H", cifrado(QStringLiteral("127.0.0.1"))}, {"P", int(ftp.porta)},
              {"U", cifrado(QString::fromLatin1(ServidorFTPTeste::Usuario))}, {"S", cifrado(QString::fromLatin1(ServidorFTPTeste::Senha))},
              {"PA", cifrado(QStringLiteral("S"))}, {"PX", cifrado(QStringLiteral("S"))}, {"PH", cifrado(QStringLiteral("127.0.0.1"))},
              {"PP", portaProxy}, {"PU", cifrado(QStringLiteral("loja"))}, {"PS", cifrado(QStringLiteral("segredo"))}});
    produto(11, QStringLiteral("SUCO"));
    vendaCpf(7, 22.00, 22.00, QStringLiteral("98765432100"));
    item(7, 1, 11, 1, 22.00);

    permitirJanelaEnvio();
    prompter.esperarMensagem(QStringLiteral("Arquivo VANTAGENS enviado com sucesso."));
    EXPECT_TRUE(Untdotz::GerarArqFidelidadeDataNaoExportada(md, 1, true));
    // The script loops forever and has to be killed. It flushes its log after each line, so the
    // records of the tunnels survive.
    proxy.kill();
    proxy.waitForFinished(5000);
    // This address names no folder, so the file lands in the server's root.
    EXPECT_TRUE(lerVantagens(ftp.arquivo(kArquivo)).contains("<cpf>98765432100</cpf>"));
    EXPECT_EQ(exportado(), QStringLiteral("S"));
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList tuneis = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The control connection to the server's port, then at least one data connection.
    ASSERT_GE(tuneis.size(), 2) << tuneis.join(QLatin1Char('|')).toStdString();
    // The first tunnel must go to the server's own port, with the proxy's user and password as
    // decoded from the request; a request without an account would end in "-".
    EXPECT_EQ(tuneis[0], QStringLiteral("CONNECT 127.0.0.1:%1 loja:segredo").arg(ftp.porta));
    // The data port is chosen during the transfer, so just the host and the account are checked
    // for every tunnel.
    for (const QString &t : tuneis)
        EXPECT_TRUE(t.startsWith(QStringLiteral("CONNECT 127.0.0.1:")) && t.endsWith(QStringLiteral(" loja:segredo"))) << t.toStdString();
}
