// A plain `kill` from outside while the courier closing screen is open, in a child process that
// reserves the signals before anything starts a thread and installs the end as the program does:
// the screen returns, the store database is detached and the process ends by itself; and when
// something keeps it from ending (a step stuck after the screen closed), the end still comes,
// by the signal, well within a generous bound.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/startup/Encerramento.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmFechatoEntregador.h"
#include "support/Modal.h"
#include "support/QuedaProcesso.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

const char *const kFase = "MENDRO_ENCERRAMENTO_ENTREGADOR"; // "tela" or "preso"

// ---- the child ----

class FilhoEncerramentoEntregador : public DeliveryTeste
{
public:
    void SetUp() override
    {
        Encerramento::reservar(); // before the database client starts its threads
        Encerramento::instalar();
        DeliveryTeste::SetUp();
    }
    void TestBody() override
    {
        const int venda = pedido();
        ASSERT_GT(venda, 0);
        ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, numeroPedido(venda), 7));
        bool aberta = false;
        // The parent sends the signal from outside once the screen shows, as a plain `kill` does.
        aoAbrirModal(QStringLiteral("frmTouchFechatoEntregador"), [&aberta](QWidget *) {
            aberta = true;
            std::fputs("TELA ABERTA\n", stdout);
            std::fflush(stdout);
        });
        (void)TfrmTouchFechatoEntregador::ExibirForm(true, 1, false); // ends when the signal ends every screen
        EXPECT_TRUE(aberta);
        EXPECT_EQ(Encerramento::sinalRecebido(), SIGTERM);
        if (qEnvironmentVariable(kFase) == QLatin1String("preso"))
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1)); // a step that never returns
        // The fixture's end detaches the store database, as the shell does on its way out.
    }
};

const bool registrado = QuedaProcesso::registrarFilho<FilhoEncerramentoEntregador>(kFase, "FilhoEncerramentoEntregador", __FILE__, __LINE__);

// ---- the parent ----

TEST(EncerramentoEntregador, AKillWithTheCourierClosingOpenAlwaysEndsTheProcess)
{
    struct Caso
    {
        const char *fase;
        QProcess::ExitStatus como; // by itself, or by the signal once the program's grace ran out
    };
    for (const Caso c : {Caso{"tela", QProcess::NormalExit}, Caso{"preso", QProcess::CrashExit}}) {
        SCOPED_TRACE(c.fase);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFase), QString::fromLatin1(c.fase));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FilhoEncerramentoEntregador.Executar")});
        ASSERT_TRUE(p.waitForStarted(30000));
        // Bounds for a stuck process, not measures of speed.
        QByteArray lido;
        while (!lido.contains("TELA ABERTA\n") && p.waitForReadyRead(60000))
            lido += p.readAll();
        ASSERT_TRUE(lido.contains("TELA ABERTA\n")) << "the screen never showed\n" << lido.toStdString();
        ASSERT_EQ(::kill(pid_t(p.processId()), SIGTERM), 0);
        const bool terminou = p.waitForFinished(90000);
        if (!terminou) {
            p.kill();
            p.waitForFinished(10000);
        }
        const std::string saida = (lido + p.readAll()).toStdString();
        ASSERT_TRUE(terminou) << "the signal did not end the process\n" << saida;
        EXPECT_EQ(p.exitStatus(), c.como) << saida;
        if (c.como == QProcess::NormalExit) {
            EXPECT_EQ(p.exitCode(), 0) << saida;
        }
    }
}

} // namespace
