// Sending a closed sale to the production displays on a real database: the rows of each unsent
// item on every display that shows it, written with the department tickets and the marking of
// the items (so a second run sends nothing), the group numbers reserved for the whole store, the
// contingency display of one not running, and the later updates of rows already sent.
#include "ProducaoFixture.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "production/EnviarTRP.h"
#include "production/ImprimirDepto.h"
#include "production/LinhaTRP.h"
#include "sale/model/TMDVenda.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace ProducaoTeste;
using namespace Producao;

namespace {

class EnviarTRP : public LojaProducaoTeste
{
protected:
    void SetUp() override
    {
        LojaProducaoTeste::SetUp();
        prepararTRP(db);
    }

    void configurar(const char *chave, const char *valor)
    {
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) "
                                   "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"C", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        ASSERT_TRUE(MDSettings(md->core()).CarregarConfigGeral());
    }
    QList<LinhaTRP> linhas(int ven)
    {
        QList<LinhaTRP> l;
        EXPECT_TRUE(LerLinhasVendaTRP(md->core(), Dia, ven, l));
        return l;
    }
    // "terminal:group/position text" of each row, for comparing runs at a glance.
    static QStringList resumo(const QList<LinhaTRP> &ls)
    {
        QStringList r;
        for (const LinhaTRP &l : ls)
            r << QStringLiteral("%1:%2/%3 %4").arg(l.TRP_CODIGO).arg(l.TRP_SEQ).arg(l.TRP_SEQAUX).arg(l.TRP_DESCRICAO);
        return r;
    }
    // Holds a display's marker, as its running program does.
    std::unique_ptr<QLockFile> displayRodando(int trp)
    {
        auto f = std::make_unique<QLockFile>(ArquivoMarcadorTRP(md->core(), trp));
        EXPECT_TRUE(f->tryLock(0));
        return f;
    }
};

} // namespace

TEST_F(EnviarTRP, ItensNaoEnviadosViramLinhasUmaVezComOsTickets)
{
    auto cozinha = displayRodando(TrpCozinha);
    gravarVenda(db, 7,
                {{1, Hamburguer, Cozinha, Currency(2), QStringLiteral("sem cebola")},
                 {2, Refrigerante, Bar},
                 {3, Batata, Cozinha, Currency(1), {}, QStringLiteral("S")}, // held: later
                 {4, Sobremesa, 0, Currency(1), {}, {}, QStringLiteral("S")}}, // cancelled
                12);
    rotear(db, 7, {{1, TrpCozinha}, {3, TrpCozinha}, {4, TrpCozinha}}); // the drink goes to no display
    db.executar(QStringLiteral("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                               "VALUES (1, :D, 7, 1, 5, 'BEM PASSADO')"),
                {{"D", Dia}});

    const ResultadoProducao r = ImprimirDeptoVenda(md->core(), Dia, 7, true);
    ASSERT_TRUE(r) << r.erro.toStdString();
    const QList<LinhaTRP> l = linhas(7);
    ASSERT_EQ(l.size(), 3) << resumo(l).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[0].TRP_DESCRICAO, QStringLiteral("X-BÚRGUER"));
    EXPECT_EQ(l[0].TRP_QTDE, Currency(2));
    EXPECT_EQ(l[0].TRP_SEQAUX, 1);
    EXPECT_EQ(l[0].TRP_TIPOVENDA, 1);
    EXPECT_EQ(l[0].TRP_CTRLVENDA, 4707) << "the counter's control number";
    EXPECT_EQ(l[0].TRP_SENHA, 12);
    EXPECT_EQ(l[0].PDV_CODIGO, 1);
    EXPECT_TRUE(l[0].TRP_HRPRODUCAOINI.isValid());
    // Observations follow their item, each in a group of its own at the next position.
    EXPECT_EQ(l[1].TRP_DESCRICAO, QStringLiteral("* sem cebola"));
    EXPECT_TRUE(l[1].TRP_OBSDIGITADA);
    EXPECT_EQ(l[1].TRP_SEQAUX, 2);
    EXPECT_EQ(l[2].TRP_DESCRICAO, QStringLiteral("* BEM PASSADO"));
    EXPECT_FALSE(l[2].TRP_OBSDIGITADA);
    EXPECT_EQ(l[2].TRP_SEQAUX, 3);
    EXPECT_EQ(QSet<int>({l[0].TRP_SEQ, l[1].TRP_SEQ, l[2].TRP_SEQ}).size(), 3);
    for (const LinhaTRP &x : l)
        EXPECT_EQ(x.VIT_NUMLANCTO, 1);

    EXPECT_EQ(db.ler(QStringLiteral("SELECT VIT_IMPR FROM VENDAITEM WHERE VEN_CONTROLE = 7 AND VIT_NUMLANCTO = 1")).asString(),
              QStringLiteral("S"));
    EXPECT_FALSE(db.ler(QStringLiteral("SELECT VIT_HRPRODUCAOINI FROM VENDAITEM WHERE VEN_CONTROLE = 7 AND VIT_NUMLANCTO = 1")).isNull());
    EXPECT_TRUE(db.ler(QStringLiteral("SELECT VIT_HRPRODUCAOINI FROM VENDAITEM WHERE VEN_CONTROLE = 7 AND VIT_NUMLANCTO = 3")).isNull())
        << "a held item gets no production start";
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1) << "the tickets go in the same run";

    // A second run has nothing unsent left.
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 7, true));
    EXPECT_EQ(linhas(7).size(), 3);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRPAUX")).asInteger(), 3) << "one reservation per group";
}

