// The rows of a production display on a real database: written as given, read back per display
// in arrival order, gathered per order, and an order marked done only on the display that did it.
#include "ProducaoFixture.h"

#include "core/db/TMDDatabase.h"
#include "core/ParteAtual.h"
#include "production/LinhaTRP.h"
#include "production/TelaProducao.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace ProducaoTeste;
using namespace Producao;

namespace {

class LinhasTRP : public LojaProducaoTeste
{
protected:
    LinhaTRP linha(int trp, int seq, int pos, int ven, int lancto, const QString &texto)
    {
        LinhaTRP l;
        l.LOJ_CODIGO = 1;
        l.TRP_CODIGO = trp;
        l.TRP_SEQ = seq;
        l.TRP_SEQAUX = pos;
        l.CAI_DATA = Dia;
        l.VEN_CONTROLE = ven;
        l.TRP_TIPOVENDA = 1;
        l.TRP_CTRLVENDA = 4700 + ven;
        l.TRP_CODPRODUTO = Hamburguer;
        l.TRP_DESCRICAO = texto;
        l.TRP_QTDE = Currency(2);
        l.TRP_UNIDADE = QStringLiteral("UN");
        l.PDV_CODIGO = 1;
        l.VIT_NUMLANCTO = lancto;
        l.TRP_HRPRODUCAOINI = QTime(10, 15, 0);
        return l;
    }
    void gravar(const LinhaTRP &l)
    {
        TMDDatabase &banco = MDDatabase(md->core());
        banco.IniciarTransacao(TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(InserirLinhaTRP(md->core(), l, TMDDatabase::ibtPrincipal));
        banco.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    }
};

} // namespace

TEST_F(LinhasTRP, GravadaComoDadaELidaPorTelaNaOrdemDeChegada)
{
    LinhaTRP obs = linha(1, 5, 2, 7, 1, QStringLiteral("* SEM CEBOLA"));
    obs.TRP_CODPRODUTO = 0;
    obs.TRP_QTDE = Currency();
    obs.TRP_UNIDADE.clear();
    obs.TRP_OBSDIGITADA = true;
    gravar(obs);
    gravar(linha(1, 5, 1, 7, 1, QStringLiteral("X-BÚRGUER")));
    gravar(linha(2, 6, 1, 7, 1, QStringLiteral("X-BÚRGUER"))); // the control display's copy
    LinhaTRP longa = linha(1, 9, 1, 8, 1, QString(50, QLatin1Char('A')));
    longa.TRP_VIAGEM = QStringLiteral("S");
    gravar(longa);

    QList<LinhaTRP> linhas;
    ASSERT_TRUE(LerLinhasTRP(md->core(), 1, linhas));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].TRP_DESCRICAO, QStringLiteral("X-BÚRGUER"));
    EXPECT_EQ(linhas[0].TRP_QTDE, Currency(2));
    EXPECT_EQ(linhas[0].TRP_SITUACAO, QStringLiteral("A"));
    EXPECT_TRUE(linhas[0].TRP_HORA.isValid()) << "the server's time on insert";
    EXPECT_EQ(linhas[1].TRP_DESCRICAO, QStringLiteral("* SEM CEBOLA"));
    EXPECT_TRUE(linhas[1].TRP_OBSDIGITADA);
    EXPECT_EQ(linhas[2].TRP_DESCRICAO.size(), 40) << "cut at 40 characters";
    EXPECT_EQ(linhas[2].TRP_VIAGEM, QStringLiteral("S"));
    EXPECT_TRUE(db.ler(QStringLiteral("SELECT TRP_CTRLVENDA2 FROM TRP WHERE TRP_SEQ = 5 AND TRP_SEQAUX = 1")).isNull())
        << "no table or card number: NULL";
    EXPECT_TRUE(db.ler(QStringLiteral("SELECT TRP_VIAGEM FROM TRP WHERE TRP_SEQ = 5 AND TRP_SEQAUX = 1")).isNull());

    const QList<PedidoTRP> pedidos = AgruparPedidosTRP(linhas);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].VEN_CONTROLE, 7);
    EXPECT_EQ(pedidos[0].linhas.size(), 2);
    EXPECT_EQ(TituloPedidoTRP(pedidos[0]), QStringLiteral("BALCÃO 4707"));
    EXPECT_EQ(TituloPedidoTRP(pedidos[1]), QStringLiteral("BALCÃO 4708 - VIAGEM"));
}

