/*
 * Writes the staff reports as text of 40, 48 or 80 columns: delivery fees, cancelled deliveries,
 * service charge, tips and revenue per courier or waiter. Each public function builds a Texto,
 * writes a heading, walks the rows once and closes groups when a key differs from the row before,
 * so the rows must arrive sorted by the report's grouping. Sums are gathered during that walk, and
 * the grand total follows the last group. Texto holds the line and page counters through its
 * writer; its heading callback runs again after each page break. The tail for the printer comes
 * last.
 */
#include "reports/staff/TextoEquipe.h"

#include "printing/Untfuncoes_cabecalho.h"
#include "reports/EscritaTexto.h"

#include <functional>

namespace Equipe {

using Controle::Br;
using Controle::C;
using Controle::D;
using Controle::DataCurta;
using Controle::E;
using Controle::M;
using Relatorios::Tabela;

// Only 1 and 2 select the narrow rolls; any other TipoColuna, 0 included, falls through to 80
// columns. The rest of the code compares widths with exactly 40, 48 and 80, so a new width would
// need a branch in each of those choices.
int Largura(const tImpressora &imp) { return imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 2 ? 48 : 80; }

// The text for both kinds stands after the switch, so every path returns a string. With no default
// label, a compiler that checks enumerators can still point out a newly added TipoVenda.
QString LinhaTipoVenda(TipoVenda t)
{
    switch (t) {
    case TipoVenda::Mesa: return QStringLiteral("Tipo de Venda: Mesa");
    case TipoVenda::Cartao: return QStringLiteral("Tipo de Venda: Cartao");
    case TipoVenda::Ambos: break;
    }
    return QStringLiteral("Tipo de Venda: Mesa e Cartao");
}

namespace {

// A report being written: its width, the header of that width and the lines repeated after a page
// break (80 columns), the rules and the paper tail.
struct Texto
{
    // The writer keeps the running state: e.linha is compared with the page limits and e.pagina
    // tells the heading callbacks whether this is the first page.
    Controle::Escrita e;
    int W;
    // Held by reference, so the Cabecalho passed in must outlive the Texto; it is read again for
    // each page heading.
    const Cabecalho &c;
    QStringList titulos; // 40, 48, 80 columns
    // Lines a report adds under the printed header on each page. The callbacks capture locals of
    // the report function by reference, so whatever they use must be declared before the first
    // cabecalho() call and stay alive until the last. Set it before that first call, or page one
    // lacks its lines.
    std::function<void()> aposCabecalho;
    // Page length for lines written through corpo. The test is strict: a counter of 60 stays on
    // the page, 61 ends it. Reports that write rows with nova make their own check with their own
    // limit.
    int limite = 60;

    Texto(ArquivoImpressao &F, int largura, const Cabecalho &cab, QStringList t) : e{F}, W(largura), c(cab), titulos(std::move(t)) {}

