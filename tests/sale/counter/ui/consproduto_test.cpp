// The keyboard product search on a few products of its own: what it lists (levels, promotions,
// kinds of product, the delivery fee), how typing narrows it (beginning or any part of the
// description), Enter's code and bar-code look-up, and what a composition restriction gives back.
#include "../BalcaoTeste.h"
#include "support/Modal.h"

#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/model/TMD.h"
#include "kit/TfrmPesquisar.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

// Adds five products whose descriptions start with "ZQ", so typed text can single them out from
// whatever else the store holds. Between them they cover what the search treats differently:
// several levels and composition (9001), combination (9002), a bar code unlike the product code
// (9003), and a main product whose price is followed (9004) or ignored (9005). The tests compare
// exact rows, so a change here alters expected lists in several of them.
class ConsultaProduto : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        // code, description, level, level description, price, bar code, composition, combination,
        // main product and whether its promotion applies
        struct P { int codigo; const char *descricao; int nivel; const char *nivelDesc; const char *valor; const char *barras;
                   const char *composicao; const char *combinacao; int principal; const char *considPrincipal; };
        // Rows of one product must stay next to each other: the loop compares with the previous
        // code alone, so a level of 9001 placed after 9002 would try to insert the product a
        // second time.
        const P produtos[] = {
            {9001, "ZQ PIZZA", 1, "GRD", "30.00", "7891234567895", "S", "N", 0, "N"},
            {9001, "ZQ PIZZA", 2, "PEQ", "20.00", "7891234567895", "S", "N", 0, "N"},
            {9002, "ZQ ABACATE", 1, "", "5.00", "", "N", "S", 0, "N"},
            {9003, "ZQ REFRI", 1, "", "8.00", "123", "N", "N", 0, "N"},
            {9004, "ZQ REFRI LATA", 1, "", "9.00", "", "N", "N", 9003, "S"},
            {9005, "ZQ SUCO", 1, "", "10.00", "", "N", "N", 9003, "N"},
        };
        int anterior = 0;
        for (const P &p : produtos) {
            // 9001 comes twice: its first row writes the product's two records and level 1, its
            // second finds anterior already at 9001 and writes just level 2. Starting anterior at
            // 0 makes the first row count as a new product.
            if (p.codigo != anterior) {
                // A main product of 0 is stored as NULL, so 9004 and 9005 are the two that point
                // at 9003. The flag beside it separates them: 'S' lets 9004 take the soda's price,
                // 'N' leaves 9005 at its own.
                executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, "
                                        "GRP_CODIGO, PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO, "
                                        "PRO_CODIGOPRINCIPAL, PRO_CONSIDVLRPRODPRINCIPAL) "
                                        "VALUES (1, :C, :D, :D, 'UN', 1, 'S', 'N', 'N', 'N', :PRINC, :CONSID)"),
                         {{QStringLiteral("C"), p.codigo}, {QStringLiteral("D"), QString::fromUtf8(p.descricao)},
                          {QStringLiteral("PRINC"), p.principal ? SqlValue(p.principal) : SqlValue()},
                          {QStringLiteral("CONSID"), QString::fromLatin1(p.considPrincipal)}});
                executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, "
                                        "PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, PRO_COMBINACAO, PRO_COMPOSICAO, PRO_ST, "
                                        "PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
                                        "VALUES (1, :C, :B, 'N', 'N', 'N', :COMB, :COMP, 'T', 18, 1, 1)"),
                         {{QStringLiteral("C"), p.codigo}, {QStringLiteral("B"), QString::fromLatin1(p.barras)},
                          {QStringLiteral("COMB"), QString::fromLatin1(p.combinacao)},
                          {QStringLiteral("COMP"), QString::fromLatin1(p.composicao)}});
                anterior = p.codigo;
            }
            // The price travels as text and the database casts it to two decimals, which keeps
            // binary floating point out of the values compared later.
            executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, "
                                    "PNI_ATIVO) VALUES (1, :C, :N, :ND, CAST(:V AS NUMERIC(15,2)), 'S')"),
                     {{QStringLiteral("C"), p.codigo}, {QStringLiteral("N"), p.nivel},
                      {QStringLiteral("ND"), QString::fromLatin1(p.nivelDesc)}, {QStringLiteral("V"), QString::fromLatin1(p.valor)}});
        }
        // A current promotion of the soda, every day: 6.00.
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, PRP_ATIVO) VALUES (1, 77, 'P', 'S')"));
        // Every weekday flag is 'S' so that the expected 6,00 does not depend on the day the test
        // runs.
        executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_ATIVO, "
                                "PPI_DOM, PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) "
                                "VALUES (1, 77, 1, 9003, 6, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')"));
    }

    // The rows listed: description, unit, price and code columns, joined by "|", one per row.
    static QStringList linhas(const TfrmPesquisar &dlg)
    {
        // Reads the grid's model, so rows filtered out by the typed text are absent and the order
        // counts in the comparison. The soda comes back as "ZQ REFRI|UN|6,00|123".
        const QAbstractItemModel *m = dlg.grdDados()->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int col = 0; col < 4; ++col)
                c << m->index(r, col).data().toString().trimmed();
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(ConsultaProduto, ListsLevelsPromotionsAndCodesNarrowedByTheSearchMode)
{
    // modo is the index in the search combo: 0 matches the beginning of the description, 1 any
    // part of it. That is why "PIZZA" finds nothing with 0 and both pizza levels with 1.
    struct Caso { const char *nome; int modo; const char *texto; QStringList esperado; };
    const Caso casos[] = {
        // Each level its own row, the level after "/"; no bar code: the product code.
        {"start", 0, "ZQ ", {"ZQ ABACATE|UN|5,00|9002", "ZQ PIZZA/GRD|UN|30,00|7891234567895", "ZQ PIZZA/PEQ|UN|20,00|7891234567895",
                              // the soda's promotion, and the can's through its main product; not the juice's
                              "ZQ REFRI|UN|6,00|123", "ZQ REFRI LATA|UN|6,00|9004", "ZQ SUCO|UN|10,00|9005"}},
        {"start, typed in lower case", 0, "zq re", {"ZQ REFRI|UN|6,00|123", "ZQ REFRI LATA|UN|6,00|9004"}},
        {"start, a middle word", 0, "PIZZA", {}},
        {"part, a middle word", 1, "PIZZA", {"ZQ PIZZA/GRD|UN|30,00|7891234567895", "ZQ PIZZA/PEQ|UN|20,00|7891234567895"}},
        {"part, inside a word", 1, "EFRI L", {"ZQ REFRI LATA|UN|6,00|9004"}},
    };
    for (const Caso &c : casos) {
        auto dlg = TfrmConsProduto::Criar(FiltroConsProduto{});
        ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
        dlg->lerTudo();
        dlg->cbxOpcao()->setCurrentIndex(c.modo);
        dlg->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(linhas(*dlg), c.esperado) << c.nome;
    }
}

