// The cash screens join the main menu and the opening's date question.
#include "cash/ui/RegistroTelasCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/ui/TfrmAberturaCaixa.h"
#include "cash/ui/TfrmData.h"
#include "shell/kit/MenuPrincipal.h"
#include "shell/kit/Sessao.h"

namespace {

void abrirAberturaCaixa()
{
    Untfuncoes::CarregarConfigLoja24Horas();
    // An opening of this terminal sends the manager away so that the operator logs in.
    if (TfrmAberturaCaixa::ExibirForm())
        Untfuncoes::LogOffSistema();
}

} // namespace

void RegistrarTelasCaixa()
{
    AberturaServicos::instancia().escolherData = [](QDate &d) { return TfrmData::ExibirForm(d); };
    MenuPrincipal::Botao b;
    b.ordem = 100; // until the operational menu holds it
    b.legenda = QStringLiteral("Abertura de Caixa");
    b.abrir = abrirAberturaCaixa;
    MenuPrincipal::registrar(b);
}
