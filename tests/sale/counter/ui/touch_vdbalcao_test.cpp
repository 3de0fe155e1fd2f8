// The touch counter screen offscreen: a cashier sells by tile, by code and by weight, deletes an
// item, and cannot leave with the sale open until it is cancelled.
#include "../BalcaoTeste.h"
#include "support/Modal.h"
#include "support/ScriptedInterfaceTef.h"

#include "core/Autorizacao.h"
#include "core/db/ClientDataSet.h"
#include "core/db/FbClient.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/counter/GanchosFidelidadeBalcao.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/composition/ui/AreaProdutosTouch.h"
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "kit/DialogoVenda.h"
#include "kit/TileVenda.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/input/TMDInput.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMD.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QPixmap>
#include <QToolButton>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

class TelaTouchBalcao : public BalcaoTeste
{
protected:
    explicit TelaTouchBalcao(const char *demo = nullptr) : BalcaoTeste(demo) {}
    QListView *grade(QWidget &w, const char *nome) { return w.findChild<QListView *>(QString::fromLatin1(nome)); }
    QPushButton *botao(QWidget &w, const char *nome) { return w.findChild<QPushButton *>(QString::fromLatin1(nome)); }
    QString rotulo(QWidget &w, const char *nome) { return w.findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    void tocar(QListView *v, int linha)
    {
        ASSERT_LT(linha, v->model()->rowCount());
        emit v->clicked(v->model()->index(linha, 0));
    }
    int linhaCom(QListView *v, const QString &texto)
    {
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(texto))
                return i;
        return -1;
    }
};

TEST_F(TelaTouchBalcao, SellsByTileByCodeAndByWeightThenDeletesAnItem)
{
    fiscal(true);
    TfrmTouchVdBalcao frm;
    frm.show();
    QListView *grupos = grade(frm, "dbcgGrupo");
    QListView *produtos = grade(frm, "dbcgProduto");
    QListView *cupom = grade(frm, "dbcgCupom");
    ASSERT_NE(grupos, nullptr);
    EXPECT_EQ(grupos->model()->rowCount(), 3); // Salgados, Bebidas, Pratos
    EXPECT_FALSE(botao(frm, "btFinalizar")->isEnabled());

    // A tile of the first category.
    const int pao = linhaCom(produtos, QStringLiteral("Pão de queijo"));
    ASSERT_GE(pao, 0);
    tocar(produtos, pao);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(cupom->model()->rowCount(), 1);
    EXPECT_EQ(rotulo(frm, "lbControle"), QStringLiteral("1"));
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 5,50"));
    EXPECT_TRUE(botao(frm, "btFinalizar")->isEnabled());

    // By code on the pad.
    botao(frm, "btLanctoCodigo")->click();
    EXPECT_EQ(frm.findChild<QStackedWidget *>()->currentWidget()->objectName(), QStringLiteral("pnlLanctoCodigo"));
    botao(frm, "btn2")->click();
    botao(frm, "btnEnter")->click();
    EXPECT_EQ(cupom->model()->rowCount(), 2) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
    botao(frm, "btnFechar")->click(); // the pad's own close button
    EXPECT_EQ(frm.findChild<QStackedWidget *>()->currentIndex(), 0);
    ASSERT_TRUE(frm.isVisible());

    // A weighed product: the weight is typed on the keypad.
    tocar(grupos, linhaCom(grupos, QStringLiteral("Pratos")));
    const int salada = linhaCom(produtos, QStringLiteral("Salada"));
    ASSERT_GE(salada, 0);
    aoAbrirModal([](QWidget *w) {
        for (const char *t : {"tecla_0", "tecla_,", "tecla_5"})
            w->findChild<QPushButton *>(QString::fromLatin1(t))->click();
        tecla(w, Qt::Key_Return);
    });
    tocar(produtos, salada);
    ASSERT_EQ(cupom->model()->rowCount(), 3) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("41,45"))); // 11,50 + 0,5 x 59,90
    EXPECT_EQ(rotulo(frm, "lblQtde"), QStringLiteral("1"));

    // Deleting the coffee.
    botao(frm, "btExcluir")->click();
    EXPECT_FALSE(botao(frm, "btFinalizar")->isEnabled());
    tocar(cupom, 1);
    prompter->responder(true);
    botao(frm, "btnConfirmarExclusao")->click();
    EXPECT_EQ(cupom->model()->rowCount(), 2);
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("35,45")));
    EXPECT_EQ(ler("SELECT VIT_CANCELADO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2",
                  {{"V", bal->iVEN_CONTROLE}})
                  .asString(),
              QStringLiteral("S"));
    EXPECT_TRUE(botao(frm, "btFinalizar")->isEnabled());

    // No leaving with the sale open; cancelled, the screen is free to close.
    prompter->esperarMensagem(QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
    botao(frm, "btFechar")->click();
    EXPECT_TRUE(frm.isVisible());
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(cupom->model()->rowCount(), 0);
    EXPECT_FALSE(botao(frm, "btFinalizar")->isEnabled());
    botao(frm, "btFechar")->click();
    EXPECT_FALSE(frm.isVisible());
}

// A keyboard-only cashier after the closing's OK: the bar code he types goes whole into the code
// entry its first digit opens, and launches its product. The keys go where the keyboard is on the
// screen once the closing is gone, as the keyboard sends them.
TEST_F(TelaTouchBalcao, AfterASaleClosesABarCodeTypedOnTheKeyboardLaunchesWholeFromItsFirstDigit)
{
    struct Restaurar
    {
        ~Restaurar() { TelasFinaliza::instancia() = TelasFinaliza(); }
    } restaurar;
    // The closing: a box the cashier confirms with Enter, then the sale paid in cash.
    TelasFinaliza::instancia().TouchFinalizaVenda = [](const EntradaFinalizaVenda &e) {
        DialogoVenda ok(QStringLiteral("FINALIZAR VENDA"));
        ok.setObjectName(QStringLiteral("frmFechamento"));
        ok.aoConfirmar = [&ok] { ok.accept(); };
        if (ok.execSobreFundo() != QDialog::Accepted)
            return ResultadoFinalizaVenda{};
        const Currency total = e.VEN_VLRBRUTO - e.VEN_VLRDESCTO;
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total});
        (void)MDVenda->IncluirVendaFinal(1, total);
        return ResultadoFinalizaVenda{.Finalizada = MDVenda->EfetivarVenda(QStringLiteral("TS"))};
    };
    TfrmTouchVdBalcao frm;
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &frm; }));
    QListView *produtos = grade(frm, "dbcgProduto");
    QListView *cupom = grade(frm, "dbcgCupom");
    tocar(produtos, linhaCom(produtos, QStringLiteral("Pão de queijo")));
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    const int primeira = bal->iVEN_CONTROLE;
    aoAbrirModal(QStringLiteral("frmFechamento"), [](QWidget *ok) { tecla(ok, Qt::Key_Return); });
    botao(frm, "btFinalizar")->click();
    ASSERT_FALSE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(cupom->model()->rowCount(), 0);
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &frm && frm.focusWidget(); }));

    QString lido;
    aoAbrirModal([&](QWidget *d) {
        digitar(d, QStringLiteral("890000000024"));
        lido = d->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->text();
        tecla(d, Qt::Key_Return);
    });
    tecla(&frm, Qt::Key_7); // to the widget that has the keyboard on the screen
    EXPECT_EQ(lido, QStringLiteral("7890000000024"));
    ASSERT_EQ(cupom->model()->rowCount(), 1) << prompter->textos().join('|').toStdString();
    EXPECT_NE(bal->iVEN_CONTROLE, primeira);
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 6,00")); // the espresso
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

// The code pad takes a product code of digits only, on the touch counter screen and in the selling
// area the other touch screens share: a letter typed, small or with Shift, and a paste (Ctrl+V or
// Shift+Insert) holding one stay out; digits, typed or pasted, go in.
TEST_F(TelaTouchBalcao, TheCodePadTakesDigitsOnlyTypedOrPasted)
{
    struct Caso
    {
        const char *tela;
        std::function<QLineEdit *(std::unique_ptr<QWidget> &)> abrir;
    };
    const Caso casos[] = {
        {"touch counter",
         [this](std::unique_ptr<QWidget> &w) -> QLineEdit * {
             w = std::make_unique<TfrmTouchVdBalcao>();
             w->show();
             botao(*w, "btLanctoCodigo")->click();
             return w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"));
         }},
        {"shared selling area",
         [](std::unique_ptr<QWidget> &w) -> QLineEdit * {
             auto *area = new AreaProdutosTouch(nullptr, tvDelivery, [](const QString &, int) { return false; });
             w.reset(area);
             w->show();
             EXPECT_TRUE(area->AlternarCodigo());
             return area->edCodigo();
         }},
    };
    const auto letra = [](QLineEdit *ed, Qt::KeyboardModifiers mods) {
        const QString texto = (mods & Qt::ShiftModifier) ? QStringLiteral("K") : QStringLiteral("k");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, mods, texto);
        QApplication::sendEvent(ed, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, mods, texto);
        QApplication::sendEvent(ed, &release);
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        std::unique_ptr<QWidget> tela;
        QLineEdit *ed = c.abrir(tela);
        ASSERT_NE(ed, nullptr);
        ASSERT_TRUE(ed->isVisible());
        ed->setFocus();
        ed->clear();
        digitar(ed, QStringLiteral("1"));
        letra(ed, Qt::NoModifier);
        letra(ed, Qt::ShiftModifier);
        EXPECT_EQ(ed->text(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("2b"));
        tecla(ed, Qt::Key_V, Qt::ControlModifier);
        tecla(ed, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(ed->text(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("23"));
        tecla(ed, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ed->text(), QStringLiteral("123"));
        ed->clear();
    }
}

TEST_F(TelaTouchBalcao, OnlyPreSaleImportRefusesEveryLaunch)
{
    definirConfig("CFG_BALPERMITIRSOMENTEIMPPREVENDA", "S");
    TfrmTouchVdBalcao frm;
    frm.show();
    const QString texto = QStringLiteral("O sistema está configurado para não permitir lançamento de produto na venda balcão. "
                                         "É permitida somente a importação de Pré-venda");
    prompter->esperarMensagem(texto).esperarMensagem(texto);
    tocar(grade(frm, "dbcgProduto"), 0);
    botao(frm, "btLanctoCodigo")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(frm.findChild<QStackedWidget *>()->currentIndex(), 0);
}

TEST_F(TelaTouchBalcao, ProductsOfACategoryFollowTheStoresOrder)
{
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
             "VALUES (1, 40, 'Água', 'UN', 2, 'S')");
    executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, 40, 0)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_VALORCOMBO, PNI_ATIVO) "
             "VALUES (1, 40, 1, 'UN', 4, 3.5, 'S')");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 40, 2, 'GRD', 6, 'S')");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 40, 3, 'OFF', 6, 'N')");
    // A sub-product and an inactive product never show.
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
             "PRO_CODIGOPRINCIPAL) VALUES (1, 41, 'Água com gás', 'UN', 2, 'S', 40)");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 41, 1, 4, 'S')");
    executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
             "VALUES (1, 42, 'Aperitivo', 'UN', 2, 'N')");
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 42, 1, 4, 'S')");

    struct Caso { const char *ordem; QStringList esperado; };
    const Caso casos[] = {
        {"", {"Café expresso/UN", "Água/GRD", "Água/UN"}},  // by description (accents after letters)
        {"C", {"Café expresso/UN", "Água/GRD", "Água/UN"}}, // by code (2, 40), then level
        {"p", {"Café expresso/UN", "Água/GRD", "Água/UN"}}, // compared as stored: a lower-case letter orders by description
        {"P", {"Água/GRD", "Água/UN", "Café expresso/UN"}}, // by priority: water 0, coffee 1
    };
    for (const Caso &c : casos) {
        definirConfig("CFG_TOUCH_ORDEMPRODUTO", QString::fromLatin1(c.ordem));
        QStringList nomes;
        for (const ProdutoTile &p : ProdutosTouch::Carregar(2, false))
            nomes << p.ProdutoNivel();
        EXPECT_EQ(nomes, c.esperado) << c.ordem;
    }
    const std::vector<ProdutoTile> lista = ProdutosTouch::Carregar(2, false);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[1].VALOR_EXIBICAO, Currency::fromString(QStringLiteral("3,5"))); // the combo price is shown
    EXPECT_EQ(lista[1].PNI_VALOR, Currency(4));                                      // the price is launched
}

