#include "sale/counter/ui/DialogosFinalizacaoDireta.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "shell/kit/TfrmTouchTeclado.h"

void RegistrarDialogosFinalizacaoDireta()
{
    TmdBalcao::ganchos().DialogosFinalizacaoDireta = [](bool teclado, DialogosPagamento &p, DialogosFechamento &d) {
        p.validarContraVale = [](Currency v, int &cva) { return TfrmTouchValidarContraVale::ExibirForm(v, cva, QString()); };
        p.validarTicket = [](Currency v, int val, int &iVal, QString &ticket) {
            return TfrmTouchValidarTicket::ExibirForm(v, val, iVal, ticket);
        };
        d.informacaoAdicional = [teclado](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            const QString titulo = QStringLiteral("Informação Adicional");
            if (teclado)
                return TfrmBalInformacao::ExibirForm(legenda, resposta, tipo, naoNulo ? QStringLiteral("S") : QStringLiteral("N"),
                                                     titulo);
            if (tipo == QLatin1String("X"))
                return TfrmTouchTecladoAlfa::ExibirForm(titulo, legenda, resposta, naoNulo);
            return TfrmTouchTecladoNumerico::ExibirForm(titulo, legenda, resposta, naoNulo, true);
        };
    };
}
