// Product sections and the billing by period of the cash reports of one opening.
#include "cash/reports/Secoes.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ValorItemSql.h"

#include <map>

namespace RelatorioCaixa {

// ---- Product movement ----

void SecaoMovimentoProduto::coletar(Contexto &c)
{
    m_linhas.clear();
    if (!c.ImprimirMovProduto)
        return;
    // The descriptions come with the sums.
    Consulta q(QStringLiteral("SELECT P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, SUM(VI.VIT_QTDE) AS QTDE, "
                              "MIN(G.GRP_DESCRICAO) AS GRP_DESCRICAO, MIN(P.PRO_DESCRICAO) AS PRO_DESCRICAO, "
                              "MIN(PN.PNI_DESCRICAO) AS PNI_DESCRICAO, MIN(PN.PRO_CODIGO) AS PN_PRO_CODIGO "
                              "FROM VENDAITEM VI "
                              "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                              "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                              "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                              "LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = VI.LOJ_CODIGO AND PN.PRO_CODIGO = VI.PRO_CODIGO "
                              "AND PN.PNI_NIVEL = VI.PNI_NIVEL "
                              "LEFT JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
                              "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
                              "AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
                              "WHERE V.LOJ_CODIGO = :LOJ AND V.PDV_CODIGO = :PDV AND V.CAI_DATA = :DATA "
                              "AND V.CAI_ABERTURA = :ABE AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' "
                              "AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' "
                              "GROUP BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL "
                              "ORDER BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL"),
               c.filtro());
    const QString mascara = Untfuncoes::MascaraQTDE();
    for (q.primeiro(); !q.fim(); q.proximo()) {
        Linha l;
        l.grupo = int(q.inteiro("GRP_CODIGO"));
        // The paper reduction looks the product level up in the store's product list, so a level
        // missing from the catalogue reads empty; the fiscal one takes the product's and the
        // group's descriptions as the query gives them, with or without the level.
        const bool nivel = c.fiscal() || !q.texto("PN_PRO_CODIGO").isEmpty();
        l.grupoDescricao = nivel ? q.texto("GRP_DESCRICAO") : QString();
        // The paper reduction trims the level's description; the fiscal one keeps it as stored.
        l.descricao = nivel ? DescricaoProduto(q.texto("PRO_DESCRICAO"), q.texto("PNI_DESCRICAO"), !c.fiscal()) : QString();
        l.quantidade = q.valor("QTDE").format(mascara);
        m_linhas.push_back(l);
    }
}

void SecaoMovimentoProduto::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    const int w = c.LarguraRelatorio;
    c.titulo(QStringLiteral("MOVIMENTACAO DE PRODUTO"));
    int ultimo = 0;
    for (const Linha &l : m_linhas) {
        if (l.grupo != ultimo) {
            ultimo = l.grupo;
            c.regra();
            c.linha(l.grupoDescricao.left(w));
            c.regra();
        }
        c.linha(esquerda(l.descricao, w - 11) + sp + direita(l.quantidade, 10));
    }
    c.regra();
    c.pausarReducao(800);
}

// ---- Products of the sales paid with debit methods ----

