#pragma once
// The take-out orders of the online-ordering platform (delivery sales with the delivery kind 1) of
// the store's open cash days, as the take-out list shows them: filtered by situation, sorted by a
// column. Widget-free.
#include <QDate>
#include <QString>
#include <vector>

namespace ConsultaTakeOut {

struct Pedido
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int VDE_NUMPEDIDO = 0;
    QString VDE_PREPEDIDO;   // the platform's order id
    int CRP_CODIGO = 0;      // the last status reported (5: ready for collection)
    QString VEN_SITUACAO;
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_FONE, CLI_BAIRRO;
    QString CLI_ENDERECO;    // the registered street with the house number, or the customer's own text
    QString VDE_HRABERTURA;  // "hh:nn"
    QString REG_NOME;        // only with delivery areas
};

// The situation filter of the list.
enum class Filtro { Todos, Aberto, Pronto, Entregue };
// "Todos", "Aberto", "Pronto", "Entregue"
QString NomeFiltro(Filtro f);
bool Passa(const Pedido &p, Filtro f);

// The sort keys of "Ordenar Por".
enum class Ordem { Pedido, Cliente, Fone, HoraPedido, Endereco, Bairro, Regiao };
void Ordenar(std::vector<Pedido> &lista, Ordem o);

// The store works with delivery areas (the region is shown).
bool ComRegiao();

// The take-out orders of the store's open cash days (interval refreshed first), by order number;
// false when they could not be read (told by the database layer).
[[nodiscard]] bool Listar(int loja, std::vector<Pedido> &lista);

// The sale's situation read again after the order's details changed it.
[[nodiscard]] bool RelerSituacao(int loja, Pedido &p);

} // namespace ConsultaTakeOut
