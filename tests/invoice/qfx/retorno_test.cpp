// The middleware's answer recorded for the sale's document: authorised, in contingency, issued as
// SAT, rejected, left without the authority's answer, decided by a query; the authorised XML
// filed by year and month and the contingency reasons registered as justifications.
//
// The number tables of the invoices belong to the invoice-table work; the fixture makes the one
// this handling writes (CONTROLENFELIVRE) with the columns that work gives it.
#include "SimuladorQfx.h"

#include "support/ModuloParcial.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_system.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"
#include "fiscal/invoice/qfx/TNFCeDanfe.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zlib.h>

using namespace Nfce;

namespace {

// Drives the handling of an answer from end to end: a test fills qfx.Retorno, tratar() hands it
// over, and the result is read from the VENDANFE row, the XML folder, the identity and the
// messages shown. Most answers are written by hand; the tests on RetornoConsultado let a simulator
// reply to the query that some codes call for. The database, folder and module are made anew for
// each test. This date is part of the sale's key, so the rows inserted, the call and the reads
// must all use it.
const QDate Dia(2026, 12, 15);
// The handling takes this text apart: what stands before the question mark is stored as the
// state's query address, while digVal, cIdToken and cHashQRCode go to columns of the document's
// row.
const QString Url = QStringLiteral(
    "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?chNFe=3526&nVersao=100"
    "&tpAmb=2&digVal=4a6b2f&cIdToken=000001&cHashQRCode=ABCDEF0123");
// The key agrees with the note prepared in SetUp: same CNPJ, model 65, series 1 and number 1234.
const QString Chave = QStringLiteral("35261212345678000195650010000012341102030404");

QByteArray gzip(const QByteArray &dados)
{
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own,
    // the form in which the answer's XML is packed.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the stream already initialised. Its bound lets the single deflate call
    // below finish; with too little room it would not return Z_STREAM_END.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case, so it is cut to the bytes really written before
    // anyone encodes it.
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

// A store with one sale whose document is still in status R, plus the identity, paths and
// connection settings the handling reads. The tests change only the answer, and now and then the
// note, then call tratar().
class RetornoNota : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 7)"), {{"D", Dia}});
        db.executar(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_STATUS, VNE_NUMERO, VNE_SERIE, "
                                   "VNE_MODELODOC) VALUES (1, :D, 7, 'R', 1234, '1', 65)"),
                    {{"D", Dia}});
        banco.abrirConexao(db.loja());
        id.iLOJ_CODIGO = 1;
        id.iLojaPadrao = 1;
        id.iPDV_CODIGO = 3;
        id.sLOJ_UF = QStringLiteral("SP");
        // The data path must end in a slash because the log paths are made by plain concatenation.
        // Of the folders named here only sPathLOG is created; the XML folder is left for the
        // handling to make.
        id.sPathDados = pasta.path() + QStringLiteral("/");
        id.sPathLOG = id.sPathDados + QStringLiteral("Log/");
        id.sPathLogPDV = id.sPathDados + QStringLiteral("LogPDV/");
        id.sPathNFeXML = pasta.filePath(QStringLiteral("XML"));
        QDir().mkpath(id.sPathLOG);
        qfx.sPastaCopias = pasta.filePath(QStringLiteral("JsonQFX"));
        qfx.EnderecoIP = QStringLiteral("127.0.0.1");
        qfx.iPrazoMs = 3000;
        // tpAmb 2 is what the row later shows as H in VNE_AMBIENTE. Series and number repeat those
        // of the VENDANFE row, so both speak of one document.
        TNota &n = qfx.NotaFiscal.Nota();
        n.tpAmb = 2;
        n.serie = 1;
        n.nNF = 1234;
        n.CNPJ = QStringLiteral("12345678000195");
    }
    // Fills a complete accepted answer and leaves the code to the caller, since several codes
    // count as accepted. The XML is gzipped and then put in base64, so the handling has to undo
    // both.
    void autorizado(const QString &cStat)
    {
        TRetorno &r = qfx.Retorno;
        r.cStat = cStat;
        r.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        r.chNFe = Chave;
        r.nProt = QStringLiteral("135260000001234");
        r.dhRetorno = QStringLiteral("2026-12-15T10:20:30-03:00");
        r.xUrlDanfe = Url;
        r.XmlCompactado = QString::fromLatin1(gzip("<nfeProc>autorizada</nfeProc>").toBase64());
    }
    SqlValue nfe(const char *coluna) const
    {
        // A column name cannot be a bound parameter, so it is put into the text; only literals
        // from the tests come here. The date goes as a parameter.
        return db.ler(QStringLiteral("SELECT %1 FROM VENDANFE WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 7")
                          .arg(QLatin1String(coluna)),
                      {{"D", Dia}});
    }
    // The folder follows today's date and not the sale's or the answer's: the year as a number,
    // then the month's name in Brazilian Portuguese. The locale is given explicitly so that the
    // machine's language does not alter the path.
    QString pastaDoMes() const
    {
        const QDate hoje = QDate::currentDate();
        return QDir(id.sPathNFeXML).filePath(QString::number(hoje.year()) + QLatin1Char('/')
                                             + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(hoje.month()));
    }
    // The defaults stand for an attended terminal that shows errors. With a list given, messages
    // are collected there instead of being shown; a test that expects a shown message must set up
    // its ScriptedPrompter before calling this.
    ResultadoRetorno tratar(bool exibirErro = true, bool autoAtendimento = false, QStringList *mensagens = nullptr)
    {
        return TEnviarNotaNFCE::RetornoSefazNFCe(modulo.md(), 7, Dia, exibirErro, autoAtendimento, qfx, mensagens);
    }

    // Members are built in this order and destroyed in reverse, so the database outlives the
    // module that connects to it.
    TestDatabase db;
    QTemporaryDir pasta;
    ModuloParcial modulo;
    // This reference, the one to the database and qfx all take something from modulo, so they must
    // stay declared after it.
    TMDIdentity &id = modulo.identidade();
    TMDDatabase &banco = modulo.banco();
    TQfxNFCe qfx{modulo.logs(), 3};
};

} // namespace

