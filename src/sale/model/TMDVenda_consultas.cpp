// Look-ups of the sale screens: rejected invoices, moves between days, day figures, layouts, groups.
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/ValorItemSql.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {
// Above this many rejected NFC-e of the day a terminal starts no new sale.
const int kLimiteNfceRejeitadas = 5;
}

// Counts this terminal's finished sales of the day whose NFC-e has status 'R', and returns true
// when a new sale may start. A failed query also returns true, so a database error does not stop
// the terminal from selling.
bool TMDVenda::ConsultarSituacaoUltimaVendaPDV(const QDate &CAI_DATA, int PDV_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                        "N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
                                        "AND V.CAI_DATA = :DATA AND V.PDV_CODIGO = :PDV AND V.VEN_SITUACAO = 'F' AND N.VNE_STATUS = 'R'"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"PDV", PDV_CODIGO}})
        != TMDDatabase::rsOk)
        return true;
    // The comparison is strict: with a limit of 5, five rejected notes still pass and the sixth
    // blocks.
    if (ds->FieldByName(QStringLiteral("QTDE")).asInteger() > kLimiteNfceRejeitadas) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é possível iniciar uma nova venda porque existem mais que ")
                                                          + QString::number(kLimiteNfceRejeitadas) + QStringLiteral(" NFC-e rejeitadas."));
        return false;
    }
    return true;
}

// Answers whether one more item may go on the current note. The limit matters only when both
// settings, gb_NFCSAT and gb_PDVTrabNotaFiscCons, are on; otherwise the answer is true without
// counting.
bool TMDVenda::ValiQtdeItemNFC()
{
    if (!MDIdentity(m_core).gb_NFCSAT || !MDIdentity(m_core).gb_PDVTrabNotaFiscCons)
        return true;
    // 900 applies to emNFC alone; the other emission types share the 500.
    const int limite = MDIdentity(m_core).iPDV_TIPOEMISSAOQFX == emNFC ? 900 : 500;
    // Cancelled rows count too: they stay on the invoice's item numbering.
    int itens = 0;
    // A closed item set counts as zero items and passes.
    if (cdsVendaItem.Active()) {
        // The filter is lifted only for the count and then put back as it was, because the set is
        // shared with the rest of the sale. Leaving it off would make hidden rows visible to other
        // code.
        const bool filtrado = cdsVendaItem.Filtered();
        cdsVendaItem.setFiltered(false);
        itens = cdsVendaItem.RecordCount();
        cdsVendaItem.setFiltered(filtrado);
    }
    // The check comes before an item is added, so reaching the limit already refuses: with 900, a
    // note holding 899 items takes one more and a note holding 900 takes none.
    if (itens < limite)
        return true;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O máximo de produtos em uma única Nota Fiscal Eletrônica "
                                                               "foi atingido. Finalize essa nota e inicie outra."));
    return false;
}

