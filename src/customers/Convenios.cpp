#include "customers/Convenios.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Convenios {

std::optional<std::vector<Convenio>> Lista()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CNV_CODIGO, CNV_NOME, CNV_FONE FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ ORDER BY CNV_NOME"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Convenio> lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("CNV_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("CNV_NOME")).asString(),
                         ds->FieldByName(QStringLiteral("CNV_FONE")).asString()});
    return lista;
}

int Localizar(const std::vector<Convenio> &lista, const QString &texto)
{
    if (texto.isEmpty())
        return -1;
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].CNV_NOME.startsWith(texto, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

std::optional<QString> Nome(int CNV_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CNV_NOME FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ AND CNV_CODIGO = :CNV"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CNV", CNV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("CNV_NOME")).asString();
}

} // namespace Convenios
