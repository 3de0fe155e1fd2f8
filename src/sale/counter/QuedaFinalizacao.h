#pragma once
// The end of a sale's closing that a fall cut off after the fiscal coupon was closed (the card
// receipts were still to print): the stored sale is made effective, as the closing would have.
class TMDCore;
namespace Untmd {
struct tDadosControleOperacao;
}

namespace QuedaFinalizacao {

// The journalled sale is opened (a counter sale into the counter module, as its closing had it)
// and made effective; a sale effective already is left as it is. False, told and logged, when it
// could not be stored. The sale model and the counter module are left without a sale.
[[nodiscard]] bool ConcluirFinalizacao(TMDCore &m, const Untmd::tDadosControleOperacao &d);

} // namespace QuedaFinalizacao
