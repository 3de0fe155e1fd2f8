/*
 * Checks the day's sales summary twice over the same rows: through the queries that build it, then
 * through the screen that shows it. The query tests start from dia(), narrow that filter, read a
 * table and, for the totals, reduce it with Resumir. The screen tests type codes, run their checks
 * and consult, comparing labels, grid and focus with the figures of the fixture's first day. Rows
 * that a test adds must be in the database before the check or query that needs them.
 */
#include "VendasFixture.h"

#include "reports/FlashVendas.h"
#include "reports/ui/TfrmFlashVendas.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using Apoio::c;
using Apoio::rotulo;

// The fixture's 10/03 as the open day: counter sale 1 (10,00 kept), table sale 2 (26,00), delivery
// 4 (15,00); the cancelled sale 3, the sale-invoice NF-e 5 (30,00) counts, sale 6 keeps nothing.
class FlashVendasTest : public VendasFixture
{
protected:
    // Sets nothing but store and day. The first case below puts pdv and abertura at 0 and still
    // gets the whole day's 81,00, so 0 means no restriction there, and a test changes just the
    // fields it is about.
    FlashVendas::Filtro dia() const
    {
        FlashVendas::Filtro f;
        f.loja = 1;
        f.dia = d1();
        return f;
    }
};

TEST_F(FlashVendasTest, SaleTypesAndTicketOfTheDay)
{
    struct Caso
    {
        int pdv, abertura;
        const char *total;
        qint64 vendas;
    };
    // Terminal 2 has the table sale, 26,00; terminal 1 has the rest in its opening 1: 10,00 +
    // 15,00 + 30,00 = 55,00, and 55,00 + 26,00 = 81,00. Opening 2 of terminal 1 sold nothing that
    // day, and Resumir must still give a zero total and a zero count.
    for (const Caso &k : {Caso{0, 0, "81", 4}, Caso{2, 0, "26", 1}, Caso{1, 1, "55", 3}, Caso{1, 2, "0", 0}}) {
        SCOPED_TRACE(k.pdv * 10 + k.abertura);
        FlashVendas::Filtro f = dia();
        f.pdv = k.pdv;
        f.abertura = k.abertura;
        const std::optional<Relatorios::Tabela> t = Relatorios::Ler(FlashVendas::Totais(f));
        ASSERT_TRUE(t);
        const FlashVendas::Resumo r = FlashVendas::Resumir(*t);
        EXPECT_EQ(r.total, c(k.total));
        EXPECT_EQ(r.vendas, k.vendas);
        // The whole-day row is the one with four sales. Types 1, 3 and 6 are counter, table and
        // invoice; the 15,00 missing from 81,00 is the delivery sale. The ticket is 81,00 / 4 =
        // 20,25.
        if (k.vendas == 4) {
            EXPECT_EQ(r.tipo[1], c("10"));
            EXPECT_EQ(r.tipo[3], c("26"));
            EXPECT_EQ(r.tipo[6], c("30"));
            EXPECT_EQ(r.ticket, c("20,25"));
        }
    }
    // A sale invoice other than a sale ('V') is left out.
    executar(QStringLiteral("UPDATE VENDANFE SET VNE_TIPONF = 'D'"));
    EXPECT_EQ(FlashVendas::Resumir(*Relatorios::Ler(FlashVendas::Totais(dia()))).total, c("51"));
}

TEST_F(FlashVendasTest, ListsEachUnitPriceOrEachGroup)
{
    executar(QStringLiteral("UPDATE CADPRODUTO SET GRP_CODIGO = 3 WHERE PRO_CODIGO = 10"));
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 3, 'LANCHES')"));
    // The blank that starts ' DUP' matters: the listing puts the level's description straight
    // after the product's, giving 'X-BURGUER DUP'.
    executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 10, 0, ' DUP')"));
    std::optional<Relatorios::Tabela> t = FlashVendas::Listar(dia());
    ASSERT_TRUE(t);
    // Product 10 sold at 5, 6, 15, 20 and 30: one row per price.
    ASSERT_EQ(t->registros(), 5);
    EXPECT_EQ(t->texto(0, "DESCRICAO"), QStringLiteral("X-BURGUER DUP"));
    EXPECT_EQ(t->soma("VALOR"), c("81"));
    FlashVendas::Filtro f = dia();
    // Grouped rows reuse the product's columns: PRO_CODIGO holds the group's code, DESCRICAO its
    // name, and VIT_VLRUNIT is zero, with five prices folded into one row.
    f.agrupado = true;
    t = FlashVendas::Listar(f);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 1);
    EXPECT_EQ(t->inteiro(0, "PRO_CODIGO"), 3);
    EXPECT_EQ(t->texto(0, "DESCRICAO"), QStringLiteral("LANCHES"));
    EXPECT_EQ(t->dinheiro(0, "VIT_VLRUNIT"), c("0"));
    // Nothing was sold in group 4, so the totals query gives no rows at all, not a row of zeros.
    f.grupo = 4;
    EXPECT_TRUE(Relatorios::Ler(FlashVendas::Totais(f))->vazia());
}

