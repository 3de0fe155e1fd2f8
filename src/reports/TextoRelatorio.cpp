/*
 * Prints a query result as fixed-width text for a 40-, 48- or 80-column printer. EscreverTexto
 * picks the layout from the printer's column type, then takes one of four paths: wide without page
 * breaks, wide with pages, narrow condensed, or narrow plain. All four write through Escrita,
 * whose line counter is shared with Say and the header routines, so the lines must be written from
 * top to bottom. Fields are turned into text by TextoCampo or taken from the totals map, and
 * padded by campos.
 */
#include "reports/TextoRelatorio.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

namespace Relatorios {

QString TextoCampo(const SqlValue &v, char formato)
{
    switch (formato) {
    case 'm':
        return v.asCurrency().format(QStringLiteral("###,##0.00"));
    case 'q':
        return Currency::fromDouble(v.asFloat()).format(Untfuncoes::MascaraQuantidadeRelatorio());
    case 'd':
        // Only the date tests for null: a null amount, quantity or integer prints as a formatted
        // zero instead of a blank.
        return v.isNull() ? QString() : v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case 'i':
        return QString::number(v.asInteger());
    default:
        return v.asString();
    }
}

namespace {

struct Escrita
{
    ArquivoImpressao &F;
    int linha = 0;
    // linha is passed both as the target (plus one) and as the current position; the page test in
    // EscreverTexto relies on the calls moving it on.
    void nova(const QString &t) { Untfuncoes::Say(linha + 1, 0, linha, F, t); }
    void mesma(const QString &t) { Untfuncoes::Say(linha, 0, linha, F, t); }
};

QString campos(const std::vector<CampoTexto> &cs, const std::function<QString(const CampoTexto &)> &valor)
{
    QString s;
    // A field takes brancos plus largura characters: 2 blanks and a width of 10 move the next
    // field 12 columns on.
    for (const CampoTexto &c : cs)
        s += QString(c.brancos, QLatin1Char(' ')) + Untfuncoes::AcertaTexto(valor(c), c.alinhamento, c.largura);
    return s;
}

QString periodo(const CabecalhoTexto &c)
{
    return QStringLiteral("Periodo.: ") + Untfuncoes::AcertaTexto(c.inicial.toString(QStringLiteral("dd/MM/yyyy")), QLatin1Char('E'), 10) +
           QStringLiteral(" a ") + Untfuncoes::AcertaTexto(c.final.toString(QStringLiteral("dd/MM/yyyy")), QLatin1Char('E'), 10);
}

// The filter line at the profile's width.
const QString &filtroDe(const CabecalhoTexto &c, int largura)
{
    return largura < 80 && !c.filtroEstreito.isEmpty() ? c.filtroEstreito : c.filtro;
}

void cabecalho80(Escrita &e, const tImpressora &imp, const LayoutTexto &l, const CabecalhoTexto &c, int pagina)
{
    Untfuncoes::Cabecalho80Col(c.loja, l.titulo, pagina, e.F, e.linha, c.momento);
    e.nova(periodo(c) + (c.filtro.isEmpty() ? QString() : QStringLiteral("  ") + c.filtro));
    // The rule is printed at normal width between the two sequences, so 80 dashes fill the page;
    // the column titles and rows that follow are condensed.
    e.nova(imp.DComprimido + QString(80, QLatin1Char('-')) + imp.AComprimido);
    e.nova(l.colunas);
}

void guilhotina(Escrita &e, const tImpressora &imp)
{
    // A printer without a cutter command gets neither the command nor the closing dot line.
    if (imp.CMDGuilhotina.trimmed().isEmpty())
        return;
    e.nova(imp.CMDGuilhotina);
    e.nova(QStringLiteral("."));
}

} // namespace

void EscreverTexto(ArquivoImpressao &F, const tImpressora &Imp, const DefinicaoTexto &Def, const Tabela &T,
                   const std::map<QString, QString> &Totais, const CabecalhoTexto &Cab)
{
    const LayoutTexto *l = Imp.TipoColuna == 1 ? &Def.col40 : Imp.TipoColuna == 2 ? &Def.col48 : Imp.TipoColuna == 3 ? &Def.col80 : nullptr;
    if (!l)
        return;
    Escrita e{F};
    // Type 3 also gets 48 here, but both of its branches return before the value is read.
    const int largura = Imp.TipoColuna == 1 ? 40 : 48;
    auto totais = [&] {
        return Untfuncoes::AcertaTexto(l->rotulo, QLatin1Char('E'), l->rotuloTotais) +
               campos(l->totais, [&](const CampoTexto &c) {
                   const auto it = Totais.find(c.campo);
                   // A total missing from the map prints as blanks, so the fields after it keep
                   // their columns.
                   return it == Totais.end() ? QString() : it->second;
               });
    };
    auto linhaDe = [&](int i) { return campos(l->linha, [&](const CampoTexto &c) { return TextoCampo(T.valor(i, c.campo), c.formato); }); };

    if (Imp.TipoColuna == 3 && l->comprimido > 0) {
        Untfuncoes::Cabecalho80Col(Cab.loja, l->titulo, 1, e.F, e.linha, Cab.momento);
        e.nova(periodo(Cab));
        if (!Cab.filtro.isEmpty())
            e.nova(Cab.filtro);
        e.nova(QString(80, QLatin1Char('-')));
        e.nova(l->colunas);
        for (int i = 0; i < T.registros(); ++i)
            e.nova(linhaDe(i));
        e.nova(QString(80, QLatin1Char('-')));
        e.nova(totais());
        e.nova(QString(80, QLatin1Char('-')));
        e.mesma(Untfuncoes::EjectImpressora());
        guilhotina(e, Imp);
        return;
    }
    if (Imp.TipoColuna == 3) {
        int pagina = 1;
        cabecalho80(e, Imp, *l, Cab, pagina);
        for (int i = 0; i < T.registros(); ++i) {
            e.nova(linhaDe(i));
            // The break comes after the row that takes the counter past 62, and the counter
            // restarts at 0 before the header is printed. When that row is the last one, the
            // totals land on a new page under a repeated header.
            if (e.linha > 62) {
                e.mesma(Untfuncoes::EjectImpressora());
                e.linha = 0;
                cabecalho80(e, Imp, *l, Cab, ++pagina);
            }
        }
        if (l->rodapeLargo) {
            e.nova(QString(137, QLatin1Char('-')));
            e.nova(totais() + Imp.DComprimido);
            e.nova(QString(80, QLatin1Char('-')));
        } else {
            // Condensed is switched off for each rule and back on for the totals alone.
            e.nova(Imp.DComprimido + QString(80, QLatin1Char('-')));
            e.nova(Imp.AComprimido + totais());
            e.nova(Imp.DComprimido + QString(80, QLatin1Char('-')));
        }
        e.mesma(Untfuncoes::EjectImpressora());
        guilhotina(e, Imp);
        return;
    }
    if (l->comprimido > 0) {
        const QString &a = Imp.AComprimido, &d = Imp.DComprimido;
        const QString separador = a + QString(l->comprimido, QLatin1Char('-'));
        // Condensed mode is cleared first because the standard header is laid out for normal
        // width.
        e.mesma(d);
        if (largura == 40)
            Untfuncoes::Cabecalho40Col(Cab.loja, l->titulo, F, e.linha, Cab.momento);
        else
            Untfuncoes::Cabecalho48Col(Cab.loja, l->titulo, F, e.linha, Cab.momento);
        e.nova(a + periodo(Cab));
        if (!filtroDe(Cab, largura).isEmpty())
            e.nova(a + filtroDe(Cab, largura));
        e.nova(separador);
        e.nova(a + l->colunas + d);
        for (int i = 0; i < T.registros(); ++i)
            e.nova(a + linhaDe(i) + d);
        e.nova(separador);
        e.nova(a + totais());
        e.nova(separador);
        Untfuncoes::Say(e.linha + 4, 0, e.linha, F, QStringLiteral(" "));
        e.mesma(d);
        for (int i = 1; i <= Imp.AjusteBobina; ++i)
            e.nova(QStringLiteral(" "));
        guilhotina(e, Imp);
        return;
    }
    if (largura == 40)
        Untfuncoes::Cabecalho40Col(Cab.loja, l->titulo, F, e.linha, Cab.momento);
    else
        Untfuncoes::Cabecalho48Col(Cab.loja, l->titulo, F, e.linha, Cab.momento);
    e.nova(periodo(Cab));
    if (!filtroDe(Cab, largura).isEmpty())
        e.nova(filtroDe(Cab, largura));
    e.nova(QString(largura, QLatin1Char('-')));
    e.nova(l->colunas);
    for (int i = 0; i < T.registros(); ++i)
        e.nova(linhaDe(i));
    e.nova(QString(largura, QLatin1Char('-')));
    e.nova(totais());
    e.nova(QString(largura, QLatin1Char('-')));
    const bool termica = Imp.Termica == QLatin1String("S");
    auto rolo = [&] {
        // With AjusteBobina at 3 this writes two blank lines and a dot; at 0 it writes nothing.
        for (int i = 1; i <= Imp.AjusteBobina; ++i)
            e.nova(i == Imp.AjusteBobina ? QStringLiteral(".") : QStringLiteral(" "));
    };
    if (l->alimentacaoB) {
        Untfuncoes::Say(e.linha + 4, 0, e.linha, F, QStringLiteral(" "));
        if (termica)
            rolo();
    } else if (termica) {
        // Without feed B a thermal printer gets the roll lines in place of the four-line feed.
        rolo();
    } else {
        Untfuncoes::Say(e.linha + 4, 0, e.linha, F, QStringLiteral(" "));
    }
    guilhotina(e, Imp);
}

} // namespace Relatorios
