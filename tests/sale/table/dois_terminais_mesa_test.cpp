// Two terminal processes launching on the same table at once, on the store's database through a
// Firebird server on loopback: the table is held by one terminal at a time (the other is refused
// with "Registro bloqueado." and tries again), and when both are done the table has one sale
// holding every launch once, numbered without a gap or a repeat. A table held elsewhere refuses a
// terminal that does not try again.
#include "core/db/FbClient.h"
#include "core/db/Schema.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "support/ScriptedPrompter.h"
#include "support/ServidorFirebird.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

const char *const kConexaoTm = "MENDRO_MESA_CONEXAO"; // set: this process is a terminal
const char *const kSenhaTm = "MENDRO_MESA_SENHA";
const char *const kPdvTm = "MENDRO_MESA_PDV";
const char *const kLanctosTm = "MENDRO_MESA_LANCTOS";
const char *const kNumeroTm = "MENDRO_MESA_NUMERO";
const char *const kTentativasTm = "MENDRO_MESA_TENTATIVAS";
const QString kBloqueado = QStringLiteral("Registro bloqueado.");

// One terminal: waits for a line on its input, then launches one café per visit to the table,
// entering it again while another terminal holds it. Prints "lancado" per stored launch and
// "recusada" when it gave up on the table.
class FilhoTerminalMesa : public ::testing::Test
{
public:
    void TestBody() override
    {
        QTemporaryDir pasta;
        ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
        ScriptedPrompter prompter;
        prompter.permitirMensagem(kBloqueado);
        auto md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kConexaoTm);
        p.user = QStringLiteral("SYSDBA");
        p.password = qEnvironmentVariable(kSenhaTm);
        md->abrirConexao(p);
        TerminalTeste::preparar(*md, pasta.path(), qEnvironmentVariableIntValue(kPdvTm));
        TmdMesa &mesa = TmdMesa::criar();
        const int numero = qEnvironmentVariableIntValue(kNumeroTm);
        const int tentativas = qEnvironmentVariableIntValue(kTentativasTm);

        std::printf("pronto\n");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha); // the start, given to both terminals once both are ready
        for (int i = 0; i < qEnvironmentVariableIntValue(kLanctosTm); ++i) {
            TmdMesa::Entrada e = TmdMesa::Entrada::Recusada;
            for (int t = 0; t < tentativas && e == TmdMesa::Entrada::Recusada; ++t) {
                e = mesa.EntrarMesa(numero, QStringLiteral("D"));
                if (e == TmdMesa::Entrada::Recusada)
                    QThread::msleep(5);
            }
            if (e == TmdMesa::Entrada::Recusada) {
                std::printf("recusada\n");
                break;
            }
            Currency q(1);
            ASSERT_TRUE(mesa.CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q)) << prompter.textos().join('|').toStdString();
            ASSERT_TRUE(mesa.LanctoItem(mesa.iPRO_CODIGO, QStringLiteral("D"), q));
            QThread::msleep(3); // the operator's moment at the table, while the other terminal waits
            ASSERT_TRUE(mesa.SairMesa()) << prompter.textos().join('|').toStdString();
            std::printf("lancado\n");
            std::fflush(stdout);
        }
        int bloqueios = 0;
        for (const PromptMessage &m : prompter.mensagens)
            bloqueios += m.texto == kBloqueado ? 1 : 0;
        std::printf("bloqueios %d\n", bloqueios);
        std::fflush(stdout);
        TmdMesa::liberar();
        TerminalTeste::encerrar(md, false);
    }
};

const bool registradoTerminalMesa = [] {
    if (qEnvironmentVariableIsEmpty(kConexaoTm))
        return false;
    ::testing::RegisterTest("FilhoTerminalMesa", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoTerminalMesa * { return new FilhoTerminalMesa; });
    return true;
}();

struct SaidaTerminal
{
    int lancados = 0, recusadas = 0, bloqueios = 0;
    int codigo = -1;
    QByteArray texto;
};

// Starts a terminal process of this test program.
void iniciar(QProcess &p, const ServidorFirebird &servidor, const QString &banco, int pdv, int lanctos, int mesa, int tentativas)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(kConexaoTm), servidor.conexao(banco));
    e.insert(QString::fromLatin1(kSenhaTm), servidor.senha);
    e.insert(QString::fromLatin1(kPdvTm), QString::number(pdv));
    e.insert(QString::fromLatin1(kLanctosTm), QString::number(lanctos));
    e.insert(QString::fromLatin1(kNumeroTm), QString::number(mesa));
    e.insert(QString::fromLatin1(kTentativasTm), QString::number(tentativas));
    p.setProcessEnvironment(e);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FilhoTerminalMesa.Executar")});
}