// On a promotion day the tiles carry the price the launch charges: the promotion's price when one
// applies on the cash day and weekday (for a sub-product that takes its main product's price, the
// main product's promotion), and show the promotion's mix price, else the combo price, else that
// price. Both kinds of category read it alike.
TEST_F(TelaTouchBalcao, TilesCarryTheDaysPromotionalPrices)
{
    md->dCAI_DATA = QDate(2026, 12, 15); // a Tuesday
    md->iDiaSemana = 3;
    struct Produto { int codigo; const char *nome; const char *combo; std::optional<int> principal; const char *registrar; };
    const Produto produtos[] = {
        {50, "Promo", "0", std::nullopt, "S"},    // promotion only
        {51, "Promo mix", "9", std::nullopt, "N"}, // promotion with a mix price, and a combo price
        {52, "Promo combo", "9", std::nullopt, nullptr}, // promotion without mix, and a combo price
        {53, "Sem promo", "0", std::nullopt, nullptr},   // no promotion at all
        {54, "Outro dia", "0", std::nullopt, nullptr},   // a promotion on other weekdays only
        {55, "Promo filho", "0", 50, nullptr},           // sub-product taking the main product's price
        {56, "Filho proprio", "0", 50, nullptr},         // sub-product with its own price
    };
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA) VALUES (1, 5, 'S', 'Promoções', 'S', 1, 'N')");
    for (const Produto &p : produtos) {
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                 "PRO_CODIGOPRINCIPAL, PRO_CONSIDVLRPRODPRINCIPAL, PRO_REGISTRAR) VALUES (1, :P, :D, 'UN', 5, 'S', :PRI, :CONS, :REG)",
                 {{"P", p.codigo}, {"D", QString::fromLatin1(p.nome)},
                  {"PRI", p.principal ? SqlValue(*p.principal) : SqlValue()},
                  {"CONS", p.codigo == 55 ? QStringLiteral("S") : QStringLiteral("N")},
                  {"REG", p.registrar ? SqlValue(QString::fromLatin1(p.registrar)) : SqlValue()}});
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_PRIORIDADE) VALUES (1, :P, 0)", {{"P", p.codigo}});
        executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_VALORCOMBO, PNI_ATIVO) "
                 "VALUES (1, :P, 1, '', 10, :C, 'S')",
                 {{"P", p.codigo}, {"C", Currency::fromString(QString::fromLatin1(p.combo))}});
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
                 "VALUES (1, 5, :P, 1, 'S')", {{"P", p.codigo}});
    }
    executar("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, PRP_ATIVO) VALUES (1, 7, 'Do dia', 'S')");
    const struct { int seq, produto; const char *valor, *mix, *terca; } itens[] = {
        {1, 50, "8", "0", "S"}, {2, 51, "8", "7", "S"}, {3, 52, "8", "0", "S"}, {4, 54, "8", "0", "N"}, {5, 56, "6", "0", "S"}};
    for (const auto &i : itens)
        executar("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_ATIVO, "
                 "PPI_DOM, PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) VALUES (1, 7, :S, :P, :V, :M, 'S', 'S', 'S', :T, 'S', 'S', 'S', 'S')",
                 {{"S", i.seq}, {"P", i.produto}, {"V", Currency::fromString(QString::fromLatin1(i.valor))},
                  {"M", Currency::fromString(QString::fromLatin1(i.mix))}, {"T", QString::fromLatin1(i.terca)}});
    definirConfig("CFG_TOUCH_ORDEMPRODUTO", "C");

    struct Esperado { int codigo; int valor, exibicao; const char *registrar; };
    const Esperado comuns[] = {
        {50, 8, 8, "S"}, {51, 8, 7, "N"}, {52, 8, 9, ""}, {53, 10, 10, ""}, {54, 10, 10, ""}};
    for (const bool grupoTouch : {false, true}) {
        definirConfig("CFG_GRUPOTOUCH", grupoTouch ? "S" : "N");
        std::vector<Esperado> esperado(std::begin(comuns), std::end(comuns));
        if (grupoTouch) // touch groups show sub-products too
            esperado.insert(esperado.end(), {{55, 8, 8, ""}, {56, 6, 6, ""}});
        const std::vector<ProdutoTile> lista = ProdutosTouch::Carregar(5, false);
        ASSERT_EQ(lista.size(), esperado.size()) << grupoTouch;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const ProdutoTile &t = lista[i];
            const Esperado &e = esperado[i];
            EXPECT_EQ(t.PRO_CODIGO, e.codigo) << grupoTouch;
            EXPECT_EQ(t.PNI_VALOR, Currency(e.valor)) << grupoTouch << ' ' << e.codigo;
            EXPECT_EQ(t.PNI_VALORPO, Currency(e.valor)) << grupoTouch << ' ' << e.codigo;
            EXPECT_EQ(t.VALOR_EXIBICAO, Currency(e.exibicao)) << grupoTouch << ' ' << e.codigo;
            EXPECT_EQ(t.PRO_REGISTRAR, QString::fromLatin1(e.registrar)) << grupoTouch << ' ' << e.codigo;
        }
    }
    // The next day (Wednesday) the other-day promotion applies.
    md->dCAI_DATA = QDate(2026, 12, 16);
    md->iDiaSemana = 4;
    definirConfig("CFG_GRUPOTOUCH", "N");
    const std::vector<ProdutoTile> quarta = ProdutosTouch::Carregar(5, false);
    ASSERT_EQ(quarta.size(), 5u);
    EXPECT_EQ(quarta[4].PNI_VALOR, Currency(8));
}

// A product the launch rules refuse (here its sale hours, the operator declining) stays in the
// keyboard screen's code field, selected, and nothing is launched; a code not found is emptied.
TEST_F(TelaTouchBalcao, KeyboardScreenKeepsARefusedProductSelected)
{
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_BALTRABRESTHORAPROD"), QStringLiteral("S"));
    executar("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
    md->gb_GerouHoraAberVend = true;
    md->gt_HoraAberVend = QDateTime(md->dCAI_DATA, QTime(10, 30));
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    prompter->responder(false, QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?"));
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    EXPECT_EQ(produto->text(), QStringLiteral("1"));
    EXPECT_EQ(produto->selectedText(), QStringLiteral("1"));
    EXPECT_FALSE(bal->bVendaAberta);

    produto->clear();
    prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
    digitar(produto, QStringLiteral("999"));
    tecla(produto, Qt::Key_Return);
    EXPECT_TRUE(produto->text().isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(TelaTouchBalcao, KeyboardScreenLaunchesByCodeAndQuantityIntoTheTextReceipt)
{
    fiscal(true);
    definirConfig("CFG_COMPORPRODUTO", "S");
    TfrmVdBalcao frm;
    frm.show();
    frm.activateWindow(); // the keys follow the focus
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &frm; }));
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    auto *memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("memCupom"));
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    EXPECT_EQ(rotulo(frm, "lbDescricao"), QStringLiteral("Pão de queijo/UN"));
    EXPECT_EQ(qtde->text(), QStringLiteral("1"));
    qtde->setText(QStringLiteral("2"));
    tecla(qtde, Qt::Key_Return);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("Pão de queijo"))) << memo->toPlainText().toStdString();
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 11,00"));
    EXPECT_EQ(rotulo(frm, "lbControle"), QStringLiteral("1"));
    // Only the product field is emptied and takes the focus: the item launched stays on show.
    EXPECT_TRUE(produto->text().isEmpty());
    EXPECT_TRUE(produto->hasFocus());
    EXPECT_EQ(rotulo(frm, "lbDescricao"), QStringLiteral("Pão de queijo/UN"));
    EXPECT_EQ(qtde->text(), QStringLiteral("2"));
    EXPECT_EQ(rotulo(frm, "lbUnidade"), QStringLiteral("UN"));
    EXPECT_EQ(rotulo(frm, "lbVlrUnitario"), QStringLiteral("R$ 5,50"));

    // "Compor Produto" (F12) leaves the product field empty and focused.
    digitar(produto, QStringLiteral("9"));
    aoAbrirModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    tecla(produto, Qt::Key_F12);
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_TRUE(produto->text().isEmpty());
    EXPECT_EQ(frm.focusWidget(), produto); // the window is made active again after the dialog

    // Esc in the quantity field drops the item in entry only.
    digitar(produto, QStringLiteral("2"));
    tecla(produto, Qt::Key_Return);
    tecla(qtde, Qt::Key_Escape);
    EXPECT_TRUE(produto->text().isEmpty());
    EXPECT_EQ(bal->vTotBruto, Currency(11));

    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    produto->setFocus();
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("CUPOM CANCELADO"))) << memo->toPlainText().toStdString();
    tecla(produto, Qt::Key_Escape); // no sale open: Esc leaves the screen
    EXPECT_FALSE(frm.isVisible());
}

TEST_F(TelaTouchBalcao, ProductSearchNarrowsWhileTypingAndGivesTheProductAndLevel)
{
    int produto = 0, nivel = 0;
    // Typed text only narrows the rows already read: a quote finds nothing and breaks nothing.
    aoAbrirModal([](QWidget *w) {
        auto *campo = w->findChild<QLineEdit *>();
        ASSERT_NE(campo, nullptr);
        digitar(campo, QStringLiteral("x' OR '1'='1"));
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmConsProduto::ExibirForm(produto, nivel));
    aoAbrirModal([](QWidget *w) {
        digitar(w->findChild<QLineEdit *>(), QStringLiteral("Caf"));
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmConsProduto::ExibirForm(produto, nivel)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(produto, 2);
    EXPECT_EQ(nivel, 1);
}

TEST_F(TelaTouchBalcao, ImportsAStoredPreSaleThroughTheImportButton)
{
    definirConfig("CFG_BALPREVENDA", "S");
    preVendaTerminal(true);
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("7890000000024"));
    const int prv = bal->iPRV_CONTROLE;
    ASSERT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
    preVendaTerminal(false);

    TfrmTouchVdBalcao frm;
    frm.show();
    QListView *cupom = grade(frm, "dbcgCupom");
    ASSERT_TRUE(botao(frm, "btImportar")->isEnabled());
    // Picked from the list of open pre-sales, then imported at once.
    aoAbrirModal(QStringLiteral("frmImportarPreVenda"), [](QWidget *w) {
        aoAbrirModal(QStringLiteral("frmConsPreVenda"), [](QWidget *l) {
            auto *v = l->findChild<QAbstractItemView *>(QStringLiteral("dbgPreVenda"));
            emit v->clicked(v->model()->index(0, 0));
            l->findChild<QPushButton *>(QStringLiteral("tecla_Enter"))->click();
        });
        w->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
    });
    prompter->responder(true, QStringLiteral("Confirma a Importação?"));
    botao(frm, "btImportar")->click();
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(cupom->model()->rowCount(), 2);
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 17,00"));
    EXPECT_TRUE(botao(frm, "btFinalizar")->isEnabled());
    EXPECT_EQ(ler("SELECT VEN_CONTROLE FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 2", {{"P", prv}})
                  .asInteger(),
              bal->iVEN_CONTROLE);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

TEST_F(TelaTouchBalcao, KeyboardScreenDeletesAnItemThroughItsDeletionDialog)
{
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    auto *memo = frm.findChild<QPlainTextEdit *>(QStringLiteral("memCupom"));
    for (const char *codigo : {"1", "2"}) {
        digitar(produto, QString::fromLatin1(codigo));
        tecla(produto, Qt::Key_Return);
        tecla(qtde, Qt::Key_Return);
    }
    ASSERT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("11,50"))) << prompter->textos().join('|').toStdString();
    // The second row is chosen and cancelled; then the dialog is closed.
    aoAbrirModal(QStringLiteral("frmExcItem"), [](QWidget *w) {
        auto *grade = w->findChild<QAbstractItemView *>(QStringLiteral("dbgExclusao"));
        ASSERT_EQ(grade->model()->rowCount(), 2);
        grade->setCurrentIndex(grade->model()->index(1, 0));
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(grade->model()->rowCount(), 1);
        tecla(w, Qt::Key_Escape);
    });
    prompter->responder(true, QStringLiteral("Confirma exclusão do item \rNº 2 - Café expresso/UN?"));
    ASSERT_TRUE(botao(frm, "btExcluir")->isEnabled());
    botao(frm, "btExcluir")->click(); // "Excluir Item [F4]"
    EXPECT_EQ(rotulo(frm, "lbVlrTotal"), QStringLiteral("R$ 5,50"));
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("*** ITEM   2 EXCLUÍDO"))) << memo->toPlainText().toStdString();
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