TEST_F(EnviarTRP, SemEnvioNoTerminalOuPorLancamentoSoTickets)
{
    gravarVenda(db, 8, {{1, Hamburguer, Cozinha}});
    rotear(db, 8, {{1, TrpCozinha}});
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 8, false)) << "a sale type that sends per launch";
    EXPECT_TRUE(linhas(8).isEmpty());
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);

    gravarVenda(db, 9, {{1, Hamburguer, Cozinha}});
    rotear(db, 9, {{1, TrpCozinha}});
    db.executar(QStringLiteral("UPDATE CADPDV SET PDV_ENVIARTRP = 'N' WHERE PDV_CODIGO = 1"));
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 9, true));
    EXPECT_TRUE(linhas(9).isEmpty()) << "this terminal may not send";
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VIT_IMPR FROM VENDAITEM WHERE VEN_CONTROLE = 9")).asString(), QStringLiteral("S"));
}

TEST_F(EnviarTRP, TerminaisExtrasPorCadeiaDeControleOuPorRoteamento)
{
    auto cozinha = displayRodando(TrpCozinha);
    // Control chain 1 -> 2 -> 1: the list stops at 2.
    db.executar(QStringLiteral("UPDATE CADTRP SET TRP_CODIGO_CONTROLE = 2 WHERE TRP_CODIGO = 1"));
    db.executar(QStringLiteral("UPDATE CADTRP SET TRP_CODIGO_CONTROLE = 1 WHERE TRP_CODIGO = 2"));
    db.executar(QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) VALUES (1, :P, 2, 3)"),
                {{"P", int(Hamburguer)}});
    configurar("CFG_TRPCTRLSIMPLIFICADO", "N");
    EXPECT_EQ(MontarListaTRP(md->core(), 1, Hamburguer), (QList<int>{1, 2}));
    gravarVenda(db, 10, {{1, Hamburguer, 0}});
    rotear(db, 10, {{1, TrpCozinha}});
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 10, true));
    const QList<LinhaTRP> l = linhas(10);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].TRP_CODIGO, 1);
    EXPECT_EQ(l[1].TRP_CODIGO, 2);
    EXPECT_NE(l[0].TRP_SEQ, l[1].TRP_SEQ) << "a plain item gets a new group on each display";
    EXPECT_EQ(l[1].TRP_SEQAUX, 1);

    // Any other value: the product's other routed displays.
    configurar("CFG_TRPCTRLSIMPLIFICADO", "S");
    EXPECT_EQ(MontarListaTRP(md->core(), 1, Hamburguer), (QList<int>{1, 3}));
}

TEST_F(EnviarTRP, DisplayParadoPassaItensASuaContingencia)
{
    db.executar(QStringLiteral("UPDATE CADTRP SET TRP_CODIGO_CONTINGENCIA = 3 WHERE TRP_CODIGO = 1"));
    db.executar(QStringLiteral("UPDATE CADTRP SET TRP_CODIGO_CONTINGENCIA = 1 WHERE TRP_CODIGO = 3"));
    auto reserva = displayRodando(TrpReserva);
    EXPECT_EQ(TerminalAtivoTRP(md->core(), TrpCozinha), TrpReserva);
    gravarVenda(db, 11, {{1, Hamburguer, 0}});
    rotear(db, 11, {{1, TrpCozinha}});
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 11, true));
    const QList<LinhaTRP> l = linhas(11);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].TRP_CODIGO, TrpReserva);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VIT_TRP FROM VENDAITEM WHERE VEN_CONTROLE = 11")).asInteger(), TrpReserva)
        << "the item keeps the display that took it";
    EXPECT_FALSE(QFile::exists(ArquivoMarcadorTRP(md->core(), TrpCozinha))) << "the probe leaves no marker behind";
    // The markers live in the data folder, which the terminals may write; the program folder is read-only.
    EXPECT_EQ(QFileInfo(ArquivoMarcadorTRP(md->core(), TrpCozinha)).absolutePath(), QDir(MDIdentity(md->core()).sPathDados).absolutePath());

    // Neither running: the chain 1 -> 3 -> 1 does not go round; the first one keeps it.
    reserva.reset();
    EXPECT_EQ(TerminalAtivoTRP(md->core(), TrpCozinha), TrpReserva);
    auto cozinha = displayRodando(TrpCozinha);
    EXPECT_EQ(TerminalAtivoTRP(md->core(), TrpCozinha), TrpCozinha);
}

