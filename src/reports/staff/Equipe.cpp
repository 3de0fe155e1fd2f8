/*
 * Builds the staff report queries for couriers and waiters, and works out each waiter's share of
 * the service charge. The courier, tip and waiter revenue functions only return a Consulta, SQL
 * text with its named parameters, for the caller to run. The service charge is the exception:
 * ItensServico runs its own query, splits each sale's charge over its items with Ratear and
 * returns the items. The ServicoPor... functions then sum those items into lines, and
 * TabelaServico lays the lines out as a report table. Nothing is kept between calls, and the
 * settings reach the functions as a ModosTaxa argument.
 */
#include "reports/staff/Equipe.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ValorItemSql.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace Equipe {

using Relatorios::Consulta;

// Reads the settings of the current module afresh on every call. Only the exact value "P" means
// the charge is launched as a product item; anything else, an empty setting included, means it is
// stored as a surcharge on the sale's table, card or delivery row.
ModosTaxa ModosTaxa::Atuais()
{
    const TMDSettings &c = MDSettings(ModuloAtual());
    ModosTaxa m;
    m.mesaProduto = c.LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")) == QLatin1String("P");
    m.cartaoProduto = c.LerConfiguracao(QStringLiteral("CFG_CARTIPOTXSERVICO")) == QLatin1String("P");
    m.entregaProduto = c.LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) == QLatin1String("P");
    m.produtoMesa = int(c.LerConfiguracaoInt(QStringLiteral("CFG_MESPROCODTXSERVICO")));
    m.produtoCartao = int(c.LerConfiguracaoInt(QStringLiteral("CFG_CARPROCODTXSERVICO")));
    m.produtoEntrega = int(c.LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA")));
    return m;
}

