// Headers, summaries and listings of the cash reports of one opening.
#include "cash/reports/Secoes.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/Untfuncoes_cancelamento.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ValorItemSql.h"

#include <QDateTime>

namespace RelatorioCaixa {

namespace {
// An invalid QDate comes out as an empty string, so a caller that needs a fixed column has to pad
// it.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// ---- Headers ----

void SecaoCabecalhoReducao::escrever(Contexto &c)
{
    const DadosAbertura &a = c.abertura;
    const int w = c.LarguraRelatorio;
    // The order of the tests matters: a fiscal closing report keeps its own title even when
    // c.Parcial is set.
    const QString titulo = c.fechamentoFiscal() ? QStringLiteral("FECHAMENTO DE CAIXA")
                           : c.Parcial          ? QStringLiteral("CAIXA PARCIAL")
                                                : QStringLiteral("REDUCAO DE CAIXA");
    // On paper the title goes between the printer's expanded-type codes and is laid out in 24
    // characters whatever the report width; the closing header uses half of LarguraRelatorio
    // instead.
    if (c.fiscal())
        c.titulo(titulo);
    else
        c.linha(c.Impressora.AExpandido + Untfuncoes::PadC(titulo, 24) + c.Impressora.DExpandido);
    c.regra();
    c.linha((QStringLiteral("PDV: ") + Untfuncoes::StrZero(QString::number(c.PDV_CODIGO), 3) + sp + a.PDV_DESCRICAO).left(w));
    c.linha(QStringLiteral("Data Abertura....: ") + data(c.CAI_DATA) + sp + HoraCurta(a.CAI_HRABERTURA));
    // The filler pushes the time to the right edge. The fixed parts take 36 columns (19 for the
    // label, 2 for the number, 10 for " Parcial: ", 5 for the time), so width 48 leaves 12 blanks
    // and width 40 leaves 4. qMax() stops the count from going below zero on narrower paper.
    QString abertura = QStringLiteral("No. Abertura.....: ") + Untfuncoes::FormataNumero(c.CAI_ABERTURA, 2)
                       + QString(qMax(0, w - 36), sp);
    // A partial shows the clock at the moment it is written; the other reports show CAI_HRREDUCAO
    // of the opening.
    if (c.Parcial)
        abertura += QStringLiteral(" Parcial: ") + QTime::currentTime().toString(QStringLiteral("hh:mm"));
    else
        abertura += QStringLiteral(" Reducao: ") + HoraCurta(a.CAI_HRREDUCAO);
    c.linha(abertura);
    c.linha((QStringLiteral("Gerente..........: ") + a.GERENTE).left(w));
    c.linha((QStringLiteral("Operador.........: ") + a.OPERADOR).left(w));
    c.valor(QStringLiteral("Fundo Inicial....: "), a.CAI_VLRINICIAL);
    // The closing report on the fiscal printer closes its head with a double rule.
    if (c.fechamentoFiscal())
        c.regra(QLatin1Char('='));
    else
        c.linhaEmBranco();
}

void SecaoCabecalhoFechamento::escrever(Contexto &c)
{
    const DadosAbertura &a = c.abertura;
    const int w = c.LarguraRelatorio;
    TMDCore &md = ModuloAtual();
    const QString titulo = QStringLiteral("FECHAMENTO DE CAIXA");
    // The expanded-type codes are used only in printer mode. The title is laid out in half the
    // width because expanded characters take two columns each.
    if (c.modoImpressora())
        c.linha(c.Impressora.AExpandido + Untfuncoes::PadC(titulo, w / 2) + c.Impressora.DExpandido);
    else
        c.titulo(titulo);
    c.regra();
    c.linha(QStringLiteral("CNPJ: ") + MDIdentity(md).sLOJ_CNPJ + QStringLiteral(" / IE: ") + MDIdentity(md).sLOJ_IE);
    c.linha(MDIdentity(md).sLOJ_FANTASIA);
    c.regra();
    c.linha((QStringLiteral("PDV: ") + Untfuncoes::StrZero(QString::number(c.PDV_CODIGO), 3) + sp + a.PDV_DESCRICAO).left(w));
    c.linha(QStringLiteral("Data Abertura....: ") + data(c.CAI_DATA) + sp + HoraCurta(a.CAI_HRABERTURA));
    // The reduction date is optional; when valid it brings its own trailing blank and counts 11
    // characters. They are taken off the filler below to hold the time at the right edge: width 48
    // leaves 1 blank with the date and 12 without.
    const QString reducao = a.CAI_DTREDUCAO.isValid() ? data(a.CAI_DTREDUCAO) + sp : QString();
    c.linha(QStringLiteral("No. Abertura.....: ") + Untfuncoes::FormataNumero(c.CAI_ABERTURA, 2)
            + QString(qMax(0, w - 36 - int(reducao.size())), sp) + QStringLiteral(" Reducao: ") + reducao
            + HoraCurta(a.CAI_HRREDUCAO));
    c.linha((QStringLiteral("Gerente..........: ") + Untfuncoes::FormataNumero(a.GER_CODIGO, 3) + sp + a.GERENTE).left(w));
    c.linha((QStringLiteral("Operador.........: ") + Untfuncoes::FormataNumero(a.OPE_CODIGO, 3) + sp + a.OPERADOR).left(w));
    c.valor(QStringLiteral("Fundo Inicial....: "), a.CAI_VLRINICIAL);
}

// ---- Fees charged as products ----

void SecaoTaxasProduto::coletar(Contexto &c)
{
    TMDCore &md = ModuloAtual();
    // The fee types are compared as stored: a "p" does not count.
    m_delivery = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) == QLatin1String("P");
    m_mesa = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")) == QLatin1String("P");
    m_cartao = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARTIPOTXSERVICO")) == QLatin1String("P");
    // The text reduction sums the unit values as charged, cancelled items included and the
    // delivery fee without its automatic discount; the other reports net both.
    const bool liquido = c.tipo != Tipo::Reducao;
    // One query shape for the three fees: tabela restricts the sales to those with a record in
    // that table, tipo to one sale type, and chaveProduto names the setting that holds the fee's
    // product code. Only finished sales count, and those tied to a customer account (VCL_CONTROLE
    // not zero) stay out.
    auto soma = [&](const char *tabela, const char *alias, int tipo, const char *chaveProduto, bool descontoAuto) {
        SqlParams p = c.filtro();
        p.push_back({QStringLiteral("TIPO"), tipo});
        p.push_back({QStringLiteral("PRO"), MDSettings(md).LerConfiguracaoInt(QLatin1String(chaveProduto))});
        // The automatic discount is held for the whole line and is spread over the quantity: unit
        // value 10 with a discount of 4 on 2 units counts as 8. Without COALESCE a missing
        // discount would make the expression NULL and drop the row from the sum.
        const QString valor = descontoAuto ? QStringLiteral("I.VIT_VLRUNIT - (COALESCE(I.VIT_VLRDESCTOAUTO,0) / I.VIT_QTDE)")
                                           : QStringLiteral("I.VIT_VLRUNIT");
        // The four-argument arg() fills the markers in one pass, so text put in for one is not
        // searched for the others. %4 stays empty for the text reduction, which keeps cancelled
        // items.
        Consulta q((QStringLiteral("SELECT SUM(%1) AS TOTAL FROM %2 %3 "
                                  "INNER JOIN VENDA V ON V.LOJ_CODIGO = %3.LOJ_CODIGO AND V.CAI_DATA = %3.CAI_DATA "
                                  "AND V.VEN_CONTROLE = %3.VEN_CONTROLE "
                                  "INNER JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                                  "AND I.VEN_CONTROLE = V.VEN_CONTROLE "
                                  "WHERE ")
                       + c.escopo(QStringLiteral("V"), false)
                       + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = :TIPO "
                                        "AND COALESCE(V.VCL_CONTROLE, 0) = 0 AND I.PRO_CODIGO = :PRO%4"))
                       .arg(valor, QLatin1String(tabela), QLatin1String(alias),
                            liquido ? QStringLiteral(" AND I.VIT_CANCITEM = 'N'") : QString()),
                   p);
        // SUM without GROUP BY gives exactly one row, with NULL when no sale matches, so there is
        // no loop over rows.
        return q.valor("TOTAL");
    };
    // A fee that is not charged as a product costs no query and counts zero. 2, 3 and 4 are the
    // VEN_TIPOVENDA codes of delivery, table and card sales. Only the delivery fee follows liquido
    // for its discount; the two service fees pass true whatever the report type.
    m_entrega = m_delivery ? soma("VENDADELIVERY", "VD", 2, "CFG_DELPROCODTXENTREGA", liquido) : Currency();
    m_servicoMesa = m_mesa ? soma("VENDAMESA", "VM", 3, "CFG_MESPROCODTXSERVICO", true) : Currency();
    m_servicoCartao = m_cartao ? soma("VENDACARTAO", "VC", 4, "CFG_CARPROCODTXSERVICO", true) : Currency();
}

