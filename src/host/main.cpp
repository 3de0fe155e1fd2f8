// The host executable: loads the package and hands it the command line.
#include <dlfcn.h>
#include <climits>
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

} // namespace

int main(int argc, char **argv)
{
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