namespace {

// The functions below use the aliases V and VD that this text declares. It holds only joins and no
// WHERE, so that another join can still be put after it.
const char *const JuntaEntrega = " FROM VENDA V INNER JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA "
                                 "AND VD.VEN_CONTROLE = V.VEN_CONTROLE ";
// A subselect rather than a join: a courier with no employee row gives a null name and the sale
// stays in the report. It needs the aliases V and VD, and in a grouped query both LOJ_CODIGO and
// ENT_CODIGO must be in the GROUP BY.
const char *const NomeEntregador = "(SELECT F.FUN_NOME FROM CADFUNCIONARIO F WHERE F.LOJ_CODIGO = V.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO)";
// The waiter counterpart, taken from the item (VI) and not from the sale, since the items of one
// sale may belong to different waiters.
const char *const NomeGarcom = "(SELECT F.FUN_NOME FROM CADFUNCIONARIO F WHERE F.LOJ_CODIGO = V.LOJ_CODIGO AND F.FUN_CODIGO = VI.GAR_CODIGO)";

// The store and the period (:L, :I, :F) and, when given, the courier and the cash opening.
void FiltrosEntrega(Consulta &c, const FiltroEntrega &f)
{
    // This opens the WHERE clause, so whatever the callers append afterwards must start with AND,
    // and joins must go before it.
    c.sql += QStringLiteral(" WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ");
    // The list is assigned, not extended: parameters added to the query before this call would be
    // lost. That is why TaxaDe, which adds :PT, is called after it.
    c.parametros = {{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    // A courier code of 0 is a real filter here and only a negative one means any, whereas the
    // cash opening below treats 0 as any.
    if (f.entregador >= 0) {
        c.sql += QStringLiteral(" AND VD.ENT_CODIGO = :E ");
        c.parametros.push_back({QStringLiteral("E"), f.entregador});
    }
    if (f.abertura > 0) {
        c.sql += QStringLiteral(" AND V.CAI_ABERTURA = :A ");
        c.parametros.push_back({QStringLiteral("A"), f.abertura});
    }
}

// The fee of a delivery sale and what makes it count, by how the fee is stored.
struct Taxa
{
    QString valor, juncao, condicao;
};

// Returns three pieces of SQL that must be used together: the condition and the value may refer to
// VI, which exists only when the join is included. With the fee as an item, it also adds the :PT
// parameter that the join needs.
Taxa TaxaDe(const ModosTaxa &m, Consulta &c)
{
    // With the fee as a surcharge, a null fee means the delivery does not count, while a fee of 0
    // does count as a delivery.
    if (!m.entregaProduto)
        return {QStringLiteral("VD.VDE_VLRTXENTR"), QString(), QStringLiteral(" AND VD.VDE_VLRTXENTR IS NOT NULL ")};
    c.parametros.push_back({QStringLiteral("PT"), m.produtoEntrega});
    // The join is a LEFT one, so a delivery without a fee item is still seen. The condition then
    // keeps it only if its stored fee is 0: a free delivery counts as one at 0.00, but one with a
    // stored fee of 5.00 and no item is left out.
    return {QStringLiteral("CASE WHEN VI.PRO_CODIGO IS NULL THEN VD.VDE_VLRTXENTR ELSE VI.VIT_VLRUNIT END"),
            QStringLiteral(" LEFT JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
                           "AND VI.PRO_CODIGO = :PT "),
            // A fee item cancelled on its own (VIT_CANCELADO) was never charged, so it pays the courier
            // no fee either: counting it on VIT_CANCITEM alone would pay a fee the customer did not.
            QStringLiteral(" AND ((VI.PRO_CODIGO IS NULL AND VD.VDE_VLRTXENTR = 0) OR (VI.PRO_CODIGO IS NOT NULL AND "
                           "COALESCE(VI.VIT_CANCITEM, 'N') = 'N' AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N')) ")};
}

// The codes 3 and 4 are the same as Mesa and Cartao in VendasModo::Modo. Ambos leaves the switch
// and gets both, never the other sale modes.
QString SqlTipo(TipoVenda t)
{
    switch (t) {
    case TipoVenda::Mesa: return QStringLiteral(" AND V.VEN_TIPOVENDA = 3 ");
    case TipoVenda::Cartao: return QStringLiteral(" AND V.VEN_TIPOVENDA = 4 ");
    case TipoVenda::Ambos: break;
    }
    return QStringLiteral(" AND V.VEN_TIPOVENDA IN (3, 4) ");
}

// Products the summary never counts as a waiter's items.
bool ForaDosGarcons(int produto) { return produto == 94577 || produto == 94579; }

} // namespace

// Gives one row per store, day, courier and fee value, because the fee itself is in the GROUP BY.
// A courier with three deliveries at 5.00 and two at 7.00 on one day gets two rows, with totals of
// 15.00 and 14.00.
Consulta TaxasEntrega(const FiltroEntrega &f, const ModosTaxa &m, bool porData)
{
    Consulta c;
    c.sql = QLatin1String(JuntaEntrega);
    FiltrosEntrega(c, f);
    // The filters were written straight after the join text, so cutting that text off leaves the
    // WHERE part alone. The fee join can then go between the two, where SQL requires it.
    const QString filtros = c.sql.mid(int(qstrlen(JuntaEntrega)));
    const Taxa t = TaxaDe(m, c);
    // The ORDER BY below goes by column position (2 the day, 4 the fee, 7 the courier's name), so
    // adding or moving a column here changes the sorting unless those numbers change too.
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, VD.ENT_CODIGO, %1 AS VDE_VLRTXENTR, COUNT(%1) AS QTDE_TAXA, "
                           "CAST(%1 * COUNT(%1) AS NUMERIC(18,4)) AS TOTAL_TAXA, %2 AS ENTREGADOR")
                .arg(t.valor, QLatin1String(NomeEntregador)) +
            QLatin1String(JuntaEntrega) + t.juncao + filtros + t.condicao +
            QStringLiteral(" AND V.VEN_SITUACAO = 'F' GROUP BY V.LOJ_CODIGO, V.CAI_DATA, VD.ENT_CODIGO, %1 ").arg(t.valor) +
            (porData ? QStringLiteral("ORDER BY 2, 7, 4") : QStringLiteral("ORDER BY 7, 2, 4"));
    return c;
}

// Differs from TaxasEntrega in that neither the day nor the fee is in the GROUP BY, so each
// courier of the store gets a single row for the whole period, sorted by name and then code.
Consulta TaxasPorEntregador(const FiltroEntrega &f, const ModosTaxa &m)
{
    Consulta c;
    c.sql = QLatin1String(JuntaEntrega);
    FiltrosEntrega(c, f);
    const QString filtros = c.sql.mid(int(qstrlen(JuntaEntrega)));
    const Taxa t = TaxaDe(m, c);
    // Without the fee item the surcharge that is null joins its courier and adds nothing.
    const QString condicao = m.entregaProduto ? t.condicao : QString();
    // COUNT and SUM both skip null fees. A courier whose deliveries all have a null fee still
    // appears, with a count of 0 and, through COALESCE, a total of 0 instead of null.
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, VD.ENT_CODIGO, COUNT(%1) AS QTDE_TAXA, COALESCE(SUM(%1), 0) AS TOTAL_TAXA, %2 AS ENTREGADOR")
                .arg(t.valor, QLatin1String(NomeEntregador)) +
            QLatin1String(JuntaEntrega) + t.juncao + filtros + condicao +
            QStringLiteral(" AND V.VEN_SITUACAO = 'F' GROUP BY VD.ENT_CODIGO, V.LOJ_CODIGO ORDER BY 5, 2");
    return c;
}

// For both pdv and numPedido a negative value means any, so 0 is searched for as a value.
Consulta PedidosCancelados(const FiltroEntrega &f, int pdv, int numPedido)
{
    Consulta c;
    c.sql = QLatin1String(JuntaEntrega);
    // Works on a copy with the courier cleared, so a courier chosen in the filter has no effect on
    // this listing; the store, period and cash opening still apply.
    FiltroEntrega semEntregador = f;
    semEntregador.entregador = -1;
    FiltrosEntrega(c, semEntregador);
    c.sql = QStringLiteral("SELECT V.CAI_DATA, VD.VDE_NUMPEDIDO, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_VLRTOTAL, VD.VDE_CANCJUSTIFIC") + c.sql +
            QStringLiteral(" AND V.VEN_TIPOVENDA = 2 AND V.VEN_SITUACAO = 'C' ");
    if (pdv >= 0) {
        c.sql += QStringLiteral(" AND V.PDV_CODIGO = :P ");
        c.parametros.push_back({QStringLiteral("P"), pdv});
    }
    if (numPedido >= 0) {
        c.sql += QStringLiteral(" AND VD.VDE_NUMPEDIDO = :N ");
        c.parametros.push_back({QStringLiteral("N"), numPedido});
    }
    c.sql += QStringLiteral(" ORDER BY V.CAI_DATA, VD.VDE_NUMPEDIDO");
    return c;
}

// Sums whole sales, so it must not join VENDAITEM: each item would repeat its sale and multiply
// the totals. The fee is therefore read from the delivery row, whatever the fee settings say.
Consulta FaturamentoEntregador(const FiltroEntrega &f, bool porData)
{
    Consulta c;
    c.sql = QLatin1String(JuntaEntrega);
    FiltrosEntrega(c, f);
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, VD.ENT_CODIGO, COUNT(VD.VDE_VLRTXENTR) AS QTDE_TAXA, "
                           "COALESCE(SUM(V.VEN_VLRBRUTO), 0) AS VEN_VLRBRUTO, COALESCE(SUM(V.VEN_VLRTOTAL), 0) AS VEN_VLRTOTAL, "
                           "COALESCE(SUM(V.VEN_VLRDESCTO), 0) AS VEN_VLRDESCTO, COALESCE(SUM(VD.VDE_VLRTXENTR), 0) AS VDE_VLRTXENTR, ") +
            QLatin1String(NomeEntregador) + QStringLiteral(" AS ENTREGADOR") + c.sql +
            QStringLiteral(" AND V.VEN_SITUACAO = 'F' GROUP BY V.LOJ_CODIGO, V.CAI_DATA, VD.ENT_CODIGO ") +
            (porData ? QStringLiteral("ORDER BY 2, 9, 3") : QStringLiteral("ORDER BY 9, 3, 2"));
    return c;
}