void SecaoProdutoDebito::coletar(Contexto &c)
{
    m_linhas.clear();
    if (!c.ExibirValores || !c.ativo("CFG_FECCXIMPPRODFINDEBITO", "CFG_REDCXIMPPRODFINDEBITO", "CFG_CXDIARIMPPRODFINDEBITO"))
        return;
    Consulta q(QStringLiteral("SELECT VF.FIN_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, MIN(F.FIN_NOME) AS FIN_NOME, "
                              "MIN(P.PRO_DESCRICAO) AS PRO_DESCRICAO, MIN(PN.PNI_DESCRICAO) AS PNI_DESCRICAO, "
                              "SUM(VI.VIT_QTDE) AS QTDE, "
                              "SUM(") + ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(") AS SUBTOTAL "
                              "FROM VENDAITEM VI "
                              "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                              "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                              "INNER JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO AND VF.CAI_DATA = V.CAI_DATA "
                              "AND VF.VEN_CONTROLE = V.VEN_CONTROLE "
                              "INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                              "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                              "LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = VI.LOJ_CODIGO AND PN.PRO_CODIGO = VI.PRO_CODIGO "
                              "AND PN.PNI_NIVEL = VI.PNI_NIVEL "
                              "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
                              "AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
                              "WHERE ")
                   + c.escopo(QStringLiteral("V"), false)
                   + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' "
                                    "AND F.FIN_DEBITO = 'S' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' "
                                    "GROUP BY VF.FIN_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL "
                                    "ORDER BY VF.FIN_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL"),
               c.filtro());
    const QString mascara = Untfuncoes::MascaraQTDE();
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({int(q.inteiro("FIN_CODIGO")), q.texto("FIN_NOME"),
                            DescricaoProduto(q.texto("PRO_DESCRICAO"), q.texto("PNI_DESCRICAO")),
                            q.valor("QTDE").format(mascara), q.valor("SUBTOTAL")});
}

void SecaoProdutoDebito::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    const int w = c.LarguraRelatorio;
    const QString total = c.fiscal() ? QStringLiteral("TOT.") : QStringLiteral("TOTAL");
    auto linhaTotal = [&](Currency soma) {
        c.linha(esquerda(total, w - 22) + sp + QString(10, sp) + sp + Valor(soma));
    };
    c.titulo(QStringLiteral("MOVIMENTACAO DE PRODUTO DE DEBITO"));
    int ultimo = 0;
    Currency soma;
    for (const Linha &l : m_linhas) {
        if (l.finalizador != ultimo) {
            if (ultimo > 0) {
                c.regra();
                linhaTotal(soma);
            }
            soma = Currency();
            ultimo = l.finalizador;
            c.regra();
            c.linha(l.nome.left(w));
            c.regra();
            c.linha(esquerda(QStringLiteral("Produto"), w - 22) + sp + direita(QStringLiteral("Quantidade"), 10) + sp
                    + direita(c.fiscal() ? QStringLiteral("Subtot.") : QStringLiteral("Subtotal"), 10));
        }
        c.linha(esquerda(l.descricao, w - 22) + sp + direita(l.quantidade, 10) + sp + Valor(l.subtotal));
        soma += l.subtotal;
    }
    c.regra();
    linhaTotal(soma);
    c.regra();
    c.pausarReducao(200);
}

// ---- Billing by period ----