// A pre-sale finished with its production sent at once reaches the displays with its tickets:
// no sale control yet, a counter order numbered by the pre-sale, never a take-away flag.
TEST_F(EnviarTRP, PreVendaFinalizadaChegaATelaDeProducao)
{
    configurar("CFG_BALVIAGEM", "S");
    auto cozinha = displayRodando(TrpCozinha);
    gravarPreVenda(db, 21,
                   {{1, Hamburguer, Cozinha, Currency(2), QStringLiteral("sem cebola")},
                    {2, Refrigerante, Bar},
                    {3, Sobremesa, Cozinha, Currency(1), {}, {}, QStringLiteral("S")}}, // cancelled
                   5);
    db.executar(QStringLiteral("UPDATE PREVENDA SET PRV_VIAGEM = 'S' WHERE PRV_CONTROLE = 21"));
    db.executar(QStringLiteral("UPDATE PREVENDAITEM SET PVI_TRP = 1 WHERE PRV_CONTROLE = 21 AND PVI_NUMLANCTO IN (1, 3)"));
    db.executar(QStringLiteral("INSERT INTO PREVENDAITEMOBS (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                               "VALUES (1, 21, 1, 5, 'BEM PASSADO')"));

    const ResultadoProducao r = ImprimirDeptoPreVenda(md->core(), 21);
    ASSERT_TRUE(r) << r.erro.toStdString();
    auto linhasPreVenda = [this] {
        QStringList l;
        const int n = int(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE CAI_DATA = :D"), {{"D", Dia}}).asInteger());
        for (int i = 1; i <= n; ++i)
            l << db.ler(QStringLiteral("SELECT TRP_CODIGO || '/' || VEN_CONTROLE || '/' || TRP_TIPOVENDA || '/' || TRP_CTRLVENDA || '/' || "
                                       "TRP_SENHA || '/' || COALESCE(TRP_VIAGEM, '<null>') || '/' || VIT_NUMLANCTO || '/' || "
                                       "TRIM(TRP_DESCRICAO) || '/' || TRP_SEQAUX FROM TRP WHERE CAI_DATA = :D AND TRP_SEQAUX = :S"),
                        {{"D", Dia}, {"S", i}})
                      .asString();
        return l;
    };
    EXPECT_EQ(linhasPreVenda(), (QStringList{QStringLiteral("1/0/1/21/5/<null>/1/X-BÚRGUER/1"),
                                             QStringLiteral("1/0/1/21/5/<null>/1/* sem cebola/2"),
                                             QStringLiteral("1/0/1/21/5/<null>/1/* BEM PASSADO/3")}));
    EXPECT_FALSE(db.ler(QStringLiteral("SELECT PVI_HRPRODUCAOINI FROM PREVENDAITEM WHERE PRV_CONTROLE = 21 AND PVI_NUMLANCTO = 1")).isNull());
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDAITEM WHERE PRV_CONTROLE = 21 AND COALESCE(PVI_IMPR, 'N') <> 'S' "
                                    "AND COALESCE(PVI_CANCELADO, 'N') <> 'S'")).asInteger(),
              0);

    // Sent once: a second run finds nothing left.
    ASSERT_TRUE(ImprimirDeptoPreVenda(md->core(), 21));
    EXPECT_EQ(linhasPreVenda().size(), 3);
}

