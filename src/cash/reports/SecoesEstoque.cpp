// Stock sections of the cash reports of one opening: the losses and the stock received on the
// cash date (the whole store, every terminal) and the stock flash.
#include "cash/reports/Secoes.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"

#include <algorithm>
#include <map>

namespace RelatorioCaixa {

namespace {
// Writes a stock quantity or value with four decimals. The mask follows the width: 10 columns take
// a ten-character mask, which holds up to 99999.9999, while anything wider takes the mask with one
// more integer digit, up to 999999.9999.
QString quantidadeEstoque(Currency q, int largura)
{
    return Valor(q, largura, largura > 10 ? QStringLiteral("#####0.0000") : QStringLiteral("####0.0000"));
}

// Binds only the store and the date, so a query that uses it cannot tell terminals or openings
// apart. The two names must match the :LOJ and :DATA placeholders in the SQL.
SqlParams lojaData(const Contexto &c)
{
    return {{QStringLiteral("LOJ"), c.LOJ_CODIGO}, {QStringLiteral("DATA"), c.CAI_DATA}};
}
} // namespace

// ---- Losses ----

void SecaoPerdaEstoque::coletar(Contexto &c)
{
    // The lists are emptied before the setting is checked, so a section that is switched off holds
    // no rows from an earlier collection and escrever prints nothing.
    m_produtos.clear();
    m_itens.clear();
    if (!c.ativo("CFG_FECCXIMPRPERDAESTOQUE", "CFG_REDCXIMPRPERDAESTOQUE", "CFG_CXDIARIMPRPERDAESTOQUE"))
        return;
    // Names and units come from subselects rather than joins, so a loss whose product is gone from
    // the catalogue still counts, only without its name. ORDER BY 4, 5 points at PRO_DESCRICAO and
    // PNI_DESCRICAO by position, so a column added before them changes the sort. Each loss is
    // valued at its own price: 2 at 3.00 and 1 at 4.00 give a quantity of 3 and a subtotal of
    // 10.00.
    Consulta p(QStringLiteral(
                   "SELECT EP.LOJ_CODIGO, EP.PRO_CODIGO, EP.PNI_NIVEL, "
                   "(SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = EP.LOJ_CODIGO AND P.PRO_CODIGO = EP.PRO_CODIGO) "
                   "AS PRO_DESCRICAO, "
                   "(SELECT PN.PNI_DESCRICAO FROM CADPRODUTONIVEL PN WHERE PN.LOJ_CODIGO = EP.LOJ_CODIGO "
                   "AND PN.PRO_CODIGO = EP.PRO_CODIGO AND PN.PNI_NIVEL = EP.PNI_NIVEL) AS PNI_DESCRICAO, "
                   "(SELECT P.PRO_UNIDADE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = EP.LOJ_CODIGO AND P.PRO_CODIGO = EP.PRO_CODIGO) "
                   "AS PRO_UNIDADE, "
                   "SUM(EP.PDP_QTDE) AS QTDE, CAST(SUM(EP.PDP_QTDE * EP.PDP_VLRUNIT) AS NUMERIC(18,4)) AS SUBTOTAL "
                   "FROM ESTPERDAPROD EP WHERE EP.LOJ_CODIGO = :LOJ AND EP.PDP_DATA = :DATA "
                   "GROUP BY EP.LOJ_CODIGO, EP.PRO_CODIGO, EP.PNI_NIVEL ORDER BY 4, 5"),
               lojaData(c));
    for (p.primeiro(); !p.fim(); p.proximo())
        m_produtos.push_back({DescricaoProduto(p.texto("PRO_DESCRICAO"), p.texto("PNI_DESCRICAO")), p.texto("PRO_UNIDADE"),
                              p.valor("QTDE"), p.valor("SUBTOTAL")});
    // Stock items have no level, so the rows group by item alone, and ORDER BY 3 is the position
    // of ITE_DESCRICAO.
    Consulta i(QStringLiteral(
                   "SELECT EPI.LOJ_CODIGO, EPI.ITE_CODIGO, "
                   "(SELECT I.ITE_DESCRICAO FROM CADITEMESTOQUE I WHERE I.LOJ_CODIGO = EPI.LOJ_CODIGO AND I.ITE_CODIGO = EPI.ITE_CODIGO) "
                   "AS ITE_DESCRICAO, "
                   "(SELECT I.ITE_UNIDADE FROM CADITEMESTOQUE I WHERE I.LOJ_CODIGO = EPI.LOJ_CODIGO AND I.ITE_CODIGO = EPI.ITE_CODIGO) "
                   "AS ITE_UNIDADE, "
                   "SUM(EPI.PDI_QTDE) AS QTDE, CAST(SUM(EPI.PDI_QTDE * EPI.PDI_VLRUNIT) AS NUMERIC(18,4)) AS SUBTOTAL "
                   "FROM ESTPERDAITEM EPI WHERE EPI.LOJ_CODIGO = :LOJ AND EPI.PDI_DATA = :DATA "
                   "GROUP BY EPI.LOJ_CODIGO, EPI.ITE_CODIGO ORDER BY 3"),
               lojaData(c));
    for (i.primeiro(); !i.fim(); i.proximo())
        m_itens.push_back({i.texto("ITE_DESCRICAO"), i.texto("ITE_UNIDADE"), i.valor("QTDE"), i.valor("SUBTOTAL")});
}

// Prints what coletar left in the two lists, so it has to run after it.
void SecaoPerdaEstoque::escrever(Contexto &c)
{
    const int w = c.LarguraRelatorio;
    const QString subtotal = c.fiscal() ? QStringLiteral("Subtot.") : QStringLiteral("Subtotal");
    const QString total = c.fiscal() ? QStringLiteral("TOT.") : QStringLiteral("TOTAL");
    const QString mascara = Untfuncoes::MascaraQTDE();
    // Both tables share this layout. An empty list returns before the title, so it leaves neither
    // a heading nor a pause on the paper.
    auto secao = [&](const QString &titulo, const QString &coluna, const std::vector<Linha> &linhas, bool estoque, int pausa) {
        if (linhas.empty())
            return;
        c.titulo(titulo);
        c.regra();
        // The columns fill the line exactly: w - 26 for the description, then 3, 10 and 10, with
        // three separators. A change to one width has to be made in the heading, the rows and the
        // total alike.
        c.linha(esquerda(coluna, w - 26) + sp + direita(QStringLiteral("Un."), 3) + sp + direita(QStringLiteral("Quantidade"), 10)
                + sp + direita(subtotal, 10));
        Currency soma;
        for (const Linha &l : linhas) {
            // Stock items show four decimals; sale products the store's quantity mask.
            const QString qtde = estoque ? quantidadeEstoque(l.quantidade, 10) : direita(l.quantidade.format(mascara), 10);
            // The four decimals apply to the lines of stock items only; the total below uses the
            // default format of Valor for both tables.
            const QString valor = estoque ? quantidadeEstoque(l.subtotal, 10) : Valor(l.subtotal);
            c.linha(esquerda(l.descricao, w - 26) + sp + esquerda(l.unidade, 3) + sp + qtde + sp + valor);
            soma += l.subtotal;
        }
        c.regra();
        // The unit and quantity columns stay blank because the lines may be in different units;
        // the blanks keep the total under the subtotals.
        c.linha(esquerda(total, w - 26) + sp + QString(3, sp) + sp + QString(10, sp) + sp + Valor(soma));
        c.regra();
        c.pausarReducao(pausa);
    };
    secao(QStringLiteral("PERDA DE PRODUTO DE VENDA"), QStringLiteral("Produto"), m_produtos, false, 600);
    secao(QStringLiteral("PERDA DE ITEM DE ESTOQUE"), QStringLiteral("Item de Estoque"), m_itens, true, 200);
}

// ---- Stock received ----

void SecaoEntradaEstoque::coletar(Contexto &c)
{
    m_linhas.clear();
    if (!c.ativo("CFG_FECCXIMPRENTRADAESTOQUE", "CFG_REDCXIMPRENTRADAESTOQUE", "CFG_CXDIARIMPRENTRADAESTOQUE"))
        return;
    // Only quantities are summed here, with no value, so several receipts of an item on the date
    // become one line. ORDER BY 3 is the position of ITE_DESCRICAO.
    Consulta q(QStringLiteral(
                   "SELECT ERI.LOJ_CODIGO, ERI.ITE_CODIGO, "
                   "(SELECT I.ITE_DESCRICAO FROM CADITEMESTOQUE I WHERE I.LOJ_CODIGO = ERI.LOJ_CODIGO AND I.ITE_CODIGO = ERI.ITE_CODIGO) "
                   "AS ITE_DESCRICAO, "
                   "(SELECT I.ITE_UNIDADE FROM CADITEMESTOQUE I WHERE I.LOJ_CODIGO = ERI.LOJ_CODIGO AND I.ITE_CODIGO = ERI.ITE_CODIGO) "
                   "AS ITE_UNIDADE, SUM(ERI.RCI_QTDE) AS QTDE "
                   "FROM ESTRECEBIMENTOITEM ERI WHERE ERI.LOJ_CODIGO = :LOJ AND ERI.REC_DATA = :DATA "
                   "GROUP BY ERI.LOJ_CODIGO, ERI.ITE_CODIGO ORDER BY 3"),
               lojaData(c));
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.texto("ITE_DESCRICAO"), q.texto("ITE_UNIDADE"), q.valor("QTDE")});
}

