// A card handed over to the cash server, killed at each step of the hand-over, across processes:
// a child opens the card terminal's cash register and the cash server's day, another launches a
// card and finishes it on the card terminal, dying at the chosen step, and a fresh process starts
// as the program does. The card's sale must then be on the cash server once, with its items
// once, and closed on the terminal; on a terminal whose card sales go to the fiscal printer its
// coupon stands once or not at all. The cash terminal itself is a process of its own on the cash
// server's database, which closes the card there.
#include "cash/RegistroCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDGanchos.h"
#include "sale/card/QuedaCartao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/card/TmdCartao.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const kFaseTransf = "MENDRO_QUEDA_TRANSF";       // preparar | sincronizar | vender | finalizar | recuperar | caixa
const char *const kDadosTransf = "MENDRO_QUEDA_TRANSF_DADOS";
const char *const kServidorTransf = "MENDRO_QUEDA_TRANSF_SERVIDOR";
const char *const kPontoTransf = "MENDRO_QUEDA_TRANSF_PONTO";
const char *const kFiscalTransf = "MENDRO_QUEDA_TRANSF_FISCAL"; // "S": card sales go to the fiscal printer
const char *const kCartaoTransf = "MENDRO_QUEDA_TRANSF_CARTAO"; // the card sold (12 when not given)
const char *const kAvisoTransf = "MENDRO_QUEDA_TRANSF_AVISO";   // a message the phase must show
const char *const kImediatoTransf = "MENDRO_QUEDA_TRANSF_IMEDIATO"; // "S": immediate closing, the card's coupon opened at the end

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

