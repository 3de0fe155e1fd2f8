/*
 * Keeps the deletion marks inside the receipt list itself, as "S" or "N" in ExcluirItem, so the
 * list is the only state shared by marking, switching and collecting. A closed list is left alone
 * and yields no marks.
 */
#include "sale/model/MarcasExclusao.h"

#include "core/db/ClientDataSet.h"

namespace MarcasExclusao {

namespace {

bool marcado(ClientDataSet &c)
{
    return c.FieldByName(QStringLiteral("ExcluirItem")).asString() == QLatin1String("S");
}

void definir(ClientDataSet &c, bool sim)
{
    c.Edit();
    c.setValue(QStringLiteral("ExcluirItem"), sim ? QStringLiteral("S") : QStringLiteral("N"));
    c.Post();
}

} // namespace

void MarcarTodos(ClientDataSet &cdsCupom, bool marcar)
{
    ClientDataSet &c = cdsCupom;
    if (!c.Active())
        return;
    // The walk moves the list's current record and does not put it back.
    for (c.First(); !c.Eof(); c.Next())
        definir(c, marcar);
}

void Alternar(ClientDataSet &cdsCupom, int VIT_NUMLANCTO)
{
    // Locate makes the item current, which marcado and definir rely on; an unknown number changes
    // nothing.
    if (cdsCupom.Active() && cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {VIT_NUMLANCTO}))
        definir(cdsCupom, !marcado(cdsCupom));
}

QList<int> Marcados(ClientDataSet &cdsCupom)
{
    QList<int> marcados;
    ClientDataSet &c = cdsCupom;
    if (c.Active())
        for (c.First(); !c.Eof(); c.Next())
            if (marcado(c))
                marcados << int(c.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    return marcados;
}

} // namespace MarcasExclusao
