#pragma once
// A yes/no prompt with an optional countdown that answers yes by itself when it runs out.
#include <QString>

class TfrmRedirecionar
{
public:
    // Segundos below 1: no countdown. Botao 2 focuses "Cancelar", any other "Confirmar".
    [[nodiscard]] static bool ExibirForm(const QString &ps_Texto, int pi_Segundos, int pb_Botao);
};

class TMDVenda;

// Registers the counter sale's dialogs with the modules that ask for them (the redirect prompt,
// and on the central data module when it exists, the mandatory observation); the program calls
// it once at start.
void RegistrarTelasBalcao();
// The dialogs a sale record set asks for (the mandatory observation of the last item).
void LigarTelasBalcao(TMDVenda &venda);