// An outside display program keeps its marker in the program folder, which is only read here.
TEST_F(EnviarTRP, MarcadorNaPastaDoProgramaMostraODisplayRodando)
{
    db.executar(QStringLiteral("UPDATE CADTRP SET TRP_CODIGO_CONTINGENCIA = 3 WHERE TRP_CODIGO = 1"));
    const QString programa = db.dir() + QStringLiteral("/programa");
    ASSERT_TRUE(QDir().mkpath(programa));
    MDIdentity(md->core()).sPathExecApli = programa;
    const QString marcador = QDir(programa).filePath(QStringLiteral("ATIVO_TRPMENDRO.001"));
    {
        QFile f(marcador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(TerminalAtivoTRP(md->core(), TrpCozinha), TrpCozinha);
    EXPECT_TRUE(QFile::exists(marcador)) << "the program folder's marker is left alone";
    EXPECT_FALSE(QFile::exists(ArquivoMarcadorTRP(md->core(), TrpCozinha))) << "no probe was needed";

    // Another display's marker does not count; without its own, the kitchen goes to contingency.
    ASSERT_TRUE(QFile::rename(marcador, QDir(programa).filePath(QStringLiteral("ATIVO_TRPMENDRO.002"))));
    EXPECT_EQ(TerminalAtivoTRP(md->core(), TrpCozinha), TrpReserva);
}

TEST_F(EnviarTRP, NumerosDeGrupo)
{
    MDCounters(md->core()).GerarControle(1, QStringLiteral("TRP_SEQ"), 41, true);
    EXPECT_EQ(ObterProximoControleTRP(md->core()), 42);
    EXPECT_EQ(ObterProximoControleTRP(md->core()), 43);
    // A number another terminal reserved is skipped.
    db.executar(QStringLiteral("INSERT INTO TRPAUX (LOJ_CODIGO, TRP_SEQ) VALUES (1, 44)"));
    EXPECT_EQ(ObterProximoControleTRP(md->core()), 45);
    // The end of the range starts again from 1.
    MDCounters(md->core()).GerarControle(1, QStringLiteral("TRP_SEQ"), 31999, true);
    EXPECT_EQ(ObterProximoControleTRP(md->core()), 1);
    EXPECT_EQ(MDCounters(md->core()).ExibirControle(1, QStringLiteral("TRP_SEQ")), 1);
    // After the day closing (counter 0) the numbering goes on after the rows of the open day.
    db.executar(QStringLiteral("DELETE FROM TRPAUX"));
    db.executar(QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE) VALUES (1, 1, 300, 1, :D, 1)"),
                {{"D", Dia}});
    MDCounters(md->core()).GerarControle(1, QStringLiteral("TRP_SEQ"), 0, true);
    EXPECT_EQ(ObterProximoControleTRP(md->core()), 301);
    EXPECT_FALSE(ControleDisponivelTRP(md->core(), 300));
    EXPECT_TRUE(ControleDisponivelTRP(md->core(), 299));
}

TEST_F(EnviarTRP, AtualizacoesDeLinhasJaEnviadas)
{
    auto cozinha = displayRodando(TrpCozinha);
    auto expedicao = displayRodando(TrpExpedicao);
    gravarVenda(db, 12, {{3, Hamburguer, 0}, {4, Batata, 0}, {5, Sobremesa, 0}});
    rotear(db, 12, {{3, TrpCozinha}, {4, TrpCozinha}, {5, TrpExpedicao}});
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 12, true));
    ASSERT_EQ(linhas(12).size(), 3);

    // The customer's number known only at payment.
    ASSERT_TRUE(AtualizaSenhaTRP(md->core(), 12, 77, Dia));
    for (const LinhaTRP &l : linhas(12))
        EXPECT_EQ(l.TRP_SENHA, 77);

    // The displays finish: the item takes the latest time any display wrote.
    db.executar(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOFIM = '12:10:05', TRP_PEDIDOBAIXADO = 'S' WHERE VIT_NUMLANCTO = 3"));
    db.executar(QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                               "TRP_HRPRODUCAOFIM) VALUES (1, 2, 900, 1, :D, 12, 3, '12:12:30')"),
                {{"D", Dia}});
    const ResultadoTRP fim = VerificarAtualizarHoraFinalProducaoItem(md->core(), 12, Dia);
    ASSERT_TRUE(fim);
    EXPECT_EQ(fim.linhas, 1);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE VEN_CONTROLE = 12 AND VIT_NUMLANCTO = 3")).asDateTime(),
              QDateTime(Dia, QTime(12, 12, 30)));
    EXPECT_TRUE(db.ler(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE VEN_CONTROLE = 12 AND VIT_NUMLANCTO = 4")).isNull());

    // Cancelling launches 3 and 5 touches only their rows, and clears the display's marks.
    ASSERT_TRUE(CancelarItemTRP(md->core(), QStringLiteral("C"), Dia, 12, {3, 5}, false));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = 12 AND TRP_SITUACAO = 'C'")).asInteger(), 3);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE VEN_CONTROLE = 12 AND VIT_NUMLANCTO = 4")).asString(), QStringLiteral("A"));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = 12 AND (TRP_HRPRODUCAOFIM IS NOT NULL "
                                    "OR TRP_PEDIDOBAIXADO IS NOT NULL)"))
                  .asInteger(),
              0);
    // An empty list cancels the whole sale.
    ASSERT_TRUE(CancelarItemTRP(md->core(), QStringLiteral("C"), Dia, 12, {}, false));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE = 12 AND TRP_SITUACAO <> 'C'")).asInteger(), 0);
}