// Finds the code of a customer document, or registers the document and returns its new code. 0
// means no code: the number was empty, the look-up failed or the insert failed.
int TMDVenda::ConsultarDocumentoCliente(int iTipoDoc, const QString &sDocumento)
{
    if (sDocumento.isEmpty())
        return 0;
    const int loja = MDIdentity(m_core).iLOJ_CODIGO;
    DataSetPtr ds;
    // The type is part of the search, so the same number under two values of iTipoDoc gives two
    // separate records.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT DOC_CODIGO FROM CADDOCCONSUMIDOR WHERE LOJ_CODIGO = :LOJ AND DOI_CODIGO = :DOI "
                                        "AND DOC_DOCUMENTO = :DOC"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DOI", iTipoDoc}, {"DOC", sDocumento}})
        != TMDDatabase::rsOk)
        return 0;
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    // The new code is one above the highest in the table: 41 leads to 42.
    const int codigo = MDDatabase(m_core).MaxCodigo(loja, QStringLiteral("DOC_CODIGO"), QStringLiteral("CADDOCCONSUMIDOR")) + 1;
    (void)MDCounters(m_core).GerarControle(loja, QStringLiteral("DOC_CODIGO"), codigo, true); // the counter follows the table
    // The state is read before the insert because it decides both how the insert runs and whether
    // a confirmation follows it.
    const bool principalAberta = MDDatabase(m_core).TransacaoAberta(TMDDatabase::ibtPrincipal);
    const SqlParams p{{"LOJ", loja}, {"DOC", codigo}, {"DOI", iTipoDoc}, {"NUM", sDocumento}};
    const QString sql = QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) "
                                       "VALUES (:LOJ, :DOC, :DOI, :NUM)");
    // Mode 0 runs inside the transaction the caller already has open; mode 3 is used when none is
    // open on the main component.
    if (MDDatabase(m_core).ExecutarSQL(sql, principalAberta ? 0 : 3, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
        return 0;
    // With the caller's transaction in use, the insert is confirmed here while that transaction
    // stays open, so the caller can carry on with it.
    if (principalAberta)
        MDDatabase(m_core).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    return codigo;
}

// False means either that the sale has no transfer record or that the query failed; the caller
// can't tell the two apart. The && keeps ds from being read after a failure.
bool TMDVenda::ExisteVendaTransfData(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    return MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDATRANSFDATA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
               == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
}

// Moves a sale to another day: draws a number there, rewrites the sale's key and then records the
// old key in VENDATRANSFDATA. Sale 15 of the 10th, moved to the 11th where the next number is 3,
// becomes sale 3 of the 11th with 15 and the 10th kept as its origin. Both statements run in mode
// 0 on ComponenteTransacao and nothing is committed or rolled back here, so the caller must end
// the transaction, above all after -1.
int TMDVenda::MudarControleVendaSQL(int TipoVenda, const QDate &CAI_DATAAnt, int VEN_CONTROLEANT, int VTD_CONTROLEANT,
                                    const QDate &CAI_DATANova, bool ExisteTransf, bool AtualizarDadosVendaMD,
                                    quint8 ComponenteTransacao)
{
    const int loja = MDIdentity(m_core).iLojaPadrao;
    // Numbers are drawn per day, so the old one can't be carried over to the new date.
    const int novo = MDCounters(m_core).GerarControleData(loja, CAI_DATANova, QStringLiteral("VEN_CONTROLE"));
    // A result of zero or less is handed back as it is, before the sale has been touched.
    if (novo <= 0)
        return novo;
    // The sale's detail rows follow through the cascading keys.
    if (MDDatabase(m_core).ExecutarSQL(QStringLiteral("UPDATE VENDA SET CAI_DATA = :NOVA, VEN_CONTROLE = :NOVO, PDV_CODIGO = :PDV, CAI_ABERTURA = :ABE "
                                          "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :ANT AND VEN_CONTROLE = :VEN"),
                           0, ComponenteTransacao,
                           {{"NOVA", CAI_DATANova}, {"NOVO", novo}, {"PDV", MDIdentity(m_core).iPDV_CODIGO}, {"ABE", MDIdentity(m_core).iCAI_ABERTURA},
                            {"LOJ", loja}, {"ANT", CAI_DATAAnt}, {"VEN", VEN_CONTROLEANT}})
        != TMDDatabase::rsOk)
        return -1;
    // From here on the sale is known by its new key. The old date and number are only values to
    // store, so NOVA and NOVO locate the row while ANT and VENANT fill it.
    const SqlParams p{{"LOJ", loja}, {"NOVA", CAI_DATANova}, {"NOVO", novo}, {"ANT", CAI_DATAAnt},
                      {"VENANT", VEN_CONTROLEANT}, {"VTD", VTD_CONTROLEANT}};
    // An existing transfer record has followed the sale through the cascading keys, so the UPDATE
    // looks for it under the new date and number. ExisteTransf must therefore be found out with
    // the old key, before the move.
    const QString sql = ExisteTransf
        ? QStringLiteral("UPDATE VENDATRANSFDATA SET CAI_DATAANT = :ANT, VEN_CONTROLEANT = :VENANT, VTD_CONTROLEANT = :VTD "
                         "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :NOVA AND VEN_CONTROLE = :NOVO")
        : QStringLiteral("INSERT INTO VENDATRANSFDATA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_DATAANT, VEN_CONTROLEANT, "
                         "VTD_CONTROLEANT) VALUES (:LOJ, :NOVA, :NOVO, :ANT, :VENANT, :VTD)");
    if (MDDatabase(m_core).ExecutarSQL(sql, 0, ComponenteTransacao, p) != TMDDatabase::rsOk)
        return -1;
    // The callback runs only after both statements succeeded, so its receiver never gets a number
    // the sale failed to take. It is tested first because calling an empty std::function throws.
    if (AtualizarDadosVendaMD && aoMudarControleVenda)
        aoMudarControleVenda(TipoVenda, CAI_DATANova, novo);
    return novo;
}

// Removes the auxiliary copies of one sale from both tables or from neither: a failure in either
// step cancels the transaction and returns false.
bool TMDVenda::ExcluirCancVendaAux(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    const SqlParams p{{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    // Both in one transaction of the auxiliary component: items first, then the sale copies.
    const char *tabelas[] = {"CANCVENDAITEMAUX", "CANCVENDAAUX"};
    for (int i = 0; i < 2; ++i) {
        // The first statement gets mode 1 and the last gets mode 2, which makes the pair a single
        // transaction. A table added to the list needs the loop bound and these modes adjusted.
        // The table name is put in with arg because SQL parameters can't stand for identifiers.
        if (MDDatabase(m_core).ExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN")
                                   .arg(QString::fromLatin1(tabelas[i])),
                               i == 0 ? 1 : 2, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk) {
            // The failed statement may have left no transaction open, so this is checked before
            // cancelling.
            if (MDDatabase(m_core).TransacaoAberta(TMDDatabase::ibtAuxiliar))
                MDDatabase(m_core).CancelarTransacao(TMDDatabase::ibtAuxiliar);
            return false;
        }
    }
    return true;
}

// Fills in the revenue, the count and the average per count for the scope set in
// CFG_EXIBIRTCTMTIPO.
void TMDVenda::ValoresTCTM(Currency &Faturamento, int &TC, double &TM)
{
    // The outputs are cleared first because a failed query returns early; the caller then gets
    // zeros and not its old figures.
    Faturamento = Currency();
    TC = 0;
    TM = 0;
    // "0" this terminal and opening, "1" the opening (shift) of the whole store, "2" the whole day.
    const QString tipo = Configuracao(QStringLiteral("CFG_EXIBIRTCTMTIPO"), QStringLiteral("0"));
    QString filtro;
    SqlParams p{{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"DATA", MDIdentity(m_core).dCAI_DATA}};
    // A parameter is added only along with the condition that uses it. Any value other than "0" or
    // "1" leaves the filter empty and so takes the whole day. The conditions name the alias V,
    // which both queries below must keep for the sale table.
    if (tipo == QStringLiteral("0")) {
        filtro = QStringLiteral(" AND V.PDV_CODIGO = :PDV AND V.CAI_ABERTURA = :ABE");
        p.push_back({"PDV", MDIdentity(m_core).iPDV_CODIGO});
        p.push_back({"ABE", MDIdentity(m_core).iCAI_ABERTURA});
    } else if (tipo == QStringLiteral("1")) {
        filtro = QStringLiteral(" AND V.CAI_ABERTURA = :ABE");
        p.push_back({"ABE", MDIdentity(m_core).iCAI_ABERTURA});
    }
    // Only "S" switches the revenue to VEN_VLRTOTAL; otherwise VEN_VLRBRUTO is summed.
    const QString valor = Configuracao(QStringLiteral("CFG_EXIBIRFATCONSDESCONTO"), QStringLiteral("N")) == QStringLiteral("S")
                              ? QStringLiteral("V.VEN_VLRTOTAL")
                              : QStringLiteral("V.VEN_VLRBRUTO");
    DataSetPtr ds;
    // The tickets as every report counts them: a finished sale with an item kept.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT SUM(IIF(%2, 1, 0)) AS QTDE, SUM(%1) AS FAT FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND "
                                        "V.CAI_DATA = :DATA AND V.VEN_SITUACAO = 'F'").arg(valor, ValorItemSql::VendaEhCupom(QStringLiteral("V"))) + filtro,
                         ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return;
    // The revenue sums the finished sales in scope, while QTDE counts just those that meet the
    // VendaEhCupom condition. A finished sale outside that condition still adds to the revenue.
    Faturamento = ds->FieldByName(QStringLiteral("FAT")).asCurrency();
    TC = int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());
    // With "1" the count becomes the number of items not cancelled, over the same scope, and the
    // revenue stays. Three sales with 12 items and 300.00 give a count of 3 and an average of 100,
    // or 12 and 25 in this mode. If this second query fails, the ticket count remains.
    if (Configuracao(QStringLiteral("CFG_EXIBIRTIPOTC"), QStringLiteral("0")) == QStringLiteral("1")) {
        // One customer per item launched.
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDAITEM I JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND "
                                            "V.CAI_DATA = I.CAI_DATA AND V.VEN_CONTROLE = I.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND "
                                            "V.CAI_DATA = :DATA AND V.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N'") + filtro,
                             ds, TMDDatabase::ibtAuxiliar, p)
            == TMDDatabase::rsOk)
            TC = int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());
    }
    // With no tickets the average is 0 and the division is skipped.
    TM = TC < 1 ? 0.0 : Faturamento.toDouble() / TC;
}