TEST_F(ConsultaProduto, TheSearchModeStartsAsTheStoreChose)
{
    for (const char *padrao : {"I", "P"}) {
        // The setting is written before the dialog is created and the combo is not touched
        // afterwards, so what it shows is the dialog's own starting choice.
        definirConfig(QStringLiteral("CFG_PADRAOPESQPRODUTO"), QString::fromLatin1(padrao));
        auto dlg = TfrmConsProduto::Criar(FiltroConsProduto{});
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->cbxOpcao()->currentText(),
                  QString::fromUtf8(padrao[0] == 'P' ? "PARTE DO TEXTO" : "INÍCIO DO TEXTO"));
    }
}

TEST_F(ConsultaProduto, EnterWithNothingListedLooksTheCodeOrBarCodeUp)
{
    // codigos holds the fourth column of the rows expected after Enter, and avisa says whether the
    // not-found message must appear. "0" is the case with neither a row nor a message.
    struct Caso { const char *texto; QStringList codigos; bool avisa; };
    const Caso casos[] = {
        {"7891234567895", {"7891234567895", "7891234567895"}, false}, // a bar code: both levels
        {"9002", {"9002"}, false},                                     // a product code
        {"123", {"123"}, false},                                       // code 123 or bar code "123"
        {"9999999", {}, true},
        {"0", {}, false},                                              // not a code: nothing looked up
    };
    for (const Caso &c : casos) {
        // Said exactly when nothing was found; any other message fails the test.
        if (c.avisa)
            prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
        auto dlg = TfrmConsProduto::Criar(FiltroConsProduto{});
        ASSERT_NE(dlg, nullptr);
        dlg->edtPesquisa()->setText(QString::fromLatin1(c.texto));
        // Precondition of the look-up: the typed digits must first empty the list. With rows still
        // listed, Enter would choose one instead of looking the text up.
        ASSERT_EQ(dlg->grdDados()->model()->rowCount(), 0) << c.texto;
        tecla(dlg.get(), Qt::Key_Return);
        QStringList codigos;
        for (const QString &l : linhas(*dlg))
            codigos << l.section(QLatin1Char('|'), 3);
        EXPECT_EQ(codigos, c.codigos) << c.texto;
        EXPECT_TRUE(prompter->semRespostasPendentes()) << c.texto;
        prompter->verificarPendentes();
        // QDialog::result() is 0 until the dialog finishes and would be 1 had Enter accepted a
        // row.
        EXPECT_EQ(dlg->result(), 0) << c.texto; // still open: Enter again chooses
    }
}

