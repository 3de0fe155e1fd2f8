#include "sale/online/ui/RegistroOnline.h"

#include "cash/AberturaCaixa.h"
#include "cash/FechamentoDia.h"
#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/online/ui/TfrmImportacaoCallCenter.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"
#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "kit/MenuPrincipal.h"

void RegistrarOnline()
{
    MenuPrincipal::Botao b;
    b.ordem = 59; // beside the delivery sale
    b.legenda = QStringLiteral("Importação Zunt Food");
    b.visivel = [] {
        return ModuloExiste() && MDSettings->LerConfiguracao(QStringLiteral("CFG_ZUNTFOODAPP")) == QLatin1String("S")
               && (MDIdentity->bPDV_VDDELIVERY || MDIdentity->bPDV_TOUCHVDDELIVERY);
    };
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return false;
        }
        return true;
    };
    b.abrir = [] { TfrmZuntFoodImpo::ExibirForm(); };
    MenuPrincipal::registrar(b);
    // The main menu's "Venda Delivery" opens the delivery menu, which gathers the delivery screens.
    RegistrarMenuVdDelivery();
    AtualizacaoDiariaServicos::instancia().prePedidosAbertos = [](const QDate &data) {
        return TfrmMensagemPrePedidoNaoImportado::ExibirForm(data);
    };

    // The online order's status stored on it when the delivery screens dispatch or finish it.
    TmdDelivery::Ganchos::instancia().GravarStatusOnline = [](int venda, int status, const QString &texto) {
        return ZuntFoodImpo::AtualizarStatusPedido(venda, status, 3, TMDDatabase::ibtAuxiliar, texto);
    };
    TmdDelivery::Ganchos::instancia().RetornoStatusOnline = [](qint64 id, int status, const QString &obs, const QString &entregador) {
        (void)ZuntFoodImpo::EnviarRetornoPedido(id, status, obs, entregador); // not taken now: queued in the outbox
        if (TfrmZuntFoodImpo *m = TfrmZuntFoodImpo::instancia())
            m->RecaCons();
    };
    TmdDelivery::Ganchos::instancia().FechamentoDesistido = [] {
        if (TfrmZuntFoodImpo *m = TfrmZuntFoodImpo::instancia())
            m->RetomarPagamento();
    };
    AberturaServicos::instancia().expoSenh = [](const QDate &data) { return ZuntFoodImpo::ExpoSenh(data); };
    AtualizacaoDiariaServicos::instancia().statusLojaApp = [] {
        // Only a store that takes online orders has a status on the platform to close.
        if (!MDSettings->LojaUtilAPPZuntFood())
            return;
        QStringList retorno;
        if (ZuntFoodImpo::InativarLoja(&retorno))
            Untfuncoes::Mensagem(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("A loja foi inativada e não receberá mais pedidos pelo App Zunt Food."));
        else if (retorno.isEmpty())
            Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Falha ao enviar requisição para o WebService."));
        else
            Untfuncoes::Mensagem(QStringLiteral("Mensagem retorno Webservice ZuntFood"), retorno.first().split(QLatin1Char('|')).value(4));
    };
}