void SecaoFaturamentoPeriodo::coletar(Contexto &c)
{
    m_linhas.clear();
    // Compared as stored: only an upper-case "S" asks for half hours.
    // Only the closing report on paper may go by half hours.
    const bool meiaHora = c.fechamento() && MDSettings->LerConfiguracao(QStringLiteral("CFG_FECHIMPRFATUMEIAHORA")) == QLatin1String("S");
    // A day of every terminal counts its closed openings only, in the sales and in the receipts
    // alike: each row's average ticket divides its sales by its receipts, and receipts of an
    // opening still open, whose sales are left out, would lower it with sales it does not hold.
    const bool fechadas = c.PDV_CODIGO <= 0;
    // One query groups the opening's items by the period of their hour, and the receipts by
    // hour; the day's periods start at 07:00. The period is the item's hour (and half hour), not
    // a range of 'hh:nn:00' to 'hh:nn:59': item times carry milliseconds, and an item launched at
    // 12:59:59.5 would fall between two ranges and in no period, so the periods would not add up
    // to the sales of the report. Here every item counts in the period of its hour and minute.
    const QString periodo = meiaHora ? QStringLiteral("EXTRACT(HOUR FROM VI.VIT_HORA) * 2 + "
                                                      "CASE WHEN EXTRACT(MINUTE FROM VI.VIT_HORA) >= 30 THEN 1 ELSE 0 END")
                                     : QStringLiteral("EXTRACT(HOUR FROM VI.VIT_HORA)");
    Consulta fb((QStringLiteral("SELECT %1 AS PERIODO, "
                               "SUM(") + ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(") AS FB "
                               "FROM VENDA V INNER JOIN VENDAITEM VI ON VI.LOJ_CODIGO = V.LOJ_CODIGO "
                               "AND VI.CAI_DATA = V.CAI_DATA AND VI.VEN_CONTROLE = V.VEN_CONTROLE "
                               "INNER JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO "
                               "AND C.CAI_DATA = V.CAI_DATA AND C.CAI_ABERTURA = V.CAI_ABERTURA "
                               "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
                               "AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
                               "WHERE COALESCE(vn.VNE_TIPONF, 'V') = 'V' AND ")
                 + c.escopo(QStringLiteral("C"), false) + (c.diario() && fechadas ? QStringLiteral("AND C.CAI_SITUACAO = 'F' ") : QString())
                 + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND VI.VIT_HORA IS NOT NULL GROUP BY 1"))
                    .arg(periodo),
                c.filtro());
    QHash<int, Currency> porPeriodo;
    for (fb.primeiro(); !fb.fim(); fb.proximo())
        porPeriodo[int(fb.inteiro("PERIODO"))] = fb.valor("FB");
    Consulta tc(QStringLiteral("SELECT EXTRACT(HOUR FROM TCH.HORA) AS HORA, COUNT(TCH.VEN_CONTROLE) AS TC FROM VTCHORA TCH "
                               "LEFT JOIN VENDANFE vrn ON vrn.LOJ_CODIGO = TCH.LOJ_CODIGO AND vrn.CAI_DATA = TCH.CAI_DATA "
                               "AND vrn.VEN_CONTROLE = TCH.VEN_CONTROLE "
                               "WHERE COALESCE(vrn.VNE_TIPONF, 'V') = 'V' AND ")
                    + c.escopo(QStringLiteral("TCH"), c.diario() && fechadas) + QStringLiteral("AND TCH.HORA IS NOT NULL GROUP BY 1"),
                c.filtro());
    QHash<int, qint64> porHora;
    for (tc.primeiro(); !tc.fim(); tc.proximo())
        porHora[int(tc.inteiro("HORA"))] = tc.inteiro("TC");
    const int partes = meiaHora ? 2 : 1;
    for (int i = 0; i < 24 * partes; ++i) {
        const int hora = (7 + i / partes) % 24;
        const int minuto = meiaHora ? (i % 2) * 30 : 0;
        const int fim = meiaHora ? minuto + 29 : 59;
        const QString periodoTexto = QStringLiteral("%1:%2 - %1:%3")
                                         .arg(hora, 2, 10, QLatin1Char('0'))
                                         .arg(minuto, 2, 10, QLatin1Char('0'))
                                         .arg(fim, 2, 10, QLatin1Char('0'));
        m_linhas.push_back({periodoTexto, porPeriodo.value(hora * partes + i % partes), porHora.value(hora)});
    }
}

void SecaoFaturamentoPeriodo::escrever(Contexto &c)
{
    c.linha(QStringLiteral("Periodo         Vendas    TC       TM"));
    for (const Linha &l : m_linhas)
        c.linha(l.periodo + sp + Valor(l.fb, 8, QStringLiteral("#,##0.00")) + sp + direita(QString::number(l.tc), 5) + sp
                + Valor(l.tc > 0 ? l.fb / l.tc : Currency(), 8, QStringLiteral("#,##0.00")));
}

} // namespace RelatorioCaixa

