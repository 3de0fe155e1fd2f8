// The bulk price screen and the value menu: a percentage change over a whole group saved in one
// transaction, the price carried down to sub-products, the zero-price filters, and a save refused
// or interrupted that leaves every price as it was.
#include "ConfigAliquotaValorTeste.h"

#include "backoffice/catalogue/ConfigProdutoValor.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigProduto.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "sale/model/TMD.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>

using namespace ConfigProdutoValor;

namespace {

// Drives the value screen against the generated products of group 9, some tests through the form
// and others by calling Carregar, AlterarPercentual and SalvarPrecos directly. In both routes a
// list is read into memory, changed there, and reaches the database only in the save, so the tests
// compare the stored prices with the generator's formula before and after it. Codes run from 10001
// to 13000, and each product's expected price follows from its code alone: 10001 costs 11.00,
// while 10007, a multiple of seven after 10000, costs 0.
class ConfigValor : public ConfigAliquotaValorTeste
{
protected:
    std::unique_ptr<TfrmConfigProdutoValor> abrirGrupo9()
    {
        // EXPECT is used here because the ASSERT macros need a function that returns void; a
        // failed load is therefore reported but the form is still handed back.
        auto f = std::make_unique<TfrmConfigProdutoValor>();
        EXPECT_TRUE(f->Preparar(false));
        f->show();
        // Cancelling first puts the selection back to its empty state, so the code typed next is
        // the one that Carregar reads.
        f->btnCancelarClick();
        f->edtCodigo->setText(QStringLiteral("9"));
        EXPECT_TRUE(f->Carregar());
        return f;
    }
    int auditoriaModulo41()
    {
        // Counts the audit rows by their prefix, so a test can compare the number of price changes
        // recorded with the number it made. One such row reads "1/41/2/PROD: 10001 - VLR ANT:
        // 11.00 - VLR: 12.10".
        int n = 0;
        for (const QString &a : auditoria())
            n += a.startsWith(QLatin1String("1/41/2/")) ? 1 : 0;
        return n;
    }
    static std::vector<int> todasAsLinhas(const std::vector<Linha> &linhas)
    {
        // The module's functions take positions in the list and not product codes, so choosing
        // everything means the indexes 0 to size - 1.
        std::vector<int> todas(linhas.size());
        for (size_t i = 0; i < todas.size(); ++i)
            todas[i] = int(i);
        return todas;
    }
    // Prices as the generator wrote them.
    static QString precoOriginal() { return QStringLiteral("IIF(MOD(P.PRO_CODIGO - 10000, 7) = 0, 0, 10 + MOD(P.PRO_CODIGO - 10000, 50))"); }
};

TEST_F(ConfigValor, PercentualNoGrupoInteiroGravaNumaTransacaoEExportaPrecos)
{
    // Both settings have to be in place before the save, which then leaves one preco*.CSV in the
    // test's own folder.
    definirConfig(QStringLiteral("CFG_EXPORTPRECOPRODUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_PATHEXPORTPRECOPRODUTO"), pasta.path());
    auto f = abrirGrupo9();
    ASSERT_EQ(int(f->visiveis().size()), Quantidade);
    f->btnAvancadoClick();
    // Raising and lowering exclude each other: ticking one disables the other.
    f->ckbIncrementar->setChecked(true);
    EXPECT_FALSE(f->ckbDecrementar->isEnabled());
    f->edtIncrementar->setText(QStringLiteral("10"));
    f->btnExecutarClick();
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = ") + precoOriginal()), Quantidade) << "nothing is written before Salvar";
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    // The generator's prices are whole numbers, so ten percent more needs at most one decimal and
    // the comparison is exact: 11 becomes 12.1. Products at 0 stay at 0 and match the formula as
    // well, which is why the count is the whole group.
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = ") + precoOriginal() + QStringLiteral(" * 1.1")), Quantidade);
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALORCOMBO = IIF(MOD(P.PRO_CODIGO - 10000, 6) = 0, 0, 2)")), Quantidade)
        << "the mix price stays";
    // Integer division gives the number of zero prices: 3000 / 7 = 428, so 2572 products have a
    // price that ten percent can change. A zero price stays the same and leaves no audit row.
    const int comPreco = Quantidade - Quantidade / 7;
    EXPECT_EQ(auditoriaModulo41(), comPreco) << "one audit row per price that changed";
    EXPECT_TRUE(auditoria().contains(QStringLiteral("1/41/2/PROD: 10001 - VLR ANT: 11.00 - VLR: 12.10")));
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("preco*.CSV")}).size(), 1);
    EXPECT_FALSE(f->listaAberta());
}