// The value of tipo picks the detail: 1 lists each order, 2 sums by courier and day, and any other
// value sums by courier over the period.
Consulta GorjetasEntregador(const FiltroEntrega &f, int tipo)
{
    Consulta c;
    c.sql = QLatin1String(JuntaEntrega);
    FiltrosEntrega(c, f);
    // The test for a tip above zero also drops null tips, so couriers and days without tips do not
    // appear at all.
    const QString resto = c.sql + QStringLiteral(" AND V.VEN_TIPOVENDA = 2 AND V.VEN_SITUACAO = 'F' AND V.VEN_GORJETA > 0 ");
    const QString nome = QLatin1String(NomeEntregador) + QStringLiteral(" AS ENTREGADOR");
    switch (tipo) {
    case 1:
        c.sql = QStringLiteral("SELECT V.CAI_DATA, VD.VDE_NUMPEDIDO, VD.ENT_CODIGO, ") + nome + QStringLiteral(", V.VEN_GORJETA") + resto +
                QStringLiteral(" ORDER BY VD.ENT_CODIGO, V.CAI_DATA, VD.VDE_NUMPEDIDO");
        break;
    case 2:
        c.sql = QStringLiteral("SELECT VD.ENT_CODIGO, V.CAI_DATA, ") + nome + QStringLiteral(", SUM(V.VEN_GORJETA) AS GORJETA") + resto +
                QStringLiteral(" GROUP BY V.LOJ_CODIGO, VD.ENT_CODIGO, V.CAI_DATA ORDER BY VD.ENT_CODIGO, V.CAI_DATA");
        break;
    default:
        c.sql = QStringLiteral("SELECT VD.ENT_CODIGO, ") + nome + QStringLiteral(", SUM(V.VEN_GORJETA) AS GORJETA") + resto +
                QStringLiteral(" GROUP BY V.LOJ_CODIGO, VD.ENT_CODIGO ORDER BY VD.ENT_CODIGO");
        break;
    }
    return c;
}

