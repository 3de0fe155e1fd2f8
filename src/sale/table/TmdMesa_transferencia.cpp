// Transfers between tables: chosen items of the loaded table to another table, and the whole table
// to a free table or into another open one. The visit's launches are stored first; then both
// tables are locked on the main component and every row moves in that one transaction, so a
// failure on the way (a refused statement, a lost connection) leaves both tables as they were.
#include "sale/table/TmdMesa.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/table/JuncaoVendaMesa.h"
#include "sale/table/MensagensMesa.h"

#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/CombosVenda.h"
#include "sale/model/TMDVenda.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace {

// Every lock, move and total change of a transfer runs on this component, so that one rollback
// undoes them all. The unlocked first looks at the destination and the removal of a reserved
// control number use ibtAuxiliar instead.
constexpr quint8 kPrincipal = TMDDatabase::ibtPrincipal;

// Both texts are shown by TransferirItens after its rollback and with SairMesa already set, which
// is why they announce the end of the operation.
const QString kTravaTransf = QStringLiteral("Impossível travar a mesa para a operação de transferência. A operação será encerrada.");
const QString kAberturaTransf = QStringLiteral("Impossível abrir a mesa para a operação de transferência. A operação será encerrada.");

// The keys of one sale of the store.
struct ChaveVenda
{
    // Cash date (CAI_DATA). Together with the store code and VEN_CONTROLE it makes the key that
    // chaveParams binds, so a sale number must not be passed around without it.
    QDate data;
    int venda = 0;
};

// The open sale of a table over the open cash dates ("A" or "P"), as the transfers read it.
struct VendaDestino
{
    // VEN_SITUACAO: a transfer goes on into an "A" sale and refuses a "P" one, telling the user
    // that the table is being closed.
    QString situacao;
    ChaveVenda chave;
    int controle = 0; // VME_CONTROLE
    // Built by abertura(), as the origin's opening is, so that the two can be compared directly
    // even when the stored date is null.
    QDateTime abertura;
};

// One item of the origin sale, as it stood before the move.
struct ItemTransf
{
    // VIT_NUMLANCTO in the origin sale. Movimento remembers moved items by this old number, not by
    // the one they receive.
    int numero = 0;
    int principal = 0; // VIT_NUMLANCTOPRINCIPAL
    int combinado = 0; // 0: in no combination
    int composto = 0;  // 0: in no composition
    // Used only to work out the value that leaves the origin in an item transfer; a join adds the
    // sale's stored totals instead.
    Currency unitario, qtde;
};

// The running highest numbers of the destination sale.
struct Numeracao
{
    // Each counter holds the last number in use, so a new one is taken by incrementing first: with
    // lancto at 7 the next item moved becomes 8, and a sale just opened, with all counters at 0,
    // starts at 1.
    int lancto = 0, lanctoF = 0, combinado = 0, composto = 0;
};

// Joins the separately stored opening date and time into one comparable value. A null date falls
// back to the sale's cash date and an invalid time to midnight: a null date with 14:30 gives 14:30
// on the cash date.
QDateTime abertura(const SqlValue &dataAbertura, const QDate &caiData, const QTime &hora)
{
    const QDate d = dataAbertura.isNull() ? caiData : dataAbertura.asDate();
    return QDateTime(d, hora.isValid() ? hora : QTime(0, 0));
}

// The names LOJ, DATA and VEN are a contract with the SQL below: a statement that filters by one
// sale must use exactly these. Statements that touch two sales at once need further names for the
// other one, such as DDATA and DVEN.
SqlParams chaveParams(const ChaveVenda &c)
{
    return {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", c.data}, {"VEN", c.venda}};
}

// A statement of the move on the main component, given the values it names out of the move's
// keys; false after the database layer told the error.
[[nodiscard]] bool executarMov(const QString &sql, const SqlParams &p)
{
    // Callers may pass more values than a statement names; only those found as ":NAME" are bound.
    // The colon keeps DATA from matching :DDATA, and the word boundary keeps a short name from
    // matching a longer one that starts with it. In mover, the DELETE thus receives LOJ, ODATA,
    // OVEN and ONUM but not DDATA, DVEN or DNUM.
    SqlParams usados;
    for (const auto &par : p)
        if (sql.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(par.first))))
            usados.push_back(par);
    return MDDatabase->ExecutarSQL(sql, 0, kPrincipal, usados) == TMDDatabase::rsOk;
}

