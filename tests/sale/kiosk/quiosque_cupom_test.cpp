// The kiosk's fan-club coupon entry, opened by the fan-club banner of the group screen: an accepted
// coupon's product goes into the order, a second coupon is refused, an unknown code without the
// head office is told, cancelling drops the coupons, and the banner shows only when it may.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/ui/TfrmAutoAtendimentoNovo.h"
#include "loyalty/CuponsDigitados.h"
#include "loyalty/ui/TfrmCupomFidelidadeAA.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/model/TMD.h"
#include "shell/RegistroFidelidade.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString kUmCupom = QStringLiteral("Não é possivel lançar mais de um cupom promocional.");

class QuiosqueCupom : public TerminalBalcaoTeste
{
protected:
    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        md->sPDV_BALTERMAUTOATENDIMENTO = QStringLiteral("V");
        RegistrarTelasFinaliza();
        Shell::LigarFidelidade();
        ASSERT_TRUE(figuras.isValid());
        md->sPathImagem = figuras.path() + QLatin1Char('/');
        // The head office is out of reach: an unknown code cannot be checked on-line.
        definirConfig(QStringLiteral("CFG_FOLENDSERVIDOR"), QStringLiteral("127.0.0.1:1"));
        const QDate hoje = QDate::currentDate();
        executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL, PRM_DOM, "
                                "PRM_SEG, PRM_TER, PRM_QUA, PRM_QUI, PRM_SEX, PRM_SAB, PRM_FERIADO) VALUES (1, 1, 'Fã-clube', 'S', :I, "
                                ":F, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')"),
                 {{"I", hoje.addDays(-10)}, {"F", hoje.addDays(10)}});
        for (int c : {1, 2}) {
            executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO) "
                                    "VALUES (1, :C, 1, 'Opção', 1)"),
                     {{"C", c}});
            executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, CUP_CODIGO, "
                                    "CUP_CANCELADO, CUP_CONSUMIDO) VALUES (1, :C, 1, :C, :COD, 'N', 'N')"),
                     {{"C", c}, {"COD", QStringLiteral("FA%1").arg(c)}});
        }
    }
    void TearDown() override
    {
        CuponsDigitados::instancia().cdsCupomFidelidade.clear();
        TerminalBalcaoTeste::TearDown();
    }
    // The coupon programme on counter sales, asked for by itself or not.
    void programa(bool balcao, bool automatico)
    {
        executar(QStringLiteral("DELETE FROM CONFIGPROGRAMAFIDELIDADE"));
        executar(QStringLiteral("DELETE FROM CADPROGRAMAFIDELIDADE"));
        executar(QStringLiteral("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'Cupons', 'S')"));
        for (const auto &[nome, valor] : {std::pair{"BALPROGFIDELIDADE", balcao}, std::pair{"BALIDENTCUPAUTO", automatico}})
            executar(QStringLiteral("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) VALUES "
                                    "(1, 1, :N, :V)"),
                     {{"N", QString::fromLatin1(nome)}, {"V", valor ? QStringLiteral("S") : QStringLiteral("N")}});
        ASSERT_TRUE(md->CarregarProgramaFidelidade());
    }
    void figuraKirtFa()
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        ASSERT_TRUE(img.save(QDir(figuras.path()).filePath(QStringLiteral("KirtFa.jpg")), "JPG"));
    }
    QString consumido(int cupom)
    {
        return ler(QStringLiteral("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = :C"), {{"C", cupom}}).asString();
    }
    // Types a code on the coupon entry's keyboard and presses its Enter.
    static void digitarCupom(TfrmCupomFidelidadeAA *f, const QString &codigo)
    {
        for (QChar c : codigo)
            f->tecla(QString(c));
        f->tecla(QStringLiteral("Enter"));
    }
    QTemporaryDir figuras;
};

TEST_F(QuiosqueCupom, TheBannerShowsOnlyWithTheAutomaticCounterProgrammeAndItsPicture)
{
    struct Caso { bool balcao, automatico, figura, visivel; };
    const Caso casos[] = {
        {true, true, true, true},
        {true, false, true, false},  // the programme is not asked for by itself
        {false, true, true, false},  // not on counter sales
        {true, true, false, false},  // no picture in the folder
    };
    for (const Caso &c : casos) {
        programa(c.balcao, c.automatico);
        QFile::remove(QDir(figuras.path()).filePath(QStringLiteral("KirtFa.jpg")));
        if (c.figura)
            figuraKirtFa();
        TfrmAutoAtendimentoNovo frm;
        frm.show();
        frm.tocarInicio();
        EXPECT_EQ(frm.bannerCupomVisivel(), c.visivel) << c.balcao << c.automatico << c.figura;
        (void)frm.pedido().Cancelar(true);
    }
}

