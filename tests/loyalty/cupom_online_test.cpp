// The on-line coupon fetch against the head office's stand-in: the service addresses, a code the
// store lacks imported into the promotion tables and then accepted, imported twice without harm,
// a code the head office does not know, and a server that does not answer.
#include "FidelidadeTeste.h"
#include "loyalty/ui/TfrmWSMensConsServ.h"

#include <QLabel>
#include <QProgressBar>

#include "loyalty/CuponsDigitados.h"
#include "loyalty/WsCupomPromocional.h"
#include "support/ServidorHttpTeste.h"

#include <QDir>
#include <QFile>

using namespace WsCupomPromocional;

namespace {

// The head office's web service stand-in, in a folder of its own.
class ServicoMatriz
{
public:
    explicit ServicoMatriz(const QString &pasta) : m_pasta(pasta) {}
    // kill() returns before the process has ended, so the destructor waits up to five seconds for
    // it to be gone; QProcess complains when it is destroyed with its process still running. The
    // folder and its log stay behind.
    ~ServicoMatriz()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    // Gives true only when the process has started, has written something and its first line names
    // a port other than zero. Callers must check it before they build an address from porta().
    bool iniciar()
    {
        QDir().mkpath(m_pasta);
        // Port 0 goes in and the port really taken is read back from the process's output, so the
        // test depends on no fixed port being free.
        m_processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("ruze-sim")),
                         {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), m_pasta});
        if (!m_processo.waitForStarted(5000) || !m_processo.waitForReadyRead(5000))
            return false;
        const QByteArray linha = m_processo.readLine().trimmed();
        // "PORTA 8123" gives 8123, the text after the six characters of the prefix. Another first
        // line, or text that is no number, gives 0 and counts as a failed start.
        m_porta = linha.startsWith("PORTA ") ? quint16(linha.mid(6).toUInt()) : 0;
        return m_porta != 0;
    }
    quint16 porta() const { return m_porta; }
    // Reads the log afresh at each call, so a test can ask again after each step. A line is one
    // call, such as "F000001 12 34 WEB123"; a log not yet written reads as no calls, and the empty
    // part after the last line break is dropped.
    QStringList chamadas() const
    {
        QFile f(QDir(m_pasta).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }

private:
    QString m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
};

// The notice shown while the service is asked: the kiosk's takes the kiosk's grid colour, any
// other screen keeps the design colours; closing it leaves none open.
TEST_F(FidelidadeTeste, WaitNoticeTakesTheKioskColourOnlyOnTheKiosk)
{
    // clRed is the Delphi name for pure red, which the kiosk case looks for as #ff0000 in the
    // panel's style sheet.
    definirConfig(QStringLiteral("CFG_AUTOATCORGRID"), QStringLiteral("clRed"));
    const struct
    {
        const char *tipo;
        bool cor;
    } casos[] = {{"AA", true}, {"D", false}, {"TS", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TfrmWSMensConsServ::ExibirForm(QString::fromLatin1(c.tipo));
        TfrmWSMensConsServ *f = TfrmWSMensConsServ::aberta();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->pnlBack->styleSheet().contains(QStringLiteral("#ff0000")), c.cor) << f->pnlBack->styleSheet().toStdString();
        // The other two screens must leave the style sheet empty, not merely without the red: the
        // design colours hold because nothing is set over them.
        EXPECT_EQ(f->pnlBack->styleSheet().isEmpty(), !c.cor);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // percentage.
        EXPECT_EQ(f->pbProgresso->maximum(), 0) << "a running bar";
        EXPECT_NE(f->findChild<QLabel *>(QStringLiteral("lblVerificando")), nullptr);
        TfrmWSMensConsServ::Fechar();
        EXPECT_EQ(TfrmWSMensConsServ::aberta(), nullptr);
    }
}

} // namespace

// MontarEnderecos works on the text alone, so no fixture is needed. The second case, typed without
// a scheme, gains one, has its double slash folded and its host and path put in capitals, while
// the name of the service page keeps its own letter case. A closing slash is not doubled, and a
// scheme typed in capitals comes out in small letters.
TEST(CupomOnline, ServiceAddressesTakeOneSchemeAndSingleSlashes)
{
    const struct
    {
        const char *servidor, *servico;
    } casos[] = {
        {"http://matriz.exemplo/", "http://MATRIZ.EXEMPLO/wsCupomPromocional.asmx"},
        {"matriz.exemplo//ws", "http://MATRIZ.EXEMPLO/WS/wsCupomPromocional.asmx"},
        {"HTTP://127.0.0.1:8080", "http://127.0.0.1:8080/wsCupomPromocional.asmx"},
    };
    for (const auto &c : casos) {
        const Enderecos e = MontarEnderecos(QString::fromLatin1(c.servidor));
        EXPECT_EQ(e.servico, QString::fromLatin1(c.servico)) << c.servidor;
        EXPECT_EQ(e.descricao, QString::fromLatin1(c.servico) + QStringLiteral("?wsdl")) << c.servidor;
    }
}

