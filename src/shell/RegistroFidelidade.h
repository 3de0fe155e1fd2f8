#pragma once
// The loyalty programmes and promotional coupons in the sale modes and the cash operations: the
// hooks they leave for them, filled from the loyalty layer.
namespace Shell {

void LigarFidelidade();

} // namespace Shell
