#include "sale/model/TMD.h"

TMD *MD = nullptr;

TMD::TMD() : TMDCore(), TMDVenda(static_cast<TMDCore &>(*this)) {}

TMD::~TMD()
{
    if (MD == this)
        MD = nullptr;
}
