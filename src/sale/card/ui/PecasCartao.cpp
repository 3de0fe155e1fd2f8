#include "sale/card/ui/PecasCartao.h"

#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "shell/kit/TfrmTouchTeclado.h"

#include <QLabel>

namespace PecasCartao {

void IniciarVisita(TmdCartao &m)
{
    if (m.bVendaAberta && m.bModoLancto)
        return;
    if (MDVenda->VendaAberta()) {
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
    }
    m.LiberarCartao();
}

bool Selecionar(TmdCartao &m, qint64 CAR_CODIGO, TmdCartao::VendaCartaoConsultada &v)
{
    if (CAR_CODIGO == 0)
        return false;
    m.rCAR_CODIGO = CAR_CODIGO;
    if (!m.ConsVendaCartao(v, CAR_CODIGO, {}, true, true))
        return false;
    m.rCAR_CODIGO = v.CAR_CODIGO; // a joined card leads to its main card
    if (v.VEN_SITUACAO.trimmed().isEmpty() && m.bCFG_CARAREA && !PerguntarArea(m))
        m.sVCA_AREA.clear();
    if (v.VEN_SITUACAO == QLatin1String("A")) {
        if (!m.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE)) {
            m.LiberarCartao();
            return false;
        }
        MDVenda->RecalcularTotalVenda(m.vTotBruto);
        m.bVendaAberta = true;
    }
    return true;
}

bool PerguntarArea(TmdCartao &m)
{
    QString area = m.sVCA_AREA;
    const bool ok = m.sCFG_CARAREATIPO == QLatin1String("N")
                        ? TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Venda Cartão"), m.sCFG_CARAREALEGENDA, area, false, true)
                        : TfrmTouchTecladoAlfa::ExibirForm(QStringLiteral("Venda Cartão"), m.sCFG_CARAREALEGENDA, area, false);
    if (ok)
        m.sVCA_AREA = area;
    return ok;
}

void GravarArea(TmdCartao &m)
{
    m.AlterarArea(m.sVCA_AREA);
}

void MostrarCabecalho(const TmdCartao &m, const Rotulos &r)
{
    r.cartao->setText(m.rCAR_CODIGO > 0 ? QString::number(m.rCAR_CODIGO) : QString());
    r.controle->setText(m.iVCA_CONTROLE > 0 ? QString::number(m.iVCA_CONTROLE) : QString());
    r.abertura->setText(m.dtVCA_HRABERTURA.isValid() ? m.dtVCA_HRABERTURA.toString(QStringLiteral("HH:mm")) : QString());
    r.legenda->setVisible(m.bCFG_CARAREA);
    r.area->setVisible(m.bCFG_CARAREA);
    QString legenda = m.sCFG_CARAREALEGENDA.trimmed();
    if (!legenda.endsWith(QLatin1Char(':')))
        legenda += QLatin1Char(':');
    r.legenda->setText(legenda);
    r.area->setText(m.sVCA_AREA);
}

} // namespace PecasCartao
