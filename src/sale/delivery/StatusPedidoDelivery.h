#pragma once
// The status reply of an order that came from outside, without widgets: the choices of the store's
// channel (the call centre's replies on its text-file layout, the online-ordering platform's
// "delivered" and "cancelled", or the call centre's own reasons on its order-console layout) and the
// confirmation of one with its observation.
#include <QDate>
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
// SomenteCancelamento: on the order-console layout, the cancel reasons only ("ENTREGUE" left
// out). False when they could not be read (told by the database layer).
[[nodiscard]] bool CarregarOpcoes(std::vector<Opcao> &opcoes, int &atual, bool SomenteCancelamento = false);
// Whether the observation may be typed for the choice (status 1 takes the server time instead).
bool ObservacaoLiberada(const Opcao *opcao);
// The choices are the order console's reasons (layout 3 without the online platform): no
// observation is typed with them.
bool MotivosCallCenter();
// The confirmation of `opcao` (null: an empty list) with the observation typed: refused with
// "É necessário uma observação." when the choice requires one and none was typed; otherwise the
// observation as it is to be stored and its code (0 without one), the text registered among the
// store's observations when new.
[[nodiscard]] bool Confirmar(const Opcao *opcao, QString &Observacao, int &Cop_Codigo);

// The order whose status is sent (an order of the call centre or the online platform).
struct Pedido
{
    int VEN_CONTROLE = 0;
    QString VDE_PREPEDIDO; // the outside order number
    QDate CAI_DATA;
};
// The status chosen, reported where the order came from and stored on it: the call centre of the
// text-file layout (its answer file, the status and observation on the order), of the
// order-console layout ("ENTREGUE" reported as delivered, any other reason as cancelled with the
// reason's code), or the online platform (its status return, stored on the order); then the order's
// transactions committed (components 6 and 5) and, for a settled order, its gross added to the
// day's audit total. False, told, when the call centre's answer could not be stored: nothing more
// is committed and the dialog stays.
[[nodiscard]] bool Enviar(const Pedido &pedido, const Opcao *opcao, const QString &Observacao);

} // namespace StatusPedidoDelivery
