// A tab card's cancellation while its fiscal coupon is still open, killed at each of its steps,
// across processes: a child opens the cash register on a data folder with the fiscal printer
// simulator, another launches two items on a card (each registered on the coupon the first one
// opened) and cancels the card, dying at the chosen step, and a fresh process starts as the
// program does. Cancelling an open coupon prints no document of its own, so the printer's COO is
// the one the journal holds whether or not the printer got to it: the database must end with the
// card's sale cancelled and the printer with that coupon cancelled once.
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const char *const kFaseCancCartao = "MENDRO_QUEDA_CANC_CARTAO";       // preparar | cancelar | recuperar
const char *const kDadosCancCartao = "MENDRO_QUEDA_CANC_CARTAO_DADOS";
const char *const kPontoCancCartao = "MENDRO_QUEDA_CANC_CARTAO_PONTO";

using namespace QuedaProcesso;

class FilhoQuedaCancelamentoCartao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCancCartao);
        const QString dados = qEnvironmentVariable(kDadosCancCartao);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendCartFisc = true;
        TmdCartao::Ganchos::instancia().ImprimirDepto = [] {}; // the department tickets are not this test's
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));

        if (fase == QLatin1String("preparar")) {
            // The cancellation asks for a supervisor, whose name the journal carries.
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                    "VALUES (1, 'CFG_CARAUTCANCCART', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                     0, 1, {}),
                      TMDDatabase::rsOk);
            md.ConfirmarTransacao(1);
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("cancelar")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdCartao &cartao = TmdCartao::criar();
            cartao.InicializarVenda(QStringLiteral("D"));
            cartao.bSistemaECF = true;
            TmdCartao::VendaCartaoConsultada v;
            ASSERT_TRUE(cartao.ConsVendaCartao(v, 1, {}, true, true)) << prompter.textos().join('|').toStdString();
            cartao.rCAR_CODIGO = 1;
            for (const char *codigo : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
                ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            }
            prompter.responder(true, QStringLiteral("Deseja cancelar a venda do cartão 1?"));
            morrerEm(qEnvironmentVariable(kPontoCancCartao));
            ASSERT_TRUE(cartao.CancelarCartao(QStringLiteral("D"), QStringLiteral("GERENTE"))) << prompter.textos().join('|').toStdString();
            TmdCartao::liberar();
        } else if (fase == QLatin1String("lancar")) {
            // The card taken up as the screen does: its open sale reloaded, or a new one (with its
            // coupon) at the first item; two items launched.
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdCartao &cartao = TmdCartao::criar();
            cartao.InicializarVenda(QStringLiteral("D"));
            cartao.bSistemaECF = true;
            TmdCartao::VendaCartaoConsultada v;
            ASSERT_TRUE(cartao.ConsVendaCartao(v, 1, {}, true, true)) << prompter.textos().join('|').toStdString();
            cartao.rCAR_CODIGO = 1;
            if (v.VEN_CONTROLE > 0) {
                ASSERT_TRUE(cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE));
            }
            morrerEm(qEnvironmentVariable(kPontoCancCartao));
            for (const char *codigo : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
                ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            }
            TmdCartao::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            ASSERT_NO_FATAL_FAILURE(iniciarComoPrograma(md));
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoCancCartao =
    registrarFilho<FilhoQuedaCancelamentoCartao>(kFaseCancCartao, "FilhoQuedaCancelamentoCartao", __FILE__, __LINE__);

struct PastaCancCartao : PastaFilho
{
    PastaCancCartao() : PastaFilho("FilhoQuedaCancelamentoCartao", kFaseCancCartao, kDadosCancCartao, kPontoCancCartao) {}
    QString situacao() const { return db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(); }
    qint64 contar(const char *sql) const { return db.ler(QString::fromLatin1(sql)).asInteger(); }
    int cancelamentosNaBobina() const { return int(bobina(dados).count(QStringLiteral("CUPOM FISCAL CANCELADO"))); }
};

struct CasoCancCartao
{
    const char *ponto;
    bool cancelado; // the printer cancelled the coupon before the crash
};

const CasoCancCartao kCasosCancCartao[] = {
    {"cartao.cancelamento.intencao", false},   // journalled, printer not driven
    {"cartao.cancelamento.cupom", true},       // the coupon cancelled, nothing stored
    {"cartao.cancelamento.antesgravar", true}, // the sale cancelled in memory, not stored
};

