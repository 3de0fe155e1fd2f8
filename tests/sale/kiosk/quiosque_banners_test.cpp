// The kiosk's banners (beside the groups and the rest pictures of the start screen), the product
// information of the product screen, the customer's name screen and the store's logo.
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
#include "kiosk/BannersQuiosque.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"
#include "payment/tef/TfrmInterfaceTef.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/model/TMD.h"
#include "kit/ImagensQuiosque.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include "kiosk/ui/TelaQuiosque.h"
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Kiosk::Banner;
using Kiosk::RodizioBanners;

// Gives each test an empty picture folder of its own and helpers that store banners and draw their
// pictures. The tests set up rows and files first, then build the kiosk form and drive it through
// its own methods, such as tocarInicio and passarBanner, so no step has to wait for a timer.
class QuiosqueBanners : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
        RegistrarTelasFinaliza();
        ASSERT_TRUE(pasta.isValid());
        md->sPathImagem = pasta.path() + QLatin1Char('/');
    }
    // The defaults describe a banner that shows on the groups screen: active, valid around the
    // cash date, its weekday ticked and no hours set. A test names only what differs. Designated
    // initialisers must follow the order of declaration, so moving a field breaks the calls that
    // name it.
    struct Dados
    {
        int codigo;
        const char *acao = "N";
        int produto = 0, grupo = 0;
        const char *ativo = "S";
        const char *horas = nullptr; // "HH:MM-HH:MM": shown only then
        int desdeDias = -5, ateDias = 5; // validity around the cash date
        bool hoje = true;                // the cash date's weekday ticked
        int tela = Kiosk::TelaGrupos;
        const char *imagem = nullptr;
        int prioridade = 0; // none when 0
    };
    // Stores one banner across its tables: the banner itself, its link to a screen with the
    // picture for that screen, and, when hours are given, one period of the day.
    void banner(const Dados &d)
    {
        // Validity is counted from the module's cash date rather than from the machine's clock, so
        // the defaults give a banner valid on the date the sale works with.
        const QDate dia = md->dCAI_DATA;
        // One value goes to all seven weekday columns, so the outcome is the same on whatever
        // weekday the test runs.
        const QString semana = d.hoje ? QStringLiteral("S") : QStringLiteral("N");
        // A product, group or priority of 0 is stored as NULL, which is how a banner without one
        // looks in the table.
        executar(QStringLiteral("INSERT INTO CADBANNER (LOJ_CODIGO, BNN_CODIGO, BNN_DESCRICAO, PRO_CODIGO, GRT_CODIGO, BNN_DOM, BNN_SEG, "
                                "BNN_TER, BNN_QUA, BNN_QUI, BNN_SEX, BNN_SAB, BNN_DATAINI, BNN_DATAFIM, BNN_ATIVO, BNN_ACAO, "
                                "BNN_TRABHORARIO, BNN_PRIORIDADE) VALUES (1, :C, 'Banner ' || :C, :P, :G, :S, :S, :S, :S, :S, :S, :S, :I, "
                                ":F, :A, :AC, :H, :PR)"),
                 {{QStringLiteral("C"), d.codigo},
                  {QStringLiteral("P"), d.produto > 0 ? SqlValue(d.produto) : SqlValue()},
                  {QStringLiteral("G"), d.grupo > 0 ? SqlValue(d.grupo) : SqlValue()},
                  {QStringLiteral("S"), semana},
                  {QStringLiteral("I"), dia.addDays(d.desdeDias)},
                  {QStringLiteral("F"), dia.addDays(d.ateDias)},
                  {QStringLiteral("A"), QString::fromLatin1(d.ativo)},
                  {QStringLiteral("AC"), QString::fromLatin1(d.acao)},
                  {QStringLiteral("H"), d.horas ? QStringLiteral("S") : QStringLiteral("N")},
                  {QStringLiteral("PR"), d.prioridade > 0 ? SqlValue(d.prioridade) : SqlValue()}});
        // The picture belongs to the pairing of banner and screen. Without a given name it is made
        // from the code, so banner 2 gets "banner2.png".
        executar(QStringLiteral("INSERT INTO BANNERAPLICACAOTELA (LOJ_CODIGO, BNN_CODIGO, ATE_CODIGO, BAT_IMAGEM) VALUES (1, :C, :T, :I)"),
                 {{QStringLiteral("C"), d.codigo},
                  {QStringLiteral("T"), d.tela},
                  {QStringLiteral("I"), d.imagem ? QString::fromLatin1(d.imagem) : QStringLiteral("banner%1.png").arg(d.codigo)}});
        if (d.horas) {
            // "10:00-12:00" splits at the dash into h[0] "10:00" and h[1] "12:00", the first and
            // last time of a single period.
            const QStringList h = QString::fromLatin1(d.horas).split(QLatin1Char('-'));
            executar(QStringLiteral("INSERT INTO CADBANNERHORARIO (LOJ_CODIGO, BNN_CODIGO, BNH_SEQ, BNH_HRINICIAL, BNH_HRFINAL) "
                                    "VALUES (1, :C, 1, :I, :F)"),
                     {{QStringLiteral("C"), d.codigo},
                      {QStringLiteral("I"), QTime::fromString(h[0], QStringLiteral("HH:mm"))},
                      {QStringLiteral("F"), QTime::fromString(h[1], QStringLiteral("HH:mm"))}});
        }
    }
    // A picture of one colour in the picture folder.
    void figura(const QString &nome, QColor cor)
    {
        // One flat colour without transparency, written in a lossless format, comes back exactly,
        // so the tests can tell which picture is shown by comparing a colour.
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(cor);
        const QString arquivo = QDir(pasta.path()).filePath(nome);
        // Saving an image does not create folders, so those in a name such as
        // "AutoAtendimento/Descanso/d1.png" are made first.
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // The format is given outright because the name may end otherwise: the store's rest
        // picture is saved here under a .jpg name.
        ASSERT_TRUE(img.save(arquivo, "PNG"));
    }
    // Reads the middle pixel, which keeps the fill colour even if the picture was scaled. A null
    // picture gives an invalid colour, which equals none of the expected ones.
    static QColor corDe(const QPixmap &px) { return px.isNull() ? QColor() : px.toImage().pixelColor(px.width() / 2, px.height() / 2); }
    // Keeps the order of the list, so comparing the codes checks the sequence as well as the
    // selection.
    static std::vector<int> codigos(const std::vector<Banner> &l)
    {
        std::vector<int> r;
        for (const Banner &b : l)
            r.push_back(b.BNN_CODIGO);
        return r;
    }
    // Made anew with the fixture for each test and deleted with it, so pictures drawn by one test
    // are not found by the next.
    QTemporaryDir pasta;
};