// Finds the oldest sale of a table, by cash date and then sale number, whose situation is one of
// the two letters in situacoes. The result is empty when the query fails or no row matches. The
// component matters: before the locks the auxiliary one is used for a first look, and under them
// the main one, whose answer decides the transfer.
std::optional<VendaDestino> lerVendaDestino(int mesa, const QDate &ini, const QDate &fim, const QString &situacoes, quint8 comp)
{
    DataSetPtr ds;
    const QString sql = QStringLiteral(
        "SELECT FIRST 1 VM.CAI_DATA, VM.VEN_CONTROLE, VM.VME_CONTROLE, VM.VME_DTABERTURA, VM.VME_HRABERTURA, V.VEN_SITUACAO "
        "FROM VENDAMESA VM INNER JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
        "AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.LOJ_CODIGO = :LOJ AND VM.MES_CODIGO = :MESA "
        "AND VM.CAI_DATA BETWEEN :INI AND :FIM AND (V.VEN_SITUACAO = :S1 OR V.VEN_SITUACAO = :S2) "
        "ORDER BY VM.CAI_DATA, VM.VEN_CONTROLE");
    // The first and last letters fill the two situation slots, so the string has to hold one
    // letter per slot: "AP" accepts both situations, while "AA" fills both slots with the same
    // letter and accepts "A" alone.
    if (MDDatabase->Consultar(sql, ds, comp,
                              {{"LOJ", MDIdentity->iLojaPadrao},
                               {"MESA", mesa},
                               {"INI", ini},
                               {"FIM", fim},
                               {"S1", situacoes.left(1)},
                               {"S2", situacoes.right(1)}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    VendaDestino v;
    v.situacao = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    v.chave.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    v.chave.venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    v.controle = int(ds->FieldByName(QStringLiteral("VME_CONTROLE")).asInteger());
    v.abertura = abertura(ds->FieldByName(QStringLiteral("VME_DTABERTURA")), v.chave.data,
                          ds->FieldByName(QStringLiteral("VME_HRABERTURA")).asTime());
    return v;
}

// Gives the range of cash dates in which a destination sale is looked for. The bounds are read
// from MDIdentity after the cash module has been asked for the interval; if either is invalid,
// both become the current cash date and the range shrinks to that single day.
void intervaloCaixa(QDate &ini, QDate &fim)
{
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    ini = MDIdentity->dMenorDataAberta;
    fim = MDIdentity->dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
}

// Reads where the destination's numbering stands, so that moved items and groups continue after
// it. It has to run under the table locks and before the first move, since Movimento counts on
// from these values in memory and does not query them again.
[[nodiscard]] bool lerNumeracao(const ChaveVenda &c, Numeracao &n)
{
    // An aggregate without GROUP BY returns one row even for a sale with no items, so the fields
    // can be read without an IsEmpty test.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(VIT_NUMLANCTO) AS L, MAX(VIT_NUMLANCTOF) AS LF, MAX(VIT_COMBINADO) AS CB, "
                                             "MAX(VIT_COMPOSTO) AS CP FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VEN_CONTROLE = :VEN"),
                              ds, kPrincipal, chaveParams(c))
        != TMDDatabase::rsOk)
        return false;
    n.lancto = int(ds->FieldByName(QStringLiteral("L")).asInteger());
    n.lanctoF = int(ds->FieldByName(QStringLiteral("LF")).asInteger());
    n.combinado = int(ds->FieldByName(QStringLiteral("CB")).asInteger());
    n.composto = int(ds->FieldByName(QStringLiteral("CP")).asInteger());
    return true;
}

// Takes a snapshot of the origin's items before any of them changes keys; the moves then walk this
// vector and not a live query. The launch order is part of the result: a main item comes before
// the later items that hang on it, which moverComGrupo relies on. Items are appended, so the
// vector should arrive empty.
[[nodiscard]] bool lerItens(const ChaveVenda &c, std::vector<ItemTransf> &itens)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, VIT_NUMLANCTOPRINCIPAL, VIT_COMBINADO, VIT_COMPOSTO, VIT_VLRUNIT, "
                                             "VIT_QTDE FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO"),
                              ds, kPrincipal, chaveParams(c))
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemTransf i;
        i.numero = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        i.principal = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger());
        i.combinado = int(ds->FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger());
        i.composto = int(ds->FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger());
        i.unitario = ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        i.qtde = ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        itens.push_back(i);
    }
    return true;
}

// The moves of one transfer: the origin and destination keys, the destination's running numbers
// and the items already moved.
class Movimento
{
public:
    // The numbering is taken by value: mover advances its own copy and the caller's Numeracao
    // stays at the destination's old maxima, which JuntarVendaMesa still uses during the walk.
    // With juncao set, cancellation records move as well; a mesaOrigem of 0 or less writes no
    // transfer rows.
    Movimento(ChaveVenda origem, ChaveVenda destino, int mesaOrigem, Numeracao n, bool juncao)
        : m_origem(origem), m_destino(destino), m_mesaOrigem(mesaOrigem), m_num(n), m_juncao(juncao)
    {
    }

    bool movido(int numero) const { return m_movidos.count(numero) > 0; }

