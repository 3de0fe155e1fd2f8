/*
 * Runs a test of this same executable in a child process that can kill itself at a named step, and
 * reads what it left on disk. Parent and child share one data folder, handed over in environment
 * variables, which holds the database, the printer simulator's files and the operation journal.
 * Inside the child, the helpers build the module on that folder, attach the simulated printer, arm
 * the kill and open the cash register. A later child on the same folder can then start as the
 * program does and handle the interrupted operation.
 */
#include "support/QuedaProcesso.h"

#include "cash/AberturaCaixa.h"
#include "cash/RegistroCaixa.h"
#include "core/startup/TMDGanchos.h"
#include "shell/RegistroGanchos.h"
#include "cash/RelogioCaixa.h"
#include "core/db/Schema.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace QuedaProcesso {

// The module setup, the child's environment and the readers of the printer's files take the path
// from here, so they agree on one folder.
QString pastaSimulador(const QString &dados)
{
    return dados + QStringLiteral("/ecf");
}

// The scripts and the two extra rows share one transaction, committed at the end; a script that
// cannot be opened returns before the commit.
void carregarDemo(const QString &banco)
{
    FbConnectionParams p;
    p.database = banco;
    auto att = FbAttachment::attach(p);
    auto tr = att->startTransaction();
    const QDir demo(QStringLiteral(MENDRO_DEMO_DIR));
    for (const char *nome : {"0100_loja.sql", "0200_catalogue.sql", "0900_caixa.sql", "9000_tributos.sql"}) {
        QFile f(demo.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
            att->execute(*tr, cmd);
    }
    // The same user and store that prepararModulo sets, so GERENTE has a permission row for the
    // opening screen.
    att->execute(*tr, QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)"));
    att->execute(*tr, QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                     "VALUES (1, 'GERENTE', 'frmAberturaCaixa', '2')"));
    tr->commit();
}

void prepararModulo(TMD &md, const QString &dados)
{
    FbConnectionParams p;
    p.database = dados + QStringLiteral("/Mendro.fdb");
    md.abrirConexao(p);
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iECF = 2;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    md.iFUN_CODIGO = 1;
    md.sFUN_NOME = QStringLiteral("GERENTE DEMONSTRAÇÃO");
    md.sPathDados = dados;
    md.sPathINI = dados;
    md.sPathLogPDV = dados + QLatin1Char('/');
    md.dDadosECF.ECF_MFD = true;
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    md.bDebbug = true;
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
    // The time is fixed at 10:00 but the date is still today's, so results do not depend on the
    // hour of the run.
    Caixa::DefinirRelogio([] { return QDateTime(QDate::currentDate(), QTime(10, 0)); });
    Untecf::DefinirRaizArquivoECF(pastaSimulador(dados));
    // Both wait hooks do nothing, so code that pauses through them goes on at once.
    Untecf::GanchosECF::instancia().esperar = [](int) {};
    DriverAmbiente::instancia().dormir = [](int) {};
}

// With nova a new printer is created and registered; without it the libraries are loaded and no
// new printer is made, for a process that continues with the one already in the folder.
void ligarImpressora(const QString &dados, bool nova)
{
    if (nova) {
        ASSERT_TRUE(SimuladorECF::novaImpressora(pastaSimulador(dados)));
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
    } else {
        ASSERT_TRUE(Untbematech::CarregarBibliotecas(SimuladorECF::pastaPlataforma()));
    }
}

// The step may carry a count: "Gravar#3" dies the third time Gravar is reached, and plain "Gravar"
// the first time. A count that is not a number becomes 0, which vezes never equals, so nothing is
// killed.
void morrerEm(const QString &ponto)
{
    const QString passo = ponto.section(QLatin1Char('#'), 0, 0);
    const int vez = ponto.contains(QLatin1Char('#')) ? ponto.section(QLatin1Char('#'), 1, 1).toInt() : 1;
    // The counter lives in the lambda, so each installation starts again from zero; && makes it
    // advance for the matching step alone.
    PontoQueda::Instalar([passo, vez, vezes = 0](const char *nome) mutable {
        // SIGKILL cannot be caught: no destructor or exit handler runs, and buffered data not yet
        // written is lost.
        if (passo == QLatin1String(nome) && ++vezes == vez)
            ::kill(::getpid(), SIGKILL);
    });
}

