/*
 * Builds the payment-method lists from the store's table and finds the row that matches what the
 * operator types. The terminal's identity settings decide which card entries are offered and which
 * query runs. Both list functions clear the caller's vector and fill it through one shared reader.
 * The search functions return positions in that same vector, so it must not be reordered or
 * reloaded between a search and the use of its result.
 */
#include "sale/finalize/SelecaoFinalizador.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>

namespace SelecaoFinalizador {

namespace {

// Appends to the list without clearing it, because one caller has already put its own rows there.
// comEcf must be true only when the query selects ECF_DESCRICAO; otherwise the description stays
// empty.
bool ler(const QString &sql, const SqlParams &p, std::vector<FinalizadorEscolha> &lista, bool comEcf)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                         comEcf ? ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString() : QString()});
    return true;
}

} // namespace

bool ClienteCartaoIntegrado()
{
    const TMDCore &md = ModuloAtual();
    // The general TEF switch must be on as well as one of the two clients; either client alone is
    // not enough.
    return MDIdentity(md).bUtilizaTEF && (MDIdentity(md).sTEF_DTEF == QLatin1String("S") || MDIdentity(md).sTEF_SITEF == QLatin1String("S"));
}

bool ListaConsulta(std::vector<FinalizadorEscolha> &lista)
{
    TMDCore &md = ModuloAtual();
    lista.clear();
    const bool cartao = ClienteCartaoIntegrado();
    if (cartao) {
        // The instalment row depends on the credit switch too, and the pre-dated row below on the
        // debit switch: with credit off, 996 is not offered even if its own flag is on.
        if (MDIdentity(md).bTEF_TRABCREDITO) {
            lista.push_back({997, QStringLiteral("CRÉDITO À VISTA"), {}});
            if (MDIdentity(md).bTEF_TRABCREDITOPARC)
                lista.push_back({996, QStringLiteral("CRÉDITO PARCELADO"), {}});
        }
        if (MDIdentity(md).bTEF_TRABDEBITO) {
            lista.push_back({998, QStringLiteral("DÉBITO À VISTA"), {}});
            if (MDIdentity(md).bTEF_TRABDEBITOPREDATADO)
                lista.push_back({995, QStringLiteral("DÉBITO PRÉ DATADO"), {}});
        }
        if (MDIdentity(md).bTEF_TRABVOUCHER)
            lista.push_back({999, QStringLiteral("VOUCHER"), {}});
    }
    QString sql = QStringLiteral("SELECT FIN_NOME, FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S'");
    // The fixed rows above replace the registered 'CRT' methods. COALESCE keeps methods with a
    // null FIN_TEF, which a plain <> would drop.
    if (cartao)
        sql += QStringLiteral(" AND COALESCE(FIN_TEF, '') <> 'CRT'");
    // On failure the fixed card rows may already be in the list, so the caller must go by the
    // result and not by whether the list is empty.
    if (!ler(sql, {{"LOJ", MDIdentity(md).iLojaPadrao}}, lista, false))
        return false;
    // Sorted here and not in the SQL because the fixed rows have to be merged with the table's.
    // The comparison goes by character code, so "CRÉDITO À VISTA" comes after "CREDIÁRIO"; equal
    // names keep the fixed row first.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const FinalizadorEscolha &a, const FinalizadorEscolha &b) { return a.FIN_NOME < b.FIN_NOME; });
    return true;
}

bool ListaCartao(const QString &TipoEletronico, std::vector<FinalizadorEscolha> &lista)
{
    TMDCore &md = ModuloAtual();
    lista.clear();
    // Both settings are required; with only one of them on, the fiscal-printer query below is
    // used.
    const bool nfce = MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT;
    // The constant ECF_DESCRICAO column lets the shared reader ask for the same fields in both
    // cases. A null FIN_ATIVO counts as active.
    if (nfce)
        return ler(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, '' AS ECF_DESCRICAO FROM CADFINALIZADOR F "
                                  "WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_TEF = 'CRT' AND F.FIN_TIPOELETRONICO = :TIPO "
                                  "AND COALESCE(F.FIN_ATIVO, 'S') = 'S' ORDER BY F.FIN_CODIGO"),
                   {{"LOJ", MDIdentity(md).iLojaPadrao}, {"TIPO", TipoEletronico}}, lista, true);
    // The inner join drops methods that have no printer record for this store and terminal.
    return ler(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, E.ECF_DESCRICAO FROM CADFINALIZADOR F "
                              "JOIN CADFINALIZADORECF E ON E.LOJ_CODIGO = F.LOJ_CODIGO AND E.FIN_CODIGO = F.FIN_CODIGO "
                              "WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_TEF = 'CRT' AND E.PDV_CODIGO = :PDV "
                              "AND F.FIN_TIPOELETRONICO = :TIPO AND COALESCE(F.FIN_ATIVO, 'S') = 'S' ORDER BY F.FIN_CODIGO"),
               {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", MDIdentity(md).iPDV_CODIGO}, {"TIPO", TipoEletronico}}, lista, true);
}

int Localizar(const std::vector<FinalizadorEscolha> &lista, const QString &texto)
{
    // The result depends on the list's order: the earliest match wins. An empty text matches the
    // first row, and an empty list gives -1.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].FIN_NOME.startsWith(texto, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

int ValidarCodigo(const std::vector<FinalizadorEscolha> &lista, const QString &texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    // Zero is refused together with text that is not a number. " 012 " is read as 12.
    if (!ok || codigo == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        return -1;
    }
    // Returns the row's position, not its code. A code registered in the store but absent from
    // this list is refused like an unknown one.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].FIN_CODIGO == codigo)
            return int(i);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Finalizador não cadastrado ou não pertencente à lista."));
    return -1;
}

} // namespace SelecaoFinalizador