TEST_F(TelaTouchBalcao, KeyboardEscCancelsAnOpenCouponWithoutValueAndLeaves)
{
    // A sale opened on the printer whose only item went away: nothing to pay, coupon still open.
    fiscal(true);
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    ASSERT_TRUE(bal->NovaVenda(QStringLiteral("D"))) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(cupomAberto());
    const int ven = bal->iVEN_CONTROLE;

    prompter->responder(false, QStringLiteral("Cupom Aberto. Deseja Cancelá-lo?"));
    produto->setFocus();
    tecla(produto, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(bal->bVendaAberta);
    EXPECT_TRUE(cupomAberto());

    prompter->responder(true, QStringLiteral("Cupom Aberto. Deseja Cancelá-lo?"));
    tecla(produto, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_FALSE(cupomAberto());
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", ven}}).asString(), QStringLiteral("C"));
}

TEST_F(TelaTouchBalcao, KeyboardEscAndCloseKeepASaleWithValue)
{
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    qtde->setText(QStringLiteral("0"));
    tecla(qtde, Qt::Key_Return); // a quantity of 0 waits for the operator: nothing launched, nothing said
    EXPECT_FALSE(bal->bVendaAberta);
    qtde->setText(QStringLiteral("1"));
    tecla(qtde, Qt::Key_Return);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    produto->setFocus();
    tecla(produto, Qt::Key_Escape); // the sale has value: nothing happens, nothing is asked
    EXPECT_TRUE(frm.isVisible());
    prompter->esperarMensagem(
        QStringLiteral("Venda em andamento, exclua os itens lançados para poder cancelar a venda ou finalize a venda."));
    frm.findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"))->click();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(bal->bVendaAberta);
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

// The keyboard screen asks the consumer each time the product field is entered with no sale under
// way: the item in entry dropped by Esc, and the next sale once one ends; never while it is open.
TEST_F(TelaTouchBalcao, KeyboardStartOfSaleAsksTheConsumerAtEachItemStartWithoutASale)
{
    definirConfig("CFG_BALIDENTCLIAUTO", "S");
    definirConfig("CFG_MOMESOLIDOCUFISCCLI", "A");
    TfrmVdBalcao frm;
    frm.show();
    auto *bloco = frm.findChild<QWidget *>(QStringLiteral("bvDadosCliente"));
    ASSERT_NE(bloco, nullptr);
    EXPECT_TRUE(bloco->isVisible());
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    int esc = 0;
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&esc](QWidget *w) {
        ++esc;
        static_cast<QDialog *>(w)->reject();
    });
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    ASSERT_TRUE(qtde->hasFocus() || frm.focusWidget() == qtde);
    tecla(qtde, Qt::Key_Escape);
    EXPECT_EQ(esc, 1) << "the item dropped, the product field starts an item again";
    EXPECT_EQ(frm.focusWidget(), produto);
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    tecla(qtde, Qt::Key_Return);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(esc, 1) << "not asked once the sale is open";

    // Cancelling ends the sale; the next one starts with the consumer identification.
    bool perguntou = false;
    aoAbrirModal(QStringLiteral("frmIdentificarCliente"), [&perguntou](QWidget *w) {
        perguntou = true;
        static_cast<QDialog *>(w)->reject();
    });
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_TRUE(perguntou);
    EXPECT_TRUE(rotulo(frm, "lblVEN_NOMECLI").isEmpty()) << "nobody was identified";
}

// The store identifies the consumer at the start of a sale and the terminal works with an
// interactive card client: the sale starts on the PIN-pad identification when the terminal captures
// the CPF there (and takes what it identified), else on the screen's own identification.
TEST_F(TelaTouchBalcao, StartOfSaleOffersThePinPadOnlyWhenTheTerminalCapturesTheCpf)
{
    definirConfig("CFG_BALIDENTCLIAUTO", "S");
    definirConfig("CFG_MOMESOLIDOCUFISCCLI", "A");
    definirConfig("CFG_TEF", "S");
    MDIdentity->bPDV_TEF = true;
    MDIdentity->sTEF_DTEF = QStringLiteral("S");
    ScriptedInterfaceTef dialogoTef; // the PIN pad's client is created with the test's dialog
    QTemporaryDir dpos; // the card library's stand-in keeps its files there
    qputenv("MENDRO_DTEF_DIR", dpos.path().toLocal8Bit());
    struct Soltar
    {
        ~Soltar() { qunsetenv("MENDRO_DTEF_DIR"); }
    } soltar;
    const struct
    {
        const char *modo; // "D" keyboard, "T" touch
        bool captura;
        const char *tela;
    } casos[] = {
        {"D", true, "frmIdentificarClientePinPad"},
        {"T", true, "frmIdentificarClientePinPad"},
        {"D", false, "frmIdentificarCliente"},
        {"T", false, "frmTouchIdentificarCliente"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + (c.captura ? " captura" : " sem captura"));
        MDIdentity->bTEF_CAPTURACPFPINPAD = c.captura;
        bal->DefinirConsumidor(0, {}, {}, {});
        QWidget titulo;
        ApoioTelaBalcao apoio(nullptr, &titulo, QString::fromLatin1(c.modo));
        QString aberta;
        aoAbrirModal([&aberta](QWidget *w) {
            aberta = w->objectName();
            if (auto *p = qobject_cast<TfrmIdentificarClientePinPad *>(w)) {
                p->resultado.TipoDoc = 2; // as the CPF button leaves it
                p->resultado.sDoc = QStringLiteral("52998224725");
                p->accept();
            } else {
                static_cast<QDialog *>(w)->reject();
            }
        });
        const bool identificado = apoio.AbrirTelasIniciais();
        EXPECT_EQ(aberta, QString::fromLatin1(c.tela));
        EXPECT_EQ(identificado, c.captura);
        EXPECT_EQ(bal->sDOC_DOCUMENTO, c.captura ? QStringLiteral("52998224725") : QString());
        EXPECT_EQ(bal->iDOI_CODIGO, c.captura ? 2 : 0);
    }
}

// The store marks take-away counter sales: both counter screens ask the question once a sale ends,
// before the next sale's first item, and the sale's counter row keeps the answer.
TEST_F(TelaTouchBalcao, BothCounterScreensAskTakeAwayBeforeTheFirstItemAndStoreTheAnswer)
{
    definirConfig("CFG_BALVIAGEM", "S");
    for (const bool touch : {false, true})
        for (const bool viagem : {true, false}) {
            SCOPED_TRACE(std::string(touch ? "touch" : "teclado") + (viagem ? " viagem" : " local"));
            int perguntas = 0;
            aoAbrirModalSempre(QStringLiteral("frmTouchViagem"), [](QWidget *) { return true; },
                               [&perguntas, viagem](QWidget *w) {
                                   ++perguntas;
                                   w->findChild<QPushButton *>(viagem ? QStringLiteral("btnViagem") : QStringLiteral("btnLocal"))->click();
                               });
            std::unique_ptr<QDialog> frm;
            if (touch)
                frm = std::make_unique<TfrmTouchVdBalcao>();
            else
                frm = std::make_unique<TfrmVdBalcao>();
            frm->show();
            const auto lancarItem = [&] {
                if (touch) {
                    QListView *produtos = grade(*frm, "dbcgProduto");
                    tocar(produtos, linhaCom(produtos, QStringLiteral("Pão de queijo")));
                } else {
                    auto *produto = frm->findChild<QLineEdit *>(QStringLiteral("edProduto"));
                    digitar(produto, QStringLiteral("1"));
                    tecla(produto, Qt::Key_Return);
                    tecla(frm->findChild<QLineEdit *>(QStringLiteral("edQtde")), Qt::Key_Return);
                }
            };
            const auto cancelarVenda = [&] {
                prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
                botao(*frm, "btCancCupom")->click();
            };
            lancarItem();
            ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(perguntas, 0) << "not asked while a sale is under way";
            cancelarVenda();
            ASSERT_FALSE(bal->bVendaAberta);
            ASSERT_TRUE(esperarAte([&perguntas] { return perguntas == 1; })) << "the next sale is asked";

            lancarItem();
            ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(ler("SELECT VBA_VIAGEM FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(),
                      viagem ? QStringLiteral("S") : QStringLiteral("N"));
            EXPECT_EQ(perguntas, 1) << "asked once, before the sale";
            cancelarVenda();
            dispensarModalSempre(QStringLiteral("frmTouchViagem"));
            bal->InicializarVenda(touch ? QStringLiteral("TS") : QStringLiteral("D"), false);
        }
}

// A launch whose opening of the sale fails (a coupon left open on the printer, unlocked on the
// operator's word) clears the consumer and the take-away answer the start of the sale gave: on both
// counter screens the start-of-sale screens come again before the next launch, which opens the sale
// with the new answers, and nothing is asked while that sale is under way. The touch screen's
// launch of the promotional coupons typed at the start of the sale is such a launch too.
TEST_F(TelaTouchBalcao, ALaunchThatCouldNotOpenTheSaleAsksTheStartOfSaleScreensAgain)
{
    fiscal(true);
    definirConfig("CFG_BALIDENTCLIAUTO", "S");
    definirConfig("CFG_MOMESOLIDOCUFISCCLI", "A");
    definirConfig("CFG_BALVIAGEM", "S");
    struct Restaurar
    {
        const GanchosFidelidadeVenda venda = GanchosFidelidadeVenda::instancia();
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            GanchosFidelidadeVenda::instancia() = venda;
            TmdBalcao::ganchos() = balcao;
        }
    } restaurar;
    const struct
    {
        bool touch;
        const char *identificacao, *confirmar;
        bool cupons; // the launch is the coupons' products, a moment after the start-of-sale screens
    } telas[] = {
        {false, "frmIdentificarCliente", "btConfirmar", false},
        {true, "frmTouchIdentificarCliente", "btnConfirmar", false},
        {true, "frmTouchIdentificarCliente", "btnConfirmar", true},
    };
    for (const auto &t : telas) {
        SCOPED_TRACE(t.touch ? (t.cupons ? "touch cupons" : "touch") : "teclado");
        // The coupon screen at the start of the sale gives the coffee's coupon twice: to the launch
        // that fails and to the one after the screens asked again.
        QList<int> cupons;
        int telasCupons = 0;
        TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
        g.UtilizaProgramaFidelidade = [&t](int tipo, bool) { return t.cupons && tipo == 1; };
        g.ProdutosCupons = [&](const QString &) { return cupons; };
        g.TransferirCupons = [&](bool, const QList<int> &) { cupons.clear(); };
        GanchosFidelidadeVenda::instancia().AbrirCupons = [&](int) {
            if (++telasCupons <= 2)
                cupons = {2};
        };
        int identificacoes = 0, viagens = 0;
        aoAbrirModalSempre(QString::fromLatin1(t.identificacao), [](QWidget *) { return true; }, [&identificacoes, &t](QWidget *w) {
            ++identificacoes;
            w->findChild<QLineEdit *>(QStringLiteral("edNome"))->setText(QStringLiteral("MARIA"));
            w->findChild<QPushButton *>(QString::fromLatin1(t.confirmar))->click();
        });
        aoAbrirModalSempre(QStringLiteral("frmTouchViagem"), [](QWidget *) { return true; }, [&viagens](QWidget *w) {
            ++viagens;
            w->findChild<QPushButton *>(QStringLiteral("btnViagem"))->click();
        });
        std::unique_ptr<QDialog> frm;
        if (t.touch)
            frm = std::make_unique<TfrmTouchVdBalcao>();
        else
            frm = std::make_unique<TfrmVdBalcao>();
        frm->show();
        const auto lancarItem = [&] {
            if (t.touch) {
                QListView *produtos = grade(*frm, "dbcgProduto");
                tocar(produtos, linhaCom(produtos, QStringLiteral("Pão de queijo")));
            } else {
                auto *produto = frm->findChild<QLineEdit *>(QStringLiteral("edProduto"));
                digitar(produto, QStringLiteral("1"));
                tecla(produto, Qt::Key_Return);
                tecla(frm->findChild<QLineEdit *>(QStringLiteral("edQtde")), Qt::Key_Return);
            }
        };
        // What the start of the sale answered, and a coupon the printer keeps open.
        bal->DefinirConsumidor(0, {}, QStringLiteral("JOSE"), {});
        bal->sVBA_VIAGEM = QStringLiteral("N");
        ASSERT_TRUE(Untecf::AbrirCupom(2, {}, QStringLiteral("0"), {}, {}));
        // The printer's refusals of the opening and of the report closing the unlock tries first.
        prompter->esperarMensagemContendo(QStringLiteral("Cupom aberto.")).esperarMensagemContendo(QStringLiteral("Cupom aberto."));
        prompter->responder(true, QStringLiteral("Destrava Cupom?"));
        if (t.cupons) {
            // The start-of-sale screens, the coupons' launch that fails, the screens again and the
            // launch that opens the sale.
            ApoioTelaBalcao inicio(frm.get(), frm->findChild<QWidget *>(QStringLiteral("pnlTitulo")), QStringLiteral("TS"));
            (void)inicio.AbrirTelasIniciais();
            ASSERT_TRUE(esperarAte([&] { return bal->bVendaAberta; })) << prompter->textos().join('|').toStdString();
            EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(telasCupons, 2);
            EXPECT_EQ(identificacoes, 2);
            EXPECT_EQ(viagens, 2);
            EXPECT_EQ(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
        } else {
            lancarItem();
            ASSERT_FALSE(bal->bVendaAberta);
            EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(identificacoes, 1);
            EXPECT_EQ(viagens, 1);
            lancarItem();
        }
        ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ler("SELECT VEN_NOMECLI FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(),
                  QStringLiteral("MARIA"));
        EXPECT_EQ(ler("SELECT VBA_VIAGEM FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asString(),
                  QStringLiteral("S"));
        const int vezes = t.cupons ? 2 : 1;
        EXPECT_EQ(identificacoes, vezes) << "not asked while the sale is under way";
        EXPECT_EQ(viagens, vezes);
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
        botao(*frm, "btCancCupom")->click();
        ASSERT_FALSE(bal->bVendaAberta);
        EXPECT_EQ(identificacoes, vezes + 1) << "the next sale starts with them";
        dispensarModalSempre(QString::fromLatin1(t.identificacao));
        dispensarModalSempre(QStringLiteral("frmTouchViagem"));
        bal->InicializarVenda(t.touch ? QStringLiteral("TS") : QStringLiteral("D"), false);
    }
}

// The keypad's "+" in the product field asks the quantity of the next item and shows it in the
// quantity field; the item then launches with it.
TEST_F(TelaTouchBalcao, KeyboardKeypadPlusPutsTheQuantityIntoTheQuantityField)
{
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    produto->setFocus();
    aoAbrirModal(QStringLiteral("frmQuantidade"), [](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
        ed->clear();
        digitar(ed, QStringLiteral("3"));
        tecla(ed, Qt::Key_Return);
    });
    tecla(produto, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(qtde->text(), QStringLiteral("3"));
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    EXPECT_EQ(qtde->text(), QStringLiteral("3"));
    tecla(qtde, Qt::Key_Return);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asCurrency(), Currency(3));
}

TEST_F(TelaTouchBalcao, DayFiguresShowInBothTitleBarsWhenTheStoreAsks)
{
    definirConfig("CFG_EXIBIRTCTMVENDAS", "S");
    TfrmVdBalcao teclado;
    TfrmTouchVdBalcao touch;
    for (QWidget *w : {static_cast<QWidget *>(&teclado), static_cast<QWidget *>(&touch)}) {
        auto *fat = w->findChild<QLabel *>(QStringLiteral("lblFat"));
        ASSERT_NE(fat, nullptr);
        EXPECT_EQ(fat->text(), QStringLiteral("Fat.: 0,00"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTC"))->text(), QStringLiteral("TC: 0"));
    }
}

// Each counter screen names itself in its title bar: the keyboard screen by its caption, the touch
// screen by its sale type.
TEST_F(TelaTouchBalcao, BothCounterScreensNameThemselvesInTheTitleBar)
{
    TfrmVdBalcao teclado;
    TfrmTouchVdBalcao touch;
    const std::pair<QWidget *, QString> casos[] = {{&teclado, QStringLiteral("Movimentação de Balcão")},
                                                   {&touch, QStringLiteral("Balcão")}};
    for (const auto &[tela, nome] : casos) {
        SCOPED_TRACE(tela->objectName().toStdString());
        auto *barra = tela->findChild<QWidget *>(QStringLiteral("pnlTitulo"));
        ASSERT_NE(barra, nullptr);
        auto *rotulo = barra->findChild<QLabel *>(QStringLiteral("lblTipoVenda"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), nome);
    }
}

TEST_F(TelaTouchBalcao, KeyboardScreenLaunchReadsNoMoreThanTheModuleAndDoesNotGrowWithTheSale)
{
    fiscal(true);
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    const auto pelaTela = [&] {
        digitar(produto, QStringLiteral("2"));
        tecla(produto, Qt::Key_Return);
        tecla(qtde, Qt::Key_Return);
    };
    // What looking at the counter costs, taken off each figure.
    const qint64 l0 = registrosLidos();
    const qint64 custo = registrosLidos() - l0;
    const auto leituras = [&](const std::function<void()> &lancamento) {
        const qint64 antes = registrosLidos();
        const int item = bal->iVIT_NUMLANCTO;
        lancamento();
        EXPECT_EQ(bal->iVIT_NUMLANCTO, item + 1) << prompter->textos().join('|').toStdString();
        return registrosLidos() - antes - custo;
    };
    pelaTela(); // opens the sale
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    const qint64 cedo = leituras(pelaTela);
    const qint64 modulo = leituras([&] { ASSERT_TRUE(lancar(QStringLiteral("2"))); });
    for (int i = 0; i < 25; ++i)
        pelaTela();
    const qint64 tarde = leituras(pelaTela);
    EXPECT_GT(cedo, 0);
    // The screen asks first whether the typed code composes by itself (one row), then reads what
    // the data module reads, nothing more.
    EXPECT_EQ(cedo, modulo + 1) << "the screen reads what the data module reads, nothing more";
    EXPECT_EQ(tarde, cedo) << "a launch late in the sale reads what an early one does";
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

} // namespace

TEST_F(TelaTouchBalcao, KeyboardCounterLaunchesAProductSoldByWeightWithTheWeightOfTheScale)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    {
        QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
        ASSERT_TRUE(pesos.open(QIODevice::WriteOnly));
        pesos.write("1990\n2000\n2000\n");
    }
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    digitar(produto, QStringLiteral("3")); // "Salada por quilo", 59,90 the kilo
    tecla(produto, Qt::Key_Return);
    qunsetenv("MENDRO_BALANCA_DIR");
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("119.80"))) << prompter->textos().join('|').toStdString();
}

namespace {

// A weight the scale gives the touch counter against the store's quantity limits.
struct CasoPesoTouch
{
    const char *nome;
    const char *chave;     // the limit set
    const char *valor;
    int pergunta;          // -1: no question; 0/1: "Confirma essa quantidade?" answered no/yes
    const char *mensagem;  // the refusal told, or none
    bool lancado;
};

} // namespace

// The touch counter weighs the salad (2 kg on the scale) after its look-up: that weight is held
// to the confirmation and subtotal limits as a typed quantity is, before anything is launched.
TEST_F(TelaTouchBalcao, AWeightFromTheScaleOnTheTouchCounterPassesTheQuantityLimits)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    struct Restaurar
    {
        ~Restaurar() { qunsetenv("MENDRO_BALANCA_DIR"); }
    } restaurar;
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    const CasoPesoTouch casos[] = {
        {"within the limits", "CFG_CONFQTDE", "5", -1, nullptr, true},
        {"a weight to confirm, declined", "CFG_CONFQTDE", "2", 0, nullptr, false},
        {"a weight to confirm, confirmed", "CFG_CONFQTDE", "2", 1, nullptr, true},
        {"a subtotal over the limit", "CFG_LIMITESUBTOTAL", "100",  -1,
         "Não é permitido esse lançamento, pois o subtotal é superior a  R$ 100,00.", false},
    };
    for (const CasoPesoTouch &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_CONFQTDE", "");
        definirConfig("CFG_LIMITESUBTOTAL", "");
        definirConfig(c.chave, c.valor);
        {
            QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
            ASSERT_TRUE(pesos.open(QIODevice::WriteOnly | QIODevice::Truncate));
            pesos.write("1990\n2000\n2000\n");
        }
        if (c.pergunta >= 0)
            prompter->responder(c.pergunta == 1, QStringLiteral("Confirma essa quantidade?"));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        TfrmTouchVdBalcao frm;
        frm.show();
        QListView *grupos = grade(frm, "dbcgGrupo");
        QListView *produtos = grade(frm, "dbcgProduto");
        tocar(grupos, linhaCom(grupos, QStringLiteral("Pratos")));
        const int salada = linhaCom(produtos, QStringLiteral("Salada"));
        ASSERT_GE(salada, 0);
        tocar(produtos, salada);
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(grade(frm, "dbcgCupom")->model()->rowCount(), c.lancado ? 1 : 0) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(bal->vTotBruto, c.lancado ? Currency::fromString(QStringLiteral("119,80")) : Currency());
        if (bal->bVendaAberta) {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
            botao(frm, "btCancCupom")->click();
            ASSERT_FALSE(bal->bVendaAberta);
        }
    }
}

namespace {

// The coupon tile's case: whether a sale is open when the tile is touched, and whether coupons
// with products are typed on the coupon screen.
struct CasoCupomGrupo
{
    const char *nome;
    bool vendaAberta;
    QList<int> digitados; // the typed coupons' option products
    int itensCupom;       // items of the coupon's product (2) on the sale afterwards
};

} // namespace

// The category "Cupom Promocional" (a touch group with the special function 1) opens the coupon
// screen for the sale and launches the products of the coupons typed there once, opening the
// sale when none is open (the opening launches them itself, so the tile must not do it again).
// Without special functions in use the category is an ordinary empty one.
TEST_F(TelaTouchBalcao, TheCouponTileOpensTheCouponScreenAndLaunchesEachCouponsProductOnce)
{
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA, FES_CODIGO) VALUES (1, 7, 'S', 'Cupom Promocional', 'S', 9, 'S', 1)");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA) VALUES (1, 8, 'S', 'Salgados', 'S', 1, 'N')");
    for (int grupo : {7, 8})
        executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
                 "VALUES (1, :G, 1, 1, :E)",
                 {{"G", grupo}, {"E", grupo == 8 ? QStringLiteral("S") : QStringLiteral("N")}});
    definirConfig("CFG_GRUPOTOUCH", "S");
    definirConfig("CFG_GRUPOVOTRABFUNCESPECIFICA", "S");
    // Touch groups run the guided sale after each launch, a layer this test does not load.
    prompter->permitirMensagem(QStringLiteral("A venda guiada ainda não está disponível neste terminal."));

    // The loyalty layer's part, played here: the coupon screen leaves `cupons`.
    struct Restaurar
    {
        const GanchosFidelidadeBalcao fidelidade = GanchosFidelidadeBalcao::instancia();
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            GanchosFidelidadeBalcao::instancia() = fidelidade;
            TmdBalcao::ganchos() = balcao;
        }
    } restaurar;
    QList<int> cupons, telas;
    QList<int> digitar;
    GanchosFidelidadeBalcao::instancia().CuponsGrupo = [&](int venda) {
        telas << venda;
        cupons = digitar;
        return !cupons.isEmpty();
    };
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    g.UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 1 && !automatico; };
    g.ProdutosCupons = [&](const QString &) { return cupons; };
    g.TransferirCupons = [&](bool, const QList<int> &) { cupons.clear(); };

    const CasoCupomGrupo casos[] = {
        {"no sale open: the coupon opens it", false, {2}, 1},
        {"on the open sale", true, {2}, 1},
        {"the screen left without coupons", true, {}, 0},
    };
    for (const CasoCupomGrupo &c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmTouchVdBalcao frm;
        frm.show();
        QListView *grupos = grade(frm, "dbcgGrupo");
        ASSERT_EQ(grupos->model()->rowCount(), 2);
        if (c.vendaAberta) {
            tocar(grade(frm, "dbcgProduto"), linhaCom(grade(frm, "dbcgProduto"), QStringLiteral("Pão de queijo")));
            ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        }
        const int vendaAntes = bal->bVendaAberta ? bal->iVEN_CONTROLE : 0;
        telas.clear();
        digitar = c.digitados;
        tocar(grupos, linhaCom(grupos, QStringLiteral("Cupom Promocional")));
        EXPECT_EQ(telas, QList<int>{vendaAntes});
        EXPECT_EQ(grade(frm, "dbcgProduto")->model()->rowCount(), 0); // the coupon's product is no tile
        if (c.itensCupom > 0) {
            ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        }
        if (bal->bVendaAberta) {
            EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 2", {{"V", bal->iVEN_CONTROLE}})
                          .asInteger(),
                      c.itensCupom);
            ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("TS"), true)) << prompter->textos().join('|').toStdString();
        }
        frm.hide();
    }

    // Special functions not in use: the tile is a category like any other.
    definirConfig("CFG_GRUPOVOTRABFUNCESPECIFICA", "N");
    {
        TfrmTouchVdBalcao frm;
        frm.show();
        telas.clear();
        tocar(grade(frm, "dbcgGrupo"), linhaCom(grade(frm, "dbcgGrupo"), QStringLiteral("Cupom Promocional")));
        EXPECT_TRUE(telas.isEmpty());
        EXPECT_FALSE(bal->bVendaAberta);
    }
}