TEST_F(QuiosqueBanners, AScreensActiveBannersAtTheirHours)
{
    // Eight banners, each differing from the plain case in one respect. Codes 3, 4, 5 and 6 appear
    // in no expected list: inactive, wrong weekday, expired yesterday, and opening a group that
    // does not exist.
    banner({.codigo = 1, .acao = "P", .produto = 1});
    banner({.codigo = 2, .horas = "10:00-12:00"});
    banner({.codigo = 3, .ativo = "N"});
    banner({.codigo = 4, .hoje = false});
    banner({.codigo = 5, .desdeDias = -10, .ateDias = -1});
    banner({.codigo = 6, .acao = "O", .grupo = 9999}); // a touch group the store does not have
    banner({.codigo = 7, .tela = Kiosk::TelaDescanso});
    // Valid for a single day, with both bounds on the cash date: it shows, so both the first and
    // the last day count as valid.
    banner({.codigo = 8, .desdeDias = 0, .ateDias = 0});
    struct Caso
    {
        int tela;
        const char *hora;
        std::vector<int> esperados;
    };
    // The times close in on banner 2's period of 10:00 to 12:00: it is absent at 09:59, still
    // there at 12:00 and gone at 12:01. The rest screen lists only its own banner 7.
    for (const Caso &c : {Caso{Kiosk::TelaGrupos, "11:00", {1, 2, 8}}, Caso{Kiosk::TelaGrupos, "12:00", {1, 2, 8}},
                          Caso{Kiosk::TelaGrupos, "12:01", {1, 8}}, Caso{Kiosk::TelaGrupos, "09:59", {1, 8}},
                          Caso{Kiosk::TelaDescanso, "11:00", {7}}}) {
        std::vector<Banner> lista;
        ASSERT_TRUE(Kiosk::ListBannHora(lista, c.tela, QTime::fromString(QString::fromLatin1(c.hora), QStringLiteral("HH:mm"))));
        EXPECT_EQ(codigos(lista), c.esperados) << "screen " << c.tela << " at " << c.hora;
    }
    std::vector<Banner> lista;
    ASSERT_TRUE(Kiosk::ListBannHora(lista, Kiosk::TelaGrupos, QTime(11, 0)));
    // At 11:00 the list is 1, 2, 8, so index 0 is the product banner and index 1 the one whose
    // picture name was made from its code.
    EXPECT_EQ(lista[0].BNN_ACAO, QStringLiteral("P"));
    EXPECT_EQ(lista[0].PRO_CODIGO, 1);
    EXPECT_EQ(lista[1].BAT_IMAGEM, QStringLiteral("banner2.png"));
    EXPECT_EQ(Kiosk::NivelBanner(1), 1);
}