TEST(QuedaCancelamentoCartao, ACardCancelledWithItsCouponOpenEndsCancelledInTheDatabaseAndOnThePrinterOnce)
{
    for (const CasoCancCartao &c : kCasosCancCartao) {
        SCOPED_TRACE(c.ponto);
        PastaCancCartao pasta;
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();

        const Resultado queda = pasta.filho(QStringLiteral("cancelar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the cancellation's intent is journalled before the printer is driven";
        const int coo = estadoImpressora(pasta.dados).value(QStringLiteral("coo")).toInt();
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_COO FROM VENDA")).asString().trimmed().toInt(), coo)
            << "the card's coupon is the printer's current document";
        EXPECT_EQ(pasta.cancelamentosNaBobina(), c.cancelado ? 1 : 0) << bobina(pasta.dados).toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt() != 0, !c.cancelado);
        EXPECT_EQ(pasta.situacao(), QStringLiteral("A"));

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(pasta.situacao(), QStringLiteral("C"));
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'N'"), 0);
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM CANCVENDAITEM WHERE CCI_USUGERENTE = 'GERENTE'"), 2)
            << "the items are cancelled by the journal's supervisor";
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM CARTAOABERTO"), 0) << "the card is free again";
        EXPECT_EQ(pasta.cancelamentosNaBobina(), 1) << "the coupon is cancelled once: " << bobina(pasta.dados).toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0);
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("coo")).toInt(), coo) << "no document printed besides";

        // A second start finds nothing to do.
        const QString rolo = bobina(pasta.dados);
        const Resultado outra = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(bobina(pasta.dados), rolo);
        EXPECT_EQ(pasta.situacao(), QStringLiteral("C"));
    }
}

// Killed between the printer opening the card's coupon and the card's first item: whatever the
// printer and the database kept, after the next start they agree and the card takes its items as
// on any visit, on one coupon.
struct CasoAberturaCartao
{
    const char *ponto;
    bool cancelado; // the coupon the printer opened belongs to no stored sale: the start cancels it
};

const CasoAberturaCartao kCasosAberturaCartao[] = {
    {"cartao.cupom.intencao", false}, // journalled, the printer not driven
    {"cartao.cupom.aberto", true},    // the coupon open, the card's sale not stored
    {"cartao.venda.gravada", false},  // the sale stored with the coupon, the opening's journal not cleared
    {"cartao.item.intencao", false},  // the first item journalled, the printer not told
};

TEST(QuedaCancelamentoCartao, ACardCutBetweenItsCouponAndItsFirstItemTakesItsItemsOnOneCouponAfterTheStart)
{
    for (const CasoAberturaCartao &c : kCasosAberturaCartao) {
        SCOPED_TRACE(c.ponto);
        PastaCancCartao pasta;
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const int cooAntes = estadoImpressora(pasta.dados).value(QStringLiteral("coo")).toInt();

        const Resultado queda = pasta.filho(QStringLiteral("lancar"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the step is journalled before the printer is driven";

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(pasta.cancelamentosNaBobina(), c.cancelado ? 1 : 0) << bobina(pasta.dados).toStdString();
        // The printer and the card agree: an open sale has its coupon open on the printer.
        const bool aberta = pasta.contar("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'A'") > 0;
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt() != 0, aberta);
        if (aberta) {
            EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_CF FROM VENDA WHERE VEN_SITUACAO = 'A'")).asString(), QStringLiteral("S"));
        }

        // The operator takes the card up again: it is not "open on another terminal", and its
        // items go on the coupon.
        const Resultado lanc = pasta.filho(QStringLiteral("lancar"));
        ASSERT_EQ(lanc.codigo, 0) << lanc.saida.toStdString() << bobina(pasta.dados).toStdString();
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'A'"), 1);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_CF FROM VENDA WHERE VEN_SITUACAO = 'A'")).asString(), QStringLiteral("S"));
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'N' AND VIT_CF = 'S'"), 2);
        EXPECT_EQ(pasta.contar("SELECT COUNT(*) FROM CARTAOABERTO"), 1);
        const QJsonObject e = estadoImpressora(pasta.dados);
        EXPECT_NE(e.value(QStringLiteral("aberto")).toInt(), 0) << "the card keeps its coupon open";
        const QJsonObject cupom = e.value(QStringLiteral("cupom")).toObject();
        EXPECT_EQ(cupom.value(QStringLiteral("itens")).toArray().size(), 2) << "both items on the coupon, once";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_COO FROM VENDA WHERE VEN_SITUACAO = 'A'")).asString().trimmed().toInt(),
                  cupom.value(QStringLiteral("coo")).toInt());
        EXPECT_EQ(cupom.value(QStringLiteral("coo")).toInt(), cooAntes + (c.cancelado ? 2 : 1)) << "one coupon for the card";
        EXPECT_EQ(pasta.cancelamentosNaBobina(), c.cancelado ? 1 : 0);
    }
}

} // namespace
