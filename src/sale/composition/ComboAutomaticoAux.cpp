/*
 * Expands automatic combos into rows, one set for each way of filling a combo's positions with
 * priced products, and stores them in COMBOAUTOMATICOAUX. GerarComboAux lists the active combos,
 * calls PopulaComboAutoAux for each with one shared vector, sorts that vector and then swaps the
 * store's old rows for it inside one transaction. PopulaComboAutoAux loads the positions, has a
 * LeitorCandidatos collect their candidates, and walks the combinations in memory. A failed query
 * or statement travels up as false, whereas a combo that cannot be formed just adds no rows.
 */
#include "sale/composition/ComboAutomaticoAux.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cstddef>

namespace ComboAutomaticoAux {

namespace {

// A product that may fill a position, at one of its price levels.
struct Candidato
{
    int PRO_CODIGO = 0;
    Currency VALOR;
};

// One position of a combo as loaded from COMBOAUTOMATICOITEM, plus the candidates found for it
// afterwards. A nonzero GRP_CODIGO makes it a group position; otherwise PRO_CODIGO names the
// product. The loading query turns a null in either into 0.
struct Posicao
{
    int PRO_CODIGO = 0;
    int GRP_CODIGO = 0;
    Currency QTDE;
    // Trimmed and upper-cased on loading. V makes VLRDESCTO an amount, P makes it a percentage,
    // and other values give no discount.
    QString TIPO_DESCTO;
    Currency VLRDESCTO;
    std::vector<Candidato> candidatos;
};

// A positive number comes back unchanged, so resolving an already resolved store again has no
// effect. For 0 or less the module's iLOJ_CODIGO is used, or iLojaPadrao when that is not positive
// either.
int lojaAtual(int loja)
{
    if (loja > 0)
        return loja;
    const TMDCore &md = ModuloAtual();
    return MDIdentity(md).iLOJ_CODIGO > 0 ? MDIdentity(md).iLOJ_CODIGO : MDIdentity(md).iLojaPadrao;
}

// The percentage of a value, rounded once to the ten-thousandth (halves away from zero).
Currency percentual(Currency valor, Currency percentual)
{
    // The product of two raw values can exceed 64 bits, so it is formed in 128 bits and scaled
    // down once. With a scale of 10000, 10 percent of 25.50 is 255000 * 100000 / 1000000 = 25500,
    // that is 2.55. Half the divisor is added or subtracted according to sign because integer
    // division truncates toward zero.
    const __int128 n = __int128(valor.raw()) * percentual.raw();
    const __int128 d = __int128(Currency::Scale) * 100;
    const __int128 q = (n >= 0 ? n + d / 2 : n - d / 2) / d;
    return Currency::fromRaw(qint64(q));
}

// Reads the candidates of the store's products: the main products that qualify for a position,
// each replaced by its sub-products (and a sub-product with sub-products of its own by those), one
// candidate per price level. Sub-products and price levels are read once per product.
class LeitorCandidatos
{
public:
    LeitorCandidatos(TMDCore &md, int loja) : m_md(md), m_loja(loja) {}

    // Appends to out without clearing it, and on false may leave it partly filled. The descent
    // stops two levels below the main product. A product without rows in CADPRODUTONIVEL yields no
    // candidate.
    [[nodiscard]] bool candidatos(const Posicao &p, std::vector<Candidato> &out)
    {
        std::vector<int> principais;
        // The group wins if both codes are set. Both queries require a null PRO_CODIGOPRINCIPAL,
        // so a position that names a sub-product directly finds nothing.
        if (p.GRP_CODIGO != 0) {
            if (!codigos(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGOPRINCIPAL IS NULL "
                                        "AND GRP_CODIGO = :COD ORDER BY PRO_CODIGO"),
                         p.GRP_CODIGO, principais))
                return false;
        } else if (!codigos(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGOPRINCIPAL IS NULL "
                                           "AND PRO_CODIGO = :COD"),
                            p.PRO_CODIGO, principais))
            return false;

