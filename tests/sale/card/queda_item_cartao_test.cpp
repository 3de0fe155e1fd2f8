// A tab card that keeps its coupon open while items are launched, killed after the printer took an
// item and before its row was stored, across processes: a child opens the cash register on a data
// folder with the fiscal printer simulator, another launches on the card and dies there, and a
// fresh process starts as the program does. The item the start stores from the journal must leave
// the card as a launch does: its gross the coupon's total (which the card's closing pays), its rows
// on the production display of a store that sends each launch there; the card then takes more
// items and reopens owing the printer what the coupon holds.
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const char *const kFaseItemCartao = "MENDRO_QUEDA_ITEM_CARTAO"; // preparar | lancar | recuperar | reabrir
const char *const kDadosItemCartao = "MENDRO_QUEDA_ITEM_CARTAO_DADOS";
const char *const kPontoItemCartao = "MENDRO_QUEDA_ITEM_CARTAO_PONTO";

using namespace QuedaProcesso;

// The card as its screen takes it up: its open sale reloaded, or none yet (a new one at the first item).
bool tomarCartao(TmdCartao &cartao, ScriptedPrompter &prompter)
{
    cartao.InicializarVenda(QStringLiteral("D"));
    cartao.bSistemaECF = true;
    TmdCartao::VendaCartaoConsultada v;
    if (!cartao.ConsVendaCartao(v, 1, {}, true, true)) {
        ADD_FAILURE() << prompter.textos().join('|').toStdString();
        return false;
    }
    cartao.rCAR_CODIGO = 1;
    return v.VEN_CONTROLE <= 0 || cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE);
}