namespace {

// How a cashier launches product 1 on a counter screen: its code typed on the keyboard screen,
// its tile or its code on the pad of the touch screen.
enum class Via { Teclado, Tile, Codigo };

void lancarProduto1(QWidget &frm, Via via)
{
    if (via == Via::Teclado) {
        auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
        produto->clear();
        digitar(produto, QStringLiteral("1"));
        tecla(produto, Qt::Key_Return);
        return;
    }
    if (via == Via::Tile) {
        QListView *v = frm.findChild<QListView *>(QStringLiteral("dbcgProduto"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Pão de queijo"))) {
                emit v->clicked(v->model()->index(i, 0));
                return;
            }
        ADD_FAILURE() << "no tile of product 1";
        return;
    }
    frm.findChild<QPushButton *>(QStringLiteral("btLanctoCodigo"))->click();
    frm.findChild<QPushButton *>(QStringLiteral("btn1"))->click();
    frm.findChild<QPushButton *>(QStringLiteral("btnEnter"))->click();
    frm.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
}

} // namespace

// Both counter screens refuse an accompaniment and ask before a product outside its hours, by
// every way a product is launched there; nothing is launched after a refusal.
TEST_F(TelaTouchBalcao, EveryCounterLaunchRefusesAnAccompanimentAndAsksOutsideTheProductsHours)
{
    const QString acompanhamento = QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento.");
    const QString restrito = QStringLiteral("Este produto(1) está restrito para este horário. Gostaria de vender mesmo assim?");
    definirConfig(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_BALTRABRESTHORAPROD"), QStringLiteral("S"));
    executar("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
             "PRH_RESTRICAOHORAFINAL) VALUES (1, 1, 1, '14:00', '18:00')");
    // Accompaniments belong to the stores that sell by touch groups.
    definirConfig("CFG_GRUPOTOUCH", "S");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA) VALUES (1, 8, 'S', 'Salgados', 'S', 1, 'N')");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
             "VALUES (1, 8, 1, 1, 'S')");
    prompter->permitirMensagem(QStringLiteral("A venda guiada ainda não está disponível neste terminal."));
    for (const Via via : {Via::Teclado, Via::Tile, Via::Codigo}) {
        SCOPED_TRACE(int(via));
        std::unique_ptr<QDialog> frm;
        if (via == Via::Teclado)
            frm = std::make_unique<TfrmVdBalcao>();
        else
            frm = std::make_unique<TfrmTouchVdBalcao>();
        frm->show();

        executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S', PRO_RESTRICAOHORARIO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
        prompter->limpar();
        prompter->esperarMensagem(acompanhamento);
        lancarProduto1(*frm, via);
        EXPECT_TRUE(prompter->contem(acompanhamento)) << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(bal->bVendaAberta);

        executar("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'N', PRO_RESTRICAOHORARIO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
        md->gb_GerouHoraAberVend = true;
        md->gt_HoraAberVend = QDateTime(md->dCAI_DATA, QTime(10, 30));
        prompter->limpar();
        prompter->responder(false, restrito);
        lancarProduto1(*frm, via);
        EXPECT_TRUE(prompter->perguntas.contains(restrito)) << prompter->perguntas.join('|').toStdString();
        EXPECT_FALSE(bal->bVendaAberta);
        frm->hide();
    }
}

// After a finished or cancelled sale the online orders are looked at once, at once, on both
// counter screens (the prompt does not wait for the next tick of its timer).
TEST_F(TelaTouchBalcao, AFinishedOrCancelledSaleLooksAtTheOnlineOrdersAtOnce)
{
    struct Restaurar
    {
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            TmdBalcao::ganchos() = balcao;
            TelasFinaliza::instancia() = TelasFinaliza();
        }
    } restaurar;
    definirConfig("CFG_CALLEFETIVARIMPOPEDIDOAUTO", "S");
    definirConfig("CFG_CALLTIPOLAYOUT", "0");
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "3");
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPTAKEOUT", "S");
    QStringList perguntas;
    TmdBalcao::ganchos().PerguntarRedirecionar = [&](const QString &texto, int, int) {
        perguntas << texto;
        return false;
    };
    const auto pagar = [](const EntradaFinalizaVenda &e) {
        const Currency total = e.VEN_VLRBRUTO - e.VEN_VLRDESCTO;
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total});
        (void)MDVenda->IncluirVendaFinal(1, total);
        return ResultadoFinalizaVenda{.Finalizada = MDVenda->EfetivarVenda(QStringLiteral("TS"))};
    };
    TelasFinaliza::instancia().TouchFinalizaVenda = pagar;
    TelasFinaliza::instancia().FinalizaVenda = [pagar](const EntradaFinalizaVenda &e, QStringList *) { return pagar(e); };
    struct Caso
    {
        Via via;
        const char *botao;
    } const casos[] = {{Via::Teclado, "btCancCupom"}, {Via::Tile, "btCancCupom"}, {Via::Teclado, "btFinalizar"},
                       {Via::Tile, "btFinalizar"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.via) << c.botao);
        std::unique_ptr<QDialog> frm;
        if (c.via == Via::Teclado)
            frm = std::make_unique<TfrmVdBalcao>();
        else
            frm = std::make_unique<TfrmTouchVdBalcao>();
        frm->show();
        lancarProduto1(*frm, c.via);
        if (c.via == Via::Teclado)
            tecla(frm->findChild<QLineEdit *>(QStringLiteral("edQtde")), Qt::Key_Return);
        ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        perguntas.clear();
        if (QLatin1String(c.botao) == QLatin1String("btCancCupom"))
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
        frm->findChild<QPushButton *>(QString::fromLatin1(c.botao))->click();
        ASSERT_FALSE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Verificar pedidos online?")});
        frm->hide();
    }
}