    // Looked up at each heading, not once, so a report may replace an entry after page one and
    // later pages show the new title. QStringList::value gives an empty string for a missing entry
    // instead of failing.
    QString titulo() const { return W == 40 ? titulos.value(0) : W == 48 ? titulos.value(1) : titulos.value(2); }
    // Writes the header that belongs to the width, then the report's own lines. Only the 80-column
    // header receives the page number, since quebra starts new pages in that width alone.
    void cabecalho()
    {
        if (W == 40)
            Untfuncoes::Cabecalho40Col(c.loja, titulo(), e.F, e.linha, c.momento);
        else if (W == 48)
            Untfuncoes::Cabecalho48Col(c.loja, titulo(), e.F, e.linha, c.momento);
        else
            Untfuncoes::Cabecalho80Col(c.loja, titulo(), e.pagina, e.F, e.linha, c.momento);
        // Calling an empty std::function would throw std::bad_function_call, and the cancellation
        // and courier tip reports leave it unset.
        if (aposCabecalho)
            aposCabecalho();
    }
    QString periodo() const { return QStringLiteral("Periodo: ") + DataCurta(c.inicial) + QStringLiteral(" a ") + DataCurta(c.final); }
    // Callers add this line only when the opening number is above 0; 0 or less means the report is
    // not tied to one opening.
    QString abertura() const { return QStringLiteral("Abertura de Caixa:") + QString::number(c.abertura); }
    void nova(const QString &t) { e.nova(t); }
    void regua() { e.regua(W); }
    void branco() { e.nova(Br(W)); }
    // A line of the body: it counts two; in 80 columns a page ends after it once the counter passes
    // the page length and more lines follow.
    void corpo(const QString &t, bool maisLinhas)
    {
        e.nova(t);
        ++e.linha;
        quebra(maisLinhas);
    }
    // Passing false for the last row keeps the closing totals on the page where the rows ended,
    // even when the counter is over the limit. The heading must come after the page change because
    // the callbacks choose their lines by page number.
    void quebra(bool maisLinhas)
    {
        if (W == 80 && e.linha > limite && maisLinhas) {
            e.nova(Br(1));
            e.quebrarPagina();
            cabecalho();
        }
    }
    // The form feed that closes an 80-column report, on its last line.
    void fim()
    {
        // Narrow rolls have no pages to eject, so they end with the feed lines of cauda instead.
        if (W == 80)
            e.mesma(Untfuncoes::EjectImpressora());
    }
    // Feed lines of a thermal roll, then the cutter command and, unless `pontoAposGuilhotina` is
    // false (the service charge and waiter-by-product reports end on the command), a "." line.
    void cauda(const tImpressora *imp, bool pontoAposGuilhotina = true)
    {
        // With no printer there is no tail: neither feed nor cutter command is written.
        if (!imp)
            return;
        // With AjusteBobina at 3 a thermal roll gets two blank lines and then a "."; at 0 or below
        // the loop writes nothing. The flag is compared trimmed and in upper case, so " s" counts
        // as thermal too.
        if (imp->Termica.trimmed().toUpper() == QLatin1String("S"))
            for (int i = 0; i < imp->AjusteBobina; ++i)
                e.nova(i + 1 == imp->AjusteBobina ? QStringLiteral(".") : Br(1));
        // The two endings differ in who writes the command: the first leaves it to the writer, the
        // second writes the command line here and skips it when it is empty, so no stray line is
        // added.
        if (pontoAposGuilhotina)
            e.guilhotina(*imp);
        else if (!Untfuncoes::Empty(imp->CMDGuilhotina))
            e.nova(imp->CMDGuilhotina);
    }
};

QString Dinheiro(Currency v) { return M(v, "###,##0.00"); }
// Joins a code column and a name column of row i, so code 7 with name X reads "7 - X". The column
// names come in as Latin-1 literals to keep the many calls short.
QString Codigo(const Tabela &t, int i, const char *codigo, const char *nome)
{
    return t.texto(i, QString::fromLatin1(codigo)) + QStringLiteral(" - ") + t.texto(i, QString::fromLatin1(nome));
}
QString Dia(const SqlValue &v) { return DataCurta(v.asDate()); }

// The "count x value = subtotal" line of the delivery fee reports.
QString LinhaTaxa(int W, qint64 qtde, Currency valor, Currency subtotal)
{
    // Each row of widths adds up to its paper: 18+3+7+3+9 = 40, 25+3+7+3+10 = 48 and 39+11+9+11+10
    // = 80. The count ends at column 18, 25 or 39, the positions ReguaSubtotal and TotalTaxa rely
    // on; change the three together.
    static const int larg[3][5] = {{18, 3, 7, 3, 9}, {25, 3, 7, 3, 10}, {39, 11, 9, 11, 10}};
    const int *l = larg[W == 40 ? 0 : W == 48 ? 1 : 2];
    return D(QString::number(qtde), l[0]) + C(QStringLiteral("x"), l[1]) + D(Dinheiro(valor), l[2]) + C(QStringLiteral("="), l[3]) +
           D(Dinheiro(subtotal), l[4]);
}
// The rule above an inner subtotal.
QString ReguaSubtotal(int W)
{
    // Ten dashes go under the count and ten under the subtotal. In 40 columns 8+10+12+10 puts them
    // at columns 9 to 18 and 31 to 40, right above the figures of TotalTaxa.
    const QString dez(10, QLatin1Char('-'));
    return W == 40 ? Br(8) + dez + Br(12) + dez : W == 48 ? Br(15) + dez + Br(13) + dez : Br(29) + dez + Br(31) + dez;
}
// Total line whose figures end in the same columns as those of LinhaTaxa. `geral` matters only in
// 40 columns: "Tot Geral" has nine characters and the other labels fit in eight, so one column
// moves from the count to the label and both still end at 8+10 = 9+9 = 18.
QString TotalTaxa(int W, const QString &rotulo, qint64 qtde, Currency total, bool geral = false)
{
    if (W == 40)
        return E(rotulo, geral ? 9 : 8) + D(QString::number(qtde), geral ? 9 : 10) + D(Dinheiro(total), 22);
    if (W == 48)
        return E(rotulo, 15) + D(QString::number(qtde), 10) + D(Dinheiro(total), 23);
    return E(rotulo, 29) + D(QString::number(qtde), 10) + D(Dinheiro(total), 41);
}

} // namespace

// ---- Delivery fees ------------------------------------------------------------------------

void TextoTaxaDetalhado(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, bool porData, const tImpressora *imp)
{
    // Two grouping levels share one body: by date the outer key is the cash date and the inner one
    // the courier, otherwise the reverse. Rows must be sorted by outer key, then inner key, or a
    // group would be split and totalled more than once.
    const QString titulo = QStringLiteral("RELATORIO DE TAXA DE ENTREGA - DETALHADO");
    Texto x(F, W, c, {titulo, titulo, titulo});
    // Repeated on each page. The rule below it is written after cabecalho() instead, so it appears
    // on the first page only.
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        if (c.abertura > 0)
            x.nova(C(x.abertura(), W));
        x.nova(C(porData ? QStringLiteral("Agrupamento: Data") : QStringLiteral("Agrupamento: Entregador"), W));
    };
    x.cabecalho();
    x.regua();
    const int n = t.registros();
    // Dates become Julian day numbers so that a date and a courier code can both be handled as
    // integers, and the same comparison serves either grouping.
    auto externo = [&](int i) { return porData ? t.valor(i, QStringLiteral("CAI_DATA")).asDate().toJulianDay() : t.inteiro(i, QStringLiteral("ENT_CODIGO")); };
    auto interno = [&](int i) { return porData ? t.inteiro(i, QStringLiteral("ENT_CODIGO")) : t.valor(i, QStringLiteral("CAI_DATA")).asDate().toJulianDay(); };
    // True when some row has an outer key different from the first one. An empty or one-row table
    // leaves it false because the loop starts at 1, and fecharExterno then prints no outer total,
    // which would only repeat the grand total.
    bool varios = false;
    for (int i = 1; i < n; ++i)
        varios = varios || externo(i) != externo(0);
    // The labels swap roles with the grouping. The 40-column forms are shortened to fit the eight
    // columns TotalTaxa gives an inner or outer label; "Tot Data" fills them exactly.
    const QString rotInterno = porData ? (W == 40 ? QStringLiteral("Tot Ent") : W == 48 ? QStringLiteral("Total Entreg") : QStringLiteral("Total do Entregador"))
                                       : (W == 40 ? QStringLiteral("Tot Data") : QStringLiteral("Total da Data"));
    const QString rotExterno = porData ? (W == 40 ? QStringLiteral("Tot Data") : QStringLiteral("Total da Data"))
                                       : (W == 40 ? QStringLiteral("Tot Ent") : W == 48 ? QStringLiteral("Total Entreg") : QStringLiteral("Total do Entregador"));
    auto cabecaExterno = [&](int i) {
        if (porData)
            x.nova(E(QStringLiteral("Data: "), 6) + t.valor(i, QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        else
            x.nova(E(QStringLiteral("Entregador: "), 12) + E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W - 12));
        x.regua();
    };
    auto linhaInterno = [&](int i) {
        x.nova(porData ? E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W) : Dia(t.valor(i, QStringLiteral("CAI_DATA"))));
    };
    qint64 qIn = 0, qEx = 0, qGe = 0;
    Currency vIn, vEx, vGe;
    int linhasIn = 0;
    // Closes the inner group. A subtotal is printed only when the group had more than one fee
    // value: 3 x 5.00 and 2 x 7.00 give 5 and 29.00, while a single line already shows its own
    // subtotal. The sums move up to the outer group in both cases, so that step must stay outside
    // the condition.
    auto fecharInterno = [&] {
        if (linhasIn > 1) {
            x.nova(ReguaSubtotal(W));
            x.nova(TotalTaxa(W, rotInterno, qIn, vIn));
        }
        qEx += qIn;
        vEx += vIn;
        qIn = 0;
        vIn = Currency();
        linhasIn = 0;
    };
    // The inner group has to be closed first: the outer sums are fed only from there, so printing
    // earlier would leave out the last inner group.
    auto fecharExterno = [&] {
        fecharInterno();
        if (varios) {
            x.regua();
            x.nova(TotalTaxa(W, rotExterno, qEx, vEx));
        }
        qEx = 0;
        vEx = Currency();
    };
    // The outer key is tested before the inner one. When the same courier appears on two
    // consecutive dates the inner key does not change, yet his line must be written again under
    // the new date.
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            cabecaExterno(i);
            if (porData)
                x.nova(W == 40 ? QStringLiteral("Entregador   Qtde.     Valor    Subtotal")
                       : W == 48 ? QStringLiteral("Entregador          Qtde.     Valor     Subtotal")
                                 : QStringLiteral("Entregador                        Qtde.               Valor             Subtotal"));
            else
                x.nova(W == 40 ? QStringLiteral("Data         Qtde.     Valor    Subtotal")
                       : W == 48 ? QStringLiteral("Data                Qtde.     Valor     Subtotal")
                                 : QStringLiteral("Data                              Qtde.               Valor             Subtotal"));
            linhaInterno(i);
        } else if (externo(i) != externo(i - 1)) {
            // The finished group is closed before the new heading, and before this row's amounts
            // are added further down, so they count towards the new group.
            fecharExterno();
            x.regua();
            cabecaExterno(i);
            linhaInterno(i);
        } else if (interno(i) != interno(i - 1)) {
            fecharInterno();
            x.branco();
            linhaInterno(i);
        }
        const qint64 q = t.inteiro(i, QStringLiteral("QTDE_TAXA"));
        const Currency v = t.dinheiro(i, QStringLiteral("TOTAL_TAXA"));
        x.corpo(LinhaTaxa(W, q, t.dinheiro(i, QStringLiteral("VDE_VLRTXENTR")), v), i + 1 < n);
        qIn += q;
        vIn += v;
        // The grand sums are taken straight from the rows, independent of the group closings and
        // of whether a subtotal is printed.
        qGe += q;
        vGe += v;
        ++linhasIn;
    }
    if (n > 0)
        fecharExterno();
    x.regua();
    // An empty table still reaches this line and shows a total with a count of 0 under the
    // heading.
    x.nova(TotalTaxa(W, W == 40 ? QStringLiteral("Tot Geral") : QStringLiteral("Total Geral"), qGe, vGe, true));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// One group per courier, with a line for each fee value. Unlike the detailed report it always