TEST_F(QuiosqueBanners, BannersComeByTheirPriorityThenThoseWithoutOneByCode)
{
    banner({.codigo = 1});
    banner({.codigo = 2, .prioridade = 5});
    banner({.codigo = 3, .horas = "10:00-12:00", .prioridade = 1});
    banner({.codigo = 4, .prioridade = 5});
    std::vector<Banner> lista;
    ASSERT_TRUE(Kiosk::ListBannHora(lista, Kiosk::TelaGrupos, QTime(11, 0)));
    // Lower numbers come first: 3 with priority 1, then 2 and 4, which tie at 5 and fall back to
    // their codes. Banner 1 has no priority and goes last, although its code is the smallest.
    EXPECT_EQ(codigos(lista), (std::vector<int>{3, 2, 4, 1}));
}

TEST_F(QuiosqueBanners, TheRotationSkipsBannersOutOfTheirHoursAndKeepsTheFirstWhenAllHavePassed)
{
    banner({.codigo = 1});
    banner({.codigo = 2, .horas = "10:00-11:00"});
    banner({.codigo = 3});
    RodizioBanners r(Kiosk::TelaGrupos);
    // Turns a null banner into 0, so each step can be compared with a plain code.
    const auto proximo = [&r](int h, int m) {
        const Banner *b = r.Proximo(QTime(h, m));
        return b ? b->BNN_CODIGO : 0;
    };
    EXPECT_EQ(proximo(10, 30), 1);
    // Releu tells whether the last call to Proximo read the list from the database. The first call
    // has to, and at 10:30 it gets banners 1, 2 and 3.
    EXPECT_TRUE(r.Releu());
    EXPECT_EQ(proximo(10, 40), 2);
    // Banner 2's hour passes while the list is shown: it is skipped.
    EXPECT_EQ(proximo(11, 30), 3);
    // Skipping banner 2 works on the list already held; moving on to 3 needs no new reading.
    EXPECT_FALSE(r.Releu());
    // After 3 the held list is used up. The new reading at 11:30 finds only 1 and 3 in their
    // hours, and the round starts over at 1.
    EXPECT_EQ(proximo(11, 30), 1) << "past the last one the list is read again";
    EXPECT_TRUE(r.Releu());

    // Only banner 2 is left, and its hours pass: the old list goes on with its first banner.
    executar("DELETE FROM CADBANNER WHERE LOJ_CODIGO = 1 AND BNN_CODIGO IN (1, 3)");
    // A new rotation, since `r` still holds the list read before the rows were deleted.
    RodizioBanners s(Kiosk::TelaGrupos);
    EXPECT_EQ(s.Proximo(QTime(10, 30))->BNN_CODIGO, 2);
    // A reading at 15:00 finds no banner for this screen. The rotation then keeps the list it has
    // instead of emptying it, so the space on the screen does not go blank.
    const Banner *b = s.Proximo(QTime(15, 0));
    ASSERT_NE(b, nullptr) << "a list whose hours have all passed keeps showing its first banner";
    EXPECT_EQ(b->BNN_CODIGO, 2);

    // No banner was stored for the rest screen, so there is no earlier list to fall back on: the
    // result is null, and Vazia tells the caller so.
    RodizioBanners vazio(Kiosk::TelaDescanso);
    EXPECT_EQ(vazio.Proximo(), nullptr);
    EXPECT_TRUE(vazio.Vazia());
}