// In homologation the keyboard screen finishes an imported pre-sale at once; the online orders
// are then looked at, as after any finished sale.
TEST_F(TelaTouchBalcao, AHomologationImportFinishedAtOnceLooksAtTheOnlineOrdersToo)
{
    struct Restaurar
    {
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            TmdBalcao::ganchos() = balcao;
            TelasFinaliza::instancia() = TelasFinaliza();
            MDConfigFiscal->gb_SISTHMLG = false;
        }
    } restaurar;
    definirConfig("CFG_BALPREVENDA", "S");
    preVendaTerminal(true);
    ASSERT_TRUE(lancar("1", "2"));
    const int prv = bal->iPRV_CONTROLE;
    ASSERT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
    preVendaTerminal(false);

    definirConfig("CFG_CALLEFETIVARIMPOPEDIDOAUTO", "S");
    definirConfig("CFG_CALLTIPOLAYOUT", "0");
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "3");
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPTAKEOUT", "S");
    QStringList perguntas;
    TmdBalcao::ganchos().PerguntarRedirecionar = [&](const QString &texto, int, int) {
        perguntas << texto;
        return false;
    };
    int pagas = 0;
    TelasFinaliza::instancia().FinalizaVenda = [&pagas](const EntradaFinalizaVenda &e, QStringList *) {
        ++pagas;
        const Currency total = e.VEN_VLRBRUTO - e.VEN_VLRDESCTO;
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total});
        (void)MDVenda->IncluirVendaFinal(1, total);
        return ResultadoFinalizaVenda{.Finalizada = MDVenda->EfetivarVenda(QStringLiteral("D"))};
    };
    MDConfigFiscal->gb_SISTHMLG = true;
    TfrmVdBalcao frm;
    frm.show();
    QCoreApplication::processEvents(); // the screen's own look at the orders as it opens
    perguntas.clear();
    ASSERT_TRUE(botao(frm, "btImportar")->isEnabled());
    aoAbrirModal(QStringLiteral("frmImportarPreVenda"), [prv](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("edControle"))->setText(QString::number(prv));
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    prompter->responder(true, QStringLiteral("Confirma a importação?"));
    botao(frm, "btImportar")->click();
    EXPECT_EQ(pagas, 1) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(bal->bVendaAberta);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Verificar pedidos online?")});
}

// The information box of a touched tile shows the picture the tile is painted with.
TEST_F(TelaTouchBalcao, TheInformationBoxShowsTheTilesPicture)
{
    QPixmap figura(12, 8);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(pasta.filePath(QStringLiteral("pao.png"))));
    md->sPathImagem = pasta.path() + QLatin1Char('/');
    executar("UPDATE CADPRODUTO SET PRO_IMAGEMVENDA = 'pao.png' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    TfrmTouchVdBalcao frm;
    frm.MontaLayout(frm.LayoutVenda(), false, false, true);
    frm.show();
    QListView *grupos = grade(frm, "dbcgGrupo");
    tocar(grupos, 0); // the category's tiles again, with their pictures
    botao(frm, "btnInformacoes")->click();
    QSize mostrada;
    aoAbrirModal([&mostrada](QWidget *w) {
        if (auto *img = w->findChild<QLabel *>(QStringLiteral("imgProduto")))
            mostrada = img->pixmap().size();
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Fechar"))
                b->click();
    });
    tocar(grade(frm, "dbcgProduto"), linhaCom(grade(frm, "dbcgProduto"), QStringLiteral("Pão de queijo")));
    EXPECT_EQ(mostrada, QSize(12, 8));
    EXPECT_FALSE(bal->bVendaAberta); // closed without selling
}

