// Fiscal printer error log, typed tax-rate codes and the fiscal-menu key.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "sale/model/TMD.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/Barras.h"
#include "kit/DialogoCadastro.h"
#include "kit/DialogoVenda.h"
#include "kit/ShellHooks.h"
#include "kit/TMenuPadrao.h"
#include "support/Modal.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>

class ErrosTeste : public EcfTeste
{
protected:
    QStringList linhasLog()
    {
        QFile f(md->sPathLOG + QDate::currentDate().toString("yyyyMMdd") + "_ECF.log");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromUtf8(f.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        return l;
    }
};

TEST_F(ErrosTeste, EachErrorCodeWritesItsTextToTheDaysLog)
{
    Untfuncoes::TratarErroECF(0);
    EXPECT_TRUE(linhasLog().isEmpty());
    md->sMsgErroECF.clear();
    Untfuncoes::TratarErroECF(3);
    md->sMsgErroECF = "Impressora não responde";
    Untfuncoes::TratarErroECF(11);
    Untfuncoes::TratarErroECF(9);
    Untfuncoes::TratarErroECF(2);
    const QStringList l = linhasLog();
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d PDV: 03 CAIXA           ")));
    EXPECT_TRUE(l[0].endsWith("CAIXA           NÃO FOI POSSÍVEL ABRIR O CUPOM FISCAL. ()"));
    EXPECT_TRUE(l[1].endsWith(" Impressora não responde"));
    EXPECT_TRUE(l[2].endsWith("CAIXA           ")); // an unknown code: an empty text
    EXPECT_TRUE(l[3].endsWith("O número de série registrado não confere com o da impressora fiscal."));
}

TEST(FormatarAliquota, NormalisesTypedCodes)
{
    struct { const char *entrada; bool valido; const char *saida; } casos[] = {
        {"f", true, "FF"}, {"i12", true, "II"}, {"n", true, "NN"}, {"7", true, "07,00"}, {"18,5", true, "18,50"},
        {"0", false, "0"}, {"100", false, "100"}, {"-3", false, "-3"}, {"abc", false, "ABC"}, {"", false, ""},
    };
    for (const auto &c : casos) {
        QString s = QString::fromUtf8(c.entrada);
        EXPECT_EQ(Untfuncoes::FormatarAliquota(s), c.valido) << c.entrada;
        EXPECT_EQ(s, QString::fromUtf8(c.saida)) << c.entrada;
    }
}

TEST_F(ErrosTeste, TheFiscalMenuKeyRefusesWhileACouponIsOpen)
{
    registrarImpressora();
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, "0", {}, {}));
    Untecf::InstalarServicosECF();
    prompter->esperarMensagem("Documento fiscal aberto.");
    ASSERT_TRUE(Untfuncoes::MenuFiscal()); // the shell reaches the facade's fiscal menu
    EXPECT_EQ(prompter->textos(), QStringList{"Documento fiscal aberto."});
    ASSERT_TRUE(Untecf::CancelarCupom(2, true, "0", true, true));
}