// The cash terminal: its own process on the cash server's database (its data folder), where the
// customer pays the card that the card terminal handed over, in cash, on the keyboard card screen's
// closing.
void fecharNoCaixa(const QString &dados, qint64 numero)
{
    ScriptedPrompter prompter;
    TMD md;
    prepararModulo(md, dados);
    Untmd::gb_VendCartFisc = false;
    TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
    TelasFinaliza::instancia().FinalizaVenda = [](const EntradaFinalizaVenda &e, QStringList *) {
        MDVenda->AlterarSituacaoVenda(MDIdentity->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
    ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
    TmdCartao cartao;
    cartao.InicializarVenda(QStringLiteral("D"));
    TmdCartao::VendaCartaoConsultada v;
    ASSERT_TRUE(cartao.ConsVendaCartao(v, numero, {}, true, true)) << prompter.textos().join('|').toStdString();
    ASSERT_GT(v.VEN_CONTROLE, 0) << "the card is open at the cash terminal";
    cartao.rCAR_CODIGO = v.CAR_CODIGO;
    ASSERT_TRUE(cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE));
    ASSERT_TRUE(cartao.FinalizarVenda(QStringLiteral("D"))) << prompter.textos().join('|').toStdString();
    TelasFinaliza::instancia() = TelasFinaliza();
    Caixa::DefinirRelogio({});
    TMDCore::forget(&md);
}

class FilhoQuedaTransferencia : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseTransf);
        const QString dados = qEnvironmentVariable(kDadosTransf);
        const QString servidor = qEnvironmentVariable(kServidorTransf);
        const bool fiscal = qEnvironmentVariable(kFiscalTransf) == QLatin1String("S");
        const qint64 numero = qEnvironmentVariableIsEmpty(kCartaoTransf) ? 12 : qEnvironmentVariable(kCartaoTransf).toLongLong();
        if (fase == QLatin1String("caixa")) {
            ASSERT_NO_FATAL_FAILURE(fecharNoCaixa(QFileInfo(servidor).path(), numero));
            return;
        }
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
            // The terminal's payment method as the printer names it.
            executarNo(dados + QStringLiteral("/Mendro.fdb"),
                       QStringLiteral("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) "
                                      "VALUES (1, 1, 1, 'Dinheiro') MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)"));
            for (const auto &[chave, valor] : {std::pair{"CFG_CARTRABSERVIDORCAIXA", QStringLiteral("S")},
                                               std::pair{"CFG_CARENDSERVIDORCAIXA", servidor},
                                               std::pair{"CFG_CARFINAPADRAOTERMINAL", QStringLiteral("1")},
                                               std::pair{"CFG_SCXPRODUTOSINCRONIZADO", QStringLiteral("N")},
                                               std::pair{"CFG_CARFECHIMEDIATO", qEnvironmentVariable(kImediatoTransf) == QLatin1String("S")
                                                                                    ? QStringLiteral("S")
                                                                                    : QStringLiteral("N")}})
                executarNo(dados + QStringLiteral("/Mendro.fdb"),
                           QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                          "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                           {{"K", QString::fromLatin1(chave)}, {"V", valor}});
        }
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("Pedido lançado com sucesso."));
        if (!qEnvironmentVariableIsEmpty(kAvisoTransf))
            prompter.esperarMensagem(qEnvironmentVariable(kAvisoTransf));
        TMD md;
        prepararModulo(md, dados);
        md.sLOJ_CODFRSITE = QStringLiteral("5");
        // The day opens on the printer; card sales go there only on a fiscal card terminal.
        Untmd::gb_VendCartFisc = fase == QLatin1String("preparar") || fiscal;
        TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
        GanchosFechamento::instancia().ProducaoVenda = [](int, const QDate &, bool) {};
        TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao = [](int, const QDate &) {};
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));
        morrerEm(qEnvironmentVariable(kPontoTransf));
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(100), true));
        } else if (fase == QLatin1String("recuperar")) {
            RegistrarCaixa();
            RegistrarCartao();
            TMDGanchos::instancia().tratarQuedaSistema(md);
        } else if (fase == QLatin1String("sincronizar")) {
            prompter.permitirMensagem(QStringLiteral("Aguarde, Sincronizando produtos com o Caixa..."));
            ASSERT_TRUE(ServidorCaixa::VerificarSincronizarProdutosServidorCaixa()) << prompter.textos().join('|').toStdString();
        } else {
            ASSERT_TRUE(md.parte<TMDCaixa>().CaixaAberto());
            TmdCartao cartao;
            cartao.InicializarVenda(QStringLiteral("D"));
            TmdCartao::VendaCartaoConsultada v;
            ASSERT_TRUE(cartao.ConsVendaCartao(v, numero, {}, true, true)) << prompter.textos().join('|').toStdString();
            cartao.rCAR_CODIGO = numero;
            if (fase == QLatin1String("vender")) {
                for (const char *codigo : {"1", "2"}) {
                    Currency q(1);
                    ASSERT_TRUE(cartao.CarregarProduto(QString::fromLatin1(codigo), QStringLiteral("D"), q));
                    ASSERT_TRUE(cartao.LanctoItem(cartao.iPRO_CODIGO, QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
                }
            } else {
                // The card left open by an interruption, finished again as it stands.
                ASSERT_GT(v.VEN_CONTROLE, 0);
                ASSERT_TRUE(cartao.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE));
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

// A card terminal's data folder and the cash server's database, and the children that work on them.
struct DoisBancos
{
    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>();
    std::unique_ptr<TestDatabase> servidor = std::make_unique<TestDatabase>();
    bool fiscal = false;
    bool imediato = false; // the setup's fiscal card terminal: immediate closing

    Resultado filho(const QString &fase, const QString &ponto = {}, qint64 cartao = 12, const QString &aviso = {}) const
    {
        return executar(QStringLiteral("FilhoQuedaTransferencia.Executar"), db->dir(),
                        {{QString::fromLatin1(kFaseTransf), fase}, {QString::fromLatin1(kDadosTransf), db->dir()},
                         {QString::fromLatin1(kServidorTransf), servidor->loja().database},
                         {QString::fromLatin1(kPontoTransf), ponto},
                         {QString::fromLatin1(kFiscalTransf), fiscal ? QStringLiteral("S") : QStringLiteral("N")},
                         {QString::fromLatin1(kCartaoTransf), QString::number(cartao)},
                         {QString::fromLatin1(kAvisoTransf), aviso},
                         {QString::fromLatin1(kImediatoTransf), imediato ? QStringLiteral("S") : QStringLiteral("N")}});
    }
    // Fiscal coupons the printer holds standing (issued and not cancelled).
    int cuponsEmPe() const
    {
        const QJsonObject e = estadoImpressora(db->dir());
        return e.value(QStringLiteral("ccf")).toInt() - e.value(QStringLiteral("dia")).toObject().value(QStringLiteral("cuponsCancelados")).toInt();
    }
    QString naTerminal(const char *sql) const { return db->ler(QString::fromLatin1(sql)).asString(); }
    qint64 noServidor(const char *sql) const { return servidor->ler(QString::fromLatin1(sql)).asInteger(); }
};

struct CasoCupomTerminal
{
    const char *ponto;
    bool fechado;    // the printer closed the coupon before the crash
    bool noServidor; // the hand-over was committed on the cash server before the crash
    bool soImediato = false; // only on an immediate closing (otherwise the card's coupon is open from its first item)
    bool journalizado = true; // the coupon's intent was written before the crash
};

const CasoCupomTerminal kCasosCupomTerminal[] = {
    {"cartao.terminal.gravada", false, false, true, false}, // the sale stored for the closing, the coupon not marked
    {"cartao.terminal.cupom.intencao", false, false}, // marked and journalled, nothing printed
    {"cartao.terminal.cupom.itens", false, false},    // the coupon open with its items
    {"cartao.terminal.cupom.fechando", false, false}, // its closing journalled, the printer not told
    {"cartao.terminal.cupom.fechado", true, false},   // closed on the printer, its payment not stored
    {"cartao.terminal.cupom.gravado", true, false},   // payment stored, the hand-over not journalled
    {"cartao.transferencia.intencao", true, false},   // the hand-over journalled, nothing sent
    {"cartao.transferencia.meio", true, false},       // the hand-over under way on the cash server
    {"cartao.transferencia.enviada", true, true},     // committed there, the terminal's sale not closed
};

// Both ways a fiscal card terminal works: the card keeping its coupon open from its first item,
// and the immediate closing (the setup's fiscal card terminal), whose coupon opens when the card
// is finished and whose sale is voided by a fall while it is being sold.
TEST(QuedaTransferenciaCartao, OnAFiscalCardTerminalTheCouponStandsOnceAndTheCardIsHandedOverOnce)
{
    for (const bool imediato : {false, true})
        for (const CasoCupomTerminal &c : kCasosCupomTerminal) {
            if (c.soImediato && !imediato)
                continue;
            SCOPED_TRACE(std::string(c.ponto) + (imediato ? " (fechamento imediato)" : ""));
            DoisBancos b;
            b.fiscal = true;
            b.imediato = imediato;
            ASSERT_TRUE(QDir().mkpath(pastaSimulador(b.db->dir())));
            const Resultado prep = b.filho(QStringLiteral("preparar"));
            ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
            const int antes = b.cuponsEmPe();
            const Resultado queda = b.filho(QStringLiteral("vender"), QString::fromLatin1(c.ponto));
            ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
            if (c.journalizado)
                EXPECT_TRUE(journal(b.db->dir())) << "the coupon is journalled before the printer is driven";
            else
                EXPECT_NE(b.naTerminal("SELECT VEN_CF FROM VENDA"), QStringLiteral("S")) << "no coupon, not fiscal";
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), c.noServidor ? 2 : 0);

            const Resultado rec = b.filho(QStringLiteral("recuperar"));
            ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
            EXPECT_FALSE(journal(b.db->dir()));
            EXPECT_EQ(estadoImpressora(b.db->dir()).value(QStringLiteral("aberto")).toInt(), 0) << "no coupon left open";
            if (c.fechado) {
                EXPECT_EQ(b.cuponsEmPe(), antes + 1) << "the closed coupon stands" << bobina(b.db->dir()).toStdString();
                EXPECT_EQ(b.naTerminal("SELECT VCA_CUPOMTERMINAL FROM VENDACARTAO"), QStringLiteral("S"));
            } else {
                EXPECT_EQ(b.cuponsEmPe(), antes) << "nothing stands of the coupon cut short";
                EXPECT_EQ(b.naTerminal("SELECT VEN_SITUACAO FROM VENDA"), QStringLiteral("A")) << "the card is open as before";
                EXPECT_NE(b.naTerminal("SELECT VEN_CF FROM VENDA"), QStringLiteral("S")) << "the card has no coupon";
                EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 12")).asInteger(), 1);
                EXPECT_TRUE(b.db->ler(QStringLiteral("SELECT VCA_CUPOMTERMINAL FROM VENDACARTAO")).isNull());
                EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL")).asInteger(), 0);
                EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), 0);
                // The operator finishes the card again: its coupon comes out once.
                const Resultado fim = b.filho(QStringLiteral("finalizar"));
                ASSERT_EQ(fim.codigo, 0) << fim.saida.toStdString() << bobina(b.db->dir()).toStdString();
                EXPECT_EQ(b.cuponsEmPe(), antes + 1);
            }
            EXPECT_EQ(b.naTerminal("SELECT VEN_SITUACAO FROM VENDA"), QStringLiteral("F"));
            EXPECT_EQ(b.naTerminal("SELECT VEN_CF FROM VENDA"), QStringLiteral("S"));
            EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'N'")).asInteger(), 2)
                << "the terminal's copy keeps its items";
            EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL")).asInteger(), 1) << "one payment row";
            EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO")).asInteger(), 0) << "the card is free here";
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDA"), 1);
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), 2) << "its items once";
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM MAPEAMENTOVENDA"), 1);
            EXPECT_EQ(b.servidor->ler(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA")).asCurrency(),
                      b.db->ler(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA")).asCurrency());
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM CARTAOABERTO WHERE CAR_CODIGO = 12"), 1) << "open at the cash terminal";
            const QString rolo = bobina(b.db->dir());
            EXPECT_TRUE(rolo.contains(QRegularExpression(QStringLiteral("CARTAO: 12 CTRL:\\d+")))) << "the footer names the card" << rolo.toStdString();
            EXPECT_TRUE(rolo.contains(QStringLiteral("CLIENTE:")));

            // A second start finds nothing more to do.
            const Resultado outra = b.filho(QStringLiteral("recuperar"));
            ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
            EXPECT_EQ(b.cuponsEmPe(), antes + 1);
            EXPECT_EQ(b.naTerminal("SELECT VEN_SITUACAO FROM VENDA"), QStringLiteral("F"));
            EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), 2);
        }
}

