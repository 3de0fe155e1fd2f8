// The cash screens join the main menu, the opening's date question and the mandatory withdrawal.
#include "cash/ui/RegistroTelasCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/MenuOperacional.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/ui/TfrmConsSituPDV.h"
#include "cash/ui/TfrmData.h"
#include "cash/ui/TfrmTouchData.h"
#include "cash/ui/TfrmMenuOperacional.h"
#include "cash/ui/TfrmReimpressaoReducao.h"
#include "cash/ui/TfrmSangria.h"
#include "cash/ui/TfrmSuprimento.h"
#include "cash/ui/TfrmTouchSangria.h"
#include "cash/ui/TfrmTouchSuprimento.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/MenuPrincipal.h"

namespace {

// Withdrawal and supply need this terminal's open cash register. When they are fiscal documents
// the fiscal printer is checked first, in every mode, as a sale screen checks it: a printer that
// answers gives the Z-reduction record the tax files still lack (whatever that capture answers),
// then a printer that is not this terminal's registered one (or does not answer) opens no screen.
bool caixaAbertoParaMovimento(bool fiscal)
{
    if (!TMDCaixa::instancia().CaixaAberto()) {
        Untfuncoes::MensCaixFech();
        return false;
    }
    if (!fiscal)
        return true;
    const QString espera = QStringLiteral("Validando ECF, aguarde...");
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), espera, false, false);
    if (Untecf::VerificaECFLigado(MDIdentity->iECF)) {
        if (const Gancho<bool()> &captura = AberturaServicos::instancia().obterDadosSintegra)
            (void)captura();
    }
    const bool ok = Untecf::ValidacaoECF(false, false);
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    return ok;
}

void abrirSangria()
{
    if (MDIdentity->bPDV_TOUCHSANGRIA)
        TfrmTouchSangria::ExibirForm();
    else
        TfrmSangria::ExibirForm();
}

} // namespace

void RegistrarTelasCaixa()
{
    AberturaServicos::instancia().escolherData = [](QDate &d) {
        return MDIdentity->bPDV_TOUCHOPERACIONAL ? TfrmTouchData::ExibirForm(d, QStringLiteral("Abertura de caixa"))
                                                      : TfrmData::ExibirForm(d);
    };
    AberturaServicos::instancia().exibirSituacaoPDV = [] { TfrmConsSituPDV::ExibirForm(); };
    TMDCaixa::aoAbrirTelaSangria() = abrirSangria;
    MenuOperacionalServicos::instancia().reimpressaoReducao = [] { TfrmReimpressaoReducao::ExibirForm(); };

    MenuPrincipal::Botao operacional;
    operacional.ordem = 100;
    operacional.legenda = QStringLiteral("Operacional");
    operacional.abrir = [] { TfrmMenuOperacional::ExibirForm(); };
    MenuPrincipal::registrar(operacional);

    MenuPrincipal::Botao suprimento;
    suprimento.ordem = 110;
    suprimento.legenda = QStringLiteral("Suprimento");
    suprimento.verificar = [] { return caixaAbertoParaMovimento(Untmd::gb_SuprFisc); };
    suprimento.abrir = [] {
        if (MDIdentity->bPDV_TOUCHSUPRIMENTO)
            TfrmTouchSuprimento::ExibirForm();
        else
            TfrmSuprimento::ExibirForm();
    };
    MenuPrincipal::registrar(suprimento);

    MenuPrincipal::Botao sangria;
    sangria.ordem = 120;
    sangria.legenda = QStringLiteral("Sangria");
    sangria.verificar = [] { return caixaAbertoParaMovimento(Untmd::gb_SangFisc); };
    sangria.abrir = abrirSangria;
    MenuPrincipal::registrar(sangria);
}
