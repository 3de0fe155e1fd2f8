/*
 * Prints sale invoices for Paraguay and Angola in the slip's own currency and records their
 * numbers in VENDAEXTERIOR. For each country a print operation gathers the sale, the store data
 * and a currency converter into plain structs, opens the job, runs the layout and then calls the
 * matching register function. The numbering differs: Paraguay prints the terminal's current number
 * and advances it afterwards, while Angola draws a number from a shared counter once the job is
 * open and before the layout runs. The register functions also handle the end of the number range
 * and lock keyboard and mouse around their database work.
 */
#include "printing/Untfuncoes_cupom_exterior.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TransacaoEscopo.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/CupomVenda.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "sale/model/TMDVenda.h"

using namespace CupomLayout;

namespace Untfuncoes {

namespace {

// Returns zero both when no converter is set and when the conversion fails, so a missing rate
// shows up on paper as 0 and not as an amount in the wrong currency.
Currency converter(const ConversorMoeda &c, Currency v)
{
    Currency r;
    if (!c || !c(v, r))
        return {};
    return r;
}

// The operator name gets 8 columns on 40-column paper and 15 on wider paper, so the date after it
// still has room.
QString terminal(const DadosCupomVenda &d, int W)
{
    return QStringLiteral("PDV: ") + StrZero(QString::number(d.PDV_CODIGO), 2) + QStringLiteral(" ABER: ")
           + QString::number(d.CAI_ABERTURA) + QStringLiteral(" OPE: ") + esq(d.FUN_NOME, W == 40 ? 8 : 15) + QLatin1Char(' ')
           + data(d.CAI_DATA);
}

int controleVenda()
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    // Returns 0 when no sale is open; the result is stored as the sale's key in VENDAEXTERIOR.
    return v.Active() && !v.IsEmpty() ? int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) : 0;
}

ConversorMoeda conversorCupom()
{
    // Captures nothing: currency and date are read from MDIdentity at each call. The rate is the
    // one for dCAI_DATA, which need not be today's.
    return [](Currency v, Currency &r) { return MDVenda->ConverterRealParaMoeda(MDIdentity->iLOJ_MOEDACUPOM, MDIdentity->dCAI_DATA, v, r); };
}

} // namespace

// ---- Paraguay ------------------------------------------------------------------------------