TLayoutVenda TMDVenda::GetLayoutVenda()
{
    // The employee's side of the receipt within the store's layout; the first layout when the
    // operator is no employee of the store.
    DataSetPtr ds;
    // The || matters: IsEmpty is asked only once the query has succeeded, since ds can't be relied
    // on after a failure.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT FUN_LAYOUTVDCUPOM FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"FUN", MDIdentity(m_core).iFUN_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return lvGrpTopE;
    // Only the value 1 selects the D layouts; other values select the E ones.
    const bool direita = ds->FieldByName(QStringLiteral("FUN_LAYOUTVDCUPOM")).asInteger() == 1;
    const QString s = Configuracao(QStringLiteral("CFG_LAYOUTVENDA"), QStringLiteral("0")).trimmed();
    if (s == QStringLiteral("1"))
        return direita ? lvGrpEscD : lvGrpDirE;
    if (s == QStringLiteral("2"))
        return direita ? lvGrpProdD : lvGrpProdE;
    if (s == QStringLiteral("0"))
        return direita ? lvGrpTopD : lvGrpTopE;
    // A setting other than "0", "1" or "2" gives lvGrpTopE whatever the employee's side is.
    return lvGrpTopE;
}

// Uses the same employee look-up as GetLayoutVenda but ignores CFG_LAYOUTVENDA, so only the side
// varies. A failed query or an unknown employee gives lvCupomE.
TLayoutVenda TMDVenda::GetLayoutVendaNormal()
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT FUN_LAYOUTVDCUPOM FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"FUN", MDIdentity(m_core).iFUN_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return lvCupomE;
    return ds->FieldByName(QStringLiteral("FUN_LAYOUTVDCUPOM")).asInteger() == 1 ? lvCupomD : lvCupomE;
}

