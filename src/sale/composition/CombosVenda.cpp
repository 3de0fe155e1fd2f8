/*
 * Works out which automatic combos a sale's items form and records how each occurrence's units and
 * discount are spread over those items. VerificarCombosAutomaticos picks one of two paths: the
 * open sale held in the client datasets, or a saved sale read from the tables. Both gather the
 * items not cancelled and pass them to Distribuir, which asks the database for a combo through
 * ConsultarCombo, applies it as often as it fits and asks again with what is left. The open sale
 * is rewritten only if the result differs from its present rows, while the saved sale's rows are
 * deleted and inserted anew. CalcDescVendItemComb then adds up the discounts held by the open
 * sale.
 */
#include "sale/composition/CombosVenda.h"

#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace CombosVenda {

namespace {

const QString kSelecionarCombo = QStringLiteral(
    "SELECT CBA_CODIGO, PRO_CODIGO, CBA_QTDE, CBA_VLRDESCTO FROM VERIFICAR_COMBO(:LOJ, :PRODUTOS)");

bool cancelado(const SqlValue &v)
{
    return v.asString().trimmed().toUpper() == QLatin1String("S");
}

using Totais = std::vector<std::pair<int, Currency>>;

// Returns end() if the product has no units left, because Distribuir erases a total once it
// reaches zero.
Totais::iterator totalDe(Totais &totais, int produto)
{
    return std::find_if(totais.begin(), totais.end(), [produto](const auto &t) { return t.first == produto; });
}

// Whether the remaining totals still hold every unit the combo takes (a product named twice
// counts twice).
bool cabe(const std::vector<LinhaCombo> &linhas, Totais &totais)
{
    // Sums the demand per product before comparing. If a combo names product 7 in two rows of 1
    // unit and the sale has just 1, each row alone would fit but the sum of 2 does not.
    std::map<int, Currency> pedido;
    for (const LinhaCombo &l : linhas)
        pedido[l.PRO_CODIGO] += l.CBA_QTDE;
    for (const auto &[produto, qtde] : pedido) {
        const auto t = totalDe(totais, produto);
        if (t == totais.end() || t->second < qtde)
            return false;
    }
    return true;
}

} // namespace

// Builds the text bound to :PRODUTOS: for each product its code, a bar and the quantity left,
// joined by a comma and a space. Products appear in the order the sale first names them.
QString ListaProdutos(const std::vector<std::pair<int, Currency>> &totais)
{
    QStringList partes;
    partes.reserve(qsizetype(totais.size()));
    for (const auto &[produto, qtde] : totais)
        partes << QString::number(produto) + QLatin1Char('|') + qtde.toString(2);
    return partes.join(QStringLiteral(", "));
}

