#include "sale/finalize/ValidacaoECFTela.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"

bool ValidarECFTelaVenda(QString &NumSerie)
{
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), false, false);
    const int ecf = MDIdentity->iECF;
    bool ok = Untecf::ValidarAbrirDiaECF(ecf);
    QString data;
    if (ok)
        ok = Untecf::ValidarECF(ecf, NumSerie, data, true, true, true, false);
    bool diaAberto = false;
    if (ok && Untecf::ValidarDiaOperante(ecf, true, diaAberto, true))
        ok = diaAberto;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    return ok;
}
