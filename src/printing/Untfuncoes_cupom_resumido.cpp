// Short sale receipt and the order-number slip.
#include "printing/CupomLayout.h"
#include "printing/CupomVenda.h"

#include "core/Untfuncoes_text.h"
#include "printing/tImpressora.h"

using namespace CupomLayout;

namespace Untfuncoes {

namespace {
// Thermal: the receipt header; otherwise a dashes line instead of the standard opening.
void abertura(ArquivoImpressao &F, int &Linha, const tImpressora &imp, const DadosLojaCupom &loja)
{
    if (termica(imp))
        CabecalhoCupom(F, Linha, imp, loja);
    else
        nova(F, Linha, tracos(LarguraCupom(imp)));
}
} // namespace

// Prints the short receipt from d alone, for a sale or a pre-sale. The caller has already filled d
// through LerDadosCupom and opened F; Linha is the running line count handed to each helper.
void EscreverCupomResumido(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosCupomVenda &d)
{
    const int W = LarguraCupom(Impressora);
    const QString Q = brancos(W == 40 ? 0 : 8);
    const QString &S = d.Simbolo;
    // The symbol and its amount share 10 columns in the gross and discount rows, so a
    // two-character symbol leaves 8 for the amount.
    const int L = S.size();
    abertura(F, Linha, Impressora, d.Loja);
    nova(F, Linha, centro(QStringLiteral("SEM VALOR FISCAL"), W));
    nova(F, Linha, QStringLiteral("DATA: ") + data(d.CAI_DATA) + brancos(5) + QStringLiteral("HR: ")
                       + d.Hora.toString(QStringLiteral("HH:mm")));
    nova(F, Linha, tracos(W));
    const Currency soma = EscreverItensCupom(F, Linha, W, S, d.Itens, d.MascaraQtde);

    // A pre-sale is totalled from the sum EscreverItensCupom returns for the printed items, with
    // no discount. A sale uses its stored gross value, so the item lines must be written first
    // only for the pre-sale's sake.
    const Currency bruto = d.PreVenda ? soma : d.VEN_VLRBRUTO;
    const Currency desconto = d.PreVenda ? Currency() : d.VEN_VLRDESCTO;
    const Currency total = bruto - desconto;
    // With gross 50.00 and discount 5.00 the rows are 50.00, (-) 5.00, dashes and 45.00. Without a
    // discount only the total row is printed.
    if (desconto > Currency()) {
        nova(F, Linha, Q + brancos(24) + QLatin1Char(' ') + S + dir(valor(bruto, "###,###,##0.00"), 10 - L));
        nova(F, Linha, Q + brancos(21) + QStringLiteral("(-) ") + S + dir(valor(desconto, "###,###,##0.00"), 10 - L));
    }
    if (total != bruto)
        nova(F, Linha, Q + brancos(24) + QLatin1Char(' ') + tracos(10));
    nova(F, Linha, Q + brancos(24) + esq(S, 4) + dir(valor(total, "###0.00"), 15 - L));
    for (const auto &[codigo, simbolo] : d.Moedas) {
        if (simbolo == S || !d.Converter)
            continue;
        Currency convertido;
        // A currency whose conversion fails or gives zero gets no row. The width uses L, the
        // length of the sale's own symbol, so these amounts line up with the total above.
        if (d.Converter(codigo, total, convertido) && convertido > Currency())
            nova(F, Linha, Q + brancos(24) + esq(simbolo, 4) + dir(valor(convertido, "###0.00"), 15 - L));
    }
    nova(F, Linha, tracos(W));
    nova(F, Linha, QString());

    // One identification is printed: OIM_CONTROLE when positive, else the sale's additional text,
    // else VBA_CTRLALEAT. A pre-sale skips the text.
    if (d.OIM_CONTROLE > 0)
        nova(F, Linha, senha(Impressora, d.OIM_CONTROLE, 4));
    else if (!d.PreVenda && !d.VEN_INFADICIONAL.trimmed().isEmpty())
        nova(F, Linha, informacao(Impressora, d.VEN_INFADICIONAL, W));
    else
        nova(F, Linha, senha(Impressora, d.VBA_CTRLALEAT, 6));
    nova(F, Linha, QString());
    RodapeCupom(F, Linha, Impressora, d.Loja);
    EncerramentoCupom(F, Linha, Impressora, d.Loja);
}

void EscreverCupomSenha(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, int Numero, const DadosLojaCupom &Loja)
{
    const int W = LarguraCupom(Impressora);
    abertura(F, Linha, Impressora, Loja);
    nova(F, Linha, QStringLiteral(" "));
    nova(F, Linha, senha(Impressora, Numero, 6));
    nova(F, Linha, QStringLiteral(" "));
    nova(F, Linha, tracos(W));
    EncerramentoCupom(F, Linha, Impressora, Loja);
}

} // namespace Untfuncoes
