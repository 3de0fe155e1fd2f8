#include "shell/RegistroGanchos.h"

#include "backoffice/catalogue/ui/RegistroTelasCatalogoII.h"
#include "backoffice/catalogue/ui/RegistroTelasCatalogoVenda.h"
#include "backoffice/catalogue/ui/RegistroTelasProdutos.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigProduto.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigTRPPDV.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "backoffice/staff/ui/RegistroTelasFinalizadores.h"
#include "backoffice/staff/ui/RegistroTelasPessoas.h"
#include "cash/AberturaCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/ui/RegistroRelatoriosCaixa.h"
#include "cash/ui/RegistroTelasCaixa.h"
#include "cash/ui/RegistroTelasFechamento.h"
#include "core/TMDCore.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/ui/TfrmModulosFiscais.h"
#include "cash/FechatoCaixa.h"
#include "core/Currency.h"
#include "fiscal/ecf/Untecf_impressao.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_gaveta.h"
#include "printing/RelatorioWindows.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/counter/ui/TfrmRedirecionar.h"
#include "sale/finalize/TMDTicket.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/model/TMD.h"
#include "shell/access/TfrmAutorizar.h"
#include "shell/access/Untfuncoes_acesso.h"
#include "shell/kit/RegistroKit.h"

namespace Shell {

namespace {

// The slips and receipts that the cash day, the counter and the fiscal printer call.
void registrarImpressao()
{
    FechamentoServicos::instancia().imprValeAutoFechCaixa = [](Currency diferenca, const QDate &data, const QString &operador) {
        (void)Untfuncoes::ImprimirValeFechamentoCaixa(diferenca, data, operador);
    };
    CancelamentoCupomBalcao::Ganchos::instancia().ImprimirCancelamento = [] { Untfuncoes::ImprimirCancelamento(); };
    TMDGanchos::instancia().configurarRelatorioWindows = [](TMDCore &core, const QString &banco) {
        RelatorioWindows::ConfigurarRelatorioWindows(core.sPathExecApli, banco);
    };
    Untecf::RegistrarImpressaoFiscal();
}

} // namespace

void registrarGanchos()
{
    // Lowest providers first: a higher layer may replace what a lower one registered.
    RegistrarGanchosKit();
    RegistrarVerificadorSupervisor();
    Untecf::RegistrarGanchosECF();
    Untpafecf::RegistrarGanchos();
    RegistrarCaixa();
    RegistrarTelasCaixa();
    RegistrarRelatoriosCaixa();
    RegistrarTelasFechamentoCaixa();
    RegistrarTelasBalcao();
    ComposicaoBalcao::Registrar();
    TMDPreVenda::Registrar();
    RegistrarTelasFinaliza();
    // A cancelled counter coupon lets its meal tickets go at the validation service.
    CancelamentoCupomBalcao::Ganchos::instancia().CancelarValidacaoTicket = [](const QDate &data, int controle) {
        TMDTicket::CancelarValidacaoTicket(data, controle);
    };
    RegistrarTelasFiscais();
    RegistrarMenuConfiguracao();
    RegistrarTelasFinalizadores();
    RegistrarTelasPessoas();
    RegistrarTelasCatalogoVenda();
    RegistrarTelasCatalogoII();
    registrarImpressao();
    RegistrarTelasProdutos();
    RegistrarTelasConfigProduto();
    RegistrarTelasConfigTRPPDV();
    // The homologation clean-up of the cash opening: open pre-sales up to two days before the
    // printer's movement date, the same D-2 cancellation the menu start runs, so the flag is set.
    AberturaServicos::instancia().cancelarPreVendaDatasAnteriores = [](const QDate &data) {
        (void)TMDPreVenda::instancia().CancelarPreVendaDatasAnteriores(data, true); // each failure was shown
    };
    // The Z reduction's clean-up of the pre-sales dated before the printer's movement date.
    Untecf::GanchosReducaoZ::instancia().cancelarPreVendaDatasAnteriores = [](const QDate &data) {
        (void)TMDPreVenda::instancia().CancelarPreVendaDatasAnteriores(data, true); // each failure was shown
    };
}

void ligarModulo(TMD &md)
{
    md.aoVerificarPermissao = [](const QString &usuario, const QString &form) {
        return Untfuncoes::VerificarPermissao(usuario, form);
    };
    Untfuncoes::RegistrarDisplayNoModulo(md);
    Untecf::LigarVenda(md);
    LigarVendaCaixa(md);
    LigarTelasBalcao(md);
    TMDPreVenda::LigarModulo(md);
}

} // namespace Shell