// prints the courier's subtotal, and it repeats the courier's name at the top of later pages.
void TextoTaxaPorValor(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, const tImpressora *imp)
{
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO TX. ENTREGA - TX ENT. RESUMIDO"), QStringLiteral("RELATORIO TX. ENTREGA - TX ENTREGA RESUMIDO"),
             QStringLiteral("RELATORIO TAXA DE ENTREGA - POR TAXA DE ENTREGA RESUMIDO")});
    const int n = t.registros();
    // Row being written, read by the heading callback. A break happens inside corpo, right after
    // row `atual`, so the new page opens with the courier of that row: the next line is either
    // more of his fees or his subtotal.
    int atual = 0;
    auto linhaEntregador = [&](int i) { x.nova(E(QStringLiteral("Entregador: "), 12) + E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W - 12)); };
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        if (c.abertura > 0)
            x.nova(x.abertura());
        x.regua();
        // On page one the loop writes the courier's line itself. The guard also keeps the callback
        // from reading row 0 when the first heading is written for an empty table.
        if (x.e.pagina > 1) {
            linhaEntregador(atual);
            x.regua();
        }
    };
    x.cabecalho();
    // Heading of a new courier. The column titles belong here and not in the page callback, so a
    // page that continues a courier shows his name without them.
    auto cabeca = [&](int i) {
        linhaEntregador(i);
        x.regua();
        x.nova(W == 40 ? QStringLiteral("             Qtde.     Valor    Subtotal")
               : W == 48 ? QStringLiteral("                    Qtde.     Valor     Subtotal")
                         : QStringLiteral("                                  Qtde.               Valor             Subtotal"));
    };
    const QString rotulo = W == 40 ? QStringLiteral("Tot Oper") : W == 48 ? QStringLiteral("Total Entregador") : QStringLiteral("Total do Entregador");
    qint64 qEnt = 0, qGe = 0;
    Currency vEnt, vGe;
    // Prints and then clears the courier's sums; the clearing lets the next courier start from
    // zero.
    auto totalEntregador = [&] {
        x.nova(ReguaSubtotal(W));
        x.nova(TotalTaxa(W, rotulo, qEnt, vEnt));
        qEnt = 0;
        vEnt = Currency();
    };
    for (int i = 0; i < n; ++i) {
        // Has to be set before corpo, which may break the page and call the heading callback for
        // this row.
        atual = i;
        if (i == 0) {
            cabeca(i);
        } else if (t.inteiro(i, QStringLiteral("ENT_CODIGO")) != t.inteiro(i - 1, QStringLiteral("ENT_CODIGO"))) {
            totalEntregador();
            x.regua();
            cabeca(i);
        }
        const qint64 q = t.inteiro(i, QStringLiteral("QTDE_TAXA"));
        const Currency v = t.dinheiro(i, QStringLiteral("TOTAL_TAXA"));
        x.corpo(LinhaTaxa(W, q, t.dinheiro(i, QStringLiteral("VDE_VLRTXENTR")), v), i + 1 < n);
        qEnt += q;
        vEnt += v;
        qGe += q;
        vGe += v;
    }
    // totalEntregador writes without any test of its own, so without this check an empty table
    // would show a courier subtotal that belongs to nobody.
    if (n > 0)
        totalEntregador();
    x.regua();
    x.nova(TotalTaxa(W, W == 40 ? QStringLiteral("Tot Geral") : QStringLiteral("Total Geral"), qGe, vGe, true));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// One line per courier, with no groups to close: the rows come already summed and only the grand
// total is added up here.
void TextoTaxaResumido(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, const tImpressora *imp)
{
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO TX. ENTREGA - RESUMIDO"), QStringLiteral("RELATORIO TAXA DE ENTREGA - RESUMIDO"),
             QStringLiteral("RELATORIO TAXA DE ENTREGA - RESUMIDO")});
    // Widths of name, count and amount: 17+9+14 = 40, 25+9+14 = 48 and 37+14+29 = 80. The total
    // line uses the same three, so its figures stay under the columns.
    const int larg[3] = {W == 40 ? 17 : W == 48 ? 25 : 37, W == 80 ? 14 : 9, W == 80 ? 29 : 14};
    // The heading contains a tab, so its alignment depends on the tab stops of the output. With
    // stops every eight columns "Entregador" reaches column 16, and the 24 characters of the
    // 40-column form then end at column 40.
    const QString colunas = QStringLiteral("Entregador\t") + (W == 40   ? QStringLiteral("  Qtd Ent.    Tot. Taxas")
                                                              : W == 48 ? QStringLiteral("          Qtd Ent.    Tot. Taxas")
                                                                        : QStringLiteral("                      Qtde Entrega.               Total de Taxas"));
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        if (c.abertura > 0)
            x.nova(x.abertura());
        // The rule above the column titles is for the first page only; later pages go straight
        // from the period to the titles.
        if (x.e.pagina == 1)
            x.regua();
        x.nova(colunas);
        x.regua();
    };
    x.cabecalho();
    // Later pages carry the report's longer title.
    x.titulos[2] = QStringLiteral("RELATORIO DE TAXA DE ENTREGA - RESUMIDO");
    qint64 q = 0;
    Currency v;
    const int n = t.registros();
    for (int i = 0; i < n; ++i) {
        x.corpo(E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), larg[0]) + D(QString::number(t.inteiro(i, QStringLiteral("QTDE_TAXA"))), larg[1]) +
                    D(Dinheiro(t.dinheiro(i, QStringLiteral("TOTAL_TAXA"))), larg[2]),
                i + 1 < n);
        q += t.inteiro(i, QStringLiteral("QTDE_TAXA"));
        v += t.dinheiro(i, QStringLiteral("TOTAL_TAXA"));
    }
    x.regua();
    x.nova(E(QStringLiteral("Total Geral"), larg[0]) + D(QString::number(q), larg[1]) + D(Dinheiro(v), larg[2]));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// Lists cancelled orders on two lines each, the data and then the justification. `imp` is the
// printer being written to and decides whether pages break; `perfil`, when given, takes its place
// in deciding the tail. With `imp` null the text runs on without page breaks but can still end
// with the tail of `perfil`.
void TextoCancelados(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, const tImpressora *imp, const tImpressora *perfil)
{
    const QString titulo = QStringLiteral("RELATORIO DE CANCELAMENTO DE DELIVERY");
    Texto x(F, W, c, {titulo, titulo, titulo});
    x.cabecalho();
    // Written after the heading and not through a callback, so these titles appear once and later
    // pages begin with the printed header alone.
    x.nova(W == 40   ? QStringLiteral("Data       Pedido PDV Abertura     Valor")
           : W == 48 ? QStringLiteral("Data        Pedido  PDV  Abertura          Valor")
                     : QStringLiteral("Data              Pedido                     PDV    Abertura               Valor"));
    x.regua();
    // Field widths without the four single blanks between them: 9+6+3+9+9 = 36, plus 4 gives 40.
    // The other rows make 44+4 = 48 and 76+4 = 80.
    static const int larg[3][5] = {{9, 6, 3, 9, 9}, {10, 7, 4, 9, 14}, {18, 6, 22, 12, 18}};
    const int *l = larg[W == 40 ? 0 : W == 48 ? 1 : 2];
    for (int i = 0; i < t.registros(); ++i) {
        x.nova(E(Dia(t.valor(i, QStringLiteral("CAI_DATA"))), l[0]) + Br(1) + D(t.texto(i, QStringLiteral("VDE_NUMPEDIDO")), l[1]) + Br(1) +
               D(t.texto(i, QStringLiteral("PDV_CODIGO")), l[2]) + Br(1) + D(t.texto(i, QStringLiteral("CAI_ABERTURA")), l[3]) + Br(1) +
               D(M(t.dinheiro(i, QStringLiteral("VEN_VLRTOTAL")), "#,##0.00"), l[4]));
        // The page check comes after this second line, so an order and its justification stay on
        // the same page.
        x.nova(E(t.texto(i, QStringLiteral("VDE_CANCJUSTIFIC")), W));
        // Only the printer's pages break, after any order, the last one too.
        if (imp && x.e.linha > 58) {
            x.e.quebrarPagina();
            x.cabecalho();
        }
    }
    // The end, in the viewer's copy as on paper: with a cutter command, the roll's feed as empty
    // lines, the command and ".".
    const tImpressora *fim = perfil ? perfil : imp;
    // Unlike cauda, this ending does not look at the thermal flag: the cutter command alone
    // decides. If it is blank, the feed lines are left out too.
    if (fim && !fim->CMDGuilhotina.trimmed().isEmpty()) {
        for (int i = 0; i < fim->AjusteBobina; ++i)
            x.nova(QString());
        x.e.guilhotina(*fim);
    }
}