TEST_F(FidelidadeTeste, ImportWritesEachRowOnceAndAnEmptyMissingProductAsNull)
{
    QString erro;
    // Row 4 carries a single blank as POP_CODPRODUTONCAD and row 5 carries 77, so one import
    // covers both the null and the value.
    const QString opcoes = QStringLiteral("<D><REGISTRO><POP_CONTROLE>4</POP_CONTROLE><PRM_CONTROLE>2</PRM_CONTROLE>"
                                          "<POP_DESCRICAO>Suco</POP_DESCRICAO><PRO_CODIGO>50</PRO_CODIGO><POP_CODPRODUTONCAD> </POP_CODPRODUTONCAD>"
                                          "</REGISTRO><REGISTRO><POP_CONTROLE>5</POP_CONTROLE><PRM_CONTROLE>2</PRM_CONTROLE>"
                                          "<POP_DESCRICAO>Bolo</POP_DESCRICAO><PRO_CODIGO>0</PRO_CODIGO><POP_CODPRODUTONCAD>77</POP_CODPRODUTONCAD>"
                                          "</REGISTRO></D>");
    ASSERT_TRUE(InseCadaPromOpca(md, opcoes, erro)) << erro.toStdString();
    // Same keys, new description: the second import has to update row 4 instead of adding a row or
    // failing. replace() changes a string in place, so it works on a copy and opcoes stays as it
    // was.
    ASSERT_TRUE(InseCadaPromOpca(md, QString(opcoes).replace(QStringLiteral("Suco"), QStringLiteral("Suco grande")), erro));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPROMOCAOOPCAO")).asInteger(), 2);
    EXPECT_EQ(ler(QStringLiteral("SELECT POP_DESCRICAO FROM CADPROMOCAOOPCAO WHERE POP_CONTROLE = 4")).asString(), QStringLiteral("Suco grande"));
    EXPECT_TRUE(ler(QStringLiteral("SELECT POP_CODPRODUTONCAD FROM CADPROMOCAOOPCAO WHERE POP_CONTROLE = 4")).isNull());
    EXPECT_EQ(ler(QStringLiteral("SELECT POP_CODPRODUTONCAD FROM CADPROMOCAOOPCAO WHERE POP_CONTROLE = 5")).asInteger(), 77);

    // A promotion whose date is no date: its table's error text, the earlier row kept.
    const QString promocoes =
        QStringLiteral("<D><REGISTRO><PRM_CONTROLE>2</PRM_CONTROLE><PRM_NOME>Boa</PRM_NOME><PRM_ATIVO>S</PRM_ATIVO>"
                       "<PRM_DTINI>01/05/2026 00:00:00</PRM_DTINI><PRM_DTVAL>31/05/2026</PRM_DTVAL><PRM_DOM>S</PRM_DOM><PRM_SEG>S</PRM_SEG>"
                       "<PRM_TER>S</PRM_TER><PRM_QUA>S</PRM_QUA><PRM_QUI>S</PRM_QUI><PRM_SEX>S</PRM_SEX><PRM_SAB>N</PRM_SAB>"
                       "<PRM_FERIADO>N</PRM_FERIADO></REGISTRO>%1</D>");
    // PRM_DTINI is the one field here that cannot be read. The sound promotion stands before this
    // row in the document, so it has been dealt with by the time the import fails.
    const QString ruim = QStringLiteral("<REGISTRO><PRM_CONTROLE>3</PRM_CONTROLE><PRM_NOME>Ruim</PRM_NOME><PRM_ATIVO>S</PRM_ATIVO>"
                                        "<PRM_DTINI>amanhã</PRM_DTINI><PRM_DTVAL>31/05/2026</PRM_DTVAL><PRM_DOM>S</PRM_DOM><PRM_SEG>S</PRM_SEG>"
                                        "<PRM_TER>S</PRM_TER><PRM_QUA>S</PRM_QUA><PRM_QUI>S</PRM_QUI><PRM_SEX>S</PRM_SEX><PRM_SAB>S</PRM_SAB>"
                                        "<PRM_FERIADO>S</PRM_FERIADO></REGISTRO>");
    // A false result does not mean that nothing was written: the row before the failing one stays.
    // Code that calls InseCadaProm directly must allow for a partial import.
    EXPECT_FALSE(InseCadaProm(md, promocoes.arg(ruim), erro));
    EXPECT_EQ(erro, QStringLiteral("Problemas na inclusão do cadastro de promoção.\r Código do Erro: [COP004] "));
    // The dates arrive day first, one of them with a time, and must be stored as dates: 01/05/2026
    // 00:00:00 is the first of May. A null in an SQL concatenation makes the whole text null, so
    // this comparison also shows that the three columns are filled.
    EXPECT_EQ(ler(QStringLiteral("SELECT PRM_NOME || PRM_DTINI || PRM_DTVAL FROM CADPROMOCAO")).asString(),
              QStringLiteral("Boa2026-05-012026-05-31"));
    // No field of the document carries this date; the import sets it to the current day itself.
    EXPECT_EQ(ler(QStringLiteral("SELECT PRM_DTULTIMPORTACAO FROM CADPROMOCAO")).asDate(), QDate::currentDate());
    // A document cut off before its closing tags. The coupon import answers with COP006 where the
    // promotion import gave COP004, so the code tells which of the two failed.
    EXPECT_FALSE(InseCadaPromCupo(md, QStringLiteral("<D><REGISTRO>"), erro));
    EXPECT_EQ(erro, QStringLiteral("Problemas na inclusão do cadastro do Cupom.\r Código do Erro: [COP006] "));
}

