#pragma once
// The open sale a pre-sale's items go into. The import of a pre-sale is the counter's (its dialogs
// and the item-by-item copy); the sale it fills is the counter sale or a delivery order, a mode the
// counter does not reach: the delivery module hands its order through GanchosPreVenda, and the
// delivery screens open the counter's import dialogs through the same registry.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class ClientDataSet;

class DestinoPreVenda
{
public:
    virtual ~DestinoPreVenda() = default;
    // VEN_TIPOVENDA of the sale: 1 counter, 2 delivery.
    virtual int TipoVenda() const = 0;
    // The items go to the fiscal printer while they are entered.
    virtual bool SistemaECF() const = 0;
    // The cash date the items are written under.
    virtual QDate DataItem() const = 0;
    // The open sale, opened in its mode when none is; false when it could not be opened (told)
    // or has not got its numbers.
    [[nodiscard]] virtual bool Abrir() = 0;
    virtual int VEN_CONTROLE() const = 0;
    // The module's next item and fiscal item numbers and its running gross.
    virtual int &VIT_NUMLANCTO() = 0;
    virtual int &VIT_NUMLANCTOF() = 0;
    virtual Currency &vTotBruto() = 0;
    // The screen's receipt each item is written into; none when the screen rebuilds it afterwards.
    virtual ClientDataSet *cdsCupom() { return nullptr; }
    virtual QStringList *memCupom() { return nullptr; }
};

struct GanchosPreVenda
{
    static constexpr const char *Registro = "GanchosPreVenda";
    // The open delivery order as the import's destination, in the screen's mode ("D", "TS").
    Gancho<std::unique_ptr<DestinoPreVenda>(const QString &ModoVenda)> DestinoDelivery{Registro, "DestinoDelivery"};
    // The import dialog of the mode for the sale type; true when a pre-sale was imported.
    Gancho<bool(bool Touch, int TipoVenda)> Importar{Registro, "Importar"};
    static GanchosPreVenda &instancia();
};
