#include "support/SimuladorECF.h"

#include <QDir>
#include <dlfcn.h>

namespace SimuladorECF {

QString pastaPlataforma()
{
    return qEnvironmentVariable("MENDRO_PLATFORM_DIR");
}

Controle controle()
{
    static Controle c = [] {
        const QByteArray caminho = QDir(pastaPlataforma()).filePath(QStringLiteral("BemaFI32.so")).toLocal8Bit();
        void *h = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
        return h ? reinterpret_cast<Controle>(dlsym(h, "SimECF_Controle")) : nullptr;
    }();
    return c;
}

} // namespace SimuladorECF