TEST(LinhasFimVenda, GruposEPosicoesDasLinhas)
{
    // A plain item, then two items of one combination on the same display: the combination is one
    // new group at positions 1 and 2. A composition's main item and its component likewise.
    auto item = [](int n, int pro, int comb, int comp, bool principal = false, const char *tipo = "") {
        ItemTRP i;
        i.numLancto = n;
        i.trp = 1;
        i.proCodigo = pro;
        i.combinado = comb;
        i.composto = comp;
        i.compostoPrincipal = principal;
        i.compostoTipo = QString::fromLatin1(tipo);
        i.qtde = Currency(1);
        i.descricao = QStringLiteral("P%1").arg(pro);
        return i;
    };
    const QList<ItemTRP> itens{item(1, 10, 0, 0), item(2, 11, 5, 0), item(3, 12, 5, 0), item(4, 13, 0, 7, true),
                               item(5, 14, 0, 7, false, "S")};
    int proximo = 0;
    QList<LinhaTRP> l;
    ASSERT_TRUE(MontarLinhasFimVenda(itens, VendaTRP{}, 1, 1, QTime(10, 0), [](int p, int) { return QList<int>{p}; },
                                     [&proximo] { return ++proximo; }, l));
    QStringList r;
    for (const LinhaTRP &x : l)
        r << QStringLiteral("%1/%2 %3").arg(x.TRP_SEQ).arg(x.TRP_SEQAUX).arg(x.TRP_DESCRICAO);
    EXPECT_EQ(r, (QStringList{QStringLiteral("1/1 P10"), QStringLiteral("2/1 P11"), QStringLiteral("2/2 P12"), QStringLiteral("3/1 P13"),
                              QStringLiteral("3/2 SEM P14")}));
    EXPECT_TRUE(l[1].TRP_COMBINADO);
    EXPECT_TRUE(l[4].TRP_COMPOSTO);

    // No group number to be had: nothing is sent.
    EXPECT_FALSE(MontarLinhasFimVenda(itens, VendaTRP{}, 1, 1, QTime(10, 0), [](int p, int) { return QList<int>{p}; }, [] { return -1; }, l));
    EXPECT_TRUE(l.isEmpty());
}

TEST(LinhasFimVenda, TextoDaLinha)
{
    struct Caso
    {
        const char *descricao;
        int composto, operacao;
        const char *tipo, *textoOperacao;
        int qtde;
        const char *esperado;
    };
    const Caso casos[] = {
        {"X-BURGUER", 0, 0, "", "", 1, "X-BURGUER"},
        {"CEBOLA", 3, -1, "S", "", 1, "SEM CEBOLA"},
        {"BACON", 3, -1, "e", "", 1, "EXTRA BACON"},
        {"BACON", 3, 2, "A", "ADD", 3, "ADD 3 BACON"},
        {"BACON", 3, 2, "A", "ADD", 1, "ADD  BACON"},
        {"QUEIJO MUITO ESPECIAL DE MINAS GERAIS CURADO", 3, -1, "E", "", 1, "EXTRA QUEIJO MUITO ESPECIAL DE MINAS GER"},
    };
    for (const Caso &c : casos) {
        ItemTRP i;
        i.descricao = QString::fromLatin1(c.descricao);
        i.composto = c.composto;
        i.COP_CODIGO = c.operacao;
        i.compostoTipo = QString::fromLatin1(c.tipo);
        i.operacao = QString::fromLatin1(c.textoOperacao);
        i.qtde = Currency(c.qtde);
        EXPECT_EQ(TextoLinhaTRP(i, false), QString::fromLatin1(c.esperado)) << c.descricao;
    }
    ItemTRP nivel;
    nivel.descricao = QStringLiteral("PIZZA");
    nivel.nivelDescricao = QStringLiteral("GRANDE");
    EXPECT_EQ(TextoLinhaTRP(nivel, true), QStringLiteral("PIZZA/GRANDE"));
}

