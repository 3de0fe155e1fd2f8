#pragma once
// SIGTERM, SIGINT and SIGHUP (a plain `kill`, Ctrl+C, the end of the session or a system shutdown)
// end the program cleanly: the signal is written to a socket pair, and a notifier on the Qt event
// loop reads it and asks every running event loop to end (QCoreApplication::exit), so each open
// screen and dialog returns as if cancelled, open transactions roll back as their scopes close, and
// the shell closes the fiscal printer's port and detaches the databases on its way out.
//
// The program reserves the signals before it starts any thread (reservar): every thread has them
// blocked and one thread of ours takes them with sigwait, so no handler ever interrupts another
// thread; a signal caught in the middle of the embedded database engine's work left it spinning on
// the next detach. Once asked, the end is bounded: a second signal, or the end not reached within
// a grace period, ends the process at once by the signal's default action.
//
// The Firebird client installs its own SIGINT/SIGTERM handlers (which ignore a plain `kill`) on the
// process's first database attachment: every attachment is made inside an Adiamento, which holds
// the three signals back while the client may swap handlers and puts ours back before letting a
// held signal through, so none is lost or taken by the client.
#include <QString>

#include <csignal>

namespace Encerramento {

class Adiamento
{
public:
    Adiamento();
    ~Adiamento(); // our handlers back (when the program installed them), then the signals released
    Adiamento(const Adiamento &) = delete;
    Adiamento &operator=(const Adiamento &) = delete;

private:
    sigset_t m_antes;
};

// Blocks the three signals in the calling thread, and so in every thread it starts afterwards:
// call it first thing in the program, before the application object and the database client
// start threads. Without it the handlers take the signals as they arrive.
void reservar();
// Installs (or reinstalls over another library's) the handlers, and when the calling thread has the
// signals reserved, the thread that takes them. Needs the QCoreApplication; call it from the main
// thread.
void instalar();
// The signal that asked the program to end, 0 when none did.
int sinalRecebido();

// Nothing waits for ever on a step that cannot end. The embedded database engine, asked to detach
// from a database on a full disk, spins in its flush and never returns (freeing the disk does not
// wake it): the screen would stay frozen and the end would hang. The program (not a test that runs
// the shell) calls ativarPrazos once with the seconds such a step may take, and names its log with
// definirRegistroPrazos; then a PrazoEtapa around a detach, and the end itself from iniciarFim on
// (once the main loop is left, whatever made it end), end the process when that time runs out: the
// log and the standard error say so, and the exit code is kCodigoPrazo. What was not written then is what a power cut leaves, which the
// database and the operation journal are made to survive.
constexpr int kCodigoPrazo = 3;
void ativarPrazos(int segundos);
void definirRegistroPrazos(const QString &registro);
// The end has begun: from here the process lives at most the seconds given.
void iniciarFim();

class PrazoEtapa
{
public:
    // `etapa` names the step in the log ("A desconexão do banco de dados").
    explicit PrazoEtapa(const char *etapa);
    ~PrazoEtapa();
    PrazoEtapa(const PrazoEtapa &) = delete;
    PrazoEtapa &operator=(const PrazoEtapa &) = delete;

private:
    struct Vigia;
    Vigia *m_vigia = nullptr;
};

} // namespace Encerramento