void SecaoTaxasProduto::escrever(Contexto &c)
{
    if (!c.ExibirValores)
        return;
    // The daily report opens the block for the delivery and table fees only, not the tab card's.
    const bool algum = m_delivery || m_mesa || (m_cartao && !c.diario());
    if (algum)
        c.linha(QString());
    // The flag decides, not the amount: a fee charged as a product reaches valor() even when its
    // sum is zero.
    if (m_delivery)
        c.valor(QStringLiteral("* Tx. Entrega....: "), m_entrega);
    if (m_mesa)
        c.valor(QStringLiteral("* Tx. Serv Mesa..: "), m_servicoMesa);
    if (m_cartao)
        c.valor(QStringLiteral("* Tx. Serv Cart..: "), m_servicoCartao);
    // The reductions close the block with an empty line whether or not it had lines.
    if (!c.fechamento())
        c.linha(QString());
}

// ---- Summary by registered sale type ----

void SecaoResumoTipoVenda::coletar(Contexto &c)
{
    // Emptied before the early return, so hidden values leave no rows from an earlier collection.
    m_linhas.clear();
    if (!c.ExibirValores)
        return;
    // The text reduction counts the account sales too; the fiscal reduction and the closing
    // report leave them out.
    const bool semConta = c.tipo != Tipo::Reducao;
    SqlParams p = c.filtro();
    // Replaces the store by position, which holds only while c.filtro() puts the store first in
    // its list. With another pair in front, that pair's value would be overwritten and the store
    // left as it was.
    p[0].second = MDIdentity->iLojaPadrao;
    // One line per site code of the items: a code with no registered sale type gives the "00"
    // line without a name, one for each such code.
    Consulta q(QStringLiteral("SELECT SUM(") + ValorItemSql::Liquido(QStringLiteral("VI")) + QStringLiteral(") AS VIT_SUBTOTAL, "
                              "CV.TPV_NOME, CV.TPV_CODIGO "
                              "FROM VENDAITEM VI "
                              "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                              "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                              "LEFT JOIN CADTIPOVENDA CV ON CV.LOJ_CODIGO = VI.LOJ_CODIGO AND CV.TPV_CODIGO = VI.VIT_TIPOVENDASITE "
                              "WHERE ")
                   + c.escopo(QStringLiteral("V"), false)
                   + QStringLiteral("AND V.VEN_SITUACAO = 'F'%1 "
                                    "AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N' AND COALESCE(VI.VIT_CANCITEM, 'N') = 'N' "
                                    "GROUP BY VI.VIT_TIPOVENDASITE, CV.TPV_NOME, CV.TPV_CODIGO")
                   .arg(semConta ? QStringLiteral(" AND COALESCE(V.VCL_CONTROLE, 0) = 0") : QString()),
               p);
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({int(q.inteiro("TPV_CODIGO")), q.texto("TPV_NOME"), q.valor("VIT_SUBTOTAL")});
}