TEST_F(QuiosqueBanners, TheStartScreenRestsOnItsPicturesAndTheGroupScreensBannerLaunchesItsProduct)
{
    // No rest banner: the store's rest picture.
    figura(QStringLiteral("NoImageAADescanso.jpg"), Qt::blue);
    {
        // This form lives only inside the block. It is gone before the banners are stored, and the
        // second form below is built with them in place.
        TfrmAutoAtendimentoNovo frm;
        // Null here means that no rest banner is current; the picture checked next is the store's
        // own file.
        EXPECT_EQ(frm.descansoAtual(), nullptr);
        auto *etapa = frm.findChild<QuadroImagem *>(QStringLiteral("imgEtapa"));
        ASSERT_NE(etapa, nullptr);
        EXPECT_EQ(corDe(etapa->imagem()), QColor(Qt::blue));
        auto *lado = frm.findChild<QWidget *>(QStringLiteral("pnlBanner"));
        ASSERT_NE(lado, nullptr);
        frm.show();
        frm.tocarInicio();
        EXPECT_FALSE(lado->isVisible()) << "no banner: the groups alone";
    }

    // The stored name has backslashes while the file is created with forward slashes, so the red
    // picture appears only if the name is converted on reading.
    banner({.codigo = 1, .tela = Kiosk::TelaDescanso, .imagem = "AutoAtendimento\\Descanso\\d1.png"});
    banner({.codigo = 2, .tela = Kiosk::TelaDescanso, .imagem = "d2.png"});
    banner({.codigo = 3, .acao = "P", .produto = 1, .imagem = "g3.png"});
    banner({.codigo = 4, .imagem = "g4.png"});
    figura(QStringLiteral("AutoAtendimento/Descanso/d1.png"), Qt::red);
    figura(QStringLiteral("d2.png"), Qt::green);
    figura(QStringLiteral("g3.png"), Qt::yellow);
    figura(QStringLiteral("g4.png"), Qt::cyan);
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    auto *etapa = frm.findChild<QuadroImagem *>(QStringLiteral("imgEtapa"));
    ASSERT_NE(frm.descansoAtual(), nullptr);
    EXPECT_EQ(frm.descansoAtual()->BNN_CODIGO, 1);
    EXPECT_EQ(corDe(etapa->imagem()), QColor(Qt::red)) << "the store's Windows separators are read";
    // Steps the pictures by hand in place of the timer. With two rest banners the second step
    // comes back to the first.
    frm.passarDescanso();
    EXPECT_EQ(corDe(etapa->imagem()), QColor(Qt::green));
    frm.passarDescanso();
    EXPECT_EQ(corDe(etapa->imagem()), QColor(Qt::red)) << "round again";

    // Leaving the start screen switches from one set of banners to the other: the rest rotation
    // stops, and the side panel begins with banner 3, the first of the groups screen.
    frm.tocarInicio();
    auto *imgBanner = frm.findChild<QuadroImagem *>(QStringLiteral("imgBanner"));
    ASSERT_NE(frm.bannerAtual(), nullptr);
    EXPECT_EQ(frm.bannerAtual()->BNN_CODIGO, 3);
    EXPECT_EQ(corDe(imgBanner->imagem()), QColor(Qt::yellow));
    EXPECT_TRUE(frm.findChild<QWidget *>(QStringLiteral("pnlBanner"))->isVisible());
    EXPECT_NE(frm.findChild<QLabel *>(QStringLiteral("marcaBanner2")), nullptr) << "one page mark per banner";
    EXPECT_EQ(frm.findChild<QTimer *>(QStringLiteral("timerAbertura"))->isActive(), false) << "the rest loop stops off the start screen";
    EXPECT_TRUE(frm.findChild<QTimer *>(QStringLiteral("tmrBanner"))->isActive());

    // A touch on a product's banner launches it; "anything else?" yes goes back to the groups.
    prompter->responder(true);
    frm.tocarBanner();
    // The banner's product goes through the normal order, so one touch gives one line with the
    // product code stored on the banner.
    ASSERT_EQ(frm.pedido().Linhas().size(), 1u);
    EXPECT_EQ(frm.pedido().Linhas()[0].PRO_CODIGO, 1);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);

    // Moves on to banner 4, stored with the default action "N", so that the next touch has nothing
    // to launch: the order keeps its single line.
    frm.passarBanner();
    EXPECT_EQ(frm.bannerAtual()->BNN_CODIGO, 4);
    EXPECT_EQ(corDe(imgBanner->imagem()), QColor(Qt::cyan));
    frm.tocarBanner(); // a banner with no action does nothing
    EXPECT_EQ(frm.pedido().Linhas().size(), 1u);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    (void)frm.pedido().Cancelar(true);
}