void EscreverCupomParaguai(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCupomVenda &d,
                           const DadosFaturaParaguai &p)
{
    // Expects an open job and ends it through EncerramentoCupom. Amounts in d are in the system
    // currency and pass through p.Converter before they are printed.
    const int W = LarguraCupom(Imp);
    if (termica(Imp))
        CabecalhoCupom(F, Linha, Imp, d.Loja);
    else
        nova(F, Linha, tracos(W));
    nova(F, Linha, QStringLiteral("Timbrado No.:") + FormataNumero(p.LOJ_PARTIMBNUMERO, 8) + QStringLiteral(" Validez:")
                       + p.LOJ_PARTIMBDATAFIM.toString(QStringLiteral("dd/MM/yyyy")));
    nova(F, Linha, QString());
    nova(F, Linha, esq(p.LOJ_RAZAOSOCIAL, W));
    nova(F, Linha, esq(p.LOJ_ENDERECO, W));
    nova(F, Linha, esq(p.LOJ_COMPL + QStringLiteral(" - ") + p.LOJ_CIDADE, W));
    nova(F, Linha, esq(QStringLiteral("RUC No.: ") + p.LOJ_IDENTPJEX + QStringLiteral(" Tel: ") + p.LOJ_FONE, W));
    nova(F, Linha, tracos(W));
    // The invoice number has three parts of 3, 3 and 7 digits: establishment, terminal and
    // sequence. The 7 goes with the limit of 9999999 at which RegistrarFaturaParaguai starts over.
    nova(F, Linha, QStringLiteral("Factura NRO: ") + FormataNumero(p.LOJ_NRESTABELECIMENTO, 3) + QLatin1Char('-')
                       + FormataNumero(d.PDV_CODIGO, 3) + QLatin1Char('-') + FormataNumero(p.PDV_PARNUMFATATUAL, 7));
    nova(F, Linha, tracos(W));
    nova(F, Linha, esq(QStringLiteral("RUC/Cedula Identidad:") + p.DOC_DOCUMENTO, W));
    nova(F, Linha, esq(QStringLiteral("Cliente:") + p.VEN_NOMECLI, W));
    nova(F, Linha, tracos(W));
    nova(F, Linha, esq(QStringLiteral("CAJA: ") + FormataNumero(d.PDV_CODIGO, 2) + QStringLiteral(" APERTURA: ")
                           + QString::number(d.CAI_ABERTURA) + QStringLiteral(" OPERADOR: ") + d.FUN_NOME,
                       W));
    nova(F, Linha, esq(QStringLiteral("FECHA EMISION: ") + data(d.CAI_DATA) + QStringLiteral(" HR: ")
                           + d.Hora.toString(QStringLiteral("HH:mm")),
                       W));
    nova(F, Linha, esq(QStringLiteral("Balcon: ") + FormataNumero(d.VBA_CTRLALEAT, 5) + QStringLiteral(" ORDEN: ")
                           + FormataNumero(p.VEN_CONTROLE, 5),
                       W));
    nova(F, Linha, tracos(W));
    nova(F, Linha, W == 40 ? QStringLiteral("Descripc. Cant.   Pre.Unit.    Val.Venta")
                           : QStringLiteral("Descripc.    Cant.        Pre.Unit.    Val.Venta"));
    // The indent makes the item line fill the paper: 3 + 7 + 1 + 3 + 3 + 10 + 3 + 10 = 40 columns,
    // and 48 with an indent of 11. Changing one width means changing the indent and the column
    // titles above.
    const QString recuo = brancos(W == 40 ? 3 : 11);
    Currency total;
    for (size_t i = 0; i < d.Itens.size(); ++i) {
        const ItemCupom &it = d.Itens[i];
        nova(F, Linha, it.Descricao.left(W));
        // An item that is part of a combination shows its share instead of a quantity, for example
        // "1/2" when QtdeCombinacao is 2. The test for more than 0 keeps "1/0" off the slip.
        const QString qtde = it.Combinado && it.QtdeCombinacao > 0 ? QStringLiteral("1/") + QString::number(it.QtdeCombinacao)
                                                                  : it.Qtde.format(d.MascaraQtde);
        // Price and subtotal are converted separately; the subtotal is not worked out again from
        // the converted price, so rounding can make the printed product differ slightly.
        const Currency unit = converter(p.Converter, it.VlrUnit);
        const Currency sub = converter(p.Converter, it.Subtotal);
        nova(F, Linha, recuo + dir(qtde, 7) + QLatin1Char(' ') + esq(it.Unidade, 3) + QStringLiteral(" x ")
                           + dir(valor(unit, "#########0"), 10) + QStringLiteral(" = ") + dir(valor(sub, "#########0"), 10));
        // The total is built from the converted subtotals, not by converting a sum, so it follows
        // the item lines above it.
        total += sub;
        // A blank line separates groups: it follows an item when the next one has another
        // VIT_COMBINADO or VIT_COMPOSTO. With VIT_COMBINADO 0, 1, 1, 2 and equal VIT_COMPOSTO it
        // comes after the first and third items. The size test comes first because the last item
        // has no successor.
        if (i + 1 < d.Itens.size()
            && (d.Itens[i + 1].VIT_COMBINADO != it.VIT_COMBINADO || d.Itens[i + 1].VIT_COMPOSTO != it.VIT_COMPOSTO))
            nova(F, Linha, QString());
    }
    // Again chosen to fill the line: 5 + 14 for the label + 1 + 20 = 40, or 48 with 13.
    const QString R = brancos(W == 40 ? 5 : 13);
    nova(F, Linha, tracos(W));
    nova(F, Linha, R + QStringLiteral("TOTAL A PAGAR ") + QLatin1Char(' ') + dir(valor(total, "0"), 20));
    nova(F, Linha, tracos(W));
    nova(F, Linha, esq(p.MOE_NOMEcupom, 20) + dir(valor(total, "0"), W - 20));
    // The 10% tax is already inside the total, so its share is 10/110, or one eleventh: a total of
    // 110000 contains 10000.
    nova(F, Linha, QStringLiteral("TOTAL LIQ.FINAL IVA(10%): ") + valor(total / 11, "0"));
    nova(F, Linha, tracos(W));
    EncerramentoCupom(F, Linha, Imp, d.Loja);
}