TEST_F(LinhasTRP, PedidoConcluidoSoNaTelaQueOFez)
{
    gravar(linha(1, 5, 1, 7, 1, QStringLiteral("X-BÚRGUER")));
    gravar(linha(1, 5, 2, 7, 2, QStringLiteral("BATATA FRITA")));
    gravar(linha(2, 6, 1, 7, 1, QStringLiteral("X-BÚRGUER")));
    gravar(linha(1, 8, 1, 9, 1, QStringLiteral("PUDIM")));
    QList<LinhaTRP> linhas;
    ASSERT_TRUE(LerLinhasTRP(md->core(), 1, linhas));
    const QList<PedidoTRP> pedidos = AgruparPedidosTRP(linhas);
    ASSERT_EQ(pedidos.size(), 2);

    const ResultadoTRP r = ConcluirPedidoTRP(md->core(), 1, pedidos[0], QTime(10, 20, 31, 500));
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_CODIGO = 1 AND VEN_CONTROLE = 7 AND TRP_SITUACAO = 'F' "
                                    "AND TRP_PEDIDOBAIXADO = 'S' AND TRP_HRPRODUCAOFIM = '10:20:31'"))
                  .asInteger(),
              2);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_CODIGO = 2")).asString(), QStringLiteral("A"))
        << "the control display still shows it";
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE VEN_CONTROLE = 9")).asString(), QStringLiteral("A"));
    ASSERT_TRUE(LerLinhasTRP(md->core(), 1, linhas));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].VEN_CONTROLE, 9);
}

TEST_F(LinhasTRP, PreVendasSaoPedidosPeloNumero)
{
    LinhaTRP a = linha(1, 5, 1, 0, 1, QStringLiteral("X-BÚRGUER"));
    a.TRP_CTRLVENDA = 31;
    a.TRP_TIPOVENDA = 0;
    LinhaTRP b = linha(1, 6, 1, 0, 1, QStringLiteral("PUDIM"));
    b.TRP_CTRLVENDA = 32;
    b.TRP_TIPOVENDA = 0;
    gravar(a);
    gravar(b);
    QList<LinhaTRP> linhas;
    ASSERT_TRUE(LerLinhasTRP(md->core(), 1, linhas));
    const QList<PedidoTRP> pedidos = AgruparPedidosTRP(linhas);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(TituloPedidoTRP(pedidos[0]), QStringLiteral("PRÉ-VENDA 31"));
    ASSERT_TRUE(ConcluirPedidoTRP(md->core(), 1, pedidos[1], QTime(11, 0)));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_CTRLVENDA = 31")).asString(), QStringLiteral("A"));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_CTRLVENDA = 32")).asString(), QStringLiteral("F"));
}

TEST(TextoTelaProducao, EachLineShowsItsQuantityAsTheProgramWritesNumbers)
{
    const struct
    {
        const char *qtde, *unidade, *descricao, *linha;
    } casos[] = {{"2", "UN", "HAMBURGUER", "   2 UN HAMBURGUER"},
                 {"0.85", "KG", "PICANHA", "0,850 KG PICANHA"},
                 {"1.5", "KG", "QUEIJO", "1,500 KG QUEIJO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        PedidoTRP p;
        LinhaTRP l;
        l.TRP_CODPRODUTO = 1;
        l.TRP_QTDE = Currency::fromString(QString::fromLatin1(c.qtde));
        l.TRP_UNIDADE = QString::fromLatin1(c.unidade);
        l.TRP_DESCRICAO = QString::fromLatin1(c.descricao);
        p.linhas.push_back(l);
        EXPECT_EQ(TelaProducao::TextoPedido(p), QStringList{QString::fromLatin1(c.linha)});
    }
}
