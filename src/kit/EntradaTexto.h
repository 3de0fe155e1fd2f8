#pragma once
// The program's small input boxes: a line of text, or one choice of a list, asked inside the
// program's frame over the dimmed screen (the toolkit's own box would open framed by the window
// manager), belonging to the window at work; when the box closes the keyboard goes back to the
// field that had it.
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Untfuncoes {

struct PedidoTexto
{
    QString nome;    // the inner box's object name; its frame is named with "Moldura" after it
    QString titulo;  // the frame's title
    QString rotulo;  // the caption beside the entry
    QString inicial{}; // the text the entry starts with
    int maximo = 0;  // the most characters the entry takes (0: no limit)
};

// The text typed, nothing when the operator gave up.
[[nodiscard]] std::optional<QString> PedirTexto(const PedidoTexto &Pedido);

// The index of the choice in Itens, nothing when the operator gave up (or the list is empty).
[[nodiscard]] std::optional<int> EscolherItem(const QString &Nome, const QString &Titulo, const QString &Rotulo,
                                              const QStringList &Itens, int Atual = 0);

} // namespace Untfuncoes
