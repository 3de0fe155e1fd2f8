// The program's wiring at start: every hook is filled, or waits on the list of hooks whose
// provider is not built yet; and the shell's printer start-up reaches the printer.
#include "core/Gancho.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "sale/finalize/TMDTicket.h"
#include "sale/model/TMD.h"
#include "shell/Package.h"
#include "shell/RegistroGanchos.h"
#include "kit/ShellHooks.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Hooks whose provider is not built yet, by full name.
// The work that builds a provider registers its hook and takes it off this list.
const std::set<std::string> kSemProvedor = {};

TEST(Ganchos, EveryHookIsFilledAtStartOrWaitsForItsProvider)
{
    // As the host: the package's start, then the central data module the shell creates.
    Initialize();
    TMD md;
    Shell::ligarModulo(md);

    std::set<std::string> vazios, existentes;
    for (const GanchoRegistrado &g : listarGanchos()) {
        existentes.insert(g.nomeCompleto());
        if (!g.preenchido)
            vazios.insert(g.nomeCompleto());
    }
    for (const std::string &nome : vazios)
        EXPECT_TRUE(kSemProvedor.count(nome)) << nome << " is not filled at start: register its provider";
    for (const std::string &nome : kSemProvedor) {
        EXPECT_TRUE(existentes.count(nome)) << nome << " is no hook any more: take it off the list";
        EXPECT_TRUE(!existentes.count(nome) || vazios.count(nome))
            << nome << " is filled now: take it off the list";
    }
}

TEST(Ganchos, ShellStartUpOpensThePortReadsThePrintersIdentityAndClosesIt)
{
    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    TMDCore::makeCurrent(&md);
    md.abrirConexao(db.loja());
    QTemporaryDir pasta;
    md.sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md.sPathLogPDV = md.sPathLOG;
    md.iECF = 7; // a maker whose port the facade opens and closes itself
    md.sPathExecApli = qEnvironmentVariable("MENDRO_PLATFORM_DIR"); // its library, the simulator
    qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta.path()));

    Initialize();
    Shell::ligarModulo(md);
    QStringList chamadas;
    Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
        chamadas << Untecf::NomeOperacao(op);
    };
    Shell::Ganchos &g = Shell::Ganchos::instancia();
    ASSERT_TRUE(bool(g.iniciarECF));
    ASSERT_TRUE(bool(g.fecharPortaECF));
    // the registered-printer check runs at start: this printer was never registered here, which is
    // told, and the program still goes on
    const QString naoRegistrado =
        QStringLiteral("OPERAÇÃO NÃO REALIZADA. ECF não registrado. Solicite ao suporte para registrar o ECF neste PDV.");
    prompter.permitirMensagem(naoRegistrado);
    EXPECT_TRUE(g.iniciarECF(md)) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.contem(naoRegistrado)) << prompter.textos().join('|').toStdString();
    g.fecharPortaECF(md);
    // the port opened first and closed last; in between the printer's identity and tax rates
    // were read into the database
    ASSERT_GE(chamadas.size(), 2);
    EXPECT_EQ(chamadas.first(), QStringLiteral("EcfAbrirPorta"));
    EXPECT_EQ(chamadas.last(), QStringLiteral("EcfFecharPorta"));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("NumSerieVerFirmWare"))) << chamadas.join('|').toStdString();
    EXPECT_TRUE(chamadas.contains(QStringLiteral("RetornarAliquotas"))) << chamadas.join('|').toStdString();
    // right after its port opened, the library's own windows were turned off
    QFile logSweda(md.ArquivoLogECF(QStringLiteral("SWEDA"), QDate::currentDate()));
    ASSERT_TRUE(logSweda.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(logSweda.readAll());
    const qsizetype porta = linhas.indexOf(QStringLiteral("ECF_AbrePortaSerial"));
    const qsizetype janelas = linhas.indexOf(QStringLiteral("ECF_LigaDesligaJanelas( '0', '0' )"));
    EXPECT_TRUE(porta >= 0 && janelas > porta) << linhas.left(1500).toStdString();
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT COUNT(*) FROM CADECF WHERE ECF_NUMSERIE = :S AND ECF_CODIGO = 7"), ds, 1,
                           {{"S", md.sNumeroSerieECF}}),
              TMDDatabase::rsOk);
    EXPECT_EQ(ds->Field(0).asInteger(), 1) << md.sNumeroSerieECF.toStdString();

    // A legal record of a document a crash left open is finished at the next start.
    db.executar(QStringLiteral("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_DENOMINACAO, R06_DATAABERTURA, "
                               "R06_HORAABERTURA, R06_STATUS, R06_ECF) VALUES (:LOJ, :S, '000123', 'RG', '2026-01-10', '23:59:00', 'A', 1)"),
                {{"LOJ", md.iLojaPadrao}, {"S", md.sNumeroSerieECF.leftJustified(20, QLatin1Char(' '))}});
    EXPECT_TRUE(g.iniciarECF(md)) << prompter.textos().join('|').toStdString();
    g.fecharPortaECF(md);
    EXPECT_EQ(db.ler(QStringLiteral("SELECT R06_STATUS FROM ECFR06 WHERE R06_COO = '000123'")).asString(), QStringLiteral("F"));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT R06_DATAEMISSAO FROM ECFR06 WHERE R06_COO = '000123'")).asDate(), QDate(2026, 1, 10));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT R06_HORAEMISSAO FROM ECFR06 WHERE R06_COO = '000123'")).asTime(), QTime(0, 1));

    Untecf::GanchosECF::instancia().aoDespachar = &Untecf::GanchosECF::SemObservador;
    TMDCore::forget(&md);
    qunsetenv("MENDRO_ECF_SIM_DIR"); // the folder goes with this test
}

} // namespace

// A meal-ticket call that failed reaches the communication screens' connection-error notice.
TEST(Ganchos, AFailedTicketCallShowsTheConnectionErrorNotice)
{
    Initialize();
    TMD md;
    Shell::ligarModulo(md);
    const auto &aviso = TMDTicket::Ganchos::instancia().erroConexao;
    ASSERT_TRUE(bool(aviso));
    QString mostrado;
    aoAbrirModal(QStringLiteral("frmComuMensErroCone"), [&mostrado](QWidget *w) {
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lbMensOriginal")))
            mostrado = l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->accept();
    });
    aviso(0, QStringLiteral("Falha na comunicação com o serviço de validação de ticket: recusada"));
    EXPECT_EQ(mostrado, QStringLiteral("Falha na comunicação com o serviço de validação de ticket: recusada"));
}

TEST(Ganchos, TheReportEngineConnectionFileIsWrittenInTheStoresDataFolder)
{
    // Two stores run from one installation: each keeps its own connection entry.
    Initialize();
    TMD md;
    Shell::ligarModulo(md);
    QTemporaryDir programa, dados;
    md.sPathExecApli = programa.path() + QLatin1Char('/');
    md.sPathDados = dados.path() + QLatin1Char('/');
    ASSERT_TRUE(bool(TMDGanchos::instancia().configurarRelatorioWindows));
    TMDGanchos::instancia().configurarRelatorioWindows(md, QStringLiteral("/lojas/centro/Mendro.fdb"));
    EXPECT_TRUE(QFile::exists(dados.filePath(QStringLiteral("dbxconnections.ini"))));
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("dbxconnections.ini"))));
}
