/*
 * Turns the simulated printer's last failure into the return codes and status bytes of this
 * library, and supplies the values in which the libraries differ, such as the answer folder and
 * the first totaliser's number. Many failures share the code -27, so a caller needs status to tell
 * them apart.
 */
#include "BemaComum.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <dlfcn.h>

namespace ecfsim {
const char *const MarcaDaBiblioteca = "bematech";
} // namespace ecfsim

namespace bema {

using ecfsim::impressora;

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 1;
    case Falha::Desligada: return 0;
    case Falha::Parametro: return -2;
    default: return -27;
    }
}

int codigoItem(Falha f)
{
    return f == Falha::AliquotaDesconhecida ? -3 : codigo(f);
}

void status(int &ack, int &st1, int &st2)
{
    ecfsim::Impressora &imp = impressora();
    ack = 6;
    st1 = 0;
    st2 = 0;
    switch (imp.ultimaFalha()) {
    case Falha::SemPapel: st1 |= 128; break;
    case Falha::NaoExecutado: st2 |= 1; break;
    case Falha::CancelamentoNegado: st2 |= 4; break;
    case Falha::CapacidadeLotada: st2 |= 8; break;
    case Falha::AliquotaDesconhecida: st2 |= 16; break;
    case Falha::Parametro: st1 |= 1; break;
    default: break;
    }
    // Added with OR to keep the failure's own bit: an invalid parameter with a coupon open gives 1
    // | 2 = 3.
    st1 |= bema::st1Impressora();
}

QString pastaRetorno()
{
    return pastaDoIni(QStringLiteral("BemaFI32.ini"));
}

QString arquivoLeituraSerial()
{
    return QStringLiteral("retorno.txt");
}

int primeiroTotalizador()
{
    return 1;
}

} // namespace bema