// ---- Service charge ----------------------------------------------------------------------

void TextoServicoDia(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, TipoVenda tipo, const tImpressora *imp)
{
    // Sales and service charge per waiter and date, in 80 columns only. The list must be sorted by
    // waiter and then date.
    const QString titulo = QStringLiteral("RELATORIO DE TAXA DE SERVICO - DETALHADO");
    Texto x(F, 80, c, {titulo, titulo, titulo});
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), 80));
        // The kind of sale and the rule are for the first page; later pages carry just the period
        // under the header.
        if (x.e.pagina == 1) {
            x.nova(C(LinhaTipoVenda(tipo), 80));
            x.regua();
        }
    };
    x.cabecalho();
    const QString colunas = tipo == TipoVenda::Mesa     ? QStringLiteral("Data             Venda Mesa                           TC      TM        Comissao")
                            : tipo == TipoVenda::Cartao ? QStringLiteral("Data                         Venda Cartao             TC      TM        Comissao")
                                                        : QStringLiteral("Data             Venda Mesa  Venda Cartao      Total  TC      TM        Comissao");
    // Each variant fills 80 columns with its figures in fixed places. A column that is left out
    // gives its width to the next one: for both kinds the count has 4, while for table sales alone
    // it takes over the card and total columns, 14+11+4 = 29. The same count and amount positions
    // therefore hold for all three kinds.
    auto linha = [&](const LinhaServico &r) {
        const QString tc = QString::number(r.vendas), tm = Dinheiro(r.ticket), tx = Dinheiro(r.taxa);
        if (tipo == TipoVenda::Mesa)
            return D(Dinheiro(r.mesa), 27) + D(tc, 29) + D(tm, 8) + D(tx, 16);
        if (tipo == TipoVenda::Cartao)
            return D(Dinheiro(r.cartao), 41) + D(tc, 15) + D(tm, 8) + D(tx, 16);
        return D(Dinheiro(r.mesa), 27) + D(Dinheiro(r.cartao), 14) + D(Dinheiro(r.mesa + r.cartao), 11) + D(tc, 4) + D(tm, 8) + D(tx, 16);
    };
    // Waiter total, aligned with the rows: for both kinds the amounts end at columns 27, 41, 52
    // and 80. Sales count and average ticket have no total, so the charge takes their width,
    // 4+8+16 = 28.
    auto total = [&](const QString &rotulo, Currency mesa, Currency cartao, Currency taxa) {
        if (tipo == TipoVenda::Mesa)
            return E(rotulo, 15) + D(Dinheiro(mesa), 12) + D(Dinheiro(taxa), 53);
        if (tipo == TipoVenda::Cartao)
            return E(rotulo, 29) + D(Dinheiro(cartao), 12) + D(Dinheiro(taxa), 39);
        return E(rotulo, 17) + D(Dinheiro(mesa), 10) + D(Dinheiro(cartao), 14) + D(Dinheiro(mesa + cartao), 11) + D(Dinheiro(taxa), 28);
    };
    // Same column ends as `total`, but the label has 11 columns and the first amount is wider:
    // 11+16 = 27 where the waiter total uses 15+12 or 17+10.
    auto geral = [&](Currency mesa, Currency cartao, Currency taxa) {
        const QString r = QStringLiteral("Total Geral");
        if (tipo == TipoVenda::Mesa)
            return E(r, 11) + D(Dinheiro(mesa), 16) + D(Dinheiro(taxa), 53);
        if (tipo == TipoVenda::Cartao)
            return E(r, 11) + D(Dinheiro(cartao), 30) + D(Dinheiro(taxa), 39);
        return E(r, 11) + D(Dinheiro(mesa), 16) + D(Dinheiro(cartao), 14) + D(Dinheiro(mesa + cartao), 11) + D(Dinheiro(taxa), 28);
    };
    auto garcom = [&](const LinhaServico &r) { x.nova(E(QStringLiteral("Garcom: "), 12) + E(QString::number(r.garcom) + QStringLiteral(" - ") + r.nomeGarcom, 68)); };
    // The g sums belong to the current waiter and are cleared when he changes; the t sums run
    // through the whole list.
    Currency gm, gc, gt, tm, tc, tt;
    for (size_t i = 0; i < l.size(); ++i) {
        const LinhaServico &r = l[i];
        // The column titles are written once, under the first waiter. A change of waiter is tested
        // before a change of date, because the next waiter may start on the date the previous one
        // ended with and still needs his own date line.
        if (i == 0) {
            garcom(r);
            x.regua();
            x.nova(colunas);
            x.nova(DataCurta(r.data));
        } else if (r.garcom != l[i - 1].garcom) {
            x.regua();
            x.nova(total(QStringLiteral("Total do Garcom"), gm, gc, gt));
            // Cleared only after the total line above has used them; this row's amounts are added
            // at the end of the pass and so open the new waiter's sums.
            gm = gc = gt = Currency();
            x.branco();
            x.regua();
            garcom(r);
            x.regua();
            x.nova(DataCurta(r.data));
        } else if (r.data != l[i - 1].data) {
            x.branco();
            x.nova(DataCurta(r.data));
        }
        // Written as i + 1 < size, since size() - 1 would wrap around to a huge unsigned value for
        // an empty list.
        x.corpo(linha(r), i + 1 < l.size());
        gm += r.mesa;
        gc += r.cartao;
        gt += r.taxa;
        tm += r.mesa;
        tc += r.cartao;
        tt += r.taxa;
    }
    // The last waiter has no following row to close him, so his total is written here. This is not
    // conditional: an empty list also gets a waiter total and a grand total, made from sums
    // nothing was added to.
    x.regua();
    x.nova(total(QStringLiteral("Total do Garcom"), gm, gc, gt));
    x.regua();
    x.nova(geral(tm, tc, tt));
    x.regua();
    x.fim();
    x.cauda(imp, false);
}

// One line per waiter, each list entry being complete in itself, so the order of the list affects
// only the order of the lines. Always 80 columns.
void TextoServicoResumo(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, TipoVenda tipo, const tImpressora *imp)
{
    const QString titulo = QStringLiteral("RELATORIO DE TAXA DE SERVICO - RESUMIDO");
    Texto x(F, 80, c, {titulo, titulo, titulo});
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), 80));
        // Column titles are included in the first page's block; later pages show the period and
        // continue with the rows.
        if (x.e.pagina == 1) {
            x.nova(C(LinhaTipoVenda(tipo), 80));
            x.regua();
            x.nova(tipo == TipoVenda::Mesa     ? QStringLiteral("Garcom          Venda Mesa                              TC      TM      Comissao")
                   : tipo == TipoVenda::Cartao ? QStringLiteral("Garcom                      Venda Cartao                TC      TM      Comissao")
                                               : QStringLiteral("Garcom          Venda Mesa  Venda Cartao       Total    TC      TM      Comissao"));
        }
    };
    x.cabecalho();
    Currency sm, sc, st, sx;
    for (size_t i = 0; i < l.size(); ++i) {
        const LinhaServico &r = l[i];
        const QString g = QString::number(r.garcom) + QStringLiteral(" - ") + r.nomeGarcom;
        const QString tc = QString::number(r.vendas), tm = Dinheiro(r.ticket), tx = Dinheiro(r.taxa);
        // The three layouts each add up to 80: 16+10+32+8+14, 28+12+18+8+14 and
        // 16+10+14+12+6+8+14. For both kinds the total column prints the entry's own `total`
        // field, not a sum of table and card made here.
        QString linha;
        if (tipo == TipoVenda::Mesa)
            linha = E(g, 16) + D(Dinheiro(r.mesa), 10) + D(tc, 32) + D(tm, 8) + D(tx, 14);
        else if (tipo == TipoVenda::Cartao)
            linha = E(g, 28) + D(Dinheiro(r.cartao), 12) + D(tc, 18) + D(tm, 8) + D(tx, 14);
        else
            linha = E(g, 16) + D(Dinheiro(r.mesa), 10) + D(Dinheiro(r.cartao), 14) + D(Dinheiro(r.total), 12) + D(tc, 6) + D(tm, 8) + D(tx, 14);
        x.corpo(linha, i + 1 < l.size());
        sm += r.mesa;
        sc += r.cartao;
        st += r.total;
        sx += r.taxa;
    }
    x.regua();
    const QString r = QStringLiteral("Total Geral");
    // The charge takes the width of the count, ticket and charge columns together, for instance
    // 32+8+14 = 54 for table sales, so it ends at column 80 like the rows.
    if (tipo == TipoVenda::Mesa)
        x.nova(E(r, 16) + D(Dinheiro(sm), 10) + D(Dinheiro(sx), 54));
    else if (tipo == TipoVenda::Cartao)
        x.nova(E(r, 28) + D(Dinheiro(sc), 12) + D(Dinheiro(sx), 40));
    else
        x.nova(E(r, 16) + D(Dinheiro(sm), 10) + D(Dinheiro(sc), 14) + D(Dinheiro(st), 12) + D(Dinheiro(sx), 28));
    x.regua();
    x.fim();
    x.cauda(imp, false);
}