void ImprimirCupomParaguai(bool PreVenda)
{
    TMDCore &m = ModuloAtual();
    DadosCupomVenda d;
    // Leaves before a job is opened, so missing sale data produces no output.
    if (!LerDadosCupom(d, PreVenda))
        return;
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::CupomBalcao, imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    DadosFaturaParaguai p;
    p.LOJ_PARTIMBNUMERO = MDIdentity(m).iLOJ_PARTIMBNUMERO;
    p.LOJ_PARTIMBDATAFIM = MDIdentity(m).dtLOJ_PARTIMBDATAFIM;
    p.LOJ_NRESTABELECIMENTO = MDIdentity(m).iLOJ_NRESTABELECIMENTO;
    // This is the number that gets printed. It must be copied before RegistrarFaturaParaguai runs,
    // which moves the field on to the next one.
    p.PDV_PARNUMFATATUAL = MDIdentity(m).iPDV_PARNUMFATATUAL;
    p.LOJ_RAZAOSOCIAL = MDIdentity(m).sLOJ_RAZAOSOCIAL;
    p.LOJ_ENDERECO = MDIdentity(m).sLOJ_ENDERECO;
    p.LOJ_COMPL = MDIdentity(m).sLOJ_COMPL;
    p.LOJ_CIDADE = MDIdentity(m).sLOJ_CIDADE;
    p.LOJ_IDENTPJEX = MDIdentity(m).sLOJ_IDENTPJEX;
    p.LOJ_FONE = MDIdentity(m).sLOJ_FONE;
    p.MOE_NOMEcupom = MDIdentity(m).sMOE_NOMEcupom;
    p.VEN_CONTROLE = controleVenda();
    // A pre-sale, or no open sale, leaves the customer's document and name blank on the invoice.
    if (!PreVenda && MDVenda(m).cdsVenda.Active() && !MDVenda(m).cdsVenda.IsEmpty()) {
        p.DOC_DOCUMENTO = MDVenda(m).cdsVenda.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
        p.VEN_NOMECLI = MDVenda(m).cdsVenda.FieldByName(QStringLiteral("VEN_NOMECLI")).asString();
    }
    p.Converter = conversorCupom();
    int linha = 0;
    EscreverCupomParaguai(F, linha, imp, d, p);
    // Runs after the layout because it advances the invoice number. The current date is passed in
    // for the validity check, while the stored record uses dCAI_DATA.
    RegistrarFaturaParaguai(p.VEN_CONTROLE, QDate::currentDate());
}