void SecaoEntradaEstoque::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    const int w = c.LarguraRelatorio;
    c.titulo(QStringLiteral("ENTRADA DE ESTOQUE (RECEBIMENTO)"));
    c.regra();
    // Without a subtotal column the description gets w - 15: the rest is 3 for the unit, 10 for
    // the quantity and two separators.
    c.linha(esquerda(QStringLiteral("Item de Estoque"), w - 15) + sp + direita(QStringLiteral("Un."), 3) + sp
            + direita(QStringLiteral("Quantidade"), 10));
    for (const Linha &l : m_linhas)
        c.linha(esquerda(l.descricao, w - 15) + sp + esquerda(l.unidade, 3) + sp + quantidadeEstoque(l.quantidade, 10));
    c.regra();
    c.pausarReducao(200);
}

// ---- Stock flash ----

std::vector<SecaoFlashEstoque::Item> SecaoFlashEstoque::calcular(int LOJ_CODIGO, const QDate &CAI_DATA)
{
    // These parameters serve the consumption query; the position query has no :DATA and binds the
    // store alone.
    const SqlParams p{{QStringLiteral("LOJ"), LOJ_CODIGO}, {QStringLiteral("DATA"), CAI_DATA}};
    // Keyed by item code so that the consumption can be matched to the position of the same item.
    std::map<int, Item> itens;
    // The followed items with every stock position row summed, whatever its date.
    Consulta posicao(QStringLiteral("SELECT I.ITE_CODIGO, I.ITE_DESCRICAO, I.ITE_UNIDADE, SUM(E.POS_QTDE) AS QTDE "
                                    "FROM CADITEMESTOQUE I "
                                    "LEFT JOIN ESTPOSICAO E ON E.LOJ_CODIGO = I.LOJ_CODIGO AND E.ITE_CODIGO = I.ITE_CODIGO "
                                    "INNER JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.ITE_CODIGO = I.ITE_CODIGO "
                                    "WHERE I.LOJ_CODIGO = :LOJ AND R.ITE_FLASHESTOQUE = 'S' "
                                    "GROUP BY I.ITE_CODIGO, I.ITE_DESCRICAO, I.ITE_UNIDADE"),
                     {{QStringLiteral("LOJ"), LOJ_CODIGO}});
    // The left join to the positions keeps a followed item that has no position row, so it is
    // still listed.
    for (posicao.primeiro(); !posicao.fim(); posicao.proximo()) {
        const int codigo = int(posicao.inteiro("ITE_CODIGO"));
        itens[codigo] = {codigo, posicao.texto("ITE_DESCRICAO"), posicao.texto("ITE_UNIDADE"), posicao.valor("QTDE")};
    }
    // What the sales of the day in openings not closed yet consumed of each followed item, through
    // the technical sheets of the product levels sold (their stock write-off comes at closing).
    Consulta consumo(QStringLiteral(
                         "SELECT F.ITE_CODIGO, MIN(I.ITE_DESCRICAO) AS ITE_DESCRICAO, MIN(I.ITE_UNIDADE) AS ITE_UNIDADE, "
                         "CAST(SUM(VI.VIT_QTDE * F.FCT_QTDE) AS NUMERIC(18,4)) AS CONSUMO "
                         "FROM VENDAITEM VI "
                         "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                         "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                         "INNER JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO "
                         "AND C.CAI_DATA = V.CAI_DATA AND C.CAI_ABERTURA = V.CAI_ABERTURA "
                         "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
                         "AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
                         "INNER JOIN FICHATECNICA F ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.PRO_CODIGO = VI.PRO_CODIGO "
                         "AND F.PNI_NIVEL = VI.PNI_NIVEL "
                         "INNER JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = F.LOJ_CODIGO AND R.ITE_CODIGO = F.ITE_CODIGO "
                         "LEFT JOIN CADITEMESTOQUE I ON I.LOJ_CODIGO = F.LOJ_CODIGO AND I.ITE_CODIGO = F.ITE_CODIGO "
                         "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_SITUACAO <> 'C' "
                         "AND VI.VIT_CANCELADO = 'N' AND C.CAI_SITUACAO <> 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' "
                         "AND R.ITE_FLASHESTOQUE = 'S' GROUP BY F.ITE_CODIGO"),
                     p);
    // A sale without an NF-e row counts as type 'V' through the COALESCE. A product level without
    // a technical sheet drops out at the inner join and consumes nothing.
    for (consumo.primeiro(); !consumo.fim(); consumo.proximo()) {
        const int codigo = int(consumo.inteiro("ITE_CODIGO"));
        auto it = itens.find(codigo);
        // The position query starts from CADITEMESTOQUE, while the consumption query only left
        // joins it, so an item can appear here first. It starts from zero and ends negative: a
        // consumption of 0.6 shows as -0.6.
        if (it == itens.end())
            it = itens.emplace(codigo, Item{codigo, consumo.texto("ITE_DESCRICAO"), consumo.texto("ITE_UNIDADE"), {}}).first;
        // With 10 in stock, 3 units sold and 0.2 of the item in each, the consumption is 0.6 and
        // the flash shows 9.4.
        it->second.quantidade -= consumo.valor("CONSUMO");
    }
    std::vector<Item> lista;
    lista.reserve(itens.size());
    // The items are moved out, so the map must not be read after this loop.
    for (auto &[codigo, item] : itens)
        lista.push_back(std::move(item));
    // The map hands the items over in code order, and the stable sort keeps that order between
    // equal descriptions. QString compares character codes, not the rules of a language, so "Z"
    // comes before "a".
    std::stable_sort(lista.begin(), lista.end(), [](const Item &a, const Item &b) { return a.descricao < b.descricao; });
    return lista;
}