// Gives one column of tips per sale mode. Totalised, it returns one row for the store over the
// period, with zeros when there were no tips; otherwise one line per cash day, leaving out the
// days without a tip.
Consulta Gorjetas(int loja, const QDate &inicial, const QDate &final, bool totalizado)
{
    Consulta c;
    c.parametros = {{QStringLiteral("L"), loja}, {QStringLiteral("I"), inicial}, {QStringLiteral("F"), final}};
    QStringList somas;
    // The position matters: the name at tipo - 1 labels the column of sales with VEN_TIPOVENDA
    // equal to tipo, so MESA, third here, sums type 3.
    const char *nomes[] = {"BALCAO", "DELIVERY", "MESA", "CARTAO", "VDMANUAL"};
    for (int tipo = 1; tipo <= 5; ++tipo) {
        // The day condition is what changes the meaning of the sums: tied to the whole period, or
        // to the cash day of the outer row.
        const QString dia = totalizado ? QStringLiteral("V.CAI_DATA BETWEEN :I AND :F") : QStringLiteral("V.CAI_DATA = C.CAI_DATA");
        somas << QStringLiteral("CAST((SELECT COALESCE(SUM(V.VEN_GORJETA), 0) FROM VENDA V WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND %1 "
                                "AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = %2) AS NUMERIC(18,2)) AS %3")
                     .arg(dia)
                     .arg(tipo)
                     .arg(QLatin1String(nomes[tipo - 1]));
    }
    // The empty date column gives both forms the same columns in the same order, so a reader of
    // the result can treat them alike.
    if (totalizado)
        c.sql = QStringLiteral("SELECT C.LOJ_CODIGO, CAST(NULL AS DATE) AS CAI_DATA, ") + somas.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM CADLOJA C WHERE C.LOJ_CODIGO = :L");
    else
        c.sql = QStringLiteral("SELECT C.LOJ_CODIGO, C.CAI_DATA, ") + somas.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM CAIXASITUACAO C WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA BETWEEN :I AND :F AND EXISTS (SELECT 1 FROM VENDA V "
                               "WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND COALESCE(V.VEN_GORJETA, 0) > 0) "
                               "ORDER BY C.CAI_DATA");
    return c;
}

// ---- Service charge ------------------------------------------------------------------------

std::vector<Currency> Ratear(Currency total, const std::vector<Currency> &pesos)
{
    std::vector<Currency> partes(pesos.size());
    if (pesos.empty())
        return partes;
    // Currency's raw value counts ten-thousandths, so dividing by 100 gives cents; the parts are
    // multiplied by 100 again at the end.
    const qint64 centavos = total.roundTo(2, Currency::Rounding::HalfUp).raw() / 100;
    // 128 bits because cents times a raw weight can pass the range of 64 bits long before either
    // number is large on its own.
    __int128 soma = 0;
    for (const Currency &p : pesos)
        soma += p.raw() > 0 ? p.raw() : 0;
    std::vector<qint64> inteiro(pesos.size());
    std::vector<__int128> resto(pesos.size());
    qint64 distribuido = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        // Negative weights count as 0. When no weight is above zero, each item weighs 1 over a
        // base of the number of items, so the charge is split evenly instead of dividing by zero.
        const __int128 peso = soma > 0 ? (pesos[i].raw() > 0 ? pesos[i].raw() : 0) : 1;
        const __int128 base = soma > 0 ? soma : __int128(pesos.size());
        const __int128 produto = __int128(centavos) * peso;
        inteiro[i] = qint64(produto / base);
        resto[i] = produto % base;
        // Rounding down keeps the remainders positive, so the cents still missing are never
        // negative. For -10.00 over three equal weights each part starts at -334 cents, 2 cents
        // too low in all, and the first two go back up to -333.
        if (resto[i] < 0) { // a negative charge rounds toward minus infinity, as the positive toward zero
            --inteiro[i];
            resto[i] += base;
        }
        distribuido += inteiro[i];
    }
    // The cents the rounding left go one each to the largest remainders (the first on a tie).
    std::vector<size_t> ordem(pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    // The sort must be stable, otherwise equal remainders could hand the spare cent to a different
    // item from one build to another.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return resto[a] > resto[b]; });
    // Fewer cents are missing than there are items with a remainder, so no item gets two and an
    // item of weight 0 gets none while others have weight.
    for (qint64 falta = centavos - distribuido, k = 0; falta > 0; --falta, ++k)
        ++inteiro[ordem[size_t(k) % ordem.size()]];
    for (size_t i = 0; i < pesos.size(); ++i)
        partes[i] = Currency::fromRaw(inteiro[i] * 100);
    return partes;
}