        std::vector<int> produtos;
        // Keeps the first occurrence and the order found, since that order later decides how the
        // combinations are numbered.
        const auto incluir = [&produtos](int codigo) {
            if (std::find(produtos.begin(), produtos.end(), codigo) == produtos.end())
                produtos.push_back(codigo);
        };
        for (int principal : principais) {
            const std::vector<int> *subs = nullptr;
            if (!subProdutos(principal, subs))
                return false;
            if (subs->empty()) {
                incluir(principal);
                continue;
            }
            // Copied because subs points into m_subs and the nested subProdutos calls may insert
            // there: a QHash insertion can move its entries and leave the pointer dangling.
            const std::vector<int> nivel1 = *subs;
            for (int sub : nivel1) {
                const std::vector<int> *netos = nullptr;
                if (!subProdutos(sub, netos))
                    return false;
                if (netos->empty())
                    incluir(sub);
                else
                    for (int neto : *netos)
                        incluir(neto);
            }
        }
        // A product with three price levels becomes three candidates with the same code, and so
        // three separate combinations for each choice made in the other positions.
        for (int produto : produtos) {
            const std::vector<Currency> *valores = nullptr;
            if (!niveis(produto, valores))
                return false;
            for (const Currency &v : *valores)
                out.push_back({produto, v});
        }
        return true;
    }

private:
    TMDCore &m_md;
    int m_loja;
    // Empty lists are cached too, so a product without sub-products is not queried again. A failed
    // query stores nothing.
    QHash<int, std::vector<int>> m_subs;
    QHash<int, std::vector<Currency>> m_niveis;

    bool codigos(const QString &sql, int codigo, std::vector<int> &out)
    {
        DataSetPtr ds;
        if (MDDatabase(m_md).Consultar(sql, ds, TMDDatabase::ibtPrincipal, {{QStringLiteral("LOJ"), m_loja}, {QStringLiteral("COD"), codigo}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            out.push_back(int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()));
        ds->Close();
        return true;
    }

    // Lends a pointer into the cache instead of a copy. It holds only until the next insertion
    // into m_subs, so copy the list before looking up another product.
    bool subProdutos(int produto, const std::vector<int> *&out)
    {
        auto it = m_subs.find(produto);
        if (it == m_subs.end()) {
            std::vector<int> subs;
            if (!codigos(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGOPRINCIPAL = :COD "
                                        "ORDER BY PRO_CODIGO"),
                         produto, subs))
                return false;
            it = m_subs.insert(produto, std::move(subs));
        }
        out = &it.value();
        return true;
    }

    // Works like subProdutos, with the pointer good until m_niveis next grows. Equal prices on
    // different levels are all kept.
    bool niveis(int produto, const std::vector<Currency> *&out)
    {
        auto it = m_niveis.find(produto);
        if (it == m_niveis.end()) {
            DataSetPtr ds;
            if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                              "ORDER BY PNI_NIVEL"),
                               ds, TMDDatabase::ibtPrincipal, {{QStringLiteral("LOJ"), m_loja}, {QStringLiteral("PRO"), produto}})
                != TMDDatabase::rsOk)
                return false;
            std::vector<Currency> valores;
            for (ds->First(); !ds->Eof(); ds->Next())
                valores.push_back(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency());
            ds->Close();
            it = m_niveis.insert(produto, std::move(valores));
        }
        out = &it.value();
        return true;
    }
};

} // namespace

