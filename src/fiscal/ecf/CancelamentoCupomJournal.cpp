#include "fiscal/ecf/CancelamentoCupomJournal.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/Untecf.h"

namespace Untecf {

bool CancelarCupomJournalizado(int Etapa, const QString &VEN_CF, const QDate &CAI_DATA, int VEN_CONTROLE, int VEN_TIPOVENDA,
                               const QString &usuario)
{
    const TMDIdentity &id = *MDIdentity;
    QString coo;
    bool ok = false;
    if (!NumeroCupom(id.iECF, coo) || coo.trimmed().toInt(&ok) <= 0 || !ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível capturar o COO do último cupom. Portanto, não será permitido o "
                                                      "cancelamento. Tente novamente."));
        return false;
    }
    // Without the intent in the journal the printer is not driven.
    if (!MDJournal->GravarControlepOperacaoCancelamento(Etapa, VEN_CF, id.iLojaPadrao, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, usuario,
                                                        coo))
        return false;
    if (!CancelarCupom(id.iECF, false, QStringLiteral("0"), true, true)) {
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        return false;
    }
    return true;
}

} // namespace Untecf
