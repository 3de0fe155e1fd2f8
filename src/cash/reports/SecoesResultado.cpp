// The money core of the cash reports of one opening: the operating result, the reductions'
// system count and indicators, the closing report's cash count and statistics.
#include "cash/reports/Secoes.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDConfigFiscal.h"

namespace RelatorioCaixa {

namespace {

// Makes a debit label as wide as the fixed ones: the name is cut or dot-filled to 13 characters,
// so with the four of "(-) " and the ": " it takes 19, like "Faturamento Bruto: ". DINHEIRO
// becomes "(-) DINHEIRO.....: ".
QString rotuloFinalizador(const QString &prefixo, const QString &nome)
{
    return prefixo + nome.left(13).leftJustified(13, QLatin1Char('.')) + QStringLiteral(": ");
}

// A count of zero or less gives zero instead of a division, so callers can pass the counts of an
// opening without movement: 1000 over 40 gives 25, 1000 over 0 gives 0.
Currency media(Currency total, qint64 quantidade)
{
    return quantidade > 0 ? total / quantidade : Currency();
}

} // namespace

// ---- Operating result ----

bool SecaoResultadoOperacional::debitoConta(const Contexto &c, const TotalFinalizador &d)
{
    // The reductions on paper and the closing report take only methods that brought money in;
    // the fiscal reduction takes every debit method.
    return c.fiscal() || d.TOTAL > Currency();
}

// Adds fees, supplies, donations and customer payments to the gross sales and takes off customer
// sales, withdrawals, discount, difference and debit methods. Gross 1000, supplies 100,
// withdrawals 300, discount 50 and one debit of 200 give 550. c.debitos has to be filled before
// the call, or the debits are missing from the result.
Currency SecaoResultadoOperacional::resultado(const Contexto &c)
{
    const DadosAbertura &a = c.abertura;
    const MovimentoAbertura &m = c.movimento;
    Currency r = a.faturamentoBruto() + m.TXENTREGA + m.TXSERVICO + m.VLRTXSERV + m.COUVERT + m.TOTCOUVERT
                 + m.ESTACIONAMENTO + m.TOTESTACIONA + m.GORJETA + m.cvaleEmitido() + m.PORTARIA + m.TOTMESA
                 + m.CONSUMACAOREAL + a.TOTSUPRIMENTO + a.TOTDOACAO + m.PAGTOCLIENTE - a.FB_CLIENTE - a.TOTSANGRIA
                 - m.DESCONTO - m.DIFERENCA;
    // escrever() filters its debit lines with the same debitoConta(), so the printed lines and the
    // total agree. A change to that rule reaches both.
    for (const TotalFinalizador &d : c.debitos)
        if (debitoConta(c, d))
            r -= d.TOTAL;
    return r;
}

void SecaoResultadoOperacional::coletar(Contexto &c)
{
    LerDebitos(c);
}

void SecaoResultadoOperacional::escrever(Contexto &c)
{
    if (!c.ExibirValores)
        return;
    const DadosAbertura &a = c.abertura;
    const MovimentoAbertura &m = c.movimento;
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    if (c.fechamento())
        c.regra(QLatin1Char('='));
    if (c.fechamento() || c.fechamentoFiscal() || c.diario())
        c.titulo(QStringLiteral("*** RESULTADO OPERACIONAL ***"));

    // Gross sales by sale type.
    c.valorZero(QStringLiteral("Venda Balcao.....: "), a.FB_BALCAO);
    c.valorZero(QStringLiteral("Venda Delivery...: "), a.FB_DELIVERY);
    c.valorZero(QStringLiteral("Venda Mesa.......: "), a.FB_MESA);
    c.valorZero(QStringLiteral("Venda Cartao.....: "), a.FB_CARTAO);
    // The flag hides only the two customer lines, here and further down; resultado() does not look
    // at it and still counts PAGTOCLIENTE and FB_CLIENTE.
    if (!homologacao)
        c.valorZero(QStringLiteral("Venda Cliente....: "), a.FB_CLIENTE);
    c.valorZero(QStringLiteral("NF. Manual.......: "), a.FB_MANUAL);
    c.valorZero(c.fechamento() || c.fechamentoFiscal() ? QStringLiteral("NF-e ............: ") : QStringLiteral("NF-e.............: "),
                a.FB_NFE);
    // Each amount is tested by itself and not their sum, so sales of 50 and -50 that cancel out
    // still get the underline.
    const bool algum = !(a.FB_BALCAO.isZero() && a.FB_DELIVERY.isZero() && a.FB_MESA.isZero() && a.FB_CARTAO.isZero()
                         && a.FB_CLIENTE.isZero() && a.FB_MANUAL.isZero() && a.FB_NFE.isZero());
    if (c.ExibirValoresZerados || algum)
        c.sublinhado();
    c.valor(QStringLiteral("Faturamento Bruto: "), a.faturamentoBruto());
    if (c.tipo == Tipo::Reducao)
        c.linha(QString());

    c.valorZero(QStringLiteral("(+) Tx. Entrega..: "), m.TXENTREGA);
    c.valorZero(QStringLiteral("(+) Tx. Serv Mesa: "), m.TXSERVICO);
    c.valorZero(QStringLiteral("(+) Tx. Serv Cart: "), m.VLRTXSERV);
    c.valorZero(QStringLiteral("(+) Couvert Mesa : "), m.COUVERT);
    c.valorZero(QStringLiteral("(+) Couvert Cart.: "), m.TOTCOUVERT);
    c.valorZero(QStringLiteral("(+) Estacionamen.: "), m.ESTACIONAMENTO + m.TOTESTACIONA);
    c.valorZero(QStringLiteral("(+) Gorjeta......: "), m.GORJETA);
    c.valorZero(QStringLiteral("(+) Emissao CVale: "), m.cvaleEmitido());
    // This line and the next two are printed only above zero, whatever ExibirValoresZerados says.
    if (m.PORTARIA > Currency())
        c.valor(QStringLiteral("(+) Portaria.....: "), m.PORTARIA);
    if (m.TOTMESA > Currency())
        c.valor(QStringLiteral("(+) Vlr. Mesa....: "), m.TOTMESA);
    if (m.CONSUMACAOREAL > Currency())
        c.valor(QStringLiteral("(+) Consumacao...: "), m.CONSUMACAOREAL);
    c.valorZero(QStringLiteral("(+) Suprimento...: "), a.TOTSUPRIMENTO);
    c.valorZero(QStringLiteral("(+) Doacao.......: "), a.TOTDOACAO);
    if (!homologacao) {
        c.valorZero(QStringLiteral("(+) Pagto Cliente: "), m.PAGTOCLIENTE);
        c.valorZero(QStringLiteral("(-) Venda Cliente: "), a.FB_CLIENTE);
    }
    c.valorZero(QStringLiteral("(-) Sangria......: "), a.TOTSANGRIA);
    c.valorZero(QStringLiteral("(-) Desconto.....: "), m.DESCONTO);
    c.valorZero(QStringLiteral("(-) Diferenca....: "), m.DIFERENCA);
    for (const TotalFinalizador &d : c.debitos)
        if (debitoConta(c, d))
            c.linha(rotuloFinalizador(QStringLiteral("(-) "), d.FIN_NOME) + Valor(d.TOTAL));
    c.sublinhado();
    c.valor(QStringLiteral("RES. OPERACIONAL.: "), resultado(c));
    c.pausarReducao(600);
    if (c.diario() || c.fechamentoFiscal())
        c.regra(QLatin1Char('='));
}

// ---- System count of the reductions ----

void SecaoContagemSistema::coletar(Contexto &c)
{
    // With values hidden the query is not run; escrever() makes the same test and does not read
    // the list either.
    if (!c.ExibirValores)
        return;
    // The fiscal reduction leaves the credits paid before closing out of the count.
    m_finalizadores = LerFinalizadores(c, QStringLiteral("F.FIN_ATIVO = 'S' AND F.FIN_DEBITO <> 'S'"), false, !c.fiscal(),
                                       QStringLiteral("F.FIN_CODIGO"));
}

void SecaoContagemSistema::escrever(Contexto &c)
{
    if (!c.ExibirValores)
        return;
    c.linha(QStringLiteral("Contagem do Sistema"), 2);
    Currency total;
    for (const TotalFinalizador &f : m_finalizadores) {
        Currency v = f.TOTAL;
        // Only the method with code 1 is adjusted: the change given out is taken off and the
        // supplies are added. A system total of 500 with 40 of change and 100 of supplies prints
        // as 560, and that adjusted value enters the total. If the list has no code 1, neither
        // amount is counted.
        if (f.FIN_CODIGO == 1)
            v = v - c.movimento.troco() + c.abertura.TOTSUPRIMENTO;
        c.linha(QLatin1Char(' ') + Untfuncoes::AcertaTexto(f.FIN_NOME, QLatin1Char('E'), 17) + QLatin1Char(' ') + Valor(v));
        total += v;
    }
    c.sublinhado();
    c.valor(c.fiscal() ? QStringLiteral("TOT.  FINALIZADOR: ") : QStringLiteral("TOTAL FINALIZADOR: "), total);
    c.pausarReducao(600);
    c.regra();
}

// ---- Indicators of the reductions ----

void SecaoIndicadores::escrever(Contexto &c)
{
    if (!c.ExibirValores)
        return;
    const MovimentoAbertura &m = c.movimento;
    const Currency bruto = c.abertura.faturamentoBruto();
    // Customers are the TCSemMesa receipts plus the QTDECLIENTE people, so the second average has
    // another divisor than TC. With gross 1000, TC 40, TCSemMesa 30 and QTDECLIENTE 20, the ticket
    // is 25 per receipt and 20 per customer.
    const qint64 clientes = m.TCSemMesa + m.QTDECLIENTE;
    c.valorZero(QStringLiteral("Troco.......................: "), m.troco());
    if (c.ExibirValoresZerados || m.QTDENTREGA != 0)
        c.contagem(QStringLiteral("Numero de Entrega...........: "), m.QTDENTREGA);
    c.contagem(c.fiscal()    ? QStringLiteral("TC-Tot.  Cupom............: ")
               : c.diario() ? QStringLiteral("TC-Total Cupom............: ")
                            : QStringLiteral("TC-Total Cupom..............: "),
               m.TC);
    c.valor(QStringLiteral("TM-Ticket Medio.............: "), media(bruto, m.TC));
    c.valor(c.fiscal() ? QStringLiteral("TM-Ticket Medio por Cupom.: ") : QStringLiteral("TM-Ticket Medio por Cliente.: "),
            media(bruto, clientes));
    if (c.ativo(QStringLiteral("CFG_MESAQTDECLI")))
        c.contagem(QStringLiteral("Total de cliente vd. Mesa...:"), m.QTDECLIENTE, 11);
    if (m.CONSUMACAO > Currency())
        c.valor(c.fiscal() || c.diario() ? QStringLiteral("Consumacao Geral............: ")
                                         : QStringLiteral("Consumacao Geral...........: "),
                m.CONSUMACAO);
    c.pausarReducao(600);
    c.regra();
}

// ---- Cash count of the closing report ----

void SecaoContagemNumerario::coletar(Contexto &c)
{
    // Cleared first, so a second collection replaces the rows instead of adding to them. The inner
    // join below drops counts whose payment method is not registered, which keeps them out of the
    // totals too.
    m_linhas.clear();
    // A day sums the counts of its closed openings per payment method.
    Consulta q(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, SUM(C.CTG_VLRSISTEMA) AS CTG_VLRSISTEMA, "
                              "SUM(C.CTG_VLRMANUAL) AS CTG_VLRMANUAL FROM CONTAGEM C "
                              "INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FIN_CODIGO = C.FIN_CODIGO "
                              "WHERE ")
                   + c.escopo(QStringLiteral("C")) + QStringLiteral(" GROUP BY F.FIN_CODIGO, F.FIN_NOME ORDER BY F.FIN_CODIGO"),
               c.filtro());
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.texto("FIN_NOME"), q.valor("CTG_VLRSISTEMA"), q.valor("CTG_VLRMANUAL")});
}