class FilhoQuedaItemCartao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseItemCartao);
        const QString dados = qEnvironmentVariable(kDadosItemCartao);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendCartFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));

        if (fase == QLatin1String("preparar")) {
            // The kitchen's display takes the cheese bread, and each card launch goes there at once.
            QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/1420_producao_telas.sql"));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
            QStringList comandos = Schema::dividirComandos(QString::fromUtf8(demo.readAll()));
            comandos << QStringLiteral("UPDATE OR INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                       "VALUES (1, 1, 1, 3) MATCHING (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA)")
                     << QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                       "(1, 'CFG_CARTRPPORLANCTO', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
            for (const QString &cmd : comandos)
                ASSERT_EQ(md.ExecutarSQL(cmd, 0, 1, {}), TMDDatabase::rsOk) << cmd.toStdString();
            md.ConfirmarTransacao(1);
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("lancar")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            Shell::registrarGanchos(); // the card's launches reach the production display as the program wires them
            TmdCartao::Ganchos::instancia().ImprimirDepto = [] {}; // the department tickets are not this test's
            TmdCartao &cartao = TmdCartao::criar();
            ASSERT_TRUE(tomarCartao(cartao, prompter));
            morrerEm(qEnvironmentVariable(kPontoItemCartao));
            for (const char *codigo : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
                ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            }
            TmdCartao::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            Shell::registrarGanchos(); // as the package's start does before the recovery
            ASSERT_NO_FATAL_FAILURE(iniciarComoPrograma(md));
        } else if (fase == QLatin1String("reabrir")) {
            // What the card's closing would offer the printer: the gross the card reopens with.
            TmdCartao &cartao = TmdCartao::criar();
            ASSERT_TRUE(tomarCartao(cartao, prompter));
            QFile f(dados + QStringLiteral("/bruto.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(cartao.vTotBruto.toString().toUtf8());
            cartao.SairCartao();
            TmdCartao::liberar();
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoItemCartao =
    registrarFilho<FilhoQuedaItemCartao>(kFaseItemCartao, "FilhoQuedaItemCartao", __FILE__, __LINE__);

struct PastaItemCartao : PastaFilho
{
    PastaItemCartao() : PastaFilho("FilhoQuedaItemCartao", kFaseItemCartao, kDadosItemCartao, kPontoItemCartao) {}
    Currency moeda(const char *sql) const { return db.ler(QString::fromLatin1(sql)).asCurrency(); }
    qint64 contar(const char *sql) const { return db.ler(QString::fromLatin1(sql)).asInteger(); }
    // The total of the coupon open on the printer: its items not cancelled.
    Currency cupom() const
    {
        qint64 centavos = 0;
        for (const QJsonValue &i : estadoImpressora(dados).value(QStringLiteral("cupom")).toObject().value(QStringLiteral("itens")).toArray())
            if (!i.toObject().value(QStringLiteral("cancelado")).toBool())
                centavos += i.toObject().value(QStringLiteral("bruto")).toVariant().toLongLong();
        return Currency::fromString(QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')));
    }
    Currency brutoReaberto() const
    {
        QFile f(dados + QStringLiteral("/bruto.txt"));
        return f.open(QIODevice::ReadOnly) ? Currency::fromString(QString::fromUtf8(f.readAll())) : Currency(-1);
    }
};

TEST(QuedaItemCartao, AnItemTheStartStoresFromTheJournalLeavesTheCardAsALaunchDoes)
{
    // The first item on the coupon, its row not stored (the card's sale holds no item yet); then
    // the second one, after the first was stored whole.
    for (const char *ponto : {"cartao.item.impresso", "cartao.item.impresso#2"}) {
        SCOPED_TRACE(ponto);
        PastaItemCartao pasta;
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();

        const Resultado queda = pasta.filho(QStringLiteral("lancar"), QString::fromLatin1(ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the item's intent is journalled before the printer is driven";
        const qint64 linhas = pasta.contar("SELECT COUNT(*) FROM VENDAITEM");

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM VENDAITEM"), linhas + 1) << "the item the printer took is stored";
        EXPECT_EQ(pasta.moeda("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_SITUACAO = 'A'"), pasta.cupom()) << "the gross is the coupon's";
        EXPECT_EQ(pasta.moeda("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_SITUACAO = 'A'"), pasta.cupom());
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM VENDAITEM I WHERE I.PRO_CODIGO = 1 AND NOT EXISTS (SELECT 1 FROM TRP T "
                               "WHERE T.VEN_CONTROLE = I.VEN_CONTROLE AND T.VIT_NUMLANCTO = I.VIT_NUMLANCTO)"),
                  0)
            << "every cheese bread on the kitchen's display, the recovered one too";
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM (SELECT VIT_NUMLANCTO FROM TRP WHERE TRP_CODPRODUTO = 1 GROUP BY VIT_NUMLANCTO "
                               "HAVING COUNT(*) > 1)"),
                  0)
            << "each once";

        // The card goes on: two more items, and it reopens owing the coupon's total.
        const Resultado lanc = pasta.filho(QStringLiteral("lancar"));
        ASSERT_EQ(lanc.codigo, 0) << lanc.saida.toStdString() << bobina(pasta.dados).toStdString();
        EXPECT_EQ(pasta.moeda("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_SITUACAO = 'A'"), pasta.cupom());
        const Resultado reab = pasta.filho(QStringLiteral("reabrir"));
        ASSERT_EQ(reab.codigo, 0) << reab.saida.toStdString();
        EXPECT_EQ(pasta.brutoReaberto(), pasta.cupom()) << "the closing pays what the coupon holds";

        // A card stored with its gross behind its items (as a start before this one left it)
        // reopens owing the coupon's total all the same.
        pasta.db.executar("UPDATE VENDA SET VEN_VLRBRUTO = 0, VEN_VLRTOTAL = 0 WHERE VEN_SITUACAO = 'A'");
        const Resultado atrasado = pasta.filho(QStringLiteral("reabrir"));
        ASSERT_EQ(atrasado.codigo, 0) << atrasado.saida.toStdString();
        EXPECT_EQ(pasta.brutoReaberto(), pasta.cupom()) << "never the gross stored behind the coupon";
    }
}

} // namespace
