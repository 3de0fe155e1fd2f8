#pragma once
// The status reply of an order that came from outside, without widgets: the choices of the store's
// channel (the call centre's replies on its text-file layout, the online-ordering platform's
// "delivered" and "cancelled", or the call centre's own reasons on its order-console layout) and the
// confirmation of one with its observation.
#include <QString>
#include <vector>

namespace StatusPedidoDelivery {

struct Opcao
{
    int CODIGO = 0;
    QString DESCRICAO;
    bool OBSOBRIGATORIA = false;
    QString CODIGO_AUX; // the call centre's reason code (order-console layout)
};

// The choices and the one current at start (code 1 when listed, else the first; -1 when empty).
// False when they could not be read (told by the database layer).
[[nodiscard]] bool CarregarOpcoes(std::vector<Opcao> &opcoes, int &atual);
// Whether the observation may be typed for the choice (status 1 takes the server time instead).
bool ObservacaoLiberada(const Opcao *opcao);
// The confirmation of `opcao` (null: an empty list) with the observation typed: refused with
// "É necessário uma observação." when the choice requires one and none was typed; otherwise the
// observation as it is to be stored and its code (0 without one), the text registered among the
// store's observations when new.
[[nodiscard]] bool Confirmar(const Opcao *opcao, QString &Observacao, int &Cop_Codigo);

} // namespace StatusPedidoDelivery
