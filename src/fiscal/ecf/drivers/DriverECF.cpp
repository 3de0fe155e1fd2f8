#include "fiscal/ecf/drivers/DriverECF.h"

#include "fiscal/ecf/drivers/DriverBematech.h"
#include "fiscal/ecf/drivers/DriverDaruma.h"

DriverECF *DriverPorModelo(int iECF)
{
    static DriverBematech bematech;
    static DriverDaruma daruma;
    switch (iECF) {
    case 1:
    case 3:
        return &daruma;
    case 2:
    case 4:
        return &bematech;
    default:
        return nullptr;
    }
}