TEST_F(ConfigValor, PrecoDesceAosSubprodutosEmProfundidade)
{
    // Builds a chain two levels deep, 10001 to 10002 to 10003. A save that looked only at the
    // direct sub-products of 10001 would leave 10003 at its old price.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10001, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10002, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10003"));
    auto f = abrirGrupo9();
    ASSERT_EQ(int(f->visiveis().size()), Quantidade - 2) << "sub-products that take the principal's price are not listed";
    ASSERT_EQ(f->linhas()[size_t(f->visiveis()[0])].PRO_CODIGO, 10001);
    // The cell takes the price as the operator types it, with a decimal comma, while
    // Currency::fromString below reads a point.
    ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigProdutoValor::cValor), QStringLiteral("99,90")));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    for (int p : {10001, 10002, 10003})
        EXPECT_EQ(ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"), {{"P", p}})
                      .asCurrency(),
                  Currency::fromString(QStringLiteral("99.90")))
            << p;
}

TEST_F(ConfigValor, APriceAnotherTerminalSavedWhileTheListWasOpenIsNotPutBack)
{
    // 10003 follows 10002's price; 10004 is left as the list read it.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10002, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10003"));
    auto f = abrirGrupo9();
    ASSERT_EQ(f->linhas()[size_t(f->visiveis()[0])].PRO_CODIGO, 10001);
    ASSERT_EQ(f->linhas()[size_t(f->visiveis()[1])].PRO_CODIGO, 10002);
    const auto preco = [this](int p) {
        return ler(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"), {{"P", p}}).asCurrency();
    };
    // Read before the save instead of worked out, so the last check holds whatever price the
    // product started with.
    const Currency antes10004 = preco(10004);
    // Another terminal saves 10002 at 55,00 (carried down to 10003) while this list is open.
    executar(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 55 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO IN (10002, 10003)"));
    // Only the first row is edited. The list still holds 10002 at the 12.00 it read, so a save
    // that wrote every listed row would put 12.00 back over the 55 and carry it down to 10003 too.
    ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigProdutoValor::cValor), QStringLiteral("99,90")));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    EXPECT_EQ(preco(10001), Currency::fromString(QStringLiteral("99.90"))) << "the row changed here is written";
    EXPECT_EQ(preco(10002), Currency::fromString(QStringLiteral("55"))) << "the other terminal's price stays";
    EXPECT_EQ(preco(10003), Currency::fromString(QStringLiteral("55"))) << "and so does what it carried down";
    EXPECT_EQ(preco(10004), antes10004);
    EXPECT_EQ(auditoriaModulo41(), 1);
}

