/*
 * Maps the terminal's model code to one of six shared driver objects; callers borrow the pointer
 * and must not delete it.
 */
#include "fiscal/ecf/drivers/DriverECF.h"

#include "fiscal/ecf/drivers/DriverBematech.h"
#include "fiscal/ecf/drivers/DriverDaruma.h"
#include "fiscal/ecf/drivers/DriverDataregis.h"
#include "fiscal/ecf/drivers/DriverElgin.h"
#include "fiscal/ecf/drivers/DriverEpson.h"
#include "fiscal/ecf/drivers/DriverSweda.h"

DriverECF *DriverPorModelo(int iECF)
{
    // Function-local statics: the first call builds all six, whatever the code, and they live
    // until the program exits.
    static DriverBematech bematech;
    static DriverDaruma daruma;
    static DriverSweda sweda;
    static DriverDataregis dataregis;
    static DriverElgin elgin;
    static DriverEpson epson;
    switch (iECF) {
    case 1:
    case 3:
        return &daruma;
    case 6:
        return &dataregis;
    case 7:
        return &sweda;
    case 8:
        return &elgin;
    case 9:
        return &epson;
    case 2:
    case 4:
        return &bematech;
    default:
        return nullptr;
    }
}