    // Moves one item under its new numbers; principal: the VIT_NUMLANCTOPRINCIPAL it takes in the
    // destination (unchanged when negative). Groups: the new combination and composition numbers
    // it takes (0: keeps none).
    [[nodiscard]] bool mover(const ItemTransf &i, int principal, int combinado, int composto, int &novoNumero)
    {
        // Both numbers advance once per item, in the order of the calls. They are not given back
        // if a statement below fails, so after a false the object is finished with and the caller
        // has to roll back.
        novoNumero = ++m_num.lancto;
        const int novoFiscal = ++m_num.lanctoF;
        // Names starting with O describe where the row is now and those starting with D where it
        // goes. One list serves all the statements, as executarMov binds only what each of them
        // names.
        SqlParams p{{"LOJ", MDIdentity->iLojaPadrao},
                    {"ODATA", m_origem.data},
                    {"OVEN", m_origem.venda},
                    {"ONUM", i.numero},
                    {"DDATA", m_destino.data},
                    {"DVEN", m_destino.venda},
                    {"DNUM", novoNumero}};
        // Every statement finds its rows by the old key, so each table is updated once and none
        // depends on another having moved already.
        const QString onde = QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :ODATA AND VEN_CONTROLE = :OVEN "
                                            "AND VIT_NUMLANCTO = :ONUM");
        // Observations and the cancellation record follow the item under its new keys; its old
        // transfer row goes and a new one names the origin table.
        const QString mudarChaves = QStringLiteral(" SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VIT_NUMLANCTO = :DNUM");
        // The old transfer row is removed rather than carried along: it names the table of an
        // earlier transfer, and the item keeps only its latest origin.
        if (!executarMov(QStringLiteral("DELETE FROM VENDAITEMTRANSFMESA") + onde, p)
            || !executarMov(QStringLiteral("UPDATE VENDAITEMOBS") + mudarChaves + onde, p))
            return false;
        // Needed in a join because the origin sale is deleted afterwards, while in an item
        // transfer the origin sale remains.
        if (m_juncao && !executarMov(QStringLiteral("UPDATE CANCVENDAITEM") + mudarChaves + onde, p))
            return false;
        SqlParams pi = p;
        pi.push_back({"NUMF", novoFiscal});
        // A null makes the COALESCE in the UPDATE keep what the row already holds. This is how "no
        // new group" and "main item unchanged" are expressed without a separate statement for each
        // combination of values.
        pi.push_back({"COMB", combinado > 0 ? SqlValue(combinado) : SqlValue()});
        pi.push_back({"COMP", composto > 0 ? SqlValue(composto) : SqlValue()});
        // Zero counts as a real value here and is written; only a negative principal leaves the
        // stored one alone.
        pi.push_back({"PRINC", principal >= 0 ? SqlValue(principal) : SqlValue()});
        if (!executarMov(QStringLiteral("UPDATE VENDAITEM SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VIT_NUMLANCTO = :DNUM, "
                                        "VIT_NUMLANCTOF = :NUMF, VIT_COMBINADO = COALESCE(:COMB, VIT_COMBINADO), "
                                        "VIT_COMPOSTO = COALESCE(:COMP, VIT_COMPOSTO), "
                                        "VIT_NUMLANCTOPRINCIPAL = COALESCE(:PRINC, VIT_NUMLANCTOPRINCIPAL)")
                             + onde,
                         pi))
            return false;
        // The item's rows on the production displays follow it: the kitchen keeps making it, now
        // for the destination table (a later send finds them there and does not repeat them).
        if (!executarMov(QStringLiteral("UPDATE TRP SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VIT_NUMLANCTO = :DNUM, "
                                        "TRP_CTRLVENDA = COALESCE((SELECT M.VME_CONTROLE FROM VENDAMESA M WHERE M.LOJ_CODIGO = :LOJ "
                                        "AND M.CAI_DATA = :DDATA AND M.VEN_CONTROLE = :DVEN), TRP_CTRLVENDA), "
                                        "TRP_CTRLVENDA2 = COALESCE((SELECT M.MES_CODIGO FROM VENDAMESA M WHERE M.LOJ_CODIGO = :LOJ "
                                        "AND M.CAI_DATA = :DDATA AND M.VEN_CONTROLE = :DVEN), TRP_CTRLVENDA2)")
                             + onde,
                         p))
            return false;
        // Written under the item's new key, after the item itself has moved there.
        if (m_mesaOrigem > 0
            && !executarMov(QStringLiteral("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                           "MES_CODIGOORIGEM) VALUES (:LOJ, :DDATA, :DVEN, :DNUM, :MESA)"),
                         {{"LOJ", MDIdentity->iLojaPadrao},
                          {"DDATA", m_destino.data},
                          {"DVEN", m_destino.venda},
                          {"DNUM", novoNumero},
                          {"MESA", m_mesaOrigem}}))
            return false;
        // Recorded only once every statement for the item has succeeded, under its old number, so
        // that a later pass over the snapshot skips it.
        m_movidos.insert(i.numero);
        return true;
    }

    // A listed item with the rest of its combination and composition (item transfer). Principal:
    // the remembered main number of the walk. Adds the moved value.
    [[nodiscard]] bool moverComGrupo(const ItemTransf &item, const std::vector<ItemTransf> &todos, int &principalLembrado,
                                     Currency &valor)
    {
        // One new number per call, shared by all the members that follow: if the destination's
        // highest combination is 2, the listed item and its companions all become combination 3.
        // An item in no group uses up no number.
        const int comb = item.combinado > 0 ? ++m_num.combinado : 0;
        const int comp = item.composto > 0 ? ++m_num.composto : 0;
        // Moves one item of the group and adds its value. The new main number is tracked by
        // position in the walk: with the destination at 7, a main item becomes 8 and clears the
        // memory; the next dependent finds the counter at 8, remembers it as its main and becomes
        // 9; a second dependent becomes 10, still under 8.
        auto umItem = [&](const ItemTransf &i, bool arredondar) {
            int principal = -1;
            if (i.principal < 1) {
                principalLembrado = 0;
            } else {
                // Must be read before mover advances the counter. Only the first dependent after a
                // main item sets it; later ones reuse it, otherwise each would hang on the
                // dependent before it.
                if (principalLembrado == 0)
                    principalLembrado = m_num.lancto; // the new number of this item, less one
                principal = principalLembrado;
            }
            int novo = 0;
            if (!mover(i, principal, i.combinado > 0 ? comb : 0, i.composto > 0 ? comp : 0, novo))
                return false;
            // Price and quantity are brought to 2 and 4 decimals before multiplying. The listed
            // item and its combination round each product to cents, while further composition
            // members add the unrounded product and leave rounding to the caller. Three parts of
            // 10.00 x 0.3333 give 3.33 + 3.333 + 3.333 = 9.996, which the caller rounds to 10.00
            // instead of 9.99.
            const Currency u = Untfuncoes::Arredondar(i.unitario, 2);
            const Currency q = Untfuncoes::Arredondar(i.qtde, 4);
            valor += arredondar ? Untfuncoes::ArredondarProduto({u, q}, 2) : u * q;
            return true;
        };
        // The listed item goes first, so it takes the lowest new number of its group, and being
        // marked as moved it is passed over by both loops below.
        if (!umItem(item, true))
            return false;
        for (const ItemTransf &i : todos)
            if (item.combinado > 0 && i.combinado == item.combinado && !movido(i.numero) && !umItem(i, true))
                return false;
        // An item that shares both the combination and the composition was moved by the loop
        // above; the movido test keeps it from being moved and valued twice.
        for (const ItemTransf &i : todos)
            if (item.composto > 0 && i.composto == item.composto && !movido(i.numero) && !umItem(i, false))
                return false;
        return true;
    }

    const Numeracao &numeracao() const { return m_num; }

