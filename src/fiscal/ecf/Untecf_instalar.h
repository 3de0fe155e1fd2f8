#pragma once
// Wires the facade into the program at start: the payment register the drivers write while they
// close a coupon.
namespace Untecf {

void InstalarServicosECF();

} // namespace Untecf
