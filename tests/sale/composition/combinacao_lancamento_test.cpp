// The launch of a combination into a counter sale: the lines and their columns, the coupon lines
// on the printer, the rules' lines, the combination number, the limits and a refused registration.
#include "combinacao_fixture.h"

#include "core/db/ClientDataSet.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/SimuladorECF.h"

#include <QRegularExpression>
#include <map>

using namespace Combinacao;

namespace {

using Apoio::c;

// The item rows of the open sale in entry order (all of them, whatever the screen's filter).
struct ItemLido
{
    int PRO_CODIGO, VIT_COMBINADO, VIT_NUMLANCTOF, VIT_QTDCOMBINACAO, DPI_CODIGO;
    Currency VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL;
    QString VIT_CF, VIT_OBSERVACAO, PRO_BALANCA;
};

std::vector<ItemLido> itensVenda()
{
    std::vector<ItemLido> r;
    ClientDataSet &it = MD->cdsVendaItem;
    const bool f = it.Filtered();
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next())
        r.push_back({int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                     int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger()),
                     int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()),
                     int(it.FieldByName(QStringLiteral("VIT_QTDCOMBINACAO")).asInteger()),
                     int(it.FieldByName(QStringLiteral("DPI_CODIGO")).asInteger()),
                     it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                     it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                     it.FieldByName(QStringLiteral("VIT_SUBTOTAL")).asCurrency(),
                     it.FieldByName(QStringLiteral("VIT_CF")).asString(),
                     it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString(),
                     it.FieldByName(QStringLiteral("PRO_BALANCA")).asString()});
    it.setFiltered(f);
    return r;
}

class LancamentoCombinacao : public CombinacaoTeste
{
protected:
    ResultadoCombinacao combinar(const QStringList &codigos, bool touch = false, const QString &obs = {})
    {
        const ParametrosCombinacao par = parametros(touch);
        ListaCombinacao lista;
        for (const QString &codigo : codigos)
            EXPECT_TRUE(AdicionarCodigoTeclado(lista, par, codigo)) << codigo.toStdString();
        const ResultadoCombinacao r = Lancar(par, lista.itens(), obs, touch);
        aplicar(r);
        return r;
    }
};

TEST_F(LancamentoCombinacao, MeiaMeiaFiscalAbreVendaRegistraFracoesEGrava)
{
    fiscal(true);
    definirConfig("CFG_COMBPRODVLR", "MAIOR");
    ASSERT_FALSE(bal->bVendaAberta);
    const ResultadoCombinacao r = combinar({"1331", "1332"}, false, "SEM BORDA");
    ASSERT_TRUE(r.combinou);
    ASSERT_TRUE(bal->bVendaAberta); // the counter opened the sale first
    EXPECT_EQ(r.VIT_COMBINADO, 1);
    EXPECT_EQ(r.linhasLancadas, 2);
    EXPECT_EQ(r.vTotBruto, c("50"));
    EXPECT_EQ(r.VIT_NUMLANCTO, 3);
    EXPECT_EQ(r.VIT_NUMLANCTOF, 3);

    const auto itens = itensVenda();
    ASSERT_EQ(itens.size(), 2u);
    const int produtos[] = {1331, 1332};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(itens[i].PRO_CODIGO, produtos[i]);
        EXPECT_EQ(itens[i].VIT_COMBINADO, 1);
        EXPECT_EQ(itens[i].VIT_QTDE, c("0.5"));
        EXPECT_EQ(itens[i].VIT_VLRUNIT, c("50"));
        EXPECT_EQ(itens[i].VIT_SUBTOTAL, c("25"));
        EXPECT_EQ(itens[i].VIT_CF, QStringLiteral("S"));
        EXPECT_EQ(itens[i].VIT_NUMLANCTOF, int(i) + 1);
        EXPECT_EQ(itens[i].VIT_QTDCOMBINACAO, 2); // CFG_COMBIMPQTDEDPI "F" on the demo
        EXPECT_EQ(itens[i].PRO_BALANCA, QStringLiteral("S"));
    }
    EXPECT_TRUE(itens[0].VIT_OBSERVACAO.isEmpty());
    EXPECT_EQ(itens[1].VIT_OBSERVACAO, QStringLiteral("SEM BORDA"));

    // Each line was committed: another attachment sees them with the observation.
    const SqlParams chave{{"C", bal->iVEN_CONTROLE}};
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_COMBINADO = 1", chave).asInteger(), 2);
    EXPECT_EQ(ler("SELECT SUM(VIT_SUBTOTAL) FROM VENDAITEM WHERE VEN_CONTROLE = :C", chave).asCurrency(), c("50"));
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_NUMLANCTO = 2", chave).asString(),
              QStringLiteral("SEM BORDA"));
    EXPECT_EQ(ler("SELECT VIT_QTDCOMBINACAO FROM VENDAITEM WHERE VEN_CONTROLE = :C AND VIT_NUMLANCTO = 1", chave).asInteger(), 2);

    // The printer registered one share of each, as a whole unit at half the price.
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("1/2 Pizza calabresa"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("1/2 Pizza marguerita"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("25,00"))) << rolo.toStdString();
    // Neither pizza has a bar code: each share carries its product code.
    const QRegularExpression::PatternOption linhas = QRegularExpression::MultilineOption;
    EXPECT_TRUE(rolo.contains(QRegularExpression(QStringLiteral("^001 1331 1/2 Pizza calabresa"), linhas))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QRegularExpression(QStringLiteral("^002 1332 1/2 Pizza marguerita"), linhas))) << rolo.toStdString();
    // The receipt preview shows the shares as a fraction and ends with an empty line.
    ASSERT_FALSE(bal->memCupom.isEmpty());
    EXPECT_TRUE(bal->memCupom.join(QLatin1Char('\n')).contains(QStringLiteral("1/2")));
    EXPECT_TRUE(bal->memCupom.last().isEmpty());
}