// Each digit of a weighed product's quantity typed on the keyboard counter passes the
// manual-weight authorisation first: refused, the digit is dropped.
TEST_F(TelaTouchBalcao, KeyboardCounterAsksTheSupervisorBeforeATypedWeightDigit)
{
    definirConfig("CFG_AUTPESOMANUAL", "S");
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    digitar(produto, QStringLiteral("3")); // "Salada por quilo", sold by weight
    tecla(produto, Qt::Key_Return);
    ASSERT_EQ(bal->iPRO_CODIGO, 3) << prompter->textos().join('|').toStdString();
    qtde->clear();
    prompter->cancelarAutorizacao();
    digitar(qtde, QStringLiteral("1"));
    EXPECT_TRUE(qtde->text().isEmpty());
    prompter->autorizar("GERENTE", "1");
    digitar(qtde, QStringLiteral("1"));
    EXPECT_EQ(qtde->text(), QStringLiteral("1"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    Autorizacao::registrarVerificador({});
}

namespace {

// A store with a coupon programme, and the loyalty layer's coupon hooks played by the test.
class TelaTouchBalcaoCupons : public TelaTouchBalcao
{
protected:
    void SetUp() override
    {
        TelaTouchBalcao::SetUp();
        executar("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'Cupons', 'S')");
        executar("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) "
                 "VALUES (1, 1, 'ACEITARCUPDIARESTRITO', 'N')");
        ASSERT_TRUE(md->CarregarProgramaFidelidade());
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g.VeriFechTelaCupoFide = [this] {
            ++perguntas;
            return ficar;
        };
        g.LimparCupons = [this] { ++limpezas; };
        // The programme on counter sales, its coupon screen not opening by itself as a sale starts.
        TmdBalcao::ganchos().UtilizaProgramaFidelidade = [](int tipo, bool automatico) { return tipo == 1 && !automatico; };
    }
    void TearDown() override
    {
        GanchosFidelidadeVenda::instancia() = m_antes;
        TelaTouchBalcao::TearDown();
    }
    int perguntas = 0, limpezas = 0;
    bool ficar = true; // the operator's answer to the parked coupons' question

private:
    const GanchosFidelidadeVenda m_antes = GanchosFidelidadeVenda::instancia();
};

} // namespace

// "Sair" asks about the coupons parked without a sale first: staying keeps the screen; leaving
// closes it. However the screen ends, the coupons typed on it are emptied.
TEST_F(TelaTouchBalcaoCupons, LeavingAsksAboutParkedCouponsAndTheEndEmptiesTheTypedOnes)
{
    bool ficouAberta = false;
    aoAbrirModal(QStringLiteral("frmTouchVdBalcao"), [&](QWidget *w) {
        auto *sair = w->findChild<QPushButton *>(QStringLiteral("btFechar"));
        sair->click();
        ficouAberta = w->isVisible();
        EXPECT_EQ(limpezas, 0);
        ficar = false;
        sair->click();
    });
    TfrmTouchVdBalcao::ExibirForm();
    EXPECT_TRUE(ficouAberta);
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(limpezas, 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// With no sale open, the finished sale's cancellation screen is followed by the start-of-sale
// screens for the next customer (here the loyalty consumer's identification), as a cancelled
// open sale is.
TEST_F(TelaTouchBalcao, TheLastCouponsCancellationScreenIsFollowedByTheStartOfSaleScreens)
{
    struct Restaurar
    {
        const GanchosFidelidadeBalcao antes = GanchosFidelidadeBalcao::instancia();
        ~Restaurar() { GanchosFidelidadeBalcao::instancia() = antes; }
    } restaurar;
    int identificacoes = 0;
    GanchosFidelidadeBalcao::instancia().IdentificarFidelidade = [&](int, const QString &) { ++identificacoes; };
    definirConfig("CFG_QUIRMFIDELIDADE", "S");
    definirConfig("CFG_BALCANCPOSVENDA", "S");
    TfrmTouchVdBalcao frm;
    frm.show();
    QCoreApplication::processEvents();
    const int aoAbrir = identificacoes;
    prompter->esperarMensagem(QStringLiteral("Nenhuma venda realizada."));
    botao(frm, "btCancCupom")->click();
    EXPECT_EQ(identificacoes, aoAbrir + 1);
    // Cancelling is switched off: nothing is shown, and no start-of-sale screen either.
    definirConfig("CFG_BALCANCPOSVENDA", "N");
    prompter->esperarMensagem(QStringLiteral("Não está habilitada a função de cancelamento."));
    botao(frm, "btCancCupom")->click();
    EXPECT_EQ(identificacoes, aoAbrir + 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// A launch the counter module refuses after the quantity (here the coffee's composition, left
// without a choice) leaves the keyboard screen's subtotal at "0,00", not at the item before.
TEST_F(TelaTouchBalcao, KeyboardScreenShowsAZeroSubtotalAfterARefusedLaunch)
{
    struct Restaurar
    {
        const TmdBalcao::Ganchos antes = TmdBalcao::ganchos();
        ~Restaurar() { TmdBalcao::ganchos() = antes; }
    } restaurar;
    TmdBalcao::ganchos().ComposicaoAutomatica = [](int produto, const QString &) { return produto == 2 ? 0 : -1; };
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    const auto lancar = [&](const char *codigo) {
        digitar(produto, QString::fromLatin1(codigo));
        tecla(produto, Qt::Key_Return);
        tecla(qtde, Qt::Key_Return);
    };
    lancar("1");
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_NE(rotulo(frm, "lbSubtotal"), QStringLiteral("0,00"));
    EXPECT_EQ(rotulo(frm, "lbSubtotal"), bal->lbSubtotal);
    lancar("2");
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("5,50"))) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(rotulo(frm, "lbSubtotal"), QStringLiteral("0,00"));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    produto->setFocus();
    botao(frm, "btCancCupom")->click();
}

// A pre-sale of two guided combos (product 1: step 1 mandatory, group 50 offering the coffee;
// step 2 optional, two from group 51 offering the salad) imported on the touch counter after a
// coffee launched there. With CFG_TROCARPRODUTOVO the receipt rows of the imported options get
// their main item (in the sale's numbering), main product and step, a composition part its mark,
// and the optional steps the pre-sale left unanswered or short become suggestions ("+") of their
// main items: the first combo's whole step, the second combo's missing one; the options show the
// swap icon. Without the setting nothing of it.
TEST_F(TelaTouchBalcao, TheTouchImportRebuildsTheGuidedSaleOnTheReceiptAndItsSuggestions)
{
    definirConfig("CFG_BALPREVENDA", "S");
    definirConfig("CFG_BALTROCARPRODUTOVO", "S");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, CVO_OBRIGATORIO) "
             "VALUES (1, 1, 1, 50, 1, 'S')");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, CVO_OBRIGATORIO) "
             "VALUES (1, 1, 2, 51, 2, 'N')");
    for (int grupo : {50, 51})
        executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO) VALUES (1, :G, 'Passo')", {{"G", grupo}});
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 50, 2)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 51, 3)");

    for (const bool trocar : {true, false}) {
        SCOPED_TRACE(trocar);
        definirConfig("CFG_TROCARPRODUTOVO", trocar ? "S" : "N");
        // Pre-sale items: 1 combo, 2 its coffee, 3 combo, 4 its coffee, 5 its salad, 6 a part of
        // the first combo's composition.
        preVendaTerminal(true);
        for (const char *codigo : {"1", "2", "1", "2", "2", "2"})
            ASSERT_TRUE(lancar(QString::fromLatin1(codigo)));
        const int prv = bal->iPRV_CONTROLE;
        ASSERT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
        preVendaTerminal(false);
        const auto item = [&](int pvi, const char *sets) {
            executar(QStringLiteral("UPDATE PREVENDAITEM SET %1 WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = :N").arg(QLatin1String(sets)),
                     {{"P", prv}, {"N", pvi}});
        };
        item(2, "PVI_NUMLANCTOPRINCIPAL = 1");
        item(4, "PVI_NUMLANCTOPRINCIPAL = 3");
        item(5, "PVI_NUMLANCTOPRINCIPAL = 3, PRO_CODIGO = 3");
        item(6, "PVI_NUMLANCTOPRINCIPAL = 1, COP_CODIGO = 9");

        TfrmTouchVdBalcao frm;
        frm.show();
        botao(frm, "btLanctoCodigo")->click();
        botao(frm, "btn2")->click();
        botao(frm, "btnEnter")->click(); // the coffee, item 1 of the sale
        botao(frm, "btnFechar")->click();
        aoAbrirModal(QStringLiteral("frmImportarPreVenda"), [](QWidget *w) {
            aoAbrirModal(QStringLiteral("frmConsPreVenda"), [](QWidget *l) {
                auto *v = l->findChild<QAbstractItemView *>(QStringLiteral("dbgPreVenda"));
                emit v->clicked(v->model()->index(0, 0));
                l->findChild<QPushButton *>(QStringLiteral("tecla_Enter"))->click();
            });
            w->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
        });
        prompter->responder(true, QStringLiteral("Confirma a Importação?"));
        botao(frm, "btImportar")->click();
        QListView *cupom = grade(frm, "dbcgCupom");
        ASSERT_EQ(cupom->model()->rowCount(), 7) << prompter->textos().join('|').toStdString();

        // The receipt rows, by the sale's launch numbers (the pre-sale's plus one).
        struct Linha
        {
            int numero, principal, produtoVO, sequencia;
            const char *obrigatorio, *composicao;
        } const linhas[] = {{3, 2, 1, 1, "S", "N"}, {5, 4, 1, 1, "S", "N"}, {6, 4, 1, 2, "N", "N"}, {7, 2, 1, 0, "N", "S"}};
        ClientDataSet &c = bal->cdsCupom;
        for (const Linha &l : linhas) {
            SCOPED_TRACE(l.numero);
            ASSERT_TRUE(c.Locate(QStringLiteral("VIT_NUMLANCTO"), {l.numero}));
            EXPECT_EQ(c.FieldByName(QStringLiteral("NUMLANCTOPRINCIPAL")).asInteger(), trocar ? l.principal : 0);
            EXPECT_EQ(c.FieldByName(QStringLiteral("PRO_CODIGOVO")).asInteger(), trocar ? l.produtoVO : 0);
            EXPECT_EQ(c.FieldByName(QStringLiteral("SEQUENCIAVO")).asInteger(), trocar ? l.sequencia : 0);
            EXPECT_EQ(c.FieldByName(QStringLiteral("GRUPOOBRIGATORIO")).asString(), trocar ? QString::fromLatin1(l.obrigatorio) : QString());
            EXPECT_EQ(c.FieldByName(QStringLiteral("COMPOSICAO")).asString(), trocar ? QString::fromLatin1(l.composicao) : QString());
        }
        if (trocar) {
            ASSERT_TRUE(md->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {6}));
            EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger(), 4);
            EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_VOOBRIGATORIA")).asString(), QStringLiteral("N"));
        }

        // The suggestions: each main item's step 2, with what is still missing of it.
        QList<QPair<int, Currency>> sugestoes;
        for (const PassoVO &p : VendaOrientadaBalcao::PilhaSugestiva().Entradas()) {
            EXPECT_EQ(p.Produto, 1);
            EXPECT_EQ(p.Sequencia, 2);
            sugestoes << qMakePair(p.pi_NumeLctoPrin, p.QtdProduto);
        }
        using Sugestoes = QList<QPair<int, Currency>>;
        const Sugestoes esperadas = trocar ? Sugestoes{{4, Currency(1)}, {2, Currency(2)}} : Sugestoes{};
        EXPECT_EQ(sugestoes, esperadas);
        auto *modelo = dynamic_cast<PecasTouchVenda::ModeloCupom *>(cupom->model());
        ASSERT_NE(modelo, nullptr);
        for (int i = 0; i < modelo->rowCount(); ++i) {
            SCOPED_TRACE(modelo->linha(i).numero);
            const int n = modelo->linha(i).numero;
            EXPECT_EQ(modelo->linha(i).sugestao, trocar && (n == 2 || n == 4));
            // The options answering a step show the swap icon (not the composition part).
            EXPECT_EQ(modelo->linha(i).troca, trocar && (n == 3 || n == 5 || n == 6));
        }
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
        botao(frm, "btCancCupom")->click();
        ASSERT_FALSE(bal->bVendaAberta);
    }
}

namespace {

// The launch rules of both counter screens on a typed code (the keyboard screen's field, the touch
// screen's pad): a product a rule refuses opens no sale and the cashier is told why.
class RecusaBalcao : public TelaTouchBalcao, public ::testing::WithParamInterface<std::tuple<Via, RecusaLancamento>>
{
};

TEST_P(RecusaBalcao, TheCounterLaunchesNothingARuleRefuses)
{
    const auto [via, regra] = GetParam();
    const char *tela = via == Via::Teclado ? "keyboard counter" : "touch counter";
    prepararRecusa(regra, 1);
    esperarRecusa(regra, 1);
    prompter->permitirMensagem(QStringLiteral("A venda guiada ainda não está disponível neste terminal."));
    std::unique_ptr<QDialog> frm;
    if (via == Via::Teclado)
        frm = std::make_unique<TfrmVdBalcao>();
    else
        frm = std::make_unique<TfrmTouchVdBalcao>();
    frm->show();
    lancarProduto1(*frm, via);
    EXPECT_TRUE(prompter->semRespostasPendentes()) << tela << ", " << nomeRecusa(regra) << ": "
                                                   << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(bal->bVendaAberta) << tela << ", " << nomeRecusa(regra);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << tela << ", " << nomeRecusa(regra);
    frm->hide();
}

INSTANTIATE_TEST_SUITE_P(Regras, RecusaBalcao,
                         ::testing::Combine(::testing::Values(Via::Teclado, Via::Codigo),
                                            ::testing::Values(RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                                                              RecusaLancamento::ProdutoNFCe)),
                         [](const ::testing::TestParamInfo<std::tuple<Via, RecusaLancamento>> &i) {
                             return std::string(std::get<0>(i.param) == Via::Teclado ? "KeyboardCounter_" : "TouchCounter_")
                                    + nomeRecusa(std::get<1>(i.param));
                         });

} // namespace

namespace {

// A quantity the keyboard counter launches against the store's limits: a scale label's weight
// (launched at once) or a pending quantity left in the quantity field.
struct CasoQtdeTeclado
{
    const char *nome;
    const char *codigo;   // typed in the product field
    const char *pendente; // the pending quantity, or none
    const char *chave;    // the limit set
    const char *valor;
    int pergunta;         // -1: no question; 1: "Confirma essa quantidade?" answered yes
    const char *mensagem; // the refusal told, or none
    const char *total;    // the sale's total afterwards
};

} // namespace

// The keyboard counter holds the quantity to the minimum, the confirmation and the subtotal limit
// once, when it is launched: a label's weight is confirmed a single time, and a pending quantity
// over the limit shows its product and is refused when it leaves the quantity field.
TEST_F(TelaTouchBalcao, KeyboardCounterChecksTheQuantityOnceWhenItIsLaunched)
{
    etiquetaBalanca();
    const CasoQtdeTeclado casos[] = {
        {"a label's weight to confirm", "2000030020007", nullptr, "CFG_CONFQTDE", "1", 1, nullptr, "119,80"},
        {"a label's weight over the subtotal limit", "2000030020007", nullptr, "CFG_LIMITESUBTOTAL", "100", -1,
         "Não é permitido esse lançamento, pois o subtotal é superior a  R$ 100,00.", "0"},
        {"a pending quantity over the subtotal limit", "1", "30", "CFG_LIMITESUBTOTAL", "100", -1,
         "Não é permitido esse lançamento, pois o subtotal é superior a  R$ 100,00.", "0"},
        {"a pending quantity to confirm", "1", "3", "CFG_CONFQTDE", "2", 1, nullptr, "16,50"},
    };
    for (const CasoQtdeTeclado &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_CONFQTDE", "");
        definirConfig("CFG_LIMITESUBTOTAL", "");
        definirConfig(c.chave, c.valor);
        prompter->perguntas.clear();
        TfrmVdBalcao frm;
        frm.show();
        bal->rQtdeAux = c.pendente ? Currency::fromString(QString::fromLatin1(c.pendente)) : Currency();
        auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
        if (c.pergunta >= 0)
            prompter->responder(c.pergunta == 1, QStringLiteral("Confirma essa quantidade?"));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        digitar(produto, QString::fromLatin1(c.codigo));
        tecla(produto, Qt::Key_Return);
        if (c.pendente) {
            // The look-up shows the product and leaves the quantity to the quantity field.
            EXPECT_FALSE(rotulo(frm, "lbDescricao").isEmpty()) << prompter->textos().join('|').toStdString();
            EXPECT_EQ(qtde->text(), QString::fromLatin1(c.pendente));
            EXPECT_EQ(prompter->perguntas.count(QStringLiteral("Confirma essa quantidade?")), 0);
            tecla(qtde, Qt::Key_Return);
        }
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(prompter->perguntas.count(QStringLiteral("Confirma essa quantidade?")), c.pergunta >= 0 ? 1 : 0)
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(bal->vTotBruto, Currency::fromString(QString::fromLatin1(c.total))) << prompter->textos().join('|').toStdString();
        bal->rQtdeAux = Currency();
        if (bal->bVendaAberta) {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
            produto->setFocus();
            botao(frm, "btCancCupom")->click();
            ASSERT_FALSE(bal->bVendaAberta);
        }
    }
}

