// The package's entries, called by the host executable.
#include "shell/Package.h"
#include "shell/RegistroGanchos.h"

#include "core/Untfuncoes_dialog.h"

#include <QApplication>
#include <cstring>

extern "C" {

MENDRO_EXPORT void Initialize()
{
    Shell::registrarGanchos();
}

MENDRO_EXPORT void Finalize() {}

MENDRO_EXPORT int ExibirForm(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "/COMUNICADOR") == 0) {
        Untfuncoes::MensagemSistema(QStringLiteral("AVISO"),
                                    QStringLiteral("O sistema está em modo COMUNICADOR."));
        return 0;
    }
    return Shell::executar(app);
}

MENDRO_EXPORT int Comunicador()
{
    return Shell::comunicador();
}

} // extern "C"
