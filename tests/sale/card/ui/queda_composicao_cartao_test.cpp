// A composition launched on a tab card whose coupon is open, killed between its items, across
// processes: a child opens the cash register on a data folder with the fiscal printer simulator,
// another composes the natural sandwich with extra cheese on a new card (its sale and coupon opened
// by the composition's first item) and dies at the chosen step of the second item, and a fresh
// process starts as the program does. The card's rows on the coupon must then be the coupon's
// items, under the same numbers, and nothing be left to recover.
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/ComposicaoCartao.h"
#include "sale/model/TMD.h"
#include "support/Apoio.h"
#include "support/Modal.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char *const kFaseCompCartao = "MENDRO_QUEDA_COMP_CARTAO";       // preparar | compor | recuperar
const char *const kDadosCompCartao = "MENDRO_QUEDA_COMP_CARTAO_DADOS";
const char *const kPontoCompCartao = "MENDRO_QUEDA_COMP_CARTAO_PONTO"; // step, "#", its occurrence

using namespace QuedaProcesso;

// Dies at the given occurrence of the step ("composicao.item.intencao#2").
void morrerNaOcorrencia(const QString &ponto)
{
    const QString nome = ponto.section(QLatin1Char('#'), 0, 0);
    const int vez = ponto.section(QLatin1Char('#'), 1, 1).toInt();
    PontoQueda::Instalar([nome, vez, vezes = 0](const char *passo) mutable {
        if (nome == QLatin1String(passo) && ++vezes == vez)
            ::kill(::getpid(), SIGKILL);
    });
}

class FilhoQuedaComposicaoCartao : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCompCartao);
        const QString dados = qEnvironmentVariable(kDadosCompCartao);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendCartFisc = true;
        TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));

        if (fase == QLatin1String("preparar")) {
            QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/1310_composicao.sql"));
            ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
            for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
                ASSERT_EQ(md.ExecutarSQL(cmd, 0, 1, {}), TMDDatabase::rsOk) << cmd.toStdString();
            // The store prints the tax burden on its coupons: the sandwiches carry theirs.
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 10 WHERE PRO_CODIGO BETWEEN 1311 AND 1318"),
                                     0, 1, {}),
                      TMDDatabase::rsOk);
            md.ConfirmarTransacao(1);
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("compor")) {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdCartao &cartao = TmdCartao::criar();
            cartao.InicializarVenda(QStringLiteral("D"));
            cartao.bSistemaECF = true;
            TmdCartao::VendaCartaoConsultada v;
            ASSERT_TRUE(cartao.ConsVendaCartao(v, 1, {}, true, true)) << prompter.textos().join('|').toStdString();
            cartao.rCAR_CODIGO = 1;
            cartao.bModoLancto = true;
            aoAbrirModal(QStringLiteral("frmComporProduto"), [](QWidget *w) {
                auto campo = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
                campo("edNumLancto")->setFocus();
                tecla(campo("edNumLancto"), Qt::Key_Return);
                tecla(w, Qt::Key_Return); // the operation: "Adicionar"
                digitar(campo("edProduto"), QStringLiteral("1314"));
                tecla(campo("edProduto"), Qt::Key_Return);
                tecla(w, Qt::Key_F5);
            });
            morrerNaOcorrencia(qEnvironmentVariable(kPontoCompCartao));
            QStringList linhas;
            Currency q(1);
            (void)ComposicaoCartao::Compor(cartao, {.memCupom = &linhas}, QStringLiteral("D"), q, 1312);
            ADD_FAILURE() << "the step was not reached: " << prompter.textos().join('|').toStdString();
        } else if (fase == QLatin1String("recuperar")) {
            ASSERT_NO_FATAL_FAILURE(iniciarComoPrograma(md));
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoCompCartao =
    registrarFilho<FilhoQuedaComposicaoCartao>(kFaseCompCartao, "FilhoQuedaComposicaoCartao", __FILE__, __LINE__);

struct PastaCompCartao : PastaFilho
{
    PastaCompCartao() : PastaFilho("FilhoQuedaComposicaoCartao", kFaseCompCartao, kDadosCompCartao, kPontoCompCartao) {}
    // The item lines of the last coupon on the roll, as "<item number> <code>".
    QString cupom() const
    {
        const QString papel = bobina(dados);
        const qsizetype inicio = papel.lastIndexOf(QStringLiteral("CUPOM FISCAL"));
        QStringList r;
        static const QRegularExpression linha(QStringLiteral("^(\\d{3}) (\\S+) "), QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(papel.mid(qMax<qsizetype>(inicio, 0))); inicio >= 0 && it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            r << QString::number(m.captured(1).toInt()) + QLatin1Char(' ') + m.captured(2);
        }
        return r.join(QLatin1Char('|'));
    }
    // The card's rows registered on the coupon, the same way.
    QString itensNoCupom() const
    {
        return db.ler(QStringLiteral("SELECT LIST(N, '|') FROM (SELECT VIT_NUMLANCTOF || ' ' || PRO_CODIGO AS N FROM VENDAITEM "
                                     "WHERE VIT_CF = 'S' ORDER BY VIT_NUMLANCTO)"))
            .asString();
    }
};

struct CasoCompCartao
{
    const char *ponto;
    const char *cupom; // the coupon's items when the process died
};

const CasoCompCartao kCasosCompCartao[] = {
    {"composicao.item.intencao#2", "1 1312"},         // the cheese journalled, printer not driven
    {"composicao.item.impresso#2", "1 1312|2 1314"},  // the cheese on the coupon, not stored
};

TEST(QuedaComposicaoCartao, ACompositionKilledBetweenItsItemsLeavesTheCardsRowsAsTheCouponHasThem)
{
    for (const CasoCompCartao &c : kCasosCompCartao) {
        SCOPED_TRACE(c.ponto);
        PastaCompCartao pasta;
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();

        const Resultado queda = pasta.filho(QStringLiteral("compor"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the second item's intent is journalled before the printer is driven";
        EXPECT_EQ(pasta.cupom().toStdString(), c.cupom) << bobina(pasta.dados).toStdString();

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(pasta.itensNoCupom().toStdString(), pasta.cupom().toStdString()) << "the rows on the coupon are the coupon's items";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_SITUACAO = 'A'")).asCurrency(),
                  pasta.db.ler(QStringLiteral("SELECT SUM(VIT_SUBTOTAL) FROM VENDAITEM WHERE VIT_CANCELADO = 'N'")).asCurrency())
            << "the card's gross, which its closing pays, is its items'";
        EXPECT_EQ(pasta.cupom().toStdString(), c.cupom) << "the recovery prints nothing on the card's coupon";
    }
}

} // namespace
