// Sale receipt sections after the item lines: totals, payments, collection numbers, the
// delivery customer, the waiter, the footer and its messages.
#include "printing/CupomLayout.h"
#include "printing/CupomVenda.h"

#include "core/Untfuncoes_text.h"
#include "printing/tImpressora.h"

using namespace CupomLayout;

namespace Untfuncoes {

namespace {

// Writes the sections after the items for one receipt. It keeps references to the job, the line
// counter and the data, so it must not outlive them. The sections share two pieces of state:
// totais lowers pago by a credit and sets moedaImpressa, and pagamentos reads both, so totais has
// to run first.
class Secoes
{
public:
    Secoes(ArquivoImpressao &F, int &Linha, const tImpressora &imp, const DadosCupomVenda &d)
        : F(F), Linha(Linha), imp(imp), d(d), W(LarguraCupom(imp)), P(brancos(imp.TipoColuna == 1 ? 1 : 9))
    {
    }

    // With the one-column margin a row takes 1 + 24 + 1 + 4 + 10 = 40 columns; other column types
    // get a margin of 9.
    void valorLinha(const QString &rotulo, Currency v)
    {
        nova(F, Linha, P + esq(rotulo, 24) + QLatin1Char(' ') + esq(d.Simbolo, 4) + dir(valor(v, "###,###,##0.00"), 10));
    }
    void valorGrande(const QString &rotulo, Currency v)
    {
        nova(F, Linha, P + esq(rotulo, 16) + QLatin1Char(' ') + imp.AExpandido + esq(d.Simbolo, 4)
                           + dir(valor(v, "###0.00"), 7) + imp.DExpandido);
    }
    // This member hides the free function of the same name, so the calls to the free one inside
    // the class carry the CupomLayout qualifier. The same holds for informacao.
    void tracos() { nova(F, Linha, CupomLayout::tracos(W)); }
    void vazia() { nova(F, Linha, QString()); }
    void informacao() { nova(F, Linha, CupomLayout::informacao(imp, d.VEN_INFADICIONAL, W)); }

    void totais(Currency soma);
    void pagamentos();
    void coleta();
    void clienteEntrega();
    void fechamento();

