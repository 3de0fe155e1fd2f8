#pragma once
// The services a sale cancelled with its NFC-e or SAT document gives back (loyalty coupons,
// production rows, meal tickets), the slip, and the counter screens' NFC-e cancellation.

namespace Shell {
void LigarCancelamentoNFC();
}
