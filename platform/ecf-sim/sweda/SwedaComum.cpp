// Conventions of the Sweda stand-in (CONVECF.so): the same command files as the Bematech one,
// named "ECF_" plus the command, over these return codes and status bytes.
//
// Return codes: 1 done, 0 the printer does not answer, -27 refused: ECF_RetornoImpressoraMFD
// tells why with ACK 6, ST1 and ST2 as bits and ST3 as the printer's error number.
#include "BemaComum.h"
#include "SwedaComum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <dlfcn.h>

namespace ecfsim {
const char *const MarcaDaBiblioteca = "sweda";
} // namespace ecfsim

namespace bema {

using ecfsim::impressora;

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 1;
    case Falha::Desligada: return 0;
    default: return -27;
    }
}

int codigoItem(Falha f)
{
    return codigo(f);
}

void status(int &ack, int &st1, int &st2)
{
    int st3 = 0;
    sweda::status(ack, st1, st2, st3);
}

// Key Path of section Sistema of CONVERSOR.INI, which the library keeps in the maker's folder
// "SWEDA" of the system folder (ecfsim::pastaSistema), where the program
// corrects it at start; without it, the simulator folder.
QString pastaRetorno()
{
    const QString sistema = ecfsim::pastaSistema();
    const QString p = sistema.isEmpty() ? QString() : pastaDoArquivoIni(QDir(sistema).filePath(QStringLiteral("SWEDA/CONVERSOR.INI")));
    return p.isEmpty() ? impressora().pasta() : p;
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

namespace sweda {

using ecfsim::Falha;
using ecfsim::Documento;
using ecfsim::impressora;

void status(int &ack, int &st1, int &st2, int &st3)
{
    ecfsim::Impressora &imp = impressora();
    const ecfsim::Estado &e = imp.estado();
    ack = 6;
    st1 = st2 = st3 = 0;
    switch (imp.ultimaFalha()) {
    case Falha::SemPapel: st3 = 11; break; // IMPRESSORA FISCAL SEM PAPEL (ST1 follows the paper itself)
    case Falha::Parametro: st1 |= 1; st3 = 3; break;           // NÚMERO DE PARÂMETRO INVÁLIDO
    case Falha::AliquotaDesconhecida: st2 |= 16; st3 = 14; break; // ALÍQUOTA NÃO PROGRAMADA
    case Falha::CancelamentoNegado: st2 |= 4; st3 = 27; break;  // CANCELAMENTO JÁ EFETUADO
    case Falha::CapacidadeLotada: st2 |= 8; st3 = 19; break;    // SEM ESPAÇO PARA NOVAS FORMAS
    case Falha::NaoExecutado:
        st2 |= 1;
        if (imp.reducaoPendente())
            st3 = 66;                                          // AGUARDANDO RZ
        else if (e.aberto == Documento::Cupom && e.cupom.fase == ecfsim::Fase::Pago)
            st3 = 22;                                          // FORMAS DE PAGAMENTO ENCERRADAS
        else if (e.aberto == Documento::Cupom)
            st3 = 7;                                           // CUPOM FISCAL ABERTO
        else if (e.aberto == Documento::Recebimento)
            st3 = 48;                                          // CUPOM NÃO FISCAL ABERTO
        else
            st3 = 8;                                           // CUPOM FISCAL FECHADO
        break;
    default: break;
    }
    st1 |= bema::st1Impressora();
}

} // namespace sweda
