#include "sale/finalize/ValidacaoECFTela.h"

#include "cash/AberturaCaixa.h"
#include "core/Gancho.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"

bool ValidarECFTelaVenda(QString &NumSerie)
{
    const QString espera = QStringLiteral("Validando ECF, aguarde...");
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), espera, false, false);
    const int ecf = MDIdentity->iECF;
    // A printer that answers gives the Z-reduction record the tax files still lack. The capture
    // lives above this layer and is reached through the cash opening's hook, which the shell fills.
    // Its outcome does not stop the screen; a failure is logged by the capture.
    if (Untecf::VerificaECFLigado(ecf)) {
        if (const Gancho<bool()> &captura = AberturaServicos::instancia().obterDadosSintegra)
            (void)captura();
    }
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
