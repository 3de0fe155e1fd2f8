/*
 * Finds the fiscal printers that have no stored Z-reduction data for a day and decides whether the
 * day closing may go on without it. Listar fills the list from the database; the caller shows it
 * and, if the operator goes on, hands the same list to Continuar. Continuar combines two store
 * settings with an optional entry screen plugged in through ReducaoZServicos.
 */
#include "cash/ReducaoZPendente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"

MENDRO_REGISTRO_GANCHOS(ReducaoZServicos)

namespace ReducaoZPendente {

// The list is emptied first, so a failed query leaves it empty; the return value is what tells
// this from a day with nothing missing.
bool Listar(TMDCore &m, const QDate &Data, int PDV, std::vector<ECFSemReducaoZ> &Lista)
{
    Lista.clear();
    // The terminal filter is a bound value: 0 keeps every terminal.
    DataSetPtr ds;
    // A printer is missing its data when ARQMAGM has no row for its serial number on the date.
    // MOVIMENTO goes by the sale's VEN_DATAECF and falls back to CAI_DATA when that is null: a
    // sale of the cash day 10 with printer date 11 counts for the 11th. A null PDV_ATIVO counts as
    // active, and the LEFT JOIN keeps printers whose model is not registered.
    if (MDDatabase(m).Consultar(QStringLiteral(
                        "SELECT E.ECF_ECF, E.ECF_NUMSERIE, E.ECF_CODIGO, E.ECF_MODELO, E.PDV_CODIGO, EM.ECF_DESCRICAOMODELO, "
                        "CASE WHEN EXISTS (SELECT 1 FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_NUMSERIE = E.ECF_NUMSERIE "
                        "AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) = :D) THEN 'SIM' ELSE 'NÃO' END AS MOVIMENTO "
                        "FROM CADECF E JOIN CADPDV P ON P.LOJ_CODIGO = E.LOJ_CODIGO AND P.PDV_CODIGO = E.PDV_CODIGO "
                        "LEFT JOIN CADECFMODELO EM ON EM.ECF_CODIGO = E.ECF_CODIGO "
                        "WHERE P.LOJ_CODIGO = :LOJ AND COALESCE(P.PDV_ATIVO, 'S') = 'S' "
                        "AND (CAST(:PDV AS INTEGER) = 0 OR E.PDV_CODIGO = :PDV) "
                        "AND NOT EXISTS (SELECT 1 FROM ARQMAGM A WHERE A.LOJ_CODIGO = :LOJ AND A.ARM_DATA = :D "
                        "AND A.ARM_NUMSERIE = E.ECF_NUMSERIE) "
                        "ORDER BY E.PDV_CODIGO, E.ECF_ECF"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"D", Data}, {"PDV", PDV > 0 ? PDV : 0}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ECFSemReducaoZ e;
        e.ECF_ECF = int(ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger());
        e.ECF_NUMSERIE = ds->FieldByName(QStringLiteral("ECF_NUMSERIE")).asString();
        e.ECF_CODIGO = int(ds->FieldByName(QStringLiteral("ECF_CODIGO")).asInteger());
        e.ECF_MODELO = ds->FieldByName(QStringLiteral("ECF_MODELO")).asString();
        e.PDV_CODIGO = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        e.ECF_DESCRICAOMODELO = ds->FieldByName(QStringLiteral("ECF_DESCRICAOMODELO")).asString();
        // Trimmed because Continuar compares it with exactly "SIM"; trailing padding would make a
        // printer with sales look idle.
        e.MOVIMENTO = ds->FieldByName(QStringLiteral("MOVIMENTO")).asString().trimmed();
        Lista.push_back(e);
    }
    return true;
}

// With permitir on, the answer is always true, though the entries are still offered when
// abrirInclusao is on. With both settings off, it is false without looking at the list.
bool Continuar(TMDCore &m, const QDate &Data, const std::vector<ECFSemReducaoZ> &Lista)
{
    const bool abrirInclusao = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_REDZABRIRINCLUSAO")).toUpper() == QLatin1String("S");
    const bool permitir = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_REDZPERMITIRENCERRARSEMDADO")).toUpper() == QLatin1String("S");
    bool resultado = true;
    if (abrirInclusao) {
        const ReducaoZServicos &srv = ReducaoZServicos::instancia();
        if (!srv.lanctoDadosRZ && !Lista.empty())
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 QStringLiteral("A inclusão manual dos dados de Redução Z ainda não está disponível."));
        for (const ECFSemReducaoZ &e : Lista) {
            bool gravou = false;
            // Without the entry screen the printer's data stays missing; whether it sold on the
            // day comes from the list.
            bool possuiVenda = e.MOVIMENTO == QLatin1String("SIM");
            // possuiVenda goes by reference, so the entry screen can correct what the list said,
            // and the test below uses the corrected value.
            if (srv.lanctoDadosRZ)
                gravou = srv.lanctoDadosRZ(e.ECF_NUMSERIE, Data, possuiVenda);
            // Only a printer that sold and still has no data stops the closing. With no entry
            // screen, permitir off and a list of "NÃO" then "SIM", the first passes and the second
            // ends the loop; printers after it are not offered for entry.
            if (!permitir && !gravou && possuiVenda) {
                resultado = false;
                break;
            }
        }
    } else if (!permitir) {
        resultado = false;
    }
    if (!resultado && permitir)
        resultado = true;
    if (!resultado)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não será permitido realizar o Encerramento de Dia enquando não "
                                                                      "existir os dados de Redução Z de todos os ECF."));
    return resultado;
}

} // namespace ReducaoZPendente