namespace {

// A level that is empty or only blanks adds neither text nor separator. Otherwise the parts are
// joined as given: "Suco", " / " and "Grande" make "Suco / Grande".
QString DescricaoProduto(const QString &produto, const QString &nivel, const QString &sep)
{
    return nivel.trimmed().isEmpty() ? produto : produto + sep + nivel;
}
// Quantities travel as Currency so that fractions such as 0.350 can be summed like amounts; they
// are shown with three decimals and, unlike Dinheiro, without a thousands separator.
QString Quantidade(Currency q) { return M(q, "###0.000"); }

} // namespace

// Service charge per waiter and product. The list must be sorted by waiter; each entry becomes one
// line in 80 columns and two lines on the narrow rolls, where the description has a line to
// itself.
void TextoServicoProduto(ArquivoImpressao &F, const Cabecalho &c, const std::vector<LinhaServico> &l, int W, TipoVenda tipo,
                         const QStringList &filtros, const tImpressora *imp)
{
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO DE TX SERVICO -P/ PRODUTO"), QStringLiteral("RELATORIO DE TAXA SERVICO - POR PRODUTO"),
             QStringLiteral("RELATORIO DE TAXA DE SERVICO - POR PRODUTO")});
    const QString colunas = W == 40   ? QStringLiteral("Produto         Qtde Tot. Prod  Comissao")
                            : W == 48 ? QStringLiteral("Produto              Qtde Tot. Produto  Comissao")
                                      : QStringLiteral("Produto                                     Qtde    Total Produto       Comissao");
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        x.nova(C(LinhaTipoVenda(tipo), W));
        for (const QString &f : filtros)
            x.nova(C(f, W));
        x.regua();
        // On the first page `garcom` writes the titles under the waiter's name, so printing them
        // here as well would double them. Later pages may continue a waiter without his heading
        // and need them from here.
        if (x.e.pagina > 1)
            x.nova(colunas);
    };
    x.cabecalho();
    // Widths of quantity, value and charge. On narrow paper they fill a line alone, 20+10+10 = 40
    // or 25+13+10 = 48. In 80 columns they follow 7 columns of code and 32 of description:
    // 39+9+17+15 = 80.
    const int lq = W == 40 ? 20 : W == 48 ? 25 : 9, lv = W == 40 ? 10 : W == 48 ? 13 : 17, lt = W == 80 ? 15 : 10;
    // Serves the waiter and the grand total. The widths add up to the paper: 10+8+11+11 = 40,
    // 17+8+13+10 = 48 and 39+9+17+15 = 80, where the 39 covers code and description.
    auto total = [&](const QString &rotulo, Currency q, Currency v, Currency t) {
        if (W == 40)
            return E(rotulo, 10) + D(Quantidade(q), 8) + D(Dinheiro(v), 11) + D(Dinheiro(t), 11);
        if (W == 48)
            return E(rotulo, 17) + D(Quantidade(q), 8) + D(Dinheiro(v), 13) + D(Dinheiro(t), 10);
        return E(rotulo, 39) + D(Quantidade(q), 9) + D(Dinheiro(v), 17) + D(Dinheiro(t), 15);
    };
    auto garcom = [&](const LinhaServico &r) {
        x.nova(E(QStringLiteral("Garcom: "), 12) + E(QString::number(r.garcom) + QStringLiteral(" - ") + r.nomeGarcom, W - 12));
        x.regua();
        x.nova(colunas);
    };
    const QString rotGarcom = W == 40 ? QStringLiteral("Tot.Gar. ") : QStringLiteral("Total Garcom");
    Currency gq, gv, gt, tq, tv, tt;
    for (size_t i = 0; i < l.size(); ++i) {
        const LinhaServico &r = l[i];
        if (i == 0) {
            garcom(r);
        } else if (r.garcom != l[i - 1].garcom) {
            x.regua();
            x.nova(total(rotGarcom, gq, gv, gt));
            gq = gv = gt = Currency();
            x.branco();
            x.regua();
            garcom(r);
        }
        const QString valores = D(Quantidade(r.qtde), lq) + D(Dinheiro(r.mesa + r.cartao), lv) + D(Dinheiro(r.taxa), lt);
        const QString codigo = D(QString::number(r.produto), 6) + Br(1);
        // On narrow paper only the second line goes through corpo; the first must use nova so the
        // item counts as one body line. The code takes 6 columns and a blank, which leaves W - 7
        // for the description.
        if (W == 80) {
            x.corpo(codigo + E(DescricaoProduto(r.descricao, r.descricaoNivel, QStringLiteral(" / ")), 32) + valores, i + 1 < l.size());
        } else {
            x.nova(codigo + E(DescricaoProduto(r.descricao, r.descricaoNivel, QStringLiteral(" / ")), W - 7));
            x.corpo(valores, i + 1 < l.size());
        }
        // Added after the line is written and after any change of waiter has printed and cleared
        // the sums. The value is table plus card, the same figure shown in the row.
        gq += r.qtde;
        gv += r.mesa + r.cartao;
        gt += r.taxa;
        tq += r.qtde;
        tv += r.mesa + r.cartao;
        tt += r.taxa;
    }
    // Closes the last waiter without checking for rows, so an empty list still gets both total
    // lines.
    x.regua();
    x.nova(total(rotGarcom, gq, gv, gt));
    x.regua();
    x.nova(total(W == 40 ? QStringLiteral("Tot.Geral") : QStringLiteral("Total Geral"), tq, tv, tt));
    x.regua();
    x.fim();
    x.cauda(imp, false);
}

// ---- Tips ---------------------------------------------------------------------------------