TEST_F(QuiosqueCupom, AnAcceptedCouponsProductIsLaunchedAndASecondCouponIsRefused)
{
    programa(true, true);
    figuraKirtFa();
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    ASSERT_TRUE(frm.bannerCupomVisivel());
    prompter->esperarMensagem(kUmCupom);
    bool vista = false;
    aoAbrirModal(QStringLiteral("frmCupomFidelidadeAA"), [&](QWidget *w) {
        auto *f = qobject_cast<TfrmCupomFidelidadeAA *>(w);
        ASSERT_NE(f, nullptr);
        digitarCupom(f, QStringLiteral("FA1"));
        EXPECT_TRUE(f->codigo().isEmpty()) << "the code is cleared once taken";
        ASSERT_EQ(CuponsDigitados::instancia().cdsCupomFidelidade.size(), 1);
        EXPECT_EQ(CuponsDigitados::instancia().cdsCupomFidelidade[0].sPromocao, QStringLiteral("Fã-clube"));
        digitarCupom(f, QStringLiteral("FA2"));
        EXPECT_EQ(CuponsDigitados::instancia().cdsCupomFidelidade.size(), 1) << "one coupon per kiosk sale";
        vista = true;
        f->confirmar(); // blank code: closes
    });
    frm.tocarBannerCupom();
    EXPECT_TRUE(vista);
    ASSERT_NE(mdBalcao, nullptr);
    EXPECT_TRUE(mdBalcao->bVendaAberta) << "the touch opened the sale";
    ASSERT_EQ(frm.pedido().Linhas().size(), 1u);
    EXPECT_EQ(frm.pedido().Linhas()[0].PRO_CODIGO, 1);
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    EXPECT_EQ(consumido(1), QStringLiteral("S"));
    EXPECT_EQ(consumido(2), QStringLiteral("N"));

    // The sale holds its coupon now: another touch refuses a second one, and leaving the entry
    // without one keeps the first consumed with its product.
    prompter->esperarMensagem(kUmCupom);
    aoAbrirModal(QStringLiteral("frmCupomFidelidadeAA"), [&](QWidget *w) {
        auto *f = qobject_cast<TfrmCupomFidelidadeAA *>(w);
        ASSERT_NE(f, nullptr);
        digitarCupom(f, QStringLiteral("FA2"));
        EXPECT_TRUE(CuponsDigitados::instancia().cdsCupomFidelidade.isEmpty());
        f->confirmar();
    });
    frm.tocarBannerCupom();
    EXPECT_EQ(frm.pedido().Linhas().size(), 1u);
    EXPECT_EQ(consumido(1), QStringLiteral("S"));
    EXPECT_EQ(consumido(2), QStringLiteral("N"));
    (void)frm.pedido().Cancelar(true);
    EXPECT_EQ(consumido(1), QStringLiteral("N")) << "the abandoned order gives its coupon back";
}

TEST_F(QuiosqueCupom, AnUnknownCodeOfflineIsToldAndCancellingDropsTheCoupons)
{
    programa(true, true);
    figuraKirtFa();
    TfrmAutoAtendimentoNovo frm;
    frm.show();
    frm.tocarInicio();
    prompter->esperarMensagem(QStringLiteral("Cupom não encontrado no banco de dados do PDV.\rNão foi possível fazer a verificação "
                                             "on-line, pois a Internet não está disponível.\rVerifique sua conexão e tente novamente."));
    aoAbrirModal(QStringLiteral("frmCupomFidelidadeAA"), [&](QWidget *w) {
        auto *f = qobject_cast<TfrmCupomFidelidadeAA *>(w);
        ASSERT_NE(f, nullptr);
        // The keyboard: a blank key types a blank, back removes the last character, and the code
        // stops at 20 characters.
        for (const char *k : {"A", "Espaço", "B"})
            f->tecla(QString::fromUtf8(k));
        EXPECT_EQ(f->codigo(), QStringLiteral("A B"));
        f->tecla(QStringLiteral("⌫"));
        EXPECT_EQ(f->codigo(), QStringLiteral("A "));
        for (int i = 0; i < 25; ++i)
            f->tecla(QStringLiteral("9"));
        EXPECT_EQ(f->codigo().size(), 20);
        for (int i = 0; i < 20; ++i)
            f->tecla(QStringLiteral("⌫"));
        EXPECT_TRUE(f->codigo().isEmpty());
        digitarCupom(f, QStringLiteral("NADA"));
        EXPECT_TRUE(CuponsDigitados::instancia().cdsCupomFidelidade.isEmpty());
        digitarCupom(f, QStringLiteral("FA2"));
        EXPECT_EQ(CuponsDigitados::instancia().cdsCupomFidelidade.size(), 1);
        f->cancelar();
    });
    frm.tocarBannerCupom();
    EXPECT_TRUE(CuponsDigitados::instancia().cdsCupomFidelidade.isEmpty()) << "cancelling drops the typed coupon";
    EXPECT_TRUE(frm.pedido().Linhas().empty());
    EXPECT_EQ(consumido(2), QStringLiteral("N"));
    EXPECT_EQ(frm.telaAtual(), TfrmAutoAtendimentoNovo::Grupos);
    // The coupon's row is free again: the entry takes it once more.
    std::shared_ptr<TravaCupom> trava = TravaCupom::Travar(*md, 2);
    EXPECT_NE(trava, nullptr);
    (void)frm.pedido().Cancelar(true);
}

