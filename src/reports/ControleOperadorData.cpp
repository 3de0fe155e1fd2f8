// The product movement by cash operator and cash date.
#include "reports/ControleOperador.h"

#include "printing/Untfuncoes_cabecalho.h"

namespace Controle {

// Groups are found by comparing each row with the one before it, so the rows must arrive sorted by
// date and then by operator. An operator whose rows are not adjacent within a date would get a
// second block with its own total. An empty table still prints the header, the titles and totals
// of zero.
void TextoMovimentoOperadorData(ArquivoImpressao &F, const tImpressora &imp, const CabecalhoOperador &c, int largura, bool impressora,
                                bool porProduto, const Relatorios::Tabela &t)
{
    Escrita e{F};
    // Widths other than 40 and 48 fall back to the 80-column layout, so 0 or 91 both give 80.
    const int w = largura == 40 || largura == 48 ? largura : 80;
    const QChar tab(QLatin1Char('\t'));
    auto filtros = [&] {
        e.nova(C(QStringLiteral("Periodo: ") + c.inicial + QStringLiteral(" a ") + c.final, w));
        for (const QString &l : c.filtros)
            e.nova(C(l, w));
    };
    // The column titles; `produtos`: the product layout (after an operator heading).
    auto titulos = [&](bool produtos) {
        if (w == 80)
            e.nova(produtos ? QStringLiteral("Codigo Produto                                Un    Qtde.   Vlr.Unt     SubTotal")
                            : QStringLiteral("Operador                                                    Qtde.          Total"));
        else if (w == 48 && !produtos)
            e.nova(QStringLiteral("Operador                    Qtde.          Total"));
        else if (w == 48) {
            e.nova(QStringLiteral("Codigo  Produto") + Br(18) + tab + Br(13));
            e.nova(QStringLiteral("Un     Vlr.Unt          Qtde.           SubTotal"));
        } else if (!produtos)
            e.nova(QStringLiteral("Operador ") + tab + tab + tab + QStringLiteral("Qtde.          Total"));
        else {
            e.nova(QStringLiteral("Codigo  Produto") + Br(18) + tab + tab);
            e.nova(QStringLiteral("Un   Vlr.Unt        Qtde.") + tab + QStringLiteral("    SubTotal"));
        }
    };
    CabecalhoLargura(e, w, c.base, QStringLiteral("MOVIMENTACAO DE PRODUTO POR OPERADOR - POR DATA"),
                     QStringLiteral("MOVIM. DE PRODUTO P/ OPERADOR - P/ DATA"), QStringLiteral("MOV. DE PRODUTO P/ OPERADOR - P/ DATA"));
    filtros();
    e.regua(w);
    // Without a product filter the rows are products; with one they are operators, hence the
    // negation.
    titulos(!porProduto);
    e.regua(w);

    auto data = [&](int i) { return t.valor(i, QStringLiteral("CAI_DATA")).asDate(); };
    auto operador = [&](int i) {
        e.nova(E(QStringLiteral("Operador: ") + t.texto(i, QStringLiteral("CAI_OPERADOR")) + QStringLiteral(" - ") + t.texto(i, QStringLiteral("OPERADOR")), w));
    };
    auto total = [&](const char *r80, const char *r, double qtde, Currency valor, const char *mascara) {
        e.nova(TotalOperador(w, porProduto, QString::fromLatin1(w == 80 ? r80 : r), qtde, valor, mascara));
    };
    auto totalOperador = [&](double qtde, Currency valor) { total("Total do Operador..:", "Tot. Operador:", qtde, valor, "#,###,##0.00"); };
    auto totalData = [&](double qtde, Currency valor) { total("Total da Data......:", "Tot. Data....:", qtde, valor, "##,###,##0.00"); };

    // The current date and operator start from row 0, so the first pass of the loop sees no change
    // and prints no total for a group that does not exist yet. That is why the first headings are
    // written here.
    const int n = t.registros();
    QDate dataAtual = n > 0 ? data(0) : QDate();
    qint64 operadorAtual = n > 0 ? t.inteiro(0, QStringLiteral("CAI_OPERADOR")) : 0;
    if (n > 0) {
        e.nova(QStringLiteral("Data: ") + DataCurta(dataAtual));
        if (!porProduto) {
            e.regua(w);
            operador(0);
            e.regua(w);
        }
    }
    double qtdeOperador = 0, qtdeData = 0, qtdeGeral = 0;
    Currency valorOperador, valorData, valorGeral;
    for (int i = 0; i < n; ++i) {
        const QDate d = data(i);
        const qint64 op = t.inteiro(i, QStringLiteral("CAI_OPERADOR"));
        // A new date closes the operator too, even when the same operator goes on into the next
        // day.
        if (d != dataAtual || op != operadorAtual) {
            if (!porProduto) {
                e.regua(w);
                totalOperador(qtdeOperador, valorOperador);
            }
            // The old totals must be printed before the sums are cleared further down, and
            // dataAtual must keep the old date until the last test against it.
            if (d != dataAtual) {
                e.regua(w);
                totalData(qtdeData, valorData);
                e.nova(Br(1));
                e.nova(QStringLiteral("Data: ") + DataCurta(d));
                e.regua(w);
            }
            if (!porProduto) {
                // On a new date the rule has already been drawn under the date line.
                if (d == dataAtual)
                    e.regua(w);
                operador(i);
                e.regua(w);
                titulos(true);
                e.regua(w);
            }
            operadorAtual = op;
            qtdeOperador = 0;
            valorOperador = Currency();
            // The date's sums survive a change of operator. With 10.00 for one operator and 5.00
            // for the next on the same day, valorOperador restarts at zero while valorData reaches
            // 15.00.
            if (d != dataAtual) {
                dataAtual = d;
                qtdeData = 0;
                valorData = Currency();
            }
        }
        const Currency valor = Centavos(t.dinheiro(i, QStringLiteral("SUBTOTAL")));
        const double qtde = t.valor(i, QStringLiteral("QTDE")).asFloat();
        for (auto *p : {&valorOperador, &valorData, &valorGeral})
            *p += valor;
        for (auto *p : {&qtdeOperador, &qtdeData, &qtdeGeral})
            *p += qtde;
        LinhasOperador(e, w, porProduto, t, i, 32);
        // The test follows the row, so a page may also turn after the last one, and the totals
        // then open the new page.
        if (w == 80 && impressora && e.linha > 58) {
            e.quebrarPagina();
            Untfuncoes::Cabecalho80Col(c.base.loja, QStringLiteral("RELATORIO DE MOVIMENTACAO DE PRODUTOS POR OPERADOR - POR DATA"), e.pagina, F,
                                       e.linha, c.base.momento);
            filtros();
            e.regua(w);
            titulos(!porProduto);
            e.regua(w);
        }
    }
    e.regua(w);
    // No later row triggers the break for the last group, so its totals are written here.
    if (!porProduto) {
        totalOperador(qtdeOperador, valorOperador);
        e.regua(w);
    }
    totalData(qtdeData, valorData);
    e.regua(w);
    total("Total Geral........:", "Tot. Geral...:", qtdeGeral, valorGeral, "##,###,##0.00");
    e.regua(w);
    // The feed goes out before guilhotina, so the blank lines belong to this print; an
    // AjusteBobina of zero or less adds none.
    if (imp.TipoColuna == 1 || imp.TipoColuna == 2)
        for (int i = 0; i < imp.AjusteBobina; ++i)
            e.nova(Br(1));
    e.guilhotina(imp);
}

} // namespace Controle
