#include "sale/counter/ui/DialogosFinalizacaoDireta.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/finalize/FechamentoTouch.h"

void RegistrarDialogosFinalizacaoDireta()
{
    // The payment screens' dialogs come from their own registration; a keyboard cashier's terminal
    // asks the additional information on the counter's keyboard box instead.
    TmdBalcao::ganchos().DialogosFinalizacaoDireta = [](bool teclado, DialogosPagamento &, DialogosFechamento &d) {
        // the keyboard box takes any type of information; the touch keyboards "X" and "N" only
        d.informacaoTodoTipo = teclado;
        if (!teclado)
            return;
        d.informacaoAdicional = [](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            return TfrmBalInformacao::ExibirForm(legenda, resposta, tipo, naoNulo ? QStringLiteral("S") : QStringLiteral("N"),
                                                 QStringLiteral("Informação Adicional"));
        };
    };
}
