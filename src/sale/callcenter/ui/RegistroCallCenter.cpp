#include "sale/callcenter/ui/RegistroCallCenter.h"

#include "cash/AberturaCaixa.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "core/db/TMDDatabase.h"
#include "sale/callcenter/CallCenter.h"
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/callcenter/ImportacaoCallCenterNovo.h"
#include "sale/callcenter/ui/TfrmGerenciadorCallCenter.h"
#include "sale/callcenter/ui/TfrmImportacaoCallCenterNovo.h"
#include "sale/callcenter/ui/TfrmStatusLojaCallCenter.h"
#include "sale/callcenter/ui/TfrmStatusLojaZuntFood.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"

bool abrirGerenciadorCallCenter() { return TfrmGerenciadorCallCenter::ExibirForm(); }

void abrirStatusLojaCallCenter() { TfrmStatusLojaCallCenter::ExibirForm(); }

void abrirStatusLojaZuntFood(const QString &ps_TipoStat) { TfrmStatusLojaZuntFood::ExibirForm(ps_TipoStat); }

void RegistrarCallCenter()
{
    AberturaServicos::instancia().importarMotivosCallCenter = [] {
        GerenciadorCallCenter g;
        g.ImportarMotivos();
    };
    // The cash opening, when the store is inactive on the platform and the operator agrees.
    AberturaServicos::instancia().statusLojaApp = [] { TfrmStatusLojaZuntFood::ExibirForm(QStringLiteral("H")); };
    TmdDelivery::Ganchos::instancia().RetornoCallCenter = [](int Status, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Motivo) {
        try {
            if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) == 2)
                ImportacaoCallCenterNovo::ResponderPedido(Status, CAI_DATA, VEN_CONTROLE);
            else if (Status == 7)
                GerenciadorCallCenter::ExpedirPedido(CAI_DATA, VEN_CONTROLE);
            else
                GerenciadorCallCenter::FecharPedido(Status, Motivo, CAI_DATA, VEN_CONTROLE);
        } catch (const std::exception &e) {
            // The order itself stands; the call centre's answer is told as not written.
            Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(e.what()));
        }
        if (TfrmGerenciadorCallCenter *c = TfrmGerenciadorCallCenter::instancia())
            c->Recarregar();
        if (TfrmImportacaoCallCenterNovo *c = TfrmImportacaoCallCenterNovo::instancia())
            c->Recarregar();
    };
    // The status the operator chose for an order of the text-file call centre: its answer file,
    // then the status kept on the order (a failure to store it stops the confirmation).
    TmdDelivery::Ganchos::instancia().RespostaCallCenter = [](const QString &PrePedido, int Status, const QString &Observacao,
                                                             int VEN_CONTROLE) {
        (void)TCallCenter::GerarArqCallCenterRetornoPedido(PrePedido.toInt(), Status, Observacao, 0, true); // a failure was told there
        try {
            TCallCenter::AtualizarStatusPedido(VEN_CONTROLE, Status, Observacao, 2, TMDDatabase::ibtAuxiliar);
        } catch (const std::runtime_error &e) {
            Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    };
    // The delivery menu's call-centre buttons.
    GanchosMenuVdDelivery &menu = GanchosMenuVdDelivery::instancia();
    menu.consoleCallCenter = [] { (void)abrirGerenciadorCallCenter(); };
    menu.importacaoCallCenterLayout2 = [] { (void)TfrmImportacaoCallCenterNovo::ExibirForm(); }; // refusals were told
    menu.statusLojaCallCenter = [] { abrirStatusLojaCallCenter(); };
    menu.statusLojaZuntFood = [](QChar Acao) { abrirStatusLojaZuntFood(QString(Acao)); };
}