void SecaoResumoTipoVenda::escrever(Contexto &c)
{
    if (!c.ExibirValores)
        return;
    c.linha(QStringLiteral("Resumo por Tipo de Venda"), c.fechamento() ? 2 : 1);
    Currency total;
    for (const Linha &l : m_linhas) {
        // The test comes before the sum, so a line that mostrar() turns down is neither printed
        // nor part of the total.
        if (!c.mostrar(l.subtotal))
            continue;
        // The name is cut or dot-filled to exactly 12. With the two-digit code, " - " and ": " the
        // label takes 19 columns, the width of "Total Bruto......: " below; an example is "01 -
        // BALCAO......: ".
        const QString nome = Untfuncoes::TiraAcentoAnsi(l.nome).leftJustified(12, QLatin1Char('.'), true);
        c.linha(Untfuncoes::FormataNumero(l.codigo, 2) + QStringLiteral(" - ") + nome + QStringLiteral(": ") + Valor(l.subtotal));
        total += l.subtotal;
    }
    c.sublinhado();
    c.valor(QStringLiteral("Total Bruto......: "), total);
    if (c.tipo != Tipo::ReducaoFiscal)
        c.regra();
}

// ---- Account sales ----

void SecaoVendaCliente::coletar(Contexto &c)
{
    // Reset first, so nothing from an earlier collection is left when values are hidden. The
    // lookup takes a period, so both dates are the opening's day, and terminal and opening number
    // narrow it to this opening.
    m_totais = Untfuncoes::TotaisContaCliente();
    if (c.ExibirValores)
        m_totais = Untfuncoes::DadosTransContaCliente(
            c.LOJ_CODIGO, {.PDV_CODIGO = c.PDV_CODIGO, .DataInicial = c.CAI_DATA, .DataFinal = c.CAI_DATA,
                           .CAI_ABERTURA = c.CAI_ABERTURA});
}

void SecaoVendaCliente::escrever(Contexto &c)
{
    const Untfuncoes::TotaisContaCliente &t = m_totais;
    if (!c.ExibirValores || !t.algum())
        return;
    c.tituloCheio(QStringLiteral("INFORMATIVO DE VENDA CLIENTE"));
    c.regra();
    using Linha = std::pair<const char *, Currency>;
    // Prints a heading and its amounts in the order given. The texts are char literals read as
    // Latin-1 and have to stay plain ASCII: an accented letter saved as UTF-8 would come out as
    // two characters.
    auto bloco = [&c](const char *titulo, std::initializer_list<Linha> linhas) {
        c.linha(QLatin1String(titulo));
        for (const auto &[rotulo, valor] : linhas)
            c.valor(QLatin1String(rotulo), valor);
    };
    // Each sale type's block is printed whole or left out, as its own test on the totals decides;
    // the lines inside are not tested one by one.
    if (t.balcao())
        bloco("Venda Balcao", {{"   Fat. Bruto....: ", t.BalcaoFaturamento}, {"   Desconto......: ", t.BalcaoDesconto}});
    if (t.delivery())
        bloco("Venda Delivery", {{"   Fat. Bruto....: ", t.DeliveryFaturamento},
                                 {"   Tx. Entrega...: ", t.DeliveryTxEntrega},
                                 {"   Desconto......: ", t.DeliveryDesconto}});
    if (t.mesa())
        bloco("Venda Mesa", {{"   Fat. Bruto....: ", t.MesaFaturamento},
                             {"   Tx. Servico...: ", t.MesaTxServico},
                             {"   Couvert.......: ", t.MesaCouvert},
                             {"   Estacionamento: ", t.MesaEstacionamento},
                             {"   Desconto......: ", t.MesaDesconto}});
    if (t.cartao())
        bloco("Venda Cartao", {{"   Fat. Bruto....: ", t.CartaoFaturamento},
                               {"   Portaria......: ", t.CartaoPortaria},
                               {"   Consumacao....: ", t.CartaoConsumacaoReal},
                               {"   Vlr. Mesa.....: ", t.CartaoTotMesa},
                               {"   Tx. Servico...: ", t.CartaoVlrTxServ},
                               {"   Couvert.......: ", t.CartaoTotCouvert},
                               {"   Estacionamento: ", t.CartaoTotEstaciona},
                               {"   Desconto......: ", t.CartaoDesconto}});
    c.regra();
    if (c.tipo == Tipo::Reducao)
        c.pausar(600);
}

// ---- Manual invoices (closing report) ----

