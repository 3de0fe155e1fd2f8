#include "backoffice/staff/ui/TfrmMenuFinalizadores.h"

#include "backoffice/catalogue/ui/TfrmConversaoMoeda.h"
#include "backoffice/staff/ui/TfrmCadMoeda.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadoresSugestaoECF.h"
#include "backoffice/staff/ui/TfrmCadaAdmiCart.h"
#include "backoffice/staff/ui/TfrmConfigFinalizador.h"
#include "backoffice/staff/ui/TfrmConfigFinalizadorNFC.h"
#include "backoffice/staff/ui/TfrmConfigTipoFinalizador.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_executartela.h"

namespace {
// Each screen runs inside the screen boundary, so an error in one leaves the menu open.
std::function<void()> tela(std::function<void()> abrir)
{
    return [abrir] { (void)Untfuncoes::ExecutarTela(abrir); };
}
} // namespace

TfrmMenuFinalizadores::TfrmMenuFinalizadores(QWidget *parent) : TMenuPadrao(QStringLiteral("FINALIZADORES"), parent)
{
    setObjectName(QStringLiteral("frmMenuFinalizadores"));
    const TMDCore &md = ModuloAtual();
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    adicionarBotao(1, QStringLiteral("Cadastro de Finalizador"), tela([] {
        TfrmCadTiposFinalizadores::ExibirForm(QStringLiteral("frmCadTiposFinalizadores"), QStringLiteral("FIN_CODIGO"));
    }))->setObjectName(QStringLiteral("btnAtualizacaoProduto"));
    // The same button maps the printer's names or the NFC-e kinds, as this terminal issues.
    adicionarBotao(2, nfce ? QStringLiteral("Configuração de Finalizador com NFC-e/S@T") : QStringLiteral("Configuração de Finalizador com ECF"),
                   tela([nfce] {
                       if (nfce)
                           TfrmConfigFinalizadorNFC::ExibirForm();
                       else
                           TfrmConfigFinalizador::ExibirForm();
                   }))
        ->setObjectName(QStringLiteral("btnConfigFinalizadorECF"));
    adicionarBotao(3, QStringLiteral("Finalizador Sugestão (ECF)"), tela([] {
        TfrmCadTiposFinalizadoresSugestaoECF::ExibirForm(QStringLiteral("frmCadTiposFinalizadoresSugestaoECF"), QStringLiteral("FSG_CODIGO"));
    }))->setObjectName(QStringLiteral("btnGerarArqMovimento"));
    // Three columns: 01 to 03, 04 to 06, and 07.
    quebrarColuna();
    auto *moeda = adicionarBotao(4, QStringLiteral("Cadastro de Moeda Estrangeira"), tela([] {
        TfrmCadMoeda::ExibirForm(QStringLiteral("frmCadMoeda"), QStringLiteral("MOE_CODIGO"));
        // A changed currency takes effect at once on this terminal.
        (void)MDSettings->CarregarConfigSistema();
    }));
    moeda->setObjectName(QStringLiteral("btnCadMoedaEstrangeira"));
    auto *conversao = adicionarBotao(5, QStringLiteral("Conversão de Moeda"), tela([] { TfrmConversaoMoeda::ExibirForm(); }));
    conversao->setObjectName(QStringLiteral("btnConversaoMoeda"));
    // Foreign currencies are not part of the certified functions of homologation mode: their
    // buttons are hidden and disabled (no number reaches them), and 06 heads its column.
    if (MDConfigFiscal(md).gb_SISTHMLG)
        for (MendroBtnMenu *b : {moeda, conversao}) {
            b->setEnabled(false);
            b->hide();
        }
    adicionarBotao(6, QStringLiteral("Cadastro de Administradora"), tela([] { TfrmCadaAdmiCart::ExibirForm(); }))
        ->setObjectName(QStringLiteral("btnAdministradora"));
    quebrarColuna();
    adicionarBotao(7, QStringLiteral("Configuração de Finalizadores "), tela([] { TfrmConfigTipoFinalizador::ExibirForm(); }))
        ->setObjectName(QStringLiteral("MendroBtnMenu1"));
    setColunas(3);
}

void TfrmMenuFinalizadores::ExibirForm()
{
    TfrmMenuFinalizadores menu;
    menu.exec();
}
