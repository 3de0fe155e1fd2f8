#include "cash/ui/RegistroTelasFechamento.h"

#include "cash/AberturaCaixa.h"
#include "cash/BackupDia.h"
#include "cash/FechamentoDia.h"
#include "cash/ui/TfrmFechatoCaixa.h"
#include "cash/ui/TfrmReducaoCaixa.h"
#include "cash/ui/TfrmTouchFechatoCaixa.h"
#include "cash/ui/TfrmTouchReducaoCaixa.h"
#include "sale/model/TMD.h"
#include "shell/kit/MenuPrincipal.h"

namespace {

bool touch()
{
    return MD.exists() && MD->bPDV_TOUCHOPERACIONAL;
}

} // namespace

void RegistrarTelasFechamentoCaixa()
{
    // The opening offers the reduction of a terminal still open.
    AberturaServicos::instancia().reducaoCaixa = [](int pdv) {
        if (touch())
            TfrmTouchReducaoCaixa::ExibirForm(QString::number(pdv), false, true);
        else
            TfrmReducaoCaixa::ExibirForm(QString::number(pdv), true);
    };
    // Until the operational menu holds them.
    MenuPrincipal::Botao reducao;
    reducao.ordem = 110;
    reducao.legenda = QStringLiteral("Redução de Caixa");
    reducao.abrir = [] {
        if (touch())
            TfrmTouchReducaoCaixa::ExibirForm({}, true, true);
        else
            TfrmReducaoCaixa::ExibirForm({}, true);
    };
    MenuPrincipal::registrar(reducao);
    MenuPrincipal::Botao fechamento;
    fechamento.ordem = 120;
    fechamento.legenda = QStringLiteral("Fechamento de Caixa");
    fechamento.abrir = [] {
        if (touch())
            TfrmTouchFechatoCaixa::ExibirForm(0, false);
        else
            TfrmFechatoCaixa::ExibirForm(0, false, true);
    };
    MenuPrincipal::registrar(fechamento);
    AtualizacaoDiariaServicos &ad = AtualizacaoDiariaServicos::instancia();
    ad.compactarArquivosLog = [] { Untfuncoes::CompactarArquivosLog(); };
    ad.backupAutomatico = [] {
        Untfuncoes::BackupAutomatico();
        if (MD->LerConfiguracao(QStringLiteral("CFG_BKPCONFIGURAVEL")).toUpper() == QLatin1String("S"))
            Untfuncoes::BackupAutomaticoConfiguravel();
    };
    MenuPrincipal::Botao dia;
    dia.ordem = 130;
    dia.legenda = QStringLiteral("Encerramento de Dia");
    dia.abrir = [] { Untfuncoes::EncerramentoDia(0); };
    MenuPrincipal::registrar(dia);
}