TEST_F(FlashVendasTest, ScreenChecksCodesAndShowsTheBoxes)
{
    TfrmFlashVendas tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.definirDia(d1());
    struct Caso
    {
        QLineEdit *campo;
        const char *codigo, *aviso;
        std::function<bool()> conferir;
    };
    // Terminal 3 exists but was not opened on this day, so it takes the second message, not the
    // one for unknown codes.
    for (const Caso &k : {Caso{tela.edtCodigo, "9", "PDV Inexistente.", [&] { return tela.conferirPDV(); }},
                          Caso{tela.edtCodigo, "3", "PDV não possui aberturas nesta Data.", [&] { return tela.conferirPDV(); }},
                          Caso{tela.edtCodGrupo, "8", "Código de Grupo de Produto Inexistente.", [&] { return tela.conferirGrupo(); }},
                          Caso{tela.edtCodProd, "77", "Código de Produto inexistente.", [&] { return tela.conferirProduto(); }}}) {
        SCOPED_TRACE(k.aviso);
        k.campo->setText(QString::fromLatin1(k.codigo));
        prompter->esperarMensagem(QString::fromUtf8(k.aviso));
        EXPECT_FALSE(k.conferir());
        prompter->verificarPendentes();
        k.campo->clear();
    }
    tela.edtCodigo->setText(QStringLiteral("1"));
    ASSERT_TRUE(tela.conferirPDV());
    EXPECT_EQ(tela.cbxabertura->currentText(), QStringLiteral("1"));
    tela.btConsultarClick();
    EXPECT_EQ(rotulo(&tela, "lbtotgeral"), QStringLiteral("55,00"));
    EXPECT_EQ(rotulo(&tela, "lbtotcliente"), QStringLiteral("3"));
    EXPECT_EQ(rotulo(&tela, "lbtotdelivery"), QStringLiteral("15,00"));
    // Terminal 1 sold at three unit prices: 5,00 (twice, in the counter sale), 15,00 and 30,00.
    EXPECT_EQ(tela.gridFatData->rowCount(), 3);
    // A product nobody bought.
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO) VALUES (1, 11, 'SUCO')"));
    tela.edtCodProd->setText(QStringLiteral("11"));
    ASSERT_TRUE(tela.conferirProduto());
    prompter->esperarMensagem(QStringLiteral("Pesquisa Não Encontrada."));
    tela.btConsultarClick();
    prompter->verificarPendentes();
}

// The codes typed with Enter: a known terminal with openings hands the focus to its last opening,
// a known group to the product, and the product's Enter consults (without the wait box) and leaves
// the focus on the list; leaving an emptied group or product clears its description.
TEST_F(FlashVendasTest, EnterInTheCodesGoesWhereTheirChecksSendTheFocus)
{
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 3, 'LANCHES')"));
    TfrmFlashVendas tela;
    tela.cbxLoja->addItem(QStringLiteral("001 - LOJA TESTE"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.definirDia(d1());
    tela.show();
    // Qt gives keyboard focus to widgets of the active window, so the screen is shown and
    // activated before the first key.
    tela.activateWindow();
    tela.edtCodigo->setFocus();
    QApplication::processEvents();
    tela.edtCodigo->setText(QStringLiteral("1"));
    tecla(&tela, Qt::Key_Return);
    EXPECT_EQ(tela.focusWidget(), tela.cbxabertura);
    EXPECT_EQ(tela.cbxabertura->currentText(), QStringLiteral("1"));

    tela.edtCodGrupo->setFocus();
    tela.edtCodGrupo->setText(QStringLiteral("3"));
    tecla(&tela, Qt::Key_Return);
    EXPECT_EQ(tela.focusWidget(), tela.edtCodProd);
    EXPECT_EQ(tela.edtdescgrupo->text(), QStringLiteral("LANCHES"));
    // Emptied and left, the group loses its description.
    tela.edtCodGrupo->setFocus();
    // end(false) drops any selection and puts the cursor after the last digit, so one Backspace
    // removes the '3'; the product '10' further down takes two.
    tela.edtCodGrupo->end(false);
    tecla(&tela, Qt::Key_Backspace);
    ASSERT_TRUE(tela.edtCodGrupo->text().isEmpty());
    tela.edtCodProd->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(tela.edtdescgrupo->text().isEmpty());

    tela.edtCodProd->setText(QStringLiteral("10"));
    // Forgets earlier messages, so the wait-box check below speaks of this Enter alone.
    prompter->limpar();
    tecla(&tela, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_GT(tela.gridFatData->rowCount(), 0);
    EXPECT_EQ(tela.focusWidget(), tela.gridFatData) << "the same Enter does not move off the list";
    EXPECT_FALSE(prompter->contem(QStringLiteral("Aguarde, processando..."))) << "no wait box";
    tela.edtCodProd->setFocus();
    tela.edtCodProd->end(false);
    tecla(&tela, Qt::Key_Backspace);
    tecla(&tela, Qt::Key_Backspace);
    ASSERT_TRUE(tela.edtCodProd->text().isEmpty());
    tela.edtCodigo->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(tela.edtdescproduto->text().isEmpty());
}