TEST(RetornoStatus, OrigemEGrupoDoCodigo)
{
    // Both middleware prefixes start with M, so MC has to be recognised before M alone; a code
    // with neither is the tax authority's.
    EXPECT_EQ(RetorQfxSefaz(QStringLiteral("MC015")), QStringLiteral("Retorno: MC015(Qfx-Client)"));
    EXPECT_EQ(RetorQfxSefaz(QStringLiteral("M0020")), QStringLiteral("Retorno: M0020(Qfx-Server)"));
    EXPECT_EQ(RetorQfxSefaz(QStringLiteral("539")), QStringLiteral("Retorno: 539(Sefaz)"));
    struct Caso { const char *codigo; GrupoStatus grupo; };
    // Neighbouring codes fall in different groups: M0020 and M0022 mean no answer, M0021 a
    // rejection and M0027 an acceptance. The group therefore cannot be told from a range or a
    // prefix. An empty code counts as rejected.
    const Caso casos[] = {{"M0020", GrupoStatus::SemResposta}, {"M0022", GrupoStatus::SemResposta},
                          {"M9999", GrupoStatus::SemResposta}, {"999", GrupoStatus::SemResposta},
                          {"100", GrupoStatus::Aceito},        {"150", GrupoStatus::Aceito},
                          {"06000", GrupoStatus::Aceito},      {"M0027", GrupoStatus::Aceito},
                          {"539", GrupoStatus::Consultar},     {"M0014", GrupoStatus::Consultar},
                          {"MC015", GrupoStatus::Consultar},   {"MC034", GrupoStatus::Consultar},
                          {"225", GrupoStatus::Rejeitado},     {"", GrupoStatus::Rejeitado},
                          {"M0021", GrupoStatus::Rejeitado}};
    for (const Caso &c : casos)
        EXPECT_EQ(grupoDoStatus(QString::fromLatin1(c.codigo)), c.grupo) << c.codigo;
}

