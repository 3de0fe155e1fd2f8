#include "sale/finalize/ValidacaoECFTela.h"

#include "cash/AberturaCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untecf.h"

bool ValidarECFTelaVenda(QString &NumSerie, bool CapturaObrigatoria)
{
    const QString espera = QStringLiteral("Validando ECF, aguarde...");
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), espera, false, false);
    const int ecf = MDIdentity->iECF;
    // A printer that answers gives the Z-reduction record the tax files still lack. The capture
    // lives above this layer and is reached through the cash opening's hook, which the shell fills.
    bool ok = true;
    if (Untecf::VerificaECFLigado(ecf)) {
        const Gancho<bool()> &captura = AberturaServicos::instancia().obterDadosSintegra;
        if (CapturaObrigatoria)
            ok = chamarOuAvisar(captura, {true, QStringLiteral("A leitura dos dados da Redução Z")}).value_or(false);
        else if (captura)
            (void)captura(); // its outcome does not stop the screen; a failure is logged by the capture
    }
    if (!ok)
        MDLogs->GravarLogTXT(QStringLiteral("Dados da última Redução Z não capturados: tela não aberta."));
    if (ok)
        ok = Untecf::ValidarAbrirDiaECF(ecf);
    QString data;
    if (ok)
        ok = Untecf::ValidarECF(ecf, NumSerie, data, true, true, true, false);
    bool diaAberto = false;
    if (ok && Untecf::ValidarDiaOperante(ecf, true, diaAberto, true))
        ok = diaAberto;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    return ok;
}