// Warns about the validity dates and the number range, then advances the number and stores the
// invoice. The warnings stop nothing: the invoice has already been written, and registration goes
// on whatever the answer.
void RegistrarFaturaParaguai(int VEN_CONTROLE, const QDate &hoje)
{
    TMDCore &m = ModuloAtual();
    // Keyboard and mouse must be free here, since the questions below wait for the operator. They
    // are locked again for the database work and released at the end.
    MDInput(m).DesbloquearTecladoMouse();
    if (MDIdentity(m).bMsgValidadeTimbrado) {
        // Both limits are valid days. With a range from the 1st to the 31st, the 31st falls
        // through to the last-day warning, and only dates outside the range get the first one.
        if (hoje < MDIdentity(m).dtLOJ_PARTIMBDATAINI || hoje > MDIdentity(m).dtLOJ_PARTIMBDATAFIM) {
            // Answering no clears the flag in MDIdentity, so later invoices skip both date
            // warnings while it stays cleared.
            if (!Confirmar(QStringLiteral("Timbrado está fora do período de validade configurado. Apresentar esta mensagem "
                                          "novamente?")))
                MDIdentity(m).bMsgValidadeTimbrado = false;
        } else if (hoje == MDIdentity(m).dtLOJ_PARTIMBDATAFIM) {
            if (!Confirmar(QStringLiteral("Último dia de validade do timbrado.Apresentar esta mensagem novamente?")))
                MDIdentity(m).bMsgValidadeTimbrado = false;
        }
    }
    // Kept in a local because the field is advanced before the INSERT, which must store the number
    // that was printed. After 9999999, the largest that fits in seven digits, the next number is
    // 0.
    const int numero = MDIdentity(m).iPDV_PARNUMFATATUAL;
    if (MDIdentity(m).bMsgIntervaloFatura) {
        // Tests the number just printed, not the next one. Both ends of the range are valid, and
        // reaching the upper end gets its own message.
        if (numero < MDIdentity(m).iPDV_PARNUMFATINI || numero > MDIdentity(m).iPDV_PARNUMFATFIM) {
            if (!Confirmar(QStringLiteral("Número de Fatura está fora do intervalo válido configurado. Apresentar esta "
                                          "mensagem novamente?")))
                MDIdentity(m).bMsgIntervaloFatura = false;
        } else if (numero == MDIdentity(m).iPDV_PARNUMFATFIM) {
            // Only informs, with no question, so unlike the other warnings it gives no way to
            // switch the flag off.
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Último número de fatura válido."));
        }
    }
    MDInput(m).BloquearTecladoMouse();
    // The result of the rate lookup is ignored, so a failed lookup does not keep the invoice from
    // being recorded.
    Currency fm, cotacao;
    (void)MDVenda(m).CotacaoMoeda(MDIdentity(m).iLOJ_MOEDACUPOM, MDIdentity(m).dCAI_DATA, fm, cotacao);
    // The number advances with every printed invoice, also when its record cannot be stored.
    MDIdentity(m).iPDV_PARNUMFATATUAL = numero >= 9999999 ? 0 : numero + 1;
    {
        // The new record and the terminal's advanced number belong together: the transaction is
        // confirmed only after both statements succeed. The block ends the scope before the
        // keyboard is released.
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        const bool inserido =
            MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO VENDAEXTERIOR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEX_PARNUMTIMBRADO, "
                                         "VEX_PARNUMFATURA, CON_VALOR, CON_FM) VALUES (:LOJ, :DATA, :CTRL, :TIMB, :FAT, :VAL, :FM)"),
                          0, tr.componente(),
                          {{"LOJ", MDIdentity(m).iLojaPadrao},
                           {"DATA", MDIdentity(m).dCAI_DATA},
                           {"CTRL", VEN_CONTROLE},
                           {"TIMB", QString::number(MDIdentity(m).iLOJ_PARTIMBNUMERO)},
                           {"FAT", QString::number(numero)},
                           {"VAL", Arredondar(cotacao, 3)},
                           {"FM", Arredondar(fm, 3)}})
            == TMDDatabase::rsOk;
        // The UPDATE is tried only after a successful INSERT, and it stores the number already
        // advanced in memory, so it must stay below that assignment.
        if (inserido
            && MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADPDV SET PDV_PARNUMFATATUAL = :NUM WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                             0, tr.componente(), {{"NUM", MDIdentity(m).iPDV_PARNUMFATATUAL}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
                   == TMDDatabase::rsOk)
            tr.confirmar();
    }
    MDInput(m).DesbloquearTecladoMouse();
}

// ---- Angola --------------------------------------------------------------------------------