// Keeps the same quantities in two views: totais per product, which is sent to the query and
// tested by cabe, and cotas per item, from which the units are drawn. Both must go down by the
// same amounts, or units that cabe approved could not be found among the items. The order of itens
// matters, since earlier items give up their units first.
std::vector<ParteCombo> Distribuir(const std::vector<ItemCombo> &itens, const ConsultaCombo &consultar)
{
    struct Cota
    {
        int PRO_CODIGO;
        int VIT_NUMLANCTO;
        Currency QTDE; // what is left of the item for further occurrences
    };
    std::vector<Cota> cotas;
    Totais totais;
    for (const ItemCombo &i : itens) {
        // Zero and negative quantities enter neither view, so they cannot reduce what other items
        // of the product offer.
        if (i.VIT_QTDE <= Currency())
            continue;
        cotas.push_back({i.PRO_CODIGO, i.VIT_NUMLANCTO, i.VIT_QTDE});
        const auto t = totalDe(totais, i.PRO_CODIGO);
        if (t == totais.end())
            totais.emplace_back(i.PRO_CODIGO, i.VIT_QTDE);
        else
            t->second += i.VIT_QTDE;
    }

    std::vector<ParteCombo> partes;
    int ocorrencia = 1;
    while (!totais.empty()) {
        std::vector<LinhaCombo> linhas = consultar(ListaProdutos(totais));
        // Three cases stop here alike: no combo found, a first row with a code below 1, and a
        // failed query, which ConsultarCombo reports as an empty list.
        if (linhas.empty() || linhas.front().CBA_CODIGO < 1)
            break;
        bool valida = true;
        for (LinhaCombo &l : linhas) {
            // A quantity of 2.7 counts as 2, while 0.5 becomes 0 and rejects the whole answer. The
            // minimum of 1 also keeps the division D / R below from dividing by zero.
            l.CBA_QTDE = Currency(l.CBA_QTDE.truncated()); // combos take whole units
            valida = valida && l.CBA_QTDE >= Currency(1);
        }
        // A combo that takes nothing could be formed without end.
        if (!valida)
            break;
        int aplicadas = 0;
        // Applies the same answer repeatedly without asking again. With 5 units in the sale and a
        // combo that takes 2, it is applied twice and 1 unit stays for the next query.
        while (cabe(linhas, totais)) {
            for (const LinhaCombo &l : linhas) {
                // Not compared with end() because cabe has just confirmed the units. That holds
                // for a product named twice as well: its total cannot reach zero before its last
                // row, since each row takes at least 1.
                const auto t = totalDe(totais, l.PRO_CODIGO);
                t->second -= l.CBA_QTDE;
                // Removing used-up products keeps them out of the next list, and an empty list
                // ends the outer loop.
                if (t->second.isZero())
                    totais.erase(t);
                // R and D are the units and discount still to be placed, U the discount per unit.
                // Take 3 units with a discount of 10.00 and items holding 1 and 5: U is 3.3333,
                // the first item gets 3.33, and the second gets the other 2 units with 6.67.
                Currency R = l.CBA_QTDE;
                Currency D = l.CBA_VLRDESCTO;
                const Currency U = D / R;
                for (Cota &c : cotas) {
                    if (R <= Currency())
                        break;
                    if (c.PRO_CODIGO != l.PRO_CODIGO || c.QTDE <= Currency())
                        continue;
                    if (c.QTDE < R) {
                        const Currency desconto = Untfuncoes::ArredondarProduto({c.QTDE, U}, 2);
                        partes.push_back({c.VIT_NUMLANCTO, ocorrencia, l.CBA_CODIGO, c.QTDE, desconto});
                        D -= desconto;
                        R -= c.QTDE;
                        c.QTDE = Currency();
                    } else {
                        // The item that completes the row takes all that remains of D instead of a
                        // rounded product, so the parts add up exactly to the row's discount.
                        partes.push_back({c.VIT_NUMLANCTO, ocorrencia, l.CBA_CODIGO, R, D});
                        c.QTDE -= R;
                        R = Currency();
                    }
                }
            }
            // Counts on across different combos and is not reset for a new answer, so no two
            // occurrences in the sale share a number.
            ++ocorrencia;
            ++aplicadas;
        }
        // An answer that the list it came from cannot form would come back the same if asked again.
        if (aplicadas == 0)
            break;
    }
    return partes;
}

// Gives an empty list both when the query fails and when it returns no rows, so callers cannot
// tell the two apart.
std::vector<LinhaCombo> ConsultarCombo(int LOJ_CODIGO, const QString &produtos)
{
    std::vector<LinhaCombo> linhas;
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(kSelecionarCombo, ds, TMDDatabase::ibtPrincipal, {{"LOJ", LOJ_CODIGO}, {"PRODUTOS", produtos}})
        != TMDDatabase::rsOk)
        return linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back({int(ds->FieldByName(QStringLiteral("CBA_CODIGO")).asInteger()),
                          int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                          ds->FieldByName(QStringLiteral("CBA_QTDE")).asCurrency(),
                          ds->FieldByName(QStringLiteral("CBA_VLRDESCTO")).asCurrency()});
    return linhas;
}

