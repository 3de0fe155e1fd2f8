#pragma once
// The store open or closed to the orders of an ordering system (the call centre's layout code, or
// 4 for the online-ordering platform), without widgets: the current state from the store-status
// log, the reasons offered for opening ("H") and closing ("D"), and a confirmed change logged and,
// for the call centre, announced with its store-status file.
#include <QString>
#include <vector>

namespace StatusLojaCallCenter {

struct Motivo
{
    int CML_CODIGO = 0;
    QString CML_DESCRICAO;
};

struct Estado
{
    QString LSL_TIPOSTATUS; // "H", "D" or empty (no log yet)
    int CML_CODIGO = 0;
};

// The call centre's ordering-system code: the layout of CFG_CALLTIPOLAYOUT.
int CodigoCallCenter();
// The last logged state of the store for the ordering system.
[[nodiscard]] bool LerEstado(int CAC_CODIGO, Estado &estado);
// The reasons of a kind ("H" or "D"; none for an empty kind) in the order the database gives them.
[[nodiscard]] bool CarregarMotivos(int CAC_CODIGO, const QString &tipo, std::vector<Motivo> &motivos);
// Logs the state in its own transaction; `modulo` (0, 1, 2) only for the online-ordering platform
// (-1: none). False, with nothing written, when it could not be stored.
[[nodiscard]] bool RegistrarEstado(int CAC_CODIGO, const QString &tipo, int CML_CODIGO, int modulo = -1);
// "Confirmar" on the call-centre screen: the button down ("H", "D" or empty) and the chosen
// reason (null: none listed). A change from the current state is logged and, once logged, the
// store-status file is sent (action 0 opened, 1 closed). True when something was logged.
[[nodiscard]] bool Confirmar(const QString &botao, const Motivo *motivo);

} // namespace StatusLojaCallCenter
