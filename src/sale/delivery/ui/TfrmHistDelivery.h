#pragma once
// "Histórico de Delivery": the customer's settled orders, and "Itens do pedido" of the one chosen,
// whose ticked items are copied into the order being taken; on the keyboard and on the touch
// screen (the twins differ in captions and in how a row is ticked).
#include <QString>

class VendaDelivery;

class TfrmHistDelivery
{
public:
    // True when items were copied into the order. ExibirMensagem: a customer without settled
    // orders is told so ("Não existe nenhum pedido.").
    static bool ExibirForm(VendaDelivery &Venda, int CLI_CODIGO, const QString &CLI_FONE, const QString &CLI_NOME, bool ExibirMensagem);
};

class TfrmTouchHistDelivery
{
public:
    static bool ExibirForm(VendaDelivery &Venda, int CLI_CODIGO, const QString &CLI_FONE, const QString &CLI_NOME, bool ExibirMensagem);
};
