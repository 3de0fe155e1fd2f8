#pragma once
// Fiscal-mode switches of the sale modes, loaded at start from the store's MENDROCFG rows.

namespace Untmd {

extern bool gb_VendBalcFisc;     // counter sales print a fiscal coupon
extern bool gb_VendDeliFisc;     // delivery sales go to the fiscal printer
extern bool gb_VendMesaFisc;     // table sales go to the fiscal printer
extern bool gb_VendCartFisc;     // tab-card sales go to the fiscal printer
extern bool gb_VendMesaConfFisc; // the table check is a fiscal-printer document
extern bool gb_VendCartConfFisc; // the tab-card check is a fiscal-printer document
extern bool gb_SangFisc;         // withdrawals are fiscal-printer documents
extern bool gb_SuprFisc;         // supplies are fiscal-printer documents

} // namespace Untmd
