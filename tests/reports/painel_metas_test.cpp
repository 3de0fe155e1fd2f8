// The goals panel: the token, the answer's addresses and the tiles' places worked by hand, then the
// whole request against the head office's stand-in on loopback, and the panel's tiles.
#include "VendasFixture.h"

#include "reports/PainelMetas.h"
#include "reports/ui/TfrmPainelMetas.h"
#include "support/ServidorHttpTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include <deque>

using namespace PainelMetas;

namespace {

TEST(PainelMetasRegras, EachTokenFieldIsItsDigitCountThenItsValue)
{
    struct Caso
    {
        qint64 valor;
        const char *campo;
    };
    for (const Caso &k : {Caso{7, "17"}, Caso{1234, "41234"}, Caso{0, "10"}, Caso{999999999, "9999999999"}})
        EXPECT_EQ(Campo(k.valor), QString::fromLatin1(k.campo)) << k.valor;
}

TEST(PainelMetasRegras, TokenCarriesTheSiteCodesBetweenRandomFields)
{
    // Draws: a digit count (0 is drawn again), then the number below 10^count.
    std::deque<qint64> sorteios{0, 2, 42, 1, 5, 3, 123};
    const auto sortear = [&sorteios](qint64 limite) {
        const qint64 v = sorteios.front();
        sorteios.pop_front();
        EXPECT_LT(v, limite);
        return v;
    };
    EXPECT_EQ(Token(std::pair<qint64, qint64>{12, 345}, sortear), QStringLiteral("242") + QStringLiteral("212") + QStringLiteral("15") +
                                                                      QStringLiteral("3345") + QStringLiteral("3123"));
    EXPECT_TRUE(sorteios.empty());
    // Without the store's row only the first field.
    sorteios = {1, 9};
    EXPECT_EQ(Token(std::nullopt, sortear), QStringLiteral("19"));
}

TEST(PainelMetasRegras, AnswerSplitsStrictlyAtBars)
{
    EXPECT_EQ(Enderecos(QStringLiteral("http://a/1| http://b/2 |c")),
              (QStringList{QStringLiteral("http://a/1"), QStringLiteral(" http://b/2 "), QStringLiteral("c")}));
    EXPECT_EQ(Enderecos(QStringLiteral("http://a/1")), QStringList{QStringLiteral("http://a/1")});
    EXPECT_TRUE(Enderecos(QString()).isEmpty());
    EXPECT_EQ(LerResposta(QByteArray("not xml")), QString());
}

TEST(PainelMetasRegras, FivePagesOnTheDesignWidthMakeTwoRowsInABoxOf782)
{
    const Disposicao d = Dispor(5, 1008);
    ASSERT_EQ(d.tiles.size(), 5u);
    EXPECT_EQ(d.tiles[0], QRect(4, 4, 250, 240));
    EXPECT_EQ(d.tiles[2], QRect(512, 4, 250, 240));
    EXPECT_EQ(d.tiles[3], QRect(4, 248, 250, 240));
    EXPECT_EQ(d.tiles[4], QRect(258, 248, 250, 240));
    EXPECT_EQ(d.larguraCaixa, 782);
}

class PainelMetasTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        servico = pasta.filePath(QStringLiteral("ruze"));
        QDir().mkpath(servico);
        processo.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("ruze-sim")),
                       {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), servico});
        ASSERT_TRUE(processo.waitForStarted(5000) && processo.waitForReadyRead(5000));
        const QByteArray linha = processo.readLine().trimmed();
        ASSERT_TRUE(linha.startsWith("PORTA ")) << linha.constData();
        porta = linha.mid(6).toInt();
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_CODFRSITE, LOJ_CODLJSITE) VALUES (1, 'LOJA', '12', '345') "
                                "MATCHING (LOJ_CODIGO)"));
    }
    void TearDown() override
    {
        processo.kill();
        processo.waitForFinished(5000);
        VendasFixture::TearDown();
    }
    void servidor(const QString &endereco)
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_FOLENDSERVIDOR', :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"V", endereco}});
    }
    QStringList registro()
    {
        QFile f(QDir(servico).filePath(QStringLiteral("registro.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    QString servico;
    QProcess processo;
    int porta = 0;
};

TEST_F(PainelMetasTest, TheHeadOfficeAnswersTheStoresPagesForItsCodes)
{
    Consulta c = Buscar();
    EXPECT_EQ(c.falha, QStringLiteral("Endereço do Servidor não definido na configuração geral. Verifique."));
    EXPECT_TRUE(registro().isEmpty());

    servidor(QStringLiteral("127.0.0.1:%1").arg(porta));
    c = Buscar();
    EXPECT_TRUE(c.falha.isEmpty()) << c.falha.toStdString();
    ASSERT_EQ(c.enderecos.size(), 2);
    EXPECT_TRUE(c.enderecos[0].endsWith(QStringLiteral("/metas/vendas.html")));
    const QStringList r = registro();
    ASSERT_EQ(r.size(), 1);
    const QStringList campos = r[0].split(QLatin1Char(' '));
    ASSERT_EQ(campos.size(), 5) << r[0].toStdString();
    EXPECT_EQ(campos[2], QStringLiteral("12"));
    EXPECT_EQ(campos[3], QStringLiteral("345"));
    EXPECT_EQ(campos[4], QStringLiteral("D"));
    EXPECT_TRUE(campos[1].contains(QStringLiteral("212")) && campos[1].contains(QStringLiteral("3345"))) << campos[1].toStdString();

    // The service down, or no pages for the store: the same message.
    QFile fora(QDir(servico).filePath(QStringLiteral("fora")));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();
    EXPECT_EQ(Buscar().falha, QStringLiteral("Não existem metas cadastradas na WEB."));
    QFile::remove(fora.fileName());
    QFile metas(QDir(servico).filePath(QStringLiteral("metas.txt")));
    ASSERT_TRUE(metas.open(QIODevice::WriteOnly));
    metas.close();
    EXPECT_EQ(Buscar().falha, QStringLiteral("Não existem metas cadastradas na WEB."));
}

// An answer declaring a type whose 4,000-character entity is referenced over and over: refused
// before anything is expanded, no page taken from it, and the panel's own message.
TEST_F(PainelMetasTest, AnAnswerWithADocumentTypeGivesNoPages)
{
    QByteArray corpo = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'h') + "\">]>"
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><F000009Response>"
                       "<F000009Result>";
    while (corpo.size() < 200 * 1024)
        corpo += "&e;";
    corpo += "</F000009Result></F000009Response></soap:Body></soap:Envelope>";
    QString erro;
    EXPECT_TRUE(LerResposta(corpo, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("declaração de tipo"))) << erro.toStdString();

    ServidorHttpTeste hostil;
    hostil.aoPedido = [&corpo](const ServidorHttpTeste::Pedido &) { return ServidorHttpTeste::responder(200, corpo); };
    servidor(QStringLiteral("127.0.0.1:%1").arg(hostil.porta()));
    const Consulta c = Buscar();
    EXPECT_TRUE(c.enderecos.isEmpty());
    EXPECT_EQ(c.falha, QStringLiteral("Não existem metas cadastradas na WEB."));
}

// A goal page naming files of the store's machine as its images and style: the tile shows its
// text and loads none of them.
TEST_F(PainelMetasTest, APageNamingLocalFilesShowsItsTextAndLoadsNoneOfThem)
{
    QImage grande(600, 600, QImage::Format_RGB32);
    grande.fill(Qt::red);
    const QString imagem = pasta.filePath(QStringLiteral("grande.png"));
    ASSERT_TRUE(grande.save(imagem));
    const QString arquivo = QUrl::fromLocalFile(imagem).toString();
    const QByteArray pagina = QStringLiteral("<html><body><h2>Meta do dia</h2><img src=\"%1\"><img src=\"%2\">"
                                             "<table background=\"%1\"><tr><td>Vendido</td><td>R$ 812,00</td></tr></table></body></html>")
                                  .arg(arquivo, imagem)
                                  .toUtf8();
    QFile f(QDir(servico).filePath(QStringLiteral("hostil.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(pagina) == pagina.size());
    f.close();
    QFile metas(QDir(servico).filePath(QStringLiteral("metas.txt")));
    ASSERT_TRUE(metas.open(QIODevice::WriteOnly));
    metas.write(QStringLiteral("http://127.0.0.1:%1/metas/hostil.html").arg(porta).toUtf8());
    metas.close();
    servidor(QStringLiteral("127.0.0.1:%1").arg(porta));

    TfrmPainelMetas tela;
    tela.resize(1024, 768);
    tela.CarregarMetas();
    ASSERT_EQ(tela.tiles.size(), 1);
    QTextDocument *doc = tela.tiles[0]->document();
    for (const char *texto : {"Meta do dia", "Vendido", "R$ 812,00"})
        EXPECT_TRUE(doc->toPlainText().contains(QString::fromUtf8(texto))) << doc->toPlainText().toStdString();
    doc->setTextWidth(250);
    EXPECT_LT(doc->size().height(), 300) << "an image was loaded";
    for (const QString &i : {arquivo, imagem})
        EXPECT_LE(doc->resource(QTextDocument::ImageResource, QUrl(i)).value<QImage>().width(), 1) << i.toStdString();
}

TEST_F(PainelMetasTest, ThePanelShowsEachPageInItsTile)
{
    servidor(QStringLiteral("127.0.0.1:%1").arg(porta));
    TfrmPainelMetas tela;
    tela.resize(1024, 768);
    tela.CarregarMetas();
    ASSERT_EQ(tela.tiles.size(), 2);
    EXPECT_EQ(tela.tiles[0]->objectName(), QStringLiteral("WebBrowser10"));
    EXPECT_EQ(tela.tiles[1]->objectName(), QStringLiteral("WebBrowser20"));
    EXPECT_TRUE(tela.tiles[0]->toPlainText().contains(QStringLiteral("Meta de vendas do mês"))) << tela.tiles[0]->toPlainText().toStdString();
    EXPECT_EQ(tela.lblTitulo->text(), QStringLiteral("Painel de metas"));

    // No pages: told, and the panel closes.
    QFile metas(QDir(servico).filePath(QStringLiteral("metas.txt")));
    ASSERT_TRUE(metas.open(QIODevice::WriteOnly));
    metas.close();
    TfrmPainelMetas vazia;
    prompter->esperarMensagem(QStringLiteral("Não existem metas cadastradas na WEB."));
    vazia.CarregarMetas();
    prompter->verificarPendentes();
    EXPECT_EQ(vazia.result(), int(QDialog::Rejected));
}

} // namespace