void SecaoContagemNumerario::escrever(Contexto &c)
{
    const int w = c.LarguraRelatorio;
    // Sizes for a row of name, amount, percent, amount, percent with single blanks between. The
    // smallest is 10 + 1 + 7 + 1 + 6 + 1 + 7 + 1 + 6 = 40 columns; amounts of 8 make it 42, and a
    // name of 20 as well makes it 52.
    const int nome = w > 79 ? 20 : 10;
    // The fiscal daily report keeps the narrow amount column of small printers.
    const int col = w > 47 && c.tipo != Tipo::DiarioFiscal ? 8 : 7;
    // Summed in a pass of its own, because the percentages need the full system total before the
    // first row is written.
    Currency sistema, manual;
    for (const Linha &l : m_linhas) {
        sistema += l.sistema;
        manual += l.manual;
    }
    // Both columns are measured against the system total, so the manual column need not end at
    // 100: system 200 and manual 190 give 95.00. The lambda reads sistema by reference and is
    // right only after the summing loop. A system total of zero or less gives 0.00 and avoids the
    // division.
    auto pct = [&](Currency v) {
        return Valor(sistema > Currency() ? v * Currency(100) / sistema : Currency(), 6, QStringLiteral("##0.00"));
    };
    const QString sp(QLatin1Char(' '));
    if (!c.diario() && !c.fechamentoFiscal())
        c.regra(QLatin1Char('='));
    c.titulo(QStringLiteral("*** CONTAGEM DE NUMERARIOS ***"));
    // The daily reports space the heading by the column widths; the closing report by its width.
    const int antes = c.diario() ? nome - 10 + col - 7 : w == 80 ? 11 : w == 48 ? 1 : 0;
    // The blanks have to follow nome and col. At width 80 the plain daily report and the closing
    // report both get 11 and 1, at 48 both get 1 and 1; at 64 the daily report still gets 1 and 1,
    // the closing report 0 and 0.
    const int entre = c.diario() ? col - 7 : w == 48 || w == 80 ? 1 : 0;
    c.linha(QStringLiteral("Tipo Pagto ") + QString(antes, QLatin1Char(' ')) + QStringLiteral("Sistema   %    ")
            + QString(entre, QLatin1Char(' ')) + QStringLiteral(" Manual   %"));
    for (const Linha &l : m_linhas)
        c.linha(Untfuncoes::AcertaTexto(l.nome, QLatin1Char('E'), nome) + sp + Valor(l.sistema, col, QStringLiteral("###0.00"))
                + sp + pct(l.sistema) + sp + Valor(l.manual, col, QStringLiteral("###0.00")) + sp + pct(l.manual));
    // No dashes under the system percentage: its total is left blank because it is the base of the
    // percentages.
    c.linha(QString(nome, QLatin1Char(' ')) + sp + QString(col, QLatin1Char('-')) + sp + QString(6, QLatin1Char(' ')) + sp
            + QString(col, QLatin1Char('-')) + sp + QString(6, QLatin1Char('-')) + sp);
    c.linha(Untfuncoes::AcertaTexto(c.tipo == Tipo::DiarioFiscal ? QStringLiteral("TOT.") : QStringLiteral("TOTAL"), QLatin1Char('E'), nome) + sp
            + Valor(sistema, col, QStringLiteral("###0.00")) + sp + QString(6, QLatin1Char(' ')) + sp
            + Valor(manual, col, QStringLiteral("###0.00")) + sp + pct(manual));
    // Counted minus system: 480 counted against 500 gives -20, a shortage, and a positive value is
    // a surplus. It is not a local variable, so other code finds this report's value in it only
    // once escrever() has run.
    diferenca = manual - sistema;
    c.linha(Untfuncoes::AcertaTexto(QStringLiteral("DIFERENCA"), QLatin1Char('E'), nome) + sp
            + Valor(diferenca, col, QStringLiteral("####0.00")));
    if (!c.abertura.CAI_EXPLICACAO.trimmed().isEmpty())
        c.linha((QStringLiteral("Explic: ") + c.abertura.CAI_EXPLICACAO).left(w));
    c.regra();
}

