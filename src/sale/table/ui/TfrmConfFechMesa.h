#pragma once
// "Confirmar": the four-way question about a table awaiting payment chosen on the map: close it
// (1), reopen it (2), give up (3) or close part of it (4).
#include <QString>

class TfrmConfFechMesa
{
public:
    enum Resposta { Fechar = 1, Reabrir = 2, Desistir = 3, FechamentoParcial = 4 };
    // Botao: the button focused (1 "Sim", 2 "Não", 3 "Cancelar", any other "Fechamento Parcial");
    // Expandido: the message in large type. Closing the window otherwise answers 2.
    [[nodiscard]] static int ExibirForm(const QString &Mensagem, bool Expandido, int Botao);
};
