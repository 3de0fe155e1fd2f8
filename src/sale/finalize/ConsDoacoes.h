#pragma once
// The rules of the donations screen: the sales of the open cash days with their donation, and
// the cancellation of a donation with its justification (the amount then counts as change).
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

struct LinhaDoacao
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int VEN_TIPOVENDA = 0;
    QString TIPOVENDA{};
    QString CTRL1;
    QString CTRL2;
    Currency VEN_VLRTOTAL{};
    Currency VEN_VLRDOACAO{};
    QString CANC{};           // "Sim" / "Não"
    QString JUS_DESCRICAO{};
    QString VEN_COODOCDOACAO{};
};

struct Justificativa
{
    int JUS_CODIGO = 0;
    QString JUS_DESCRICAO{};
};

namespace ConsDoacoes {

// Filters: TipoVenda 0 all, 1 to 6 a sale type; Cancelada 0 all, 1 "Sim", 2 "Não".
std::vector<LinhaDoacao> Consultar(int TipoVenda, int Cancelada);
// The captions of a sale's two controls by its type: counter "Ctrl..:", delivery "Pedido..:",
// table "Ctrl..:" and "Mesa..:", tab card "Ctrl..:" and "Cartão..:", manual invoice and NF-e
// "Número..:" and "Série..:"; empty where the type shows no such control.
std::pair<QString, QString> Legendas(int VEN_TIPOVENDA);
// The justifications offered for a donation (type "D").
std::vector<Justificativa> Justificativas();
// The checks before the justification is asked: the cash register open, a donation not yet
// cancelled, the operator's yes. False after the message or the no.
[[nodiscard]] bool PodeCancelar(const LinhaDoacao &linha);
// Cancels the donation with the justification; false after a message.
[[nodiscard]] bool Cancelar(const LinhaDoacao &linha, const Justificativa &justificativa);

} // namespace ConsDoacoes
