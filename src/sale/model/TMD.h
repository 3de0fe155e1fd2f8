#pragma once
// The central data module as every sale mode and screen sees it.
#include "core/TMDCore.h"
#include "sale/model/TMDVenda.h"

class TMD : public TMDCore, public TMDVenda
{
public:
    TMD();
    ~TMD() override;

    // Both parts declare the sale-hour fields; the sale record set's copies are the ones in use.
    using TMDVenda::gb_GerouHoraAberVend;
    using TMDVenda::gb_PermProdRest;
    using TMDVenda::gt_HoraAberVend;
};

// The one instance, created at start and destroyed at the end.
extern TMD *MD;