TEST_F(QuiosqueBanners, InformationModeShowsTheProductAndLaunchesItOnlyWhenBought)
{
    // Gives the product a known long description, which must reach the information window
    // unchanged, accents included.
    executar("UPDATE CADPRODUTO SET PRO_DESCRICAODETALHADA = 'Pão de queijo mineiro, assado na hora.' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    frm.tocarGrupo(1);
    // Information mode is entered from the products of a group; from then on, choosing a product
    // opens its information window instead of launching it at once.
    frm.informacoes();
    ASSERT_TRUE(frm.modoInformacao());
    EXPECT_NE(frm.findChild<QLabel *>(QStringLiteral("imgInformacao")), nullptr) << "the tiles show the information mark";
    struct Caso
    {
        const char *botao;
        size_t linhas;
    };
    QLabel *aguarde = frm.findChild<QLabel *>(QStringLiteral("pnlAguardeProc"));
    ASSERT_NE(aguarde, nullptr);
    // Closed without buying: nothing launched, no "anything else?", still on the products.
    for (const Caso &c : {Caso{"btnFechar", 0}, Caso{"btnComprar", 1}}) {
        QString texto;
        bool emFrente = false;
        // VenderProdutoAA does not return while the information window is open, so the clicks are
        // queued beforehand and run from that window's event loop. The wait overlay is sampled
        // there as well, because it is hidden again by the time the call returns.
        QTimer::singleShot(0, [&] {
            TfrmInformacaoItemAA *i = TfrmInformacaoItemAA::aberta();
            ASSERT_NE(i, nullptr);
            texto = i->findChild<QLabel *>(QStringLiteral("lblTexto"))->text();
            emFrente = aguarde->isVisible() && aguarde->text() == QStringLiteral("Aguarde, Processando...");
            i->findChild<QPushButton *>(QLatin1String(c.botao))->click();
        });
        // Only a purchase leads to the question. An answer queued for the closed run would be left
        // over and meet the next one.
        if (c.linhas)
            prompter->responder(true); // anything else? yes
        // The result tells whether the product was launched: false after "btnFechar", true after
        // "btnComprar".
        EXPECT_EQ(frm.VenderProdutoAA(1, 1), c.linhas > 0) << c.botao;
        EXPECT_EQ(texto, QStringLiteral("Pão de queijo mineiro, assado na hora.")) << c.botao;
        // Both runs share one order, so the count adds up: 0 after closing, then 1 after buying.
        // Swapping the cases would make the closed run find the earlier line.
        EXPECT_EQ(frm.pedido().Linhas().size(), c.linhas) << c.botao;
        EXPECT_TRUE(emFrente) << c.botao << ": the wait overlay shows during the launch";
        EXPECT_FALSE(aguarde->isVisible()) << c.botao << ": and goes when it ends";
        // Checked for the closed run alone, since the yes given after a purchase takes the
        // customer away from the products.
        if (!c.linhas) {
            EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Produtos);
        }
    }
    frm.tocarGrupo(1);
    EXPECT_FALSE(frm.modoInformacao()) << "back on the groups, information mode is off";
    (void)frm.pedido().Cancelar(true);
}

TEST_F(QuiosqueBanners, TheInformationMarkIsTheKiosksOwnPictureWhenItHasOne)
{
    // The module is pointed at the temporary folder as its program folder, where the mark's
    // picture is looked up; the real path is put back at the end for whatever runs in the
    // teardown.
    const QString programa = md->sPathExecApli;
    md->sPathExecApli = pasta.path();
    // The run without the file comes first: once written, the picture stays in the folder for the
    // rest of the test.
    for (const bool comArquivo : {false, true}) {
        if (comArquivo) {
            ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("imagem/AutoAtendimento")));
            QImage icone(24, 24, QImage::Format_RGB32);
            icone.fill(Qt::magenta);
            ASSERT_TRUE(icone.save(pasta.filePath(QStringLiteral("imagem/AutoAtendimento/Informacao.PNG")), "PNG"));
        }
        // Built after the file is in place, and anew for each run, so that the second run does not
        // show a mark made during the first.
        TfrmAutoAtendimentoNovo frm;
        frm.show();
        frm.tocarInicio();
        frm.tocarGrupo(1);
        frm.informacoes();
        const QLabel *marca = frm.findChild<QLabel *>(QStringLiteral("imgInformacao"));
        ASSERT_NE(marca, nullptr) << comArquivo;
        const QPixmap px = marca->pixmap();
        // The mark exists in both runs; what changes is whether it holds a picture or the letter.
        EXPECT_EQ(!px.isNull(), comArquivo);
        if (comArquivo)
            EXPECT_EQ(px.toImage().pixelColor(px.width() / 2, px.height() / 2), QColor(Qt::magenta));
        else
            EXPECT_EQ(marca->text(), QStringLiteral("i")) << "without the picture the drawn mark";
        (void)frm.pedido().Cancelar(true);
    }
    md->sPathExecApli = programa;
}