TEST(LinhasPorLancto, SoOsItensDoLancamento)
{
    // 1 plain; 2 a composition's main item and 3 its component; 4 a plain item with a typed
    // observation and 5 the item of its guided-sale step; 6 another launch after them.
    auto item = [](int n, int comp, int principal, bool compPrincipal = false, const char *obs = "") {
        ItemTRP i;
        i.numLancto = n;
        i.trp = 1;
        i.proCodigo = 10 + n;
        i.composto = comp;
        i.compostoPrincipal = compPrincipal;
        i.compostoTipo = comp > 0 && !compPrincipal ? QStringLiteral("S") : QString();
        i.numLanctoPrincipal = principal;
        i.observacao = QString::fromLatin1(obs);
        i.qtde = Currency(1);
        i.descricao = QStringLiteral("P%1").arg(n);
        i.nivelDescricao = n == 6 ? QStringLiteral("DUPLO") : QString();
        return i;
    };
    const QList<ItemTRP> itens{item(1, 0, 0), item(2, 7, 0, true), item(3, 7, 2), item(4, 0, 0, false, "sem sal"), item(5, 0, 4),
                               item(6, 0, 0)};
    struct Caso
    {
        int lancto;
        QStringList esperado;
    } casos[] = {
        {1, {QStringLiteral("1/1 P1")}},
        {2, {QStringLiteral("1/1 P2"), QStringLiteral("1/2 SEM P3")}},
        {4, {QStringLiteral("1/1 P4"), QStringLiteral("1/2 * sem sal"), QStringLiteral("2/1 P5")}},
        {6, {QStringLiteral("1/1 P6/DUPLO")}},
        {9, {}},
    };
    for (const Caso &c : casos) {
        int proximo = 0;
        QList<LinhaTRP> l;
        ASSERT_TRUE(MontarLinhasPorLancto(itens, c.lancto, VendaTRP{}, 1, 1, QTime(10, 0), [](int p, int) { return QList<int>{p}; },
                                          [&proximo] { return ++proximo; }, l));
        // Group numbers renumbered from 1 in order of appearance, so cases read alike.
        QMap<int, int> grupos;
        QStringList r;
        for (const LinhaTRP &x : l) {
            if (!grupos.contains(x.TRP_SEQ))
                grupos.insert(x.TRP_SEQ, int(grupos.size()) + 1);
            r << QStringLiteral("%1/%2 %3").arg(grupos.value(x.TRP_SEQ)).arg(x.TRP_SEQAUX).arg(x.TRP_DESCRICAO);
        }
        EXPECT_EQ(r, c.esperado) << "launch " << c.lancto;
    }
}

// The counter's items sent as each is launched, from the open sale: once per launch whatever
// calls it again, and the closing sends only the launches that have no rows.
TEST_F(EnviarTRP, PorLancamentoUmaVezEOFechamentoCompletaOQueFaltou)
{
    configurar("CFG_BALTRPPORLANCTO", "S");
    gravarVenda(db, 31, {{1, Hamburguer, Cozinha}, {2, Batata, Cozinha, Currency(1), QStringLiteral("sem sal")}, {3, Sobremesa, 0}});
    rotear(db, 31, {{1, TrpCozinha}, {2, TrpCozinha}, {3, TrpCozinha}});
    MDVenda(md->core()).AbrirVenda(Dia, 31);
    const QDateTime inicio(Dia, QTime(10, 20, 5));

    ResultadoTRP r = Producao::EnviarTRPporLancto(md->core(), 1, inicio);
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 1);
    r = Producao::EnviarTRPporLancto(md->core(), 2, inicio);
    ASSERT_TRUE(r) << r.erro.toStdString();
    QList<LinhaTRP> l = linhas(31);
    ASSERT_EQ(l.size(), 3) << resumo(l).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l[0].TRP_DESCRICAO, QStringLiteral("X-BÚRGUER"));
    EXPECT_EQ(l[0].TRP_CTRLVENDA, 4731);
    EXPECT_EQ(l[0].TRP_HRPRODUCAOINI, QTime(10, 20, 5));
    EXPECT_EQ(l[2].TRP_DESCRICAO, QStringLiteral("* sem sal"));
    EXPECT_EQ(l[2].TRP_SEQ, l[1].TRP_SEQ) << "a typed observation stays in its item's group";
    EXPECT_EQ(l[2].TRP_SEQAUX, 2);
    // The sale in memory has the production start of the items sent.
    ASSERT_TRUE(MDVenda(md->core()).cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {1}));
    EXPECT_EQ(MDVenda(md->core()).cdsVendaItem.FieldByName(QStringLiteral("VIT_HRPRODUCAOINI")).asDateTime(), inicio);

    // Called again (a retry): nothing more.
    r = Producao::EnviarTRPporLancto(md->core(), 1, inicio);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(linhas(31).size(), 3);

    // Launch 3 never sent (the terminal fell before its rows): the closing sends it, and only it.
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 31, false));
    l = linhas(31);
    ASSERT_EQ(l.size(), 4) << resumo(l).join(QLatin1Char('\n')).toStdString();
    int doTres = 0;
    for (const LinhaTRP &x : l)
        doTres += x.VIT_NUMLANCTO == 3 ? 1 : 0;
    EXPECT_EQ(doTres, 1);

    // A terminal that may not send sends nothing per launch either.
    db.executar(QStringLiteral("UPDATE CADPDV SET PDV_ENVIARTRP = 'N' WHERE PDV_CODIGO = 1"));
    gravarVenda(db, 32, {{1, Hamburguer, Cozinha}});
    rotear(db, 32, {{1, TrpCozinha}});
    MDVenda(md->core()).AbrirVenda(Dia, 32);
    r = Producao::EnviarTRPporLancto(md->core(), 1, inicio);
    ASSERT_TRUE(r);
    EXPECT_TRUE(linhas(32).isEmpty());
}