void SecaoNotaManual::coletar(Contexto &c)
{
    // Groups the finished manual invoices by VMA_TIPOVENDA, without those of customer accounts.
    // The discount joins the sale's own with the one on its items; COALESCE covers a missing item
    // discount, which as NULL would drop the sale's whole discount from the sum.
    m_linhas.clear();
    Consulta q(QStringLiteral("SELECT VN.VMA_TIPOVENDA, SUM(V.VEN_VLRBRUTO) AS VMA_FB, "
                              "SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM,0)) AS VMA_DESCTO, "
                              "SUM(VN.VMA_ACRESCIMO) AS VMA_ACMO FROM VENDAMANUAL VN "
                              "INNER JOIN VENDA V ON V.LOJ_CODIGO = VN.LOJ_CODIGO AND V.CAI_DATA = VN.CAI_DATA "
                              "AND V.VEN_CONTROLE = VN.VEN_CONTROLE "
                              "WHERE ")
                   + c.escopo(QStringLiteral("V"))
                   + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE,0) = 0 "
                                    "GROUP BY VN.VMA_TIPOVENDA ORDER BY VN.VMA_TIPOVENDA"),
               c.filtro());
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({int(q.inteiro("VMA_TIPOVENDA")), q.valor("VMA_FB"), q.valor("VMA_DESCTO"), q.valor("VMA_ACMO")});
}

void SecaoNotaManual::escrever(Contexto &c)
{
    if (m_linhas.empty())
        return;
    // Indexed by sale type minus one, so the order has to stay that of types 1 to 4.
    static const char *titulos[] = {"Venda Balcao", "Venda Delivery", "Venda Mesa", "Venda Cartao"};
    // The net line is worked out here for single types and for the total alike: gross 1000,
    // surcharge 50 and discount 100 give 950.
    auto bloco = [&c](const QString &titulo, Currency fb, Currency desconto, Currency acrescimo) {
        c.linha(titulo);
        c.valor(QStringLiteral("   Fat. Bruto....: "), fb);
        c.valor(QStringLiteral("   Desconto......: "), desconto);
        c.valor(QStringLiteral("   Acrescimo.....: "), acrescimo);
        c.valor(QStringLiteral("   Tot. Liquido..: "), fb + acrescimo - desconto);
    };
    c.tituloCheio(QStringLiteral("RESUMO DE NF. MANUAL"));
    c.regra();
    Currency fb, desconto, acrescimo;
    // Prints in type order and keeps the index into titulos within bounds: a row whose type lies
    // outside 1 to 4 matches no pass, so it is neither printed nor summed. Rows with none of the
    // three amounts above zero are skipped as well.
    for (int tipo = 1; tipo <= 4; ++tipo)
        for (const Linha &l : m_linhas)
            if (l.tipo == tipo && (l.fb > Currency() || l.desconto > Currency() || l.acrescimo > Currency())) {
                bloco(QLatin1String(titulos[tipo - 1]), l.fb, l.desconto, l.acrescimo);
                fb += l.fb;
                desconto += l.desconto;
                acrescimo += l.acrescimo;
            }
    c.linha(QStringLiteral("                   ----------"));
    bloco(QStringLiteral("Total NF. Manual"), fb, desconto, acrescimo);
    c.regra();
}

// ---- Supplies and withdrawals ----

void SecaoSuprimentos::coletar(Contexto &c)
{
    m_linhas.clear();
    // The opening's total decides whether the query runs at all. escrever() repeats the test, so
    // both must change together, or a title could appear over an empty list.
    if (!c.ExibirValores || c.abertura.TOTSUPRIMENTO <= Currency())
        return;
    Consulta q(QStringLiteral("SELECT S.SUP_CONTROLE, S.SUP_VALOR, S.SUP_HISTORICO FROM SUPRIMENTO S WHERE ")
                   + c.escopo(QStringLiteral("S")) + QStringLiteral("AND S.SUP_CANCELADO = 'N' ORDER BY S.SUP_CONTROLE"),
               c.filtro());
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.inteiro("SUP_CONTROLE"), q.valor("SUP_VALOR"), q.texto("SUP_HISTORICO")});
}

void SecaoSuprimentos::escrever(Contexto &c)
{
    if (!c.ExibirValores || c.abertura.TOTSUPRIMENTO <= Currency())
        return;
    // The history gets what the control (8), the amount (9) and two blanks leave over: 29
    // characters on 48 columns.
    const int hist = c.LarguraRelatorio - 19;
    c.titulo(QStringLiteral("SUPRIMENTO DE CAIXA"));
    c.regra();
    c.linha(QStringLiteral("CONTROLE     VALOR HISTORICO"));
    for (const Linha &l : m_linhas)
        c.linha(Numero(l.controle, 8) + sp + Valor(l.valor, 9, QStringLiteral("##,##0.00")) + sp + l.historico.left(hist));
    c.linha(QString(9, sp) + QString(9, QLatin1Char('-')));
    // The label is padded to 9, which puts the total under the amount column. The figure is the
    // opening's TOTSUPRIMENTO and not a sum of the lines above.
    c.linha((c.fiscal() ? QStringLiteral("TOT.  ") : QStringLiteral("TOTAL ")).leftJustified(9)
            + Valor(c.abertura.TOTSUPRIMENTO, 9, QStringLiteral("##,##0.00")));
    c.regra();
}