TEST(RetornoStatus, MomentoDaRespostaLidoPorPosicao)
{
    // The offset at the end is not applied: 10:20:30-03:00 is kept as 10:20:30. Whether a T or a
    // blank parts date and time makes no difference, as the places are fixed.
    EXPECT_EQ(TEnviarNotaNFCE::LerDhRetorno(QStringLiteral("2026-12-15T10:20:30-03:00")),
              QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    EXPECT_EQ(TEnviarNotaNFCE::LerDhRetorno(QStringLiteral("2016-05-10 12:34:56")),
              QDateTime(QDate(2016, 5, 10), QTime(12, 34, 56)));
    // A date without a time, a month 13 and letters in place of the year all give an invalid
    // moment, which callers can test with isValid().
    for (const char *ruim : {"", "2026-12-15", "2026-13-15T10:20:30", "abcd-12-15T10:20:30"})
        EXPECT_FALSE(TEnviarNotaNFCE::LerDhRetorno(QString::fromLatin1(ruim)).isValid()) << ruim;
}

TEST_F(RetornoNota, AutorizadaGravaChaveProtocoloEArquivaXml)
{
    for (const char *codigo : {"100", "150"}) {
        // The row goes back to its starting state before each code; otherwise the second pass
        // could succeed on what the first one had written.
        db.executar(QStringLiteral("UPDATE VENDANFE SET VNE_STATUS = 'R', VNE_CHAVENFE = NULL"));
        autorizado(QString::fromLatin1(codigo));
        const ResultadoRetorno r = tratar();
        ASSERT_EQ(r.desfecho, ResultadoRetorno::Desfecho::Registrado) << codigo << r.mensagem.toStdString();
        EXPECT_TRUE(r.avisoXml.isEmpty()) << r.avisoXml.toStdString();
        EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("T")) << codigo;
        EXPECT_EQ(nfe("VNE_TIPOEMISSAO").asInteger(), 1);
        EXPECT_EQ(nfe("VNE_CHAVENFE").asString(), Chave);
        EXPECT_EQ(nfe("VNE_PROTOCOLO").asString(), QStringLiteral("135260000001234"));
        EXPECT_EQ(nfe("VNE_AMBIENTE").asString(), QStringLiteral("H"));
        // The sending date and time come from the answer's dhRetorno, not from the clock.
        EXPECT_EQ(nfe("VNE_DATAENVIO").asDate(), QDate(2026, 12, 15));
        EXPECT_EQ(nfe("VNE_HORAENVIO").asTime(), QTime(10, 20, 30));
        // These three values are cut from the address's query part; the token "000001" is stored
        // as the number 1.
        EXPECT_EQ(nfe("VNE_DIGVAL").asString(), QStringLiteral("4a6b2f"));
        EXPECT_EQ(nfe("VNE_IDTOKEN").asInteger(), 1);
        EXPECT_EQ(nfe("VNE_HASHQRCODE").asString(), QStringLiteral("ABCDEF0123"));
        EXPECT_EQ(nfe("VNE_MODELODOC").asInteger(), 65);
    }
    QFile xml(QDir(pastaDoMes()).filePath(Chave + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString();
    EXPECT_EQ(xml.readAll(), QByteArray("<nfeProc>autorizada</nfeProc>"));
    // The key and protocol are also left in the module's identity, where later steps of the sale
    // can read them without going to the database.
    EXPECT_EQ(id.sChavNFCE, Chave);
    EXPECT_EQ(id.sNumeProt, QStringLiteral("135260000001234"));
    // No address was registered for SP, so the handling had to insert the row; the next test
    // covers one already there.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT ECN_ENDERECO FROM CADENDERECOCONSULTANFCE WHERE LOJ_CODIGO = 1 AND ECN_UF = 'SP'"))
                  .asString(),
              Url.left(Url.indexOf(QLatin1Char('?'))));
}

TEST_F(RetornoNota, EnderecoDeConsultaAtualizadoQuandoMuda)
{
    // The row begins with an old address beside a second one of another use. Only ECN_ENDERECO is
    // replaced by the answer's address; ECN_ENDERECOCONSDANFE must survive.
    db.executar(QStringLiteral("INSERT INTO CADENDERECOCONSULTANFCE (LOJ_CODIGO, ECN_UF, ECN_TPAMB, ECN_ENDERECO, "
                               "ECN_ENDERECOCONSDANFE) VALUES (1, 'SP', 1, 'http://antigo', 'http://consulta')"));
    autorizado(QStringLiteral("100"));
    ASSERT_TRUE(tratar().ok());
    EXPECT_EQ(db.ler(QStringLiteral("SELECT ECN_ENDERECO FROM CADENDERECOCONSULTANFCE")).asString(),
              Url.left(Url.indexOf(QLatin1Char('?'))));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT ECN_ENDERECOCONSDANFE FROM CADENDERECOCONSULTANFCE")).asString(),
              QStringLiteral("http://consulta"));
}

