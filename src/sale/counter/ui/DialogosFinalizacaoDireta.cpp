#include "sale/counter/ui/DialogosFinalizacaoDireta.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"
#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "shell/kit/TfrmTouchTeclado.h"

void RegistrarDialogosFinalizacaoDireta()
{
    TmdBalcao::ganchos().DialogosFinalizacaoDireta = [](bool teclado, DialogosPagamento &p, DialogosFechamento &d) {
        p.validarContraVale = [](Currency v, int &cva) { return TfrmTouchValidarContraVale::ExibirForm(v, cva, QString()); };
        p.validarTicket = [](Currency v, int val, int &iVal, QString &ticket) {
            return TfrmTouchValidarTicket::ExibirForm(v, val, iVal, ticket);
        };
        // The cheque data, the tip and the pager, on the same dialogs the payment screens open.
        p.dadosCheque = [](const QString &finalizador, const QString &valor, TDadosCheque &cheque) {
            return TfrmDadosAdicionaisCheque::ExibirForm(finalizador, valor, cheque);
        };
        d.gorjeta = [](bool contraVale, Currency excesso, int foco, bool &gorjeta) {
            return TfrmSelecionarGorjeta::ExibirForm(contraVale, excesso, foco, gorjeta);
        };
        d.pager = [](int &pager) { return TfrmTouchSelecionarPager::ExibirForm(pager); };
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
