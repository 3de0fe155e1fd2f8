#include "sale/delivery/PagamentoPedido.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMDVenda.h"

#include <QTime>

namespace PagamentoPedido {

bool AlterarPagamento(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int VEN_CONTROLE, const QString &ModoVenda)
{
    TmdDelivery &d = TmdDelivery::criar();
    const QDate caixa = MDIdentity->dCAI_DATA; // loading an order takes its cash date
    d.InicializarVenda(ModoVenda);
    bool alterado = false;
    if (d.AbrirVendaDelivery(CAI_DATA, VEN_CONTROLE) && d.sVEN_CF != QLatin1String("S")
        && Untfuncoes::Confirmar(QStringLiteral("Deseja alterar os finalizadores?"))) {
        const QString situacao = d.sVEN_SITUACAO;
        d.bVendaAberta = true;
        if (d.FinalizarVenda(ModoVenda, false)) {
            alterado = true;
            // Finishing leaves the order open again: it goes back to where it was.
            ClientDataSet &v = MDVenda->cdsVenda;
            v.Edit();
            v.setValue(QStringLiteral("VEN_SITUACAO"), situacao);
            v.Post();
            const QTime agora = QTime::currentTime();
            // A settling given up at a cheque was told; the order stays in its situation.
            // A settled order tells the call centre, as the settling screen's does.
            if (Untfuncoes::Confirmar(QStringLiteral("Deseja fechar o pedido?"))
                && d.FecharPedido(CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, QTime(agora.hour(), agora.minute(), agora.second()),
                                  QLatin1Char('N'), false)
                && MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLENVIARSTATUSPEDIDO")) == QLatin1String("S"))
                d.ValiEnviStatCallCent(4, MDIdentity->dCAI_DATA, VDE_NUMPEDIDO);
            if (MDVenda->AplicarVenda() != 0) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a confirmação dos dados."));
                MDVenda->CancelarAlteracoesVenda();
                MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
            } else {
                MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                if (v.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() == QLatin1String("F"))
                    (void)MDLogs->GravarAuditoria(caixa, d.vTotBruto); // a tally; its failure is logged there
            }
        }
    }
    MDVenda->FecharVenda();
    d.InicializarVenda(ModoVenda);
    MDIdentity->dCAI_DATA = caixa;
    return alterado;
}

} // namespace PagamentoPedido
