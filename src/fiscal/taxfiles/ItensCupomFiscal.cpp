/*
 * Reads coupon items from two queries, the sales and the copies of cancelled coupons, into one
 * list with tax status, discounts and totals settled. LerItensCupom fills the list, hands each
 * coupon's items to RatearAjuste and sorts only afterwards, since the spread needs items grouped
 * by sale while the result is ordered by printer. RatearAjuste gets its shares from PartesAjuste,
 * which knows nothing of ItemCupom, and Proporcao does the rounding. Short repeated texts sit in
 * one pool that lives as long as the program.
 */
#include "fiscal/taxfiles/ItensCupomFiscal.h"
#include "fiscal/taxfiles/DiaFechado.h"

#include "core/Untfuncoes_number.h"
#include "fiscal/taxfiles/Untsped.h"

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace Untsped {

namespace {

bool letraFIN(const QString &s)
{
    // Only the first letter counts, whatever follows it: " f1" passes, "18,00" and an empty text
    // do not.
    const QString t = s.trimmed().toUpper();
    return !t.isEmpty() && (t.at(0) == QLatin1Char('F') || t.at(0) == QLatin1Char('I') || t.at(0) == QLatin1Char('N'));
}

} // namespace

namespace {
// The texts held once: a set's elements never move.
const QString *comum(const QString &Texto)
{
    static std::set<QString> textos;
    // insert gives back the element already there when the text is known, so one text has one
    // address. Nothing is ever erased, which keeps the pointers handed out valid; erasing an entry
    // would leave items pointing at freed text.
    return &*textos.insert(Texto).first;
}
} // namespace

// The empty text goes through the pool too, so m_texto is never null and a default object equals
// one built from an empty QString.
TextoComum::TextoComum() : m_texto(comum(QString())) {}

TextoComum::TextoComum(const QString &Texto) : m_texto(comum(Texto)) {}

Currency Proporcao(Currency Valor, Currency Parte, Currency Todo)
{
    // Valor x Parte / Todo in cents, one rounding (halves away from zero)
    const __int128 num = __int128(Valor.raw()) * Parte.raw();
    // Raw values count ten-thousandths, so the extra 100 brings the quotient to cents. For -1.00 x
    // 3.33 / 10.00 the raw figures are -10000 x 33300 over 100000 x 100, which gives -33 cents.
    // The 128-bit type holds a product that could overflow 64 bits.
    const __int128 den = __int128(Todo.raw()) * 100;
    if (den == 0)
        return Currency();
    __int128 q = num / den, r = num % den;
    // Division truncates toward zero, so a quotient of 0 has lost its sign. It is worked out from
    // the operands, and -0.6 of a cent rounds to -1 and not to +1.
    const bool negativo = (num < 0) != (den < 0);
    if (r < 0)
        r = -r;
    if (2 * r >= (den < 0 ? -den : den))
        q += negativo ? -1 : 1;
    return Currency::fromRaw(qint64(q) * 100);
}

std::vector<Currency> PartesAjuste(const std::vector<ValorRateio> &Itens, Currency TotalVenda)
{
    Currency bruto, liquido;
    // Stays one past the end when all items are cancelled or the list is empty; no index then
    // matches it and the shares are all zero.
    size_t ultimo = Itens.size();
    for (size_t i = 0; i < Itens.size(); ++i) {
        if (Itens[i].cancelado)
            continue;
        bruto += Itens[i].subtotal;
        liquido += Itens[i].subtotal - Itens[i].desconto;
        ultimo = i;
    }
    const Currency ajuste = TotalVenda - liquido;
    std::vector<Currency> partes(Itens.size());
    Currency repartido;
    for (size_t i = 0; i < Itens.size(); ++i) {
        if (Itens[i].cancelado)
            continue;
        // The last live item takes what is left, not its own proportion. Subtotals 10.00, 20.00
        // and 30.00 with a total of 59.00 spread -1.00 as -0.17, -0.33 and -0.50. With a zero
        // gross the others get nothing and the last takes it all.
        if (i == ultimo)
            partes[i] = ajuste - repartido;
        else if (!bruto.isZero())
            partes[i] = Proporcao(ajuste, Itens[i].subtotal, bruto);
        repartido += partes[i];
    }
    return partes;
}

void RatearAjuste(std::vector<ItemCupom *> &Itens, Currency TotalVenda)
{
    std::vector<ValorRateio> valores;
    valores.reserve(Itens.size());
    for (const ItemCupom *it : Itens)
        valores.push_back({it->subtotal, it->desconto, it->cancelado()});
    const std::vector<Currency> partes = PartesAjuste(valores, TotalVenda);
    for (size_t i = 0; i < Itens.size(); ++i) {
        // Call this once per coupon: the net is taken from subtotal and desconto alone, so a
        // surcharge already in acrescimo would be added again by a second call. A negative share
        // is stored as a positive discount, which is why total subtracts one field and adds the
        // other.
        ItemCupom *it = Itens[i];
        if (it->cancelado())
            continue;
        const Currency parte = partes[i];
        if (parte.isNegative())
            it->desconto += parte.abs();
        else
            it->acrescimo += parte;
        it->total = it->subtotal - it->desconto + it->acrescimo;
    }
}

bool LerItensCupom(int Loja, const QDate &Inicio, const QDate &Fim, std::deque<ItemCupom> &Itens)
{
    Itens.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    // The coupons are found by the printer's date, whatever the store's history: the store's code
    // takes no index ("+ 0"), so that the engine starts from the date's; the sale's day is looked
    // up for the sale (closed), never the sales of every day the store closed.
    const QString comuns = QStringLiteral(
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
        "WHERE %1.LOJ_CODIGO + 0 = :L AND V.VEN_CF = 'S' AND COALESCE(V.VEN_TIPOVENDA, 0) NOT IN (5, 6) "
        "AND V.VEN_SITUACAO IN ('C', 'F') AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 "
        "AND ") + Untsped::CondicaoDiaFechado() + QStringLiteral(
        "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_NUMSERIE = %1.VEN_NUMSERIE "
        "AND Z.ARM_CRZ = V.VEN_CRZ AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N') ");
    // Both queries must yield the same column names, since one reader serves them. The copy query
    // fixes the status as 'C' and the item as cancelled, whatever the stored rows say.
    const QString sql[2] = {
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_COO, V.VEN_SITUACAO, V.VEN_VLRTOTAL, "
                       "I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, I.VIT_VLRDESCTO, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, I.VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, R.PRO_CFOP "
                       "FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("V"))
            + QStringLiteral("AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F AND COALESCE(I.VIT_CF, 'S') = 'S'"),
        // the copies of cancelled coupons: the serial and COO of the copy, the counter of the sale
        QStringLiteral("SELECT A.CAI_DATA, A.VEN_CONTROLE, A.VEN_NUMSERIE, V.VEN_CRZ, A.VEN_COO, 'C' AS VEN_SITUACAO, "
                       "A.VEN_VLRTOTAL, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_SUBTOTAL, "
                       "I.VIT_VLRDESCTO, I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, 'S' AS VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, "
                       "R.PRO_CFOP FROM CANCVENDAAUX A JOIN CANCVENDAITEMAUX I ON I.LOJ_CODIGO = A.LOJ_CODIGO "
                       "AND I.CAI_DATA = A.CAI_DATA AND I.VEN_CONTROLE = A.VEN_CONTROLE AND I.CVA_TENTATIVA = A.CVA_TENTATIVA "
                       "JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("A"))
            + QStringLiteral("AND COALESCE(A.VEN_DATAECF, A.CAI_DATA) BETWEEN :I AND :F"),
    };
    // Each name is the position of its column in colunas below. A column added or moved in one
    // must be added or moved in the other, or fields would be read from the wrong column.
    enum { cCaixa, cControle, cSerie, cCrz, cCoo, cSituacao, cTotalVenda, cLancto, cLanctoF, cProduto, cQtde, cUnit, cSubtotal,
           cDesconto, cDescontoAuto, cAliquota, cCancelado, cUnidade, cCst, cCfop };
    const std::vector<const char *> colunas{"CAI_DATA", "VEN_CONTROLE", "VEN_NUMSERIE", "VEN_CRZ", "VEN_COO", "VEN_SITUACAO",
                                            "VEN_VLRTOTAL", "VIT_NUMLANCTO", "VIT_NUMLANCTOF", "PRO_CODIGO", "VIT_QTDE", "VIT_VLRUNIT",
                                            "VIT_SUBTOTAL", "VIT_VLRDESCTO", "VIT_VLRDESCTOAUTO", "VIT_ALIQUOTA", "VIT_CANCELADO",
                                            "PRO_UNIDADE", "PRO_CST", "PRO_CFOP"};
    // Keyed by copy flag, cash date and sale number, as a copy and its sale share the last two.
    // Every item of a coupon writes the same entry again.
    std::map<std::tuple<int, QDate, qint64>, Currency> totaisVenda;
    // held in blocks that never move: a long period's items are never copied to a larger block
    for (int copia = 0; copia < 2; ++copia) {
        const bool lido = LerLinhas(sql[copia], p, colunas, [&](const RegistroLido &r) {
            ItemCupom it;
            it.caixa = r.d(cCaixa);
            it.controle = r.n(cControle);
            it.serie = r.s(cSerie).trimmed();
            it.crz = r.n(cCrz);
            const QString coo = r.s(cCoo).trimmed();
            // the items of a coupon come together: they share its number's text
            it.coo = !Itens.empty() && Itens.back().coo == coo ? Itens.back().coo : coo;
            it.situacao = r.s(cSituacao).trimmed().toUpper();
            it.lancto = r.n(cLancto);
            it.lanctoF = r.n(cLanctoF);
            it.produto = r.n(cProduto);
            it.unidade = UnidadeItem(r.s(cUnidade));
            const QString cst = r.s(cCst).trimmed();
            it.cst = cst.isEmpty() ? QStringLiteral("000") : cst;
            it.cfop = r.s(cCfop).trimmed();
            it.qtde = r.m(cQtde);
            it.unit = r.m(cUnit);
            // the value the printer registered for the item; rows stored without it, by the
            // printer's own rounding
            it.subtotal = r.nulo(cSubtotal) ? Untfuncoes::ArredondarProduto({it.qtde, it.unit}, 2) : r.m(cSubtotal);
            const QString aliq = r.s(cAliquota).trimmed();
            // Cancellation is tested before the rate, so a cancelled item loses its rate code and
            // keeps icms at zero.
            if (r.s(cCancelado).trimmed().toUpper() == QLatin1String("S")) {
                it.sitTributaria = QStringLiteral("CANC");
                it.aliquota = QStringLiteral("00,00");
            } else if (letraFIN(aliq)) {
                it.sitTributaria = aliq.toUpper();
                it.aliquota = QStringLiteral("00,00");
            } else {
                // The text is kept as stored, and only a working copy has its comma changed for a
                // point. A text that is no number leaves icms at zero; 18,00 on 33.33 gives
                // 5.9994, held to four decimals.
                it.sitTributaria = QStringLiteral("T");
                it.aliquota = aliq;
                bool ok = false;
                const Currency taxa = Currency::fromString(QString(aliq).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
                if (ok)
                    it.icms = Currency::productRounded({taxa, it.subtotal}, 100, 4, Currency::Rounding::HalfUp);
            }
            if (!it.cancelado())
                it.desconto = r.m(cDesconto) + r.m(cDescontoAuto);
            it.total = it.cancelado() ? it.subtotal : it.subtotal - it.desconto;
            it.copia = copia == 1;
            totaisVenda[{copia, it.caixa, it.controle}] = r.m(cTotalVenda);
            Itens.push_back(std::move(it));
        });
        // A failure in either query empties the list, so the caller never gets the sales without
        // their copies.
        if (!lido) {
            Itens.clear();
            return false;
        }
    }
    // the spread, one coupon at a time, its items in launch order
    std::vector<quint32> ordem(Itens.size());
    std::iota(ordem.begin(), ordem.end(), 0u);
    const auto cupom = [&Itens](quint32 i) {
        const ItemCupom &it = Itens[i];
        return std::make_tuple(it.copia ? 1 : 0, it.caixa, it.controle);
    };
    // The position ends the key, so no two entries are equal and the order is repeatable. Launch
    // order matters here because the last live item takes the rounding remainder.
    std::sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) {
        return std::tuple_cat(cupom(a), std::make_tuple(Itens[a].lancto, a)) < std::tuple_cat(cupom(b), std::make_tuple(Itens[b].lancto, b));
    });
    std::vector<ItemCupom *> doCupom;
    for (size_t i = 0; i < ordem.size();) {
        size_t j = i;
        doCupom.clear();
        while (j < ordem.size() && cupom(ordem[j]) == cupom(ordem[i]))
            doCupom.push_back(&Itens[ordem[j++]]);
        // The map is looked up with the same key the reader filled, so the total is always
        // present.
        RatearAjuste(doCupom, totaisVenda[cupom(ordem[i])]);
        i = j;
    }
    // ordered by serial, Z counter, COO and launch: the order worked out on the positions, then
    // the items moved along its cycles
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::stable_sort(ordem.begin(), ordem.end(), [&Itens](quint32 x, quint32 y) {
        const ItemCupom &a = Itens[x], &b = Itens[y];
        return std::tie(a.serie, a.crz, a.coo, a.lancto, a.copia) < std::tie(b.serie, b.crz, b.coo, b.lancto, b.copia);
    });
    std::vector<bool> posto(Itens.size(), false);
    for (size_t i = 0; i < Itens.size(); ++i) {
        if (posto[i])
            continue;
        ItemCupom guardado = std::move(Itens[i]);
        size_t j = i;
        for (;;) {
            posto[j] = true;
            // ordem[j] names the item that belongs at j. With ordem 2, 0, 1 the first item is set
            // aside, place 0 takes item 2, place 2 takes item 1, and place 1 closes the cycle with
            // the one set aside.
            const size_t k = ordem[j];
            if (k == i) {
                Itens[j] = std::move(guardado);
                break;
            }
            Itens[j] = std::move(Itens[k]);
            j = k;
        }
    }
    return true;
}

} // namespace Untsped
