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
    QString PRO_DESCRICAO, PNI_DESCRICAO;
    QString ProdutoNivel; // the description with its level, a composition row's kind or operation in front
    QString PRO_UNIDADE, VIT_OBSERVACAO, PRO_CODBARRA;
    Currency VIT_QTDE;
    Currency VIT_VLRUNIT;       // the price it had in that order
    bool PrecoAnterior = false; // a combined or composed item keeps that price; a plain one takes today's
    Currency PNI_VALOR;         // the price it is copied at (see PrecoAnterior)
    Currency PNI_VALORPO;       // the level's price today
    int VIT_COMBINADO = 0, VIT_COMPOSTO = 0;
    QString VIT_COMPOSTOPRINCIPAL, VIT_COMPOSTOTIPO;
    int COP_CODIGO = -1;
    int DPI_CODIGO = 0, TRP_CODIGO = 0;
    bool PRO_BALANCA = false, PRO_QTDEFRACIONADA = false;
    int PRP_CODIGO = 0, PPI_SEQ = 0;
    QString PRO_IMPRDEPTODESMEMBRARVO; // the ticket split flag stored with it
    std::vector<std::pair<int, QString>> Observacoes; // OBS_CODIGO, OBS_DESCRICAO
};

// The customer's settled orders over every stored day, newest first; empty when none (or not read,
// told by the database layer).
std::vector<Pedido> Pedidos(int CLI_CODIGO);
// The items of the order that were not cancelled, in launch order, every one ticked.
std::vector<Item> Itens(const QDate &CAI_DATA, int VEN_CONTROLE);
// Copies the ticked items as they were, with their observations, into the order being taken
// (opened first when none is open): a free item too, and the combination and composition groups
// moved above those the order holds already, so that a copied combination or composition stays
// whole and apart. False, told, when the order is an imported one (its items stay as they came),
// when nothing is ticked or the operator gave up; an item the fiscal
// printer refused stops the copy (false: the items dialog stays open), the ones before it stay.
[[nodiscard]] bool Importar(VendaDelivery &Venda, const std::vector<Item> &Itens);

} // namespace HistoricoDelivery
