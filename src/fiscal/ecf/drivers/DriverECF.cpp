#include "fiscal/ecf/drivers/DriverECF.h"

#include "fiscal/ecf/drivers/DriverBematech.h"
#include "fiscal/ecf/drivers/DriverDaruma.h"
#include "fiscal/ecf/drivers/DriverSweda.h"

DriverECF *DriverPorModelo(int iECF)
{
    static DriverBematech bematech;
    static DriverDaruma daruma;
    static DriverSweda sweda;
    switch (iECF) {
    case 1:
    case 3:
        return &daruma;
    case 7:
        return &sweda;
    case 2:
    case 4:
        return &bematech;
    default:
        return nullptr;
    }
}