// Returns the waiters' items of the period, each with its share of the sale's charge in taxa. It
// returns nullopt when the query fails, and an empty vector when it ran but nothing qualified.
std::optional<std::vector<ItemServico>> ItensServico(const FiltroServico &f, const ModosTaxa &m)
{
    Consulta c;
    c.sql = QStringLiteral(
        "SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA, V.VEN_VLRBRUTO, VM.VME_VLRTXSERV, "
        // A card's charge is its own surcharge plus those of the cards joined into it: the join moves
        // their items onto it and leaves each joined card its part of the charge on its own row,
        // with a gross of 0, so it is never a sale of its own here.
        "(SELECT SUM(J.VCA_VLRTXSERV) FROM VENDACARTAO J WHERE J.LOJ_CODIGO = VC.LOJ_CODIGO AND J.CAI_DATA = VC.CAI_DATA "
        "AND (J.VCA_CONTROLE_PRINCIPAL = VC.VCA_CONTROLE OR J.VEN_CONTROLE = VC.VEN_CONTROLE)) AS VCA_VLRTXSERV, VI.GAR_CODIGO, "
        "VI.PRO_CODIGO, COALESCE(VI.PNI_NIVEL, 0) AS PNI_NIVEL, VI.VIT_QTDE, VI.VIT_CANCITEM, "
        "%1 AS SUBTOTAL, CAST(%2 AS NUMERIC(18,4)) AS LIQUIDO, "
        "P.GRP_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, G.GRP_DESCRICAO, FU.FUN_NOME "
        "FROM VENDA V "
        "LEFT JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDACARTAO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE "
        "INNER JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
        "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = VI.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO AND N.PNI_NIVEL = VI.PNI_NIVEL "
        "LEFT JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
        "LEFT JOIN CADFUNCIONARIO FU ON FU.LOJ_CODIGO = V.LOJ_CODIGO AND FU.FUN_CODIGO = VI.GAR_CODIGO "
        "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VEN_VLRBRUTO, 0) > 0 AND VI.VIT_CANCELADO = 'N' "
        "AND V.CAI_DATA BETWEEN :I AND :F")
                .arg(ValorItemSql::Bruto(QStringLiteral("VI")), ValorItemSql::Liquido(QStringLiteral("VI")));
    // The loop below takes neighbouring rows with the same day and control number as one sale, so
    // this order is required. Without it a sale could be split in pieces, each given the full
    // charge.
    c.sql += SqlTipo(f.tipo) + QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_CONTROLE, VI.VIT_NUMLANCTO");
    c.parametros = {{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (!t)
        return std::nullopt;

    std::vector<ItemServico> saida;
    // There is no increment here: the inner loop moves i, and it always takes at least the row it
    // starts on, so the outer loop cannot stall.
    for (int i = 0; i < t->registros();) {
        const QDate data = t->valor(i, QStringLiteral("CAI_DATA")).asDate();
        const qint64 venda = t->inteiro(i, QStringLiteral("VEN_CONTROLE"));
        const int tipo = int(t->inteiro(i, QStringLiteral("VEN_TIPOVENDA")));
        const int produtoTaxa = tipo == 3 ? m.produtoMesa : m.produtoCartao;
        const SqlValue acrescimo = t->valor(i, tipo == 3 ? QStringLiteral("VME_VLRTXSERV") : QStringLiteral("VCA_VLRTXSERV"));
        const Currency bruto = t->dinheiro(i, QStringLiteral("VEN_VLRBRUTO"));
        Currency servicoItem;
        std::vector<ItemServico> itens;
        for (; i < t->registros() && t->valor(i, QStringLiteral("CAI_DATA")).asDate() == data && t->inteiro(i, QStringLiteral("VEN_CONTROLE")) == venda;
             ++i) {
            const int pro = int(t->inteiro(i, QStringLiteral("PRO_CODIGO")));
            // The test against 0 keeps a service product configured as 0 from matching rows whose
            // product code reads as 0. Items of either service product are dropped, but only the
            // one belonging to this sale's type is added to the charge.
            if (pro != 0 && (pro == m.produtoMesa || pro == m.produtoCartao)) {
                // An item of a service product is the charge itself, never a waiter's item, on
                // every screen of the family: the share of it is already in the waiter's total, so
                // counting the item too would add the charge twice.
                const bool itemAtivo = t->texto(i, QStringLiteral("VIT_CANCITEM")).trimmed() != QLatin1String("S");
                if (itemAtivo && pro == produtoTaxa)
                    servicoItem += t->dinheiro(i, QStringLiteral("LIQUIDO"));
                continue;
            }
            // These items leave before the split, so the charge falls entirely on the items that
            // remain.
            if (f.foraProdutosFixos && ForaDosGarcons(pro))
                continue;
            ItemServico it;
            it.data = data;
            it.venda = venda;
            it.tipo = tipo;
            it.garcom = int(t->inteiro(i, QStringLiteral("GAR_CODIGO")));
            it.nomeGarcom = t->texto(i, QStringLiteral("FUN_NOME"));
            // Two similar names: produto_ is the product code, while produto is a flag set further
            // down that says the sale's charge was an item.
            it.produto_ = pro;
            it.nivel = int(t->inteiro(i, QStringLiteral("PNI_NIVEL")));
            it.grupo = int(t->inteiro(i, QStringLiteral("GRP_CODIGO")));
            it.descricao = t->texto(i, QStringLiteral("PRO_DESCRICAO"));
            it.descricaoNivel = t->texto(i, QStringLiteral("PNI_DESCRICAO"));
            it.descricaoGrupo = t->texto(i, QStringLiteral("GRP_DESCRICAO"));
            // Quantities travel as Currency, whose four decimals are enough for a fractional one
            // such as 0.350.
            it.qtde = t->dinheiro(i, QStringLiteral("VIT_QTDE"));
            it.subtotal = t->dinheiro(i, QStringLiteral("SUBTOTAL"));
            it.liquido = t->dinheiro(i, QStringLiteral("LIQUIDO"));
            itens.push_back(it);
        }
        // A sale left with no waiter items has nobody to share the charge with and is skipped.
        if (itens.empty())
            continue;
        // The charge of the sale as its closing stored it, whatever the setting says today: the
        // surcharge of its table row or of its card with the cards joined into it, which the
        // closing empties when it launches the charge as an item of the service product; then
        // that item. Reading the setting of today instead would drop every sale closed before the
        // store changed it (and, with the charge as an item, find no surcharge to take a
        // percentage of). The totals of the day ("Desempenho", the cash reports) read the same
        // surcharge column and the same item.
        const bool comoItem = acrescimo.asCurrency() <= Currency() && servicoItem > Currency();
        // A surcharge above zero wins over a service item, and the two are never added together.
        const Currency servico = comoItem ? servicoItem : acrescimo.asCurrency();
        // A sale without a charge counts only in the summary, and there only for a sale type whose
        // charge is a surcharge: where it is an item, a sale without it refused the charge.
        const bool tipoProduto = tipo == 3 ? m.mesaProduto : m.cartaoProduto;
        if (servico <= Currency() && (!f.incluirSemTaxa || tipoProduto))
            continue;
        // The limits are percentages and both are included; without a lower one the range is not
        // checked at all, and without an upper one it is open. Comparing charge x 100 with base x
        // percentage avoids a division: an item charge of 10.00 in a gross of 110.00 has a base of
        // 100.00, and 1000 against 100 x 10 is exactly 10%.
        if (f.porcentagemDe) {
            // The charge over what it was charged on: the gross, less the charge where it is an item.
            const Currency base = comoItem ? bruto - servicoItem : bruto;
            const Currency sobre = base.isZero() ? Currency(1) : base;
            const Currency vezes100 = servico * 100;
            if (vezes100 < sobre * *f.porcentagemDe || (f.porcentagemAte && vezes100 > sobre * *f.porcentagemAte))
                continue;
        }
        for (ItemServico &it : itens)
            it.produto = comoItem;
        std::vector<Currency> pesos;
        for (const ItemServico &it : itens)
            pesos.push_back(it.subtotal);
        // The split uses all the items of the sale, weighted by SUBTOTAL rather than LIQUIDO, and
        // the waiter, group and product filters come only afterwards. With a charge of 10.00 on
        // items of 60.00 and 40.00, the waiter of the second gets 4.00; filtering first would give
        // that waiter the whole 10.00.
        const std::vector<Currency> partes = Ratear(servico, pesos);
        for (size_t k = 0; k < itens.size(); ++k) {
            ItemServico &it = itens[k];
            it.taxa = partes[k];
            if ((f.garcom >= 0 && it.garcom != f.garcom) || (f.grupo >= 0 && it.grupo != f.grupo) || (f.produto >= 0 && it.produto_ != f.produto))
                continue;
            saida.push_back(it);
        }
    }
    return saida;
}

namespace {

// Sums the items into lines keyed by `chave`, counting the distinct sales of each line.
template <class K, class Chave>
std::vector<LinhaServico> Agrupar(const std::vector<ItemServico> &itens, Chave chave)
{
    // The map also decides the order of the result: lines come out sorted by the key, so the order
    // of the parts in a caller's key is the sort order of its report.
    std::map<K, LinhaServico> linhas;
    std::map<K, std::set<std::pair<QDate, qint64>>> vendas;
    std::map<K, Currency> ticket;
    for (const ItemServico &it : itens) {
        const K k = chave(it);
        LinhaServico &l = linhas[k];
        // Fields outside the key simply keep the value of the last item added. The date, for
        // instance, means something only when it is part of the key.
        l.data = it.data;
        l.garcom = it.garcom;
        l.nomeGarcom = it.nomeGarcom;
        l.produto = it.produto_;
        l.nivel = it.nivel;
        l.grupo = it.grupo;
        l.descricao = it.descricao;
        l.descricaoNivel = it.descricaoNivel;
        l.descricaoGrupo = it.descricaoGrupo;
        (it.tipo == 3 ? l.mesa : l.cartao) += it.liquido;
        l.taxa += it.taxa;
        l.qtde += it.qtde;
        // The total and the ticket carry the share where the charge is an item of the sale.
        l.total += it.liquido + (it.produto ? it.taxa : Currency());
        // A sale is its cash date and control number (a control number comes again on another cash
        // day): counting the numbers alone over a period would take two tables of one waiter on two
        // days for one sale and double the ticket.
        vendas[k].insert({it.data, it.venda});
    }
    std::vector<LinhaServico> saida;
    for (auto &[k, l] : linhas) {
        // The set has each sale once, however many of its items fell on the line. A line exists
        // only because an item created it, so the count is at least 1.
        l.vendas = qint64(vendas[k].size());
        l.ticket = Relatorios::TicketMedio(l.total, l.vendas);
        saida.push_back(l);
    }
    return saida;
}

} // namespace

// The name comes first in the key to sort by it, and the code follows to keep two waiters with the
// same name apart.
std::vector<LinhaServico> ServicoPorDia(const std::vector<ItemServico> &itens)
{
    using K = std::tuple<QString, int, QDate>;
    return Agrupar<K>(itens, [](const ItemServico &it) { return K{it.nomeGarcom, it.garcom, it.data}; });
}

std::vector<LinhaServico> ServicoPorGarcom(const std::vector<ItemServico> &itens)
{
    using K = std::tuple<QString, int>;
    return Agrupar<K>(itens, [](const ItemServico &it) { return K{it.nomeGarcom, it.garcom}; });
}

// The level is in the key, so each level of a product gets its own line. A sale with several
// products counts once on each of their lines, so the sales counts here must not be added up.
std::vector<LinhaServico> ServicoPorProduto(const std::vector<ItemServico> &itens)
{
    using K = std::tuple<QString, int, QString, int, int>;
    return Agrupar<K>(itens, [](const ItemServico &it) { return K{it.nomeGarcom, it.garcom, it.descricao, it.produto_, it.nivel}; });
}

// Values are matched to campos by position, so a column added to one list must go in the same
// place in the other. Column names differ between the forms, as in TOTAL_MESA by day and TOT_MESA
// by waiter, so readers cannot swap one form for another.
Relatorios::Tabela TabelaServico(const std::vector<LinhaServico> &linhas, FormaServico forma, int loja)
{
    Relatorios::Tabela t;
    switch (forma) {
    case FormaServico::PorDia:
        t.campos = {QStringLiteral("LOJ_CODIGO"), QStringLiteral("CAI_DATA"), QStringLiteral("GAR_CODIGO"), QStringLiteral("TAXA"), QStringLiteral("TOTAL_MESA"),
                    QStringLiteral("TOTAL_CARTAO"), QStringLiteral("TC"), QStringLiteral("TM"), QStringLiteral("GARCOM")};
        for (const LinhaServico &l : linhas)
            t.linhas.push_back({loja, l.data, l.garcom, l.taxa, l.mesa, l.cartao, l.vendas, l.ticket, l.nomeGarcom});
        break;
    case FormaServico::PorGarcom:
        t.campos = {QStringLiteral("LOJ_CODIGO"), QStringLiteral("GAR_CODIGO"), QStringLiteral("GARCOM"), QStringLiteral("TOT_MESA"), QStringLiteral("TOT_CARTAO"),
                    QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("TC"), QStringLiteral("TM"), QStringLiteral("TAXA")};
        for (const LinhaServico &l : linhas)
            t.linhas.push_back({loja, l.garcom, l.nomeGarcom, l.mesa, l.cartao, l.total, l.vendas, l.ticket, l.taxa});
        break;
    case FormaServico::PorProduto:
        // Per product the figures are the items' own, without the charge's share.
        t.campos = {QStringLiteral("LOJ_CODIGO"), QStringLiteral("GAR_CODIGO"), QStringLiteral("GRP_CODIGO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("TAXA"),
                    QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("TC"), QStringLiteral("TM"), QStringLiteral("GARCOM"), QStringLiteral("PRODUTO"),
                    QStringLiteral("PRODNIVEL"), QStringLiteral("QTDE_PRODUTO"), QStringLiteral("GRUPO")};
        // The ticket is worked out again from table plus card, because the one in the line may
        // include the charge's share.
        for (const LinhaServico &l : linhas)
            t.linhas.push_back({loja, l.garcom, l.grupo, l.produto, l.taxa, l.mesa + l.cartao, l.vendas, Relatorios::TicketMedio(l.mesa + l.cartao, l.vendas),
                                l.nomeGarcom, l.descricao, l.descricaoNivel, l.qtde, l.descricaoGrupo});
        break;
    }
    return t;
}

// ---- Waiters' revenue ---------------------------------------------------------------------

namespace {

// Refers to the alias VI, so it fits only queries that join the items under that name.
const QString Receita = QStringLiteral("SUM(%1)").arg(ValorItemSql::Liquido(QStringLiteral("VI")));

// Returns the text from FROM to the end of the WHERE clause and sets the parameters, replacing
// those already in c. The caller must have put its SELECT in c.sql first, since that text is
// examined here.
QString FiltrosGarcom(const FiltroGarcom &f, Consulta &c)
{
    QString w = QStringLiteral(" FROM VENDA V INNER JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO AND VI.CAI_DATA = V.CAI_DATA "
                               "AND VI.VEN_CONTROLE = V.VEN_CONTROLE ");
    // The product table is joined only when the group filter or a selected column uses the alias
    // P. As an inner join, it leaves out items whose product has no row in CADPRODUTO.
    if (f.grupo >= 0 || c.sql.contains(QLatin1String("P.")))
        w += QStringLiteral(" INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO ");
    w += QStringLiteral(" WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND VI.GAR_CODIGO > 0 "
                        "AND V.CAI_DATA BETWEEN :I AND :F ");
    c.parametros = {{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    // No type at all means every sale mode, counter and delivery included; Ambos means only tables
    // and cards.
    if (f.tipo)
        w += SqlTipo(*f.tipo);
    if (f.garcom >= 0) {
        w += QStringLiteral(" AND VI.GAR_CODIGO = :G ");
        c.parametros.push_back({QStringLiteral("G"), f.garcom});
    }
    if (f.grupo >= 0) {
        w += QStringLiteral(" AND P.GRP_CODIGO = :GR ");
        c.parametros.push_back({QStringLiteral("GR"), f.grupo});
    }
    if (f.produto >= 0) {
        w += QStringLiteral(" AND VI.PRO_CODIGO = :P ");
        c.parametros.push_back({QStringLiteral("P"), f.produto});
    }
    return w;
}

} // namespace

Consulta FaturamentoGarcomDia(const FiltroGarcom &f)
{
    Consulta c;
    // The two-argument arg() replaces both markers in one pass, so the inserted SQL is not
    // searched for markers again.
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, V.CAI_DATA, VI.GAR_CODIGO, CAST(%1 AS NUMERIC(18,4)) AS TOTAL_PRODUTO, %2 AS GARCOM")
                .arg(Receita, QLatin1String(NomeGarcom));
    c.sql += FiltrosGarcom(f, c) + QStringLiteral(" GROUP BY V.LOJ_CODIGO, VI.GAR_CODIGO, V.CAI_DATA ORDER BY VI.GAR_CODIGO, V.CAI_DATA");
    return c;
}

// One row per waiter for the period, sorted by name and then code through the column positions 3
// and 2, unlike the daily form, which sorts by code.
Consulta FaturamentoGarcomResumo(const FiltroGarcom &f)
{
    Consulta c;
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, VI.GAR_CODIGO, %2 AS GARCOM, CAST(%1 AS NUMERIC(18,4)) AS TOTAL_PRODUTO")
                .arg(Receita, QLatin1String(NomeGarcom));
    c.sql += FiltrosGarcom(f, c) + QStringLiteral(" GROUP BY V.LOJ_CODIGO, VI.GAR_CODIGO ORDER BY 3, 2");
    return c;
}

Consulta FaturamentoGarcomProduto(const FiltroGarcom &f)
{
    Consulta c;
    // MAX only satisfies the GROUP BY: each group has a single product, so it returns that
    // product's description. The order below is by position: waiter name, product description,
    // product code, level description.
    c.sql = QStringLiteral("SELECT V.LOJ_CODIGO, VI.GAR_CODIGO, P.GRP_CODIGO, VI.PRO_CODIGO, CAST(%1 AS NUMERIC(18,4)) AS TOTAL_PRODUTO, "
                           "%2 AS GARCOM, MAX(P.PRO_DESCRICAO) AS PRODUTO, "
                           "(SELECT N.PNI_DESCRICAO FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = V.LOJ_CODIGO AND N.PRO_CODIGO = VI.PRO_CODIGO "
                           "AND N.PNI_NIVEL = VI.PNI_NIVEL) AS PRODNIVEL, SUM(VI.VIT_QTDE) AS QTDE_PRODUTO, "
                           "(SELECT G.GRP_DESCRICAO FROM CADGRUPOPRODUTO G WHERE G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO) AS GRUPO")
                .arg(Receita, QLatin1String(NomeGarcom));
    c.sql += FiltrosGarcom(f, c) +
             QStringLiteral(" GROUP BY V.LOJ_CODIGO, VI.GAR_CODIGO, P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL ORDER BY 6, 7, 4, 8");
    return c;
}

} // namespace Equipe