TEST_F(ConfigValor, APriceChangeAtAnOnlineOrderingStoreMarksThePriceFollowingSubProductsToo)
{
    definirConfig(QStringLiteral("CFG_ZUNTFOODAPP"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERY"), QStringLiteral("S"));
    ASSERT_TRUE(md->LojaUtilAPPZuntFood());
    // The platform is not here: the sender only records that it ran; the marks are what it reads.
    auto &enviar = FilaPrecosZuntFood::Ganchos::instancia().EnviRequProdValo;
    const auto antes = enviar;
    int envios = 0;
    enviar = [&envios](QStringList &) { ++envios; return true; };
    // Every product starts as already synchronised, so an 'N' found afterwards can only come from
    // the save.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'S' WHERE LOJ_CODIGO = 1"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10001, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10002, PRO_CONSIDVLRPRODPRINCIPAL = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10003"));
    // A sub-product with its own price is not carried along.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10001, PRO_CONSIDVLRPRODPRINCIPAL = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10004"));
    auto f = abrirGrupo9();
    ASSERT_EQ(f->linhas()[size_t(f->visiveis()[0])].PRO_CODIGO, 10001);
    ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigProdutoValor::cValor), QStringLiteral("77,70")));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Gravado);
    enviar = antes;
    const auto marca = [this](int p) {
        return ler(QStringLiteral("SELECT PRO_CALLSINCRONIZADO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = :P"), {{"P", p}})
            .asString();
    };
    for (int p : {10001, 10002, 10003})
        EXPECT_EQ(marca(p), QStringLiteral("N")) << p << " waits for the platform";
    // 10004 has 10001 as principal but keeps its own price, and 10005 is not related to it at all;
    // both must keep their mark.
    for (int p : {10004, 10005})
        EXPECT_EQ(marca(p), QStringLiteral("S")) << p << " did not change";
    // One call covers the whole save, although three products were marked.
    EXPECT_EQ(envios, 1);
}

TEST_F(ConfigValor, HomologacaoRecusaPrecoZeradoSemGravarNada)
{
    auto f = abrirGrupo9();
    f->btnAvancadoClick();
    // Halving turns no positive price into zero: 11.00 becomes 5.50. The zeros that the save meets
    // are those the generator wrote, such as 10007.
    f->ckbDecrementar->setChecked(true);
    f->edtDecrementar->setText(QStringLiteral("50"));
    f->btnExecutarClick();
    // The mode is switched on only after the list was changed and off again at the end, because md
    // is read by the other checks of the program as well.
    md->gb_SISTHMLG = true;
    prompter->esperarMensagem(QStringLiteral("Valor de produto inválido. Ele deve ser maior que zero."));
    EXPECT_EQ(f->Salvar(), ResultadoGravacao::Recusado);
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = ") + precoOriginal()), Quantidade);
    EXPECT_EQ(auditoriaModulo41(), 0);
    // A refusal keeps the list open, so the operator can correct the prices and save again.
    EXPECT_TRUE(f->listaAberta());
    md->gb_SISTHMLG = false;
}

TEST_F(ConfigValor, GravacaoInterrompidaNaoDeixaNada)
{
    auto linhas = Carregar(1, {.grupo = 9});
    ASSERT_EQ(int(linhas.size()), Quantidade);
    const std::vector<int> todas = todasAsLinhas(linhas);
    AlterarPercentual(linhas, todas, Currency(100), false);
    EXPECT_EQ(linhas[0].PNI_VALOR, Currency()) << "a decrement of 100 % gives 0";
    // The callback stops the save by returning false, here once 2500 steps are reported done. That
    // is before the 3000 rows are through, so prices already written in the transaction have to be
    // undone.
    EXPECT_EQ(SalvarPrecos(1, linhas, todas, [](int feito, int) { return feito < 2500; }), ResultadoGravacao::Interrompido);
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = ") + precoOriginal()), Quantidade);
    EXPECT_EQ(auditoriaModulo41(), 0);
}