bool PopulaComboAutoAux(std::vector<LinhaComboAux> &cdsCombos, int pi_ComboCodigo, int loja)
{
    TMDCore &md = ModuloAtual();
    loja = lojaAtual(loja);

    std::vector<Posicao> posicoes;
    {
        DataSetPtr ds;
        // An inactive or unknown combo returns no rows here and ends as a success that adds
        // nothing. CBA_SEQUENCIA fixes the order of the positions, and with it which one varies
        // fastest.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT I.CBA_CODIGO, COALESCE(I.PRO_CODIGO, 0) AS PRO_CODIGO, "
                                        "COALESCE(I.GRP_CODIGO, 0) AS GRP_CODIGO, I.CBI_QTDE, I.CBI_TIPODESCTO, I.CBI_VLRDESCTO "
                                        "FROM COMBOAUTOMATICOITEM I INNER JOIN COMBOAUTOMATICO C "
                                        "ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CBA_CODIGO = I.CBA_CODIGO "
                                        "WHERE I.LOJ_CODIGO = :LOJ AND I.CBA_CODIGO = :CBA AND UPPER(C.CBA_ATIVO) = 'S' "
                                        "ORDER BY I.CBA_SEQUENCIA"),
                         ds, TMDDatabase::ibtPrincipal, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("CBA"), pi_ComboCodigo}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Posicao p;
            p.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            p.GRP_CODIGO = int(ds->FieldByName(QStringLiteral("GRP_CODIGO")).asInteger());
            p.QTDE = ds->FieldByName(QStringLiteral("CBI_QTDE")).asCurrency();
            p.TIPO_DESCTO = ds->FieldByName(QStringLiteral("CBI_TIPODESCTO")).asString().trimmed().toUpper();
            p.VLRDESCTO = ds->FieldByName(QStringLiteral("CBI_VLRDESCTO")).asCurrency();
            posicoes.push_back(std::move(p));
        }
        ds->Close();
    }
    // Past this point there is at least one position. The walk below depends on that, because its
    // only exit is the first wheel running over.
    if (posicoes.empty())
        return true;

    // One reader serves all positions of the combo, so a product that several of them share is
    // read from the database once.
    LeitorCandidatos leitor(md, loja);
    for (Posicao &p : posicoes) {
        if (!leitor.candidatos(p, p.candidatos))
            return false;
        if (p.candidatos.empty())
            return true; // a position nobody can fill: the combo has no combination
    }

    // Every combination, depth first in list order: an odometer whose last wheel turns fastest.
    const size_t n = posicoes.size();
    // Index of the candidate chosen in each position. With 2 and 3 candidates the walk goes (0,0),
    // (0,1), (0,2), (1,0), (1,1), (1,2) and numbers them 1 to 6.
    std::vector<size_t> escolha(n, 0);
    std::vector<Currency> descontos(n);
    int numero = 1;
    for (;;) {
        Currency valor;
        // A percentage discount applies to the value of the whole combination, not of its own
        // position, so this sum must be complete before the discounts are worked out. It uses the
        // quantities as stored, before rounding.
        for (size_t i = 0; i < n; ++i)
            valor += posicoes[i].QTDE * posicoes[i].candidatos[escolha[i]].VALOR;
        Currency total;
        // Done in a pass of its own because each row written below carries the final total. In a
        // combination worth 50, a V position of 3 and a P position of 10 give 3 + 5 = 8.
        for (size_t i = 0; i < n; ++i) {
            const Posicao &p = posicoes[i];
            if (p.TIPO_DESCTO == QLatin1String("V"))
                descontos[i] = p.VLRDESCTO;
            else if (p.TIPO_DESCTO == QLatin1String("P"))
                descontos[i] = percentual(valor, p.VLRDESCTO);
            else
                descontos[i] = Currency();
            total += descontos[i];
        }
        // Limits the search for a repeated product to this combination. Without it, rows of
        // earlier combinations or combos in the shared vector would be merged too.
        const size_t inicio = cdsCombos.size();
        for (size_t i = 0; i < n; ++i) {
            const int produto = posicoes[i].candidatos[escolha[i]].PRO_CODIGO;
            // The same product in two positions of this combination takes one row.
            auto it = std::find_if(cdsCombos.begin() + std::ptrdiff_t(inicio), cdsCombos.end(),
                                   [produto](const LinhaComboAux &l) { return l.PRO_CODIGO == produto; });
            if (it != cdsCombos.end()) {
                // Each quantity is rounded before it is added: two positions of 1.4 give 1 + 1 = 2
                // units, not 3.
                it->CBA_QTDE += Currency(posicoes[i].QTDE.rounded());
                it->CBA_VLRDESCTO += descontos[i];
            } else {
                cdsCombos.push_back({loja, pi_ComboCodigo, produto, numero, Currency(posicoes[i].QTDE.rounded()), descontos[i], total});
            }
        }
        ++numero;

        // Advances the last position and carries to the left when a wheel runs past its end. A
        // carry out of position 0 means every combination has been visited.
        size_t k = n;
        while (k > 0) {
            --k;
            if (++escolha[k] < posicoes[k].candidatos.size())
                break;
            escolha[k] = 0;
            if (k == 0)
                return true;
        }
    }
}

