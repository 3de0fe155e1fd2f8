#pragma once
// The completion of orders ("Chamar senha"): the sales of the open cash days that wait to be
// called, the look-up of one by its control number, and its completion: the customer's pager
// alerted over the transmitter line, the pager row closed, the order's number put on the panel and
// the end of production stamped on a counter sale's items.
//
// Modes: a terminal that works with pagers (CADPDV.PDV_PAGER) lists the sales whose pager is still
// in use; with the order-number panel (CFG_TRABPAINELSENHA) it lists the sales of panel terminals
// not yet on the panel (with or without a pager); a terminal without pagers only puts numbers on
// the panel.
//
// A completion writes its intent (CHAMADAPEDIDO) before the pager is alerted and marks it once the
// transmitter took the line; the rows are then stored in one transaction that removes it. A fall
// in between is finished at the next start (TratarQuedaChamada) without alerting the pager again.
#include "production/ChamadaPedido.h"

#include <QDate>
#include <QString>
#include <vector>

class TMDCore;

namespace ConcluirProducao {

struct Modo
{
    bool pager = false;  // this terminal works with pagers
    bool painel = false; // the store works with the order-number panel
};
Modo ModoAtual(TMDCore &m);

struct Linha
{
    int tipoVenda = 0;        // 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual invoice
    QString tipoTexto;        // "BALCÃO", "DELIVERY", "MESA", "CARTÃO", "NF MANUAL"
    int controle1 = 0;        // the number the customer knows
    QString controle2;        // the table or the card
    QString legenda1, legenda2;
    int pager = 0;            // 0: none (or not a pager terminal)
    QString situacaoPager;    // 'A', 'F' or empty
    QString painel;           // "code - description" of the panel of the sale's terminal
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
};

// The sales waiting to be called, by sale type. False when the database failed (told).
[[nodiscard]] bool Listar(TMDCore &m, const Modo &modo, std::vector<Linha> &linhas);

enum class Busca { Encontrada, NaoEncontrada, Erro };
// One sale by its type and the number typed (counter sales by their control number).
[[nodiscard]] Busca Consultar(TMDCore &m, const Modo &modo, int tipoVenda, int controle, Linha &linha);

struct Resultado
{
    bool ok = false;          // the completion's rows were stored
    bool pagerChamado = false;
    int posicaoPainel = 0;    // 0: not put on the panel
    QString erro;
    explicit operator bool() const { return ok; }
};
// Completes the sale: on a pager terminal the alert (1 to 3) goes out on `porta` first; the rows
// are stored whether or not the pager answered.
[[nodiscard]] Resultado Concluir(TMDCore &m, const Modo &modo, const Linha &linha, int alerta, const ChamadaPedido::ProtocoloPager &protocolo,
                                 const QString &porta);

// At start: completions a fall left behind are finished (the pager counted as called only when
// the transmitter had taken the line). False when the database failed.
[[nodiscard]] bool TratarQuedaChamada(TMDCore &m);

} // namespace ConcluirProducao
