/*
 * Builds one day of sales over seven terminals and checks the per-terminal sales map against
 * figures that can be worked out by hand. Rows go straight into the database through the fixture,
 * then the tests ask for the map from the calculation, from the screen that shows it, and from the
 * text and template printouts. Expected messages and answers are queued on the prompter before the
 * action that raises them, and pending ones are verified afterwards. The same few totals (quantity
 * 6, value 31,50, cancelled 3) recur throughout, so a change to the seeded rows shifts
 * expectations in several tests at once.
 */
#include "VendasFixture.h"

#include "reports/MapaVendas.h"
#include "reports/ui/TfrmConsMapaVenda.h"
#include "printing/PacoteDados.h"
#include "printing/RelatorioWindows.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "kit/TfrmPesquisar.h"
#include <QAbstractItemModel>
#include <QTableView>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using Apoio::c;
using Apoio::dma;
using Apoio::rotulo;

// Besides the fixture's two days, 12/03 with seven terminals:
//   pdv 1  product 20 level 1 (P): 2 x 4,00; level 2 (G): 1 x 6,00
//   pdv 2  a cancelled sale: product 20 level 2 (1) and product 30 (2) cancelled after production
//   pdv 3  product 20/1: 1 x 4,00 less 0,50 automatic discount
//   pdv 4, pdv 5  product 20/1: 1 x 4,00 each
//   pdv 6, pdv 7  product 40: 1 x 2,00 and 2 x 2,00 (only there: no quantity column)
class MapaVendasTest : public VendasFixture
{
protected:
    // Adds the third day on top of the fixture's data. Sales refer to terminals, till openings and
    // products, so those are inserted first and the items follow their sale.
    void SetUp() override
    {
        // The base setup has to run first, because the inserts below add to the database and the
        // days it prepares.
        VendasFixture::SetUp();
        // Starts at 4 because this setup adds just the extra terminals. With seven selling or
        // cancelling terminals, the map has more than its five columns can hold.
        for (int pdv = 4; pdv <= 7; ++pdv)
            executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, :P, 'CAIXA', 'S')"), {{"P", pdv}});
        // Product 20 is alone in group 5 and has two levels, while 30 and 40 get neither a group
        // nor levels. The group filter, the level rows and the refusal of product 40 under group 5
        // depend on this.
        for (const char *sql : {
                 "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 5, 'BEBIDAS')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO) VALUES (1, 20, 'SUCO', 'UN', 5)",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 30, 'TORTA', 'FT')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 40, 'AGUA', 'UN')",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 20, 1, 'P')",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 20, 2, 'G')",
             })
            executar(QString::fromUtf8(sql));
        // Opening 1 for each terminal on this day. Terminal 1 gets operator 2 and the others
        // operator 1, which lets the operator filter single out terminal 1.
        for (int pdv = 1; pdv <= 7; ++pdv)
            executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, "
                                    "CAI_OPERADOR, CAI_GERENTE) VALUES (1, :P, :D, 1, 'F', '08:00:00', :O, 1)"),
                     {{"P", pdv}, {"D", d3()}, {"O", pdv == 1 ? 2 : 1}});
        // The sale total has to agree with its items: 2 x 4 + 1 x 6 = 14.
        venda(1, d3(), 1, 1, "F", 1, 1, "14");
        itemDe(1, 1, 20, 1, "2", "4");
        itemDe(1, 2, 20, 2, "1", "6");
        // The cancelled sale is the sole movement of terminal 2. It makes the terminal take one of
        // the five positions while selling nothing, which is the case of the hidden column.
        venda(1, d3(), 2, 1, "C", 2, 1, "14");
        itemDe(2, 1, 20, 2, "1", "6", "S");
        itemDe(2, 2, 30, 0, "2", "4", "S");
        // Both items of sale 2 get a cancellation record with moment 'D'. They supply the map's
        // cancelled quantities: 1 of product 20 and 2 of product 30.
        for (int l : {1, 2})
            executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_MOMENTO) "
                                    "VALUES (1, :D, 2, :N, 'D')"),
                     {{"D", d3()}, {"N", l}});
        // The terminal number doubles as the sale's control number here, so the discount below can
        // find terminal 3's item through VEN_CONTROLE = 3. These three sales are of type 2, the
        // one the delivery filter selects.
        for (int pdv : {3, 4, 5}) {
            venda(1, d3(), pdv, 2, "F", pdv, 1, "4");
            itemDe(pdv, 1, 20, 1, "1", "4");
        }
        // Must follow the insertion of the item. The subtotal stays at 4, so the map has to take
        // off the discount itself: 8 + 3,5 + 4 + 4 = 19,5 for product 20 level 1.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_VLRDESCTOAUTO = 0.5 WHERE CAI_DATA = :D AND VEN_CONTROLE = 3"), {{"D", d3()}});
        venda(1, d3(), 6, 1, "F", 6, 1, "2");
        itemDe(6, 1, 40, 0, "1", "2");
        venda(1, d3(), 7, 1, "F", 7, 1, "4");
        itemDe(7, 1, 40, 0, "2", "2");
    }
    // Adds one item to a sale of the third day in store 1; the control number must be that of a
    // sale inserted for that day. Level 0 is used for products without levels.
    void itemDe(int controle, int lancto, int produto, int nivel, const char *qtde, const char *unit, const char *cancelado = "N")
    {
        // The subtotal is the plain quantity times unit price, with no discount taken off.
        executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                                "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_HORA) VALUES (1, :D, :C, :N, :P, :V, :Q, :U, :S, :X, '12:00:00')"),
                 {{"D", d3()}, {"C", controle}, {"N", lancto}, {"P", produto}, {"V", nivel}, {"Q", c(qtde)}, {"U", c(unit)},
                  {"S", c(qtde) * c(unit)}, {"X", QString::fromLatin1(cancelado)}});
    }
    // A filter for store 1 with both dates included, so equal dates mean that single day. The
    // remaining fields keep their defaults, which do not narrow the map; tests set the one they
    // need.
    static MapaVendas::Filtro periodo(const QDate &ini, const QDate &fim)
    {
        MapaVendas::Filtro f;
        f.loja = 1;
        f.inicial = ini;
        f.final = fim;
        return f;
    }
    // The row of a product and level; -1 when it is not listed.
    static int linha(const Relatorios::Tabela &t, int produto, int nivel)
    {
        // Finds a row by its key, so the checks do not depend on the order in which the map lists
        // products.
        for (int i = 0; i < t.registros(); ++i)
            if (t.inteiro(i, "PRO_CODIGO") == produto && t.inteiro(i, "PNI_NIVEL") == nivel)
                return i;
        return -1;
    }
};