    ArquivoImpressao &F;
    int &Linha;
    const tImpressora &imp;
    const DadosCupomVenda &d;
    const int W;
    const QString P;
    const bool preVenda = d.PreVenda;
    // A pre-sale gets type 0, so none of the tests for types 1 to 4 can match it, whatever
    // TipoVenda holds.
    const int T = d.PreVenda ? 0 : d.TipoVenda;
    Currency pago = d.PreVenda ? Currency() : d.VEN_VLRPAGO;
    bool moedaImpressa = false;
};

// Starts from the gross value, prints each charge while adding it, takes off credit and discount,
// and then prints the result in the receipt currency and in the other configured ones. SomaItens
// matters only for a pre-sale, which has no charges, credit or discount here.
void Secoes::totais(Currency soma)
{
    const Currency bruto = preVenda ? soma : d.VEN_VLRBRUTO;
    const Currency desconto = preVenda ? Currency() : d.VEN_VLRDESCTO;
    const Currency credito = preVenda ? Currency() : d.Credito;
    Currency total = bruto;
    const Currency zero;
    // Rows of other sale types read as empty.
    const bool del = T == 2, mesa = T == 3, cartao = T == 4;
    if (!preVenda) {
        // The subtotal row shows the gross value before the adjustments listed here. For a card, a
        // gross value below VCA_VLRCONSUMACAO also calls for it.
        const bool subtotal = desconto > zero || (del && d.VDE_VLRTXENTR > zero)
                              || (mesa && (d.VME_VLRTXSERV > zero || d.VME_TOTCOUVERT > zero || d.VME_TOTESTACIONA > zero))
                              || (cartao && (d.VCA_TOTMESA > zero || d.VCA_VLRPORTARIA > zero || bruto < d.VCA_VLRCONSUMACAO))
                              || credito > zero;
        if (subtotal)
            valorLinha(QStringLiteral("SUBTOTAL"), bruto);
        // Printing and adding happen together, so a charge that enters the total always has its
        // row. Zero and negative values are left out of both.
        auto adicao = [&](const QString &rotulo, Currency v) {
            if (v > zero) {
                valorLinha(rotulo, v);
                total += v;
            }
        };
        // Quantity, " x " and the unit value after the label.
        auto porUnidade = [&](const QString &rotulo, int largura, int qtde, Currency v) {
            // The pieces fill the 24 label columns of valorLinha exactly: 12 + 3 + 3 + 6, or 13 +
            // 2 + 3 + 6 for the table value. A total of 15.00 for 3 shows 3 x 5.00. A quantity of
            // zero shows a unit value of 0.00 instead of dividing, and the total still counts.
            adicao(rotulo + dir(QString::number(qtde), largura) + QStringLiteral(" x ")
                       + dir(valor(qtde > 0 ? v / qtde : zero, "##0.00"), 6),
                   v);
        };
        if (del)
            adicao(QStringLiteral("(+) TAXA DE ENTREGA"), d.VDE_VLRTXENTR);
        if (mesa) {
            adicao(QStringLiteral("(+) ") + d.LegendaTaxaMesa, d.VME_VLRTXSERV);
            porUnidade(QStringLiteral("(+) COUVERT "), 3, d.VME_QTDCOUVERT, d.VME_TOTCOUVERT);
            porUnidade(QStringLiteral("(+) ESTAC.  "), 3, d.VME_QTDVEIC, d.VME_TOTESTACIONA);
            // The credit comes off the amount paid as well as the total. With 100.00 due, 100.00
            // paid and a credit of 30.00, both TOTAL A PAGAR and the later TOTAL PAGO show 70.00.
            if (credito > zero) {
                total -= credito;
                pago -= credito;
                valorLinha(QStringLiteral("(-) CREDITO"), credito);
            }
        }
        if (cartao) {
            adicao(QStringLiteral("(+) ") + d.LegendaTaxaCartao, d.VCA_VLRTXSERV);
            adicao(QStringLiteral("(+) CONSUMACAO"), d.VCA_CONSUMACAOREAL);
            adicao(QStringLiteral("(+) PORTARIA"), d.VCA_VLRPORTARIA);
            porUnidade(QStringLiteral("(+) VLR MESA "), 2, d.VCA_QTDMESA, d.VCA_TOTMESA);
            porUnidade(QStringLiteral("(+) COUVERT "), 3, d.VCA_QTDCOUVERT, d.VCA_TOTCOUVERT);
            porUnidade(QStringLiteral("(+) ESTAC.  "), 3, d.VCA_QTDVEIC, d.VCA_TOTESTACIONA);
        }
    }
    if (desconto > zero) {
        total -= desconto;
        valorLinha(QStringLiteral("(-) DESCONTO"), desconto);
    }
    // Compares the final figure with the gross value, so adjustments that cancel each other out
    // draw no dashes. The 14 dashes sit under the symbol and amount, 4 + 10 columns.
    if (total != bruto)
        nova(F, Linha, P + brancos(24) + QLatin1Char(' ') + CupomLayout::tracos(14));
    valorGrande(QStringLiteral("TOTAL A PAGAR"), total);
    for (const auto &[codigo, simbolo] : d.Moedas) {
        if (simbolo == d.Simbolo || !d.Converter)
            continue;
        Currency convertido;
        if (d.Converter(codigo, total, convertido) && convertido > zero) {
            nova(F, Linha, P + brancos(16) + QLatin1Char(' ') + imp.AExpandido + esq(simbolo, 4)
                               + dir(valor(convertido, "###0.00"), 7) + imp.DExpandido);
            // Tells pagamentos to leave a blank line between the converted totals and the payment
            // rows.
            moedaImpressa = true;
        }
    }
    // The share is taken from the final total, after charges, credit and discount: 120.00 for 4
    // people shows 30.00 each. The test also keeps a count of zero away from the division.
    if (d.QtdePessoas > 1) {
        tracos();
        const Currency cada = total / d.QtdePessoas;
        nova(F, Linha, dir(QString::number(d.QtdePessoas), 2) + QStringLiteral(" PESSOAS - VLR. IND.  ") + esq(d.Simbolo, 4)
                           + QLatin1Char(' ')
                           + (W == 40 ? dir(valor(cada, "##0.00"), 6) : dir(valor(cada, "###0.00"), 7)));
    }
}

// Prints what was paid and then the part that depends on the sale type. Returning early for a
// pre-sale, or for a table sale without ImprimirPagamentos, skips all of it; the other types do
// not look at that flag.
void Secoes::pagamentos()
{
    if (preVenda || (T == 3 && !d.ImprimirPagamentos))
        return;
    const Currency zero;
    if (moedaImpressa)
        nova(F, Linha, brancos(W));
    // Conferencia drops only the total paid; the extra values and the payment list below are still
    // printed.
    if (!d.Conferencia)
        valorGrande(QStringLiteral("TOTAL PAGO"), pago);
    const std::pair<const char *, Currency> extras[] = {
        {"TROCO", d.VEN_TROCO},         {"GORJETA", d.VEN_GORJETA},           {"DIFERENCA", d.VEN_DIFERENCA},
        {"CONTRA-VALE", d.VEN_VLRCVALE}, {"TRANSF CONTA CLIENTE", d.VEN_VLRTRANSFCTACL},
    };
    for (const auto &[rotulo, v] : extras)
        if (v > zero)
            valorGrande(QString::fromLatin1(rotulo), v);
    if (!d.Pagamentos.empty()) {
        tracos();
        for (const PagamentoCupom &p : d.Pagamentos)
            nova(F, Linha, esq(p.Nome, 16) + QLatin1Char(' ') + esq(d.Simbolo, 4) + dir(valor(p.Valor, "###,###,##0.00"), 10));
    }
    if (T == 1 || T == 2)
        coleta();
    // Only a card sale prints the additional text here. Types 1 and 2 print it inside coleta, and
    // only when there is no OIM_CONTROLE.
    if (T == 4 && !d.VEN_INFADICIONAL.isEmpty()) {
        tracos();
        vazia();
        informacao();
        nova(F, Linha, QStringLiteral(" "));
    }
    if (T == 2)
        clienteEntrega();
}

// Prints the numbers used to collect the order: the imported pre-sales, then the sale's own number
// or text, then the further OIM_CONTROLE numbers of those pre-sales.
void Secoes::coleta()
{
    tracos();
    QStringList lista;
    for (const PreVendaCupom &p : d.PreVendas)
        if (p.PRV_CONTROLE > 0)
            lista << esq(QString::number(p.PRV_CTRLALEAT), 5);
    if (!lista.isEmpty())
        nova(F, Linha, imp.AExpandido + QStringLiteral("PRE-VENDA: ") + lista.join(QStringLiteral("  /  ")) + imp.DExpandido);
    vazia();
    // The first that applies wins: OIM_CONTROLE, the additional text, then VBA_CTRLALEAT for type
    // 1 or VDE_NUMPEDIDO for type 2.
    if (d.OIM_CONTROLE > 0)
        nova(F, Linha, senha(imp, d.OIM_CONTROLE, 4));
    else if (!d.VEN_INFADICIONAL.isEmpty())
        informacao();
    else
        nova(F, Linha, senha(imp, T == 1 ? d.VBA_CTRLALEAT : d.VDE_NUMPEDIDO, 6));
    // The sale's own line counts as the first number: the others go two to a line under it.
    int n = 1;
    for (const PreVendaCupom &p : d.PreVendas) {
        if (p.OIM_CONTROLE <= 0)
            continue;
        // With three further numbers, n is 2 for the first, which joins the sale's own line; 3
        // starts a new line and 4 joins that one. Entries without a number are skipped before
        // counting, so they leave no gap.
        ++n;
        const QString numero = esq(QString::number(p.OIM_CONTROLE), 4);
        if (n % 2 == 0)
            junto(F, Linha, imp.AExpandido + QStringLiteral(" / ") + numero + imp.DExpandido);
        else
            nova(F, Linha, imp.AExpandido + brancos(7) + numero + imp.DExpandido);
    }
    vazia();
}

void Secoes::clienteEntrega()
{
    const ClienteEntregaCupom &c = d.ClienteEntrega;
    tracos();
    if (d.Expedido)
        nova(F, Linha, QStringLiteral("Entr: ") + d.EntregadorCodigo + QStringLiteral(" - ") + d.EntregadorNome);
    nova(F, Linha, QStringLiteral("Fone: ") + c.Fone);
    nova(F, Linha, c.Nome.left(W));
    const QString endereco = c.Endereco.trimmed();
    // An address of 55 characters on a 40-column receipt gives rows of 40 and 15.
    if (endereco.size() > W) {
        nova(F, Linha, endereco.left(W));
        nova(F, Linha, endereco.mid(W));
    } else {
        nova(F, Linha, endereco);
    }
    // An empty field prints no row. The cut to W counts the label too.
    auto opcional = [&](const QString &rotulo, const QString &v) {
        if (!v.isEmpty())
            nova(F, Linha, (rotulo + v).left(W));
    };
    opcional(QStringLiteral("Comp: "), c.Complemento);
    opcional(QStringLiteral("CEP: "), c.CEP);
    opcional(QStringLiteral("Bairro: "), c.Bairro);
    if (!c.Cidade.isEmpty() || !c.UF.isEmpty())
        nova(F, Linha, (c.Cidade + QLatin1Char('-') + c.UF).left(W));
    opcional(QString(), c.Referencia);
    if (!d.VDE_OBSGERAL.isEmpty()) {
        tracos();
        // The pair \r\n is replaced before the lone \r; the other way round each pair would become
        // two breaks and print an empty row between lines.
        const QStringList linhas = QString(d.VDE_OBSGERAL).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                       .replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'));
        for (const QString &l : linhas)
            nova(F, Linha, l.left(W));
    }
}

void Secoes::fechamento()
{
    if (T == 3 && d.GAR_CODIGOCONFERENCIA > 0) {
        tracos();
        nova(F, Linha, (QStringLiteral("Garcom: ") + QString::number(d.GAR_CODIGOCONFERENCIA) + QLatin1Char(' ')
                        + d.GarcomNome.trimmed()).left(W));
    }
    RodapeCupom(F, Linha, imp, d.Loja);
    // A table sale always takes the table messages. The other types get the card messages only
    // when Conferencia is set, and otherwise none.
    const QStringList *mensagens = T == 3 ? &d.MensagensMesa : (d.Conferencia ? &d.MensagensCartao : nullptr);
    bool alguma = false;
    if (mensagens)
        for (const QString &m : *mensagens)
            if (!m.isEmpty()) {
                nova(F, Linha, m);
                alguma = true;
            }
    // The closing dashes depend on a message having been printed, so blank settings leave no stray
    // line.
    if (alguma)
        tracos();
}

} // namespace

// The order of the calls is the order on paper, and pagamentos also needs the state left by
// totais.
void EscreverTotaisCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d,
                         Currency SomaItens)
{
    Secoes s(F, Linha, Impressora, d);
    s.totais(SomaItens);
    s.pagamentos();
    s.fechamento();
}

} // namespace Untfuncoes
