// The ends of a counter sale the pre-sale paths need: storing a pre-sale and cancelling the
// open sale without the operator.
#include "sale/counter/TmdBalcao.h"

#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/model/TMD.h"

bool TmdBalcao::FinalizarPreVenda(const QString &ModoVenda)
{
    if (!bVendaAberta || !PreVendaTerminal() || iPRV_CONTROLE <= 0)
        return false;
    TMDPreVenda &pv = TMDPreVenda::instancia();
    if (pv.cdsPreVendaItem.IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há item lançado."));
        return false;
    }
    if (!pv.GravarPreVenda()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Não foi possível gravar a pré-venda. Tente novamente."));
        return false;
    }
    imprimirCupomPreVenda();
    pv.FecharPreVenda();
    InicializarVenda(ModoVenda, false);
    return true;
}

// The customer's ticket of the stored pre-sale, by the store's receipt settings.
void TmdBalcao::imprimirCupomPreVenda()
{
    if (MD->gb_SISTHMLG) {
        if (MD->LerConfiguracao(QStringLiteral("CFG_PRVIMPCUPOM")).toUpper() == QLatin1String("S"))
            Untfuncoes::ImprimirCupomSenha(true);
        return;
    }
    const QString tipo = MD->gs_TipoCupoNaoFisc == QLatin1String("A") ? QStringLiteral("A") : MD->gs_VendBalcTipoCupo;
    if (tipo == QLatin1String("S"))
        Untfuncoes::ImprimirCupomSenha(true);
    else if (tipo == QLatin1String("R"))
        Untfuncoes::ImprimirCupomResumido(true);
    else if (tipo == QLatin1String("A") || tipo == QLatin1String("P"))
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O modelo de cupom configurado para este terminal "
                                                                     "não está disponível nesta versão. "
                                                                     "O cupom da pré-venda não foi impresso."));
    else
        Untfuncoes::ImprimirCupom(0, true, false, true);
}

bool TmdBalcao::CancelarVendaAberta(const QString &ModoVenda, bool SemPerguntar)
{
    if (!bVendaAberta)
        return false;
    if (PreVendaTerminal()) {
        TMDPreVenda &pv = TMDPreVenda::instancia();
        pv.FecharPreVenda(); // nothing of it was stored yet
        InicializarVenda(ModoVenda, SemPerguntar);
        return true;
    }
    const ClientDataSet &v = MD->cdsVenda;
    const bool fiscal = v.FieldByName(QStringLiteral("VEN_CF")).asString() == QLatin1String("S");
    if (fiscal && !Untecf::CancelarCupom(MD->iECF, false, QStringLiteral("0"), true, !SemPerguntar))
        return false;
    const Currency bruto = MD->TotalItem(iVEN_CONTROLE);
    MD->CancelarVenda(iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
    const auto desfazer = [] {
        MD->CancelarAlteracoesVenda();
        MD->CancelarTransacao(TMDDatabase::ibtPrincipal);
    };
    if (MD->AplicarVenda() != 0) {
        desfazer();
        return false;
    }
    try {
        MD->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    } catch (...) {
        desfazer(); // nothing half-written stays in the record set; the error goes on up
        throw;
    }
    MD->GravarAuditoria(MD->dCAI_DATA, -bruto);
    MD->ExcluirControleOperacao();
    MD->FecharVenda();
    InicializarVenda(ModoVenda, SemPerguntar);
    return true;
}
