#include "sale/model/TMD.h"

TMD *MD = nullptr;

TMD::TMD() = default;

TMD::~TMD()
{
    if (MD == this)
        MD = nullptr;
}
