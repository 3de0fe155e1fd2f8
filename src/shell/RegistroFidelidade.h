#pragma once
// The loyalty programmes and promotional coupons in the sale modes and the cash operations: the
// hooks they leave for them, filled from the loyalty layer.
class TMDVenda;

namespace Shell {

void LigarFidelidade();
// The sale record set marks the coupons kept with a finished sale consumed.
void LigarFidelidadeVenda(TMDVenda &Venda);

} // namespace Shell
