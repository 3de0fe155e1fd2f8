// Sale receipt: job body down to the item lines; the sections after them are in
// Untfuncoes_cupom_totais.cpp.
#include "printing/CupomLayout.h"
#include "printing/CupomVenda.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/tImpressora.h"

using namespace CupomLayout;

namespace Untfuncoes {

// Sections after the item lines (totals, payments, collection numbers, customer, footer).
void EscreverTotaisCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d,
                         Currency SomaItens);

// Returns the text that identifies the sale and, for tables and cards with an area to show, fills
// linhaExtra with a second line. In the other cases linhaExtra is left as it was, so the caller
// must pass it empty. larguraPedido matters only for type 2; a type outside 1 to 4 gives an empty
// text.
QString IdentificacaoCupom(const tImpressora &imp, const DadosCupomVenda &d, QString &linhaExtra, int larguraPedido)
{
    const QString &A = imp.AExpandido;
    const QString &D = imp.DExpandido;
    const QString &N = d.NomeTipoVenda;
    switch (d.TipoVenda) {
    case 1:
        return A + N + dir(QString::number(d.VBA_CTRLALEAT), 6) + D;
    case 2:
        return A + N + dir(QString::number(d.VDE_NUMPEDIDO), larguraPedido) + D;
    case 3: {
        const QString mesa = QString::number(d.MES_CODIGO);
        const QString ct = QString::number(d.VME_CONTROLE);
        // The three table layouts share 10 columns between table, area and control: 4 + 6 here, 4
        // + 2 + 4 with the short area, 6 + 4 when the area has its own line. Table 12 in area AB
        // gives " 12-AB" in the second.
        if (!d.CfgMesArea || d.MesaArea.isEmpty())
            return A + N + dir(mesa, 4) + D + QStringLiteral(" CT: ") + dir(ct, 6);
        if (!d.CfgMesAreaExpandida)
            return A + N + dir(mesa + QLatin1Char('-'), 4) + esq(d.MesaArea, 2) + D + QStringLiteral(" CT: ") + dir(ct, 4);
        linhaExtra = d.MesaArea;
        return A + N + dir(mesa, 6) + D + QStringLiteral(" CT: ") + dir(ct, 4);
    }
    case 4:
        if (!d.CartaoArea || d.CartaoAreaValor.isEmpty())
            return A + N + d.CAR_CODIGO.trimmed() + D + QStringLiteral(" CT: ") + d.VCA_CONTROLE.trimmed();
        // With an area the control number moves to the extra line, leaving only the card code on
        // the first.
        linhaExtra = A + d.CartaoAreaLegenda + QLatin1Char(' ') + d.CartaoAreaValor + D + QStringLiteral(" CTRL: ") + d.VCA_CONTROLE;
        return A + N + d.CAR_CODIGO.trimmed() + D;
    default:
        return {};
    }
}

// Writes two lines per item, description and then figures, and returns the sum of the subtotals,
// which EscreverCupomVenda hands to the totals section.
Currency EscreverItensCupom(ArquivoImpressao &F, int &Linha, int W, const QString &Simbolo, const std::vector<ItemCupom> &Itens,
                            const QString &mascaraQtde)
{
    nova(F, Linha, W == 40 ? QStringLiteral("Descricao Qtde   Vlr. Unit.     Subtotal")
                           : QStringLiteral("Descricao     Qtde       Vlr. Unit.     Subtotal"));
    const int L = Simbolo.size();
    // The figures take 37 columns, so an indent of 3 fills 40 and one of 11 fills 48.
    const QString recuo = brancos(W == 40 ? 3 : 11);
    Currency soma;
    for (size_t i = 0; i < Itens.size(); ++i) {
        const ItemCupom &it = Itens[i];
        nova(F, Linha, it.Descricao.left(W));
        // A share of a combination prints as a fraction: with QtdeCombinacao 2 it is "1/2".
        // Without a positive count the plain quantity is used.
        const QString qtde = it.Combinado && it.QtdeCombinacao > 0 ? QStringLiteral("1/") + QString::number(it.QtdeCombinacao)
                                                                  : it.Qtde.format(mascaraQtde);
        // Symbol and number share 10 columns, so the number gives up the symbol's length: "R$"
        // leaves 8, enough for 1.234,56.
        nova(F, Linha, recuo + dir(qtde, 7) + QLatin1Char(' ') + esq(it.Unidade, 3) + QStringLiteral(" x ") + Simbolo
                           + dir(valor(it.VlrUnit, "###,##0.00"), 10 - L) + QStringLiteral(" = ") + Simbolo
                           + dir(valor(it.Subtotal, "###,##0.00"), 10 - L));
        soma = Arredondar(soma + it.Subtotal, 2);
        // A blank line separates groups: it is written when the next item differs in VIT_COMBINADO
        // or VIT_COMPOSTO. The index test comes first, so nothing is read past the last item.
        if (i + 1 < Itens.size()
            && (Itens[i + 1].VIT_COMBINADO != it.VIT_COMBINADO || Itens[i + 1].VIT_COMPOSTO != it.VIT_COMPOSTO))
            nova(F, Linha, QString());
    }
    nova(F, Linha, tracos(W));
    return soma;
}

