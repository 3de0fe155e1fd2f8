// What a tab card's launch does beyond storing the item: the customer display shows each item
// stored, and the coupon programme's products come in as the card's sale opens (once, even when
// the first of them is the launch that opens it, and also when a prize opens it).
#include "CartaoTeste.h"

#include "core/TMDIdentity.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMD.h"

#include <QFile>

namespace {

class LancamentoCartao : public CartaoTeste
{
protected:
    void TearDown() override
    {
        qunsetenv("MENDRO_PORTA_COM6");
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
        CartaoTeste::TearDown();
    }

    // The customer display on a serial port played by a file; its path.
    QString display()
    {
        const QString porta = pasta.filePath(QStringLiteral("com6"));
        QFile(porta).open(QIODevice::WriteOnly);
        qputenv("MENDRO_PORTA_COM6", QFile::encodeName(porta));
        md->bPDV_DISPLAY = true;
        md->bDISOPOS = false;
        md->iPDV_DISPORTA = 6;
        md->iPDV_DISVELOCIDADE = 9600;
        md->iPDV_DISBITSDADOS = 8;
        md->iPDV_DISBITSPARADA = 1;
        return porta;
    }

    QList<int> produtosDaVenda(int venda)
    {
        QList<int> produtos;
        for (int n = 1;; ++n) {
            const SqlValue p = ler("SELECT PRO_CODIGO FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = :N",
                                   {{"V", venda}, {"N", n}});
            if (p.isNull())
                return produtos;
            produtos << int(p.asInteger());
        }
    }
};

TEST_F(LancamentoCartao, TheCustomerDisplayShowsEachItemStoredOnTheCard)
{
    const QString porta = display();
    ASSERT_TRUE(lancar(*cartao, 61, QStringLiteral("2"), QStringLiteral("2")));
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("Caf"))) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral(" x 6,00 = 12,00"))) << escrito.toStdString();
}

// A product that composes by itself is never stored as a plain item by the card's launch: the
// card screens' modes hand it to their composition, any other mode launches nothing.
TEST_F(LancamentoCartao, AProductThatComposesByItselfGoesToTheScreensCompositionOrIsNotLaunched)
{
    ASSERT_TRUE(lancar(*cartao, 61, QStringLiteral("1"))); // the card's sale open, one item
    const int venda = cartao->iVEN_CONTROLE;
    executar("UPDATE CADPRODUTO SET PRO_COMPAUTOMATICAMENTE = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    struct Caso
    {
        const char *modo;
        bool tela;           // a card screen's composition is open
        QList<int> compostos; // the products handed to it
    };
    for (const Caso &c : {Caso{"D", true, {2}}, Caso{"TS", true, {2}}, Caso{"TG", true, {}}, Caso{"AA", true, {}},
                          Caso{"D", false, {}}}) {
        SCOPED_TRACE(c.modo);
        QList<int> compostos;
        cartao->ComporAutomatico = nullptr;
        if (c.tela)
            cartao->ComporAutomatico = [&compostos](int produto) {
                compostos << produto;
                return true;
            };
        Currency q(1);
        ASSERT_TRUE(cartao->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
        EXPECT_FALSE(cartao->LanctoItem(2, QString::fromLatin1(c.modo), q));
        EXPECT_EQ(compostos, c.compostos);
        EXPECT_EQ(produtosDaVenda(venda), QList<int>({1})) << "never stored as a plain item";
    }
    cartao->ComporAutomatico = nullptr;
}

// Without touch groups the launch still sends its items to the production display: neither
// leaving the card nor closing it would send them later.
TEST_F(LancamentoCartao, WithoutTouchGroupsTheLaunchStillSendsItsProductionRows)
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N"));
    definirConfig(QStringLiteral("CFG_CARTRPPORLANCTO"), QStringLiteral("S"));
    const TmdCartao::Ganchos antes = TmdCartao::Ganchos::instancia();
    QList<int> enviados;
    TmdCartao::Ganchos::instancia().EnviarTRPporLancto = [&enviados](int primeiro, bool, const QDateTime &) {
        enviados << primeiro;
        return true;
    };
    EXPECT_TRUE(lancar(*cartao, 61, QStringLiteral("2")));
    EXPECT_TRUE(lancar(*cartao, 61, QStringLiteral("1")));
    TmdCartao::Ganchos::instancia() = antes;
    EXPECT_EQ(enviados, QList<int>({1, 2}));
}

struct CasoCupom
{
    const char *nome;
    bool programa;            // the coupon programme takes card sales
    QList<int> cupons;        // the option products of the coupons typed before the card opened
    QList<int> itens;         // the products of the card's items, in launch order
    QList<int> recusados;     // the coupons dropped because their product did not launch
    int transferencias;       // how often the coupons were moved into the sale
    bool premio = false;      // the first item is a prize (product 2) of the consumer's points
};

TEST_F(LancamentoCartao, TheCouponProductsComeInOnceAsTheCardsSaleOpens)
{
    const CasoCupom casos[] = {
        {"programme off", false, {1}, {2}, {}, 0},
        {"one coupon", true, {1}, {1, 2}, {}, 1},
        {"a coupon whose product is unknown is dropped", true, {1, 999}, {1, 2}, {1}, 1},
        {"no coupon", true, {}, {2}, {}, 0},
        {"a prize that opens the sale brings the coupons in first", true, {1}, {1, 2}, {}, 1, true},
    };
    qint64 numero = 70;
    for (const CasoCupom &c : casos) {
        SCOPED_TRACE(c.nome);
        QList<int> pendentes = c.cupons;
        QList<int> recusados;
        int transferencias = 0;
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        g.UtilizaProgramaFidelidade = [&](int tipo, bool automatico) { return c.programa && tipo == 4 && !automatico; };
        g.ProdutosCupons = [&] { return pendentes; };
        g.TransferirCupons = [&](bool aberta, int, const QList<int> &r) {
            EXPECT_TRUE(aberta);
            recusados = r;
            ++transferencias;
            pendentes.clear();
        };
        if (c.cupons.contains(999))
            prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
        ++numero;
        if (c.premio) {
            ASSERT_TRUE(carregar(*cartao, numero));
            const QList<QPair<int, int>> premios{{2, 1000}};
            (void)cartao->LanctoItemProgFidelidade(QStringLiteral("D"), &premios);
            ASSERT_TRUE(cartao->bVendaAberta) << prompter->textos().join('|').toStdString();
        } else {
            ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("2")));
        }
        const int venda = cartao->iVEN_CONTROLE;
        // A second launch on the open card takes no coupon again.
        pendentes = c.cupons;
        ASSERT_TRUE(lancar(*cartao, numero, QStringLiteral("2")));
        QList<int> esperados = c.itens;
        esperados << 2;
        EXPECT_EQ(produtosDaVenda(venda), esperados);
        EXPECT_EQ(recusados, c.recusados);
        EXPECT_EQ(transferencias, c.transferencias);
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
        GanchosFidelidadeVenda::instancia() = GanchosFidelidadeVenda();
    }
}

} // namespace

