#pragma once
// The services a sale cancelled with its NFC-e or SAT document gives back (production rows, meal
// tickets) and the slip, as the counter's cancelled coupon has them; the loyalty programme's come
// with the loyalty part.

namespace Shell {
void LigarCancelamentoNFC();
}