// On the touch counter the weight is read first; then the minimum, the tax code, and only then
// the large-quantity confirmation: a product without a tax code is refused before anything is
// asked, and a weight to confirm is asked once.
TEST_F(TelaTouchBalcao, TheTouchCounterRefusesAProductWithoutTaxCodeBeforeAskingItsQuantity)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    fiscal(true);
    md->bCFG_TRIBUTOSCF = true;
    QTemporaryDir balanca;
    qputenv("MENDRO_BALANCA_DIR", QFile::encodeName(balanca.path()));
    struct Restaurar
    {
        ~Restaurar() { qunsetenv("MENDRO_BALANCA_DIR"); }
    } restaurar;
    executar("UPDATE CADPDV SET PDV_MARCABALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3");
    definirConfig("CFG_CONFQTDE", "1");
    struct Caso
    {
        const char *nome;
        bool semAliquota;
        bool lancado;
    };
    for (const Caso &c : {Caso{"without a tax code", true, false}, Caso{"with its tax code", false, true}}) {
        SCOPED_TRACE(c.nome);
        if (c.semAliquota)
            executar("UPDATE RCADPRODUTO SET PRO_ST = NULL, PRO_ALIQUOTA = NULL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
        else
            executar("UPDATE RCADPRODUTO SET PRO_ST = 'T', PRO_ALIQUOTA = 18 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
        {
            QFile pesos(balanca.filePath(QStringLiteral("PcScale.txt")));
            ASSERT_TRUE(pesos.open(QIODevice::WriteOnly | QIODevice::Truncate));
            pesos.write("1990\n2000\n2000\n");
        }
        prompter->perguntas.clear();
        if (c.semAliquota)
            prompter->esperarMensagemContendo(QStringLiteral("quota"));
        else
            prompter->responder(true, QStringLiteral("Confirma essa quantidade?"));
        TfrmTouchVdBalcao frm;
        frm.show();
        QListView *grupos = grade(frm, "dbcgGrupo");
        QListView *produtos = grade(frm, "dbcgProduto");
        tocar(grupos, linhaCom(grupos, QStringLiteral("Pratos")));
        const int salada = linhaCom(produtos, QStringLiteral("Salada"));
        ASSERT_GE(salada, 0);
        tocar(produtos, salada);
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(prompter->perguntas.count(QStringLiteral("Confirma essa quantidade?")), c.semAliquota ? 0 : 1)
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(grade(frm, "dbcgCupom")->model()->rowCount(), c.lancado ? 1 : 0) << prompter->textos().join('|').toStdString();
        if (bal->bVendaAberta) {
            prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
            botao(frm, "btCancCupom")->click();
            ASSERT_FALSE(bal->bVendaAberta);
        }
    }
}

namespace {

// The demo's compositions: the natural sandwich (1312) composes by itself when sold.
class TelaBalcaoComposicao : public TelaTouchBalcao
{
protected:
    TelaBalcaoComposicao() : TelaTouchBalcao("1310_composicao.sql") {}
};

// With touch groups in use, a product composed on either counter screen goes on to its guided
// steps, tied to the composition's main item; each pass checks the automatic combos once its steps
// are launched, and the department tickets printed after the passes see every pass's items and
// combos. The touch screen composes once per whole unit of its quantity.
TEST_F(TelaBalcaoComposicao, AComposedProductWalksItsGuidedStepsAndPrintsItsTicketsOnBothScreens)
{
    definirConfig("CFG_GRUPOTOUCH", "S");
    definirConfig("CFG_COMPORPRODUTO", "S");
    definirConfig("CFG_BALDEPTOLANCTOITEM", "S");
    executar("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, PRO_CODIGO_VO, PRO_CODIGOREF, "
             "CVO_QTDE, CVO_OBRIGATORIO) VALUES (1, 1312, 1, NULL, 1311, 0, 1, 'S')");
    // A combo of the sandwich with its step's product.
    executar("INSERT INTO COMBOAUTOMATICO (LOJ_CODIGO, CBA_CODIGO, CBA_NOME, CBA_ATIVO) VALUES (1, 90, 'Combo', 'S')");
    for (const int produto : {1312, 1311})
        executar("INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, CBA_VLRDESCTO, "
                 "CBA_VLRDESCTOTOTAL) VALUES (1, 90, :P, 1, 1, 0.1, 0.2)",
                 {{"P", produto}});
    auto &imprimir = TmdBalcao::ganchos().ImprimirDepto;
    const auto anterior = imprimir.funcao();
    int impressoes = 0;
    // What the sale held at each printing of the tickets: "steps' items/combo rows".
    QStringList vistos;
    imprimir = [this, &impressoes, &vistos] {
        ++impressoes;
        const SqlParams venda{{"V", bal->iVEN_CONTROLE}};
        vistos << QStringLiteral("%1/%2").arg(
            ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1311", venda).asInteger())
                      .arg(ler("SELECT COUNT(*) FROM VENDAITEMCOMBO WHERE VEN_CONTROLE = :V", venda).asInteger());
    };
    struct Restaurar
    {
        std::function<void()> f;
        ~Restaurar() { TmdBalcao::ganchos().ImprimirDepto = f; }
    } restaurar{anterior};
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "teclado");
        impressoes = 0;
        vistos.clear();
        int composicoes = 0;
        std::unique_ptr<QDialog> frm;
        if (touch) {
            aoAbrirModalSempre(QStringLiteral("frmTouchComporProduto"), [](QWidget *) { return true; }, [&composicoes](QWidget *c) {
                ++composicoes;
                auto *v = c->findChild<QListView *>(QStringLiteral("dbcgComponente"));
                for (int i = 0; i < v->model()->rowCount(); ++i)
                    if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Ovo")))
                        emit v->clicked(v->model()->index(i, 0));
                c->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
            });
            auto tela = std::make_unique<TfrmTouchVdBalcao>();
            tela->show();
            for (QPushButton *b : tela->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("+ 1"))
                    b->click(); // two sandwiches
            botao(*tela, "btLanctoCodigo")->click();
            for (const char *t : {"btn1", "btn3", "btn1", "btn2"})
                botao(*tela, t)->click();
            botao(*tela, "btnEnter")->click();
            dispensarModalSempre(QStringLiteral("frmTouchComporProduto"));
            frm = std::move(tela);
        } else {
            aoAbrirModal(QStringLiteral("frmComporProduto"), [&composicoes](QWidget *w) {
                ++composicoes;
                auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
                campo("edNumLancto")->setFocus();
                tecla(campo("edNumLancto"), Qt::Key_Return);
                tecla(w, Qt::Key_Return); // the operation: "Adicionar"
                digitar(campo("edProduto"), QStringLiteral("1314"));
                tecla(campo("edProduto"), Qt::Key_Return);
                tecla(w, Qt::Key_F5);
            });
            frm = std::make_unique<TfrmVdBalcao>();
            frm->show();
            auto *produto = frm->findChild<QLineEdit *>(QStringLiteral("edProduto"));
            digitar(produto, QStringLiteral("1312"));
            tecla(produto, Qt::Key_Return);
        }
        const int vezes = touch ? 2 : 1;
        EXPECT_EQ(composicoes, vezes);
        ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        const SqlParams venda{{"V", bal->iVEN_CONTROLE}};
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1312", venda).asInteger(), vezes);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1311", venda).asInteger(), vezes)
            << "each composed sandwich brings its guided step";
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM S JOIN VENDAITEM P ON P.LOJ_CODIGO = S.LOJ_CODIGO AND P.CAI_DATA = S.CAI_DATA "
                      "AND P.VEN_CONTROLE = S.VEN_CONTROLE AND P.VIT_NUMLANCTO = S.VIT_NUMLANCTOPRINCIPAL "
                      "WHERE S.VEN_CONTROLE = :V AND S.PRO_CODIGO = 1311 AND P.PRO_CODIGO = 1312",
                      venda)
                      .asInteger(),
                  vezes)
            << "the step's item hangs under its composition's main item";
        EXPECT_GE(impressoes, 1) << "the department tickets follow the launch";
        ASSERT_FALSE(vistos.isEmpty());
        EXPECT_EQ(vistos.last(), QStringLiteral("%1/%2").arg(vezes).arg(2 * vezes))
            << vistos.join(' ').toStdString() << ": the last tickets come after every pass's steps and combos";
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
        botao(*frm, "btCancCupom")->click();
        ASSERT_FALSE(bal->bVendaAberta);
    }
}

} // namespace

namespace {

// The demo's guided sale: the touch counter's categories are the touch groups, in their colours.
class TelaBalcaoVendaOrientada : public TelaTouchBalcao
{
protected:
    TelaBalcaoVendaOrientada() : TelaTouchBalcao("1300_venda_orientada.sql") {}
};

// A tile's launch hands its guided sale the category's colours as the registrations write them
// ("$00BBGGRR"), which the sub-product picker of a fixed step reads back into the same colours.
TEST_F(TelaBalcaoVendaOrientada, ATilesGuidedSaleGetsTheCategorysColoursAsRegistrationNames)
{
    auto &guiada = TmdBalcao::ganchos().VendaGuiada;
    const auto anterior = guiada.funcao();
    struct Restaurar
    {
        decltype(TmdBalcao::ganchos().VendaGuiada.funcao()) f;
        ~Restaurar() { TmdBalcao::ganchos().VendaGuiada = f; }
    } restaurar{anterior};
    std::vector<TmdBalcao::Ganchos::CoresLancamento> recebidas;
    guiada = [&recebidas](int, const QString &, Currency, const TmdBalcao::Ganchos::CoresLancamento &c) {
        recebidas.push_back(c);
        return true;
    };
    TfrmTouchVdBalcao frm;
    frm.show();
    QListView *grupos = grade(frm, "dbcgGrupo");
    QListView *produtos = grade(frm, "dbcgProduto");
    tocar(grupos, linhaCom(grupos, QStringLiteral("Pratos")));
    const int prato = linhaCom(produtos, QStringLiteral("Prato do dia"));
    ASSERT_GE(prato, 0);
    tocar(produtos, prato);
    ASSERT_EQ(recebidas.size(), 1u) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(recebidas[0].CorFundo, QStringLiteral("$00204A7A"));
    EXPECT_EQ(recebidas[0].CorFundo2, QStringLiteral("$0080B0E0"));
    EXPECT_EQ(Untfuncoes::CorCadastro(recebidas[0].CorFonte), QColor(Qt::white));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    EXPECT_FALSE(bal->bVendaAberta);
}

} // namespace

namespace {

// The touch counter's start-of-sale screens in their order: the take-away question, the loyalty
// consumer, the promotional coupons, the Dotz card; the coupons typed there bring their product in
// a moment later, opening the sale.
TEST_F(TelaTouchBalcao, TouchStartOfSaleAsksLoyaltyThenCouponsThenDotzAndLaunchesTheCoupons)
{
    definirConfig("CFG_BALVIAGEM", "S");
    definirConfig("CFG_QUIRMFIDELIDADE", "S");
    definirConfig("CFG_FIDELIDADETIPO", "1");
    definirConfig("CFG_DOTZABRIRAUTO", "S");
    struct Restaurar
    {
        const GanchosFidelidadeBalcao fidelidade = GanchosFidelidadeBalcao::instancia();
        const GanchosFidelidadeVenda venda = GanchosFidelidadeVenda::instancia();
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            GanchosFidelidadeBalcao::instancia() = fidelidade;
            GanchosFidelidadeVenda::instancia() = venda;
            TmdBalcao::ganchos() = balcao;
        }
    } restaurar;
    QStringList ordem;
    QList<int> cupons;
    bool programa = true;
    aoAbrirModalSempre(QStringLiteral("frmTouchViagem"), [](QWidget *) { return true; }, [&ordem](QWidget *w) {
        ordem << QStringLiteral("viagem");
        w->findChild<QPushButton *>(QStringLiteral("btnLocal"))->click();
    });
    aoAbrirModalSempre(QStringLiteral("frmTouchDotz"), [](QWidget *) { return true; }, [&ordem](QWidget *w) {
        ordem << QStringLiteral("dotz");
        tecla(w, Qt::Key_Escape);
    });
    GanchosFidelidadeBalcao::instancia().IdentificarFidelidade = [&ordem](int, const QString &) { ordem << QStringLiteral("fidelidade"); };
    GanchosFidelidadeVenda::instancia().AbrirCupons = [&](int) {
        ordem << QStringLiteral("cupons");
        cupons = {2};
    };
    TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
    g.UtilizaProgramaFidelidade = [&programa](int tipo, bool) { return programa && tipo == 1; };
    g.ProdutosCupons = [&](const QString &) { return cupons; };
    g.TransferirCupons = [&](bool, const QList<int> &) { cupons.clear(); };