TEST_F(FidelidadeTeste, CouponTheStoreLacksIsFetchedFromTheHeadOfficeAndThenAccepted)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    ServicoMatriz matriz(pasta.filePath(QStringLiteral("matriz")));
    ASSERT_TRUE(matriz.iniciar());
    prompter.permitirMensagem(QStringLiteral("Por favor, aguarde..")); // the wait notice
    // Written after iniciar(), because the port is not known before.
    definirConfig(QStringLiteral("CFG_FOLENDSERVIDOR"), QStringLiteral("http://127.0.0.1:%1/").arg(matriz.porta()));
    // Both codes go out with the request: the log line checked below has them between the function
    // name and the coupon.
    md.gi_CodiFran = 12;
    md.gi_CodiLoja = 34;

    CuponsDigitados lista;
    // The code is not in the tables yet, so accepting it takes the whole path: the look-up finds
    // nothing, the rows are fetched and imported, and the coupon is then checked against them.
    EXPECT_TRUE(lista.EntrarCupom(md, QStringLiteral("WEB123"), 3, {}, true));
    ASSERT_EQ(lista.cdsCupomFidelidade.size(), 1);
    EXPECT_EQ(lista.cdsCupomFidelidade[0].sPromocao, QStringLiteral("Promoção Web"));
    // Comparing the whole list, not just one entry, also shows that a single request was enough.
    EXPECT_EQ(matriz.chamadas(), QStringList{QStringLiteral("F000001 12 34 WEB123")});
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADPROMOCAOCUPOM WHERE CUP_CODIGO = 'WEB123'")).asInteger(), 1);
    // Known now: the second entry needs no fetch (and is refused as already on the screen).
    prompter.esperarMensagem(QStringLiteral("Cupom já sendo utilizado nesse momento na loja."));
    EXPECT_FALSE(lista.EntrarCupom(md, QStringLiteral("WEB123"), 3, {}, true));
    EXPECT_EQ(matriz.chamadas().size(), 1);

    // Unknown to the head office: its own message.
    prompter.esperarMensagem(QStringLiteral("Cupom não encontrado na matriz."));
    EXPECT_FALSE(lista.EntrarCupom(md, QStringLiteral("XYZ"), 3, {}, true));

    // The server away: the service cannot be opened.
    definirConfig(QStringLiteral("CFG_FOLENDSERVIDOR"), QStringLiteral("127.0.0.1:1"));
    QString erro;
    // Called directly instead of through EntrarCupom, so that the error text can be read from erro
    // and needs no expected message.
    EXPECT_FALSE(ConsCupoKirtFa(md, QStringLiteral("WEB9"), erro));
    EXPECT_EQ(erro, QStringLiteral("Problemas na abertura do WebService.\r Código do Erro: [COP019] "));
    prompter.verificarPendentes();
}