// Waits for the terminal's "pronto" (set up and connected); what it printed before is kept.
bool pronto(QProcess &p, QByteArray &lido)
{
    while (!lido.contains("pronto\n")) {
        if (!p.waitForReadyRead(60000))
            return false;
        lido += p.readAllStandardOutput();
    }
    return true;
}

SaidaTerminal terminar(QProcess &p, const QByteArray &antes = {})
{
    SaidaTerminal s;
    if (!p.waitForFinished(180000))
        return s;
    s.codigo = p.exitCode();
    s.texto = antes + p.readAllStandardOutput() + p.readAllStandardError();
    for (const QByteArray &l : s.texto.split('\n')) {
        const QByteArray t = l.trimmed();
        if (t.startsWith("lancado"))
            ++s.lancados;
        else if (t == "recusada")
            ++s.recusadas;
        else if (t.startsWith("bloqueios "))
            s.bloqueios = t.mid(10).toInt();
    }
    return s;
}

TEST(MesaDoisTerminais, BothTerminalsLaunchOnOneTableAtOnceAndEveryLaunchIsStoredOnce)
{
    ServidorFirebird servidor;
    if (!servidor.motivo.empty())
        GTEST_SKIP() << "two-terminal table test skipped: " << servidor.motivo;
    TestDatabase db; // written here first, served by the server from then on
    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
        db.executar(cmd);
    for (int pdv : {3, 4})
        db.executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, :P, 'Mesa')"), {{"P", pdv}});
    for (int m : {1, 2})
        db.executar(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, :M)"), {{"M", m}});
    const QString banco = db.lojaPath();
    constexpr int Lanctos = 20;

    QProcess terminais[2];
    QByteArray lidos[2];
    for (int i = 0; i < 2; ++i) {
        iniciar(terminais[i], servidor, banco, 3 + i, Lanctos, 1, 5000);
        ASSERT_TRUE(terminais[i].waitForStarted(10000));
    }
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(pronto(terminais[i], lidos[i])) << lidos[i].toStdString() << terminais[i].readAllStandardError().toStdString();
    for (QProcess &t : terminais) { // both start together: the line is on its way to each before either is waited for
        t.write("\n");
        ASSERT_TRUE(t.waitForBytesWritten(10000));
    }
    int bloqueios = 0;
    for (int i = 0; i < 2; ++i) {
        const SaidaTerminal s = terminar(terminais[i], lidos[i]);
        EXPECT_EQ(s.codigo, 0) << "terminal " << i + 1 << ": " << s.texto.toStdString();
        EXPECT_EQ(s.lancados, Lanctos) << s.texto.toStdString();
        EXPECT_EQ(s.recusadas, 0);
        bloqueios += s.bloqueios;
    }

    auto att = FbAttachment::attach(servidor.parametros(banco));
    auto tr = att->startTransaction();
    auto ler = [&](const QString &sql) {
        auto ds = att->query(*tr, sql);
        ds->First();
        return ds->FieldByName(QStringLiteral("N"));
    };
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) AS N FROM VENDAMESA WHERE MES_CODIGO = 1")).asInteger(), 1)
        << "the table was opened once";
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) AS N FROM VENDAITEM")).asInteger(), 2 * Lanctos) << "a launch was lost or doubled";
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(DISTINCT VIT_NUMLANCTO) AS N FROM VENDAITEM")).asInteger(), 2 * Lanctos);
    EXPECT_EQ(ler(QStringLiteral("SELECT MAX(VIT_NUMLANCTO) AS N FROM VENDAITEM")).asInteger(), 2 * Lanctos);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(DISTINCT PDV_CODIGO) AS N FROM VENDAITEM")).asInteger(), 2);
    EXPECT_EQ(ler(QStringLiteral("SELECT VEN_VLRBRUTO AS N FROM VENDA")).asCurrency(), Currency(6 * 2 * Lanctos));
    tr->commit();
    EXPECT_GT(bloqueios, 0) << "the terminals never met at the table";
    RecordProperty("bloqueios", bloqueios); // how often a terminal found the table held and tried again

    // A table held on another terminal refuses a terminal that does not try again, with the message.
    auto trava = att->startTransaction();
    att->execute(*trava, QStringLiteral("UPDATE CADMESA SET MES_CODIGO = MES_CODIGO WHERE LOJ_CODIGO = 1 AND MES_CODIGO = 2"));
    QProcess recusado;
    iniciar(recusado, servidor, banco, 3, 1, 2, 1);
    ASSERT_TRUE(recusado.waitForStarted(10000));
    QByteArray lido;
    ASSERT_TRUE(pronto(recusado, lido));
    recusado.write("\n");
    const SaidaTerminal s = terminar(recusado, lido);
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_EQ(s.recusadas, 1);
    EXPECT_EQ(s.bloqueios, 1) << s.texto.toStdString();
    trava->rollback();
}

} // namespace