// A card's sale opens with its first item, so on the card's first visit the consumers of both
// programmes (Givex first) are identified before it exists: their marks are written on the sale's
// row as it opens, whether a prize redeemed or the first item opens it. A card left unopened
// passes no mark to the next card.
TEST_F(LancamentoCartao, TheConsumerIdentifiedOnACardsFirstVisitIsMarkedAsItsSaleOpens)
{
    definirConfig(QStringLiteral("CFG_QUIRMFIDELIDADE"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_FIDELIDADEZUNT"), QStringLiteral("S"));
    struct Caso
    {
        const char *nome;
        QString givex, quirm;         // the documents identified ("": nobody)
        QList<QPair<int, int>> premios; // the Quirm prizes redeemed
        QString marcas;               // VEN_FIDELIDADEZUNT/doc|VEN_QUIRM/doc of the sale
    };
    const Caso casos[] = {
        {"a prize opens the card", QStringLiteral("11144477735"), QStringLiteral("52998224725"), {{2, 1000}},
         QStringLiteral("S/11144477735|S/52998224725")},
        {"the first item opens the card", {}, QStringLiteral("52998224725"), {}, QStringLiteral("-/-|S/52998224725")},
        {"Givex only", QStringLiteral("11144477735"), {}, {}, QStringLiteral("S/11144477735|-/-")},
    };
    qint64 numero = 90;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
        QStringList ordem;
        g.IdentificarGivex = [&](int, const QString &, int, const QString &) {
            ordem << QStringLiteral("GIVEX");
            return c.givex;
        };
        g.IdentificarConsumidor = [&](int, const QString &, int, const QString &, QList<QPair<int, int>> &premios) {
            ordem << QStringLiteral("QUIRM");
            premios = c.premios;
            return c.quirm;
        };
        ASSERT_TRUE(carregar(*cartao, ++numero));
        cartao->bModoLancto = true; // on the card's screen
        ASSERT_FALSE(cartao->bVendaAberta);
        cartao->FidelidadeEntrada(QStringLiteral("D"));
        EXPECT_EQ(ordem, (QStringList{QStringLiteral("GIVEX"), QStringLiteral("QUIRM")}));
        EXPECT_EQ(cartao->bVendaAberta, !c.premios.isEmpty());
        if (!cartao->bVendaAberta) {
            Currency q(1);
            ASSERT_TRUE(cartao->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q)
                        && cartao->LanctoItem(cartao->iPRO_CODIGO, QStringLiteral("D"), q))
                << prompter->textos().join('|').toStdString();
        }
        EXPECT_EQ(ler("SELECT COALESCE(VEN_FIDELIDADEZUNT, '-') || '/' || COALESCE(VEN_FIDELIDADECPFCNPJ, '-') || '|' || "
                      "COALESCE(VEN_QUIRM, '-') || '/' || COALESCE(VEN_QUIRMCPFCNPJ, '-') FROM VENDA WHERE VEN_CONTROLE = :V",
                      {{"V", cartao->iVEN_CONTROLE}})
                      .asString(),
                  c.marcas);
        cartao->SairCartao();
        cartao->InicializarVenda(QString());
    }
    // Identified on a card that is then left unopened: the next card opens unmarked.
    GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    g.IdentificarGivex = [](int, const QString &, int, const QString &) { return QStringLiteral("11144477735"); };
    g.IdentificarConsumidor = [](int, const QString &, int, const QString &, QList<QPair<int, int>> &) { return QString(); };
    ASSERT_TRUE(carregar(*cartao, ++numero));
    cartao->bModoLancto = true;
    cartao->FidelidadeEntrada(QStringLiteral("D"));
    ASSERT_FALSE(cartao->bVendaAberta);
    g = GanchosFidelidadeVenda();
    ASSERT_TRUE(lancar(*cartao, ++numero, QStringLiteral("2")));
    EXPECT_EQ(ler("SELECT COALESCE(VEN_FIDELIDADEZUNT, '-') FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", cartao->iVEN_CONTROLE}}).asString(),
              QStringLiteral("-"));
}
