#pragma once
// The text reports of the report screens on a 40-, 48- or 80-column printer: the header (the
// store, the title, the period and the screen's filter line), one line per row of the result, and
// the footer with the totals and the paper feed. A layout is a list of fields, each fitted to its
// width; a page of 80 columns holds 63 lines and the header repeats on the next.
#include "reports/Tabela.h"

#include <QDate>
#include <map>

class ArquivoImpressao;
struct tImpressora;

namespace Relatorios {

struct CampoTexto
{
    QString campo;      // column of the result (a row) or name of a total (the totals line)
    QChar alinhamento;  // 'E' left, 'D' right
    int largura = 0;
    int brancos = 0;    // blanks written before the field
    char formato = 't'; // 'm' money, 'q' quantity, 'd' date, 'i' integer, 't' text
};

struct LayoutTexto
{
    QString titulo;
    QString colunas;  // the column title line
    std::vector<CampoTexto> linha;
    std::vector<CampoTexto> totais; // after "TOTAIS...:" (left, rotuloTotais wide)
    int rotuloTotais = 10;
    bool alimentacaoB = false; // feed B: the four-line feed always, then the thermal roll's lines
    // Printed condensed under the standard 40- or 48-column header: every line after the header
    // starts with the condensed-on sequence, the column titles and the rows end with the
    // condensed-off one, the separators are this wide, and the feed is the four-line feed, the
    // condensed-off sequence and the roll's lines all blank. 0: not condensed. On 80 columns a
    // layout with it set prints no condensed sequences and no page break.
    int comprimido = 0;
    QString rotulo = QStringLiteral("TOTAIS...:");
    // The 80-column footer of the wide revenue grids: 137 "-" while still condensed, the totals
    // line ending with the condensed-off sequence, then 80 "-" and the form feed.
    bool rodapeLargo = false;
};

struct DefinicaoTexto
{
    LayoutTexto col40, col48, col80;
};

struct CabecalhoTexto
{
    QString loja;          // the store combo's text
    QDate inicial, final;
    QString filtro;        // the screen's filter line, when it has one
    QDateTime momento = QDateTime::currentDateTime();
    QString filtroEstreito{}; // the filter line on 40 and 48 columns, when it differs
};

// Writes the report to the open job at the profile's width (nothing for an unknown width).
void EscreverTexto(ArquivoImpressao &F, const tImpressora &Imp, const DefinicaoTexto &Def, const Tabela &T,
                   const std::map<QString, QString> &Totais, const CabecalhoTexto &Cab);

// A value of the result as the text reports write it.
QString TextoCampo(const SqlValue &v, char formato);

} // namespace Relatorios