namespace {

bool editando(const ClientDataSet &cds)
{
    return cds.State() == ClientDataSet::Estado::Edit || cds.State() == ClientDataSet::Estado::Insert;
}

// The open sale's items not cancelled, in item order; the item set's filter switch, order and
// current row come back as they were.
std::vector<ItemCombo> itensVendaAberta(ClientDataSet &it)
{
    // An edit in progress is posted first so that the scan counts its values.
    if (editando(it))
        it.Post();
    const bool filtrado = it.Filtered();
    const QString indice = it.IndexFieldNames();
    // Taken before the filter and order change, and used only after both are back, so the row is
    // looked up in the view it came from. A negative mark means there is no row to return to.
    const qint64 marca = it.Bookmark();
    // Rows hidden by the filter still belong to the sale and must be counted. Ordering by
    // VIT_NUMLANCTO makes the split repeatable, because Distribuir draws from the items in the
    // order given.
    it.setFiltered(false);
    it.setIndexFieldNames(QStringLiteral("VIT_NUMLANCTO"));
    std::vector<ItemCombo> itens;
    for (it.First(); !it.Eof(); it.Next()) {
        if (cancelado(it.FieldByName(QStringLiteral("VIT_CANCELADO"))))
            continue;
        itens.push_back({int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                         int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                         it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()});
    }
    it.setIndexFieldNames(indice);
    it.setFiltered(filtrado);
    if (marca >= 0)
        it.GotoBookmark(marca);
    return itens;
}

// The combo rows the open sale holds, in their order.
std::vector<ParteCombo> partesGravadas(ClientDataSet &vic)
{
    std::vector<ParteCombo> partes;
    for (vic.First(); !vic.Eof(); vic.Next())
        partes.push_back({int(vic.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                          int(vic.FieldByName(QStringLiteral("VIC_COMBO")).asInteger()),
                          int(vic.FieldByName(QStringLiteral("CBA_CODIGO")).asInteger()),
                          vic.FieldByName(QStringLiteral("VIC_QTDE")).asCurrency(),
                          vic.FieldByName(QStringLiteral("VIC_VLRDESCTO")).asCurrency()});
    return partes;
}

// The same rows whatever their order (each is keyed by its item and occurrence).
bool mesmasPartes(std::vector<ParteCombo> a, std::vector<ParteCombo> b)
{
    const auto chave = [](const ParteCombo &x, const ParteCombo &y) {
        return std::pair(x.VIT_NUMLANCTO, x.VIC_COMBO) < std::pair(y.VIT_NUMLANCTO, y.VIC_COMBO);
    };
    std::sort(a.begin(), a.end(), chave);
    std::sort(b.begin(), b.end(), chave);
    return a == b;
}

// Does nothing unless the sale, item and combo datasets are all active. With pb_ConfTrans false
// the new rows stay in the dataset, neither applied nor committed here.
void verificarVendaAberta(TMDCore &md, bool pb_ConfTrans)
{
    ClientDataSet &vic = MDVenda(md).cdsVendaItemCombo;
    if (!MDVenda(md).cdsVenda.Active() || !MDVenda(md).cdsVendaItem.Active() || !vic.Active())
        return;
    // A half-entered combo row is dropped, unlike a pending item edit, because these rows are
    // derived again from the items.
    if (editando(vic))
        vic.Cancel();
    const std::vector<ParteCombo> partes = Distribuir(itensVendaAberta(MDVenda(md).cdsVendaItem), [&md](const QString &lista) {
        return ConsultarCombo(MDIdentity(md).iLOJ_CODIGO, lista);
    });
    // The sale's combos as they stand: nothing to rewrite, and no commit unless work is pending.
    if (mesmasPartes(partes, partesGravadas(vic))) {
        vic.First();
        // The order of the tests matters: AplicarVenda has effects of its own, so it runs only if
        // a commit was asked for and work is open, and the commit follows only if it returns 0.
        if (pb_ConfTrans && MDDatabase(md).TrabalhoAberto(TMDDatabase::ibtPrincipal) && MDVenda(md).AplicarVenda() == 0)
            MDDatabase(md).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        return;
    }
    // There is no step to a next row, because each Delete removes the current one; the loop ends
    // when the set is empty.
    for (vic.First(); !vic.IsEmpty();)
        vic.Delete();

    // The sale's key is read once and copied into every new row, tying it to its sale.
    const SqlValue loja = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO"));
    const SqlValue data = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA"));
    const SqlValue controle = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE"));
    for (const ParteCombo &p : partes) {
        vic.Append();
        vic.setValue(QStringLiteral("LOJ_CODIGO"), loja);
        vic.setValue(QStringLiteral("CAI_DATA"), data);
        vic.setValue(QStringLiteral("VEN_CONTROLE"), controle);
        vic.setValue(QStringLiteral("VIT_NUMLANCTO"), p.VIT_NUMLANCTO);
        vic.setValue(QStringLiteral("VIC_COMBO"), p.VIC_COMBO);
        vic.setValue(QStringLiteral("CBA_CODIGO"), p.CBA_CODIGO);
        vic.setValue(QStringLiteral("VIC_QTDE"), p.VIC_QTDE);
        vic.setValue(QStringLiteral("VIC_VLRDESCTO"), p.VIC_VLRDESCTO);
        vic.Post();
    }
    vic.First();
    // A failed save stays pending for the sale's own save.
    if (pb_ConfTrans && MDVenda(md).AplicarVenda() == 0)
        MDDatabase(md).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
}

// The counterpart of verificarVendaAberta for a sale already in the tables. It works with SQL
// alone and replaces the rows without comparing them first.
void verificarVendaGravada(TMDCore &md, bool pb_ConfTrans, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    const quint8 principal = TMDDatabase::ibtPrincipal;
    // The same three parameters select the sale in the delete and in the item query, and form the
    // start of each insert's values.
    const SqlParams chave{{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    // The delete opens the transaction, unless the caller's work already holds it open.
    const quint8 modo = MDDatabase(md).TrabalhoAberto(principal) ? 0 : 1;
    (void)MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEMCOMBO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                        "AND VEN_CONTROLE = :VEN"),
                         modo, principal, chave);
    std::vector<ItemCombo> itens;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_CANCELADO FROM VENDAITEM "
                                    "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                    "ORDER BY VIT_NUMLANCTO"),
                     ds, principal, chave)
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            if (cancelado(ds->FieldByName(QStringLiteral("VIT_CANCELADO"))))
                continue;
            itens.push_back({int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                             int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                             ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency()});
        }
    }
    const std::vector<ParteCombo> partes = Distribuir(itens, [&md](const QString &lista) {
        return ConsultarCombo(MDIdentity(md).iLOJ_CODIGO, lista);
    });
    for (const ParteCombo &p : partes) {
        // Starts from a copy of the key so that chave stays unchanged for the next row.
        SqlParams valores = chave;
        valores.insert(valores.end(), {{"LANCTO", p.VIT_NUMLANCTO}, {"COMBO", p.VIC_COMBO}, {"CBA", p.CBA_CODIGO},
                                       {"QTDE", p.VIC_QTDE}, {"DESCTO", p.VIC_VLRDESCTO}});
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO VENDAITEMCOMBO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                            "VIC_COMBO, CBA_CODIGO, VIC_QTDE, VIC_VLRDESCTO) VALUES (:LOJ, :DATA, :VEN, "
                                            ":LANCTO, :COMBO, :CBA, :QTDE, :DESCTO)"),
                             0, principal, valores);
    }
    // Without the flag the work stays uncommitted, and ending the transaction is left to the
    // caller.
    if (pb_ConfTrans)
        MDDatabase(md).ConfirmarTransacaoPermanecerAberta(principal);
}

} // namespace

} // namespace CombosVenda