void SecaoSangrias::coletar(Contexto &c)
{
    // The query yields one row per payment line: a withdrawal in two methods gives two rows that
    // both carry its control, history and SAN_VLRTOTAL, so adding up total over the rows would
    // count it twice. The ORDER BY on SAN_CONTROLE matters because the writers spot a new
    // withdrawal by a change of control.
    m_linhas.clear();
    if (!c.ExibirValores || c.abertura.TOTSANGRIA <= Currency())
        return;
    // A withdrawal whose opening's operator is no longer registered is still listed, with the
    // opening's operator code and no name: its amount is in "TOTAL SANGRIA: " all the same, and
    // leaving its lines out would hide which withdrawal that money went out in.
    Consulta q(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, S.SAN_CONTROLE, S.SAN_VLRTOTAL, S.SAN_HISTORICO, "
                              "SF.SAF_VALOR, S.SAN_HORA, COALESCE(O.FUN_CODIGO, C.CAI_OPERADOR) AS FUN_CODIGO, O.FUN_NOME FROM SANGRIA S "
                              "INNER JOIN SANGRIAFINAL SF ON SF.LOJ_CODIGO = S.LOJ_CODIGO AND SF.CAI_DATA = S.CAI_DATA "
                              "AND SF.SAN_CONTROLE = S.SAN_CONTROLE "
                              "INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = S.LOJ_CODIGO AND F.FIN_CODIGO = SF.FIN_CODIGO "
                              "LEFT JOIN CAIXA C ON C.LOJ_CODIGO = S.LOJ_CODIGO AND C.CAI_DATA = S.CAI_DATA "
                              "AND C.CAI_ABERTURA = S.CAI_ABERTURA AND C.PDV_CODIGO = S.PDV_CODIGO "
                              "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
                              "WHERE ")
                   + c.escopo(QStringLiteral("S"))
                   + QStringLiteral("AND S.SAN_CANCELADA = 'N' ORDER BY S.SAN_CONTROLE, F.FIN_CODIGO"),
               c.filtro());
    // SAN_VLRTOTAL belongs to the withdrawal, SAF_VALOR to this payment line. The operator is
    // joined here as code and name, so without a name the text ends after the dash, as in "7 - ".
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.inteiro("SAN_CONTROLE"), q.valor("SAN_VLRTOTAL"), q.valor("SAF_VALOR"), q.texto("SAN_HISTORICO"),
                            q.texto("FIN_NOME"), q.hora("SAN_HORA"),
                            QString::number(q.inteiro("FUN_CODIGO")) + QStringLiteral(" - ") + q.texto("FUN_NOME")});
}

// The fiscal daily and closing reports: each withdrawal's head line once, its payment lines, its
// total, and no signature block.
void SecaoSangrias::escreverDiarioFiscal(Contexto &c)
{
    const QString mascara = QStringLiteral("##,##0.00");
    c.linha(c.fechamentoFiscal() ? QStringLiteral("CONTROLE VLR.TOT.  HISTORICO") : QStringLiteral("CONTROLE VLR. TOT. HISTORICO"));
    bool atual = false;
    qint64 ultima = 0;
    Currency totalAtual;
    // Closes the withdrawal in hand with its total. It reads totalAtual, so it must run before the
    // next withdrawal overwrites that, and once more after the loop for the last one. On the first
    // row atual is still false and nothing is printed.
    auto fechar = [&] {
        if (atual && totalAtual > Currency()) {
            c.linha(QString(9, sp) + QString(9, QLatin1Char('-')));
            c.linha(QString(9, sp) + Valor(totalAtual, 9, mascara));
        }
    };
    for (const Linha &l : m_linhas) {
        // The flag makes the first row open a withdrawal even if its control equals the starting
        // value 0 of ultima.
        if (!atual || l.controle != ultima) {
            fechar();
            atual = true;
            ultima = l.controle;
            totalAtual = l.total;
            c.linha(Numero(l.controle, 8) + sp + l.historico.left(39));
        }
        c.linha(QString(9, sp) + Valor(l.valor, 9, mascara) + sp + l.finalizador.left(29));
    }
    fechar();
    c.regra();
    c.linha(QStringLiteral("TOT.  SANGRIA: ") + Valor(c.abertura.TOTSANGRIA, 9, mascara));
    c.regra();
}

