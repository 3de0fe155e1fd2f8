// Conventions of the Elgin stand-in (Elgin.so): the command files of the Bematech stand-in named
// "Elgin_" plus the command, over these return codes and status bytes.
//
// Return codes: 1 done, 0 the printer does not answer, -2 invalid parameter, -1 refused:
// Elgin_VerificaEstadoImpressora tells why with ACK 6 and the status bytes ST1 (128 paper out,
// 64 paper near its end, 2 coupon open, 1 invalid parameter count) and ST2 (16 tax rate not
// programmed, 8 no room left, 4 cancellation not allowed, 1 command not executed). The answer
// folder is key Path of section Sistema of ELGIN.INI; a reading into a file writes
// "impressao.txt" there. Non-fiscal totalisers are numbered from 0.
#include "BemaComum.h"
#include "ElginComum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <cstring>
#include <dlfcn.h>

namespace ecfsim {
const char *const MarcaDaBiblioteca = "elgin";
} // namespace ecfsim

namespace bema {

using ecfsim::impressora;

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 1;
    case Falha::Desligada: return 0;
    case Falha::Parametro: return -2;
    default: return -1;
    }
}

int codigoItem(Falha f)
{
    return codigo(f);
}

void status(int &ack, int &st1, int &st2)
{
    elgin::status(ack, st1, st2);
}

// Key Path of section Sistema of ELGIN.INI, in the system folder, beside the library or in the
// simulator folder.
QString pastaRetorno()
{
    return pastaDoIni(QStringLiteral("ELGIN.INI"));
}

QString arquivoLeituraSerial()
{
    return QStringLiteral("impressao.txt");
}

int primeiroTotalizador()
{
    return 0;
}

} // namespace bema

namespace elgin {

using ecfsim::Falha;
using ecfsim::impressora;

void status(int &ack, int &st1, int &st2)
{
    ecfsim::Impressora &imp = impressora();
    ack = 6;
    st1 = st2 = 0;
    switch (imp.ultimaFalha()) {
    case Falha::Parametro: st1 |= 1; break; // the paper bit follows the paper itself
    case Falha::AliquotaDesconhecida: st2 |= 16; break;
    case Falha::CapacidadeLotada: st2 |= 8; break;
    case Falha::CancelamentoNegado: st2 |= 4; break;
    case Falha::NaoExecutado: st2 |= 1; break;
    default: break;
    }
    st1 |= bema::st1Impressora();
}

} // namespace elgin