namespace RelatorioCaixa {

namespace {

// The report's finished items that are not cancelled, with the NF-e condition, joined as Juncoes
// asks; on a day, of closed openings only when Fechadas. The net value of an item is its
// quantity times its price less its automatic discount.
QString itensRelatorio(const Contexto &c, const QString &juncoes, bool fechadas)
{
    return QStringLiteral(
               "FROM VENDAITEM VI "
               "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
               "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
               "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
               "AND vn.VEN_CONTROLE = V.VEN_CONTROLE ")
           + juncoes + QStringLiteral("WHERE ") + c.escopo(QStringLiteral("V"), fechadas)
           + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' ");
}

// The unit cost of each stock item that goes into products, for the month of the cash date: the
// average price of its receipts up to the date, else its initial count of the month, else its
// current value.
std::map<int, Currency> custoItens(const Contexto &c)
{
    const QDate inicio(c.CAI_DATA.year(), c.CAI_DATA.month(), 1);
    Consulta q(QStringLiteral(
                   "SELECT CIE.ITE_CODIGO, CAST(COALESCE(R.ITE_VALOR, 0) AS NUMERIC(18,4)) AS VALORATUAL, "
                   "CAST(COALESCE((SELECT SUM(CT.CTI_QTDE * CT.CTI_VALOR) FROM ESTCONTAGEMINICIAL CT "
                   "  WHERE CT.LOJ_CODIGO = CIE.LOJ_CODIGO AND CT.ITE_CODIGO = CIE.ITE_CODIGO "
                   "  AND CT.CTI_REFERENCIA BETWEEN :INI AND :FIMMES), 0) AS NUMERIC(18,4)) AS CIVALOR, "
                   "CAST(COALESCE((SELECT SUM(CT.CTI_QTDE) FROM ESTCONTAGEMINICIAL CT "
                   "  WHERE CT.LOJ_CODIGO = CIE.LOJ_CODIGO AND CT.ITE_CODIGO = CIE.ITE_CODIGO "
                   "  AND CT.CTI_REFERENCIA BETWEEN :INI AND :FIMMES), 0) AS NUMERIC(18,4)) AS CIQTDES, "
                   "CAST(COALESCE((SELECT SUM(ERI.RCI_QTDE * ERI.RCI_VALOR) / NULLIF(SUM(ERI.RCI_QTDE), 0) "
                   "  FROM ESTRECEBIMENTOITEM ERI WHERE ERI.LOJ_CODIGO = CIE.LOJ_CODIGO AND ERI.ITE_CODIGO = CIE.ITE_CODIGO "
                   "  AND ERI.REC_DATA BETWEEN :INI AND :DATA), 0) AS NUMERIC(18,4)) AS MEDIA "
                   "FROM CADITEMESTOQUE CIE "
                   "LEFT JOIN RCADITEMESTOQUE R ON R.LOJ_CODIGO = CIE.LOJ_CODIGO AND R.ITE_CODIGO = CIE.ITE_CODIGO "
                   "WHERE CIE.LOJ_CODIGO = :LOJ AND CIE.ITE_COMPOE = 'S' ORDER BY CIE.ITE_CODIGO"),
               {{QStringLiteral("LOJ"), c.LOJ_CODIGO},
                {QStringLiteral("INI"), inicio},
                {QStringLiteral("FIMMES"), inicio.addMonths(1).addDays(-1)},
                {QStringLiteral("DATA"), c.CAI_DATA}});
    std::map<int, Currency> custo;
    for (q.primeiro(); !q.fim(); q.proximo()) {
        const Currency media = q.valor("MEDIA"), civalor = q.valor("CIVALOR"), ciqtdes = q.valor("CIQTDES");
        Currency unitario = q.valor("VALORATUAL");
        if (media > Currency())
            unitario = media;
        else if (civalor > Currency() && ciqtdes > Currency())
            unitario = civalor / ciqtdes;
        custo[int(q.inteiro("ITE_CODIGO"))] = unitario;
    }
    return custo;
}

// The cost of one unit of each product level sold in the opening, from its technical sheet; an
// ingredient without a cost costs nothing.
std::map<std::pair<int, int>, Currency> custoProdutos(const Contexto &c)
{
    const std::map<int, Currency> itens = custoItens(c);
    Consulta q(QStringLiteral("SELECT F.PRO_CODIGO, F.PNI_NIVEL, F.ITE_CODIGO, F.FCT_QTDE FROM FICHATECNICA F "
                              "INNER JOIN (SELECT DISTINCT VI.PRO_CODIGO, VI.PNI_NIVEL FROM VENDAITEM VI "
                              "  INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                              "  AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                              "  WHERE ")
                   + c.escopo(QStringLiteral("V"), false)
                   + QStringLiteral(") S ON S.PRO_CODIGO = F.PRO_CODIGO AND S.PNI_NIVEL = F.PNI_NIVEL WHERE F.LOJ_CODIGO = :LOJ"),
               c.filtro());
    std::map<std::pair<int, int>, Currency> custo;
    for (q.primeiro(); !q.fim(); q.proximo()) {
        const auto it = itens.find(int(q.inteiro("ITE_CODIGO")));
        if (it != itens.end())
            custo[{int(q.inteiro("PRO_CODIGO")), int(q.inteiro("PNI_NIVEL"))}] += q.valor("FCT_QTDE") * it->second;
    }
    return custo;
}

// A share of the gross billing, "##0.00"; zero when the billing is not above zero.
QString percentual(Currency valor, Currency faturamento, int largura = 6)
{
    const Currency pct = Untfuncoes::Arredondar(faturamento, 2) > Currency() ? valor * 100 / faturamento : Currency();
    return Valor(pct, largura, QStringLiteral("##0.00"));
}

} // namespace

// ---- Product movement with values and cost (closing report) ----

void SecaoMovimentoProdutoCusto::coletar(Contexto &c)
{
    m_linhas.clear();
    m_custo = MDSettings->LerConfiguracao(QStringLiteral("CFG_EXIBIRCUSTOREL")) == QLatin1String("S"); // as stored
    if (!c.ImprimirMovProduto)
        return;
    // One row per product level and net unit price; names and groups from the store's product
    // list (a level missing from it reads empty; a product whose group is missing keeps its name).
    Consulta q(QStringLiteral("SELECT P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, "
                              "(VI.VIT_VLRUNIT - COALESCE(COALESCE(VI.VIT_VLRDESCTOAUTO,0) / NULLIF(VI.VIT_QTDE, 0), 0)) AS VIT_VLRUNIT, "
                              "SUM(VI.VIT_QTDE) AS QTDE, "
                              "SUM(") + ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(") AS VIT_SUBTOTAL, "
                              "MIN(PN.PRO_CODIGO) AS PN_PRO_CODIGO, MIN(G.GRP_CODIGO) AS G_GRP_CODIGO, "
                              "MIN(G.GRP_DESCRICAO) AS GRP_DESCRICAO, MIN(P.PRO_DESCRICAO) AS PRO_DESCRICAO, "
                              "MIN(PN.PNI_DESCRICAO) AS PNI_DESCRICAO ")
                   + itensRelatorio(c,
                                    QStringLiteral("LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = VI.LOJ_CODIGO "
                                                   "AND PN.PRO_CODIGO = VI.PRO_CODIGO AND PN.PNI_NIVEL = VI.PNI_NIVEL "
                                                   "LEFT JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO "
                                                   "AND G.GRP_CODIGO = P.GRP_CODIGO "),
                                    true)
                   + QStringLiteral("GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3"),
               c.filtro());
    const auto custos = custoProdutos(c);
    for (q.primeiro(); !q.fim(); q.proximo()) {
        Linha l;
        l.grupo = int(q.inteiro("GRP_CODIGO"));
        l.produto = int(q.inteiro("PRO_CODIGO"));
        // A product of no group (the fee products: the service charge, the delivery fee) is still
        // named: only its group line is empty, or the printer's filler on the fiscal daily report.
        // Leaving its name out too would print a line of a code and an amount that nobody can read.
        const bool naLista = !q.texto("PN_PRO_CODIGO").isEmpty();
        l.grupoDescricao = naLista && !q.texto("G_GRP_CODIGO").isEmpty() ? q.texto("GRP_DESCRICAO") : QString();
        l.descricao = naLista ? DescricaoProduto(q.texto("PRO_DESCRICAO"), q.texto("PNI_DESCRICAO")) : QString();
        l.quantidade = q.valor("QTDE");
        l.subtotal = q.valor("VIT_SUBTOTAL");
        const auto custo = custos.find({l.produto, int(q.inteiro("PNI_NIVEL"))});
        l.custo = custo == custos.end() ? Currency() : custo->second * l.quantidade;
        m_linhas.push_back(l);
    }
}

void SecaoMovimentoProdutoCusto::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    if (c.fiscal()) {
        escreverFiscal(c);
        return;
    }
    const int lc = c.LarguraComprimida;
    const Currency faturamento = c.abertura.faturamentoBruto();
    const QString mascara = Untfuncoes::MascaraQTDE();
    const QString dinheiro = QStringLiteral("###0.00");
    c.linha(Untfuncoes::PadC(QStringLiteral("MOVIMENTACAO DE PRODUTO"), c.LarguraRelatorio) + c.Impressora.AComprimido);
    // The daily report heads its code column "Cód.", the closing report "Cod.".
    const QString codigo = c.diario() ? QStringLiteral(" Cód. Produto") : QStringLiteral(" Cod. Produto");
    if (m_custo)
        c.linha(codigo + QStringLiteral("        Qtde  Subtot  %/Tot   Custo  %/Tot"));
    else
        c.linha(esquerda(codigo, lc - 20) + QStringLiteral(" Qtde  Subtot  %/Tot"));
    const QString tracos(lc, QLatin1Char('-'));
    int grupo = 0;
    Currency qtde, subtotal, custo;
    auto total = [&]() {
        QString t = QStringLiteral("TOTAL") + sp + QString(7, sp) + sp + direita(qtde.format(mascara), m_custo ? 10 : lc - 29) + sp
            + Valor(subtotal, 7, dinheiro) + sp + percentual(subtotal, faturamento);
        if (m_custo)
            t += sp + Valor(custo, 7, dinheiro) + sp + percentual(custo, faturamento);
        c.linha(t);
    };
    for (const Linha &l : m_linhas) {
        if (l.grupo != grupo) {
            if (grupo > 0) {
                c.linha(tracos);
                total();
            }
            grupo = l.grupo;
            qtde = subtotal = custo = Currency();
            c.linha(tracos);
            c.linha(l.grupoDescricao.left(lc));
            c.linha(tracos);
        }
        qtde += l.quantidade;
        subtotal += l.subtotal;
        custo += l.custo;
        QString t = direita(QString::number(l.produto), 5) + sp + esquerda(l.descricao, m_custo ? 10 : lc - 29) + sp
            + direita(l.quantidade.format(mascara), 7) + sp + Valor(l.subtotal, 7, dinheiro) + sp + percentual(l.subtotal, faturamento);
        if (m_custo)
            t += sp + Valor(l.custo, 7, dinheiro) + sp + percentual(l.custo, faturamento);
        c.linha(t);
    }
    c.linha(tracos);
    total();
    c.linha(tracos + c.Impressora.DComprimido);
}

