#pragma once
// "Importação Call-Center": the open pre-orders of the open cash date, reloaded on a countdown,
// each imported as a delivery sale on the operator's request. And "Mensagem de Encerramento de
// Dia": the daily update's warning about pre-orders of the day still open.
#include <QDate>

class TfrmImportacaoCallCenter
{
public:
    static void ExibirForm();
};

class TfrmMensagemPrePedidoNaoImportado
{
public:
    // True when the daily update must stop (the operator will import them first); false when it
    // goes on (there were none, or the operator gave them up and they were cancelled).
    static bool ExibirForm(const QDate &data);
};