private:
    ChaveVenda m_origem, m_destino;
    int m_mesaOrigem;
    // Advances with each move: mover takes item numbers from it and moverComGrupo takes group
    // numbers.
    Numeracao m_num;
    bool m_juncao;
    // Origin numbers of the items already moved. The snapshot still lists them, so this set is
    // what tells which entries are done.
    std::set<int> m_movidos;
};

// Turns the comma-separated selection into sorted, distinct, positive numbers; anything else is
// dropped without a message. "5, 3,,x,5,0" yields 3 and 5. TransferirItens searches the result
// with binary_search, so the sort is required.
std::vector<int> listaItens(const QString &lista)
{
    std::vector<int> numeros;
    for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok && n > 0)
            numeros.push_back(n);
    }
    std::sort(numeros.begin(), numeros.end());
    // unique only removes neighbouring duplicates, so it has to come after the sort.
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

// Locks the two tables' CADMESA rows on the main component, origin first.
[[nodiscard]] bool travarMesas(int origem, int destino)
{
    // The assignment sets the column to itself, so the row is held without a change of value. If
    // the second table cannot be locked the first stays held until the caller's transaction is
    // rolled back.
    for (int mesa : {origem, destino})
        if (!MDDatabase->TravaRegistro(QStringLiteral("CADMESA"), QStringLiteral("MES_CODIGO = MES_CODIGO"),
                                       QStringLiteral("LOJ_CODIGO = :LOJ AND MES_CODIGO = :MESA"), true, kPrincipal,
                                       {{"LOJ", MDIdentity->iLojaPadrao}, {"MESA", mesa}}))
            return false;
    return true;
}