TEST_F(QuiosqueCupom, AKioskSaleOpensWithoutTheCountersCouponScreen)
{
    // The programme opens its coupon screen by itself on counter sales: the operator's screen of
    // the touch counter, which nobody at the kiosk answers. The kiosk's sale opens without it.
    programa(true, true);
    bool telaBalcao = false;
    aoAbrirModalSempre(QStringLiteral("frmCupomFidelidade"), [](QWidget *) { return true; }, [&](QWidget *w) {
        telaBalcao = true;
        w->close();
    });
    TfrmAutoAtendimentoNovo frm;
    ASSERT_TRUE(bal->NovaVenda(QStringLiteral("AA")));
    esvaziarEventos();
    EXPECT_FALSE(telaBalcao);
    EXPECT_TRUE(frm.pedido().Linhas().empty());
    (void)frm.pedido().Cancelar(true);
}

TEST_F(QuiosqueCupom, TheCouponsProductOfANewSaleGoesThroughTheKiosksOwnLaunchInTheKiosksMode)
{
    // The coupon's option product, 1, has an English description: the kiosk's own launch puts the
    // line in its customer's language (English here), the counter's LanctoItem in the store's. Its
    // group's colours go to the product's look-up.
    executar(QStringLiteral("INSERT INTO CADTRADUCAOTABELA (LOJ_CODIGO, TAB_CODIGO, ITA_CHAVE, IDI_CODIGO, TTA_TRADUCAO) "
                            "VALUES (1, 1, 1, 2, 'Cheese bread')"));
    executar(QStringLiteral("UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '$00112233', GRP_MCORFUNDO2 = '$00445566' "
                            "WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 1"));
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 1 && !automatico; };
    QStringList modos;
    g.ProdutosCupons = [&](const QString &modo) {
        modos << modo;
        return QList<int>{1};
    };
    QList<int> recusados;
    g.TransferirCupons = [&](bool, const QList<int> &r) { recusados = r; };
    struct Caso
    {
        const char *modo;
        bool telaQuiosque;
        bool lancado;
        const char *descricao;
    };
    const Caso casos[] = {
        {"AA", true, true, "Cheese bread"}, // the kiosk screen's own launch
        {"AA", false, false, ""},           // no kiosk screen (the counter's self-service): told, not launched
        {"TS", false, true, "Pão de queijo"}, // the counter's LanctoItem
        {"D", false, true, "Pão de queijo"},
    };
    for (const Caso &c : casos) {
        const QString modo = QString::fromLatin1(c.modo);
        SCOPED_TRACE(modo.toStdString() + (c.telaQuiosque ? " with the kiosk screen" : ""));
        std::unique_ptr<TfrmAutoAtendimentoNovo> frm;
        if (c.telaQuiosque) {
            frm = std::make_unique<TfrmAutoAtendimentoNovo>();
            frm->pedido().idioma = 2;
        }
        if (!c.lancado)
            prompter->esperarMensagem(textoRecursoIndisponivel(QStringLiteral("O lançamento pela tela do quiosque")));
        modos.clear();
        recusados = {-1};
        md->CoresConsulta = {};
        ASSERT_TRUE(bal->NovaVenda(modo)) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(modos, QStringList{modo});
        const SqlParams venda{{"V", bal->iVEN_CONTROLE}};
        EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V"), venda).asInteger(), c.lancado ? 1 : 0);
        // The sale's lines as the order shows them.
        const std::vector<Kiosk::LinhaPedido> linhas = Kiosk::KioskOrder().Linhas();
        ASSERT_EQ(linhas.size(), c.lancado ? 1u : 0u);
        if (c.lancado) {
            EXPECT_EQ(linhas[0].PRO_CODIGO, 1);
            EXPECT_EQ(linhas[0].descricao, QString::fromUtf8(c.descricao));
            EXPECT_EQ(md->CoresConsulta.de, QStringLiteral("$00112233"));
            EXPECT_EQ(md->CoresConsulta.ate, QStringLiteral("$00445566"));
            EXPECT_EQ(recusados, QList<int>{});
        } else {
            EXPECT_EQ(recusados, QList<int>{0}) << "the coupon whose product did not go in is dropped";
        }
        if (modo == QLatin1String("AA"))
            ASSERT_TRUE(Kiosk::KioskOrder().Cancelar(true));
        else
            ASSERT_TRUE(bal->CancelarVendaAberta(modo, true));
        frm.reset();
        EXPECT_FALSE(bal->aoLancarItemQuiosque) << "the kiosk screen empties the launch as it closes";
    }
}

} // namespace