// The sale a sale mode names: its rows carry the values given (a table's control and number),
// never those of another sale the record set holds; and rows an item of that number left without
// ever being stored (a table visit dropped after its launch was sent) do not keep the item that
// took the number off the displays, at its launch or at the closing.
TEST_F(EnviarTRP, PorLancamentoDaVendaNomeadaSoComElaCarregada)
{
    configurar("CFG_MESTRPPORLANCTO", "S");
    gravarVenda(db, 33, {{1, Hamburguer, Cozinha}, {2, Batata, Cozinha}});
    rotear(db, 33, {{1, TrpCozinha}, {2, TrpCozinha}});
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = 3 WHERE VEN_CONTROLE = 33"));
    const QDateTime inicio(Dia, QTime(11, 0));
    const VendaTRP mesa{.CAI_DATA = Dia, .VEN_CONTROLE = 33, .TRP_TIPOVENDA = 3, .TRP_CTRLVENDA = 12, .TRP_CTRLVENDA2 = 8};

    // Another sale in the record set: nothing is sent, and the result says why.
    gravarVenda(db, 34, {{1, Sobremesa, Cozinha}});
    rotear(db, 34, {{1, TrpCozinha}});
    MDVenda(md->core()).AbrirVenda(Dia, 34);
    ResultadoTRP r = Producao::EnviarTRPporLancto(md->core(), mesa, 1, inicio);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("33"))) << r.erro.toStdString();
    EXPECT_TRUE(linhas(33).isEmpty());
    EXPECT_TRUE(linhas(34).isEmpty());

    // Launch 2 left rows of another product (its item was dropped): the fries still go, once.
    db.executar(QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, TRP_TIPOVENDA, "
                               "TRP_CTRLVENDA, TRP_CODPRODUTO, TRP_DESCRICAO, TRP_QTDE, TRP_SITUACAO, PDV_CODIGO, VIT_NUMLANCTO) "
                               "VALUES (1, 1, 900, 1, :D, 33, 3, 12, :P, 'PUDIM', 1, 'A', 1, 2)"),
                {{"D", Dia}, {"P", int(Sobremesa)}});
    MDVenda(md->core()).AbrirVenda(Dia, 33);
    for (int vez = 0; vez < 2; ++vez) {
        r = Producao::EnviarTRPporLancto(md->core(), mesa, 2, inicio);
        ASSERT_TRUE(r) << r.erro.toStdString();
        EXPECT_EQ(r.linhas, vez == 0 ? 1 : 0);
    }
    const QList<LinhaTRP> l = linhas(33);
    QStringList r2;
    for (const LinhaTRP &x : l)
        r2 << QStringLiteral("%1:%2:%3:%4:%5").arg(x.VIT_NUMLANCTO).arg(x.TRP_DESCRICAO).arg(x.TRP_TIPOVENDA).arg(x.TRP_CTRLVENDA).arg(x.TRP_CTRLVENDA2);
    r2.sort();
    EXPECT_EQ(r2, QStringList({QStringLiteral("2:BATATA FRITA:3:12:8"), QStringLiteral("2:PUDIM:3:12:0")}));

    // The closing sends the burger, which has no row of its own yet, and not the fries again.
    ASSERT_TRUE(ImprimirDeptoVenda(md->core(), Dia, 33, false));
    int batatas = 0, hamburgueres = 0;
    for (const LinhaTRP &x : linhas(33)) {
        batatas += x.TRP_DESCRICAO == QLatin1String("BATATA FRITA") ? 1 : 0;
        hamburgueres += x.VIT_NUMLANCTO == 1 ? 1 : 0;
    }
    EXPECT_EQ(batatas, 1);
    EXPECT_EQ(hamburgueres, 1);
}

