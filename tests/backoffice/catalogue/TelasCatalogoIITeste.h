#pragma once
// The sale-type fixture's store, plus the sales sectors, entrance fees, currency rates and time slots: their
// program rows with full access for "ANA" and view access for "BETO".
#include "TelasCatalogoVendaTeste.h"

class TelasCatalogoIITeste : public TelasCatalogoVendaTeste
{
protected:
    void SetUp() override;
};
