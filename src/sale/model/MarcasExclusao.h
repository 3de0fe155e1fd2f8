#pragma once
// The deletion marks ("ExcluirItem") of a touch receipt list (Untfuncoes::CriarListaCupom): the
// touch sale screens mark items there and then cancel the marked ones together.
#include <QList>

class ClientDataSet;

namespace MarcasExclusao {

// Every item of the list marked, or every mark cleared.
void MarcarTodos(ClientDataSet &cdsCupom, bool marcar);
// The mark of the item of that launch number switched.
void Alternar(ClientDataSet &cdsCupom, int VIT_NUMLANCTO);
// The launch numbers of the marked items, in the list's order.
[[nodiscard]] QList<int> Marcados(ClientDataSet &cdsCupom);

} // namespace MarcasExclusao