// ---- Statistics of the closing report ----

void SecaoEstatisticas::escrever(Contexto &c)
{
    const MovimentoAbertura &m = c.movimento;
    const DadosAbertura &a = c.abertura;
    // Like the cash count, this section prints without testing ExibirValores.
    c.valorZero(QStringLiteral("Troco................................: "), m.troco());
    if (c.ExibirValoresZerados || m.QTDENTREGA != 0)
        c.contagem(QStringLiteral("Numero de Entrega....................: "), m.QTDENTREGA);
    c.contagem(c.fiscal() ? QStringLiteral("TC-Tot.  Cupom.......................: ")
                          : QStringLiteral("TC-Total Cupom.......................: "),
               m.TC);
    c.valor(QStringLiteral("TM-Ticket Medio por Cupom............: "), media(a.faturamentoBruto(), m.TC));
    // With the setting on, the count and the average appear together, either because zero lines
    // are wanted or because there are both people and table sales.
    if (c.ativo(QStringLiteral("CFG_MESAQTDECLI"))
        && (c.ExibirValoresZerados || (m.QTDECLIENTE > 0 && !a.FB_MESA.isZero()))) {
        c.contagem(c.fiscal() ? QStringLiteral("Total de Cliente Vd. Mesa............: ")
                              : QStringLiteral("Total de cliente Vd. Mesa............: "),
                   m.QTDECLIENTE);
        // 600 of table sales over 24 people gives 25. With zero lines on, either figure can be
        // zero: the sales are tested here and media() covers the count.
        c.valor(QStringLiteral("TM-Ticket Medio por Pessoa Vd. Mesa..: "),
                a.FB_MESA.isZero() ? Currency() : media(a.FB_MESA, m.QTDECLIENTE));
    }
    if (c.ativo(QStringLiteral("CFG_CARQTDECLI"))
        && (c.ExibirValoresZerados || (m.QTDECLICARTAO > 0 && !a.FB_CARTAO.isZero()))) {
        c.contagem(QStringLiteral("Total de Cliente Vd. Cartao..........: "), m.QTDECLICARTAO);
        c.valor(QStringLiteral("TM-Ticket Medio por Pessoa Vd. Cartao: "),
                a.FB_CARTAO.isZero() ? Currency() : media(a.FB_CARTAO, m.QTDECLICARTAO));
    }
    if (m.CONSUMACAO > Currency())
        c.valor(QStringLiteral("Consumacao Geral.....................: "), m.CONSUMACAO);
    c.regra();
}

} // namespace RelatorioCaixa