// Opens cdsGrupo with the groups to offer, taken from the touch groups or the product groups
// according to CFG_GRUPOTOUCH. Both queries return the same column names in the same order, so the
// reader needs no knowledge of the source. Only active groups with at least one active product
// appear.
bool TMDVenda::AbrirGrupos(ClientDataSet &cdsGrupo, int iTipoVenda, bool bComposicao, bool bCombinacao,
                           bool bAutoAtendimento, int IDIOMA)
{
    Q_UNUSED(bComposicao);
    Q_UNUSED(bAutoAtendimento);
    Q_UNUSED(IDIOMA); // descriptions are kept in one language
    cdsGrupo.Close();
    const QString ordem = Configuracao(QStringLiteral("CFG_TOUCH_ORDEMGRUPO"), QStringLiteral("P"));
    QString sql;
    if (Configuracao(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N")) == QStringLiteral("S")) {
        // The two lists run in parallel and share one index, so they must keep the same order.
        // Type 3 gives index 2, hence GRT_VDMESA and GRT_COMBVDMESA; a type outside 1 to 4 falls
        // back to index 0.
        static const char *venda[] = {"GRT_VDBALCAO", "GRT_VDDELIVERY", "GRT_VDMESA", "GRT_VDCARTAO"};
        static const char *comb[] = {"GRT_COMBVDBALCAO", "GRT_COMBVDDELIVERY", "GRT_COMBVDMESA", "GRT_COMBVDCARTAO"};
        const int i = (iTipoVenda >= 1 && iTipoVenda <= 4) ? iTipoVenda - 1 : 0;
        // %1 is the column for the sale type; %2 adds the combination condition or nothing.
        // COALESCE supplies default colours where a group has none, so the three colours wrapped
        // in it are never NULL.
        sql = QStringLiteral(
                  "SELECT G.GRT_CODIGO AS GRP_CODIGO, G.GRT_MDESCRICAO AS GRP_DESCRICAO, "
                  "COALESCE(G.GRT_MCORFUNDO, 'clHighlight') AS GRP_CORFUNDO, COALESCE(G.GRT_MCORFUNDO2, '$00FFC082') AS GRP_CORFUNDO2, "
                  "COALESCE(G.GRT_MCORFONTEDESCRICAO, 'clWhite') AS GRP_CORFONTEDESCRICAO, G.GRT_MCORFONTECODIGO AS GRP_CORFONTECODIGO, "
                  "G.GRT_MIMAGEM AS GRP_IMAGEM, G.GRT_MPRIORIDADE AS GRP_PRIORIDADE, G.GRT_FUNCAOESPECIFICA AS GRP_FUNCAOESPECIFICA, "
                  "G.FES_CODIGO, G.GRT_EXIBIRDESCR, G.GRT_EXIBIRVALOR FROM CADGRUPOTOUCH G WHERE G.LOJ_CODIGO = :LOJ AND "
                  "G.GRT_ATIVO = 'S' AND G.%1 = 'S'%2 AND EXISTS (SELECT 1 FROM CADPRODUTOGRUPOTOUCH PG JOIN CADPRODUTO P ON "
                  "P.LOJ_CODIGO = PG.LOJ_CODIGO AND P.PRO_CODIGO = PG.PRO_CODIGO WHERE PG.LOJ_CODIGO = G.LOJ_CODIGO AND "
                  "PG.GRT_CODIGO = G.GRT_CODIGO AND P.PRO_ATIVO = 'S')")
                  .arg(QString::fromLatin1(venda[i]),
                       bCombinacao ? QStringLiteral(" AND G.%1 = 'S'").arg(QString::fromLatin1(comb[i])) : QString());
    } else {
        // Product groups lack some of the touch columns, so constants take their place, with CAST
        // giving them a definite type. Neither the sale type nor bCombinacao narrows this list.
        sql = QStringLiteral(
            "SELECT G.GRP_CODIGO, G.GRP_DESCRICAO, COALESCE(G.GRP_CORFUNDO, 'clHighlight') AS GRP_CORFUNDO, "
            "COALESCE(G.GRP_MCORFUNDO2, '$00FFC082') AS GRP_CORFUNDO2, COALESCE(G.GRP_CORFONTEDESCRICAO, 'clWhite') AS "
            "GRP_CORFONTEDESCRICAO, G.GRP_CORFONTECODIGO, G.GRP_IMAGEM, G.GRP_PRIORIDADE, CAST('N' AS VARCHAR(1)) AS "
            "GRP_FUNCAOESPECIFICA, CAST(NULL AS INTEGER) AS FES_CODIGO, CAST('S' AS VARCHAR(1)) AS GRT_EXIBIRDESCR, "
            "CAST('N' AS VARCHAR(1)) AS GRT_EXIBIRVALOR FROM CADGRUPOPRODUTO G WHERE G.LOJ_CODIGO = :LOJ AND G.GRP_ATIVO = 'S' "
            "AND EXISTS (SELECT 1 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = G.LOJ_CODIGO AND P.GRP_CODIGO = G.GRP_CODIGO AND "
            "P.PRO_ATIVO = 'S')");
    }
    // The sort goes by column position: 1 is the code, 2 the description and 8 the priority in
    // both queries. Inserting a column before the eighth would change the order without an error.
    // The code breaks ties between equal priorities.
    sql += ordem == QStringLiteral("D") ? QStringLiteral(" ORDER BY 2") : ordem == QStringLiteral("C") ? QStringLiteral(" ORDER BY 1")
                                                                                                        : QStringLiteral(" ORDER BY 8, 1");
    return cdsGrupo.Abrir(MDDatabase(m_core), sql, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m_core).iLojaPadrao}});
}

