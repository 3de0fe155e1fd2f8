#include "sale/finalize/ui/RegistroTelasFinaliza.h"

#include "cash/MenuOperacional.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/finalize/ui/TfrmConsDoacoes.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "sale/finalize/ui/TfrmFinalizaVenda.h"
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"
#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"
#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "kit/TfrmTouchTeclado.h"

void RegistrarTelasFinaliza()
{
    // The donations are cancelled from the operational menu.
    MenuOperacionalServicos::instancia().cancelarDoacao = [] { TfrmConsDoacoes::ExibirForm(); };
    // The payment screens the sale modes ask for.
    TelasFinaliza &telas = TelasFinaliza::instancia();
    telas.FinalizaVenda = &TfrmFinalizaVenda::ExibirForm;
    telas.TouchFinalizaVenda = &TfrmTouchFinalizaVenda::ExibirForm;
    telas.DialogosSemTela = [](DialogosPagamento &p, DialogosFechamento &d) {
        p.validarContraVale = [](Currency v, int &cva) { return TfrmTouchValidarContraVale::ExibirForm(v, cva, QString()); };
        p.validarTicket = [](Currency v, int val, int &iVal, QString &ticket) {
            return TfrmTouchValidarTicket::ExibirForm(v, val, iVal, ticket);
        };
        p.dadosCheque = [](const QString &finalizador, const QString &valor, TDadosCheque &cheque) {
            return TfrmDadosAdicionaisCheque::ExibirForm(finalizador, valor, cheque);
        };
        d.gorjeta = [](bool contraVale, Currency excesso, int foco, bool &gorjeta) {
            return TfrmSelecionarGorjeta::ExibirForm(contraVale, excesso, foco, gorjeta);
        };
        d.pager = [](int &pager) { return TfrmTouchSelecionarPager::ExibirForm(pager); };
        d.informacaoAdicional = [](const QString &legenda, const QString &tipo, bool naoNulo, QString &resposta) {
            const QString titulo = QStringLiteral("Informação Adicional");
            if (tipo == QLatin1String("X"))
                return TfrmTouchTecladoAlfa::ExibirForm(titulo, legenda, resposta, naoNulo);
            return TfrmTouchTecladoNumerico::ExibirForm(titulo, legenda, resposta, naoNulo, true);
        };
    };
}