void SecaoSangrias::escrever(Contexto &c)
{
    if (!c.ExibirValores || c.abertura.TOTSANGRIA <= Currency())
        return;
    const int w = c.LarguraRelatorio;
    const QString mascara = QStringLiteral("##,##0.00");
    c.titulo(QStringLiteral("SANGRIA DE CAIXA"));
    c.regra();
    // Title and rule are common to the three layouts. The fiscal daily and fiscal closing reports
    // leave here and the reductions in the next block; what remains is the closing report and the
    // plain daily report.
    if (c.tipo == Tipo::DiarioFiscal || c.fechamentoFiscal()) {
        escreverDiarioFiscal(c);
        return;
    }
    if (!c.fechamento() && !c.diario()) {
        c.linha(c.fiscal() ? QStringLiteral("CONTROLE VLR.TOT.  HISTORICO") : QStringLiteral("CONTROLE VLR.TOTAL HISTORICO"));
        qint64 ultima = 0;
        for (const Linha &l : m_linhas) {
            if (l.controle != ultima) {
                ultima = l.controle;
                // The head line carries the withdrawal's total and the payment lines put their own
                // amounts in the same column. Neither is summed: the foot takes TOTSANGRIA.
                c.linha(Numero(l.controle, 8) + sp + Valor(l.total, 9, mascara) + sp + l.historico.left(w - 19));
            }
            c.linha(QString(9, sp) + Valor(l.valor, 9, mascara) + sp + l.finalizador.left(w - 19));
        }
        c.linha(QString(9, sp) + QString(9, QLatin1Char('-')));
        c.linha((c.fiscal() ? QStringLiteral("TOT.  ") : QStringLiteral("TOTAL ")).leftJustified(9)
                + Valor(c.abertura.TOTSANGRIA, 9, mascara));
        c.regra();
        if (c.tipo == Tipo::Reducao)
            c.pausar(600);
        return;
    }

    // The closing report shows each withdrawal with its payment methods, its total, when and by whom.
    c.linha(QStringLiteral("CONTROLE HISTORICO"));
    c.linha(QStringLiteral("         VLR.TOTAL DESCRIÇÃO"));
    c.linha(QString());
    bool atual = false;
    qint64 ultima = 0;
    Currency totalAtual;
    QString operador, momento;
    // Foot of a withdrawal: total, moment and operator, with labels on lines of their own below 80
    // columns. It uses the values kept from the withdrawal's first row, so it has to run before
    // they are replaced and once after the loop. A total of zero or less gets no foot.
    auto rodape = [&] {
        if (!atual || totalAtual <= Currency())
            return;
        c.linha(QString(9, sp) + QString(9, QLatin1Char('-')));
        c.linha(QString(9, sp) + Valor(totalAtual, 9, mascara));
        if (w < 80) {
            c.linha(QStringLiteral("Data/Hora: "));
            c.linha(momento.left(40));
            c.linha(QStringLiteral("Operador: "));
            c.linha(operador.left(40));
        } else {
            c.linha(QStringLiteral("Data/Hora: ") + momento);
            c.linha(QStringLiteral("Operador: ") + operador);
        }
        c.linha(QString());
    };
    // The daily report heads every payment line with the withdrawal's control and history, cut
    // to the width less the control column; the closing report heads each withdrawal once.
    const bool diario = c.diario();
    for (const Linha &l : m_linhas) {
        // Worked out before atual and ultima change in the block below, because the head line
        // still depends on it afterwards.
        const bool nova = !atual || l.controle != ultima;
        if (nova) {
            rodape();
            atual = true;
            ultima = l.controle;
            totalAtual = l.total;
            operador = l.operador;
            momento = data(c.CAI_DATA) + sp + l.hora;
        }
        if (nova || diario)
            c.linha(Numero(l.controle, 8) + sp + l.historico.left(diario || w < 80 ? w - 9 : w));
        c.linha(QString(9, sp) + Valor(l.valor, 9, mascara) + sp + l.finalizador.left(w - 19));
    }
    rodape();
    c.regra();
    c.linha(QStringLiteral("TOTAL SANGRIA: ") + Valor(c.abertura.TOTSANGRIA, 9, mascara));
    c.regra();
}

// ---- Cancellations ----

void SecaoCancelamentos::coletar(Contexto &c)
{
    m_linhas.clear();
    m_fimChamada.clear();
    if (!c.ExibirValores)
        return;
    TMDCore &md = ModuloAtual();
    // Setting names are put together from this prefix and a sale type's three letters: the closing
    // and daily reports ask for CFG_FECCXCANCBAL, the reductions for CFG_REDCXCANCBAL, and so on.
    const QString prefixo =
        c.fechamento() || c.fechamentoFiscal() || c.diario() ? QStringLiteral("CFG_FECCXCANC") : QStringLiteral("CFG_REDCXCANC");
    // The position is the sale type minus one, and that type number also goes to the printing
    // routines, so the order is fixed.
    static const char *tipos[] = {"BAL", "DEL", "MES", "CAR", "MAN"};
    // Laid out now, while nothing is written: the lines wait for their place in the report.
    DestinoLista texto;
    for (const char *letra : {"A", "D"}) {
        const QString momento = QLatin1String(letra);
        // The setting's value chooses the lists: 1 gives A, 2 gives D, 3 both, anything else none.
        // The A lists of the five types come before the first D list.
        const QList<qint64> pede = momento == QLatin1String("A") ? QList<qint64>{1, 3} : QList<qint64>{2, 3};
        for (int tipo = 1; tipo <= 5; ++tipo) {
            if (!pede.contains(MDSettings(md).LerConfiguracaoInt(prefixo + QLatin1String(tipos[tipo - 1]))))
                continue;
            if (c.fiscal())
                (void)Untfuncoes::ImprCancelamentoFiscal(tipo, momento, c.LOJ_CODIGO, c.PDV_CODIGO, c.CAI_DATA,
                                                         c.CAI_ABERTURA, c.LarguraRelatorio, m_linhas); // always true
            else {
                Untfuncoes::ImprCancelamento(tipo, momento, c.LOJ_CODIGO, c.PDV_CODIGO, c.CAI_DATA, c.CAI_ABERTURA,
                                             c.LarguraComprimida, c.Impressora, texto);
                // A running line count after each call, not the length of one list: lists of 12, 0
                // and 5 lines leave 12, 12 and 17. The empty list keeps its mark, and with it its
                // pause in escrever().
                m_fimChamada.push_back(texto.linhas().size());
            }
        }
    }
    // The fiscal branch has filled m_linhas itself while texto stayed empty; copying without this
    // test would wipe those lines.
    if (!c.fiscal())
        m_linhas = texto.linhas();
}

void SecaoCancelamentos::escrever(Contexto &c)
{
    // The reduction lets the printer take each sale type's list, written or empty, before the next.
    const bool pausa = c.tipo == Tipo::Reducao;
    qsizetype escritas = 0;
    for (qsizetype fim : pausa ? m_fimChamada : std::vector<qsizetype>{}) {
        for (; escritas < fim; ++escritas)
            c.linha(m_linhas.at(escritas));
        c.pausar(200);
    }
    for (; escritas < m_linhas.size(); ++escritas)
        c.linha(m_linhas.at(escritas));
}

