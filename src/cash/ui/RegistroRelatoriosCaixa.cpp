/*
 * Fills the service hooks of the operational menu and of the day close with lambdas, so those
 * callers reach the report dialogs and the integration report without including them. Nothing
 * opens or prints until a hook is called.
 */
#include "cash/ui/RegistroRelatoriosCaixa.h"

#include "cash/FechamentoDia.h"
#include "cash/MenuOperacional.h"
#include "cash/reports/CaixaDiario.h"
#include "cash/ui/TelaAberturaRelatorio.h"
#include "cash/ui/TfrmCaixaDiario.h"
#include "cash/ui/TfrmGeraArquInte.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"

void RegistrarRelatoriosCaixa()
{
    MenuOperacionalServicos &menu = MenuOperacionalServicos::instancia();
    menu.caixaDiario = [] { TfrmCaixaDiario::ExibirForm(); };
    menu.caixaPorAbertura = [] { TfrmCaixaPorAbertura::ExibirForm(); };
    menu.visualCaixaParcial = [] { TfrmVisualCaixaParcial::ExibirForm(); };
    menu.gerarArquivosIntegracao = [] { TfrmGeraArquInte::ExibirForm(); };
    AtualizacaoDiariaServicos::instancia().caixaDiarioIntegracao = [](const QDate &d) {
        // The module, its default store and the setting are asked for at each run, not at
        // registration. Zero amounts are printed only when the setting is exactly "S"; an empty or
        // lower-case value leaves them out.
        TMDCore &m = ModuloAtual();
        Untfuncoes::ParamCaixaDiario p{.LOJ_CODIGO = MDIdentity(m).iLojaPadrao, .CAI_DATA = d, .TipoSaida = QStringLiteral("G"),
                                       .ExibirValoresZerados = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CXDIARVLRZERADO")) == QLatin1String("S"),
                                       .PDV_CODIGO = 0, .Arquivo = {}};
        (void)Untfuncoes::ImprimirCaixaDiario(p); // the terminal log records the outcome
    };
}
