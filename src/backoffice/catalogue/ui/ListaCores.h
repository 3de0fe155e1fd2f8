#pragma once
// The colour lists of the catalogue's appearance screens (product groups and touch groups): each
// standard colour by its Portuguese name with a sample, the stored colour text kept as the item's
// data, and "Outras..." last, which opens the colour dialog.
#include <QColor>
#include <QString>

class QComboBox;
class QWidget;

namespace ListaCores {

QComboBox *Criar(QWidget *pai, const char *nome);
// The stored text of the chosen colour ("clNone" for none); empty on "Outras...".
QString Valor(const QComboBox *c);
// Chooses the colour of a stored text, adding it before "Outras..." when it is not listed; an
// empty text chooses "clNone".
void Definir(QComboBox *c, const QString &texto);
// The colour of a stored text; invalid for none and for a text that does not convert.
QColor Cor(const QString &texto);
// "Outras...": the colour dialog's choice as a stored text, "clNone" when it was cancelled.
QString EscolherOutra(QWidget *pai);

} // namespace ListaCores