void EscreverCupomAngola(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const DadosCupomVenda &d,
                         const DadosFaturaAngola &a)
{
    // Expects an open job, as the Paraguay layout does. The widths below assume 40 columns or, for
    // the other layout, 48.
    const int W = LarguraCupom(Imp);
    const bool q40 = W == 40;
    const QString &A = Imp.AExpandido;
    const QString &D = Imp.DExpandido;
    const QString &S = a.SimboloCupom;
    // The length of the currency symbol is taken out of the padding around it, so columns stay
    // aligned whether the symbol has one character or three.
    const int C = S.size();
    const QString P = brancos(q40 ? 0 : 8);
    const bool preVenda = d.PreVenda;
    // A pre-sale is treated as type 1, which keeps the delivery, table and card charges out of it.
    const int T = preVenda ? 1 : d.TipoVenda;
    auto cv = [&](Currency v) { return converter(a.Converter, v); };
    auto fmt = [](Currency v) { return valor(v, "##0.00"); };

    AberturaCupom(F, Linha, Imp, d.Loja);
    // Without an invoice both the number and the reprint notice are left out; the rest of the slip
    // is the same.
    if (!a.SemFatura) {
        if (a.Reimpressao) {
            nova(F, Linha, centro(QStringLiteral("REIMPRESSAO DE FATURA"), W));
            nova(F, Linha, tracos(W));
        }
        nova(F, Linha, esq(QStringLiteral("Fatura n.: ") + FormataNumero(a.Numero, 8), W));
        nova(F, Linha, tracos(W));
    }
    nova(F, Linha, terminal(d, W));
    const QString hora = a.HoraItem.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    nova(F, Linha, d.TipoVenda == 3 ? hora : QStringLiteral("HR: ") + hora);
    if (!preVenda) {
        QString extra;
        // junto goes on with the line nova has just started, so the sale's identification stands
        // beside the time. What IdentificacaoCupom returns in extra gets a line of its own.
        junto(F, Linha, IdentificacaoCupom(Imp, d, extra, 5));
        if (!extra.isEmpty())
            nova(F, Linha, extra);
    } else {
        junto(F, Linha, A + d.NomeTipoVenda + dir(QString::number(d.VBA_CTRLALEAT), 6) + D);
    }
    nova(F, Linha, tracos(W));
    // The title fills the paper for any symbol length C: 12 + (21 - C) + 6 + C + 1 = 40, and 17 +
    // (24 - C) + 6 + C + 1 = 48.
    nova(F, Linha, (q40 ? QStringLiteral("Art. Qtde   ") + brancos(21 - C) : QStringLiteral("Artigo      Qtde ") + brancos(24 - C))
                       + QStringLiteral("Total(") + S + QLatin1Char(')'));

    // Sum of the converted subtotals, used just for the SUBTOTAL line; the totals further down are
    // worked out from unconverted values.
    Currency soma;
    for (size_t i = 0; i < d.Itens.size(); ++i) {
        const ItemCupom &it = d.Itens[i];
        nova(F, Linha, it.Descricao.left(W));
        const QString qtde = it.Combinado && it.QtdeCombinacao > 0 ? QStringLiteral("1/") + QString::number(it.QtdeCombinacao)
                                                                  : it.Qtde.format(d.MascaraQtde);
        const Currency sub = cv(it.Subtotal);
        // Fills the line like the title: 1 + 7 + 1 + 3 + 3 + 9 + 3 + 13 = 40, or 48 with an indent
        // of 9.
        nova(F, Linha, brancos(q40 ? 1 : 9) + dir(qtde, 7) + QLatin1Char(' ') + esq(it.Unidade, 3) + QStringLiteral(" x ")
                           + dir(fmt(cv(it.VlrUnit)), 9) + QStringLiteral(" = ") + dir(fmt(sub), 13));
        soma += sub;
        if (i + 1 < d.Itens.size()
            && (d.Itens[i + 1].VIT_COMBINADO != it.VIT_COMBINADO || d.Itens[i + 1].VIT_COMPOSTO != it.VIT_COMPOSTO))
            nova(F, Linha, QString());
    }
    nova(F, Linha, tracos(W));

    // Totals: sums and comparisons in the system currency, amounts shown converted.
    const Currency zero;
    Currency somaReal;
    for (const ItemCupom &it : d.Itens)
        somaReal += it.Subtotal;
    // A pre-sale takes its gross value from the items and has no discount, credit or payment;
    // other sales use the values stored with the sale.
    const Currency bruto = preVenda ? somaReal : d.VEN_VLRBRUTO;
    const Currency desconto = preVenda ? zero : d.VEN_VLRDESCTO;
    const Currency credito = preVenda ? zero : d.Credito;
    Currency pago = preVenda ? zero : d.VEN_VLRPAGO;
    Currency total = bruto;
    const bool del = T == 2, mesa = T == 3, cartao = T == 4;
    // One charge line: 24 for the label, 1 blank, 5 for the symbol and 10 for the amount make 40,
    // and P adds 8 on wide paper. simbolo4 only moves one blank from inside the symbol field to
    // behind it.
    auto linha24 = [&](const QString &rotulo, Currency v, bool simbolo4) {
        nova(F, Linha, P + esq(rotulo, 24) + QLatin1Char(' ') + (simbolo4 ? esq(S, 4) + QLatin1Char(' ') : esq(S, 5))
                           + dir(fmt(cv(v)), 10));
    };
    if (!preVenda) {
        // SUBTOTAL is shown only when one of these values will make the total differ from the
        // items. For a card, a gross value below VCA_VLRCONSUMACAO also counts, for example 30
        // against 50.
        const bool subtotal = desconto > zero || (del && d.VDE_VLRTXENTR > zero)
                              || (mesa && (d.VME_VLRTXSERV > zero || d.VME_TOTCOUVERT > zero || d.VME_TOTESTACIONA > zero))
                              || (cartao && (d.VCA_TOTMESA > zero || d.VCA_VLRPORTARIA > zero || bruto < d.VCA_VLRCONSUMACAO))
                              || credito > zero;
        // soma is already converted, so it must not go through cv again.
        if (subtotal)
            nova(F, Linha, P + esq(QStringLiteral("SUBTOTAL"), 24) + QLatin1Char(' ') + esq(S, 5) + dir(fmt(soma), 10));
        // Printing a charge and adding it happen under the same test, so the total contains no
        // charge that is missing from the slip. The sum uses v unconverted; linha24 converts it
        // for print.
        auto adicao = [&](const QString &rotulo, Currency v, bool simbolo4 = false) {
            if (v > zero) {
                linha24(rotulo, v, simbolo4);
                total += v;
            }
        };
        // Works the unit price back from the total: 3 at a total of 30 in the slip's currency
        // shows "3 x 10.00" and adds the full 30. A quantity of 0 shows a price of 0 instead of
        // dividing by it. Label, quantity, " x " and price are sized to fill linha24's 24 columns:
        // 12 + 3 + 3 + 6, or 13 + 2 + 3 + 6.
        auto porUnidade = [&](const QString &rotulo, int largura, int qtde, Currency v, bool simbolo4) {
            adicao(rotulo + dir(QString::number(qtde), largura) + QStringLiteral(" x ")
                       + dir(fmt(qtde > 0 ? cv(v) / qtde : zero), 6),
                   v, simbolo4);
        };
        if (del && d.VDE_VLRTXENTR > zero) {
            nova(F, Linha, P + esq(QStringLiteral("(+) TAXA DE ENTREGA"), 25) + esq(S, 4) + QLatin1Char(' ')
                               + dir(fmt(cv(d.VDE_VLRTXENTR)), 10));
            total += d.VDE_VLRTXENTR;
        }
        if (mesa) {
            adicao(QStringLiteral("(+) ") + d.LegendaTaxaMesa, d.VME_VLRTXSERV);
            porUnidade(QStringLiteral("(+) COUVERT "), 3, d.VME_QTDCOUVERT, d.VME_TOTCOUVERT, true);
            porUnidade(QStringLiteral("(+) ESTAC.  "), 3, d.VME_QTDVEIC, d.VME_TOTESTACIONA, true);
            // The credit comes off both the total and the amount paid. With a total of 100, 100
            // paid and a credit of 20, the slip shows 80 and 80, so the two still agree.
            if (credito > zero) {
                total -= credito;
                pago -= credito;
                nova(F, Linha, P + esq(QStringLiteral("(-) CREDITO               "), 20) + brancos(5) + esq(S, 4)
                                   + QLatin1Char(' ') + dir(fmt(cv(credito)), 10));
            }
        }
        if (cartao) {
            adicao(QStringLiteral("(+) ") + d.LegendaTaxaCartao, d.VCA_VLRTXSERV);
            adicao(QStringLiteral("(+) CONSUMACAO"), d.VCA_CONSUMACAOREAL);
            adicao(QStringLiteral("(+) PORTARIA"), d.VCA_VLRPORTARIA);
            porUnidade(QStringLiteral("(+) VLR MESA "), 2, d.VCA_QTDMESA, d.VCA_TOTMESA, false);
            porUnidade(QStringLiteral("(+) COUVERT "), 3, d.VCA_QTDCOUVERT, d.VCA_TOTCOUVERT, false);
            porUnidade(QStringLiteral("(+) ESTAC.  "), 3, d.VCA_QTDVEIC, d.VCA_TOTESTACIONA, false);
        }
    }
    if (desconto > zero) {
        // Taken off after the charges and the credit, so the lines read from top to bottom as a
        // running sum.
        total -= desconto;
        nova(F, Linha, P + esq(QStringLiteral("(-) DESCONTO"), 24) + QLatin1Char(' ') + esq(S, 5) + QLatin1Char(' ')
                           + dir(fmt(cv(desconto)), 9));
    }
    // The rule appears only when the total moved. A charge of 10 and a discount of 10 cancel out
    // and leave none.
    if (total != bruto)
        nova(F, Linha, P + brancos(23) + tracos(17));

    // Writes the label and then the amount in expanded print on the same line. At two columns per
    // expanded character the widths fill the paper: "TOTAL:" gives 6 + 6 + 2 * 14 = 40, or 6 + 8 +
    // 2 * 17 = 48. The blanks passed in make up for the length of each label, so a new label needs
    // its own.
    auto grande = [&](const QString &rotulo, const QString &brancos40, const QString &brancos48, Currency v) {
        nova(F, Linha, rotulo);
        const QString valorTexto = fmt(Arredondar(cv(v), 2));
        if (q40)
            junto(F, Linha, brancos40 + A + S + D + A + dir(P + valorTexto, 14 - C) + D);
        else
            junto(F, Linha, brancos48 + A + S + D + A + dir(valorTexto, 17 - C) + D);
    };
    // Repeats an amount in the other configured currencies. The slip's own currency is skipped,
    // and so is one whose conversion fails or gives nothing above zero. Symbol and amount share 14
    // or 17 expanded characters, which lines them up with the amount above.
    auto equivalentes = [&](Currency v) {
        for (const auto &[codigo, simbolo] : d.Moedas) {
            if (codigo == a.MOE_CODIGOcupom || !d.Converter)
                continue;
            Currency outro;
            if (d.Converter(codigo, v, outro) && outro > zero)
                nova(F, Linha, brancos(q40 ? 12 : 14) + A + simbolo + D + A
                                   + dir(fmt(outro), (q40 ? 14 : 17) - int(simbolo.size())) + D);
        }
    };
    grande(QStringLiteral("TOTAL:"), brancos(6), brancos(8), total);
    equivalentes(total);

    // Tested after the credit was taken off, so a sale covered by credit alone shows no paid
    // amount.
    if (pago > zero) {
        nova(F, Linha, QString());
        grande(QStringLiteral("TOTAL PAGO: "), QString(), brancos(2), pago);
        equivalentes(pago);
    }
    const Currency troco = preVenda ? zero : d.VEN_TROCO;
    if (troco > zero) {
        nova(F, Linha, QString());
        grande(QStringLiteral("TROCO:    "), brancos(2), brancos(4), troco);
        equivalentes(troco);
    }
    nova(F, Linha, tracos(W));
    for (const PagamentoFatura &pg : a.Pagamentos)
        nova(F, Linha, brancos(10) + esq(pg.FIN_NOME, 20) + QLatin1Char(' ') + dir(S, 4) + dir(fmt(pg.VFI_VALOR), 13));
    RodapeCupom(F, Linha, Imp, d.Loja);
    EncerramentoCupom(F, Linha, Imp, d.Loja);
}

