/*
 * Lays out the Dotz points report line by line and writes it to a print job. Largura turns a
 * printer profile into a column count, and Escrever uses such a count to pick the heading routine,
 * then prints one row per day, a total and an ending that depends on the target. The line counter
 * `linha` is passed through the heading and the writing calls.
 */
#include "loyalty/ui/TextoRelDotz.h"

#include "core/Currency.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

namespace TextoRelDotz {

namespace {

const QString kTitulo = QStringLiteral("RELATORIO DE PONTUACAO DE EMISSAO - DOTZ");

QString pontos(qint64 p) { return Currency(p).format(QStringLiteral("###,###,###,##0")); }

} // namespace

int Largura(const tImpressora &Perfil)
{
    switch (Perfil.TipoColuna) {
    case 1: return 40;
    case 2: return 48;
    default: return 80;
    }
}

void Escrever(ArquivoImpressao &F, int Largura, const Cabecalho &Cab, const QList<RelatorioDotz::PontosDia> &Dias,
              const tImpressora *Perfil)
{
    using CupomLayout::nova;
    int linha = 0;
    if (Largura == 40)
        Untfuncoes::Cabecalho40Col(Cab.loja, kTitulo, F, linha, Cab.momento);
    else if (Largura == 48)
        Untfuncoes::Cabecalho48Col(Cab.loja, kTitulo, F, linha, Cab.momento);
    else
        Untfuncoes::Cabecalho80Col(Cab.loja, kTitulo, 1, F, linha, Cab.momento);
    const QString tracos = Untfuncoes::Replicate(QStringLiteral("-"), Largura);
    nova(F, linha, Untfuncoes::AcertaTexto(QStringLiteral("Periodo: ") + Cab.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                               + Cab.fim.toString(QStringLiteral("dd/MM/yyyy")),
                                           QLatin1Char('C'), Largura));
    nova(F, linha, tracos);
    nova(F, linha, QStringLiteral("DATA             PONTUACAO"));
    nova(F, linha, tracos);
    qint64 total = 0;
    for (const RelatorioDotz::PontosDia &d : Dias) {
        total += d.pontos;
        nova(F, linha, Untfuncoes::AcertaTexto(d.data.toString(QStringLiteral("dd/MM/yyyy")), QLatin1Char('E'), 10) + QLatin1Char(' ')
                           + Untfuncoes::AcertaTexto(pontos(d.pontos), QLatin1Char('D'), 15) + QLatin1Char(' '));
    }
    nova(F, linha, tracos);
    // The label's 6 characters plus 5 spaces make 11, the same as the date's 10 plus its separator
    // in the daily rows, so the total falls in the same 15-wide column as the points.
    nova(F, linha, QStringLiteral("TOTAL:") + QString(5, QLatin1Char(' ')) + Untfuncoes::AcertaTexto(pontos(total), QLatin1Char('D'), 15));
    nova(F, linha, tracos);
    // A null profile means the file, and the return must stay: everything below dereferences
    // `Perfil`.
    if (!Perfil) {
        nova(F, linha, Untfuncoes::EjectImpressora());
        return;
    }
    if (CupomLayout::termica(*Perfil) && Perfil->AjusteBobina > 0) {
        // The loop starts at 1 because the line with the dot counts as the last feed line.
        // AjusteBobina 4 gives three blank lines and the dot; 1 gives the dot alone.
        for (int i = 1; i < Perfil->AjusteBobina; ++i)
            nova(F, linha, QString());
        nova(F, linha, QStringLiteral("."));
    }
    // The cutter command goes last, so the feed lines are already out when the paper is cut.
    if (!Untfuncoes::Empty(Perfil->CMDGuilhotina))
        nova(F, linha, Perfil->CMDGuilhotina);
}

} // namespace TextoRelDotz