// Fetches the three colours for a product, leaving them in dsCon for the caller to read. On false,
// after a failed query or when no group matches, dsCon holds no usable row.
bool TMDVenda::RetornarCoresGrupo(int Produto, DataSetPtr &dsCon)
{
    // Touch groups must be active to count here, while the product group's colours are returned
    // whether or not that group is active.
    const QString sql = Configuracao(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N")) == QStringLiteral("S")
        ? QStringLiteral("SELECT FIRST 1 COALESCE(G.GRT_MCORFUNDO, 'clHighlight') AS GRP_CORFUNDO, COALESCE(G.GRT_MCORFUNDO2, "
                         "'$00FFC082') AS GRP_CORFUNDO2, COALESCE(G.GRT_MCORFONTEDESCRICAO, 'clWhite') AS GRP_CORFONTEDESCRICAO "
                         "FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = PG.LOJ_CODIGO AND G.GRT_CODIGO = "
                         "PG.GRT_CODIGO WHERE PG.LOJ_CODIGO = :LOJ AND PG.PRO_CODIGO = :PRO AND G.GRT_ATIVO = 'S'")
        : QStringLiteral("SELECT COALESCE(G.GRP_CORFUNDO, 'clHighlight') AS GRP_CORFUNDO, COALESCE(G.GRP_MCORFUNDO2, '$00FFC082') "
                         "AS GRP_CORFUNDO2, COALESCE(G.GRP_CORFONTEDESCRICAO, 'clWhite') AS GRP_CORFONTEDESCRICAO FROM "
                         "CADPRODUTO P JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
                         "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO");
    return MDDatabase(m_core).Consultar(sql, dsCon, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", Produto}})
               == TMDDatabase::rsOk
           && !dsCon->IsEmpty();
}

// Finds the colours of the group under which a product is offered. Unlike RetornarCoresGrupo, it
// requires an active group in both modes and, with touch groups, one offered for this kind of
// sale. A failed query and a missing group both give nullopt.
std::optional<TMDVenda::CoresGrupo> TMDVenda::BuscaGrupoProduto(int Produto, int TipoVenda, bool AutoAtendimento)
{
    QString sql;
    if (Configuracao(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N")) == QStringLiteral("S")) {
        static const char *venda[] = {"GRT_VDBALCAO", "GRT_VDDELIVERY", "GRT_VDMESA", "GRT_VDCARTAO"};
        // Self-service has its own column and overrides TipoVenda. Otherwise types 1 to 4 pick
        // their entry and anything else counts as the first.
        const char *oferta = AutoAtendimento ? "GRT_VDAUTOATEND" : venda[(TipoVenda >= 1 && TipoVenda <= 4) ? TipoVenda - 1 : 0];
        // A product may belong to several touch groups; the ORDER BY settles which one FIRST 1
        // returns: lowest priority value, then lowest code.
        sql = QStringLiteral("SELECT FIRST 1 COALESCE(G.GRT_MCORFUNDO, 'clHighlight') AS GRP_CORFUNDO, COALESCE(G.GRT_MCORFUNDO2, "
                             "'$00FFC082') AS GRP_CORFUNDO2, COALESCE(G.GRT_MCORFONTEDESCRICAO, 'clWhite') AS GRP_CORFONTEDESCRICAO "
                             "FROM CADPRODUTOGRUPOTOUCH PG JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = PG.LOJ_CODIGO AND G.GRT_CODIGO = "
                             "PG.GRT_CODIGO WHERE PG.LOJ_CODIGO = :LOJ AND PG.PRO_CODIGO = :PRO AND G.GRT_ATIVO = 'S' AND G.%1 = 'S' "
                             "ORDER BY G.GRT_MPRIORIDADE, G.GRT_CODIGO")
                  .arg(QLatin1String(oferta));
    } else {
        sql = QStringLiteral("SELECT COALESCE(G.GRP_CORFUNDO, 'clHighlight') AS GRP_CORFUNDO, COALESCE(G.GRP_MCORFUNDO2, '$00FFC082') "
                             "AS GRP_CORFUNDO2, COALESCE(G.GRP_CORFONTEDESCRICAO, 'clWhite') AS GRP_CORFONTEDESCRICAO FROM "
                             "CADPRODUTO P JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
                             "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO AND G.GRP_ATIVO = 'S'");
    }
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", Produto}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    // The colours are returned as trimmed strings, so the caller compares them without padding and
    // does not need the data set.
    return CoresGrupo{ds->FieldByName(QStringLiteral("GRP_CORFUNDO")).asString().trimmed(),
                      ds->FieldByName(QStringLiteral("GRP_CORFUNDO2")).asString().trimmed(),
                      ds->FieldByName(QStringLiteral("GRP_CORFONTEDESCRICAO")).asString().trimmed()};
}

// Shared by both receipt views: hands the sale's items to linha one by one and works out the next
// free entry numbers. The two outputs are set even when the sale isn't loaded, in which case linha
// is never called and both are 1.
void TMDVenda::listarLanctos(int VEN_CONTROLE, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF,
                             const std::function<void(ClientDataSet &)> &linha)
{
    int ultimo = 0, ultimoF = 0;
    if (vendaCarregada(QDate(), VEN_CONTROLE)) {
        // The maxima are taken in a pass of their own, with a different argument from the listing
        // pass below. Merging the two would tie the next number to the listed rows alone.
        paraCadaItem(true, [&](ClientDataSet &it) {
            ultimo = std::max(ultimo, int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()));
            ultimoF = std::max(ultimoF, int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()));
        });
        paraCadaItem(false, linha);
    }
    // The next number is one above the highest seen, so gaps are not refilled: entries 1, 2 and 7
    // lead to 8.
    VIT_NUMLANCTO = ultimo + 1;
    VIT_NUMLANCTOF = ultimoF + 1;
}

// Rebuilds the receipt as text lines: the list is emptied, opened with TXTAbrirCupom and then
// given the items through listarLanctos, which also sets the two numbers.
void TMDVenda::MostrarLanctos(int VEN_CONTROLE, QStringList &memCupom, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF,
                              bool pb_ExibCombFrac)
{
    // Without this, a second call would add the receipt below the previous one.
    memCupom.clear();
    Untfuncoes::TXTAbrirCupom(memCupom);
    listarLanctos(VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, [&](ClientDataSet &it) {
        // The combination count goes along in iQtdeFracao regardless, but the fraction is shown
        // only if the caller asks for it and the count is above zero.
        const int combinacao = int(it.FieldByName(QStringLiteral("VIT_QTDCOMBINACAO")).asInteger());
        Untfuncoes::TXTRegItem(memCupom, {.sNumItem = it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asString(),
                                          .sCodigo = it.FieldByName(QStringLiteral("PRO_CODIGO")).asString(),
                                          .sObservacao = it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString(),
                                          .VlrUnit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                                          .Qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                          .sUnidade = it.FieldByName(QStringLiteral("PRO_UNIDADE")).asString(),
                                          .sNivelDescricao = it.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString(),
                                          .sDescricao = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                          .iQtdeFracao = combinacao,
                                          .bExibirFracao = pb_ExibCombFrac && combinacao > 0});
    });
}

// Does for a data set what MostrarLanctos does for text. The caller's set is emptied and refilled,
// and the next entry numbers come back through the same listarLanctos.
void TMDVenda::TouchMostrarLanctos(int VEN_CONTROLE, ClientDataSet &cdsCupom, int &VIT_NUMLANCTO, int &VIT_NUMLANCTOF)
{
    // The structure is created only for a closed set; an open one keeps its columns and just loses
    // its rows.
    if (!cdsCupom.Active())
        Untfuncoes::CriarListaCupom(cdsCupom);
    // Deletes from the front until nothing is left. First is called again after each Delete so
    // that the cursor stands on a remaining row whatever position the deletion left it in.
    for (cdsCupom.First(); !cdsCupom.IsEmpty(); cdsCupom.First())
        cdsCupom.Delete();
    // The code shown here is CodigoBarras, whereas the text receipt uses PRO_CODIGO.
    listarLanctos(VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, [&](ClientDataSet &it) {
        Untfuncoes::TXTCdsRegItem(
            cdsCupom, {.VIT_NUMLANCTO = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                       .sCodBarra = it.FieldByName(QStringLiteral("CodigoBarras")).asString(),
                       .sDescricao = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                       .sNivelDescricao = it.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString(),
                       .sUnidade = it.FieldByName(QStringLiteral("PRO_UNIDADE")).asString(),
                       .Qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                       .VlrUnit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency(),
                       .sObservacao = it.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString(),
                       .iQtdeCombinacao = int(it.FieldByName(QStringLiteral("VIT_QTDCOMBINACAO")).asInteger())});
    });
    // Folds the deletions and inserts into the base data, so that refilling the view leaves no
    // pending changes behind.
    cdsCupom.MergeChangeLog();
}
