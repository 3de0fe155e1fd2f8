// The host executable: loads the package and hands it the command line.
#include <dlfcn.h>
#include <cctype>
#include <climits>
#include <cstring>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string programFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The command line the program takes: its own words and the options of the Qt toolkit (with one
// or two dashes). Anything else is refused before the package is loaded.
void imprimirUso(std::FILE *saida)
{
    std::fputs("uso: mendro [/COMUNICADOR] [TESTE] [Debbug] [opções do Qt]\n"
               "  /COMUNICADOR  só avisa que o sistema está em modo comunicador e sai\n"
               "  TESTE         (primeiro argumento) o servidor do modo off-line é dado como disponível\n"
               "  Debbug        o teclado e o mouse nunca são bloqueados durante as operações\n"
               "  --help, -h    mostra esta ajuda e sai\n"
               "  opções do Qt: -platform, -style, -geometry, -display, -reverse e as demais do Qt\n",
               saida);
}

bool igualSemCaixa(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// -1: go on; otherwise the exit code (0 after the help, 2 after an argument nobody takes).
int conferirLinhaComando(int argc, char **argv)
{
    static const char *const comValor[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
                                           "style", "stylesheet", "title", "name", "font", "fn", "bg", "background", "fg",
                                           "foreground", "btn", "button", "visual", "ncols", "cmap", "im", "inputstyle"};
    static const char *const semValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "-help") == 0) {
            imprimirUso(stdout);
            return 0;
        }
        if (std::strcmp(a, "/COMUNICADOR") == 0 || igualSemCaixa(a, "Debbug") || igualSemCaixa(a, "TESTE"))
            continue;
        bool conhecida = false;
        if (a[0] == '-') {
            const char *nome = a + (a[1] == '-' ? 2 : 1);
            for (const char *o : comValor)
                if (std::strcmp(nome, o) == 0) {
                    conhecida = i + 1 < argc;
                    ++i; // its value
                }
            for (const char *o : semValor)
                conhecida = conhecida || std::strcmp(nome, o) == 0;
        }
        if (!conhecida) {
            std::fprintf(stderr, "Erro: argumento desconhecido: %s\n", a);
            imprimirUso(stderr);
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const int rc = conferirLinhaComando(argc, argv); rc >= 0)
        return rc;
    const std::string lib = programFolder() + "/libmendro.so";
    void *handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "Não foi possível carregar %s: %s\n", lib.c_str(), dlerror());
        return 1;
    }
    using InitFn = void (*)();
    using ExibirFormFn = int (*)(int, char **);
    auto initialize = reinterpret_cast<InitFn>(dlsym(handle, "Initialize"));
    auto finalize = reinterpret_cast<InitFn>(dlsym(handle, "Finalize"));
    auto exibirForm = reinterpret_cast<ExibirFormFn>(dlsym(handle, "ExibirForm"));
    if (!initialize || !finalize || !exibirForm) {
        std::fprintf(stderr, "Pacote inválido: %s\n", lib.c_str());
        return 1;
    }
    initialize();
    const int rc = exibirForm(argc, argv);
    finalize();
    // Everything is closed by now (screens, files, the database client, shut down by Finalize).
    // The exit handlers and library destructors are skipped on purpose: the database client's own
    // shutdown thread wakes up during them and may run over a library being unloaded.
    std::fflush(nullptr);
    _exit(rc);
}