void abrirCaixa(ScriptedPrompter &prompter, Currency fundo, bool primeira)
{
    AberturaCaixa a;
    ASSERT_TRUE(a.Entrar());
    ASSERT_TRUE(a.ValidarTerminal());
    a.operadorIndice = int(a.slCadFuncionario.indexOf(QStringLiteral("2")));
    a.ccyFundoInicial = fundo;
    // The answer and the expected messages are queued before Confirmar, which asks and shows them
    // while it runs.
    prompter.responder(true, QStringLiteral("Confirma a abertura de caixa?"));
    prompter.esperarMensagem(primeira ? QStringLiteral("Aguarde, abrindo o dia no ECF...")
                                      : QStringLiteral("Aguarde, efetuando suprimento de caixa no ECF..."));
    prompter.esperarMensagem(QStringLiteral("A abertura do caixa foi realizada com sucesso.\rO sistema será reinicializado "
                                            "para acesso do operador de caixa."));
    ASSERT_TRUE(a.Confirmar()) << prompter.textos().join(QLatin1Char('|')).toStdString();
}

// Blocks until the child ends, with no time limit; one that cannot be started returns codigo -1.
Resultado executar(const QString &filtro, const QString &dados, const QList<QPair<QString, QString>> &ambiente)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[nome, valor] : ambiente)
        env.insert(nome, valor);
    // Inserted after the caller's variables, so it replaces any value they gave for this name.
    env.insert(QStringLiteral("MENDRO_ECF_SIM_DIR"), pastaSimulador(dados));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    Resultado r;
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1)) {
        r.codigo = -1;
        return r;
    }
    r.saida = p.readAll();
    r.codigo = p.exitCode();
    // Exit code 86 counts as a death too. After a signal, codigo has no meaning, so look at morreu
    // first.
    r.morreu = p.exitStatus() == QProcess::CrashExit || r.codigo == 86;
    return r;
}

void iniciarComoPrograma(TMD &md)
{
    Shell::ligarModulo(md);
    RegistrarCaixa();
    // An unset hook fails the test here instead of being called.
    ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
    TMDGanchos::instancia().tratarQuedaSistema(md);
}

// A suite "Queda" gives the filter "Queda.Executar". Members are initialised in declaration order,
// so dados must be declared before pronta, which builds its path from it.
PastaFilho::PastaFilho(const char *suite, const char *varFase, const char *varDados, const char *varPonto)
    : pronta(QDir().mkpath(pastaSimulador(dados))), m_filtro(QString::fromLatin1(suite) + QStringLiteral(".Executar")),
      m_fase(varFase), m_dados(varDados), m_ponto(varPonto)
{
}

Resultado PastaFilho::filho(const QString &fase, const QString &ponto) const
{
    return executar(m_filtro, dados,
                    {{QString::fromLatin1(m_fase), fase}, {QString::fromLatin1(m_dados), dados}, {QString::fromLatin1(m_ponto), ponto}});
}

// An absent file and one that holds no JSON object both give an empty object.
QJsonObject estadoImpressora(const QString &dados)
{
    QFile f(pastaSimulador(dados) + QStringLiteral("/bematech-estado.json"));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

QString bobina(const QString &dados)
{
    QFile f(pastaSimulador(dados) + QStringLiteral("/bematech-bobina.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Looks at the file's existence, not its content.
bool journal(const QString &dados)
{
    return QFile::exists(dados + QStringLiteral("/ControleOperacao.TXT"));
}

} // namespace QuedaProcesso