// Prints a new invoice, a reprint under the old number, or a slip without a number. Everything
// that can be read beforehand is read before the job opens; a new number is drawn only afterwards,
// so a printer that cannot be opened uses up none.
void ImprimirCupomAngola(bool PreVenda, bool SemFatura, bool Reimpressao)
{
    TMDCore &m = ModuloAtual();
    DadosCupomVenda d;
    if (!LerDadosCupom(d, PreVenda))
        return;
    const int VEN_CONTROLE = PreVenda ? 0 : controleVenda();
    DadosFaturaAngola a;
    a.SemFatura = SemFatura;
    a.Reimpressao = Reimpressao;
    a.SimboloCupom = MDIdentity(m).sMOE_SIMBOLOcupom;
    a.MOE_CODIGOcupom = MDIdentity(m).iLOJ_MOEDACUPOM;
    a.Converter = conversorCupom();
    // The current time is the fallback; for a real sale the time of the current item row replaces
    // it when that field is filled.
    a.HoraItem = QTime::currentTime();
    if (!PreVenda && MDVenda(m).cdsVendaItem.Active() && !MDVenda(m).cdsVendaItem.IsEmpty()
        && !MDVenda(m).cdsVendaItem.FieldByName(QStringLiteral("VIT_HORA")).isNull())
        a.HoraItem = MDVenda(m).cdsVendaItem.FieldByName(QStringLiteral("VIT_HORA")).asTime();
    // A reprint uses the number recorded for this store, date and sale and draws no new one. If
    // the query fails or finds no record, the operator is told and nothing is printed.
    if (!SemFatura && Reimpressao) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT VEX_PARNUMFATURA FROM VENDAEXTERIOR WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                       "AND VEN_CONTROLE = :CTRL"),
                        ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", d.CAI_DATA}, {"CTRL", VEN_CONTROLE}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Esta venda não tem fatura registrada para reimprimir."));
            return;
        }
        ds->First();
        a.Numero = ds->FieldByName(QStringLiteral("VEX_PARNUMFATURA")).asString().toInt();
    }
    // Payments are listed in the order of VFI_NUMFINA. The LEFT JOIN keeps a payment whose name is
    // not found in CADFINALIZADOR, and a failed query leaves the list empty without stopping the
    // invoice.
    if (!PreVenda) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT F.FIN_NOME, VF.VFI_VALOR FROM VENDAFINAL VF LEFT JOIN CADFINALIZADOR F ON "
                                       "F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO WHERE VF.LOJ_CODIGO = :LOJ "
                                       "AND VF.CAI_DATA = :DATA AND VF.VEN_CONTROLE = :CTRL ORDER BY VF.VFI_NUMFINA"),
                        ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", d.CAI_DATA}, {"CTRL", VEN_CONTROLE}})
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next())
                a.Pagamentos.push_back({ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                                        ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()});
    }
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::CupomBalcao, imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    const bool novaFatura = !SemFatura && !Reimpressao;
    if (novaFatura) {
        // The store-wide counter: every terminal of the store shares one sequence.
        const int numero = MDCounters(m).GerarControle(MDIdentity(m).iLOJ_CODIGO, QStringLiteral("ANG_CODIGO"));
        // A negative result means that no number was obtained. The job is already open here, so it
        // has to be abandoned before the message and the return.
        if (numero < 0) {
            F.abandonar();
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível obter o número da fatura. A fatura não foi "
                                                               "impressa."));
            return;
        }
        // RegistrarFaturaAngola tests this field to find the end of the range, so it must be set
        // before that call.
        MDIdentity(m).iLOJ_ANGFATNUMATUAL = numero;
        a.Numero = numero;
    }
    int linha = 0;
    EscreverCupomAngola(F, linha, imp, d, a);
    // Reprints and slips without an invoice skip this, so neither adds a second record for the
    // sale.
    if (novaFatura)
        RegistrarFaturaAngola(VEN_CONTROLE, a.Numero);
}

