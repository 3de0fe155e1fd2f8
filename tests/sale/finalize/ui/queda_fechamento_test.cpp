// The sale closing killed at each of its steps, across processes: a child process sells at the
// counter on a data folder with the fiscal printer simulator, pays on the touch payment screen and
// dies at the chosen step; a fresh process starts as the program does (the start-up recovery);
// then the printer's coupon and the database must agree, with nothing printed or stored twice.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFase = "MENDRO_QUEDA_FECHAMENTO_FASE"; // preparar | vender | recuperar
const char *const kDados = "MENDRO_QUEDA_FECHAMENTO_DADOS";
const char *const kPonto = "MENDRO_QUEDA_FECHAMENTO_PONTO";

using namespace QuedaProcesso;

class FilhoQuedaFechamento : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFase);
        const QString dados = qEnvironmentVariable(kDados);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        Untecf::InstalarServicosECF();
        Untecf::LigarVenda(md);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("vender")) {
            md.dCAI_DATA = QDate::currentDate();
            md.iCAI_ABERTURA = 1;
            // The demo shows the taxes of each item, from a table this store has not loaded.
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE CFG_HABILITACAO = 'CFG_EXIBIRTRIBUTOSCF'"),
                                     0, 1, {}),
                      TMDDatabase::rsOk);
            md.ConfirmarTransacao(1);
            md.CarregarConfigGeral();
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = true;
            for (const char *produto : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(bal.CarregarProduto(QString::fromLatin1(produto), QStringLiteral("TS"), q));
                ASSERT_TRUE(bal.LanctoItem(bal.iPRO_CODIGO, QStringLiteral("TS"), q));
            }
            morrerEm(qEnvironmentVariable(kPonto));
            prompter.responder(true, QStringLiteral("Troco: R$ 8,50\n\nCONFIRMA FECHAMENTO?"))
                .esperarMensagem(QStringLiteral("Troco: R$ 8,50"));
            aoAbrirModal(QStringLiteral("frmTouchFinalizaVenda"), [](QWidget *w) {
                auto *lista = w->findChild<QListView *>(QStringLiteral("dbcgFinalizador"));
                emit lista->clicked(lista->model()->index(0, 0)); // Dinheiro
                w->findChild<QPushButton *>(QStringLiteral("btValor2"))->click(); // 20,00
            });
            const ResultadoFinalizaVenda r = TfrmTouchFinalizaVenda::ExibirForm(
                {.VEN_CONTROLE = bal.iVEN_CONTROLE, .VEN_VLRBRUTO = bal.vTotBruto, .FinalizarCupFiscal = true});
            ASSERT_TRUE(r);
            EXPECT_FALSE(r.VendaCancelada);
            TmdBalcao::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            md.dCAI_DATA = QDate::currentDate();
            RegistrarCaixa();
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md);
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registrado = [] {
    if (qEnvironmentVariableIsEmpty(kFase))
        return false;
    ::testing::RegisterTest("FilhoQuedaFechamento", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaFechamento * { return new FilhoQuedaFechamento; });
    return true;
}();

class QuedaFechamento : public ::testing::Test
{
protected:
    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>();

    Resultado filho(const QString &fase, const QString &ponto = {})
    {
        return executar(QStringLiteral("FilhoQuedaFechamento.Executar"), db->dir(),
                        {{QString::fromLatin1(kFase), fase}, {QString::fromLatin1(kDados), db->dir()},
                         {QString::fromLatin1(kPonto), ponto}});
    }
    int naBobina(const QString &trecho) const { return int(bobina(db->dir()).count(trecho)); }
};

struct Caso
{
    const char *ponto;
    const char *situacao;   // the sale after the restart
    int cancelamentos;      // coupons cancelled on the roll
    const char *estorno;    // the coupon's payment record (ECFR07) refunded flag; null: no record
};

// The sale is paid with one payment (cash, 20,00). A coupon the printer closed holds that payment,
// so its one record is there after the restart, refunded when the coupon was cancelled; a coupon
// cancelled while still open never closed, and no payment record stands for it.
const Caso kCasos[] = {
    {"fechamento.intencao", "C", 1, nullptr},  // journalled, coupon still open: the coupon and the sale are cancelled
    {"fechamento.pagamento", "C", 1, nullptr}, // the printer took the payment, the coupon still open: cancelled open
    {"fechamento.pagamentos", "C", 1, "S"},    // coupon closed, its payment records not committed
    {"fechamento.cupom", "C", 1, "S"},         // coupon closed, nothing stored: the closed coupon is cancelled with the sale
    {"fechamento.gravado", "F", 0, "N"},       // coupon closed and the sale stored: only the journal goes
};

TEST_F(QuedaFechamento, AfterACrashAtEachStepOfTheClosingTheRestartLeavesCouponAndSaleInAgreement)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.ponto);
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        const Resultado prep = filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = filho(QStringLiteral("vender"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the closing is journalled before the coupon is closed";

        const Resultado rec = filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();

        const QJsonObject e = estadoImpressora(db->dir());
        EXPECT_EQ(e.value(QStringLiteral("aberto")).toInt(), 0) << "no coupon is left open";
        EXPECT_EQ(naBobina(QStringLiteral("CUPOM FISCAL CANCELADO")), c.cancelamentos) << bobina(db->dir()).toStdString();
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 1")).asString(), c.situacao);
        const qint64 pagamentos = db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL")).asInteger();
        EXPECT_EQ(pagamentos, QLatin1String(c.situacao) == QLatin1String("F") ? 1 : 0);
        EXPECT_FALSE(journal(db->dir()));

        // The coupon's payment records match its payments, each once.
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM ECFR07")).asInteger(), c.estorno ? 1 : 0);
        if (c.estorno) {
            const QString r07 = QStringLiteral("SELECT R.%1 FROM ECFR07 R JOIN VENDA V ON V.VEN_TIPOVENDA = 1 "
                                               "AND TRIM(V.VEN_COO) = TRIM(R.R07_COO) AND R.R07_NUMFINA = 1");
            EXPECT_EQ(db->ler(r07.arg(QStringLiteral("R07_VLRPAGO"))).asCurrency(), Currency(20));
            EXPECT_EQ(db->ler(r07.arg(QStringLiteral("R07_MEIOPGTO"))).asString().trimmed(), QStringLiteral("Dinheiro"));
            EXPECT_EQ(db->ler(r07.arg(QStringLiteral("R07_ESTORNO"))).asString(), QLatin1String(c.estorno));
        }
    }
}

} // namespace
