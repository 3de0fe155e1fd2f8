// Bringing a stored pre-sale into the counter sale: the list of open pre-sales, the check of the
// typed number, and the import into a sale that already holds an item.
#include "BalcaoTeste.h"

#include "sale/counter/ConsPreVenda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "core/db/ClientDataSet.h"

namespace {

class ImportacaoPreVenda : public BalcaoTeste
{
protected:
    // A stored pre-sale of 2 cheese breads and a coffee.
    int preVendaGravada()
    {
        preVendaTerminal(true);
        EXPECT_TRUE(lancar("1", "2"));
        EXPECT_TRUE(lancar("7890000000024"));
        const int prv = bal->iPRV_CONTROLE;
        EXPECT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
        preVendaTerminal(false);
        return prv;
    }
};

TEST_F(ImportacaoPreVenda, StoredPreSaleIsListedAndImportedIntoTheOpenCounterSale)
{
    prompter->esperarMensagem(QStringLiteral("Não há nenhuma pré-venda cadastrada."));
    EXPECT_TRUE(ConsPreVenda::Listar(1).empty());

    const int prv = preVendaGravada();
    const std::vector<PreVendaAberta> lista = ConsPreVenda::Listar(1);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].PRV_CONTROLE, prv);

    // The sale already holds an item: the imported ones follow it.
    ASSERT_TRUE(lancar("1"));
    const int ven = bal->iVEN_CONTROLE;
    const ControlePreVenda c = ConsPreVenda::ValidarControle(QString::number(prv), false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.PRV_CONTROLE, prv);
    ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(c.PRV_CONTROLE, 1, false)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(bal->iVEN_CONTROLE, ven);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", ven}}).asInteger(), 3);
    EXPECT_EQ(ler("SELECT VIT_NUMLANCTO FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 1", {{"P", prv}}).asInteger(), 2);
    EXPECT_EQ(bal->vTotBruto, Currency::fromString(QStringLiteral("22,50"))); // 5,50 + 2 x 5,50 + 6,00
    EXPECT_TRUE(bal->memCupom.join('\n').contains(QStringLiteral("Café"))) << bal->memCupom.join('\n').toStdString();
}

// What each screen says of a typed number that names no open pre-sale.
TEST_F(ImportacaoPreVenda, TypedNumbersThatDoNotImport)
{
    const int aberta = preVendaGravada();
    const int cancelada = preVendaGravada();
    const int importada = preVendaGravada();
    executar("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE PRV_CONTROLE = :P", {{"P", cancelada}});
    executar("UPDATE PREVENDA SET PRV_SITUACAO = 'F' WHERE PRV_CONTROLE = :P", {{"P", importada}});
    struct Caso { QString texto; bool touch; const char *mensagem; };
    const Caso casos[] = {
        {"", false, "Preencha o campo Nº Controle"},
        {"", true, "Preencha o campo Nº CONTROLE"},
        {"999", false, "Pré-venda não encontrada."},
        {"999", true, "Pré-Venda não Encontrada."},
        {"99999999999", false, "Pré-venda não encontrada."},
        {QString::number(cancelada), false, "Pré-venda cancelada."},
        {QString::number(cancelada), true, "Pré-Venda não Encontrada."},
        {QString::number(importada), false, "Pré-venda já importada."},
        {QString::number(importada), true, "Pré-Venda não Encontrada."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        prompter->esperarMensagem(QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(ConsPreVenda::ValidarControle(caso.texto, caso.touch));
    }
    // Only the open one is listed.
    const std::vector<PreVendaAberta> lista = ConsPreVenda::Listar(1);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].PRV_CONTROLE, aberta);
}

// A pre-sale with a random number is known only by it; the list and the check show that number.
TEST_F(ImportacaoPreVenda, RandomNumberIdentifiesThePreSale)
{
    definirConfig("CFG_PREVDCTRLALEAT", "S");
    const int prv = preVendaGravada();
    const int aleatorio = int(ler("SELECT PRV_CTRLALEAT FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", prv}}).asInteger());
    ASSERT_GT(aleatorio, 0);
    ASSERT_NE(aleatorio, prv);
    EXPECT_EQ(ConsPreVenda::Listar(1).at(0).PRV_CONTROLE, aleatorio);
    const ControlePreVenda c = ConsPreVenda::ValidarControle(QString::number(aleatorio), true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.PRV_CONTROLE, prv);
    prompter->esperarMensagem(QStringLiteral("Pré-Venda não Encontrada."));
    EXPECT_FALSE(ConsPreVenda::ValidarControle(QString::number(prv), true));
}

// The sale keeps, for each imported pre-sale, the number the operator typed to find it: the shown
// number, or the pre-sale's own number when it was given none.
TEST_F(ImportacaoPreVenda, TheSaleKeepsTheNumberTypedForEachImportedPreSale)
{
    const int semNumero = preVendaGravada();
    const int comNumero = preVendaGravada();
    executar("UPDATE PREVENDA SET PRV_CTRLALEAT = NULL WHERE PRV_CONTROLE = :P", {{"P", semNumero}});
    executar("UPDATE PREVENDA SET PRV_CTRLALEAT = 4242 WHERE PRV_CONTROLE = :P", {{"P", comNumero}});
    const std::pair<int, int> casos[] = {{semNumero, semNumero}, {comNumero, 4242}};
    for (const auto &[prv, digitado] : casos) {
        SCOPED_TRACE(digitado);
        const ControlePreVenda c = ConsPreVenda::ValidarControle(QString::number(digitado), false);
        ASSERT_TRUE(c);
        ASSERT_EQ(c.PRV_CONTROLE, prv);
        ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(c.PRV_CONTROLE, 1, false)) << prompter->textos().join('|').toStdString();
        ClientDataSet &imp = md->cdsVendaImpPreVenda;
        ASSERT_TRUE(imp.Locate(QStringLiteral("PRV_CONTROLE"), {SqlValue(prv)}));
        EXPECT_EQ(imp.FieldByName(QStringLiteral("PRV_CTRLALEAT")).asInteger(), digitado);
    }
}

// An item removed from the pre-sale stays stored with its cancelled flag: neither import, keyboard
// or touch, brings it into the sale or charges it.
TEST_F(ImportacaoPreVenda, AnItemRemovedFromThePreSaleIsNotImported)
{
    const int preVendas[] = {preVendaGravada(), preVendaGravada()};
    for (int prv : preVendas)
        executar("UPDATE PREVENDAITEM SET PVI_CANCELADO = 'S' WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 1", {{"P", prv}});
    const char *const modos[] = {"D", "TS"};
    for (int i = 0; i < 2; ++i) {
        const char *modo = modos[i];
        const int prv = preVendas[i];
        SCOPED_TRACE(modo);
        const Currency antes = bal->vTotBruto;
        ASSERT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(prv, 1, false, QString::fromLatin1(modo)))
            << prompter->textos().join('|').toStdString();
        EXPECT_EQ(bal->vTotBruto - antes, Currency(6)); // the coffee alone
        EXPECT_TRUE(ler("SELECT VIT_NUMLANCTO FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 1", {{"P", prv}}).isNull());
        EXPECT_FALSE(ler("SELECT VIT_NUMLANCTO FROM PREVENDAITEM WHERE PRV_CONTROLE = :P AND PVI_NUMLANCTO = 2", {{"P", prv}}).isNull());
    }
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
}

} // namespace