// The head office's answer, or a document it carries, declaring a type whose 4,000-character entity
// is referenced over and over: refused before anything is expanded, told as an invalid answer,
// and not one of the promotion's rows stored.
TEST_F(FidelidadeTeste, AnAnswerWithADocumentTypeIsRefusedAndNothingIsStored)
{
    const QByteArray dtd = "<!DOCTYPE D [<!ENTITY e \"" + QByteArray(4000, 'X') + "\">]>";
    const auto registro = [](const QByteArray &campos) { return "<D><REGISTRO>" + campos + "</REGISTRO></D>"; };
    const QByteArray promocao = registro("<PRM_CONTROLE>9001</PRM_CONTROLE><PRM_NOME>Web</PRM_NOME><PRM_ATIVO>S</PRM_ATIVO>"
                                         "<PRM_DTINI>01/05/2026 00:00:00</PRM_DTINI><PRM_DTVAL>31/05/2026</PRM_DTVAL><PRM_DOM>S</PRM_DOM>"
                                         "<PRM_SEG>S</PRM_SEG><PRM_TER>S</PRM_TER><PRM_QUA>S</PRM_QUA><PRM_QUI>S</PRM_QUI><PRM_SEX>S</PRM_SEX>"
                                         "<PRM_SAB>S</PRM_SAB><PRM_FERIADO>S</PRM_FERIADO>");
    // About 12,000 characters of references to a 4,000-character entity: expanded, they would make
    // 16,000,000 characters.
    QByteArray referencias;
    for (int i = 0; i < 4000; ++i)
        referencias += "&e;";
    // p4 carries the promotion and p5 its options, each a document of its own inside the envelope.
    // prologo goes between the XML declaration and the root element, the place where XML allows a
    // document type.
    const auto resposta = [](const QByteArray &prologo, const QByteArray &p4, const QByteArray &p5, const QByteArray &p6) {
        return "<?xml version=\"1.0\"?>" + prologo
               + "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><F000001Response>"
                 "<F000001Result>true</F000001Result><p4>"
               + p4 + "</p4><p5>" + p5 + "</p5><p6>" + p6 + "</p6></F000001Response></soap12:Body></soap12:Envelope>";
    };
    // Once escaped, a carried document is plain text to whoever parses the envelope, and its
    // document type is met only when that text is parsed in its turn. Unescaped, the envelope
    // itself would be ill-formed and the second case would test something else.
    const auto escapado = [](const QByteArray &xml) { return QString::fromUtf8(xml).toHtmlEscaped().toUtf8(); };
    struct Caso
    {
        const char *nome;
        QByteArray corpo;
    };
    const Caso casos[] = {
        {"the answer itself", resposta(dtd, "&e;" + referencias, escapado(registro("")), escapado(registro("")))},
        {"the options it carries, after a sound promotion", resposta("", escapado(promocao), escapado(dtd + registro(referencias)), "")},
    };
    // Declared after casos and so destroyed before it; the handler set below refers to an element
    // of that array.
    ServidorHttpTeste servidor;
    definirConfig(QStringLiteral("CFG_FOLENDSERVIDOR"), QStringLiteral("http://127.0.0.1:%1/").arg(servidor.porta()));
    prompter.permitirMensagem(QStringLiteral("Por favor, aguarde..")); // the wait notice
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A longer answer could be refused for its size, and the case would then prove nothing
        // about the document type.
        ASSERT_LT(c.corpo.size(), 2 * 1024 * 1024) << "within the client's cap";
        // A GET gets a plain ok and any other request gets the case's document, so the failure
        // comes from the content and not from a service that cannot be opened.
        servidor.aoPedido = [&c](const ServidorHttpTeste::Pedido &p) {
            return p.linha.startsWith("GET") ? ServidorHttpTeste::responder(200, "ok") : ServidorHttpTeste::responder(200, c.corpo);
        };
        QString erro;
        EXPECT_FALSE(ConsCupoKirtFa(md, QStringLiteral("WEB7"), erro));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Código erro: [COP004]|\r"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("declaração de tipo"))) << erro.toStdString();
        // In the second case the promotion itself is sound, so a zero count in CADPROMOCAO shows
        // that bad options keep it out too. The whole fetch is stricter here than InseCadaProm
        // alone, which keeps its earlier row.
        for (const char *tabela : {"CADPROMOCAO", "CADPROMOCAOOPCAO", "CADPROMOCAOCUPOM"})
            EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).asInteger(), 0) << tabela;
    }
    prompter.verificarPendentes();
}