void TextoGorjeta(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, bool totalizado, const tImpressora *imp)
{
    // Tips split by sales channel, one row per record and no groups. With `totalizado` the date
    // column and the closing total line are left out.
    const QString titulo = QStringLiteral("Relatorio de Gorjeta");
    Texto x(F, 80, c, {titulo, titulo, titulo});
    const QString colunas = QStringLiteral("Data         Vd.Balcao Vd.Delivery     Vd.Mesa   Vd.Cartao  NF.Manual      Total");
    x.aposCabecalho = [&] {
        x.nova(QStringLiteral("Periodo.: ") + E(DataCurta(c.inicial), 10) + QStringLiteral(" a ") + E(DataCurta(c.final), 10));
        x.regua();
        // Blanks out the word "Data" by replacing its four characters, so the other titles keep
        // their columns.
        x.nova(totalizado ? Br(4) + colunas.mid(4) : colunas);
        if (x.e.pagina == 1)
            x.regua();
    };
    x.cabecalho();
    // The order here fixes the order of the columns and the index of each sum: somas 0 to 4 follow
    // these fields and somas[5] holds the sum of the row totals. A new field changes the loops and
    // the widths too.
    const QStringList campos = {QStringLiteral("BALCAO"), QStringLiteral("DELIVERY"), QStringLiteral("MESA"), QStringLiteral("CARTAO"),
                                QStringLiteral("VDMANUAL")};
    std::vector<Currency> somas(6);
    const int n = t.registros();
    for (int i = 0; i < n; ++i) {
        Currency total;
        for (int k = 0; k < 5; ++k) {
            total += t.dinheiro(i, campos[k]);
            somas[size_t(k)] += t.dinheiro(i, campos[k]);
        }
        somas[5] += total;
        // Without a date the first amount takes its room as well, 10+12 = 22. The full line is
        // 22+12+12+12+11+11 = 80 in both forms.
        QString linha = totalizado ? D(Dinheiro(t.dinheiro(i, campos[0])), 22)
                                   : E(t.valor(i, QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("yyyy/MM/dd")), 10) +
                                         D(Dinheiro(t.dinheiro(i, campos[0])), 12);
        for (int k = 1; k < 4; ++k)
            linha += D(Dinheiro(t.dinheiro(i, campos[k])), 12);
        linha += D(Dinheiro(t.dinheiro(i, campos[4])), 11) + D(Dinheiro(total), 11);
        x.nova(linha);
        // The page ends after the row that fills it, the last one too: the closing dashes then
        // come under the next page's heading.
        if (x.e.linha > 62) {
            x.e.quebrarPagina();
            x.cabecalho();
        }
    }
    x.regua();
    if (!totalizado) {
        // The label and first sum split the same 22 columns as 11+11, so the sums stay under their
        // columns.
        QString linha = E(QStringLiteral("Totalizacao"), 11) + D(Dinheiro(somas[0]), 11);
        for (int k = 1; k < 4; ++k)
            linha += D(Dinheiro(somas[size_t(k)]), 12);
        linha += D(Dinheiro(somas[4]), 11) + D(Dinheiro(somas[5]), 11);
        x.nova(linha);
        x.regua();
    }
    // Blank feed lines are written only if there is a cutter command to follow them.
    if (imp && !imp->CMDGuilhotina.trimmed().isEmpty())
        for (int i = 0; i < imp->AjusteBobina; ++i)
            x.nova(QString());
    if (imp)
        x.e.guilhotina(*imp);
}