TEST_F(RetornoNota, XmlQueNaoAbreAvisaEGravaAssimMesmo)
{
    ScriptedPrompter prompter;
    prompter.esperarMensagemContendo(QStringLiteral("Falha na geração do XML: "));
    autorizado(QStringLiteral("100"));
    // The base64 is valid and only the content is not gzip, so the failure comes when unpacking.
    // The document is authorised all the same: its row is recorded as T, the operator is warned,
    // and no file is left under the key's name.
    qfx.Retorno.XmlCompactado = QString::fromLatin1(QByteArray("isto nao e gzip").toBase64());
    const ResultadoRetorno r = tratar();
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.avisoXml.isEmpty());
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("T"));
    EXPECT_FALSE(QFile::exists(QDir(pastaDoMes()).filePath(Chave + QStringLiteral(".xml"))));
}

TEST_F(RetornoNota, RejeicaoNaoTocaALinhaEAvisa)
{
    qfx.Retorno.cStat = QStringLiteral("225");
    qfx.Retorno.xMotivo = QStringLiteral("Rejeição: Falha no Schema XML");
    {
        // The prompter lives only in this block, so the calls after it run with no message
        // expected on screen.
        ScriptedPrompter prompter;
        prompter.esperarMensagem(QStringLiteral("Erro: 225 >> Rejeição: Falha no Schema XML"));
        EXPECT_EQ(tratar().desfecho, ResultadoRetorno::Desfecho::Rejeitado);
    }
    QStringList mensagens;
    EXPECT_EQ(tratar(true, false, &mensagens).desfecho, ResultadoRetorno::Desfecho::Rejeitado);
    // The collected form differs from the shown one: it names the note's number and the origin of
    // the code, and an empty string follows as a separator.
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("Nota: 1234 - Retorno: 225(Sefaz) >> Rejeição: Falha no Schema XML"),
                                      QString()}));
    EXPECT_EQ(tratar(false).desfecho, ResultadoRetorno::Desfecho::Rejeitado); // told to no one
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("R"));
    EXPECT_TRUE(nfe("VNE_CHAVENFE").isNull());
}

TEST_F(RetornoNota, SemRespostaDaSefazNaoGravaNada)
{
    // No prompter and no simulator are needed here: these codes end without a query, and the row
    // stays R so that the document can still be dealt with later.
    for (const char *codigo : {"M0020", "M0022", "M9999", "999"}) {
        qfx.Retorno.cStat = QString::fromLatin1(codigo);
        EXPECT_EQ(tratar().desfecho, ResultadoRetorno::Desfecho::SemResposta) << codigo;
    }
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("R"));
}

