/*
 * Fetches the open table sales of the cash date in one query and then narrows the result in
 * memory: the caller keeps the list from MesasAbertas and hands it to Filtrar, so a search costs
 * no further query.
 */
#include "sale/table/AreasMesa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace AreasMesa {

std::optional<std::vector<MesaArea>> MesasAbertas()
{
    DataSetPtr ds;
    // One row per table sale, so an area with two open tables appears twice.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VM.VME_AREA, VM.MES_CODIGO FROM VENDAMESA VM INNER JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
                                             "WHERE VM.LOJ_CODIGO = :LOJ AND VM.CAI_DATA = :DATA AND V.VEN_SITUACAO IN ('A', 'P') "
                                             "ORDER BY VM.VME_AREA"),
                              ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<MesaArea> mesas;
    for (ds->First(); !ds->Eof(); ds->Next())
        mesas.push_back({ds->FieldByName(QStringLiteral("VME_AREA")).asString(),
                         int(ds->FieldByName(QStringLiteral("MES_CODIGO")).asInteger())});
    return mesas;
}

std::vector<MesaArea> Filtrar(const std::vector<MesaArea> &mesas, const QString &texto, bool InicioDoTexto)
{
    // Both sides are upper-cased, so case does not matter; only the search text is trimmed.
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty())
        return mesas;
    std::vector<MesaArea> r;
    for (const MesaArea &m : mesas) {
        const QString area = m.VME_AREA.toUpper();
        if (InicioDoTexto ? area.startsWith(t) : area.contains(t))
            r.push_back(m);
    }
    return r;
}

} // namespace AreasMesa
