#include "fiscal/ecf/Untecf_instalar.h"

#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf.h"

namespace Untecf {

void InstalarServicosECF()
{
    DriverAmbiente::instancia().registrarECFR07 =
        [](int iECF, const QString &serie, const QString &coo, const QString &ccf, const QString &gnf,
           const QString &forma, int posicao, const QString &valor, bool semGNF, const QString &estorno,
           const QString &valorEstornado) {
            return Untpafecf::RegistrarECFR07(iECF, serie, coo, ccf, gnf, forma, posicao, valor, semGNF, estorno,
                                              valorEstornado);
        };
}

} // namespace Untecf