TEST_F(QuiosqueBanners, TheNameScreenPutsTheCustomersNameOnTheSale)
{
    definirConfig(QStringLiteral("CFG_BALPEGARINF"), QStringLiteral("s")); // read in upper case
    // This setting makes the name compulsory: confirming the empty field below brings the message
    // and stays on the screen.
    definirConfig(QStringLiteral("CFG_BALINFNAONULO"), QStringLiteral("S"));
    // The caption becomes part of what is stored on the sale: "Cliente:" and the typed "ANA" end
    // up as "Cliente: ANA".
    definirConfig(QStringLiteral("CFG_BALINFLEGENDA"), QStringLiteral("Cliente:"));
    definirConfig(QStringLiteral("CFG_AUTOATIDENTCLIENTEAUTO"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_AUTOATVIAGEM"), QStringLiteral("N"));
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    // Puts an item on the order first, so there is something to confirm and a sale for the name to
    // be written to.
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    frm.confirmarPedido();
    frm.irParaPagamento();
    // Going to payment stops at the name screen because the store asks for the information;
    // payment opens only after the name is confirmed.
    ASSERT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Nome);

    prompter->esperarMensagem(QStringLiteral("Por favor, informe seu nome."));
    frm.confirmarNome(true);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Nome) << "a name is required";

    // Five keys, then two deletions that take off the "2" and the space, leaving "ANA".
    for (const QChar c : QStringLiteral("ANA 2"))
        frm.teclaNome(c);
    frm.apagarNome();
    frm.apagarNome();
    EXPECT_EQ(frm.nomeTela(), QStringLiteral("ANA"));
    // With "ANA" already there, 37 of the 50 letters fit and the remaining 13 are ignored.
    for (int i = 0; i < 50; ++i)
        frm.teclaNome(QLatin1Char('X'));
    EXPECT_EQ(frm.nomeTela().size(), 40) << "the field holds 40 characters";
    // Deletes from the end until the original three letters are left, so the name stored on the
    // sale is "ANA" again.
    while (frm.nomeTela().size() > 3)
        frm.apagarNome();
    frm.confirmarNome(false);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Pagamento);
    EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString(), QStringLiteral("Cliente: ANA"));
    (void)frm.pedido().Cancelar(true);
}

TEST_F(QuiosqueBanners, TheStoresLogoShowsOnTheKioskAndItsCardDialog)
{
    // With no file in the folder the lookup gives a null picture rather than failing, and the
    // dialog below uses that to leave the logo out.
    EXPECT_TRUE(Untfuncoes::ImagemAuxiliarAA(21).isNull());
    {
        TfrmInterfaceTefAA tef(QStringLiteral("AA"), 1);
        EXPECT_EQ(tef.findChild<QLabel *>(QStringLiteral("imgLogo")), nullptr) << "no logo, no empty frame";
    }
    // The number passed to ImagemAuxiliarAA is the file's name in this folder: 21 reads "21.png".
    figura(QStringLiteral("AutoAtendimento/Botoes/21.png"), Qt::magenta);
    figura(QStringLiteral("fora.png"), Qt::black);
    EXPECT_EQ(corDe(Untfuncoes::ImagemAuxiliarAA(21)), QColor(Qt::magenta));
    for (const char *nome : {"../fora.png", "AutoAtendimento/../../fora.png", "", "/etc/passwd"})
        EXPECT_TRUE(Untfuncoes::ImagemPastaImagens(QString::fromLatin1(nome)).isNull()) << nome;
    // A new dialog, built now that the picture exists; the earlier one was made without it and had
    // no logo label at all.
    TfrmInterfaceTefAA tef(QStringLiteral("AA"), 1);
    EXPECT_NE(tef.findChild<QLabel *>(QStringLiteral("imgLogo")), nullptr);
    TfrmAutoAtendimentoNovo frm;
    EXPECT_NE(frm.findChild<QLabel *>(QStringLiteral("imgLogo")), nullptr);
}

