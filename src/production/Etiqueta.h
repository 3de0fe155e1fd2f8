#pragma once
// Item labels: a print department whose printer is a label printer gets one adhesive label per
// item (or per unit) instead of a ticket. The label's look is a text template of the program
// folder ("Etiqueta/<model>"): any text passes unchanged except the markers "L1" to "Ln" on
// consecutive lines, which receive the sale's title (L1), the product lines (L2 to Ln-1) and the
// running counter (Ln). Without the database: the template, the layout of the items on labels and
// the filled copies; the department run keeps each copy as one of its tickets.
#include "production/RodadaDepto.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Producao {

// The template of a run.
struct tConfigEtiqueta
{
    QStringList slEtiqueta; // the template's lines
    int LineFirst = -1;     // index of the line that holds L1
    int Lines = 0;          // marker lines
    int LinesProd = 0;      // Lines - 2: the lines for product text
};

// Reads a template's text. False when its markers are not one block "L1" to "Ln" (n >= 3: title,
// one product line, counter) on consecutive lines. A marker is "L" and its number not followed by
// another digit, so "L10" is not taken for "L1".
[[nodiscard]] bool LerModeloEtiqueta(const QString &texto, tConfigEtiqueta &config);

// One filled line of a label.
struct LinhaEtiqueta
{
    int etqCod = 0;    // label of the run, from 1
    int etqSeq = 0;    // 0 the title, 1.. the product lines
    int etqQTD = 0;    // copies of the label (the same on every row of it)
    QString etqLinha;  // the text
    int etqTotal = 0;  // composition or combination: the items of the group; 0 otherwise
};

// Lays the items out on labels, in the order given (the department's items, by launch number;
// cancelled ones never print). A composition or combination group fills one label; a guided-sale
// main item carries its mandatory children; any other item its own label, one copy per unit (a
// fractional product one copy, its quantity before the text). Lines beyond `LinesProd` are
// dropped. `combinacaoInteira`: combination parts shown as whole items (CFG_COMBPRODQTDE "I").
QList<LinhaEtiqueta> InserirEtiquetas(const QList<ItemProducao> &itens, const QString &titulo, int LinesProd,
                                      bool combinacaoInteira);

// The copies of every label, each the filled template with its lines ended by CR LF; the counter
// line reads "n/N" over all copies of the run, with the note of the group's lines that did not fit.
QStringList MontarEtiquetas(const QList<LinhaEtiqueta> &linhas, const tConfigEtiqueta &config);

// The title of a sale on its labels: for a counter sale the additional information without the
// store's legend (CFG_BALINFLEGENDA), cut to 18, or else "BALCAO: " and its control number; for
// the other sale types their identification ("MESA: 4").
QString TituloEtiqueta(int tipoVenda, const QString &infAdicional, const QString &legenda, const QString &identificacao);

// True for a template name that stays inside the template folder (no folder parts, no "..").
bool NomeModeloEtiquetaValido(const QString &nome);

} // namespace Producao
