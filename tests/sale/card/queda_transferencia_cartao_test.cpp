// A card handed over to the cash server, killed at each step of the hand-over, across processes:
// a child opens the card terminal's cash register and the cash server's day, another launches a
// card and finishes it on the card terminal, dying at the chosen step, and a fresh process starts
// as the program does. The card's sale must then be on the cash server once, with its items
// once, and closed on the terminal.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/card/QuedaCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFaseTransf = "MENDRO_QUEDA_TRANSF";       // preparar | vender | recuperar
const char *const kDadosTransf = "MENDRO_QUEDA_TRANSF_DADOS";
const char *const kServidorTransf = "MENDRO_QUEDA_TRANSF_SERVIDOR";
const char *const kPontoTransf = "MENDRO_QUEDA_TRANSF_PONTO";

using namespace QuedaProcesso;

void executarNo(const QString &banco, const QString &sql, const SqlParams &p = {})
{
    FbConnectionParams c;
    c.database = banco;
    auto att = FbAttachment::attach(c);
    auto tr = att->startTransaction();
    att->execute(*tr, sql, p);
    tr->commit();
}

class FilhoQuedaTransferencia : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseTransf);
        const QString dados = qEnvironmentVariable(kDadosTransf);
        const QString servidor = qEnvironmentVariable(kServidorTransf);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
            const QDate hoje = QDate::currentDate();
            executarNo(servidor, QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                "VALUES (1, 'CFG_CARTRABSERVIDORCAIXA', 'N')"));
            executarNo(servidor, QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, "
                                                "CAI_VLRINICIAL) VALUES (1, 1, :D, 1, 'A', 0)"),
                       {{"D", hoje}});
            executarNo(servidor, QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')"),
                       {{"D", hoje}});
            for (const auto &[chave, valor] : {std::pair{"CFG_CARTRABSERVIDORCAIXA", QStringLiteral("S")},
                                               std::pair{"CFG_CARENDSERVIDORCAIXA", servidor},
                                               std::pair{"CFG_CARFINAPADRAOTERMINAL", QStringLiteral("1")}})
                executarNo(dados + QStringLiteral("/Mendro.fdb"),
                           QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                           {{"K", QString::fromLatin1(chave)}, {"V", valor}});
        }
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("Pedido lançado com sucesso."));
        TMD md;
        prepararModulo(md, dados);
        md.sLOJ_CODFRSITE = QStringLiteral("5");
        Untmd::gb_VendCartFisc = fase == QLatin1String("preparar"); // the day opens on the printer; card sales do not go there
        TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        morrerEm(qEnvironmentVariable(kPontoTransf));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarCartao();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdCartao cartao;
            cartao.InicializarVenda(QStringLiteral("D"));
            TmdCartao::VendaCartaoConsultada v;
            ASSERT_TRUE(cartao.ConsVendaCartao(v, 12, {}, true, true)) << prompter.textos().join('|').toStdString();
            cartao.rCAR_CODIGO = 12;
            for (const char *codigo : {"1", "2"}) {
                Currency q(1);
                ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
                ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            }
            ASSERT_TRUE(cartao.FinalizarCartaoTerminal()) << prompter.textos().join('|').toStdString();
        }
        for (quint8 c : {1, 3, 5})
            md.CancelarTransacaoServidorCaixa(c);
        md.ibdServidorCaixa().fecharConexao();
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoTransferencia = [] {
    if (qEnvironmentVariableIsEmpty(kFaseTransf))
        return false;
    ::testing::RegisterTest("FilhoQuedaTransferencia", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaTransferencia * { return new FilhoQuedaTransferencia; });
    return true;
}();

struct CasoTransferencia
{
    const char *ponto;
    bool noServidor; // the hand-over was committed there before the crash
};

const CasoTransferencia kCasosTransferencia[] = {
    {"cartao.transferencia.intencao", false}, // journalled, nothing sent
    {"cartao.transferencia.meio", false},     // everything written there, not committed
    {"cartao.transferencia.enviada", true},   // committed there, the terminal's sale not closed
};

TEST(QuedaTransferenciaCartao, AfterACrashAtEachStepTheCardIsOnTheCashServerOnceAndClosedHere)
{
    for (const CasoTransferencia &c : kCasosTransferencia) {
        SCOPED_TRACE(c.ponto);
        auto db = std::make_unique<TestDatabase>();
        auto servidor = std::make_unique<TestDatabase>();
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(db->dir())));
        auto filho = [&](const QString &fase, const QString &ponto) {
            return executar(QStringLiteral("FilhoQuedaTransferencia.Executar"), db->dir(),
                            {{QString::fromLatin1(kFaseTransf), fase}, {QString::fromLatin1(kDadosTransf), db->dir()},
                             {QString::fromLatin1(kServidorTransf), servidor->loja().database},
                             {QString::fromLatin1(kPontoTransf), ponto}});
        };
        const Resultado prep = filho(QStringLiteral("preparar"), {});
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = filho(QStringLiteral("vender"), QString::fromLatin1(c.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_TRUE(journal(db->dir())) << "the hand-over is journalled before the cash server is written";
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), c.noServidor ? 2 : 0)
            << "the cash server holds all of the hand-over or nothing of it";
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("A"));

        const Resultado rec = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(db->dir()));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(), QStringLiteral("F"));
        EXPECT_EQ(db->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO")).asInteger(), 0) << "the card is free here";
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA")).asInteger(), 1);
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2) << "its items once";
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM MAPEAMENTOVENDA")).asInteger(), 1);
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA")).asCurrency(),
                  db->ler(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA")).asCurrency());
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 12")).asInteger(), 1)
            << "open at the cash terminal";

        // A second start finds nothing more to do.
        const Resultado outra = filho(QStringLiteral("recuperar"), {});
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(servidor->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 2);
    }
}

} // namespace