// A sale the combination opens may get items from its opening (the products of the promotional
// coupons typed for it): the combination's lines follow them and the total counts them, so the
// sale and the fiscal coupon agree.
TEST_F(LancamentoCombinacao, ItensDaAberturaDaVendaContamNoTotalENaNumeracao)
{
    fiscal(true);
    definirConfig("CFG_COMBPRODVLR", "MAIOR");
    ParametrosCombinacao par = parametros(false);
    par.NovaVenda = [this] {
        if (!bal->NovaVenda(QStringLiteral("D")))
            return 0;
        Currency q(1);
        EXPECT_TRUE(bal->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q) && bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));
        return bal->iVEN_CONTROLE;
    };
    ListaCombinacao lista;
    for (const char *codigo : {"1331", "1332"})
        EXPECT_TRUE(AdicionarCodigoTeclado(lista, par, QString::fromLatin1(codigo)));
    const ResultadoCombinacao r = Lancar(par, lista.itens(), {}, false);
    aplicar(r);
    ASSERT_TRUE(r.combinou);
    EXPECT_EQ(r.vTotBruto, c("55.50")) << "the opening's item counts";
    EXPECT_EQ(r.VIT_NUMLANCTO, 4);
    EXPECT_EQ(r.VIT_NUMLANCTOF, 4);
    std::vector<int> fiscais;
    for (const ItemLido &i : itensVenda())
        fiscais.push_back(i.VIT_NUMLANCTOF);
    EXPECT_EQ(fiscais, (std::vector<int>{1, 2, 3}));
}

TEST_F(LancamentoCombinacao, RegrasENumeroDaCombinacaoSeguinte)
{
    definirConfig("CFG_COMBPRODVLR", "MEDIO");
    // Every combination takes a coffee; a combination of three also a cheese bread.
    executar("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
             "VALUES (1, 1, 'S', 0, 2, 1, 1)");
    executar("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
             "VALUES (1, 2, 'N', 3, 1, 1, 2)");
    abrirVendaComItem();
    const ResultadoCombinacao dois = combinar({"1331", "1332"});
    ASSERT_TRUE(dois.combinou);
    EXPECT_EQ(dois.VIT_COMBINADO, 1);
    EXPECT_EQ(dois.linhasLancadas, 3); // two shares and the coffee, not the count rule
    // 5.50 of the item, 45.00 of the average and 6.00 of the coffee at its own price.
    EXPECT_EQ(dois.vTotBruto, c("56.50"));

    const ResultadoCombinacao tres = combinar({"1331", "1332", "1333"});
    ASSERT_TRUE(tres.combinou);
    EXPECT_EQ(tres.VIT_COMBINADO, 2);
    EXPECT_EQ(tres.linhasLancadas, 5);

    // The screen's filter hides every item: the number still follows the highest one.
    MD->cdsVendaItem.setOnFilterRecord([](const ClientDataSet &) { return false; });
    MD->cdsVendaItem.setFiltered(true);
    EXPECT_EQ(ProximoNumeroCombinacao(), 3);
    MD->cdsVendaItem.setFiltered(false);
    MD->cdsVendaItem.setOnFilterRecord(nullptr);

    const auto itens = itensVenda();
    ASSERT_EQ(itens.size(), 9u);
    EXPECT_EQ(itens[0].VIT_COMBINADO, 0); // the ordinary item
    EXPECT_EQ(itens[3].PRO_CODIGO, 2);    // the coffee of the first combination
    EXPECT_EQ(itens[3].VIT_COMBINADO, 1);
    EXPECT_EQ(itens[3].VIT_VLRUNIT, c("6"));
    EXPECT_EQ(itens[3].VIT_QTDCOMBINACAO, 0);
    EXPECT_EQ(itens[7].PRO_CODIGO, 2); // then the second's coffee and its cheese bread
    EXPECT_EQ(itens[8].PRO_CODIGO, 1);
    EXPECT_EQ(itens[8].VIT_QTDE, c("2"));
    EXPECT_EQ(itens[8].VIT_COMBINADO, 2);
    EXPECT_EQ(itens[8].VIT_CF, QStringLiteral("N"));
    // The three shares of 40, 46 and 50 at their own prices add up to the average.
    Currency soma;
    for (size_t i = 4; i < 7; ++i)
        soma += itens[i].VIT_SUBTOTAL;
    EXPECT_EQ(soma, c("45.33"));
}