// ---- NFC-e in contingency not yet transmitted ----

void SecaoNfceContingencia::coletar(Contexto &c)
{
    TMDCore &md = ModuloAtual();
    m_linhas.clear();
    // Kept for escrever(), which has to tell a switched-off list from an empty one.
    m_emite = MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT && !c.fiscal();
    if (!m_emite)
        return;
    // Every pending receipt of the terminal, whatever its day. The closing report takes the
    // finished sales whose receipt is still open; the daily report every contingency receipt not
    // sent, whatever the state of the sale or of the receipt.
    Consulta q(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, N.VNE_NUMERO, V.PDV_CODIGO, V.CAI_ABERTURA, N.VNE_SERIE, "
                              "V.VEN_VLRTOTAL FROM VENDA V INNER JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO "
                              "AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
                              "WHERE V.LOJ_CODIGO = :LOJ AND V.PDV_CODIGO = :PDV AND N.VNE_TIPOEMISSAO = 9 "
                              "AND N.VNE_DATAENVIO IS NULL %1"
                              "ORDER BY V.CAI_DATA, V.VEN_CONTROLE")
                   .arg(c.diario() ? QString() : QStringLiteral("AND V.VEN_SITUACAO = 'F' AND N.VNE_STATUS = 'O' ")),
               {{QStringLiteral("LOJ"), MDIdentity(md).iLojaPadrao}, {QStringLiteral("PDV"), c.PDV_CODIGO}});
    // The series is read as text; toInt() gives 0 when it is not a number.
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.data("CAI_DATA"), int(q.inteiro("PDV_CODIGO")), int(q.inteiro("CAI_ABERTURA")),
                            int(q.inteiro("VNE_NUMERO")), q.texto("VNE_SERIE").toInt(), q.valor("VEN_VLRTOTAL")});
}

void SecaoNfceContingencia::escrever(Contexto &c)
{
    // The closing report lists pending receipts even with values hidden; the other types need
    // ExibirValores.
    if (!m_emite || (!c.fechamento() && !c.ExibirValores))
        return;
    // An empty list loses only its headings: the pause and the rule at the end are still sent.
    if (!m_linhas.empty()) {
        if (c.fechamento() || c.diario())
            c.regra();
        c.linha(QStringLiteral("NFC-E CONTINGENCIA NAO TRANSMITIDA"), 2);
        c.linha(QStringLiteral("Data       PDV Abe. Numero Serie   Total"), 2);
    }
    const QString mascara = c.fechamento() ? QStringLiteral("###,##0.00") : QStringLiteral("##,##0.00");
    // The columns add up to 40: date 10, terminal 3, opening 3, number 6, series 3, amount 7 and 8
    // blanks. The date is forced to 10 characters, so an invalid one leaves blanks and the rest
    // stays in place.
    for (const Linha &l : m_linhas)
        c.linha(data(l.data).leftJustified(10, sp, true) + sp + Untfuncoes::FormataNumero(l.pdv, 3) + sp
                + Untfuncoes::FormataNumero(l.abertura, 3) + QStringLiteral("  ") + Untfuncoes::FormataNumero(l.numero, 6)
                + QStringLiteral("   ") + Untfuncoes::FormataNumero(l.serie, 3) + sp + Valor(l.total, 7, mascara));
    // The reduction, closing and daily reports let the printer take the list before their last rule.
    c.pausar(600);
    c.regra();
}

// ---- Foreign currency ----

void SecaoMoedaEstrangeira::coletar(Contexto &c)
{
    m_linhas.clear();
    // Kept for escrever(): a switched-off section prints nothing, while an active one without
    // movement still prints its title and total.
    m_ativa = c.ExibirValores && c.ativo(QStringLiteral("CFG_MOEDAESTRANGEIRA"));
    if (!m_ativa)
        return;
    // Each sum over the opening's finished sales that meet the NF-e condition.
    const QString vendas = QStringLiteral(
        "INNER JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO AND V.CAI_DATA = X.CAI_DATA AND V.VEN_CONTROLE = X.VEN_CONTROLE "
        "LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
        "WHERE X.LOJ_CODIGO = M.LOJ_CODIGO AND X.MOE_CODIGO = M.MOE_CODIGO AND ")
        + c.escopo(QStringLiteral("V"), false) + QStringLiteral("AND V.VEN_SITUACAO = 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'");
    // The join text shared by the four sums goes in through one %1 marker, since arg() replaces
    // each occurrence of it. That text joins on alias X and refers to M of the outer query, so
    // each subselect has to call its main table X.
    SqlParams p = c.filtro();
    p.push_back({QStringLiteral("PADRAO"), MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_MOEDAPADRAO"))});
    Consulta q(QStringLiteral("SELECT M.MOE_NOME, "
                              "(SELECT SUM(X.VFM_VALOR) FROM VENDAFINALMOEDA X %1) AS TOTALVENDAMOEDA, "
                              "(SELECT SUM(F.VFI_VALOR) FROM VENDAFINALMOEDA X INNER JOIN VENDAFINAL F ON F.LOJ_CODIGO = X.LOJ_CODIGO "
                              " AND F.CAI_DATA = X.CAI_DATA AND F.VEN_CONTROLE = X.VEN_CONTROLE AND F.VFI_NUMFINA = X.VFI_NUMFINA %1) "
                              " AS TOTALVENDAREAL, "
                              "(SELECT SUM(X.VTM_VALOR) FROM VENDATROCOMOEDA X %1) AS TOTALTROCOMOEDA, "
                              "(SELECT SUM(V.VEN_TROCO) FROM VENDATROCOMOEDA X %1) AS TOTALTROCOREAL "
                              "FROM CADMOEDA M WHERE M.LOJ_CODIGO = :LOJ AND M.MOE_CODIGO <> :PADRAO ORDER BY M.MOE_NOME")
                   .arg(vendas),
               p);
    // Both amounts are net of change: 100 received and 20 given back in the currency leave 80, and
    // the second pair of sums is netted the same way. Registered currencies without movement come
    // back too; escrever() leaves them out.
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.texto("MOE_NOME"), q.valor("TOTALVENDAMOEDA") - q.valor("TOTALTROCOMOEDA"),
                            q.valor("TOTALVENDAREAL") - q.valor("TOTALTROCOREAL")});
}