// Killed once the card's sale was stored and before its first item was: an empty order holds the
// card open here. Whether the next start comes first or the operator finishes the card first, the
// empty sale is cancelled with a word to the operator, the cash server never gets it, and the card
// is sold again as usual.
TEST(QuedaTransferenciaCartao, AnEmptyCardSaleLeftByAFallNeverReachesTheCashServer)
{
    struct Caso
    {
        const char *fase;  // what meets the empty sale first
        const char *aviso; // what the operator reads
    };
    const Caso casos[] = {
        {"recuperar", "O sistema foi interrompido ao abrir a venda do cartão 12, antes de lançar o primeiro item. A venda vazia foi "
                      "cancelada: lance os itens novamente."},
        {"finalizar", "O cartão 12 não tem itens lançados: nada foi enviado ao CAIXA e a venda vazia foi cancelada neste terminal."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fase);
        DoisBancos b;
        ASSERT_TRUE(QDir().mkpath(pastaSimulador(b.db->dir())));
        const Resultado prep = b.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = b.filho(QStringLiteral("vender"), QStringLiteral("cartao.venda.gravada"));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        EXPECT_EQ(b.naTerminal("SELECT VEN_SITUACAO FROM VENDA"), QStringLiteral("A"));
        EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM")).asInteger(), 0);

        const Resultado r = b.filho(QString::fromLatin1(c.fase), {}, 12, QString::fromUtf8(c.aviso));
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(b.naTerminal("SELECT VEN_SITUACAO FROM VENDA"), QStringLiteral("C")) << "the empty order is no sale";
        EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM CARTAOABERTO")).asInteger(), 0) << "the card is free here";
        EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDA"), 0) << "nothing reached the cash server";
        // A second start has nothing to cancel or tell.
        const Resultado outra = b.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();

        const Resultado venda = b.filho(QStringLiteral("vender"));
        ASSERT_EQ(venda.codigo, 0) << venda.saida.toStdString();
        EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDA"), 1);
        EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), 2) << "the card's items, once";
    }
}