// The kiosk's caption font: its own .otf files are loaded when the kiosk opens, and the font the
// settings name is the one of the tiles, the prices and the order lines; "Padrão Mendro" or no
// setting keeps the design fonts.
TEST_F(QuiosqueBanners, TheCaptionFontIsTheOneTheSettingsNameAndTheKioskLoadsItsOwnFonts)
{
    QString fonte; // a font file of this machine, standing for the store's
    // The wider folder is used only if the first has no .otf file. On a machine without such a
    // font, the steps on font files are skipped and the cases on the setting still run. Inside
    // this loop `pasta` is the system folder and hides the fixture's picture folder.
    for (const char *pasta : {"/usr/share/fonts/opentype", "/usr/share/fonts"}) {
        QDirIterator it(QString::fromLatin1(pasta), {QStringLiteral("*.otf")}, QDir::Files, QDirIterator::Subdirectories);
        if (fonte.isEmpty() && it.hasNext())
            fonte = it.next();
    }
    if (!fonte.isEmpty()) {
        QDir().mkpath(pasta.filePath(QStringLiteral("AutoAtendimento/Fontes")));
        ASSERT_TRUE(QFile::copy(fonte, pasta.filePath(QStringLiteral("AutoAtendimento/Fontes/Loja.otf"))));
        // Opening for writing creates an empty file: it has a font's extension but no font in it,
        // so loading must pass over it without stopping at it.
        QFile(pasta.filePath(QStringLiteral("AutoAtendimento/Fontes/quebrada.otf"))).open(QIODevice::WriteOnly);
    }
    {
        // Building the form is what loads the fonts of the picture folder; the block's end frees
        // the form, and its fonts with it.
        TfrmAutoAtendimentoNovo frm;
        if (!fonte.isEmpty()) {
            // instalarFontes returns only what that call loaded, so an empty result means the
            // files were already in use.
            EXPECT_TRUE(PecasQuiosque::instalarFontes().familias.isEmpty()) << "the kiosk loaded them; a broken file is skipped";
            // The same font under another name is loaded now: the one before was loaded by the kiosk.
            ASSERT_TRUE(QFile::copy(fonte, pasta.filePath(QStringLiteral("AutoAtendimento/Fontes/Outra.OTF"))));
            const PecasQuiosque::FontesInstaladas outra = PecasQuiosque::instalarFontes();
            // Three files are in the folder, and one counts: "Loja.otf" is already loaded and the
            // broken one is skipped. The upper-case ".OTF" shows that the extension is matched in
            // either case.
            EXPECT_EQ(outra.arquivos.size(), 1);
            // Whoever loads fonts removes them. If this one stayed loaded, the count of 2 below
            // would come out as 1.
            PecasQuiosque::removerFontes(outra);
        }
    }
    if (!fonte.isEmpty()) {
        // The kiosk gone, its fonts went with it: they load again, the store's and the other one.
        const PecasQuiosque::FontesInstaladas depois = PecasQuiosque::instalarFontes();
        // The two are "Loja.otf" and "Outra.OTF". Had the freed kiosk kept its font loaded, only
        // the second would be counted.
        EXPECT_EQ(depois.arquivos.size(), 2) << "the kiosk's fonts are removed when it is freed";
        PecasQuiosque::removerFontes(depois);
        QFile::remove(pasta.filePath(QStringLiteral("AutoAtendimento/Fontes/Outra.OTF")));
    }

    struct Caso
    {
        const char *valor;
        const char *familia; // nullptr: the design fonts
    };
    // "Loja Sans" need not be installed: the checks compare the setting and the style sheet's
    // text, not the font that is drawn.
    const Caso casos[] = {{"", nullptr}, {"Padrão Mendro", nullptr}, {"Loja Sans", "Loja Sans"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        definirConfig(QStringLiteral("CFG_AUTOATFONTE"), QString::fromUtf8(c.valor));
        // An empty name is the signal for the design fonts, both for no setting and for the
        // default entry, whose accent is why the values are read as UTF-8.
        EXPECT_EQ(PecasQuiosque::fonteLegendas(), c.familia ? QString::fromUtf8(c.familia) : QString());
        TfrmAutoAtendimentoNovo frm;
        frm.show();
        frm.tocarInicio();
        const QList<QPushButton *> tiles = frm.findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^tileGrupo")));
        // With no tiles the loop below would check nothing and still pass.
        ASSERT_FALSE(tiles.isEmpty());
        for (QPushButton *t : tiles) {
            // A chosen font must be named in each tile's own style; without one the style must not
            // mention a family, or the design font would be overridden.
            if (c.familia)
                EXPECT_TRUE(t->styleSheet().contains(QStringLiteral("font-family: '%1';").arg(QString::fromUtf8(c.familia))))
                    << t->styleSheet().toStdString();
            else
                EXPECT_FALSE(t->styleSheet().contains(QStringLiteral("font-family"))) << t->styleSheet().toStdString();
        }
    }
}

} // namespace

#include <QLinearGradient>
#include <QPainter>

