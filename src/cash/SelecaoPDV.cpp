/*
 * Checks the terminal typed for the day closing against CADPDV, and lists the terminals whose day
 * is open. Validar sees that the operator is told of a refusal, so its caller only has to test for
 * 0. The list from ListarAbertos is meant to go through AvisarSemAbertos before being shown.
 */
#include "cash/SelecaoPDV.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"

namespace SelecaoPDV {

int Validar(TMDCore &m, const QString &Texto, bool Touch)
{
    const QString t = Texto.trimmed();
    if (t.isEmpty()) {
        Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV inválido."));
        return 0;
    }
    bool numero = false;
    const qint64 pdv = t.toLongLong(&numero);
    // Touch only. On the keyboard dialog "abc" or "0" passes this point, skips the query and ends
    // as "PDV não encontrado."
    if (Touch && (!numero || pdv <= 0)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV inválido."));
        return 0;
    }
    DataSetPtr ds;
    // Numbers above 32767, the largest signed 16-bit value, are not sent to the database: 40000 is
    // simply not found.
    if (numero && pdv > 0 && pdv <= 32767) {
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds, 1,
                        {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PDV", pdv}})
            != TMDDatabase::rsOk)
            return 0; // shown by the database layer
        if (!ds->IsEmpty())
            return int(pdv);
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV não encontrado."));
    return 0;
}

std::vector<PDVDiaAberto> ListarAbertos(TMDCore &m)
{
    std::vector<PDVDiaAberto> lista;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, P.PDV_DESCRICAO FROM CAIXASITUACAOPDV C "
                                   "JOIN CADPDV P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PDV_CODIGO = C.PDV_CODIGO "
                                   "WHERE C.CAI_ABERTO = 'S' ORDER BY C.CAI_DATA, C.PDV_CODIGO"),
                    ds, 1)
        != TMDDatabase::rsOk)
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString()});
    return lista;
}

bool AvisarSemAbertos(const std::vector<PDVDiaAberto> &Lista)
{
    // True means there is nothing to show, so the caller should stop.
    if (!Lista.empty())
        return false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não existe nenhum PDV com dia em aberto."));
    return true;
}

} // namespace SelecaoPDV
