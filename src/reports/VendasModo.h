#pragma once
// The sales listings by sale mode (counter, delivery, table, tab card, manual invoice) over a
// period, with the detail of one sale: its items, its payments and, for tables, the prepaid
// credit it used; for tab cards the card it was joined into.
//
// "Venda Cancelada" NÃO lists the sales with the value of their kept items; SIM lists the sales
// with items cancelled at the chosen moment ('D' after, 'A' before being sent to production), with
// the value of those items as VEN_VLRBRUTO.
#include "reports/Tabela.h"

#include <QDate>

namespace VendasModo {

enum class Modo { Balcao = 1, Delivery = 2, Mesa = 3, Cartao = 4, Manual = 5 };

struct Filtro
{
    int loja = 0;
    QDate inicial, final;
    int pdv = 0;          // 0: any
    int abertura = 0;     // 0: any
    int controle = 0;     // counter order, delivery order, table control, card control; 0: any
    bool cancelada = false;
    QChar momento = QLatin1Char('D');
    int tipoEntrega = 0;  // delivery: 1 take out, 2 delivery, 0 any
    int aplicacao = -1;   // delivery: the ordering application; 4 also takes orders without one; -1 any
    int mesa = 0;         // table number; 0: any
    qint64 cartao = 0;    // card number; 0: any
    int cliente = 0;      // the card's customer; 0: any
    int numero = 0;       // manual invoice number; 0: any
    QString serie, subserie; // manual invoice series and subseries; empty: any
    int tipoVendaManual = 0; // 1 counter .. 4 card; 0: any
};

// The listing's query, ordered by cash day and state, then by the mode's number: by the database
// (what a report template reads), or left to Ordenar.
enum class Ordem { Banco, Programa };
Relatorios::Consulta Listagem(Modo m, const Filtro &f, Ordem ordem = Ordem::Banco);
// The result columns the listing is ordered by, and the rows of Listagem(..., Ordem::Programa) put
// in that order (as the database's ORDER BY gives them, rows alike kept as they came).
QStringList ColunasOrdem(Modo m);
void Ordenar(Modo m, Relatorios::Tabela &t);
// Runs it and adds CLIENTE, and for tables, cards and manual invoices SUBTOTAL and TIPOVENDA;
// nullopt when the query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> Listar(Modo m, const Filtro &f);

// The listing's totals: PRODUTO (item value), DESCONTO, LIQUIDO and the mode's own: the delivery
// fee (EXTRA1); the table's service, cover and parking (EXTRA1..3, BRUTO their sum with the
// products); the manual invoices' surcharge (EXTRA1). For tab cards PRODUTO is the sum of SUBTOTAL.
struct Totais
{
    Currency produto, desconto, liquido, extra1, extra2, extra3, bruto;
};
Totais Somar(Modo m, const Relatorios::Tabela &t);

// The items of one sale of the listing: kept items, or those cancelled at the moment.
Relatorios::Consulta Itens(Modo m, int loja, const QDate &data, int controle, bool cancelada, QChar momento);
// Items with DESCRICAO ("product / level" when the level has a description) and SUBTOTAL (the
// stored line total, or quantity x price when it is not above zero).
[[nodiscard]] std::optional<Relatorios::Tabela> ListarItens(Modo m, int loja, const QDate &data, int controle, bool cancelada,
                                                            QChar momento);
// The sale's payments (method name and value), in order.
[[nodiscard]] std::optional<Relatorios::Tabela> Pagamentos(int loja, const QDate &data, int controle);
// The prepaid credit the sale used.
Currency VendaCredito(int loja, int controle, const QDate &data);
// For a card joined into another: "Cartão juntado com o Cartão: ... Controle: ... Data Caixa: ...";
// empty for a main card.
QString LinhaJuncao(int loja, const QDate &data, const QString &principal, int controlePrincipal);

// What the detail shows as "Total a Pagar" for the listing's row i.
Currency TotalAPagar(Modo m, const Relatorios::Tabela &t, int i);
// The change line: caption and value (voucher, then tip, then change; delivery shows its tip on a
// line of its own, so it never takes the tip).
struct LinhaTroco
{
    QString legenda;
    Currency valor;
    bool numeroVisivel = false;
};
LinhaTroco Troco(Modo m, const Relatorios::Tabela &t, int i);

} // namespace VendasModo