TEST_F(MapaVendasTest, QuantitiesPerTerminalValuesAndCancellations)
{
    // The result is optional, so it is asserted before being dereferenced. The table below is a
    // reference into it and must not outlive it.
    const std::optional<MapaVendas::Mapa> m = MapaVendas::Montar(periodo(d3(), d3()));
    ASSERT_TRUE(m);
    const Relatorios::Tabela &t = m->tabela;
    // The five lowest terminals get the columns; terminal 2 sold nothing, so its column is hidden.
    EXPECT_EQ(m->pdv, (std::array<int, 5>{1, 2, 3, 4, 5}));
    // The argument is a position counted from 0, not a terminal number: 1 stands for terminal 2
    // here, and 4 for terminal 5.
    EXPECT_FALSE(m->colunaVisivel(1));
    EXPECT_TRUE(m->colunaVisivel(0) && m->colunaVisivel(2) && m->colunaVisivel(4));
    ASSERT_EQ(t.registros(), 4);
    // Expected rows. QTDE adds up the five columns, while the value covers every terminal: product
    // 40 shows quantity 0 and value 6, from 2 at terminal 6 and 4 at terminal 7.
    const struct
    {
        int produto, nivel;
        const char *descricao, *pdv1, *pdv3, *canc, *qtde, *valor;
    } linhas[] = {{20, 1, "SUCO/P", "2", "1", "1", "5", "19,5"},   // the product's whole cancelled quantity on its first row
                  {20, 2, "SUCO/G", "1", "0", "0", "1", "6"},
                  {30, 0, "TORTA", "0", "0", "2", "0", "0"},       // only cancelled
                  {40, 0, "AGUA", "0", "0", "0", "0", "6"}};      // sold only beyond the fifth terminal
    for (const auto &k : linhas) {
        // Product and level in one number, such as 201 for product 20 level 1, to tell which row
        // failed.
        SCOPED_TRACE(k.produto * 10 + k.nivel);
        const int i = linha(t, k.produto, k.nivel);
        // Stops before a missing row's -1 is used as an index.
        ASSERT_GE(i, 0);
        EXPECT_EQ(t.texto(i, "PRODUTONIVEL"), QString::fromLatin1(k.descricao));
        EXPECT_EQ(t.dinheiro(i, "PDV1"), c(k.pdv1));
        EXPECT_EQ(t.dinheiro(i, "PDV3"), c(k.pdv3));
        EXPECT_EQ(t.dinheiro(i, "CANC"), c(k.canc));
        EXPECT_EQ(t.dinheiro(i, "QTDE"), c(k.qtde));
        EXPECT_EQ(t.dinheiro(i, "VIT_VLRUNIT"), c(k.valor));
    }
    // 5 + 1 from product 20. The 3 units of product 40 are left out, as they were sold beyond the
    // fifth terminal.
    EXPECT_EQ(m->totalQtde, c("6"));
    // 19,5 + 6 + 0 + 6, so product 40 does count in the value.
    EXPECT_EQ(m->totalValor, c("31,5"));
    EXPECT_EQ(m->totalCanc, c("3"));
    // Position 3 is terminal 4, which sold one unit.
    EXPECT_EQ(m->totalPdv[3], c("1"));
    // Shares are percentages of the map's totals: 5 of 6 units here, and 6 of 31,5 in value on the
    // next line.
    EXPECT_EQ(t.dinheiro(linha(t, 20, 1), "PERCQTDE"), c("83,3333"));
    EXPECT_EQ(t.dinheiro(linha(t, 40, 0), "PERCVALOR"), c("19,0476"));

    // The fixture's 10/03: two terminals, sale 3 cancelled after production.
    const std::optional<MapaVendas::Mapa> d = MapaVendas::Montar(periodo(d1(), d1()));
    ASSERT_TRUE(d);
    // With fewer than five terminals the free positions hold 0, and a position holding 0 is not a
    // visible column.
    EXPECT_EQ(d->pdv, (std::array<int, 5>{1, 2, 0, 0, 0}));
    EXPECT_FALSE(d->colunaVisivel(2));
    ASSERT_EQ(d->tabela.registros(), 1);
    EXPECT_EQ(d->tabela.dinheiro(0, "PDV1"), c("4")); // counter 2, delivery 1, sale invoice 1
    EXPECT_EQ(d->tabela.dinheiro(0, "PDV2"), c("2"));
    EXPECT_EQ(d->tabela.dinheiro(0, "CANC"), c("1"));
    EXPECT_EQ(d->totalValor, c("81"));
}