// The card terminal and the cash terminal as processes of their own on their own databases: the
// catalogue copied to the cash server, a card killed during its hand-over and finished by the next
// start, a second card handed over, and the first one paid at the cash terminal.
TEST(QuedaTransferenciaCartao, TheCardTerminalAndTheCashTerminalWorkTheCardsThroughAsProcessesOfTheirOwn)
{
    DoisBancos b;
    ASSERT_TRUE(QDir().mkpath(pastaSimulador(b.db->dir())));
    const Resultado prep = b.filho(QStringLiteral("preparar"));
    ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
    const Resultado sinc = b.filho(QStringLiteral("sincronizar"));
    ASSERT_EQ(sinc.codigo, 0) << sinc.saida.toStdString();
    EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM CADPRODUTO WHERE PRO_CODIGO IN (10051, 10052)"), 2) << "the catalogue under the prefix";

    const Resultado queda = b.filho(QStringLiteral("vender"), QStringLiteral("cartao.transferencia.meio"), 12);
    ASSERT_TRUE(queda.morreu) << queda.saida.toStdString();
    EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM"), 0) << "nothing of an uncommitted hand-over";
    const Resultado rec = b.filho(QStringLiteral("recuperar"));
    ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
    const Resultado outro = b.filho(QStringLiteral("vender"), {}, 13);
    ASSERT_EQ(outro.codigo, 0) << outro.saida.toStdString();
    EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDA V JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                           "AND C.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_SITUACAO = 'A'"),
              2)
        << "both cards open at the cash terminal";

    const Resultado caixa = b.filho(QStringLiteral("caixa"), {}, 12);
    ASSERT_EQ(caixa.codigo, 0) << caixa.saida.toStdString();
    EXPECT_EQ(b.servidor->ler(QStringLiteral("SELECT V.VEN_SITUACAO FROM VENDA V JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE WHERE C.CAR_CODIGO = 12"))
                  .asString(),
              QStringLiteral("F"))
        << "paid at the cash terminal";
    EXPECT_EQ(b.noServidor("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDACARTAO C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA "
                           "AND C.VEN_CONTROLE = I.VEN_CONTROLE WHERE C.CAR_CODIGO = 12 AND I.PRO_CODIGO IN (10051, 10052)"),
              2)
        << "with the items the card terminal launched, once";
    EXPECT_EQ(b.db->ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VEN_SITUACAO = 'F'")).asInteger(), 2) << "both closed on the terminal";
}

} // namespace
