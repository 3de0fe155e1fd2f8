#pragma once
// One run of the department tickets, without the database: the departments that print and the
// items of each (control departments included), the grouping of equal plain items, and the text
// of each ticket (header, item lines, footer) for a kitchen or bar printer.
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace Producao {

// A sale item as the kitchen sees it.
struct ItemProducao
{
    int numLancto = 0;
    int dpi = 0;               // print department; 0: none
    int proCodigo = 0;
    int nivel = 0;
    QString descricao;         // product description
    QString nivelDescricao;    // price level description (may be empty)
    Currency qtde{};
    QString observacao;        // free observation
    bool cancelado = false;
    bool espera = false;       // held: produced later
    QTime hora;                // launch time
    int garcom = 0;
    QString garcomNome;        // the waiter's name (empty: none)
    int combinado = 0;         // combination group (0: none)
    int qtdCombinacao = 0;     // parts of the combination (a half is 2)
    int composto = 0;          // composition group (0: none)
    bool compostoPrincipal = false;
    QString compostoTipo;      // "C" with, "S" without, "E" extra, "M" less
    int numLanctoPrincipal = 0; // main item of a guided sale
    bool voObrigatoria = false; // launched by a mandatory guided-sale step
    bool fracionada = false;    // sold in fractional quantities
    int COP_CODIGO = 0;         // composition operation; below 1: none
    QString operacao;           // the operation's production text
    QStringList observacoes;    // chosen (coded) observations
    int posicaoCli = 0;         // the customer's position at the table
    bool desmembrarVO = false;  // the product's guided-sale items print on tickets of their own (individual mode)
};

// One department of a run and the launch numbers its ticket carries, in the order found: the
// departments of the items in ascending code, then the control departments as they are reached.
struct DeptoRodada
{
    int dpi = 0;
    QList<int> itens;
};

// The control department of a department on this terminal (0: none).
using ControleDepto = std::function<int(int dpi)>;

// The run's departments for the items (cancelled ones count; items without a department do not).
// A control department receives the launch numbers of every department it controls, through any
// chain; a chain that comes back to a department already in it stops there.
QList<DeptoRodada> MontarRodada(const QList<ItemProducao> &itens, const ControleDepto &controle);

// The lines of one ticket: each item on its own, or, with `agrupar`, equal plain items (same
// product and level, no observation, not held, not in a combination or composition) summed into
// the first such line. Cancelled items never print.
QList<ItemProducao> ItensDoTicket(const QList<ItemProducao> &itens, const QList<int> &lanctos, bool agrupar);

// The printer and department data a ticket is laid out with.
struct PerfilTicket
{
    QString aExpandido;        // decoded commands
    QString dExpandido;
    bool expandLinha = false;  // repeat the expanded command on every line
    bool termica = true;
    int ajusteBobina = 0;
    QString beep;
    QString guilhotina;
    int qtdeBeep = 0;          // beeps of the department
    bool individual = false;   // one product per ticket
    bool imprimirQtdeGuiada = false; // quantity column on guided-sale items too
    bool linhaCombinacao = false; // dashes around a combination (CFG_COMBIMPLINHADPI); a blank line otherwise
    bool posicaoCliente = false; // a table sale with the customer's position leading each item line
    bool secoesEspera = false;   // held items sent too: a "PRODUCAO" section, then an "ESPERA" one
    bool cabecalhoNoRodape = false; // a non-thermal printer ends with the store's receipt header
    QStringList cabecalhoCupom;  // that header's lines as printed (with `cabecalhoNoRodape`)
};

// The header of a ticket.
struct CabecalhoTicket
{
    QString depto;             // department name
    QString identificacao;     // "SENHA: 12", "BALCAO: 4711", ...
    QString rodape1;           // trailing lines printed after the items
    QString rodape2;
    // The fiscal printer's trailing line 1 when it differs from the kitchen's: a delivery with an
    // order number names an ordering platform's order by the platform's own number (empty: rodape1).
    QString rodape1Fiscal;
    int pdv = 0;
    QString operador;
    QDate data;
    QTime hora;
    bool homologacao = false;  // no terminal and time lines
    QString garcom;            // waiter when the lines carry none of their own (empty: none)
    QString area;              // a line under the identification (the table's or the card's area)
    bool viagem = false;       // a counter sale to take away
    QString pager;             // "PAGER: 7" under the take-away line (empty: none)
    bool posicaoCliente = false; // a table sale with the customer's position on each item line
    QString preVendas;         // counter and delivery: "PRE-VENDA: ..." of the pre-sales imported (empty: none)
    QString observacao;        // a delivery's general observation shown in the kitchen (empty: none)
    QStringList endereco;      // a delivery's address lines when the store works by delivery area
};

// The item lines of a ticket in order, with the marks around combinations (dashes) and after a
// composition (a blank line); a line wider than `largura` continues once on the next, indented.
// With `garcomMuda`, a line whose waiter differs from the one before opens a sub-header (a blank
// line, the new waiter, the column heading and dashes). `anterior`: the item printed just before
// the first line (the previous ticket's last, in individual mode), if any.
QStringList LinhasItensTicket(const PerfilTicket &perfil, const QList<ItemProducao> &linhas, const QString &prefixo, int largura,
                              bool garcomMuda = false, const ItemProducao *anterior = nullptr);

// The tickets of one department: one text, or one per product in individual mode. There a
// composition's parts stay on their main item's ticket, and so do the items of a guided sale,
// unless their product or the one printed before them splits guided sales (then a guided item that
// is not a composition part starts a ticket of its own). Lines are 24 characters wide (expanded
// print); longer ones continue on the next line, indented.
QStringList TextoTickets(const CabecalhoTicket &cab, const PerfilTicket &perfil, const QList<ItemProducao> &linhas);

// The lines one department adds to the run's ticket on the fiscal printer (48 columns, plain
// text, printed inside a management report together with the other fiscal departments of the
// run). `primeiro`: the first fiscal department of the run, whose header carries the order
// identification and whose end carries the trailing lines. `linhaCombinacao`: a line of dashes
// around a combination instead of a blank line. `agrupar` (equal items grouped): guided-sale
// items carry their quantity instead of an indentation. The lines go by product and level; a
// waiter change repeats the department's header.
QStringList LinhasDeptoFiscal(const CabecalhoTicket &cab, bool primeiro, const QList<ItemProducao> &linhas, bool linhaCombinacao,
                              bool agrupar = false);

// The text blocks of a management report: each line ends in CR LF; a printer that takes blocks
// gets the first 10 lines, then 11 at a time; any other printer one line per block.
QStringList BlocosRelatorio(const QStringList &linhas, bool emBlocos);

// The quantity column of an item line; `anterior` is the item printed just before it, if any.
// A guided-sale item shows its quantity when the store asks for it, or, in individual mode, when
// its product or the one printed before it splits its guided sales into tickets of their own.
QString ColunaQtde(const ItemProducao &item, const PerfilTicket &perfil, const ItemProducao *anterior = nullptr);

} // namespace Producao