namespace {

// Pictures of the kiosk's banners, information and name screens for the user guide: run with
// MENDRO_CAPTURAS=<folder>.
TEST_F(QuiosqueBanners, KioskBannerScreens)
{
    // An ordinary run ends here as skipped. The folder named in the variable has to exist, since
    // saving a picture does not create it.
    if (qEnvironmentVariable("MENDRO_CAPTURAS").isEmpty())
        GTEST_SKIP() << "MENDRO_CAPTURAS not set";
    // Draws a banner picture for the guide: a diagonal gradient in the hue `matiz`, with the text
    // centred in white. The text height is a ninth of the picture's, so 720 pixels give letters of
    // 80.
    const auto desenhar = [this](const QString &nome, QSize tamanho, const QString &texto, int matiz) {
        QImage img(tamanho, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, img.width(), img.height());
        g.setColorAt(0, QColor::fromHsv(matiz, 160, 250));
        g.setColorAt(1, QColor::fromHsv(matiz, 200, 140));
        p.fillRect(img.rect(), g);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(tamanho.height() / 9);
        p.setFont(f);
        p.setPen(Qt::white);
        // Leaves 20 pixels free on each side and wraps between words, so a longer text stays
        // inside the narrow 400-pixel banners.
        p.drawText(img.rect().adjusted(20, 0, -20, 0), Qt::AlignCenter | Qt::TextWordWrap, texto);
        // Painting is ended before the image is written, so the file holds the finished drawing.
        p.end();
        const QString arquivo = QDir(pasta.path()).filePath(nome);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        img.save(arquivo, "PNG");
    };
    // One rest banner for the start screen and two side banners for the groups. Rows and pictures
    // are both in place before the form is built below.
    banner({.codigo = 1, .tela = Kiosk::TelaDescanso, .imagem = "AutoAtendimento/Banners/descanso.png"});
    banner({.codigo = 2, .acao = "P", .produto = 1, .imagem = "AutoAtendimento/Banners/lateral.png"});
    banner({.codigo = 3, .imagem = "AutoAtendimento/Banners/lateral2.png"});
    desenhar(QStringLiteral("AutoAtendimento/Banners/descanso.png"), QSize(1280, 720), QStringLiteral("Toque para pedir"), 20);
    desenhar(QStringLiteral("AutoAtendimento/Banners/lateral.png"), QSize(400, 560), QStringLiteral("Pão de queijo quentinho"), 40);
    desenhar(QStringLiteral("AutoAtendimento/Banners/lateral2.png"), QSize(400, 560), QStringLiteral("Retire no balcão"), 200);
    desenhar(QStringLiteral("AutoAtendimento/Botoes/21.png"), QSize(360, 120), QStringLiteral("Mendro"), 0);
    executar("UPDATE CADPRODUTO SET PRO_DESCRICAODETALHADA = 'Pão de queijo mineiro, assado na hora.' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    definirConfig(QStringLiteral("CFG_BALPEGARINF"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_AUTOATIDENTCLIENTEAUTO"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_AUTOATCORGRID"), QStringLiteral("$00E1F8FF"));
    definirConfig(QStringLiteral("CFG_AUTOATCORVALORBOX"), QStringLiteral("$0007C1FF"));
    definirConfig(QStringLiteral("CFG_AUTOATCORFUNDOPNL"), QStringLiteral("$00E0F3FF"));
    definirConfig(QStringLiteral("CFG_AUTOATCORBORDA"), QStringLiteral("$000051E6"));
    definirConfig(QStringLiteral("CFG_AUTOATCORFONTEGRID"), QStringLiteral("$0023273E"));
    // Pending events run first, so that layout and changes made by the last step are on the widget
    // before it is grabbed.
    const auto salvar = [](QWidget *w, const char *nome) {
        QApplication::processEvents();
        w->grab().save(QDir(qEnvironmentVariable("MENDRO_CAPTURAS")).filePath(QString::fromLatin1(nome)));
    };
    TfrmAutoAtendimentoNovo frm;
    // A set size keeps the pictures alike from one run to the next, whatever the screen of the
    // machine.
    frm.resize(1366, 768);
    frm.show();
    salvar(&frm, "quiosque-descanso.png");
    frm.tocarInicio();
    salvar(&frm, "quiosque-grupos-banner.png");
    frm.tocarGrupo(1);
    frm.informacoes();
    // Queued before the sale call below, which waits in the information window: the lambda takes
    // the picture from inside and then closes the window, or the call would not return.
    QTimer::singleShot(0, [&] {
        TfrmInformacaoItemAA *i = TfrmInformacaoItemAA::aberta();
        ASSERT_NE(i, nullptr);
        QApplication::processEvents();
        i->grab().save(QDir(qEnvironmentVariable("MENDRO_CAPTURAS")).filePath(QStringLiteral("quiosque-informacoes.png")));
        // Closes without buying, so no question follows and the kiosk is still on the products in
        // information mode for the next picture.
        i->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    (void)frm.VenderProdutoAA(1, 1);
    salvar(&frm, "quiosque-produtos-informacoes.png");
    // Nothing was bought above, so an item is put on the order directly to get through
    // confirmation to the name screen.
    ASSERT_TRUE(frm.pedido().LancarItemVenda(1, 1));
    frm.confirmarPedido();
    frm.irParaPagamento();
    // The name is typed for the picture alone; it is not confirmed, and the order is cancelled
    // afterwards.
    for (const QChar c : QStringLiteral("MARIA"))
        frm.teclaNome(c);
    salvar(&frm, "quiosque-nome.png");
    (void)frm.pedido().Cancelar(true);
}

} // namespace
