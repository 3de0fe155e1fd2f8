// The order console of the XML call centre killed at each step between reading an order file and
// filing it, across processes: a child prepares the store and drops the file, another polls the
// folder and dies at the chosen step, a fresh one polls again. The order must end imported once,
// answered "imported" once and never "refused", its file filed under PROC/, and the second poll
// must not count as imported an order the first one imported.
#include "CallCenterTeste.h"

#include "core/TMDIdentity.h"
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/callcenter/PedidoCallCenter.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"

#include <QDir>
#include <QFile>

namespace {

const char *const kFaseConsole = "MENDRO_QUEDA_CONSOLE_CALLCENTER";         // preparar | importar
const char *const kDadosConsole = "MENDRO_QUEDA_CONSOLE_CALLCENTER_DADOS";
const char *const kPontoConsole = "MENDRO_QUEDA_CONSOLE_CALLCENTER_PONTO";

using namespace QuedaProcesso;

QString pastaConsole(const QString &dados, const char *nome) { return QDir(dados).filePath(QStringLiteral("cc/%1").arg(QLatin1String(nome))) + QLatin1Char('/'); }

class FilhoQuedaConsole : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseConsole);
        const QString dados = qEnvironmentVariable(kDadosConsole);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        md.iECF = 0;
        md.iLOJ_CALLCODIGO = 12;
        md.sLOJ_EMPCALLCODIGO = QStringLiteral("77");
        md.sPathExecApli = dados + QLatin1Char('/');
        md.sPathLOG = dados + QStringLiteral("/Log/");
        QDir().mkpath(md.sPathLOG);
        if (fase == QLatin1String("preparar")) {
            auto exec = [&md](const QString &sql, const SqlParams &p = {}) {
                ASSERT_EQ(md.ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, p), TMDDatabase::rsOk) << sql.toStdString();
            };
            for (const char *n : {"Pedidos", "Resposta", "Motivos", "Status"})
                ASSERT_TRUE(QDir().mkpath(pastaConsole(dados, n)));
            const QList<std::pair<const char *, QString>> config{{"CFG_CALLTIPOLAYOUT", QStringLiteral("3")},
                                                                 {"CFG_CALLPATHREC", pastaConsole(dados, "Pedidos")},
                                                                 {"CFG_CALLPATHRESP", pastaConsole(dados, "Resposta")},
                                                                 {"CFG_CALLPATHMOTIVOS", pastaConsole(dados, "Motivos")},
                                                                 {"CFG_CALLPATHSTATUSLOJA", pastaConsole(dados, "Status")}};
            for (const auto &[k, v] : config)
                exec(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) MATCHING "
                                    "(LOJ_CODIGO, CFG_HABILITACAO)"),
                     {{"K", QString::fromLatin1(k)}, {"V", v}});
            exec(QStringLiteral("UPDATE CADFINALIZADOR SET FIN_CALLCODIGO = '1' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1"));
            exec(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, COP_IMPORTADO, "
                                "COP_CODIGOCALLCENTER) VALUES (1, 900, 'CLIENTE DESISTIU', 'S', 'S', '10')"));
            QString erro;
            ASSERT_TRUE(PedidoCallCenter::InstalarMapas(QDir(dados).filePath(QStringLiteral("MapperXML")), erro)) << erro.toStdString();
            // The order file, whole and two minutes old, as the call centre leaves it.
            const QString arquivo = pastaConsole(dados, "Pedidos") + QStringLiteral("pedido_5001.ped");
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(PedidoTeste::padrao(QStringLiteral("880001"), QStringLiteral("5001"), QDate::currentDate()).xml());
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        } else {
            md.dCAI_DATA = QDate::currentDate();
            ASSERT_TRUE(md.CarregarConfigGeral());
            TmdDelivery::criar();
            GerenciadorCallCenter g;
            morrerEm(qEnvironmentVariable(kPontoConsole));
            const GerenciadorCallCenter::Ciclo c = g.VerificarPedidos();
            EXPECT_EQ(c.recusados, 0) << prompter.textos().join('|').toStdString();
            // What the poll counted, for the parent.
            QFile contagem(dados + QStringLiteral("/ciclo.txt"));
            ASSERT_TRUE(contagem.open(QIODevice::WriteOnly));
            contagem.write(QStringLiteral("%1 %2").arg(c.importados).arg(c.retomados).toUtf8());
            TmdDelivery::liberar();
        }
        TMDCore::forget(&md);
    }
};

