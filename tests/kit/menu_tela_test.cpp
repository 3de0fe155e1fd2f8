// The menu base lays its buttons out to fit the width it has, and gathers them in captioned groups.
#include "support/Modal.h"

#include "cash/FechamentoDia.h"
#include "core/Prompt.h"
#include "core/TMDCore.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/DialogoVenda.h"
#include "kit/MendroBtnMenu.h"
#include "kit/ShellHooks.h"
#include "kit/TMenuPadrao.h"
#include "kit/TfrmMensagem.h"
#include "sync/ui/TfrmMenuComunicacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The cell of the menu's grid that holds the widget: {row, column}.
std::pair<int, int> celula(const TMenuPadrao &menu, QWidget *w)
{
    auto *grade = menu.pnlMenu()->findChild<QGridLayout *>();
    if (!grade)
        grade = qobject_cast<QGridLayout *>(menu.pnlMenu()->layout());
    const int i = grade->indexOf(w);
    int linha = -1, coluna = -1, ls = 0, cs = 0;
    if (i >= 0)
        grade->getItemPosition(i, &linha, &coluna, &ls, &cs);
    return {linha, coluna};
}

struct SemMenuFiscalNaTela
{
    SemMenuFiscalNaTela() { Untfuncoes::RegistrarMenuFiscal({}); }
};

} // namespace

TEST(MenuNaTela, ColumnsFitTheWidthTheMenuHas)
{
    SemMenuFiscalNaTela semMenuFiscal;
    struct Caso
    {
        int colunas, largura, minima, botoes;
        int mostradas;
    };
    const Caso casos[] = {
        {6, 1366, 0, 36, 6},  // the configuration menu on a 1366 display: six narrower columns
        {6, 1024, 0, 36, 4},  // on 1024 the buttons keep their least width: four columns
        {4, 530, 96, 22, 4},  // the homologated configuration menu: four columns in 530 pixels
        {4, 506, 0, 18, 2},   // the homologated fiscal modules: two columns in 506 pixels
        {3, 1366, 0, 9, 3},   // what fits is kept as asked
        {1, 300, 0, 4, 1},    // never below one column
    };
    for (const Caso &c : casos) {
        TMenuPadrao menu(QStringLiteral("Menu"));
        for (int i = 1; i <= c.botoes; ++i)
            menu.adicionarBotao(i, QStringLiteral("Opção de menu número %1").arg(i), {});
        if (c.minima)
            menu.setLarguraMinimaBotao(c.minima);
        menu.setColunas(c.colunas);
        menu.setLarguraJanela(c.largura);
        menu.show();
        QApplication::processEvents();
        EXPECT_EQ(menu.colunas(), c.colunas) << c.largura;
        EXPECT_EQ(menu.colunasMostradas(), c.mostradas) << c.largura;
        EXPECT_EQ(menu.width(), c.largura);
        // every button shows whole inside the window's width, numbered down each column
        for (MendroBtnMenu *b : menu.botoes()) {
            const QRect r(b->mapTo(&menu, QPoint(0, 0)), b->size());
            EXPECT_GE(r.left(), 0) << c.largura << " " << b->hint().toStdString();
            EXPECT_LE(r.right(), menu.width() - 1) << c.largura << " " << b->hint().toStdString();
        }
        const int linhas = (c.botoes + c.mostradas - 1) / c.mostradas;
        for (int i = 0; i < c.botoes; ++i)
            EXPECT_EQ(celula(menu, menu.botoes()[i]), std::make_pair(i % linhas, i / linhas)) << c.largura << " " << i;
    }
}

