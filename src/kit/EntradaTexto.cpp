/*
 * Both prompts work the same way: a QInputDialog on the stack is filled in, run through
 * DialogoMendro::executarEmMoldura and read only once that returns Accepted. Other results become
 * nullopt, so an accepted empty line is still a value and differs from giving up.
 */
#include "kit/EntradaTexto.h"

#include "kit/DialogoMendro.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>

namespace Untfuncoes {

std::optional<QString> PedirTexto(const PedidoTexto &Pedido)
{
    QInputDialog d(JanelaAtiva());
    d.setObjectName(Pedido.nome.isEmpty() ? QStringLiteral("dlgTexto") : Pedido.nome);
    d.setInputMode(QInputDialog::TextInput);
    d.setWindowTitle(Pedido.titulo);
    d.setLabelText(Pedido.rotulo);
    d.setTextValue(Pedido.inicial);
    if (Pedido.maximo > 0)
        if (auto *campo = d.findChild<QLineEdit *>())
            campo->setMaxLength(Pedido.maximo);
    if (DialogoMendro::executarEmMoldura(d, Pedido.titulo) != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

std::optional<int> EscolherItem(const QString &Nome, const QString &Titulo, const QString &Rotulo,
                                const QStringList &Itens, int Atual)
{
    if (Itens.isEmpty())
        return std::nullopt;
    QInputDialog d(JanelaAtiva());
    d.setObjectName(Nome.isEmpty() ? QStringLiteral("dlgEscolha") : Nome);
    d.setWindowTitle(Titulo);
    d.setLabelText(Rotulo);
    d.setComboBoxItems(Itens);
    d.setComboBoxEditable(false);
    // The clamp comes before the caption look-up: with 3 items, Atual 7 starts on row 2 and -1 on
    // row 0. The early return for an empty list keeps the upper bound from becoming -1.
    d.setTextValue(Itens.value(qBound(0, Atual, int(Itens.size()) - 1)));
    if (DialogoMendro::executarEmMoldura(d, Titulo) != QDialog::Accepted)
        return std::nullopt;
    // By its place in the list, not its caption: two certificates may carry the same name.
    const auto *lista = d.findChild<QComboBox *>();
    const int i = lista ? lista->currentIndex() : int(Itens.indexOf(d.textValue()));
    return i >= 0 && i < Itens.size() ? std::optional<int>(i) : std::nullopt;
}

} // namespace Untfuncoes
