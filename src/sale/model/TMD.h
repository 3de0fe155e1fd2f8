#pragma once
// The central data module as every sale mode and screen sees it.
#include "core/TMDCore.h"
#include "sale/model/TMDVenda.h"

class TMD : public TMDCore, public TMDVenda
{
public:
    TMD();
    ~TMD() override;
};

// The one instance, created at start and destroyed at the end.
extern TMD *MD;