void SecaoFlashEstoque::coletar(Contexto &c)
{
    m_itens.clear();
    // Two conditions must hold: the flag of this report run and the stored setting.
    if (!c.ImprimirFlashEstoque || !c.ativo("CFG_FECCXIMPRFLASHESTOQUE", "CFG_REDCXIMPRFLASHESTOQUE"))
        return;
    // Neither terminal nor opening is passed, so the flash covers the whole store even in the
    // report of one opening.
    m_itens = calcular(c.LOJ_CODIGO, c.CAI_DATA);
}

void SecaoFlashEstoque::escrever(Contexto &c)
{
    if (m_itens.empty())
        return;
    c.titulo(QStringLiteral("FLASH DE ESTOQUE"));
    c.regra();
    // This heading is fixed text of 40 columns and does not follow LarguraRelatorio. The rows
    // match it with 24, 3 and 11 columns and two separators; the 11 also selects the longer
    // quantity mask.
    c.linha(QStringLiteral("Descricao                Un.  Quantidade"));
    for (const Item &i : m_itens)
        c.linha(esquerda(i.descricao, 24) + sp + esquerda(i.unidade, 3) + sp + quantidadeEstoque(i.quantidade, 11));
    c.regra();
    c.pausarReducao(200);
}

} // namespace RelatorioCaixa