// Couriers' tips in three layouts: tipo 0 gives one line per courier, 1 one line per order, and
// any other value one line per courier and date. The two detailed layouts need the rows sorted by
// courier. `imp` controls page breaks and `perfil` the tail, so a copy written without a printer
// can still end like the printed one.
void TextoGorjetaEntregador(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int tipo, int W, const tImpressora *imp, const tImpressora *perfil)
{
    // When only the printer is given it also supplies the tail; the tail at the end looks at
    // `perfil` alone.
    if (!perfil)
        perfil = imp;
    const QString titulo = QStringLiteral("CONSULTA DE GORJETA DE ENTREGADOR");
    Texto x(F, W, c, {titulo, titulo, titulo});
    x.cabecalho();
    // Written outside any heading callback, so the period, the opening and the column titles
    // appear once and later pages repeat just the printed header.
    x.nova(E(QStringLiteral("Periodo: ") + DataCurta(c.inicial) + QStringLiteral(" a ") + DataCurta(c.final), W));
    if (c.abertura > 0)
        x.nova(x.abertura());
    x.regua();
    // Only the printer's pages break.
    auto quebra = [&] {
        if (imp && x.e.linha > 58) {
            x.e.quebrarPagina();
            x.cabecalho();
        }
    };
    const int n = t.registros();
    const QString totalGeral = QStringLiteral("Total Geral:     ");
    Currency geral;
    if (tipo == 0) {
        x.nova(W == 40   ? QStringLiteral("Entregador                       Gorjeta")
               : W == 48 ? QStringLiteral("Entregador                               Gorjeta")
                         : QStringLiteral("Entregador                                                               Gorjeta"));
        x.regua();
        for (int i = 0; i < n; ++i) {
            quebra();
            x.nova(E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W - 10) + D(Dinheiro(t.dinheiro(i, QStringLiteral("GORJETA"))), 10));
            geral += t.dinheiro(i, QStringLiteral("GORJETA"));
        }
    } else {
        const bool porPedido = tipo == 1;
        // The amount column has a different name per order than per date, and reading through
        // `campo` lets one loop serve both.
        const QString campo = porPedido ? QStringLiteral("VEN_GORJETA") : QStringLiteral("GORJETA");
        if (porPedido) {
            x.nova(D(QStringLiteral("Pedido"), 20) + D(QStringLiteral("Gorjeta"), W - 20));
        } else {
            x.nova(W == 40   ? QStringLiteral("Data                             Gorjeta")
                   : W == 48 ? QStringLiteral("Data                                     Gorjeta")
                             : QStringLiteral("Data                                                                     Gorjeta"));
        }
        x.regua();
        Currency entregador;
        auto cabecaEntregador = [&](int i) {
            x.nova(porPedido ? E(QStringLiteral("Entregador: ") + Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W)
                             : E(Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"), W - 10));
        };
        // Total of the courier just finished, ruled above and below. It clears the sum, so it must
        // run before the new courier's first amount is added.
        auto totalEntregador = [&] {
            x.regua();
            x.nova(E(QStringLiteral("Total do Entregador:"), 20) + D(Dinheiro(entregador), W - 20));
            x.regua();
            entregador = Currency();
        };
        for (int i = 0; i < n; ++i) {
            const Currency v = t.dinheiro(i, campo);
            // Row 0 is excluded because it has no row before it; its courier line is written
            // separately, without a total.
            const bool novoEntregador = i > 0 && t.inteiro(i, QStringLiteral("ENT_CODIGO")) != t.inteiro(i - 1, QStringLiteral("ENT_CODIGO"));
            if (i == 0)
                cabecaEntregador(i);
            // Per courier and date, every row starts with the page-break check, before the lines
            // of a courier change, so a new courier's total and name open the next page.
            if (!porPedido)
                quebra();
            if (novoEntregador) {
                totalEntregador();
                cabecaEntregador(i);
                if (porPedido)
                    x.regua(); // per order, the new courier's line is ruled off from his orders
            }
            const QString dia = Dia(t.valor(i, QStringLiteral("CAI_DATA")));
            if (porPedido) {
                // The date line comes with a new cash date only: a courier whose first order falls
                // on the previous courier's last date starts with an order line.
                const bool novoDia = i == 0 || t.valor(i, QStringLiteral("CAI_DATA")).asDate() != t.valor(i - 1, QStringLiteral("CAI_DATA")).asDate();
                if (novoDia) {
                    x.nova(E(dia, 10) + D(t.texto(i, QStringLiteral("VDE_NUMPEDIDO")), 10) + D(Dinheiro(v), W - 20));
                } else {
                    quebra();
                    x.nova(D(t.texto(i, QStringLiteral("VDE_NUMPEDIDO")), 20) + D(Dinheiro(v), W - 20));
                }
            } else {
                x.nova(E(dia, W - 10) + D(Dinheiro(v), 10));
            }
            // Added after the change of courier was handled, so the total printed there holds only
            // the previous courier's amounts.
            entregador += v;
            geral += v;
        }
        // By date, a single courier's total would only repeat the grand total.
        bool variosEntregadores = false;
        // Compares with the first row and stops at the first difference; zero or one row leaves it
        // false.
        for (int i = 1; i < n && !variosEntregadores; ++i)
            variosEntregadores = t.inteiro(i, QStringLiteral("ENT_CODIGO")) != t.inteiro(0, QStringLiteral("ENT_CODIGO"));
        // Per order the last courier gets a total even if he is the only one. The lambda is not
        // used here because it would add a rule of its own below, next to the one that opens the
        // grand total.
        if (n > 0 && (porPedido || variosEntregadores)) {
            x.regua();
            x.nova(E(QStringLiteral("Total do Entregador:"), 20) + D(Dinheiro(entregador), W - 20));
        }
    }
    x.regua();
    x.nova(E(totalGeral, 20) + D(Dinheiro(geral), W - 20));
    x.regua();
    // The cutter's tail ends the viewer's copy as well as the printed one.
    if (perfil) {
        if (!perfil->CMDGuilhotina.trimmed().isEmpty())
            for (int i = 0; i < perfil->AjusteBobina; ++i)
                x.nova(QString());
        x.e.guilhotina(*perfil);
    }
}

// Orders, gross value, fee, discount and total, one line of figures per row, grouped by date or by
// courier. Rows must be sorted by the chosen group first and by the other key second, since the
// lines for the second key appear when it differs from the row before.
void TextoFatEntregador(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, bool porData, const tImpressora *imp)
{
    const QString titulo = QStringLiteral("RELATORIO DE FATURAMENTO POR ENTREGADOR");
    Texto x(F, W, c, {titulo, titulo, titulo});
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        if (c.abertura > 0)
            x.nova(C(x.abertura(), W));
        x.nova(C(porData ? QStringLiteral("Agrupamento: Data") : QStringLiteral("Agrupamento: Entregador"), W));
        // The rule closes the heading on the first page only; on later pages the figures follow
        // the grouping line directly.
        if (x.e.pagina == 1)
            x.regua();
    };
    x.cabecalho();
    // Widths of the six figures: 39 in all on the 40-column roll, 48 and 80 on the others. They
    // leave no room for a label, so dates, couriers and total captions have lines of their own.
    static const int larg[3][6] = {{3, 7, 7, 8, 7, 7}, {5, 9, 8, 9, 8, 9}, {7, 15, 14, 15, 14, 15}};
    const int *l = larg[W == 40 ? 0 : W == 48 ? 1 : 2];
    // The same type holds one row, the current group and the whole report, so that one lambda can
    // print all three. A fresh Soma() resets a group.
    struct Soma
    {
        qint64 qtde = 0;
        Currency bruto, taxa, desconto, total;
        void somar(const Soma &o)
        {
            qtde += o.qtde;
            bruto += o.bruto;
            taxa += o.taxa;
            desconto += o.desconto;
            total += o.total;
        }
    };
    auto valores = [&](const Soma &s) {
        // The subtotal is worked out here as gross plus fee, 50.00 and 5.00 giving 55.00. The
        // final total is taken from the row's own field and is not recomputed from the discount.
        return D(QString::number(s.qtde), l[0]) + D(M(s.bruto, "###0.00"), l[1]) + D(M(s.taxa, "##0.00"), l[2]) +
               D(M(s.bruto + s.taxa, "###0.00"), l[3]) + D(M(s.desconto, "##0.00"), l[4]) + D(M(s.total, "###0.00"), l[5]);
    };
    const QString colunas = W == 40   ? QStringLiteral("Qtd  Fat.    Taxa SubTot.  Desc.   Total")
                            : W == 48 ? QStringLiteral("Qt.Ped   Fat.     Taxa  SubTot.   Desc.    Total")
                                      : QStringLiteral("Qtd. Ped.        Fat.           Taxa        SubTot.         Desc.          Total");
    const int n = t.registros();
    bool varios = false;
    // Used by the date grouping only: with a single date, the date total would equal the grand
    // total and is left out. The courier grouping prints its total in any case.
    for (int i = 1; i < n; ++i)
        varios = varios || (porData ? t.valor(i, QStringLiteral("CAI_DATA")).asDate() != t.valor(0, QStringLiteral("CAI_DATA")).asDate()
                                    : t.inteiro(i, QStringLiteral("ENT_CODIGO")) != t.inteiro(0, QStringLiteral("ENT_CODIGO")));
    auto entregador = [&](int i) { return Codigo(t, i, "ENT_CODIGO", "ENTREGADOR"); };
    auto data = [&](int i) { return t.valor(i, QStringLiteral("CAI_DATA")).asDate(); };
    Soma grupo, geral;
    for (int i = 0; i < n; ++i) {
        // The test i > 0 comes first so that row -1 is not read.
        const bool novoEnt = i > 0 && t.inteiro(i, QStringLiteral("ENT_CODIGO")) != t.inteiro(i - 1, QStringLiteral("ENT_CODIGO"));
        const bool novaData = i > 0 && data(i) != data(i - 1);
        if (!porData) {
            if (i == 0) {
                x.nova(E(QStringLiteral("Entregador: "), 12) + E(entregador(i), W - 12));
                x.regua();
                x.nova(colunas);
                x.nova(DataCurta(data(i)));
            } else if (novoEnt) {
                // The old courier's figures are printed and cleared before the new heading. The
                // date is then written again without a test, as the new courier may start on the
                // same date.
                x.nova(E(QStringLiteral("Total Entregador:"), W));
                x.nova(valores(grupo));
                grupo = Soma();
                x.regua();
                x.nova(E(QStringLiteral("Entregador: "), 12) + E(entregador(i), W - 12));
                x.regua();
                x.nova(DataCurta(data(i)));
            } else if (novaData) {
                x.nova(DataCurta(data(i)));
            }
        } else {
            if (i == 0) {
                x.nova(QStringLiteral("Data: ") + data(i).toString(QStringLiteral("dd/MM/yyyy")));
                x.regua();
                x.nova(colunas);
                x.nova(E(entregador(i), W));
            } else if (novaData) {
                if (varios) {
                    x.nova(E(QStringLiteral("Total Data:"), W));
                    x.nova(valores(grupo));
                }
                x.regua();
                grupo = Soma();
                x.nova(QStringLiteral("Data: ") + data(i).toString(QStringLiteral("dd/MM/yyyy")));
                x.regua();
                // Each new date starts with its courier line, even when the courier is the same as
                // in the row before.
                x.nova(E(entregador(i), W));
            } else if (novoEnt) {
                x.branco();
                x.nova(E(entregador(i), W));
            }
        }
        // The row is collected first and added to group and grand total after the change of group
        // above, so it belongs to the group whose heading is already written.
        Soma s;
        s.qtde = t.inteiro(i, QStringLiteral("QTDE_TAXA"));
        s.bruto = t.dinheiro(i, QStringLiteral("VEN_VLRBRUTO"));
        s.taxa = t.dinheiro(i, QStringLiteral("VDE_VLRTXENTR"));
        s.desconto = t.dinheiro(i, QStringLiteral("VEN_VLRDESCTO"));
        s.total = t.dinheiro(i, QStringLiteral("VEN_VLRTOTAL"));
        grupo.somar(s);
        geral.somar(s);
        x.corpo(valores(s), i + 1 < n);
    }
    // Closes the last group. The courier grouping does so even for an empty table; the date
    // grouping needs more than one date. Both branches end with the caption for the grand total
    // figures written next.
    if (!porData) {
        x.nova(E(QStringLiteral("Total Entregador:"), W));
        x.nova(valores(grupo));
        x.regua();
        x.nova(E(QStringLiteral("Total Geral"), W));
        x.regua();
    } else {
        if (varios) {
            x.nova(E(QStringLiteral("Total Data:"), W));
            x.nova(valores(grupo));
        }
        x.regua();
        x.nova(E(QStringLiteral("Total Geral:"), W));
    }
    x.nova(valores(geral));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// ---- Waiters' revenue ---------------------------------------------------------------------

void TextoGarcomDia(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, const QString &filtro, const tImpressora *imp)
{
    // Product revenue per waiter and date. The table must be sorted by waiter; each row prints its
    // own date, so dates need no group handling.
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO DE MOV. GARCOM - DETALHADO"), QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - DETALHADO"),
             QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - DETALHADO")});
    const QString colunas = W == 40   ? QStringLiteral("Data                            Tot.Prod")
                            : W == 48 ? QStringLiteral("Data                                    Tot.Prod")
                                      : QStringLiteral("Data                                                               Total Produto");
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        if (!filtro.isEmpty())
            x.nova(C(filtro, W));
        x.regua();
        // The first page gets the titles from `garcom`, below the waiter's name; later pages may
        // continue a waiter and get them here.
        if (x.e.pagina > 1)
            x.nova(colunas);
    };
    x.cabecalho();
    auto garcom = [&](int i) {
        x.nova(E(QStringLiteral("Garcom: "), 12) + E(Codigo(t, i, "GAR_CODIGO", "GARCOM"), W - 12));
        x.regua();
        x.nova(colunas);
    };
    // Label and amount fill the paper in each width: 8+32 = 40, 15+33 = 48 and 31+49 = 80.
    auto totalGarcom = [&](Currency v) {
        x.nova(W == 40 ? E(QStringLiteral("Tot Gar"), 8) + D(Dinheiro(v), 32)
               : W == 48 ? E(QStringLiteral("Total Garcom"), 15) + D(Dinheiro(v), 33)
                         : E(QStringLiteral("Total do Garcom"), 31) + D(Dinheiro(v), 49));
    };
    Currency g, total;
    const int n = t.registros();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            garcom(i);
        } else if (t.inteiro(i, QStringLiteral("GAR_CODIGO")) != t.inteiro(i - 1, QStringLiteral("GAR_CODIGO"))) {
            // The previous waiter is totalled and his sum cleared before the new name is written;
            // this row's value is added afterwards.
            x.regua();
            totalGarcom(g);
            g = Currency();
            x.branco();
            x.regua();
            garcom(i);
        }
        const Currency v = t.dinheiro(i, QStringLiteral("TOTAL_PRODUTO"));
        x.corpo(E(Dia(t.valor(i, QStringLiteral("CAI_DATA"))), 10) + D(Dinheiro(v), W - 10), i + 1 < n);
        g += v;
        total += v;
    }
    // Closes the last waiter and the report. There is no check for rows, so an empty table also
    // gets both totals.
    x.regua();
    totalGarcom(g);
    x.regua();
    x.nova(W == 40 ? E(QStringLiteral("Tot Geral"), 9) + D(Dinheiro(total), 31)
           : W == 48 ? E(QStringLiteral("Tot Geral"), 15) + D(Dinheiro(total), 33)
                     : E(QStringLiteral("Total Geral"), 13) + D(Dinheiro(total), 67));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// One entry per waiter with a grand total and no groups to close.
