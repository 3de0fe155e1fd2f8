/*
 * Brings the simulated printer to a known state by two routes: the Bematech driver loads the
 * library, and the library's own control entry, looked up by name, erases its state.
 * novaImpressora comes first; registrarImpressora then asks the driver for the serial and grand
 * total and has registrar write them to the ECF file. Failures come back as an AssertionResult,
 * which the caller has to assert on.
 */
#include "support/SimuladorECF.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace SimuladorECF {

QString pastaPlataforma()
{
    return qEnvironmentVariable("MENDRO_PLATFORM_DIR");
}

// The look-up runs once and its result is kept, null included, so the first call has to follow
// CarregarBibliotecas, as in novaImpressora. RTLD_NOLOAD finds the library only when it is already
// loaded; the handle stays open, which keeps the pointer valid.
Controle controle()
{
    static Controle c = [] {
        const QByteArray caminho = QDir(pastaPlataforma()).filePath(QStringLiteral("BemaFI32.so")).toLocal8Bit();
        void *h = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
        return h ? reinterpret_cast<Controle>(dlsym(h, "SimECF_Controle")) : nullptr;
    }();
    return c;
}

::testing::AssertionResult novaImpressora(const QString &pasta)
{
    qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta));
    static const bool carregada = Untbematech::CarregarBibliotecas(pastaPlataforma());
    if (!carregada)
        return ::testing::AssertionFailure() << "printer simulator not found in " << qPrintable(pastaPlataforma());
    if (!controle())
        return ::testing::AssertionFailure() << "the simulator has no control entry";
    if (controle()("apagar", "") != 1)
        return ::testing::AssertionFailure() << "the simulator did not erase its state";
    // The other makers' simulators a test of the same process may have loaded start blank too: a
    // printer left mid-document by an earlier test would otherwise answer the next one.
    for (const char *outra : {"DarumaFrameWork.so", "CONVECF.so", "Elgin.so", "InterfaceEpson.so", "DLLG2.so"}) {
        const QByteArray caminho = QDir(pastaPlataforma()).filePath(QString::fromLatin1(outra)).toLocal8Bit();
        void *h = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!h)
            continue; // never loaded in this process
        const auto apagar = reinterpret_cast<Controle>(dlsym(h, "SimECF_Controle"));
        // A library without the control entry counts as erased, since there is nothing to call.
        const bool apagou = !apagar || apagar("apagar", "") == 1;
        dlclose(h); // RTLD_NOLOAD took a reference of its own
        if (!apagou)
            return ::testing::AssertionFailure() << "the simulator " << outra << " did not erase its state";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult registrar(const QString &serie, const QString &gt)
{
    const QString caminho = Untecf::ArquivoECFIni();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ::testing::AssertionFailure() << "cannot write " << qPrintable(caminho);
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    // The serial is made exactly 20 characters long, so the total starts at position 20: a serial
    // of 15 gets 5 spaces, one of 25 loses its last 5.
    f.write(Untfuncoes::Criptografar(serie.leftJustified(20, QLatin1Char(' '), true) + gt, chave).toLatin1() + "\r\n");
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult registrarImpressora()
{
    QString serie, gt;
    if (!Untbematech::Bem1_NumSerie(serie) || !Untbematech::Bem1_NumeroGT(gt))
        return ::testing::AssertionFailure() << "the printer did not give its serial or grand total";
    return registrar(serie.trimmed(), Untecf::FormatarGT(gt));
}

} // namespace SimuladorECF
