#include "sale/card/SaidaCartao.h"

#include "core/GanchoRecurso.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

namespace SaidaCartao {

bool GuardarAberto(TmdCartao &m)
{
    // The card's gross, discount and paid values as they stand, seen by the other terminals.
    MDVenda->AlterarVenda({.CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE, .VEN_VLRBRUTO = m.vTotBruto,
                           .VEN_VLRTOTAL = m.vTotBruto, .VEN_CF = m.CupomGuardado()});
    return m.SairCartaoGravado(true); // a failed store was told and its changes dropped
}

} // namespace SaidaCartao