// A self-service pre-sale terminal sends each launch from its open pre-sale: no sale control and
// sale type 0, numbered by the pre-sale, the production start on the pre-sale's item; a repeated
// call and the pre-sale's end send none of it again, and the end sends the launch that had no rows.
TEST_F(EnviarTRP, PorLancamentoDaPreVendaEOFimNaoRepete)
{
    gravarPreVenda(db, 22, {{1, Hamburguer, Cozinha, Currency(1), QStringLiteral("sem cebola")}, {2, Refrigerante, Bar}}, 7);
    db.executar(QStringLiteral("UPDATE PREVENDAITEM SET PVI_TRP = 1 WHERE PRV_CONTROLE = 22"));
    const SqlParams chave{{"LOJ", 1}, {"PRV", 22}};
    ClientDataSet pv, itens, obs;
    ASSERT_TRUE(pv.Abrir(MDDatabase(md->core()), QStringLiteral("SELECT * FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV"),
                         TMDDatabase::ibtPrincipal, chave));
    ASSERT_TRUE(itens.Abrir(MDDatabase(md->core()),
                            QStringLiteral("SELECT I.*, C.PRO_DESCRICAO, C.PRO_UNIDADE FROM PREVENDAITEM I LEFT JOIN CADPRODUTO C "
                                           "ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.PRO_CODIGO = I.PRO_CODIGO "
                                           "WHERE I.LOJ_CODIGO = :LOJ AND I.PRV_CONTROLE = :PRV"),
                            TMDDatabase::ibtPrincipal, chave));
    ASSERT_TRUE(obs.Abrir(MDDatabase(md->core()), QStringLiteral("SELECT * FROM PREVENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV"),
                          TMDDatabase::ibtPrincipal, chave));
    const QDateTime inicio(Dia, QTime(9, 15, 30));
    auto linhasPreVenda = [this] {
        QStringList l;
        DataSetPtr ds;
        EXPECT_EQ(MDDatabase(md->core()).Consultar(QStringLiteral("SELECT VIT_NUMLANCTO || '/' || VEN_CONTROLE || '/' || TRP_TIPOVENDA || '/' || "
                                                          "TRP_CTRLVENDA || '/' || TRP_SENHA || '/' || TRIM(TRP_DESCRICAO) || '/' || "
                                                          "TRP_SEQAUX || '/' || COALESCE(CAST(TRP_HRPRODUCAOINI AS VARCHAR(20)), '<null>') AS L "
                                                          "FROM TRP WHERE CAI_DATA = :D ORDER BY VIT_NUMLANCTO, TRP_SEQAUX"),
                                           ds, TMDDatabase::ibtAuxiliar, {{"D", Dia}}),
                  TMDDatabase::rsOk);
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->FieldByName(QStringLiteral("L")).asString();
        return l;
    };

    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoTRP r = EnviarTRPporLanctoPreVenda(md->core(), pv, itens, obs, 1, inicio);
        ASSERT_TRUE(r) << r.erro.toStdString();
        EXPECT_EQ(r.linhas, vez == 0 ? 2 : 0) << "call " << vez;
    }
    EXPECT_EQ(linhasPreVenda(), (QStringList{QStringLiteral("1/0/0/22/7/X-BÚRGUER/1/09:15:30.0000"),
                                             QStringLiteral("1/0/0/22/7/* sem cebola/2/09:15:30.0000")}));
    ASSERT_TRUE(itens.Locate(QStringLiteral("PVI_NUMLANCTO"), {1}));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("PVI_HRPRODUCAOINI")).asDateTime().time(), QTime(9, 15, 30));

    // The pre-sale's end: only the launch that was never sent.
    const ResultadoProducao fim = ImprimirDeptoPreVenda(md->core(), 22);
    ASSERT_TRUE(fim) << fim.erro.toStdString();
    const QStringList l = linhasPreVenda();
    ASSERT_EQ(l.size(), 3) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("2/0/1/22/7/"))) << l[2].toStdString();
}