TEST_F(LancamentoCombinacao, LimitesDaLista)
{
    definirConfig("CFG_COMBPRODQTDMAX", "2");
    const ParametrosCombinacao par = parametros(false);
    ListaCombinacao lista;
    prompter->esperarMensagem(QStringLiteral("É necessário, no mínimo, dois produtos."));
    ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1331")));
    EXPECT_FALSE(lista.PodeConfirmar());
    prompter->esperarMensagem(
        QStringLiteral("Produto não cadastrado ou esse produto não está configurado para Combinação de Produto."));
    EXPECT_FALSE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1"))); // not enabled for combination
    ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1332")));
    prompter->esperarMensagem(QStringLiteral("Quantidade excedida de combinação. (Máximo 2 produtos)"));
    EXPECT_FALSE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1333")));
    EXPECT_EQ(lista.quantidade(), 2);
    EXPECT_TRUE(lista.PodeConfirmar());
    // Entry numbers are never reused after a deletion.
    EXPECT_TRUE(lista.Excluir(1));
    ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1333")));
    EXPECT_EQ(lista.itens().back().COM_NULA, 3);
    EXPECT_EQ(lista.itens().back().PNI_VLRUNIT, c("46"));
}

TEST_F(LancamentoCombinacao, RegistroRecusadoParaOLancamento)
{
    fiscal(true);
    abrirVendaComItem();
    const int antes = int(itensVenda().size());
    const Currency bruto = bal->vTotBruto;
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    prompter->permitirMensagem(QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, "
                                              "verifique se ela está ligada, on-line e o cabo de dados dela."))
        .permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."))
        .permitirMensagem(QStringLiteral("A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por "
                                         "favor, verifique se ela está ligada, on-line e o cabo de dados dela."));
    prompter->responder(false, QStringLiteral("Deseja tentar registrar o item novamente?"));
    const ResultadoCombinacao r = combinar({"1331", "1332"});
    EXPECT_TRUE(r.combinou);
    EXPECT_EQ(r.linhasLancadas, 0);
    EXPECT_EQ(int(itensVenda().size()), antes);
    EXPECT_EQ(bal->vTotBruto, bruto);
}

TEST_F(LancamentoCombinacao, ProducaoUmaVezNoTecladoEAPorLinhaNoTouch)
{
    abrirVendaComItem();
    definirConfig("CFG_BALTRPPORLANCTO", "S");
    definirConfig("CFG_BALDEPTOLANCTOITEM", "S");
    executar("INSERT INTO CONFIGREGRACOMB (LOJ_CODIGO, RGC_CODIGO, RGC_TODAS, RGC_NUMCOMBINACAO, PRO_CODIGO, PNI_NIVEL, RGC_QTDE) "
             "VALUES (1, 1, 'S', 0, 2, 1, 1)");
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "teclado");
        std::vector<int> enviados;
        int deptos = 0;
        ParametrosCombinacao par = parametros(touch);
        par.EnviarTRPporLancto = [&enviados](int numero, bool reenvio, const QDateTime &hora) {
            EXPECT_FALSE(reenvio);
            EXPECT_TRUE(hora.isValid());
            enviados.push_back(numero);
            return true;
        };
        par.ImprimirDepto = [&deptos] { ++deptos; };
        ListaCombinacao lista;
        ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1331")));
        ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1332")));
        const int primeiro = bal->iVIT_NUMLANCTO;
        const ResultadoCombinacao r = Lancar(par, lista.itens(), {}, touch);
        aplicar(r);
        ImprimirDeptoAposJanela(par);
        ASSERT_EQ(r.linhasLancadas, 3);
        EXPECT_TRUE(r.VIT_HRPRODUCAOINI.isValid()); // the start time the sale keeps
        // The keyboard sends the whole combination from its first line; the touch window each
        // product line as it goes, not the rule's.
        const std::vector<int> esperados = touch ? std::vector<int>{primeiro, primeiro + 1} : std::vector<int>{primeiro};
        EXPECT_EQ(enviados, esperados);
        EXPECT_EQ(deptos, 1);
    }
}

