#pragma once
// Crash recovery from the operation journal, and moving the open sales to another cash day.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace Untfuncoes {

// Replays the journal by stage so the database and the fiscal printer agree again, then voids the
// half-made sales of the date (of the terminal, or of every terminal for 0). False when the
// printer was needed and did not answer: nothing is written and the journal stays.
bool TratarQuedaSistema(const QDate &DataCaixa, int PDV, bool ExibirMsg);
// Moves every open sale (not counter, not "C", "F" or "T") to the new date with new numbers, on
// the caller's main transaction; false at the first failed statement (the caller rolls back).
bool MudarDataVenda(const QDate &NovaData, bool SomenteUmDia, const QDate &DataAntiga);

// What the recovery asks of the card-payment clients, the receipts and the production routing;
// each registered by its subsystem, skipped while unset.
struct QuedaServicos
{
    std::function<void(const QString &COO, const QDateTime &)> carregarCupomSiTef;
    std::function<void()> confirmarDTef;
    std::function<void()> mensagemVendaEfetivada;
    std::function<void()> confirmarSiTef;
    std::function<void()> mensagemQuedaSiTef;
    std::function<void(bool, bool, bool, bool)> imprimirDadosClienteDelivery;
    std::function<void(bool, const QTime &)> enviarTRP;
    std::function<void(bool, bool, bool)> imprimirDepto;
    static QuedaServicos &instancia();
};

} // namespace Untfuncoes
