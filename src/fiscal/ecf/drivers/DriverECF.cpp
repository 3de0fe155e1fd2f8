#include "fiscal/ecf/drivers/DriverECF.h"

#include "fiscal/ecf/drivers/DriverBematech.h"

DriverECF *DriverPorModelo(int iECF)
{
    static DriverBematech bematech;
    switch (iECF) {
    case 2:
    case 4:
        return &bematech;
    default:
        return nullptr;
    }
}
