// The package's entries, called by the host executable.
#include "shell/Package.h"
#include "shell/RegistroGanchos.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "core/startup/Encerramento.h"
#include "core/startup/FusoHorario.h"
#include "core/startup/Permissoes.h"

#include <QApplication>
#include <cstring>
#include <exception>

extern "C" {

MENDRO_EXPORT void Initialize()
{
    Permissoes::restringirPermissoes(); // before anything is written
    FusoHorario::fixar();               // before any thread starts
    Shell::registrarGanchos();
}

MENDRO_EXPORT void Finalize()
{
    FbEncerrarCliente(); // the module and its attachments went with ExibirForm
}

MENDRO_EXPORT int ExibirForm(int argc, char **argv)
{
    Encerramento::reservar(); // before the application and the database client start their threads
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "/COMUNICADOR") == 0) {
        Untfuncoes::MensagemSistema(QStringLiteral("AVISO"),
                                    QStringLiteral("O sistema está em modo COMUNICADOR."));
        return 0;
    }
    // The last net: the screens have their own boundary (Untfuncoes::ExecutarTela); what escapes
    // the start-up or the shell itself must not cross into the host, which is not C++.
    // A detach and the program's end never wait for ever (the engine spins on a full disk). A
    // minute is far beyond what either takes on a busy machine.
    Encerramento::ativarPrazos(60);
    try {
        return Shell::executar(app);
    } catch (const std::exception &e) {
        Untfuncoes::MensagemSistema(QStringLiteral("ERRO"),
                                    QStringLiteral("O sistema foi encerrado por um erro:\r") + QString::fromUtf8(e.what()));
        return 1;
    }
}

MENDRO_EXPORT int Comunicador()
{
    return Shell::comunicador();
}

} // extern "C"