void TextoGarcomResumo(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, const tImpressora *imp)
{
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO DE MOV. GARCOM - RESUMIDO"), QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - RESUMIDO"),
             QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - RESUMIDO")});
    x.aposCabecalho = [&] { x.nova(C(x.periodo(), W)); };
    x.cabecalho();
    // The rule and the titles stand outside the callback, so later pages repeat only the period.
    x.regua();
    x.nova(W == 40   ? QStringLiteral("Garcom                          Tot.Prod")
           : W == 48 ? QStringLiteral("Garcom                                  Tot.Prod")
                     : QStringLiteral("Garcom                                                          Total de Produto"));
    Currency total;
    const int n = t.registros();
    for (int i = 0; i < n; ++i) {
        const QString codigo = D(t.texto(i, QStringLiteral("GAR_CODIGO")), 3) + QStringLiteral(" - ");
        const Currency v = t.dinheiro(i, QStringLiteral("TOTAL_PRODUTO"));
        // On narrow paper the name has a full line and the amount follows on the next; corpo is
        // called for the second line so that the pair counts as one body entry.
        if (W == 80) {
            x.corpo(codigo + E(t.texto(i, QStringLiteral("GARCOM")), 27) + D(Dinheiro(v), 50), i + 1 < n);
        } else {
            x.nova(E(codigo + t.texto(i, QStringLiteral("GARCOM")), W));
            x.corpo(D(Dinheiro(v), W), i + 1 < n);
        }
        total += v;
    }
    x.regua();
    x.nova(W == 40 ? E(QStringLiteral("Tot Geral"), 10) + D(Dinheiro(total), 30)
           : W == 48 ? E(QStringLiteral("Tot Geral"), 15) + D(Dinheiro(total), 33)
                     : E(QStringLiteral("Total Geral"), 13) + D(Dinheiro(total), 67));
    x.regua();
    x.fim();
    x.cauda(imp);
}

// Quantity and value per waiter and product. The table must be sorted by waiter; as in the service
// charge report by product, narrow rolls use two lines per product and the cutter command is the
// last line.
void TextoGarcomProduto(ArquivoImpressao &F, const Cabecalho &c, const Tabela &t, int W, TipoVenda tipo, const QStringList &filtros,
                        const tImpressora *imp)
{
    Texto x(F, W, c,
            {QStringLiteral("RELATORIO DE MOV. GARCOM -P/ PRODUTO"), QStringLiteral("RELATORIO DE MOVIM. DE GARCOM - POR PRODUTO"),
             QStringLiteral("RELATORIO DE MOVIMENTACAO DE GARCOM - POR PRODUTO")});
    const QString colunas = W == 40   ? QStringLiteral("Produto                  Qtde  Tot. Prod")
                            : W == 48 ? QStringLiteral("Produto                       Qtde  Tot. Produto")
                                      : QStringLiteral("Produto                                                Qtde        Total Produto");
    x.aposCabecalho = [&] {
        x.nova(C(x.periodo(), W));
        x.nova(C(LinhaTipoVenda(tipo), W));
        for (const QString &f : filtros)
            x.nova(C(f, W));
        x.regua();
        if (x.e.pagina > 1)
            x.nova(colunas);
    };
    x.cabecalho();
    // Label and amount widths around a quantity of 8: 21+8+11 = 40, 26+8+14 = 48 and 51+8+21 = 80.
    // The rows end their figures in the same columns: 29 = 21+8 and 34 = 26+8 on the rolls, and
    // 7+44 = 51 before the quantity in 80 columns.
    const int lr = W == 40 ? 21 : W == 48 ? 26 : 51, la = W == 40 ? 11 : W == 48 ? 14 : 21;
    auto total = [&](const QString &rotulo, Currency q, Currency v) { return E(rotulo, lr) + D(Quantidade(q), 8) + D(Dinheiro(v), la); };
    auto garcom = [&](int i) {
        x.nova(E(QStringLiteral("Garcom: "), 12) + E(Codigo(t, i, "GAR_CODIGO", "GARCOM"), W - 12));
        x.regua();
        x.nova(colunas);
    };
    Currency gq, gv, tq, tv;
    const int n = t.registros();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            garcom(i);
        } else if (t.inteiro(i, QStringLiteral("GAR_CODIGO")) != t.inteiro(i - 1, QStringLiteral("GAR_CODIGO"))) {
            // The sums printed here cover the rows before this one; they are cleared before the
            // new waiter's heading, and this row is added to them below.
            x.regua();
            x.nova(total(QStringLiteral("Total Garcom"), gq, gv));
            gq = gv = Currency();
            x.branco();
            x.regua();
            garcom(i);
        }
        // The quantity is read with the money accessor so it keeps its fraction and can be added
        // up as Currency.
        const Currency q = t.dinheiro(i, QStringLiteral("QTDE_PRODUTO")), v = t.dinheiro(i, QStringLiteral("TOTAL_PRODUTO"));
        const QString produto = DescricaoProduto(t.texto(i, QStringLiteral("PRODUTO")), t.texto(i, QStringLiteral("PRODNIVEL")), QStringLiteral(" - "));
        const QString codigo = D(t.texto(i, QStringLiteral("PRO_CODIGO")), 6) + Br(1);
        if (W == 80) {
            x.corpo(codigo + E(produto, 44) + D(Quantidade(q), 8) + D(Dinheiro(v), 21), i + 1 < n);
        } else {
            x.nova(codigo + E(produto, W - 7));
            x.corpo(D(Quantidade(q), W == 40 ? 29 : 34) + D(Dinheiro(v), W == 40 ? 11 : 14), i + 1 < n);
        }
        gq += q;
        gv += v;
        tq += q;
        tv += v;
    }
    // Writes the last waiter's total, which no later row would trigger, and then the grand total;
    // with an empty table both lines still appear.
    x.regua();
    x.nova(total(QStringLiteral("Total Garcom"), gq, gv));
    x.regua();
    x.nova(total(QStringLiteral("Total Geral"), tq, tv));
    x.regua();
    x.fim();
    x.cauda(imp, false);
}

} // namespace Equipe
