#include "sale/card/SaidaCartao.h"

#include "core/GanchoRecurso.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

namespace SaidaCartao {

void GuardarAberto(TmdCartao &m)
{
    // The card's gross, discount and paid values as they stand, seen by the other terminals.
    MDVenda->AlterarVenda({.CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE, .VEN_VLRBRUTO = m.vTotBruto,
                           .VEN_VLRTOTAL = m.vTotBruto, .VEN_CF = QStringLiteral(" ")});
    bool ticketsPendentes = false;
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    for (itens.First(); !itens.Eof(); itens.Next())
        ticketsPendentes = ticketsPendentes
                           || (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("N")
                               && itens.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("N")
                               && itens.FieldByName(QStringLiteral("DPI_CODIGO")).asInteger() > 0);
    if (ticketsPendentes)
        (void)chamarOuAvisar(TmdCartao::Ganchos::instancia().ImprimirDepto, {true, QStringLiteral("A impressão dos tickets de produção")});
    m.SairCartao(); // a failed store was told and its changes dropped
}

} // namespace SaidaCartao