TEST(MenuNaTela, GroupsKeepTheirButtonsUnderTheirCaptionAndFillTheColumnsInOrder)
{
    SemMenuFiscalNaTela semMenuFiscal;
    TMenuPadrao menu(QStringLiteral("COMUNICAÇÃO"));
    // the communication menu's shape: groups of 3, 1, 2, 2, 2, 2, 1, 1 and 1 buttons
    const std::vector<std::pair<const char *, int>> grupos{{"COMUNICAÇÃO", 3}, {"APLICATIVO MENDRO", 1}, {"SINTEGRA", 2},
                                                           {"EXPORTAÇÃO/IMPORTAÇÃO", 2}, {"PROGRAMAS DE FIDELIDADE", 2},
                                                           {"CONTA CLIENTE", 2}, {"BACKUP", 1}, {"ZUNT FOOD", 1},
                                                           {"EXPORTAÇÃO QZ-OFFICE", 1}};
    int numero = 0;
    std::vector<std::vector<MendroBtnMenu *>> botoes;
    for (const auto &[legenda, n] : grupos) {
        menu.adicionarGrupo(QString::fromUtf8(legenda));
        botoes.emplace_back();
        for (int i = 0; i < n; ++i) {
            ++numero;
            botoes.back().push_back(menu.adicionarBotao(numero, QStringLiteral("Opção %1").arg(numero), {}));
        }
    }
    menu.setColunas(3);
    menu.setLarguraJanela(1366);
    menu.show();
    QApplication::processEvents();

    ASSERT_EQ(menu.grupos().size(), qsizetype(grupos.size()));
    std::vector<int> colunas;
    for (size_t g = 0; g < grupos.size(); ++g) {
        QLabel *legenda = menu.grupos()[qsizetype(g)];
        EXPECT_EQ(legenda->text(), QString::fromUtf8(grupos[g].first));
        EXPECT_EQ(legenda->objectName(), QStringLiteral("lblGrupo%1").arg(g + 1));
        EXPECT_TRUE(legenda->isVisibleTo(&menu));
        const auto [linha, coluna] = celula(menu, legenda);
        // the group's buttons right under its caption, in its column
        for (size_t i = 0; i < botoes[g].size(); ++i)
            EXPECT_EQ(celula(menu, botoes[g][i]), std::make_pair(linha + 1 + int(i), coluna)) << grupos[g].first;
        colunas.push_back(coluna);
    }
    // in order, as evenly as whole groups allow: nine rows a column at most
    EXPECT_EQ(colunas, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(menu.colunasMostradas(), 3);
}

TEST(MenuNaTela, AHiddenButtonTakesNoPlaceAndTheDigitsStillFindTheOthers)
{
    SemMenuFiscalNaTela semMenuFiscal;
    TMenuPadrao menu(QStringLiteral("Menu"));
    for (int i = 1; i <= 6; ++i)
        menu.adicionarBotao(i, QStringLiteral("Opção %1").arg(i), {});
    menu.botoes()[2]->hide();
    menu.setColunas(2);
    menu.setLarguraJanela(1024);
    menu.show();
    QApplication::setActiveWindow(&menu);
    QApplication::processEvents();
    // five buttons in two columns of three: 1 2 4 | 5 6
    const std::vector<std::pair<int, std::pair<int, int>>> esperado{{0, {0, 0}}, {1, {1, 0}}, {3, {2, 0}}, {4, {0, 1}}, {5, {1, 1}}};
    for (const auto &[i, onde] : esperado)
        EXPECT_EQ(celula(menu, menu.botoes()[i]), onde) << i;
    tecla(&menu, Qt::Key_0);
    tecla(&menu, Qt::Key_5);
    ASSERT_TRUE(menu.focusWidget());
    EXPECT_EQ(static_cast<MendroBtnMenu *>(menu.focusWidget())->hint(), QStringLiteral("05"));
    // a button added while the menu shows gets its cell at once; the hidden one still none
    MendroBtnMenu *novo = menu.adicionarBotao(7, QStringLiteral("Opção 7"), {});
    EXPECT_EQ(celula(menu, novo), std::make_pair(2, 1));
    EXPECT_EQ(celula(menu, menu.botoes()[2]), std::make_pair(-1, -1));
    QApplication::processEvents();
    EXPECT_TRUE(novo->isVisible());
}

// The reduced communication menu of the homologated store: its three buttons under the one group.
TEST(MenuNaTela, TheReducedCommunicationMenuGathersItsButtonsUnderItsGroup)
{
    SemMenuFiscalNaTela semMenuFiscal;
    TfrmMenuComunicacaoHmlg menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("COMUNICAÇÃO"));
    ASSERT_EQ(menu.grupos().size(), 1);
    EXPECT_EQ(menu.grupos()[0]->text(), QStringLiteral("COMUNICAÇÃO"));
    const auto legenda = celula(menu, menu.grupos()[0]);
    ASSERT_EQ(menu.botoes().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(celula(menu, menu.botoes()[i]), std::make_pair(legenda.first + 1 + i, legenda.second)) << i;
}

// A screen's status line for the fiscal menu: shown only where the terminal has the fiscal menu.
TEST(MenuNaTela, TheFiscalMenuStatusLineShowsOnlyWithTheFiscalMenu)
{
    int aberturas = 0;
    for (const bool comMenu : {true, false}) {
        if (comMenu)
            Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
        else
            Untfuncoes::RegistrarMenuFiscal({});
        QDialog tela;
        auto *campo = new QLineEdit(&tela);
        (new QVBoxLayout(&tela))->addWidget(campo);
        QLabel *status = Untfuncoes::LigarMenuFiscalComStatus(&tela);
        EXPECT_EQ(status != nullptr, comMenu);
        EXPECT_EQ(tela.findChild<QLabel *>(QStringLiteral("sbStatus")) != nullptr, comMenu);
        if (status) {
            EXPECT_EQ(status->text(), QStringLiteral("F12 - Menu Fiscal"));
        }
        tela.show();
        campo->setFocus();
        aberturas = 0;
        tecla(campo, Qt::Key_F12);
        EXPECT_EQ(aberturas, comMenu ? 1 : 0);
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

// The day's closing asks in a box of its own: titled "ENCERRAMENTO DE DIA", "Não" focused, and F12
// there opens the fiscal menu (a plain question's F12 does not).
namespace {
class PerguntaGuardada : public Prompter
{
public:
    PromptQuestion pergunta;
    void mensagem(const PromptMessage &) override {}
    bool confirmar(const PromptQuestion &q) override
    {
        pergunta = q;
        return false;
    }
    bool credenciais(const QString &, const QString &, bool, PromptCredentials &) override { return false; }
};
} // namespace

TEST(EncerramentoDiaNaTela, TheClosingQuestionIsItsOwnBoxWithTheFiscalMenuKey)
{
    PerguntaGuardada guardada;
    PromptService::instalar(&guardada);
    EXPECT_FALSE(Untfuncoes::ConfirmarEncerramentoDia(QDate(2026, 12, 18)));
    PromptService::instalar(nullptr);
    EXPECT_EQ(guardada.pergunta.titulo, QStringLiteral("ENCERRAMENTO DE DIA"));
    EXPECT_EQ(guardada.pergunta.botao, 2);
    EXPECT_TRUE(guardada.pergunta.menuFiscal);
    EXPECT_TRUE(guardada.pergunta.texto.startsWith(
        QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data 18/12/2026.")));

    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    // the closing's own box has the close button on its title bar, which answers "Não"
    struct Caso { bool proprio; QString titulo; int aberturas; };
    for (const Caso &c : {Caso{true, QStringLiteral("ENCERRAMENTO DE DIA"), 1}, Caso{false, QStringLiteral("CONFIRMAÇÃO"), 0}}) {
        aberturas = 0;
        PromptQuestion q = guardada.pergunta;
        if (!c.proprio) {
            q.menuFiscal = q.fechar = false;
            q.titulo.clear();
        }
        TfrmConfirmar caixa(q);
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        EXPECT_EQ(caixa.titulo(), c.titulo);
        auto *nao = caixa.findChild<QPushButton *>(QStringLiteral("btnNao"));
        ASSERT_TRUE(nao);
        EXPECT_EQ(caixa.focusWidget(), nao);
        tecla(nao, Qt::Key_F12);
        tecla(nao, Qt::Key_F12, Qt::ControlModifier);
        EXPECT_EQ(aberturas, c.aberturas) << c.titulo.toStdString();
        EXPECT_TRUE(caixa.isVisible()); // F12 answers nothing
        auto *fechar = caixa.findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"));
        ASSERT_EQ(fechar != nullptr, c.proprio) << c.titulo.toStdString();
        if (fechar) {
            fechar->click();
            EXPECT_FALSE(caixa.isVisible());
            EXPECT_EQ(caixa.result(), int(QDialog::Rejected));
        }
    }
    Untfuncoes::RegistrarMenuFiscal({});
}

// The sale screens' frame on a sale dialog: the whole screen, the terminal's title bar with its
// sale type and clock (hh:mm, every 30 seconds) above, the footer with the fiscal menu's button below, the dialog's own
// controls between them: a small entry (the touch tax rate, the pager) at its own width in the
// middle, a list (the take-out orders) across the screen. The title bar's close button, where
// the dialog has one, does what Esc does there.
TEST(MolduraVendaNaTela, TheFrameTakesTheScreenWithTitleBarClockAndFiscalMenu)
{
    TMDCore md;
    md.iPDV_CODIGO = 1;
    TMDCore::makeCurrent(&md);
    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    struct Caso { DialogoMendro::MolduraVenda moldura; QString tipo; };
    const Caso casos[] = {
        {{.tipoVenda = 5}, QStringLiteral("Manual")},
        {{.tipoVenda = 2, .corpoInteiro = true}, QStringLiteral("Delivery")},
        {{.tipoVenda = 1, .fechar = true}, QStringLiteral("Balcão")},
        {{.fechar = true, .corpoInteiro = true}, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString() + (c.moldura.corpoInteiro ? " whole" : " centred") + (c.moldura.fechar ? " close" : ""));
        aberturas = 0;
        DialogoVenda d(QStringLiteral("Alíquota"));
        auto *campo = new QLineEdit(d.corpo());
        campo->setMaximumWidth(200);
        d.layoutCorpo()->addWidget(campo);
        int cancelados = 0;
        d.aoCancelar = [&] { ++cancelados; };
        d.telaCheiaVenda(c.moldura);
        d.show();
        QApplication::processEvents();
        const QRect tela = d.screen()->geometry();
        EXPECT_EQ(d.size(), tela.size());
        auto *hora = d.findChild<QLabel *>(QStringLiteral("lblHora"));
        ASSERT_TRUE(hora);
        auto *relogio = d.findChild<QTimer *>(QStringLiteral("tmrHora"));
        ASSERT_TRUE(relogio);
        EXPECT_TRUE(relogio->isActive());
        EXPECT_EQ(relogio->interval(), 30000);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(hora->text()).hasMatch()) << hora->text().toStdString();
        auto *tipo = d.findChild<QLabel *>(QStringLiteral("lblTipoVenda"));
        ASSERT_TRUE(tipo);
        EXPECT_EQ(tipo->text(), c.tipo);
        auto *titulo = d.findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
        auto *fiscal = d.findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
        ASSERT_TRUE(titulo && fiscal);
        EXPECT_EQ(titulo->mapTo(&d, QPoint(0, 0)).y(), 0);
        const int baseRodape = fiscal->mapTo(&d, QPoint(0, fiscal->height())).y();
        EXPECT_GT(baseRodape, tela.height() - 60);
        const int yCampo = campo->mapTo(&d, QPoint(0, 0)).y();
        EXPECT_GT(yCampo, titulo->height());
        EXPECT_LT(yCampo, fiscal->mapTo(&d, QPoint(0, 0)).y());
        // the body: across the screen and from bar to bar, or at its own size
        const QRect corpo(d.corpo()->mapTo(&d, QPoint(0, 0)), d.corpo()->size());
        if (c.moldura.corpoInteiro) {
            EXPECT_EQ(corpo.width(), tela.width());
            EXPECT_EQ(corpo.top(), titulo->height());
            EXPECT_EQ(corpo.bottom() + 1, fiscal->parentWidget()->mapTo(&d, QPoint(0, 0)).y());
        } else {
            EXPECT_LT(corpo.width(), tela.width() / 2);
            EXPECT_LT(corpo.height(), tela.height() / 2);
        }
        fiscal->click();
        EXPECT_EQ(aberturas, 1);
        auto *fechar = titulo->findChild<QAbstractButton *>(QStringLiteral("btnFecharTitulo"));
        ASSERT_EQ(fechar != nullptr, c.moldura.fechar);
        if (fechar) {
            fechar->click();
            EXPECT_EQ(cancelados, 1);
            EXPECT_TRUE(d.isVisible()); // what cancelling does is the dialog's
            d.aoCancelar = {};
            fechar->click();
            EXPECT_FALSE(d.isVisible());
        }
    }
    Untfuncoes::RegistrarMenuFiscal({});
    TMDCore::forget(&md);
}