TEST_F(LancamentoCombinacao, MesaComImpressoraComumNaoRegistraMasNumera)
{
    fiscal(true);
    abrirVendaComItem(); // the coupon is open
    const QString antes = bobina();
    ParametrosCombinacao par = parametros(false);
    par.TipoVenda = 3;
    par.iPosicaoCli = 2;
    ListaCombinacao lista;
    ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1331")));
    ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1333")));
    const int fiscalAntes = bal->iVIT_NUMLANCTOF;
    const ResultadoCombinacao r = Lancar(par, lista.itens(), {}, false);
    ASSERT_EQ(r.linhasLancadas, 2);
    EXPECT_EQ(r.VIT_NUMLANCTOF, fiscalAntes + 2);
    EXPECT_EQ(bobina(), antes); // nothing reached the printer
    const auto itens = itensVenda();
    ASSERT_EQ(itens.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(itens[i].VIT_CF, QStringLiteral("N"));
        EXPECT_EQ(itens[i].VIT_NUMLANCTOF, fiscalAntes + int(i) - 1);
    }
    EXPECT_EQ(MD->cdsVendaItem.FieldByName(QStringLiteral("VIT_POSICAOCLI")).asInteger(), 2);
    MD->CancelarAlteracoesVenda(); // a table sale's lines wait for its own storing
}

// A tab card that is not closed at once keeps its coupon open while it sells, as its other items
// do: the combination's lines go to that coupon. A card closed at once has no coupon during the
// sale; its closing registers every line.
TEST_F(LancamentoCombinacao, ATabCardRegistersItsLinesOnlyOnTheCouponItKeepsOpen)
{
    fiscal(true);
    abrirVendaComItem(); // the coupon is open
    for (const char *imediato : {"N", "S"}) {
        SCOPED_TRACE(imediato);
        const bool registra = QString::fromLatin1(imediato) == QLatin1String("N");
        definirConfig(QStringLiteral("CFG_CARFECHIMEDIATO"), QString::fromLatin1(imediato));
        const QString antes = bobina();
        ParametrosCombinacao par = parametros(false);
        par.TipoVenda = 4;
        ListaCombinacao lista;
        ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1331")));
        ASSERT_TRUE(AdicionarCodigoTeclado(lista, par, QStringLiteral("1333")));
        const ResultadoCombinacao r = Lancar(par, lista.itens(), {}, false);
        ASSERT_EQ(r.linhasLancadas, 2);
        EXPECT_EQ(bobina() != antes, registra) << bobina().right(600).toStdString();
        const auto itens = itensVenda();
        ASSERT_EQ(itens.size(), 3u);
        for (size_t i = 1; i < 3; ++i)
            EXPECT_EQ(itens[i].VIT_CF, registra ? QStringLiteral("S") : QStringLiteral("N"));
        MD->CancelarAlteracoesVenda(); // a tab card's lines wait for its own storing
    }
}

} // namespace

namespace {

// The touch window's tiles show each pizza at the price of the day: a promotion's price where the
// pizza has one, the level's price otherwise.
TEST_F(LancamentoCombinacao, TheTilesShowThePromotionPriceOfTheDay)
{
    executar("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 91, 'Pizzas', 'S')");
    executar("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 91, 'Marguerita', 91, 'S')");
    executar("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_ATIVO, PPI_DOM, "
             "PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) VALUES (1, 91, 1, 1332, 44.0, 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
    std::map<int, Currency> precos;
    for (const auto &t : ProdutosGrupo(3))
        precos[t.PRO_CODIGO] = t.PNI_VALOR;
    EXPECT_EQ(precos[1332], c("44"));
    EXPECT_EQ(precos[1331], c("40"));
}

} // namespace