TEST_F(MapaVendasTest, FiltersNarrowTheMap)
{
    struct Caso
    {
        const char *nome;
        std::function<void(MapaVendas::Filtro &)> ajuste;
        const char *qtde, *valor;
        int linhas;
    };
    // Delivery takes terminals 3 to 5: 3 units, 3,5 + 4 + 4 = 11,5. Operator 2 takes terminal 1: 2
    // + 1 units, 8 + 6 = 14. Group 5 takes product 20: 19,5 + 6 = 25,5. Product 40 still has
    // quantity 0, so filtering by product does not move terminals 6 and 7 into the columns. No
    // sale belongs to opening 2.
    const Caso casos[] = {
        {"delivery", [](MapaVendas::Filtro &f) { f.tipoVenda = 2; }, "3", "11,5", 1},
        {"operador 2 (pdv 1)", [](MapaVendas::Filtro &f) { f.operador = 2; }, "3", "14", 2},
        {"grupo", [](MapaVendas::Filtro &f) { f.grupo = 5; }, "6", "25,5", 2},
        {"produto 40", [](MapaVendas::Filtro &f) { f.produto = 40; }, "0", "6", 1},
        {"abertura 2", [](MapaVendas::Filtro &f) { f.abertura = 2; }, "0", "0", 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh filter for each case, so that one adjustment does not carry over into the next.
        MapaVendas::Filtro f = periodo(d3(), d3());
        k.ajuste(f);
        const std::optional<MapaVendas::Mapa> m = MapaVendas::Montar(f);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->tabela.registros(), k.linhas);
        EXPECT_EQ(m->totalQtde, c(k.qtde));
        EXPECT_EQ(m->totalValor, c(k.valor));
    }
    // Only cancelled: no total quantity or value, so no shares.
    MapaVendas::Filtro so30 = periodo(d3(), d3());
    so30.produto = 30;
    const std::optional<MapaVendas::Mapa> cancelado = MapaVendas::Montar(so30);
    ASSERT_TRUE(cancelado);
    ASSERT_EQ(cancelado->tabela.registros(), 1);
    EXPECT_EQ(cancelado->tabela.dinheiro(0, "CANC"), c("2"));
    // The share is null and not zero, since there is no total to divide by.
    EXPECT_TRUE(cancelado->tabela.valor(0, "PERCQTDE").isNull());
    EXPECT_TRUE(cancelado->tabela.valor(0, "PERCVALOR").isNull());
    // A period without sales at all: nothing to show.
    const std::optional<MapaVendas::Mapa> vazio = MapaVendas::Montar(periodo(d3().addDays(1), d3().addDays(5)));
    // A period without sales still yields a map, flagged with semMovimento; callers have to test
    // the flag as well as the optional.
    ASSERT_TRUE(vazio);
    EXPECT_TRUE(vazio->semMovimento);
}