// The management-report form: no print sequences, no shares of the billing, 43 columns.
void SecaoMovimentoProdutoCusto::escreverFiscal(Contexto &c)
{
    const QString mascara = Untfuncoes::MascaraQTDE();
    const QString dinheiro = QStringLiteral("##,##0.00");
    c.titulo(QStringLiteral("MOVIMENTACAO DE PRODUTO"));
    c.linha(m_custo ? QStringLiteral(" Cod. Produto       Qtde  Subtot.    Custo")
                    : QStringLiteral(" Cod. Produto                Qtde  Subtot."));
    // The closing report widens the description to the full width when it shows no cost, lists
    // the products without a group (code 0) first without a heading, and labels its last total
    // "TOT. " from the left.
    const bool fechamento = c.fechamentoFiscal();
    int grupo = fechamento ? 0 : -1;
    Currency qtde, subtotal, custo;
    auto total = [&](bool ultimo) {
        QString t;
        if (!m_custo && fechamento) {
            t = direita(QStringLiteral("TOT."), 5) + sp + QString(24, sp) + sp + direita(qtde.format(mascara), 8) + sp
                + Valor(subtotal, 8, dinheiro);
        } else {
            t = (fechamento && ultimo ? QStringLiteral("TOT. ") : direita(QStringLiteral("TOT."), 5)) + sp + QString(7, sp) + sp
                + direita(qtde.format(mascara), m_custo ? 10 : 19) + sp + Valor(subtotal, 8, dinheiro) + sp;
            if (m_custo)
                t += Valor(custo, 8, dinheiro) + sp;
        }
        c.linha(t);
    };
    for (const Linha &l : m_linhas) {
        if (l.grupo != grupo) {
            if (grupo > 0) {
                c.regra();
                total(false);
            }
            grupo = l.grupo;
            qtde = subtotal = custo = Currency();
            c.regra();
            // A group missing from the product list (a product level missing from it, a product of
            // no group) shows the printer's filler on the daily report, an empty line on the closing.
            const bool falta = l.grupoDescricao.isEmpty();
            c.linha(falta && !fechamento ? QStringLiteral("\u00FE") : l.grupoDescricao.left(c.LarguraRelatorio));
            c.regra();
        }
        const Currency custoLinha = Untfuncoes::Arredondar(l.custo, 2);
        qtde += l.quantidade;
        subtotal += l.subtotal;
        custo += custoLinha;
        QString t = direita(QString::number(l.produto), 5) + sp
                    + esquerda(l.descricao, m_custo ? 10 : fechamento ? 25 : 19) + sp + direita(l.quantidade.format(mascara), 7)
                    + sp + Valor(l.subtotal, 8, dinheiro);
        if (m_custo)
            t += sp + Valor(custoLinha, 8, dinheiro);
        // The daily report ends its product line with a blank; the closing does not (42
        // characters with the cost, 48 without).
        if (!fechamento)
            t += sp;
        c.linha(t);
    }
    c.regra();
    total(true);
    c.regra();
}

