// The counter's product search on a store of 20,000 products: opening it reads each price level
// with its product a bounded number of times (no search within a search), and typing reads no
// more than a screenful of records, which no engine-side scan of the products can do. Counted by
// the engine itself (MON$RECORD_STATS of the terminal's attachment), so the test does not depend
// on timing.
#include "../BalcaoTeste.h"

#include "core/db/FbClient.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/model/TMD.h"
#include "kit/TfrmPesquisar.h"

#include <QLineEdit>
#include <QTableView>

namespace {

constexpr int kProdutosPesquisa = 20000;
constexpr int kLeiturasPorLinha = 5;
constexpr int kLeiturasPorTecla = 200;

class LeiturasPesquisa : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        catalogoGrande(kProdutosPesquisa);
    }
};

TEST_F(LeiturasPesquisa, OpeningReadsEachRowABoundedNumberOfTimesAndTypingAlmostNothing)
{
    const qint64 vazio0 = registrosLidos();
    const qint64 custoLeitura = registrosLidos() - vazio0;
    qint64 antes = registrosLidos();
    auto dlg = TfrmConsProduto::Criar();
    ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
    // Shown on the first rows; the rest read while it is open (here at once).
    EXPECT_TRUE(dlg->lendo());
    EXPECT_GT(dlg->grdDados()->model()->rowCount(), 0);
    dlg->lerTudo();
    const qint64 abertura = registrosLidos() - antes - custoLeitura;
    const int linhas = dlg->grdDados()->model()->rowCount();
    ASSERT_GE(linhas, kProdutosPesquisa);
    EXPECT_LT(abertura, qint64(kLeiturasPorLinha) * linhas);

    // Typed as the operator does (in any case) and erased again; each keystroke with the rows it
    // leaves: "Produto 1999" is product 1999 and products 19990-19999.
    struct Caso { const char *texto; int linhas; };
    const Caso casos[] = {{"p", -1}, {"produto 1", -1}, {"PRODUTO 1999", 11}, {"Produto 19995", 1},
                          {"Produto 1999x", 0}, {"", linhas}};
    for (const Caso &c : casos) {
        antes = registrosLidos();
        dlg->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_LT(registrosLidos() - antes - custoLeitura, kLeiturasPorTecla) << c.texto;
        if (c.linhas >= 0) {
            EXPECT_EQ(dlg->grdDados()->model()->rowCount(), c.linhas) << c.texto;
        }
    }
}

// Typed while the rows are still coming, a text is also looked up in the engine: a narrow one reads
// the few rows it brings (not every product whose description merely begins like it, as all of
// these do with "Produto"), a wide one a screenful.
TEST_F(LeiturasPesquisa, TypingWhileTheRowsComeReadsOnlyTheRowsTheLookUpBrings)
{
    const qint64 vazio0 = registrosLidos();
    const qint64 custoLeitura = registrosLidos() - vazio0;

    struct Caso { const char *texto; int linhas; qint64 leituras; };
    const Caso casos[] = {
        {"PRODUTO 1999", 11, kLeiturasPorTecla},
        {"produto 19995", 1, kLeiturasPorTecla},
        {"Produto 1999x", 0, kLeiturasPorTecla},
        // 1,000 products: the first screenful of them, each with its level and bar code.
        {"produto 5", 300, 4 * 300},
    };
    for (const Caso &c : casos) {
        auto dlg = TfrmConsProduto::Criar();
        ASSERT_NE(dlg, nullptr) << prompter->textos().join('|').toStdString();
        ASSERT_TRUE(dlg->lendo());
        const qint64 antes = registrosLidos();
        dlg->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_LT(registrosLidos() - antes - custoLeitura, c.leituras) << c.texto;
        EXPECT_TRUE(dlg->lendo()) << c.texto;
        if (c.linhas < 300)
            EXPECT_EQ(dlg->grdDados()->model()->rowCount(), c.linhas) << c.texto;
        else
            EXPECT_GE(dlg->grdDados()->model()->rowCount(), c.linhas) << c.texto;
        // The whole list read: what the look-up brought is the one-shot list's.
        const int achadas = dlg->grdDados()->model()->rowCount();
        dlg->lerTudo();
        if (c.linhas < 300) {
            EXPECT_EQ(dlg->grdDados()->model()->rowCount(), achadas) << c.texto;
        }
    }
}

} // namespace