const bool registradoConsole = registrarFilho<FilhoQuedaConsole>(kFaseConsole, "FilhoQuedaConsole", __FILE__, __LINE__);

struct CasoConsole
{
    const char *ponto;
    bool tomada;         // the call centre took the answers in the folder before the next poll
    const char *contado; // what the next poll counts: "<imported> <resumed>"
};

const CasoConsole kCasosConsole[] = {
    {"callcenter.pedido.gravado", false, "0 1"},    // the sale stored, its status and kitchen not done: done at the next poll
    {"callcenter.pedido.concluido", false, "0 1"},  // imported and completed, not answered
    {"callcenter.retorno.reservado", false, "0 1"}, // the answer's name stored, its file not written: written once
    {"callcenter.retorno.entregue", false, "0 1"},  // answered, the file not filed: filed, not answered again
    {"callcenter.retorno.entregue", true, "0 1"},   // the same, the answer already taken: not answered again
    {"callcenter.retorno.arquivado", false, "0 0"}, // filed, the answer not marked
};

TEST(QuedaConsoleCallCenter, OrderKilledAtEachStepIsImportedOnceAnsweredOnceAndFiled)
{
    for (const CasoConsole &caso : kCasosConsole) {
        SCOPED_TRACE(std::string(caso.ponto) + (caso.tomada ? " (answer taken)" : ""));
        PastaFilho pasta("FilhoQuedaConsole", kFaseConsole, kDadosConsole, kPontoConsole);
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();
        const Resultado queda = pasta.filho(QStringLiteral("importar"), QString::fromLatin1(caso.ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        const QDir resposta(pastaConsole(pasta.dados, "Resposta"));
        QStringList tomadas;
        if (caso.tomada) {
            tomadas = resposta.entryList({QStringLiteral("*.003")}, QDir::Files);
            ASSERT_EQ(tomadas.size(), 1);
            ASSERT_TRUE(QFile::remove(resposta.filePath(tomadas.first())));
        }
        const Resultado cont = pasta.filho(QStringLiteral("importar"));
        ASSERT_EQ(cont.codigo, 0) << cont.saida.toStdString();

        const QString pedido = QStringLiteral(" FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND "
                                              "VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = '880001'");
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*)") + pedido).asInteger(), 1) << "one sale for the order";
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT V.VEN_SITUACAO || VD.VDE_CALLSTATUS") + pedido).asString(), QStringLiteral("AI"));
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS")).asInteger(), 0) << "never refused";
        EXPECT_FALSE(QFile::exists(pastaConsole(pasta.dados, "Pedidos") + QStringLiteral("pedido_5001.ped")));
        EXPECT_TRUE(QFile::exists(pastaConsole(pasta.dados, "Resposta") + QStringLiteral("PROC/pedido_5001.ped")));
        // One answer "imported" in all (taken or still in the folder), none "refused", nothing half written.
        const QStringList respostas = resposta.entryList(QDir::Files);
        EXPECT_EQ(respostas.size() + tomadas.size(), 1) << respostas.join('|').toStdString();
        for (const QString &r : respostas + tomadas)
            EXPECT_TRUE(r.endsWith(QStringLiteral("5001.003"))) << r.toStdString();
        QFile contagem(pasta.dados + QStringLiteral("/ciclo.txt"));
        ASSERT_TRUE(contagem.open(QIODevice::ReadOnly));
        EXPECT_EQ(contagem.readAll().toStdString(), caso.contado) << "the poll counts what it imported";
    }
}

} // namespace