TEST_F(MapaVendasTest, ScreenRefusesAndShowsTheColumnsOfTheTerminalsThatSold)
{
    TfrmConsMapaVenda tela;
    // With no store in the combo, the consult stops at this message although the dates have not
    // been filled in either.
    prompter->esperarMensagem(QStringLiteral("Selecione um loja."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    recusarPeriodos(tela.dedInicial, tela.dedFinal, [&] { tela.btConsultarClick(); },
                    {QStringLiteral("Data inicial inválida."), QStringLiteral("Data final inválida.")});
    struct Codigo
    {
        QLineEdit *campo;
        const char *aviso;
        std::function<bool()> conferir;
    };
    // The three code fields share one behaviour: an unknown code warns and the check returns
    // false. No operator, group or product 99 is inserted here.
    for (const Codigo &k : {Codigo{tela.edtOperador, "Código do Operador inexistente.", [&] { return tela.conferirOperador(); }},
                            Codigo{tela.edtGrupo, "Código de Grupo de Produto inexistente.", [&] { return tela.conferirGrupo(); }},
                            Codigo{tela.edtProduto, "Código do Produto inexistente.", [&] { return tela.conferirProduto(); }}}) {
        SCOPED_TRACE(k.aviso);
        k.campo->setText(QStringLiteral("99"));
        prompter->esperarMensagem(QString::fromUtf8(k.aviso));
        EXPECT_FALSE(k.conferir());
        prompter->verificarPendentes();
        // Emptied before the next case, because a group left behind would also narrow the product
        // check.
        k.campo->clear();
    }
    // A product outside the group typed does not exist for the map.
    tela.edtGrupo->setText(QStringLiteral("5"));
    // A successful check also fills in the description next to the code.
    ASSERT_TRUE(tela.conferirGrupo());
    EXPECT_EQ(tela.edtdescricao->text(), QStringLiteral("BEBIDAS"));
    tela.edtProduto->setText(QStringLiteral("40"));
    prompter->esperarMensagem(QStringLiteral("Código do Produto inexistente."));
    EXPECT_FALSE(tela.conferirProduto());
    prompter->verificarPendentes();
    tela.edtGrupo->clear();
    // With the group and the product both empty, the consults below run without those filters and
    // can reach the full totals.
    EXPECT_TRUE(tela.edtProduto->text().isEmpty());

    // Valid dates with no sales: the screen warns and leaves printing disabled, as there is no
    // result to print.
    tela.dedInicial->setText(dma(d3().addDays(1)));
    tela.dedFinal->setText(dma(d3().addDays(1)));
    prompter->esperarMensagem(QStringLiteral("Não há movimentação."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(tela.btnImprimir->isEnabled());

    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    tela.btConsultarClick();
    ASSERT_EQ(tela.gridFatData->rowCount(), 4);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    // Terminal columns start at grid column 3, so position n is column 3 + n: column 4 is terminal
    // 2 and column 7 is terminal 5.
    auto titulo = [&](int coluna) { return tela.gridFatData->horizontalHeaderItem(coluna)->text(); };
    EXPECT_EQ(titulo(3), QStringLiteral("PDV 1"));
    EXPECT_TRUE(tela.gridFatData->isColumnHidden(4)); // terminal 2 sold nothing
    EXPECT_FALSE(tela.gridFatData->isColumnHidden(7));
    // The window has not been shown yet, so isVisible would be false for every label; isHidden
    // tells whether this one was hidden explicitly.
    EXPECT_TRUE(tela.lblPDV[1]->isHidden());
    EXPECT_EQ(tela.lblPDV[4]->text(), QStringLiteral("PDV 5"));
    // Quantities are shown with three decimals and values with two.
    EXPECT_EQ(rotulo(&tela, "lblTotQtde"), QStringLiteral("6,000"));
    EXPECT_EQ(rotulo(&tela, "TOTCANC"), QStringLiteral("3,000"));
    EXPECT_EQ(rotulo(&tela, "TOTVALOR"), QStringLiteral("31,50"));
    // Entering a filter drops the result: the terminal totals go, the quantity stays.
    tela.show();
    // The field receives its focus event only in an active window, so the window is activated and
    // the pending events are processed before the checks.
    tela.activateWindow();
    tela.edtAbertura->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.btnImprimir->isEnabled());
    EXPECT_TRUE(tela.lblPDV[0]->isHidden());
    EXPECT_EQ(rotulo(&tela, "lblTotQtde"), QStringLiteral("6,000"));
}

// Operators are looked up by "Nome"; a refused date takes the focus with its text unselected.
TEST_F(MapaVendasTest, OperatorsAreLookedUpByNameAndARefusedDateIsNotSelected)
{
    TfrmConsMapaVenda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    tela.activateWindow();
    QString opcao, coluna;
    // Registered before F2 is sent, since the search window is modal and blocks until it closes.
    // The handler copies what it needs and then rejects, which lets sendEvent return.
    aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
        auto *p = static_cast<TfrmPesquisar *>(w);
        opcao = p->cbxOpcao()->currentText();
        coluna = p->grdDados()->model()->headerData(0, Qt::Horizontal).toString();
        p->reject();
    });
    tela.edtOperador->setFocus();
    // The key goes to the form and not to the field, so the form has to choose the search from the
    // field that holds the focus.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&tela, &f2);
    EXPECT_EQ(opcao, QStringLiteral("Nome"));
    EXPECT_EQ(coluna, QStringLiteral("Nome"));

    for (QLineEdit *data : {tela.dedInicial, tela.dedFinal}) {
        SCOPED_TRACE(data->objectName().toStdString());
        // Both dates are made valid again on each pass, so that the one spoiled next is the sole
        // reason for the refusal.
        tela.dedInicial->setText(dma(d1()));
        tela.dedFinal->setText(dma(d1()));
        data->setText(QStringLiteral("32/01/2026"));
        // Focus is moved away first; otherwise the later check could pass without the consult
        // having moved it to the refused date.
        tela.edtAbertura->setFocus();
        prompter->esperarMensagem(data == tela.dedInicial ? QStringLiteral("Data inicial inválida.") : QStringLiteral("Data final inválida."));
        tela.btConsultarClick();
        prompter->verificarPendentes();
        EXPECT_EQ(tela.focusWidget(), data);
        EXPECT_FALSE(data->hasSelectedText());
    }
}

// The operator, group and product are checked in the store of the combo, the store reported,
// whatever store the program works on.
TEST_F(MapaVendasTest, OperatorGroupAndProductAreThoseOfTheStoreChosen)
{
    TfrmConsMapaVenda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    // The program's working store becomes 2 while the sales data belong to store 1, so a lookup
    // using the working store instead of the combo's would not find these codes.
    md.iLOJ_CODIGO = 2;
    tela.edtOperador->setText(QStringLiteral("1"));
    EXPECT_TRUE(tela.conferirOperador());
    EXPECT_EQ(tela.edtnome->text(), QStringLiteral("ANA"));
    tela.edtGrupo->setText(QStringLiteral("5"));
    EXPECT_TRUE(tela.conferirGrupo());
    EXPECT_EQ(tela.edtdescricao->text(), QStringLiteral("BEBIDAS"));
    // The product check is narrowed by the group typed, so group 5 must go before product 10 is
    // looked up.
    tela.edtGrupo->clear();
    tela.edtProduto->setText(QStringLiteral("10"));
    EXPECT_TRUE(tela.conferirProduto());
    EXPECT_EQ(tela.edtdescricaoproduto->text(), QStringLiteral("X-BURGUER"));
}

TEST_F(MapaVendasTest, PrintsEightyColumnsAndAsksOnANarrowerPrinter)
{
    TfrmConsMapaVenda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.dedInicial->setText(dma(d3()));
    tela.dedFinal->setText(dma(d3()));
    tela.btConsultarClick();
    ASSERT_TRUE(tela.btnImprimir->isEnabled());

    // The first number is the report code and the second the printer code; the returned path is
    // the file that receives the text print.
    const QString estreita = perfil(75, 2);
    // Two questions are expected in this order: the confirmation, then the warning about the
    // width. Refusing the second must leave no output file.
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    prompter->responder(false, QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\rDeseja imprimir mesmo assim?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(estreita));

    const QString porta = perfil(75, 3);
    // This printer is wide enough, so just the usual confirmation is queued.
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the sizes checked below are printed columns.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    // Returns the first line containing the text, cut from where the text starts and trimmed at
    // both ends. A margin or carriage return therefore does not count in the width. The result is
    // empty when no line matches.
    auto achar = [&](const QString &inicio) {
        for (const QString &l : linhas)
            if (l.contains(inicio))
                return l.mid(l.indexOf(inicio)).trimmed();
        return QString();
    };
    // Four terminal columns shown (1, 3, 4, 5): every line 119 characters wide.
    const QString cab = achar(QStringLiteral("Cod   Descricao"));
    EXPECT_TRUE(cab.contains(QStringLiteral("   PDV 1    PDV 3    PDV 4    PDV 5    Canc Qtd Total     Valor"))) << cab.toStdString();
    EXPECT_EQ(cab.size(), 119);
    const QString suco = achar(QStringLiteral("20    SUCO/P"));
    EXPECT_EQ(suco.size(), 119);
    // Terminals 1, 3, 4 and 5, then cancelled 1, total 5 and value 19,50. Terminal 2 leaves no
    // gap, as its column is skipped and not printed empty.
    EXPECT_TRUE(suco.endsWith(QStringLiteral("   2,000    1,000    1,000    1,000   1,000     5,000     19,50"))) << suco.toStdString();
    EXPECT_TRUE(achar(QStringLiteral("Totalizacao:")).endsWith(QStringLiteral("3,000     6,000     31,50")));
    EXPECT_FALSE(achar(QStringLiteral("Tipo Venda: TODAS")).isEmpty());
    EXPECT_FALSE(achar(QStringLiteral("Periodo.: 12/03/2026 a 12/03/2026")).isEmpty());

    // A profile printing through a report template: the map's rows go to "MapaVendas.xml" in the
    // program's folder and the template reads them from there; the text printer is left alone.
    QFile::remove(porta);
    // Points the program's folder at the test's own, where both the template and the data package
    // are looked for.
    md.sPathExecApli = pasta.path();
    const QString pacote = pasta.filePath(QStringLiteral("MapaVendas.xml"));
    // Switches the same printer 3 to windows printing; the next statement gives report 75 a
    // template and turns on its preview. The consulted result is still on the screen and is
    // printed again without a new consult.
    executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_WINDOWS = 'S' WHERE IMP_CODIGO = 3"));
    executar(QStringLiteral("UPDATE CADRELATORIO SET REL_ARQUIVO = 'MapaVendas.json', REL_PREVIEW = 'S' WHERE LOJ_CODIGO = 1 AND REL_CODIGO = 75"));
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    // The template has not been copied yet, so the print is confirmed but stops at this message.
    prompter->esperarMensagemContendo(QStringLiteral("Relatorios/MapaVendas.json\nnão encontrado."));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    EXPECT_FALSE(QFile::exists(pacote)) << "nothing written without its template";

    // QFile::copy does not create folders, so the destination has to exist first.
    QDir().mkpath(pasta.filePath(QStringLiteral("Relatorios")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MENDRO_DEMO_DIR "/../../Relatorios/MapaVendas.json"), pasta.filePath(QStringLiteral("Relatorios/MapaVendas.json"))));
    QString html;
    // Starts at a value no report can give, so the count check fails if the preview never opens.
    int registros = -1;
    // The report is read while its preview is open, then the window is closed so that
    // btnImprimirClick can return.
    aoAbrirModal([&](QWidget *w) {
        registros = Untfuncoes::Report().registros();
        html = Untfuncoes::Report().html();
        w->close();
    });
    prompter->responder(true, QStringLiteral("Confirma a impressão?"));
    tela.btnImprimirClick();
    prompter->verificarPendentes();
    // The text file was removed earlier, so its absence shows that the template path did not write
    // to the text printer.
    EXPECT_FALSE(QFile::exists(porta));
    PacoteDados::Pacote p;
    QString erro;
    ASSERT_TRUE(PacoteDados::Ler(pacote, p, erro)) << erro.toStdString();
    ASSERT_EQ(p.linhas.size(), size_t(tela.gridFatData->rowCount()));
    // Finds the first row of product 20. The values checked next are those of level 1, so they
    // rely on level 1 being listed before level 2.
    const int linhaSuco = int(std::find_if(p.linhas.begin(), p.linhas.end(),
                                      [&](const auto &l) { return l[size_t(p.campos.indexOf(QStringLiteral("PRO_CODIGO")))].asInteger() == 20; }) -
                         p.linhas.begin());
    // find_if gives the end when nothing matches, which would be an index one past the last row.
    ASSERT_LT(linhaSuco, int(p.linhas.size()));
    EXPECT_EQ(p.linhas[size_t(linhaSuco)][size_t(p.campos.indexOf(QStringLiteral("QTDE")))].asCurrency(), Currency(5));
    // The package holds the plain number; the format 19,50 appears in the rendered report.
    EXPECT_EQ(p.linhas[size_t(linhaSuco)][size_t(p.campos.indexOf(QStringLiteral("VIT_VLRUNIT")))].asCurrency(), Currency::fromString(QStringLiteral("19.5")));
    EXPECT_EQ(registros, tela.gridFatData->rowCount());
    EXPECT_TRUE(html.contains(QStringLiteral("19,50"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Valor total: 31,50")));
    EXPECT_TRUE(html.contains(QStringLiteral("Tipo de Venda: TODAS - Abertura: TODAS")));
}

// Enter in the final date moves on to the next filter instead of consulting; Enter in the product,
// the last filter, does nothing.
TEST_F(MapaVendasTest, EnterInTheFinalDateMovesOnAndInTheProductDoesNothing)
{
    TfrmConsMapaVenda tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    // Focuses the field, sends Enter to the form and returns the field holding the focus
    // afterwards. focusWidget remembers the form's focused child even when the window is not
    // active, so no activation is needed.
    auto enter = [&](QLineEdit *campo) {
        campo->setFocus();
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&tela, &e);
        return tela.focusWidget();
    };
    // Empty dates: a consult would warn.
    EXPECT_NE(enter(tela.dedFinal), tela.dedFinal);
    // Confirms that Enter in the date did not run a consult.
    EXPECT_FALSE(tela.temResultado());
    EXPECT_EQ(enter(tela.edtProduto), tela.edtProduto);
}