    TfrmTouchVdBalcao frm;
    frm.show();
    QListView *produtos = grade(frm, "dbcgProduto");
    tocar(produtos, linhaCom(produtos, QStringLiteral("Pão de queijo")));
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(ordem.isEmpty()) << "nothing is asked while a sale is under way";
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    ASSERT_TRUE(esperarAte([&] { return ordem.size() == 4; })) << ordem.join('|').toStdString();
    EXPECT_EQ(ordem, (QStringList{"viagem", "fidelidade", "cupons", "dotz"}));
    // The coupon's product (the coffee) comes in a moment later and opens the next sale.
    ASSERT_TRUE(esperarAte([&] { return bal->bVendaAberta; })) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(grade(frm, "dbcgCupom")->model()->rowCount(), 1);
    EXPECT_EQ(ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);

    programa = false;
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
    ASSERT_TRUE(esperarAte([&] { return ordem.size() == 7; })) << ordem.join('|').toStdString();
    dispensarModalSempre(QStringLiteral("frmTouchViagem"));
    dispensarModalSempre(QStringLiteral("frmTouchDotz"));
    EXPECT_FALSE(bal->bVendaAberta);
}

} // namespace

// Enter on an emptied quantity waits for the operator's quantity: the product stays in entry, the
// quantity field keeps the keyboard and the start of the item (here its take-away question) is
// not run again.
TEST_F(TelaTouchBalcao, KeyboardEnterOnAnEmptyQuantityKeepsTheProductInEntry)
{
    definirConfig("CFG_BALVIAGEM", "S");
    int perguntas = 0;
    aoAbrirModalSempre(QStringLiteral("frmTouchViagem"), [](QWidget *) { return true; }, [&perguntas](QWidget *w) {
        ++perguntas;
        w->findChild<QPushButton *>(QStringLiteral("btnLocal"))->click();
    });
    TfrmVdBalcao frm;
    frm.show();
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    produto->setFocus();
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Return);
    ASSERT_EQ(frm.focusWidget(), qtde);
    qtde->clear();
    tecla(qtde, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(frm.focusWidget(), qtde);
    EXPECT_EQ(produto->text(), QStringLiteral("1"));
    EXPECT_FALSE(frm.findChild<QLabel *>(QStringLiteral("lbDescricao"))->text().isEmpty());
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(bal->bVendaAberta);
    // The quantity typed then launches the product in entry.
    digitar(qtde, QStringLiteral("2"));
    tecla(qtde, Qt::Key_Return);
    ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asCurrency(), Currency(2));
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    frm.findChild<QPushButton *>(QStringLiteral("btCancCupom"))->click();
    EXPECT_EQ(perguntas, 1) << "the next sale starts with its question";
    dispensarModalSempre(QStringLiteral("frmTouchViagem"));
}

// On the touch counter the online orders wait 30 seconds from the start of each launch handler to
// its end, the dialogs it opens included: "Compor Produto", the bar-code entry that a digit opens
// and the coupon category with its coupon screen; afterwards the wait is 7 seconds again.
TEST_F(TelaBalcaoComposicao, TouchLaunchHandlersHoldTheOnlineOrdersInLaunchModeUntilTheirEnd)
{
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "3");
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPTAKEOUT", "S");
    definirConfig("CFG_COMPORPRODUTO", "S");
    definirConfig("CFG_GRUPOTOUCH", "S");
    definirConfig("CFG_GRUPOVOTRABFUNCESPECIFICA", "S");
    executar("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_ATIVO, GRT_MDESCRICAO, GRT_VDBALCAO, GRT_MPRIORIDADE, "
             "GRT_FUNCAOESPECIFICA, FES_CODIGO) VALUES (1, 7, 'S', 'Cupom Promocional', 'S', 9, 'S', 1)");
    executar("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO, PRO_PRIORIDADE, PGT_EXIBIRTELAVENDA) "
             "VALUES (1, 7, 1, 1, 'N')");
    prompter->permitirMensagem(QStringLiteral("A venda guiada ainda não está disponível neste terminal."));
    struct Restaurar
    {
        const GanchosFidelidadeBalcao fidelidade = GanchosFidelidadeBalcao::instancia();
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar()
        {
            GanchosFidelidadeBalcao::instancia() = fidelidade;
            TmdBalcao::ganchos() = balcao;
        }
    } restaurar;
    TmdBalcao::ganchos().PerguntarRedirecionar = [](const QString &, int, int) { return false; };
    TfrmTouchVdBalcao frm;
    frm.show();
    auto *timer = frm.findChild<QTimer *>(QStringLiteral("tmrImpoZuntFood"));
    ASSERT_NE(timer, nullptr);
    int durante = 0;
    const auto fechar = [&durante, timer](QWidget *w) {
        durante = timer->interval();
        static_cast<QDialog *>(w)->reject();
    };
    GanchosFidelidadeBalcao::instancia().CuponsGrupo = [&durante, timer](int) {
        durante = timer->interval();
        return false;
    };
    const struct
    {
        const char *nome;
        std::function<void()> acao;
    } casos[] = {
        {"Compor Produto",
         [&] {
             aoAbrirModal(fechar);
             botao(frm, "btCompor")->click();
         }},
        {"bar code",
         [&] {
             aoAbrirModal(fechar);
             tecla(&frm, Qt::Key_7);
         }},
        {"coupon category",
         [&] {
             QListView *grupos = grade(frm, "dbcgGrupo");
             tocar(grupos, linhaCom(grupos, QStringLiteral("Cupom Promocional")));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        durante = 0;
        c.acao();
        EXPECT_EQ(durante, 30000);
        EXPECT_EQ(timer->interval(), 7000);
        EXPECT_TRUE(timer->isActive());
    }
    EXPECT_FALSE(bal->bVendaAberta);
}

// An error raised while a tile or a typed code is launched is shown as "Ocorreu o seguinte erro:",
// two line breaks and its text; the product grid and the pad's Enter are enabled again, the input
// is released and the next launch goes through.
TEST_F(TelaTouchBalcao, AnErrorDuringATouchLaunchIsShownAndLeavesTheScreenUsable)
{
    struct Restaurar
    {
        const TmdBalcao::Ganchos balcao = TmdBalcao::ganchos();
        ~Restaurar() { TmdBalcao::ganchos() = balcao; }
    } restaurar;
    for (const Via via : {Via::Tile, Via::Codigo}) {
        SCOPED_TRACE(int(via));
        TmdBalcao::ganchos().AntesAbrirCupom = [] { throw std::runtime_error("Conexão perdida"); };
        TfrmTouchVdBalcao frm;
        frm.show();
        prompter->esperarMensagemContendo(QStringLiteral("Ocorreu o seguinte erro:\n\nConexão perdida"));
        lancarProduto1(frm, via);
        EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(bal->bVendaAberta);
        EXPECT_TRUE(grade(frm, "dbcgProduto")->isEnabled());
        EXPECT_TRUE(botao(frm, "btnEnter")->isEnabled());
        EXPECT_FALSE(MDInput->TecladoMouseBloqueado());

        TmdBalcao::ganchos().AntesAbrirCupom = nullptr;
        lancarProduto1(frm, via);
        ASSERT_TRUE(bal->bVendaAberta) << prompter->textos().join('|').toStdString();
        prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
        botao(frm, "btCancCupom")->click();
        ASSERT_FALSE(bal->bVendaAberta);
    }
}

// A touch composition repeated for a quantity of 2 stops after a pass whose opening of the sale
// failed (a coupon left open on the printer, unlocked on the operator's word): the next pass would
// open the sale without the start-of-sale answers the failure cleared.
TEST_F(TelaBalcaoComposicao, ARepeatedCompositionStopsWhenItCouldNotOpenTheSale)
{
    fiscal(true);
    int composicoes = 0;
    aoAbrirModalSempre(QStringLiteral("frmTouchComporProduto"), [](QWidget *) { return true; }, [&composicoes](QWidget *c) {
        ++composicoes;
        auto *v = c->findChild<QListView *>(QStringLiteral("dbcgComponente"));
        for (int i = 0; i < v->model()->rowCount(); ++i)
            if (v->model()->index(i, 0).data().toString().contains(QStringLiteral("Ovo")))
                emit v->clicked(v->model()->index(i, 0));
        c->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    TfrmTouchVdBalcao frm;
    frm.show();
    for (QPushButton *b : frm.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("+ 1"))
            b->click(); // two sandwiches
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, QStringLiteral("0"), {}, {}));
    prompter->esperarMensagemContendo(QStringLiteral("Cupom aberto.")).esperarMensagemContendo(QStringLiteral("Cupom aberto."));
    prompter->responder(true, QStringLiteral("Destrava Cupom?"));
    botao(frm, "btLanctoCodigo")->click();
    for (const char *t : {"btn1", "btn3", "btn1", "btn2"})
        botao(frm, t)->click();
    botao(frm, "btnEnter")->click();
    dispensarModalSempre(QStringLiteral("frmTouchComporProduto"));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(composicoes, 1);
    EXPECT_FALSE(bal->bVendaAberta);
}

// The keyboard screen asks take-away before it opens the combination by itself at the start of a
// sale's first item: a combination opens the sale, after which the question is no longer asked.
TEST_F(TelaTouchBalcao, KeyboardStartOfSaleAsksTakeAwayBeforeTheAutomaticCombination)
{
    definirConfig("CFG_BALVIAGEM", "S");
    definirConfig("CFG_COMBPRODQTDMAX", "2");
    definirConfig("CFG_COMBVDBALCAO", "P");
    QStringList ordem;
    aoAbrirModalSempre(QStringLiteral("frmTouchViagem"), [](QWidget *) { return true; }, [&ordem](QWidget *w) {
        ordem << QStringLiteral("viagem");
        w->findChild<QPushButton *>(QStringLiteral("btnViagem"))->click();
    });
    aoAbrirModalSempre(QStringLiteral("TfrmCombProduto"), [](QWidget *) { return true; }, [&ordem](QWidget *w) {
        ordem << QStringLiteral("combinacao");
        static_cast<QDialog *>(w)->reject();
    });
    TfrmVdBalcao frm;
    frm.show();
    tecla(frm.findChild<QLineEdit *>(QStringLiteral("edQtde")), Qt::Key_Escape); // the start of an item
    ASSERT_TRUE(esperarAte([&ordem] { return ordem.size() == 2; })) << ordem.join('|').toStdString();
    dispensarModalSempre(QStringLiteral("frmTouchViagem"));
    dispensarModalSempre(QStringLiteral("TfrmCombProduto"));
    EXPECT_EQ(ordem, (QStringList{"viagem", "combinacao"}));
    EXPECT_EQ(bal->sVBA_VIAGEM, QStringLiteral("S"));
}

// Leaving the keyboard screen's fields with Tab runs what Enter runs: the product typed is looked
// up on leaving the product field, and the item is launched on leaving the quantity field.
TEST_F(TelaTouchBalcao, KeyboardTabOutOfTheFieldsLooksTheProductUpAndLaunchesIt)
{
    TfrmVdBalcao frm;
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(esperarAte([&frm] { return frm.isActiveWindow(); }));
    auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
    auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
    produto->setFocus();
    digitar(produto, QStringLiteral("1"));
    tecla(produto, Qt::Key_Tab);
    ASSERT_TRUE(esperarAte([&frm] { return !frm.findChild<QLabel *>(QStringLiteral("lbDescricao"))->text().isEmpty(); }));
    EXPECT_TRUE(qtde->hasFocus());
    qtde->selectAll();
    digitar(qtde, QStringLiteral("3"));
    tecla(qtde, Qt::Key_Tab);
    ASSERT_TRUE(esperarAte([this] { return bal->bVendaAberta; })) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asCurrency(), Currency(3));
    EXPECT_TRUE(produto->hasFocus());
    EXPECT_TRUE(produto->text().isEmpty());
    prompter->responder(true, QStringLiteral("Deseja cancelar a venda?"));
    botao(frm, "btCancCupom")->click();
}

// In the fiscal software's homologation the touch counter offers no pre-sale import and its
// "Lançamento por Código" is at least 310 pixels wide, on both screen sizes.
TEST_F(TelaTouchBalcao, HomologationHidesTheImportAndWidensTheCodeLaunch)
{
    struct Restaurar
    {
        ~Restaurar() { MDConfigFiscal->gb_SISTHMLG = false; }
    } restaurar;
    definirConfig("CFG_BALPREVENDA", "S");
    for (const bool homologacao : {false, true}) {
        SCOPED_TRACE(homologacao);
        MDConfigFiscal->gb_SISTHMLG = homologacao;
        TfrmTouchVdBalcao frm;
        frm.resize(1024, 768);
        frm.show();
        QApplication::processEvents();
        EXPECT_EQ(botao(frm, "btImportar")->isVisible(), !homologacao);
        // Hidden in homologation, and not enabled either, whatever the screen's refreshes do.
        EXPECT_EQ(botao(frm, "btImportar")->isEnabled(), !homologacao);
        if (homologacao)
            EXPECT_GE(botao(frm, "btLanctoCodigo")->width(), 310);
        else
            EXPECT_LT(botao(frm, "btLanctoCodigo")->width(), 310);
    }
}
