// Receipt preview lines of the sale screens.
#include "core/db/ClientDataSet.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {
// Columns of the preview; the rules, centred titles and right-aligned amounts rely on this one
// width, except in the table and card cancellations, which use 35.
const int kLarguraCupom = 40;

// Pads on the left only: "DEMONSTRATIVO DE VENDA" has 22 characters, so in 40 columns it gets (40
// - 22) / 2 = 9 spaces. Text wider than the line is neither indented nor cut.
QString centralizar(const QString &s, int largura)
{
    const int esq = std::max(0, (largura - int(s.size())) / 2);
    return QString(esq, QLatin1Char(' ')) + s;
}

// A quantity equal to its own truncation shows no decimals (2); any other shows three, as for a
// weight.
QString qtdeTexto(Currency q)
{
    return q.roundTo(0, Currency::Rounding::Truncate) == q ? q.format(QStringLiteral("0")) : q.format(QStringLiteral("0.000"));
}

// "2 UN x 5,50 = R$ 11,00" (the fraction "1/3" instead of the quantity when shown).
QString linhaValores(Currency qtde, Currency vlrUnit, const QString &unidade, int fracao, bool exibirFracao,
                     bool forcar = false)
{
    // The fraction replaces just the printed quantity; the amount is still worked out from qtde. A
    // fraction of 0 falls back to the quantity even when asked to be shown.
    const QString q = (exibirFracao && fracao > 0) ? QStringLiteral("1/") + QString::number(fracao) : qtdeTexto(qtde);
    return q + QLatin1Char(' ') + unidade.trimmed() + QStringLiteral(" x ") + formatarSimples(vlrUnit) + QStringLiteral(" = ")
           + simboloMoeda() + QLatin1Char(' ') + formatarMoeda(subtotal(qtde, vlrUnit, forcar));
}

// Fills the gap between label and amount: "TOTAL" with an amount text of 8 characters gets 40 - 5
// - 8 = 27 spaces. At least one space stays, so a long label makes the line wider instead of
// touching the amount.
QString valorDireita(const QString &rotulo, Currency v, int largura = kLarguraCupom)
{
    const QString valor = simboloMoeda() + QLatin1Char(' ') + formatarMoeda(v);
    return rotulo + QString(std::max(1, largura - int(rotulo.size()) - int(valor.size())), QLatin1Char(' ')) + valor;
}
} // namespace

