// The kiosk's fan-club coupon entry, opened by the fan-club banner of the group screen: an accepted
// coupon's product goes into the order, a second coupon is refused, an unknown code without the
// head office is told, cancelling drops the coupons, and the banner shows only when it may.
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/TMDIdentity.h"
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

} // namespace