void SecaoMoedaEstrangeira::escrever(Contexto &c)
{
    if (!m_ativa)
        return;
    // The closing and daily reports come here right after a rule line of their own.
    if (!c.fechamento() && !c.fechamentoFiscal() && !c.diario())
        c.regra();
    c.tituloCheio(QStringLiteral("RESUMO DE MOEDA ESTRANGEIRA"));
    c.regra();
    c.linha(QStringLiteral("Moeda                   Valor  Valor(") + MDIdentity->sMOE_SIMBOLO + QLatin1Char(')'));
    Currency total;
    for (const Linha &l : m_linhas) {
        // The amount in the currency decides: at zero the line is skipped and its second value
        // stays out of the total.
        if (l.moeda.isZero())
            continue;
        c.linha(Untfuncoes::AcertaTexto(l.nome, QLatin1Char('E'), 18) + sp + Valor(l.moeda) + sp + Valor(l.real));
        total += l.real;
    }
    if (!total.isZero())
        c.linha(QString(30, sp) + QString(10, QLatin1Char('-')));
    c.linha(Untfuncoes::AcertaTexto(QStringLiteral("Total"), QLatin1Char('E'), 30) + Valor(total));
    c.regra();
    c.pausarReducao(600);
}

// ---- End of the reductions ----

void SecaoRetiradaCofre::coletar(Contexto &c)
{
    m_linhas.clear();
    // For the store the terminal works for; a cancelled collection is not money that left the
    // safe, so it is neither listed nor totalled. The daily report lists the whole day's
    // collections: the safe belongs to the store.
    SqlParams p{{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO}, {QStringLiteral("DATA"), c.CAI_DATA}};
    // The two extra parameters are added under the same test that puts :ABE and :PDV into the SQL
    // below. Both tests have to agree, or the query would have a marker without a value or a value
    // without a marker.
    if (!c.diario()) {
        p.push_back({QStringLiteral("ABE"), c.CAI_ABERTURA});
        p.push_back({QStringLiteral("PDV"), c.PDV_CODIGO});
    }
    Consulta q(QStringLiteral("SELECT RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_VALOR, RCO_OBSERVACAO FROM RETIRADACOFRE "
                              "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA %1"
                              "AND COALESCE(RCO_CANCELADO, 'N') = 'N' ORDER BY RCO_CODIGO")
                   .arg(c.diario() ? QString() : QStringLiteral("AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV ")),
               p);
    for (q.primeiro(); !q.fim(); q.proximo())
        m_linhas.push_back({q.data("RCO_DTRETIRADA"), q.texto("RCO_HRRETIRADA"), q.texto("RCO_OBSERVACAO"), q.valor("RCO_VALOR")});
}

void SecaoRetiradaCofre::escrever(Contexto &c)
{
    // There is no other test: the list is printed whenever rows were read, with ExibirValores on
    // or off.
    if (m_linhas.empty())
        return;
    const QString mascara = QStringLiteral("##0.00");
    c.titulo(QStringLiteral("BAIXA DO CARRO FORTE"));
    c.regra();
    c.linha(QStringLiteral("DATA/HORA               VALOR"));
    Currency soma;
    for (const Linha &l : m_linhas) {
        // Each collection takes three lines: date, hour and amount, then the note cut to 40
        // characters, then a blank line, even when the note is empty.
        c.linha(l.data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + l.hora + QLatin1Char(' ') + Valor(l.valor, 9, mascara));
        c.linha(l.observacao.left(40));
        c.linha(QString());
        soma += l.valor;
    }
    // The dashes end at column 20 + 9 = 29 and so does the total, 16 for the label plus 13 for the
    // amount, under the end of the heading. With a sum of zero or less both the total and the
    // closing rule are left out.
    if (soma > Currency()) {
        c.linha(QString(20, QLatin1Char(' ')) + QString(9, QLatin1Char('-')));
        c.linha(QStringLiteral("TOTAL RETIRADA: ") + Valor(soma, 13, mascara));
        c.regra();
    }
}

void SecaoAssinatura::escrever(Contexto &c)
{
    // The fiscal printer gets the room for the signature as five separate blank lines; the other
    // reports send the text in one linha() call with 4 as its second argument.
    if (c.fiscal()) {
        for (int i = 0; i < 5; ++i)
            c.linhaEmBranco();
        c.linha(QStringLiteral("assinatura/carimbo"));
    } else {
        c.linha(QStringLiteral("assinatura/carimbo"), 4);
    }
}

} // namespace RelatorioCaixa