// Short form for the open sale; the 0 and the null date are placeholders which that path does not
// read.
void VerificarCombosAutomaticos(bool pb_ConfTrans)
{
    VerificarCombosAutomaticos(pb_ConfTrans, true, 0, QDate());
}

void VerificarCombosAutomaticos(bool pb_ConfTrans, bool pb_UsaCDS, int pi_CtrlVend, const QDate &pd_DataCaix)
{
    // Checked before ModuloAtual is called, so without a module the request is silently ignored.
    if (!MD.exists())
        return;
    if (pb_UsaCDS)
        CombosVenda::verificarVendaAberta(ModuloAtual(), pb_ConfTrans);
    else
        CombosVenda::verificarVendaGravada(ModuloAtual(), pb_ConfTrans, pi_CtrlVend, pd_DataCaix);
}

// Sums the discounts as the combo rows stand, without working the combos out again, so run
// VerificarCombosAutomaticos first if the items have changed. Gives zero when there is no module
// or the dataset is not active.
Currency CalcDescVendItemComb()
{
    Currency total;
    if (!MD.exists())
        return total;
    ClientDataSet &vic = MDVenda->cdsVendaItemCombo;
    if (!vic.Active())
        return total;
    // The scan moves the current row, so the position is saved and restored for whoever else is
    // using the dataset.
    const qint64 marca = vic.Bookmark();
    for (vic.First(); !vic.Eof(); vic.Next())
        total += vic.FieldByName(QStringLiteral("VIC_VLRDESCTO")).asCurrency();
    if (marca >= 0)
        vic.GotoBookmark(marca);
    return total;
}