// Cuts a time down to whole seconds, without rounding: 14:30:15.987 becomes 14:30:15.
QTime semMilissegundos(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

// Empties one sale into another and deletes the emptied one. It opens and closes no transaction:
// the caller must hold both tables locked and roll back on false, as rows may already have moved
// by then. It does not touch the destination's totals, people count or opening; TransferirMesa
// adds those before calling, from values read while the origin still existed.
bool JuntarVendaMesa(const QDate &dataOrigem, int vendaOrigem, const QDate &dataDestino, int vendaDestino, int mesaOrigem)
{
    const ChaveVenda origem{dataOrigem, vendaOrigem};
    const ChaveVenda destino{dataDestino, vendaDestino};
    const SqlParams po = chaveParams(origem);
    Numeracao n;
    std::vector<ItemTransf> itens;
    // Both reads must succeed before anything moves. On a failure ok stays false through every
    // later step, and the function runs to its end without a further change.
    bool ok = lerNumeracao(destino, n) && lerItens(origem, itens);
    Movimento mov(origem, destino, mesaOrigem, n, true);
    // Each combination and composition group of the origin becomes one new group after the
    // destination's highest: kept as they were, a group 1 of each table would join two unrelated
    // launches into one group for the cancellation, the receipts and the production tickets.
    std::map<int, int> combinados, compostos;
    // Group numbers are counted here and not in Movimento, because a join has to map many old
    // groups at once while mover just writes the number it is given.
    int ultimoCombinado = n.combinado, ultimoComposto = n.composto;
    // Maps an old group to its new number, creating it the first time it is seen. With the
    // destination's highest at 2, origin groups 1, 1 and 4 become 3, 3 and 4: the second 1 finds
    // its entry and ultimo advances only for new ones. Zero or less means no group and returns 0.
    const auto novoGrupo = [](std::map<int, int> &grupos, int antigo, int &ultimo) {
        if (antigo <= 0)
            return 0;
        const auto [it, novo] = grupos.try_emplace(antigo, ultimo + 1);
        if (novo)
            ++ultimo;
        return it->second;
    };
    for (const ItemTransf &i : itens) {
        if (!ok)
            break;
        if (i.numero < 1)
            continue;
        const int comb = novoGrupo(combinados, i.combinado, ultimoCombinado);
        const int comp = novoGrupo(compostos, i.composto, ultimoComposto);
        int novo = 0;
        // An item that hangs on no other passes -1, which leaves its stored main number as it is.
        ok = mov.mover(i, i.principal > 0 ? i.principal + n.lancto : -1, comb, comp, novo);
    }
    if (ok) {
        // The credits are renumbered after the destination's highest, in their old order, because
        // VCR_CONTROLE is numbered per sale and both sales may have a credit 1. Origin credits 1
        // and 2 joining a sale whose highest is 3 become 4 and 5.
        DataSetPtr ds;
        ok = MDDatabase->Consultar(QStringLiteral("SELECT VCR_CONTROLE FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                  "AND VEN_CONTROLE = :VEN ORDER BY VCR_CONTROLE"),
                                   ds, kPrincipal, po)
             == TMDDatabase::rsOk;
        DataSetPtr mx;
        ok = ok
             && MDDatabase->Consultar(QStringLiteral("SELECT MAX(VCR_CONTROLE) AS M FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJ "
                                                     "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                      mx, kPrincipal, chaveParams(destino))
                    == TMDDatabase::rsOk;
        int proximo = ok ? int(mx->FieldByName(QStringLiteral("M")).asInteger()) : 0;
        if (ok)
            ds->First();
        for (; ok && !ds->Eof(); ds->Next()) {
            // Starts from the origin's keys, which the WHERE still needs; the destination's go in
            // under their own names, so the two cannot be mixed up in the SET.
            SqlParams p = po;
            p.push_back({"VCR", ds->FieldByName(QStringLiteral("VCR_CONTROLE"))});
            p.push_back({"DDATA", destino.data});
            p.push_back({"DVEN", destino.venda});
            p.push_back({"NOVO", ++proximo});
            ok = executarMov(QStringLiteral("UPDATE VENDACREDITO SET CAI_DATA = :DDATA, VEN_CONTROLE = :DVEN, VCR_CONTROLE = :NOVO "
                                            "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                            "AND VCR_CONTROLE = :VCR"),
                             p);
        }
    }
    // The origin's table row and its control-number reservation go with its sale.
    DataSetPtr vme;
    ok = ok
         && MDDatabase->Consultar(QStringLiteral("SELECT VME_CONTROLE FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN"),
                                  vme, kPrincipal, po)
                == TMDDatabase::rsOk;
    // Has to be read before the delete below, since the reservation in VENDAMESAAUX is keyed by
    // this number and not by the sale. It is 0 when the origin has no table row.
    const int controle = ok && !vme->IsEmpty() ? int(vme->FieldByName(QStringLiteral("VME_CONTROLE")).asInteger()) : 0;
    // The sale row goes last, after its items and credits have moved and its table row is gone.
    // The first failed delete stops the chain and returns false.
    return ok && executarMov(QStringLiteral("DELETE FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"), po)
           && executarMov(QStringLiteral("DELETE FROM VENDAMESAAUX WHERE LOJ_CODIGO = :LOJ AND VME_CONTROLE = :VME"),
                          {{"LOJ", MDIdentity->iLojaPadrao}, {"VME", controle}})
           && executarMov(QStringLiteral("DELETE FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"), po);
}

// Moves the listed items, with the rest of their groups, from the loaded sale to another table's
// sale, opening one if that table is free. Refusals that need no lock come first, then the visit
// is stored, and only after that does the transaction with the locks begin. SairMesa is left
// untouched until the visit is stored; from there on each return sets it, successful or not.
bool TmdMesa::TransferirItens(const QString &ListaItens, int MesaOrigem, int MesaDestino, int OrigVEN_CONTROLE, bool &SairMesa)
{
    if (MesaDestino == MesaOrigem) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
        return false;
    }
    if (!ConsMesa(MesaDestino)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa destino não cadastrada."));
        return false;
    }
    // A list that holds no usable number is refused in the same way as an empty one.
    const std::vector<int> listados = listaItens(ListaItens);
    if (listados.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione pelo menos um item."));
        return false;
    }
    // The restaurant printer moves only whole tables: its table memory would keep the items on the
    // origin while the sale moved them.
    if (ItemMesaRestaurante::Ativo(bSistemaECF)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A transferência de itens entre mesas não é possível na impressora "
                                                      "fiscal de restaurante. Transfira a mesa inteira."));
        return false;
    }
    QDate ini, fim;
    intervaloCaixa(ini, fim);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar); // sees what other terminals committed
    // An early look without locks, so that a table being closed is refused before the visit is
    // stored. It is not relied on afterwards: the same read is repeated under the locks.
    const std::optional<VendaDestino> destinoLido = lerVendaDestino(MesaDestino, ini, fim, QStringLiteral("AP"), TMDDatabase::ibtAuxiliar);
    if (destinoLido && destinoLido->situacao == QLatin1String("P")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A mesa ") + QString::number(MesaDestino) + QStringLiteral(" está sendo fechada."));
        return false;
    }

    // The launches of the visit are stored first; the origin's lock goes with them.
    AtualizarValorMesa();
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    // Taken from the loaded visit before guardarVisita runs, and kept for the comparison with the
    // destination's opening at the end.
    const QDateTime aberturaOrigem = abertura(vm.FieldByName(QStringLiteral("VME_DTABERTURA")), dDataVenda,
                                              vm.FieldByName(QStringLiteral("VME_HRABERTURA")).asTime());
    const ChaveVenda origem{dDataVenda, OrigVEN_CONTROLE};
    if (!guardarVisita(MensagensMesa::kErroConfirmacao))
        return false;

    // Covers everything from the locks to the totals. On each failure below, the rollback comes
    // before the message, so that neither table stays locked while a dialog waits for the user.
    TransacaoEscopo tr(ModuloAtual(), kPrincipal);
    if (!travarMesas(MesaOrigem, MesaDestino)) {
        tr.cancelar();
        SairMesa = true;
        Untfuncoes::Mensagem(kAtencao, kTravaTransf);
        return false;
    }
    // Read again under the locks: another terminal may have opened or conferred it meanwhile.
    std::optional<VendaDestino> destino = lerVendaDestino(MesaDestino, ini, fim, QStringLiteral("AP"), kPrincipal);
    if (destino && destino->situacao == QLatin1String("P")) {
        tr.cancelar();
        SairMesa = true;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A mesa ") + QString::number(MesaDestino) + QStringLiteral(" está sendo fechada."));
        return false;
    }
    // Stays at zero for a free table, whose first moved item then becomes number 1; an open
    // destination fills it from its stored items.
    Numeracao numeracao;
    int reservado = 0; // a control number reserved for a new destination sale, given back on failure
    // Takes the reservation back by a statement of its own on the auxiliary component, and is
    // called after the main rollback. It captures reservado by reference, so it acts on the value
    // at the time of the call and does nothing when no number was reserved.
    auto devolverReserva = [&] {
        if (reservado > 0)
            (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAMESAAUX WHERE LOJ_CODIGO = :LOJ AND VME_CONTROLE = :N"), 3,
                                          TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", reservado}});
        // a failed removal leaves the number reserved until the daily update (told by the database layer)
    };
    if (destino) {
        if (!lerNumeracao(destino->chave, numeracao)) {
            tr.cancelar();
            SairMesa = true;
            return false;
        }
    } else {
        // The destination is free: its sale is opened in the same transaction as the moves, on
        // the origin's cash date and with the origin's opening.
        VendaDestino novo;
        novo.situacao = QStringLiteral("A");
        novo.chave.data = dDataVenda;
        novo.abertura = aberturaOrigem;
        bool aberta = false;
        const QString modo = MDIdentity->bPDV_TOUCHVDMESA ? QStringLiteral("TS") : QStringLiteral("D");
        // A terminal of electronic documents checks its last sale and its dates first, as at any
        // sale's start; each check tells its own refusal.
        const bool inicioOk = !(MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons)
                              || (MDVenda->ConsultarSituacaoUltimaVendaPDV(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO)
                                  && TMDCaixa::instancia().ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate())
                                  && TMDCaixa::instancia().ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA));
        // The area and the people count are asked, and the destination opens whatever the dialogs
        // answer: a dialog left gives no area and no people.
        QString areaNova;
        if (inicioOk && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREA")) && !NovaArea(modo, areaNova))
            areaNova.clear();
        // People are asked for only when the settings hold "S" and "I"; a dialog that gives no
        // answer leaves the count at 0.
        int pessoas = 0;
        if (inicioOk && sCFG_MESAQTDECLI == QLatin1String("S") && sCFG_MESAQTDECLIMOMENTO == QLatin1String("I")) {
            int q = 0;
            if (chamarOuAvisar(Telas::instancia().QtdCliente, {true, QStringLiteral("A quantidade de pessoas")}, modo, q)
                    .value_or(false))
                pessoas = q;
        }
        if (inicioOk) {
            // Two numbers are needed: the sale's, drawn for the origin's cash date, and the table
            // control. The second is reserved only if the first was obtained, so a failure of the
            // counter leaves nothing to give back.
            novo.chave.venda = MDCounters->GerarControleData(MDIdentity->iLojaPadrao, dDataVenda, QStringLiteral("VEN_CONTROLE"), 0, false);
            reservado = novo.chave.venda > 0 ? ReservarControle() : 0;
            novo.controle = reservado;
            // The sale row is written before its table row, with all values at 0; the moved amount
            // is added later by somar, as for a sale that was already open. VME_DTABERTURA is left
            // out, and abertura() reads a null there as the cash date.
            aberta = reservado > 0
                     && executarMov(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, "
                                                   "VEN_TIPOVENDA, VEN_TIPOVENDASITE, VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRTOTAL, "
                                                   "VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE) "
                                                   "VALUES (:LOJ, :DATA, :VEN, :ABE, :PDV, 3, :SITE, 'A', 0, 0, 0, 0, 0, 0, 0, 0)"),
                                    {{"LOJ", MDIdentity->iLojaPadrao},
                                     {"DATA", novo.chave.data},
                                     {"VEN", novo.chave.venda},
                                     {"ABE", MDIdentity->iCAI_ABERTURA},
                                     {"PDV", MDIdentity->iPDV_CODIGO},
                                     {"SITE", MDIdentity->gi_CodiVendSiteMesa}})
                     && executarMov(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO, "
                                                   "VME_HRABERTURA, VME_QTDECLI, VME_AREA, VME_NAOEXIBIRMAPAMESA) "
                                                   "VALUES (:LOJ, :DATA, :VEN, :VME, :MESA, :HORA, :QCLI, :AREA, 'N')"),
                                    {{"LOJ", MDIdentity->iLojaPadrao},
                                     {"DATA", novo.chave.data},
                                     {"VEN", novo.chave.venda},
                                     {"VME", novo.controle},
                                     {"MESA", MesaDestino},
                                     {"HORA", semMilissegundos(QTime::currentTime())},
                                     {"QCLI", pessoas},
                                     {"AREA", areaNova.isEmpty() ? SqlValue() : SqlValue(areaNova)}});
        }
        // Also reached when the start checks refused: aberta was never set, and reservado is still
        // 0, so devolverReserva has nothing to delete.
        if (!aberta) {
            tr.cancelar();
            devolverReserva();
            SairMesa = true;
            Untfuncoes::Mensagem(kAtencao, kAberturaTransf);
            return false;
        }
        // A new sale opens now: the origin's earlier opening is written below.
        novo.abertura = QDateTime(QDate::currentDate(), semMilissegundos(QTime::currentTime()));
        // From here on destino holds a sale whichever branch ran, so the moves below need not ask
        // whether it is new.
        destino = novo;
    }

    std::vector<ItemTransf> itens;
    bool ok = lerItens(origem, itens);
    // Passes false for the join: the origin sale goes on existing and its cancellation records are
    // not moved.
    Movimento mov(origem, destino->chave, MesaOrigem, numeracao, false);
    Currency valor;
    // Lives outside the loop so that a main item and its dependents, listed as separate numbers,
    // are still linked in the destination.
    int principalLembrado = 0;
    for (const ItemTransf &i : itens) {
        if (!ok)
            break;
        // A listed item may already have gone with its group: if 3 and 4 are both listed and share
        // a combination, the call for 3 moves both and 4 is skipped.
        if (std::binary_search(listados.begin(), listados.end(), i.numero) && !mov.movido(i.numero))
            ok = mov.moverComGrupo(i, itens, principalLembrado, valor);
    }
    // Composition members were added unrounded, so the sum is brought to cents once. Both sales
    // then change by the same amount and nothing is lost between them.
    valor = Untfuncoes::Arredondar(valor, 2);
    // Adds an amount, which may be negative, to both the gross value and the total of a sale; a
    // null counts as 0. The discount is not changed.
    auto somar = [&](const ChaveVenda &c, Currency v) {
        SqlParams p = chaveParams(c);
        p.push_back({"V", v});
        return executarMov(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = COALESCE(VEN_VLRBRUTO, 0) + :V, "
                                          "VEN_VLRTOTAL = COALESCE(VEN_VLRTOTAL, 0) + :V WHERE LOJ_CODIGO = :LOJ "
                                          "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                           p);
    };
    // Moving 30.00 from a sale of 100.00 to one of 50.00 leaves 70.00 and 80.00. Both updates
    // belong to the transaction of the moves, so items and totals cannot be stored apart.
    ok = ok && somar(origem, Currency() - valor) && somar(destino->chave, valor);
    // The earlier opening wins when items are transferred: from a table opened at 12:10 to one
    // opened at 12:45, the destination takes 12:10. A sale opened just now thus usually inherits
    // the origin's opening. Joining whole tables follows the opposite rule.
    if (ok && aberturaOrigem.isValid() && aberturaOrigem < destino->abertura) {
        SqlParams p = chaveParams(destino->chave);
        p.push_back({"DTA", aberturaOrigem.date()});
        p.push_back({"HRA", aberturaOrigem.time()});
        ok = executarMov(QStringLiteral("UPDATE VENDAMESA SET VME_DTABERTURA = :DTA, VME_HRABERTURA = :HRA WHERE LOJ_CODIGO = :LOJ "
                                        "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                         p);
    }
    PontoQueda::Marcar("mesa.transferencia.itens");
    if (!ok) {
        // The rollback undoes the moves and a newly opened sale, but the reservation needs its own
        // removal.
        tr.cancelar();
        devolverReserva();
        SairMesa = true;
        return false; // the failed statement was told by the database layer
    }
    tr.confirmar();
    // Both sales are examined, since one lost items and the other gained them. This comes after
    // the commit, so it is not undone with the transfer and cannot make it fail.
    VerificarCombosAutomaticos(true, false, origem.venda, origem.data);
    VerificarCombosAutomaticos(true, false, destino->chave.venda, destino->chave.data);
    SairMesa = true;
    // Set on success only; a refused transfer leaves the previous value.
    iMesaDestinoAtual = MesaDestino;
    return true;
}

// Moves the whole loaded sale. If the destination has an open sale the two are joined and the
// origin's is deleted; otherwise the sale keeps its numbers and only its table changes. The early
// part asks and refuses without locks, and the branch is chosen by the read made under them.
// iVmeCtrlOrigem is needed only when the sale keeps its numbers.
bool TmdMesa::TransferirMesa(int iMesaOrigem, int iMesaDestino, int iVenCtrlOrigem, int iVmeCtrlOrigem)
{
    const QString modo = MDIdentity->bPDV_TOUCHVDMESA ? QStringLiteral("TS") : QStringLiteral("D");
    // Copied at the start so that the branch for a free table can put it back before asking about
    // the area, whatever the calls in between do to the member.
    const QString areaOrigem = sMESA_AREA;
    if (iMesaDestino == iMesaOrigem) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa destino deve ser diferente da mesa origem."));
        return false;
    }
    if (!ConsMesa(iMesaDestino)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa não cadastrada."));
        return false;
    }
    const ChaveVenda origem{dDataVenda, iVenCtrlOrigem};
    // Reads the highest PDV_CODIGO among a sale's credits. A failed query gives -1, which both
    // callers treat as a reason to stop.
    auto pdvCredito = [&](const ChaveVenda &c) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(PDV_CODIGO) AS PDV FROM VENDACREDITO WHERE LOJ_CODIGO = :LOJ "
                                                 "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                  ds, TMDDatabase::ibtAuxiliar, chaveParams(c))
            != TMDDatabase::rsOk)
            return -1;
        return int(ds->FieldByName(QStringLiteral("PDV")).asInteger());
    };
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    const int pdvOrigem = pdvCredito(origem);
    if (pdvOrigem < 0)
        return false;
    // "AA" narrows this look to situation "A", and the range to the cash date of the loaded sale.
    // It serves the credit check and the question to the user; a destination in "P" is refused
    // later, under the locks.
    if (const std::optional<VendaDestino> aberta =
            lerVendaDestino(iMesaDestino, dDataVenda, dDataVenda, QStringLiteral("AA"), TMDDatabase::ibtAuxiliar)) {
        const int pdvDestino = pdvCredito(aberta->chave);
        if (pdvDestino < 0)
            return false;
        // Only two sales that both have credits can conflict: terminals 2 and 5 are refused, while
        // a sale without credits joins with either.
        if (pdvOrigem > 0 && pdvDestino > 0 && pdvOrigem != pdvDestino) {
            Untfuncoes::Mensagem(kAtencao,
                                 QStringLiteral(" Mesas com créditos efetuados por PDVs diferentes. Impossível juntar estas mesas."));
            return false;
        }
        // Asked before anything is stored or locked, so a "no" leaves everything as it was and no
        // lock waits for the answer.
        if (!Untfuncoes::Confirmar(QStringLiteral("A mesa destino está aberta. Deseja juntar as mesas?")))
            return false;
    }

    AtualizarValorMesa();
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    // The amounts and the people count are copied now because the join adds them to the
    // destination after the visit has been stored, and the origin's own rows are then deleted.
    const Currency bruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    const Currency total = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
    const Currency desconto = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    const int pessoas = int(vm.FieldByName(QStringLiteral("VME_QTDECLI")).asInteger());
    const QDateTime aberturaOrigem = abertura(vm.FieldByName(QStringLiteral("VME_DTABERTURA")), dDataVenda,
                                              vm.FieldByName(QStringLiteral("VME_HRABERTURA")).asTime());
    if (!guardarVisita(MensagensMesa::kErroConfirmacao))
        return false;

    // No explicit rollback is needed in this method: each return before confirmar leaves the
    // undoing, and with it the release of the locks, to the scope.
    TransacaoEscopo tr(ModuloAtual(), kPrincipal);
    if (!travarMesas(iMesaOrigem, iMesaDestino))
        return false; // "Registro bloqueado." told; rolled back by the scope
    QDate ini, fim;
    intervaloCaixa(ini, fim);
    // This read covers all open cash dates and both situations, and its result, not the earlier
    // look, decides between joining and moving.
    const std::optional<VendaDestino> destino = lerVendaDestino(iMesaDestino, ini, fim, QStringLiteral("AP"), kPrincipal);
    if (destino && destino->situacao == QLatin1String("P")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A mesa ") + QString::number(iMesaDestino) + QStringLiteral(" está sendo fechada."));
        return false;
    }
    // The restaurant printer moves the table's items first, journalled; this late, once both
    // tables are held and the destination known, so that no refusal of the move comes after it.
    const bool restaurante = ItemMesaRestaurante::Ativo(bSistemaECF);
    if (restaurante
        && !ItemMesaRestaurante::TransferirMesa({.LOJ_CODIGO = MDIdentity->iLojaPadrao, .CAI_DATA = origem.data,
                                                 .VEN_CONTROLE = origem.venda, .MES_CODIGO = iMesaOrigem},
                                                iMesaDestino, destino.has_value())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa não cadastrada."));
        return false;
    }
    bool ok = true;
    const SqlParams po = chaveParams(origem);
    if (destino) {
        // Join: the later of the two openings stays and the people and values add up; every item,
        // its cancellation record and the credits go to the destination's sale.
        SqlParams pd = chaveParams(destino->chave);
        pd.push_back({"QCLI", pessoas});
        // "S" makes the UPDATE take the origin's opening, which happens only if the destination
        // opened earlier: 12:10 at the destination and 12:45 at the origin end as 12:45. Date and
        // time are switched by the same flag, so they cannot come from different sales.
        pd.push_back({"TROCA", destino->abertura < aberturaOrigem ? QStringLiteral("S") : QStringLiteral("N")});
        pd.push_back({"DTA", aberturaOrigem.date()});
        pd.push_back({"HRA", aberturaOrigem.time()});
        ok = executarMov(QStringLiteral("UPDATE VENDAMESA SET VME_QTDECLI = COALESCE(VME_QTDECLI, 0) + :QCLI, "
                                           "VME_DTABERTURA = IIF(:TROCA = 'S', :DTA, VME_DTABERTURA), "
                                           "VME_HRABERTURA = IIF(:TROCA = 'S', :HRA, VME_HRABERTURA) "
                                           "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                            pd);
        pd = chaveParams(destino->chave);
        // Unlike an item transfer, a join also carries the discount over, since the whole origin
        // sale goes: totals of 90.00 and 40.00 with discounts of 10.00 and 0 become 130.00 with
        // 10.00.
        pd.push_back({"BRUTO", bruto});
        pd.push_back({"TOTAL", total});
        pd.push_back({"DESC", desconto});
        ok = ok
             && executarMov(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = COALESCE(VEN_VLRBRUTO, 0) + :BRUTO, "
                                           "VEN_VLRTOTAL = COALESCE(VEN_VLRTOTAL, 0) + :TOTAL, "
                                           "VEN_VLRDESCTO = COALESCE(VEN_VLRDESCTO, 0) + :DESC "
                                           "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                            pd);
        // Called after the values have been added, as it deletes the origin sale and leaves the
        // destination's totals alone.
        ok = ok && JuntarVendaMesa(origem.data, origem.venda, destino->chave.data, destino->chave.venda, iMesaOrigem);
    } else {
        // Move: the same sale, under its numbers, stands on the destination table.
        sMESA_AREA = areaOrigem;
        const bool comArea = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREA"));
        if (comArea)
            AlterarArea(modo, false);
        // sMESA_AREA is bound only after AlterarArea has run, so a new area is the one stored.
        // With the setting off, MUDA is "N" and the row keeps its area.
        SqlParams p = po;
        p.push_back({"MESA", iMesaDestino});
        p.push_back({"VME", iVmeCtrlOrigem});
        p.push_back({"MUDA", comArea ? QStringLiteral("S") : QStringLiteral("N")});
        p.push_back({"AREA", sMESA_AREA});
        // The row is found by its control number; the VEN value in the list is not named here and
        // executarMov leaves it out.
        ok = executarMov(QStringLiteral("UPDATE VENDAMESA SET MES_CODIGO = :MESA, VME_AREA = IIF(:MUDA = 'S', :AREA, VME_AREA) "
                                        "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VME_CONTROLE = :VME"),
                         p);
        // The old transfer rows go first, then every item receives one naming the table it leaves
        // now. An item that came from table 4 to 7 and now goes on to 9 is recorded as coming from
        // 7.
        SqlParams pt = po;
        pt.push_back({"MESA", iMesaOrigem});
        ok = ok && executarMov(QStringLiteral("DELETE FROM VENDAITEMTRANSFMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                              "AND VEN_CONTROLE = :VEN"),
                               po)
             && executarMov(QStringLiteral("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                           "MES_CODIGOORIGEM) SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, :MESA "
                                           "FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                            pt);
        // The production displays show the table the sale now stands on.
        SqlParams pp = po;
        pp.push_back({"MESA", iMesaDestino});
        // Only the table number changes on these rows, because the sale keeps its keys and its
        // control number.
        ok = ok
             && executarMov(QStringLiteral("UPDATE TRP SET TRP_CTRLVENDA2 = :MESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                           "AND VEN_CONTROLE = :VEN"),
                            pp);
    }
    PontoQueda::Marcar("mesa.transferencia.mesa");
    if (!ok)
        return false; // told by the database layer; rolled back by the scope (the journal settles the printer)
    tr.confirmar();
    // The journal entry is closed only after the commit. Closed earlier, an interruption in
    // between would leave the printer's move with nothing to settle it against the database.
    if (restaurante)
        ItemMesaRestaurante::Concluir();
    // Only a join changes which items a sale holds; a sale moved to a free table has the same
    // items as before, so its combos are not examined again.
    if (destino)
        VerificarCombosAutomaticos(true, false, destino->chave.venda, destino->chave.data);
    return true;
}
