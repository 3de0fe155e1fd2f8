#pragma once
// A customer's past delivery orders, to repeat one while taking a new order: the settled orders of
// the customer (newest first), the items of one of them with their observations, and the copy of
// the items ticked into the order being taken. Shared by the keyboard and touch history dialogs.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <utility>
#include <vector>

class VendaDelivery;

namespace HistoricoDelivery {

struct Pedido
{
    QDate CAI_DATA;
    QString DiaSemana;
    QTime VDE_HRABERTURA;
    int VDE_NUMPEDIDO = 0;
    int VEN_CONTROLE = 0;
    Currency VEN_VLRBRUTO, VDE_VLRTXENTR;
};

struct Item
{
    bool Selecionado = true;
    int VIT_NUMLANCTO = 0;
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    QString ProdutoNivel, PRO_UNIDADE, VIT_OBSERVACAO;
    Currency VIT_QTDE;
    Currency VIT_VLRUNIT;   // the price it had in that order
    bool PrecoAnterior = false; // a combined or composed item keeps that price; a plain one takes today's
    std::vector<std::pair<int, QString>> Observacoes; // OBS_CODIGO, OBS_DESCRICAO
};

// The customer's settled orders over every stored day, newest first; empty when none (or not read,
// told by the database layer).
std::vector<Pedido> Pedidos(int CLI_CODIGO);
// The items of the order that were not cancelled, in launch order, every one ticked.
std::vector<Item> Itens(const QDate &CAI_DATA, int VEN_CONTROLE);
// Copies the ticked items, with their observations, into the order being taken (opened by the first
// one when none is open). False, told, when nothing is ticked or the operator gave up; an item the
// order refused stops the copy, the ones before it stay.
[[nodiscard]] bool Importar(VendaDelivery &Venda, const std::vector<Item> &Itens);

} // namespace HistoricoDelivery