TEST_F(RetornoNota, SatDevolveONumeroDaNFCeALista)
{
    autorizado(QStringLiteral("06000"));
    qfx.Retorno.nCFe = QStringLiteral("000123");
    qfx.Retorno.nSerieSAT = QStringLiteral("900004019");
    qfx.Retorno.numerosessao = QStringLiteral("42");
    // For SAT this field holds the QR code's text, parted by bars, and not a web address. That is
    // why the test ends by expecting no query address stored.
    qfx.Retorno.xUrlDanfe = QStringLiteral("3526|20261215102030|25.00||assinatura");
    // The number differs from the row's 1234, which shows that the number given back is the one in
    // the note.
    qfx.NotaFiscal.Nota().nNF = 120;
    ASSERT_TRUE(tratar().ok());
    // The row changes from model 65 to 59 and takes its number from nCFe, "000123" becoming 123.
    // The series is emptied, since the equipment's serial number has its own column.
    EXPECT_EQ(nfe("VNE_MODELODOC").asInteger(), 59);
    EXPECT_TRUE(nfe("VNE_SERIE").isNull());
    EXPECT_EQ(nfe("VNE_NUMERO").asInteger(), 123);
    EXPECT_EQ(nfe("VNE_SATNUMSERIE").asInteger(), 900004019);
    EXPECT_EQ(nfe("VNE_SATSESSAO").asInteger(), 42);
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("T"));
    // A document issued by SAT does not use up the NFC-e number drawn for it, so 120 returns to
    // the free numbers under model 65 and series 1, where a later sale can take it.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFELIVRE WHERE LOJ_CODIGO = 1 AND NFE_MODELO = 65 "
                                    "AND NFE_SERIE = '1'"))
                  .asInteger(),
              120);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CADENDERECOCONSULTANFCE")).asInteger(), 0);
}

TEST_F(RetornoNota, JustificativasPorTexto)
{
    // Codes 1 and 2 registered by hand, the counter knowing nothing of them.
    for (int c : {1, 2})
        db.executar(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) "
                                   "VALUES (1, :C, 'Doação cancelada', 'D')"),
                    {{"C", c}});
    // New codes must pass over 1 and 2 even though those belong to another type, D. The same text
    // asked for again gives the same code instead of a second record.
    const int a = TEnviarNotaNFCE::BuscarJustificativa(modulo.md(), QStringLiteral("J"), QStringLiteral("Sefaz fora do ar"));
    const int b = TEnviarNotaNFCE::BuscarJustificativa(modulo.md(), QStringLiteral("J"), QStringLiteral("Sem internet"));
    ASSERT_GT(a, 2);
    ASSERT_GT(b, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(TEnviarNotaNFCE::BuscarJustificativa(modulo.md(), QStringLiteral("J"), QStringLiteral("Sefaz fora do ar")), a);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT JUS_ATIVO FROM CADJUSTIFICATIVA WHERE JUS_CODIGO = :C"), {{"C", b}}).asString(),
              QStringLiteral("S"));
}

// Adds a simulated middleware for the codes whose outcome is settled by a query. The base SetUp
// runs first, and then qfx is pointed at the port the simulator got when it started.
class RetornoConsultado : public RetornoNota
{
protected:
    void SetUp() override
    {
        RetornoNota::SetUp();
        ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        qfx.Porta = sim.porta();
    }
    SimuladorQfx sim;
};

TEST_F(RetornoConsultado, DuplicidadeConfirmadaPelaConsultaGravaAChaveDaConsulta)
{
    // The document reached the middleware before: the query finds it authorised.
    ASSERT_TRUE(qfx.EnviarNota().ok());
    // The key is copied before Limpar erases it from the answer. The key found in the row
    // afterwards can therefore only have come from the query.
    const QString chave = qfx.Retorno.chNFe;
    ASSERT_TRUE(ChaveAcessoValida(chave));
    qfx.Retorno.Limpar();
    qfx.Retorno.cStat = QStringLiteral("539");
    ASSERT_TRUE(tratar().ok());
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), 1);
    EXPECT_EQ(nfe("VNE_CHAVENFE").asString(), chave);
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("T"));
}