// Writes the whole receipt in paper order on an open job. A pre-sale (PreVenda) gets no
// identification, remark or customer block, but its items and totals are written the same way.
void EscreverCupomVenda(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d)
{
    const int W = LarguraCupom(Impressora);
    AberturaCupom(F, Linha, Impressora, d.Loja);
    if (d.Conferencia) {
        nova(F, Linha, Impressora.AExpandido + PadC(QStringLiteral("CONFERENCIA"), 24) + Impressora.DExpandido);
        nova(F, Linha, tracos(W));
    }
    nova(F, Linha, QStringLiteral("PDV: ") + StrZero(QString::number(d.PDV_CODIGO), 2) + QStringLiteral(" ABER: ")
                       + QString::number(d.CAI_ABERTURA) + QStringLiteral(" OPE: ") + esq(d.FUN_NOME, W == 40 ? 8 : 15)
                       + QLatin1Char(' ') + data(d.CAI_DATA));
    const QString hora = d.Hora.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    // Tables drop the 4-column "HR: " label, which leaves more room for the identification joined
    // to this line next.
    nova(F, Linha, d.TipoVenda == 3 ? hora : QStringLiteral("HR: ") + hora);
    if (!d.PreVenda) {
        QString extra;
        junto(F, Linha, IdentificacaoCupom(Impressora, d, extra, 6));
        if (!extra.isEmpty())
            nova(F, Linha, extra);
    }
    nova(F, Linha, tracos(W));

    if (!d.PreVenda && !d.VDE_OBSGERAL.isEmpty()) {
        const QString obs = QStringLiteral("Obs.: ") + TiraAcento(d.VDE_OBSGERAL);
        // The remark is cut every W characters, not at blanks; 90 characters with the label, at 40
        // columns, give lines of 40, 40 and 10.
        for (int i = 0; i < obs.size(); i += W)
            nova(F, Linha, obs.mid(i, W));
        nova(F, Linha, tracos(W));
    }
    if (!d.PreVenda && d.TemCliente) {
        QString linha = QStringLiteral("Cliente: ");
        // 9 columns of label, 6 of code and a blank leave W - 16 for the name. A customer that was
        // not found leaves the label alone on the line.
        if (d.ClienteEncontrado)
            linha += dir(QString::number(d.CLI_CODIGO), 6) + QLatin1Char(' ') + esq(d.CLI_NOME, W - 16);
        nova(F, Linha, linha);
        nova(F, Linha, tracos(W));
    }

    // The items must be written before the totals, both for their place on the paper and because
    // the totals need their sum.
    const Currency soma = EscreverItensCupom(F, Linha, W, d.Simbolo, d.Itens, d.MascaraQtde);
    EscreverTotaisCupom(F, Linha, Impressora, d, soma);
    EncerramentoCupom(F, Linha, Impressora, d.Loja);
}

} // namespace Untfuncoes