TEST_F(ConfigValor, ABarraAvancaPelasLinhasEPelaAuditoriaAteOFim)
{
    auto linhas = Carregar(1, {.grupo = 9});
    ASSERT_EQ(int(linhas.size()), Quantidade);
    const std::vector<int> todas = todasAsLinhas(linhas);
    AlterarPercentual(linhas, todas, Currency(10), true);
    // Each call is recorded as a pair of steps done and total, so the whole course of the bar can
    // be checked after the save.
    std::vector<std::pair<int, int>> passos;
    ASSERT_EQ(SalvarPrecos(1, linhas, todas, [&](int feito, int total) {
                  passos.emplace_back(feito, total);
                  return true;
              }),
              ResultadoGravacao::Gravado);
    ASSERT_FALSE(passos.empty());
    const int total = passos.front().second;
    bool naAuditoria = false;
    for (size_t k = 0; k < passos.size(); ++k) {
        EXPECT_EQ(passos[k].second, total);
        if (k > 0) {
            EXPECT_GE(passos[k].first, passos[k - 1].first) << "the bar never goes back";
        }
        // Steps up to Quantidade belong to the price rows. A value above it and below the total
        // shows that the bar also moved between the start and the end of the audit rows.
        naAuditoria = naAuditoria || (passos[k].first > Quantidade && passos[k].first < total);
    }
    EXPECT_TRUE(naAuditoria) << "the bar moves while the audit rows are written";
    EXPECT_EQ(passos.back(), std::make_pair(total, total));
    EXPECT_EQ(auditoriaModulo41(), Quantidade - Quantidade / 7);
}

TEST_F(ConfigValor, FiltrosDeValorZeradoSelecionamExatamenteAsLinhas)
{
    auto f = abrirGrupo9();
    // The two filter commands are toggles whose menu text names what the next click will do. The
    // mix filter narrows the price filter: a price and a mix price are both 0 only at multiples of
    // 42, from 10042 on, and the product must also be marked as a mix.
    f->FiltrarSemValor();
    EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("N.PNI_VALOR = 0")));
    for (int i : f->visiveis())
        EXPECT_TRUE(f->linhas()[size_t(i)].PNI_VALOR.isZero());
    EXPECT_EQ(f->mnuSemValor->text(), QStringLiteral("Remover filtro produto sem valor"));
    f->FiltrarSemValorMix();
    EXPECT_EQ(int(f->visiveis().size()),
              contarLote(QStringLiteral("N.PNI_VALOR = 0 AND N.PNI_VALORCOMBO = 0 AND P.PRO_MIXPRODUTO = 'S'")));
    // Two empty results would also be equal, so this makes sure the comparison above had rows to
    // compare.
    EXPECT_GT(f->visiveis().size(), 0u);
    // Switching the price filter off switches the mix filter off too.
    f->FiltrarSemValor();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade);
    EXPECT_EQ(f->mnuSemValorMix->text(), QStringLiteral("Filtrar produto sem valor do mix"));

    // The loaded list is dropped first, since the choice in cbFiltro takes effect when a list is
    // read and not on one already shown.
    f->btnCancelarClick();
    f->edtCodigo->setText(QStringLiteral("9"));
    f->cbFiltro->setCurrentIndex(1);
    ASSERT_TRUE(f->Carregar());
    EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("P.PRO_MIXPRODUTO = 'S'")));
}

TEST_F(ConfigValor, SoConsultaNaoAlteraPrecos)
{
    // The user is changed before the screen is opened, so the form is prepared with this user's
    // access level.
    md->sUSU_NOME = QStringLiteral("BETO");
    auto f = abrirGrupo9();
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    EXPECT_FALSE(f->btnAvancado->isEnabled());
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    EXPECT_FALSE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigProdutoValor::cValor), QStringLiteral("1,00")));
}

TEST_F(ConfigValor, BotoesDoMenuDeConfiguracao)
{
    // The menu's register is shared by the whole program, so it is emptied before the screens are
    // registered and again at the end.
    MenuConfiguracao::limpar();
    RegistrarTelasConfigProduto();
    // Asks for the visible buttons on each call, so the switch of mode below shows without
    // registering the screens again.
    const auto numeros = [] {
        QList<int> n;
        for (const auto &b : MenuConfiguracao::botoesVisiveis())
            n << b.numero;
        return n;
    };
    EXPECT_EQ(numeros(), (QList<int>{8, 9, 26, 34}));
    md->gb_SISTHMLG = true;
    EXPECT_EQ(numeros(), (QList<int>{8, 9, 34})) << "the value menu is hidden in homologation mode";
    md->gb_SISTHMLG = false;
    MenuConfiguracao::limpar();
}

} // namespace
