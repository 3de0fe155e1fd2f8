// A delivery order on a terminal whose delivery orders go to the fiscal printer while they are
// entered, killed at each step of its opening, its item and the cancelling of the order being
// entered, across processes: a child opens the cash register on a data folder with the fiscal
// printer simulator, another takes the order and dies at the chosen step, a fresh process starts as
// the program does, and a last one takes a new order. The printer must be left with no coupon open,
// the half-made order voided, the journal cleared, and the next order must open.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFase = "MENDRO_QUEDA_DELIVERY";        // preparar | pedir | cancelar | excluir | recuperar | continuar
const char *const kDados = "MENDRO_QUEDA_DELIVERY_DADOS";
const char *const kPonto = "MENDRO_QUEDA_DELIVERY_PONTO";

using namespace QuedaProcesso;

// An order of customer 1 with one espresso, entered on the fiscal printer.
void lancarPedido(ScriptedPrompter &prompter, TmdDelivery &d)
{
    d.InicializarVenda(QStringLiteral("D"));
    d.bSistemaECF = true;
    ASSERT_TRUE(d.CarregarCliente(1));
    d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    Currency q(1);
    ASSERT_TRUE(d.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
    ASSERT_TRUE(d.LanctoItem(d.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
}

class FilhoQuedaDelivery : public ::testing::Test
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
        Untmd::gb_VendDeliFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        morrerEm(qEnvironmentVariable(kPonto));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
            for (const char *sql : {"INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                                    "VALUES (1, 1, 'Maria Souza', '41999990000', 'Rua das Flores', 120, 'Centro')",
                                    "INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELCANCPOSVENDA', 'S')"})
                ASSERT_EQ(md.ExecutarSQL(QString::fromLatin1(sql), 3, TMDDatabase::ibtAuxiliar), TMDDatabase::rsOk);
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else if (fase == QLatin1String("excluir")) {
            // Two espressos on the printer, the second deleted from the order being entered.
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            VendaDelivery v(QStringLiteral("D"));
            ASSERT_TRUE(v.NovoPedido(1));
            v.d.bSistemaECF = true;
            for (int i = 0; i < 2; ++i) {
                Currency lida;
                ASSERT_TRUE(v.CarregarProduto(QStringLiteral("2"), lida)) << prompter.textos().join('|').toStdString();
                v.rQtde = lida;
                ASSERT_TRUE(v.LancarProduto()) << prompter.textos().join('|').toStdString();
            }
            MarcasExclusao::Alternar(v.cdsCupom, 2);
            prompter.responder(true, QStringLiteral("Confirma exclusão dos itens selecionados?"));
            ASSERT_TRUE(v.ExcluirMarcados()) << prompter.textos().join('|').toStdString();
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdDelivery d;
            ASSERT_NO_FATAL_FAILURE(lancarPedido(prompter, d));
            // Cancelling the order being entered (the next order after a recovery is cancelled too,
            // so that the printer is left as it was found).
            if (fase != QLatin1String("pedir")) {
                ASSERT_TRUE(d.CancelarPedido(QStringLiteral("D"), d.iVEN_CONTROLE, d.sVEN_SITUACAO, false));
            }
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registrado = [] {
    if (qEnvironmentVariableIsEmpty(kFase))
        return false;
    ::testing::RegisterTest("FilhoQuedaDelivery", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaDelivery * { return new FilhoQuedaDelivery; });
    return true;
}();

struct Caso
{
    const char *fase;
    const char *ponto;
};

const Caso kCasosQueda[] = {
    {"pedir", "delivery.cupom.intencao"},          // journalled, printer not driven
    {"pedir", "delivery.cupom.aberto"},            // coupon open, no order stored
    {"pedir", "delivery.venda.gravada"},           // order stored with its coupon, journal not cleared
    {"pedir", "delivery.item.impresso"},           // item on the printer, not stored
    {"cancelar", "delivery.cancelamento.intencao"}, // cancelling journalled, printer not driven
    {"cancelar", "delivery.cancelamento.impresso"}, // coupon cancelled, the order's cancel not stored
    {"excluir", "delivery.exclusao.intencao"},      // item deletion journalled, printer not driven
    {"excluir", "delivery.exclusao.impresso"},      // item cancelled on the printer, not stored
};

TEST(QuedaPedidoDelivery, AfterACrashAtEachStepNoCouponIsLeftOpenAndTheHalfMadeOrderIsVoided)
{
    for (const Caso &c : kCasosQueda) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaDelivery.Executar"), db->dir(),
                            {{QString::fromLatin1(kFase), fase}, {QString::fromLatin1(kDados), db->dir()},
                             {QString::fromLatin1(kPonto), ponto}});
        };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = filho(QString::fromLatin1(c.fase), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the intent is journalled before the printer is driven";

        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("aberto")).toInt(), 0) << "no coupon is left open";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'T'")).asInteger(), 0)
            << "no order is left half-made";

        // The next order opens on the printer and is cancelled there.
        const Resultado cont = filho(QStringLiteral("continuar"), {});
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();
        EXPECT_EQ(estadoImpressora(db->dir()).value(QStringLiteral("aberto")).toInt(), 0);
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'T'")).asInteger(), 0);
        EXPECT_FALSE(journal(db->dir()));
    }
}

} // namespace
