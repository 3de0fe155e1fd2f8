/*
 * Adds up the points of the finished sales that carry a card, one total per cash date. Consultar
 * does not check its dates; ValidarPeriodo does that, with the messages, so it is to be run first.
 */
#include "loyalty/RelatorioDotz.h"

#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "loyalty/Untdotz.h"

namespace RelatorioDotz {

bool ValidarPeriodo(const QDate &Inicio, const QDate &Fim)
{
    if (!Inicio.isValid()) {
        Avisos::aviso(QStringLiteral("Data inicial inválida."));
        return false;
    }
    if (!Fim.isValid()) {
        Avisos::aviso(QStringLiteral("Data final inválida."));
        return false;
    }
    if (Fim < Inicio) {
        Avisos::aviso(QStringLiteral("Data final deve ser maior ou igual a data inicial."));
        return false;
    }
    // daysTo gives the difference, not the count of dates: 1 January to 1 February is 31 and
    // passes, 2 February is 32 and is refused.
    if (Inicio.daysTo(Fim) > kMaximoDias) {
        Avisos::aviso(QStringLiteral("Período máximo para consulta é de 31 dias."));
        return false;
    }
    return true;
}

bool Consultar(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<PontosDia> &Dias)
{
    Dias.clear();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_DATA, VEN_VLRTOTAL FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN :INI "
                                               "AND :FIM AND VEN_SITUACAO = 'F' AND VEN_DOTZID IS NOT NULL ORDER BY CAI_DATA, VEN_CONTROLE"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QDate data = ds->Field(0).asDate();
        const qint64 pontos = Untdotz::CalcularDotz(ds->Field(1).asCurrency(), data).pontos;
        // A new day opens only when the date differs from the last one, which relies on the
        // query's order by CAI_DATA. Dates without sales get no entry.
        if (Dias.isEmpty() || Dias.last().data != data)
            Dias.append({data, 0});
        Dias.last().pontos += pontos;
    }
    return true;
}

} // namespace RelatorioDotz