TEST_F(ErrosTeste, WithoutAFiscalMenuInThisBuildTheKeyTellsSo)
{
    Untecf::InstalarServicosECF();
    md->iECF = 0; // no printer: no document can be open
    prompter->esperarMensagem("O Menu Fiscal não está disponível nesta versão do sistema.");
    EXPECT_TRUE(Untfuncoes::MenuFiscal());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

namespace {

// The fiscal-menu key of the kit's screens, pressed or clicked as a person does; each answers the
// widget whose key or click it used (its window still open).
struct TeclaMenuFiscal
{
    const char *nome;
    bool seguePainel; // the screen drops the panel and its key where the terminal does not offer the menu
    std::function<std::unique_ptr<QWidget>()> criar;
    std::function<void(QWidget &)> usar;
};

void f12(QWidget &w)
{
    tecla(&w, Qt::Key_F12);
}

void clicar(QWidget *w)
{
    const QPointF meio(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, w->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, w->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

void clicarStatus(QWidget &w)
{
    auto *status = w.findChild<QLabel *>(QStringLiteral("sbStatus"));
    ASSERT_NE(status, nullptr);
    clicar(status);
}

void clicarBotaoRodape(QWidget &w)
{
    auto *b = w.findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    ASSERT_TRUE(b->isEnabled());
    clicar(b);
}

// A window with a field that has the focus, linked by `ligar`.
std::function<std::unique_ptr<QWidget>()> janela(std::function<void(QWidget &)> ligar)
{
    return [ligar] {
        auto w = std::make_unique<QWidget>();
        w->setLayout(new QVBoxLayout);
        w->layout()->addWidget(new QLineEdit(w.get()));
        ligar(*w);
        return w;
    };
}

const TeclaMenuFiscal kTeclas[] = {
    {"F12 of a plain screen", false, janela([](QWidget &w) { Untfuncoes::LigarMenuFiscal(&w); }), f12},
    {"F12 of a screen with its status line", false, janela([](QWidget &w) { (void)Untfuncoes::LigarMenuFiscalComStatus(&w); }), f12},
    {"a click on the status line", false, janela([](QWidget &w) { (void)Untfuncoes::LigarMenuFiscalComStatus(&w); }),
     clicarStatus},
    {"the footer's Menu Fiscal button", false, janela([](QWidget &w) {
         auto *rodape = new QWidget(&w);
         w.layout()->addWidget(rodape);
         Untfuncoes::CriarBarraRodape(rodape, true, false);
     }),
     clicarBotaoRodape},
    {"F12 of a menu screen", false, [] { return std::make_unique<TMenuPadrao>(QStringLiteral("MENU")); }, f12},
    {"the menu screen's footer button", false, [] { return std::make_unique<TMenuPadrao>(QStringLiteral("MENU")); },
     clicarBotaoRodape},
    {"F12 of a sale dialog", false, [] { return std::make_unique<DialogoVenda>(QStringLiteral("VENDA")); }, f12},
    {"F12 of a registration-look dialog", false, [] { return std::make_unique<DialogoCadastro>(QStringLiteral("CADASTRO")); },
     f12},
    {"F12 of a screen whose panel follows the terminal", true,
     janela([](QWidget &w) { (void)Untfuncoes::LigarMenuFiscalComStatus(&w, Untfuncoes::PainelMenuFiscal::SeOferecido); }), f12},
};

} // namespace

// The fiscal-menu key reaches the fiscal menu of the rules in force on every screen, with the rules
// loaded as the start loads them (the store's fiscal switches): 5.6 opens the newer layout though
// such a terminal does not offer the fiscal menu on the screens that follow it; those drop the key.
TEST_F(ErrosTeste, EveryScreensFiscalMenuKeyOpensTheMenuOfTheRulesLoaded)
{
    Untecf::InstalarServicosECF();
    md->iECF = 0; // no printer: no document can be open
    QString aberto;
    quint32 cor = 0, destaque = 0;
    Untecf::GanchosECF &g = Untecf::GanchosECF::instancia();
    struct Devolver
    {
        Untecf::GanchosECF &g;
        decltype(Untecf::GanchosECF::menuFiscal56) antes56 = g.menuFiscal56;
        decltype(Untecf::GanchosECF::menuFiscalAnterior) antesAnterior = g.menuFiscalAnterior;
        ~Devolver()
        {
            g.menuFiscal56 = antes56;
            g.menuFiscalAnterior = antesAnterior;
        }
    } devolver{g};
    g.menuFiscal56 = [&](quint32 c, quint32 d) {
        aberto = "56";
        cor = c;
        destaque = d;
    };
    g.menuFiscalAnterior = [&](quint32, quint32) { aberto = "anterior"; };
    const struct { const char *modo, *versao, *menu; bool oferecido; } regras[] = {
        {"S", "5.6", "56", false},
        {"S", "5.61", "56", false},
        {"S", "5.3", "anterior", true},
        {"S", "5.5", "anterior", false},
        {"S", "2.0", "anterior", false},
        {"N", "5.6", "anterior", false}, // fiscal mode off: the rules read as 2.0
    };
    for (const auto &r : regras) {
        SCOPED_TRACE(std::string(r.modo) + " " + r.versao);
        ASSERT_TRUE(md->GravarMendroCfg({{"DCF_MODOF", r.modo}, {"DCF_VERSAOPAF", r.versao}}));
        ASSERT_EQ(md->CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Ok);
        EXPECT_EQ(md->gb_ExibMenuFisc, r.oferecido);
        for (const TeclaMenuFiscal &t : kTeclas) {
            SCOPED_TRACE(t.nome);
            const std::unique_ptr<QWidget> tela = t.criar();
            tela->show();
            tela->activateWindow();
            aberto.clear();
            t.usar(*tela);
            const bool abre = !t.seguePainel || r.oferecido;
            EXPECT_EQ(aberto, abre ? QString::fromLatin1(r.menu) : QString());
            if (t.seguePainel) {
                EXPECT_EQ(tela->findChild<QLabel *>(QStringLiteral("sbStatus")) != nullptr, r.oferecido);
            }
        }
    }
    EXPECT_EQ(cor, 0x00424EE2u);
    EXPECT_EQ(destaque, 0x00424EE2u);

    // The footer's button hides where a screen's rules ask (ExibirMenuFiscal), as 5.6 has it.
    ASSERT_TRUE(md->GravarMendroCfg({{"DCF_MODOF", "S"}, {"DCF_VERSAOPAF", "5.6"}}));
    ASSERT_EQ(md->CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Ok);
    QWidget painel;
    auto *b = new QPushButton("Menu Fiscal", &painel);
    b->setObjectName("btnMenuFiscal");
    painel.show();
    Untfuncoes::ExibirMenuFiscal(&painel);
    EXPECT_FALSE(b->isVisible());
}