// Stores the invoice and starts the numbering over when the last number has been used. The two
// steps have separate transactions, so a failed reset does not undo the stored record.
void RegistrarFaturaAngola(int VEN_CONTROLE, int Numero)
{
    TMDCore &m = ModuloAtual();
    MDInput(m).BloquearTecladoMouse();
    {
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO VENDAEXTERIOR (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEX_PARNUMFATURA) "
                                         "VALUES (:LOJ, :DATA, :CTRL, :FAT)"),
                          0, tr.componente(),
                          {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"CTRL", VEN_CONTROLE}, {"FAT", QString::number(Numero)}})
            == TMDDatabase::rsOk)
            tr.confirmar();
    }
    // 99999999 is the largest number that fits in the eight digits printed. On reaching it the
    // value in memory, the ANG_CODIGO counter and the CADLOJA column go back to 0 together; if one
    // were left out, the sources would disagree about the next invoice.
    if (MDIdentity(m).iLOJ_ANGFATNUMATUAL >= 99999999) {
        MDIdentity(m).iLOJ_ANGFATNUMATUAL = 0;
        (void)MDCounters(m).GerarControle(MDIdentity(m).iLOJ_CODIGO, QStringLiteral("ANG_CODIGO"), 0, true);
        TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET LOJ_ANGFATNUMATUAL = 0 WHERE LOJ_CODIGO = :LOJ"), 0, tr.componente(),
                          {{"LOJ", MDIdentity(m).iLojaPadrao}})
            == TMDDatabase::rsOk)
            tr.confirmar();
        if (MDIdentity(m).bMsgIntervaloFatura) {
            // The operator must be able to close the message, so the lock is lifted before it
            // appears. The call at the end then covers the path without a message.
            MDInput(m).DesbloquearTecladoMouse();
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Último número de fatura válido."));
        }
    }
    MDInput(m).DesbloquearTecladoMouse();
}

} // namespace Untfuncoes
