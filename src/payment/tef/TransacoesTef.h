#pragma once
// The journal of the interactive card clients' transactions (TEFTRANSACAO). Each start,
// confirmation and undo is written and committed before the library is asked, and its end after
// the library answered, so that a start after a fall knows what the library may still hold: the
// recovery of each client confirms the transactions of a stored sale and undoes every other one,
// and never starts a transaction again.
#include "core/Currency.h"

#include <QList>
#include <QString>

class TMDCore;

namespace TransacoesTef {

enum class Cliente : char { Dedicado = 'D', SiTef = 'S' };

// Journal states (TTR_ESTADO).
constexpr char kIniciada = 'I', kAprovada = 'A', kConfirmando = 'C', kConfirmada = 'F', kDesfazendo = 'U', kDesfeita = 'D';

struct Transacao
{
    int TTR_ID = 0;
    char Estado = kIniciada;
    int VEN_CONTROLE = 0;
    int FIN_CODIGO = 0;
    int Tipo = 0;
    Currency Valor{};
    QString COO, DataCupom, HoraCupom, NSU;
    bool VendaGravada = false;   // the sale of the transaction is stored as finished
};

// A new transaction about to be started; Id receives its number.
[[nodiscard]] bool Registrar(Cliente c, int VEN_CONTROLE, int FIN_CODIGO, int Tipo, Currency Valor, const QString &COO,
                             const QString &DataCupom, const QString &HoraCupom, int &Id);
// The transaction's new state (and its NSU once approved).
[[nodiscard]] bool Mudar(int Id, char Estado, const QString &NSU = {});
// Every transaction of the client in one of the states `de` goes to `para`.
[[nodiscard]] bool MudarTodas(Cliente c, const QString &de, char para);
// The client's transactions not yet settled (I, A, C, U) on this terminal, oldest first.
[[nodiscard]] bool Pendentes(Cliente c, QList<Transacao> &lista);

} // namespace TransacoesTef