// ---- Group summary (closing report) ----

void SecaoResumoGrupo::coletar(Contexto &c)
{
    m_linhas.clear();
    if (!c.ativo(c.diario() ? QStringLiteral("CFG_CXDIARIMPRRESUMOMOVGRUPO") : QStringLiteral("CFG_FECCXIMPRRESUMOMOVGRUPO")))
        return;
    Consulta q(QStringLiteral("SELECT VI.LOJ_CODIGO, P.GRP_CODIGO, MIN(G.GRP_DESCRICAO) AS GRP_DESCRICAO, SUM(VI.VIT_QTDE) AS QTDE, "
                              "SUM(") + ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(") AS SUBTOTAL ")
                   + itensRelatorio(c,
                                    QStringLiteral("INNER JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO "
                                                   "AND G.GRP_CODIGO = P.GRP_CODIGO AND G.GRP_RESUMOMOV = 'S' "),
                                    false)
                   + QStringLiteral("GROUP BY VI.LOJ_CODIGO, P.GRP_CODIGO ORDER BY 3"),
               c.filtro());
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.texto("GRP_DESCRICAO"), q.valor("QTDE"), q.valor("SUBTOTAL")});
}

void SecaoResumoGrupo::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    const int w = c.LarguraRelatorio;
    const QString mascara = Untfuncoes::MascaraQTDE();
    c.titulo(QStringLiteral("RESUMO MOVIMENTACAO POR GRUPO"));
    c.regra();
    c.linha(esquerda(QStringLiteral("Grupo de Produto"), w - 29) + sp + direita(QStringLiteral("Quantidade"), 10) + sp
            + direita(c.fiscal() ? QStringLiteral("Subtot.") : QStringLiteral("Subtotal"), 10) + sp + direita(QStringLiteral("TM"), 6));
    for (const Linha &l : m_linhas) {
        const Currency tm = Untfuncoes::Arredondar(l.quantidade, 2) > Currency() ? l.subtotal / l.quantidade : Currency();
        c.linha(esquerda(l.descricao, w - 29) + sp + direita(l.quantidade.format(mascara), 10) + sp + Valor(l.subtotal) + sp
                + Valor(tm, 6, QStringLiteral("##0.00")));
    }
    c.regra();
}

} // namespace RelatorioCaixa