bool GerarComboAux(int loja)
{
    TMDCore &md = ModuloAtual();
    loja = lojaAtual(loja);
    // Each early return below leaves before confirmar, so the delete and the inserts take effect
    // together or not at all.
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);

    std::vector<int> combos;
    {
        DataSetPtr ds;
        // DISTINCT is needed because the join gives one row per position, and a combo listed twice
        // would be expanded twice.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT I.CBA_CODIGO FROM COMBOAUTOMATICOITEM I INNER JOIN COMBOAUTOMATICO C "
                                        "ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CBA_CODIGO = I.CBA_CODIGO "
                                        "WHERE I.LOJ_CODIGO = :LOJ AND UPPER(C.CBA_ATIVO) = 'S' ORDER BY I.CBA_CODIGO"),
                         ds, tr.componente(), {{QStringLiteral("LOJ"), loja}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            combos.push_back(int(ds->FieldByName(QStringLiteral("CBA_CODIGO")).asInteger()));
        ds->Close();
    }

    std::vector<LinhaComboAux> cdsCombos;
    // The expansion is finished in memory before the old rows are deleted. A failure here abandons
    // the vector with whatever rows it already holds.
    for (int combo : combos)
        if (!PopulaComboAutoAux(cdsCombos, combo, loja))
            return false;
    // Highest total discount first; ties keep the order walked.
    std::stable_sort(cdsCombos.begin(), cdsCombos.end(), [](const LinhaComboAux &a, const LinhaComboAux &b) {
        return a.CBA_VLRDESCTOTOTAL > b.CBA_VLRDESCTOTOTAL;
    });

    // Only this store's rows are replaced: the other stores of the database keep their expansion.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM COMBOAUTOMATICOAUX WHERE LOJ_CODIGO = :LOJ"), 0, tr.componente(),
                       {{QStringLiteral("LOJ"), loja}})
        != TMDDatabase::rsOk)
        return false;
    static const QString sqlInserir = QStringLiteral(
        "INSERT INTO COMBOAUTOMATICOAUX (LOJ_CODIGO, CBA_CODIGO, PRO_CODIGO, CBA_SEQUENCIA, CBA_QTDE, CBA_VLRDESCTO, "
        "CBA_VLRDESCTOTOTAL) VALUES (:LOJ, :CBA, :PRO, :SEQ, :QTDE, :DESCTO, :TOTAL)");
    for (const LinhaComboAux &l : cdsCombos)
        if (MDDatabase(md).ExecutarSQL(sqlInserir, 0, tr.componente(),
                           {{QStringLiteral("LOJ"), l.LOJ_CODIGO},
                            {QStringLiteral("CBA"), l.CBA_CODIGO},
                            {QStringLiteral("PRO"), l.PRO_CODIGO},
                            {QStringLiteral("SEQ"), l.CBA_SEQUENCIA},
                            {QStringLiteral("QTDE"), l.CBA_QTDE},
                            {QStringLiteral("DESCTO"), l.CBA_VLRDESCTO},
                            {QStringLiteral("TOTAL"), l.CBA_VLRDESCTOTOTAL}})
            != TMDDatabase::rsOk)
            return false;
    // Reached even when no combo is active; the store then ends up with no rows in the table.
    tr.confirmar();
    return true;
}

} // namespace ComboAutomaticoAux