TEST_F(RetornoConsultado, ConsultaQueNaoConfirmaEhFalha)
{
    // Nothing was sent to the simulator in this test, so the query cannot find the document and
    // answers 217, which is shown to the operator.
    qfx.Retorno.cStat = QStringLiteral("539");
    {
        ScriptedPrompter prompter;
        prompter.esperarMensagemContendo(QStringLiteral("217 >> "));
        EXPECT_EQ(tratar().desfecho, ResultadoRetorno::Desfecho::FalhaConsulta);
    }
    qfx.Retorno.cStat = QStringLiteral("MC015");
    EXPECT_EQ(tratar(true, true).desfecho, ResultadoRetorno::Desfecho::FalhaConsulta); // a kiosk is not told
    // A query that gets no answer is a failure too, and never a second authorisation.
    sim.comportamento({QStringLiteral("Consulta=silencio")});
    // The wait is cut to half a second because the simulator now stays silent and the call has to
    // run out its whole time.
    qfx.iPrazoMs = 500;
    qfx.Retorno.cStat = QStringLiteral("M0015");
    {
        ScriptedPrompter prompter;
        prompter.esperarMensagemContendo(QStringLiteral("Erro na consulta da NFC-e: "));
        EXPECT_EQ(tratar().desfecho, ResultadoRetorno::Desfecho::FalhaConsulta);
    }
    // This counts the whole test: after none of the three failures was the document sent for
    // authorisation again, and its row is still R.
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 0);
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("R"));
}

TEST_F(RetornoConsultado, ContingenciaGravaMomentoEJustificativa)
{
    // The simulator reports the document as issued in contingency and gives the reason that must
    // end up registered as a justification.
    sim.comportamento({QStringLiteral("Consulta=contingencia"), QStringLiteral("xMotivoContingencia=Sefaz indisponível")});
    qfx.Retorno.cStat = QStringLiteral("M0034");
    ASSERT_TRUE(tratar().ok());
    // Contingency is recorded as status O and emission type 9, against T and 1 for a normal
    // authorisation, together with the moment it began.
    EXPECT_EQ(nfe("VNE_STATUS").asString(), QStringLiteral("O"));
    EXPECT_EQ(nfe("VNE_TIPOEMISSAO").asInteger(), 9);
    EXPECT_FALSE(nfe("VNE_DATACONTING").isNull());
    // The row keeps only the code; the reason's text is found in CADJUSTIFICATIVA under type J,
    // registered on first use.
    const int jus = nfe("JUS_CODIGOCONTING").asInteger();
    ASSERT_GT(jus, 0);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE JUS_CODIGO = :C AND JUS_TIPO = 'J'"),
                     {{"C", jus}})
                  .asString(),
              QStringLiteral("Sefaz indisponível"));
}

// The SAT cancellation extract goes to the system printer named by the port of the printer the
// terminal routes report 96 to; without that routing, or with a name no printer has, to the
// default printer (empty).
TEST_F(RetornoNota, ExtratoCancelamentoSatNaImpressoraDoTerminal)
{
    const QStringList impressoras{QStringLiteral("Laser"), QStringLiteral("Termica")};
    // Nothing is routed yet, so the answer is empty, which stands for the default printer.
    EXPECT_TRUE(TNFCeDanfe::ImpressoraDoExtrato(impressoras).isEmpty());
    db.executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA) VALUES (1, 9, 'S', 2)"));
    // The port is a network path made with this computer's own name, so it counts as a local
    // printer. Its last part, "termica", matches "Termica" whatever the case, and the name
    // returned is the one in the system's list.
    db.executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, :P)"),
                {{"P", QStringLiteral("\\\\") + Untfuncoes::NomeComputador() + QStringLiteral("\\termica")}});
    db.executar(QStringLiteral("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 96, 'Extrato SAT')"));
    // This closes the chain: report 96 at terminal 3 leads to printer 9, and printer 9 at terminal
    // 3 leads to the port above. Store and terminal must equal those set in the identity by SetUp.
    db.executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 96, 3, 9)"));
    EXPECT_EQ(TNFCeDanfe::ImpressoraDoExtrato(impressoras), QStringLiteral("Termica"));
    EXPECT_TRUE(TNFCeDanfe::ImpressoraDoExtrato({QStringLiteral("Laser")}).isEmpty());
}