TEST_F(ConsultaProduto, KindsOfProductAndTheirEmptyListMessages)
{
    // mensagem has three states: nullptr expects a dialog listing esperado, a text expects no
    // dialog and that message, and an empty text expects no dialog and silence. The mark "X" is on
    // none of the products inserted here, which is what empties the list in the last four cases.
    struct Caso { QChar tipo; QString acompanhamento; QStringList esperado; const char *mensagem; };
    const Caso casos[] = {
        {u'P', {}, {"ZQ PIZZA/GRD", "ZQ PIZZA/PEQ"}, nullptr},
        {u'B', {}, {"ZQ ABACATE"}, nullptr},
        {u'G', QStringLiteral("X"), {}, "Não há produto cadastrado."},
        {u'P', QStringLiteral("X"), {}, "Não há produto cadastrado ou não há produto configurado para Composição de Produto."},
        {u'B', QStringLiteral("X"), {}, "Não há produto cadastrado ou não há produto configurado para Combinação de Produto."},
        {u'Z', QStringLiteral("X"), {}, ""},
    };
    for (const Caso &c : casos) {
        FiltroConsProduto f;
        f.TipoProduto = c.tipo;
        f.Acompanhamento = c.acompanhamento;
        // The kind's own message, exactly (an unknown kind says nothing: any message fails).
        if (c.mensagem && *c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        auto dlg = TfrmConsProduto::Criar(f);
        // Tests the pointer, not the text, so the silent case 'Z' takes this branch too. No dialog
        // exists here, and the continue keeps the code below from using a null pointer.
        if (c.mensagem) {
            EXPECT_EQ(dlg, nullptr) << QString(c.tipo).toStdString();
            prompter->verificarPendentes();
            continue;
        }
        ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
        dlg->lerTudo();
        dlg->edtPesquisa()->setText(QStringLiteral("ZQ"));
        QStringList nomes;
        for (const QString &l : linhas(*dlg))
            nomes << l.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(nomes, c.esperado) << QString(c.tipo).toStdString();
    }
}

TEST_F(ConsultaProduto, DeliveryShowsThePriceWithTheExtraFee)
{
    struct Caso { int tipoVenda; const char *taxa; const char *esperado; };
    // The fee is a percentage added for sale type 2: 10,00 plus 10% is 11,00, and plus 12.5% is
    // 11,25. Type 1 ignores the same 10. The juice suits this because no promotion alters its
    // price.
    const Caso casos[] = {{2, "10", "ZQ SUCO|UN|11,00|9005"}, {2, "0", "ZQ SUCO|UN|10,00|9005"},
                          {1, "10", "ZQ SUCO|UN|10,00|9005"}, {2, "12.5", "ZQ SUCO|UN|11,25|9005"}};
    for (const Caso &c : casos) {
        FiltroConsProduto f;
        f.TipoVenda = c.tipoVenda;
        f.TaxaAdicional = Currency::fromString(QString::fromLatin1(c.taxa));
        auto dlg = TfrmConsProduto::Criar(f);
        ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
        dlg->lerTudo();
        dlg->edtPesquisa()->setText(QStringLiteral("ZQ SUCO"));
        EXPECT_EQ(linhas(*dlg), QStringList{QString::fromLatin1(c.esperado)}) << c.tipoVenda << " " << c.taxa;
    }
}

TEST_F(ConsultaProduto, ARestrictedSearchGivesTheCompositionSettingsBack)
{
    // Pizza's operation 5 allows the avocado (twice, repeatable) and the juice.
    executar(QStringLiteral("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_QTDELANCTO, "
                            "CPC_REPETIR) VALUES (1, 5, 9002, 9001, 2, 'S')"));
    executar(QStringLiteral("INSERT INTO CONFIGPRODUTOCOMPOSICAO (LOJ_CODIGO, COP_CODIGO, CPC_CODPRODUTO, PRO_CODIGO, CPC_QTDELANCTO, "
                            "CPC_REPETIR) VALUES (1, 5, 9005, 9001, 1, 'N')"));
    struct Caso { int operacao; const char *texto; int produto; int qtde; const char *repetir; };
    const Caso casos[] = {
        {5, "ZQ A", 9002, 2, "S"},
        {5, "ZQ S", 9005, 1, "N"},
        {6, "ZQ PI", 9001, -1, "intocado"}, // no configuration for the operation: every product, outs untouched
    };
    for (const Caso &c : casos) {
        // Registered before ExibirForm, which blocks until the dialog closes; the typing and the
        // Enter happen inside that call, while c is still alive.
        aoAbrirModal([&c](QWidget *w) {
            digitar(w->findChild<QLineEdit *>(QStringLiteral("edtPesquisa")), QString::fromLatin1(c.texto));
            tecla(w, Qt::Key_Return);
        });
        // -1 and "intocado" are values that neither configuration row holds, so the last case can
        // tell an output left alone from one that was written.
        int produto = 0, nivel = 0, qtde = -1;
        QString repetir = QStringLiteral("intocado");
        FiltroConsProduto f;
        // The kind asks for composition products, yet 9002 and 9005 are not: in the first two
        // cases the rows configured for 9001 and operation 5 decide what is listed.
        f.TipoProduto = u'P';
        ASSERT_TRUE(TfrmConsProduto::ExibirForm(produto, nivel, f, &qtde, &repetir, {9001, c.operacao}))
            << c.texto << prompter->textos().join('|').toStdString();
        EXPECT_EQ(produto, c.produto) << c.texto;
        EXPECT_EQ(qtde, c.qtde) << c.texto;
        EXPECT_EQ(repetir, QString::fromLatin1(c.repetir)) << c.texto;
    }
}

TEST_F(ConsultaProduto, TheCodeColumnIsHeadedAfterTheLastProductListed)
{
    // Side-dish mark "Z" on a few products narrows the list; the last in description order decides.
    struct Caso { QList<int> produtos; const char *cabecalho; };
    const Caso casos[] = {
        {{9003, 9005}, "Código"},            // the juice, last, has no bar code
        {{9002, 9003}, "Código de barras"},  // the soda, last, has one (the avocado before it has none)
        {{9001}, "Código de barras"},
    };
    for (const Caso &c : casos) {
        // Clears the previous case's marks. Without it the juice of the first case would still be
        // listed last in the second, and the heading would stay "Código" instead of changing for
        // the soda.
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'N' WHERE LOJ_CODIGO = 1"));
        for (int p : c.produtos)
            executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'Z' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"),
                     {{QStringLiteral("P"), p}});
        FiltroConsProduto f;
        f.Acompanhamento = QStringLiteral("Z");
        auto dlg = TfrmConsProduto::Criar(f);
        ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
        // The last product decides the heading, so the rows are read to the end before it is
        // looked at.
        dlg->lerTudo();
        EXPECT_EQ(dlg->grdDados()->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(c.cabecalho))
            << c.produtos.first();
    }
}

} // namespace