namespace Untfuncoes {

void TXTAbrirCupom(QStringList &memo)
{
    memo.append(centralizar(QStringLiteral("DEMONSTRATIVO DE VENDA"), kLarguraCupom));
    memo.append(QStringLiteral("ITEM CÓDIGO DESCRIÇÃO"));
    memo.append(QString(kLarguraCupom, QLatin1Char('-')));
}

// Adds two to four lines: number with code and name, the values, then the text and the observation
// when they are not blank.
void TXTRegItem(QStringList &memo, const DadosTXTRegItem &Item)
{
    // Item "7" prints as "0007"; a number longer than four digits is kept whole.
    memo.append(Item.sNumItem.trimmed().rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ') + Item.sCodigo.trimmed()
                + QLatin1Char(' ') + DescricaoNivel(Item.sDescricao, Item.sNivelDescricao));
    memo.append(linhaValores(Item.Qtde, Item.VlrUnit, Item.sUnidade, Item.iQtdeFracao, Item.bExibirFracao,
                             Item.bForcarArredondamento));
    if (!Item.sTexto.trimmed().isEmpty())
        memo.append(Item.sTexto.trimmed());
    if (!Item.sObservacao.trimmed().isEmpty())
        memo.append(Item.sObservacao.trimmed());
}

void CriarListaCupom(ClientDataSet &c)
{
    // TXTCdsRegItem fills these fields by name, so a renamed one must change there too. It does
    // not set ExcluirItem.
    c.CriarEstrutura({{QStringLiteral("VIT_NUMLANCTO"), FieldType::Integer, 0, 0},
                      {QStringLiteral("Linha1"), FieldType::String, 100, 0},
                      {QStringLiteral("Linha2"), FieldType::String, 100, 0},
                      {QStringLiteral("SeparadorInicio"), FieldType::String, 1, 0},
                      {QStringLiteral("SeparadorFim"), FieldType::String, 1, 0},
                      {QStringLiteral("ExcluirItem"), FieldType::String, 1, 0},
                      // A guided item's main item and the step that launched it (a later swap
                      // or a suggestion asks that step again).
                      {QStringLiteral("NUMLANCTOPRINCIPAL"), FieldType::Integer, 0, 0},
                      {QStringLiteral("PRO_CODIGOVO"), FieldType::Integer, 0, 0},
                      {QStringLiteral("SEQUENCIAVO"), FieldType::Integer, 0, 0},
                      {QStringLiteral("GRUPOOBRIGATORIO"), FieldType::String, 1, 0},
                      {QStringLiteral("COMPOSICAO"), FieldType::String, 1, 0}});
}

QString DescricaoNivel(const QString &descricao, const QString &nivel)
{
    const QString d = descricao.trimmed(), n = nivel.trimmed();
    // "PIZZA" with level "GRANDE" gives "PIZZA/GRANDE", while "PIZZA / GRANDE" stays as it is.
    // Only the form with spaces around the slash is recognised as already carrying the level.
    return n.isEmpty() || d.endsWith(QStringLiteral(" / ") + n) ? d : d + QLatin1Char('/') + n;
}

// Builds both display lines first and then appends one complete record to the list.
void TXTCdsRegItem(ClientDataSet &c, const DadosTXTCdsRegItem &Item)
{
    QString l1 = QString::number(Item.VIT_NUMLANCTO).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ');
    if (Item.bExibirCodBarra && !Item.sCodBarra.trimmed().isEmpty())
        l1 += Item.sCodBarra.trimmed() + QLatin1Char(' ');
    l1 += DescricaoNivel(Item.sDescricao, Item.sNivelDescricao);
    // The cut comes after the level is added, so a long name can lose its level; the second line
    // is not cut.
    if (Item.bTruncar)
        l1 = l1.left(kLarguraCupom);
    // A combination count above 0 is both the switch and the divisor: 2 shows "1/2" in place of
    // the quantity. Forced rounding is left at its default, off, whereas TXTRegItem passes the
    // item's flag.
    QString l2 = linhaValores(Item.Qtde, Item.VlrUnit, Item.sUnidade, Item.iQtdeCombinacao, Item.iQtdeCombinacao > 0);
    if (!Item.sTexto.trimmed().isEmpty())
        l2 += QLatin1Char(' ') + Item.sTexto.trimmed();
    if (!Item.sObservacao.trimmed().isEmpty())
        l2 += QLatin1Char(' ') + Item.sObservacao.trimmed();
    c.Append();
    c.setValue(QStringLiteral("VIT_NUMLANCTO"), Item.VIT_NUMLANCTO);
    c.setValue(QStringLiteral("Linha1"), l1);
    c.setValue(QStringLiteral("Linha2"), l2);
    c.setValue(QStringLiteral("SeparadorInicio"), flag(false));
    c.setValue(QStringLiteral("SeparadorFim"), flag(false));
    // Lists without the guided-sale fields are accepted. One field name is tested for all five, so
    // a list that has NUMLANCTOPRINCIPAL must have the other four; items without a main launch
    // leave them unset.
    if (Item.iNumLanctoPrincipal > 0 && c.hasField(QStringLiteral("NUMLANCTOPRINCIPAL"))) {
        c.setValue(QStringLiteral("NUMLANCTOPRINCIPAL"), Item.iNumLanctoPrincipal);
        c.setValue(QStringLiteral("PRO_CODIGOVO"), Item.iProdutoVO);
        c.setValue(QStringLiteral("SEQUENCIAVO"), Item.iSequenciaVO);
        c.setValue(QStringLiteral("GRUPOOBRIGATORIO"), flag(Item.bGrupoObrigatorio));
        c.setValue(QStringLiteral("COMPOSICAO"), flag(Item.bComposicao));
    }
    c.Post();
}

void TXTFinalizarCupom(QStringList &memo, int VEN_CONTROLE, int TipoVenda, const QString &sLegenda)
{
    Q_UNUSED(TipoVenda);
    memo.append(QString(kLarguraCupom, QLatin1Char('-')));
    // The figures come from the sale in hand, so they are printed only when its number is the one
    // asked for; otherwise just the rule and the caption appear.
    if (MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()
        && MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == VEN_CONTROLE) {
        const ClientDataSet &v = MDVenda->cdsVenda;
        // The total is the items' sum less VEN_VLRDESCTO: 50.00 with a discount of 5.00 prints
        // 45.00. The discount line is left out when there is none.
        const Currency bruto = MDVenda->TotalItem(VEN_CONTROLE);
        const Currency desconto = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
        memo.append(valorDireita(QStringLiteral("SUBTOTAL"), bruto));
        if (desconto > Currency())
            memo.append(valorDireita(QStringLiteral("DESCONTO"), desconto));
        memo.append(valorDireita(QStringLiteral("TOTAL"), bruto - desconto));
        ClientDataSet &f = MDVenda->cdsVendaFinal;
        // Walks the payments with the dataset's own cursor, which ends past the last row.
        for (f.First(); !f.Eof(); f.Next())
            memo.append(valorDireita(f.FieldByName(QStringLiteral("FIN_NOME")).asString().trimmed(),
                                     f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()));
        const Currency troco = v.FieldByName(QStringLiteral("VEN_TROCO")).asCurrency();
        if (troco > Currency())
            memo.append(valorDireita(QStringLiteral("TROCO"), troco));
        memo.append(QString(kLarguraCupom, QLatin1Char('-')));
    }
    // Trimming serves only the blank test; the caption is added with its own spaces, so a centred
    // one keeps its place.
    if (!sLegenda.trimmed().isEmpty())
        memo.append(sLegenda);
}

// Relies on the caller for number and total and reads nothing from the open sale.
void TXTCancelaCupom(QStringList &memo, const QString &sNumCupom, Currency Total)
{
    memo.append(QString(kLarguraCupom, QLatin1Char('-')));
    memo.append(centralizar(QStringLiteral("CUPOM CANCELADO"), kLarguraCupom));
    memo.append(QString(kLarguraCupom, QLatin1Char('-')));
    memo.append(QStringLiteral("Cupom: ") + sNumCupom.trimmed());
    memo.append(valorDireita(QStringLiteral("Total:"), Total));
    memo.append(QString(kLarguraCupom, QLatin1Char('-')));
}

// The width of 35 must match in the rule and the title: a title of 20 characters gets (35 - 20) /
// 2 = 7 spaces.
void TXTCancelaMesa(QStringList &memo, int Mesa, int VEN_CONTROLE)
{
    const QString regua(35, QLatin1Char('-'));
    memo.append(regua);
    memo.append(centralizar(QStringLiteral("CANCELAMENTO DE MESA"), 35));
    memo.append(regua);
    memo.append(QStringLiteral("Mesa: ") + QString::number(Mesa) + QStringLiteral("  Controle: ") + QString::number(VEN_CONTROLE));
    memo.append(regua);
}

// The control number comes before the card here, while TXTCancelaMesa takes the table first. Both
// are int, so swapped arguments would compile and print the wrong numbers.
void TXTCancelaCartao(QStringList &memo, int VEN_CONTROLE, int Cartao)
{
    const QString regua(35, QLatin1Char('-'));
    memo.append(regua);
    memo.append(centralizar(QStringLiteral("CANCELAMENTO DE CARTÃO"), 35));
    memo.append(regua);
    memo.append(QStringLiteral("Cartão: ") + QString::number(Cartao) + QStringLiteral("  Controle: ") + QString::number(VEN_CONTROLE));
    memo.append(regua);
}

} // namespace Untfuncoes
