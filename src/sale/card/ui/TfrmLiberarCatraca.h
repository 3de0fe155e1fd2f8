#pragma once
// "Liberar Catraca": the supervised manual release of cards at the turnstile database, on the
// keyboard ("D") or the touch screens ("TS", with a digits keypad, full screen). The dialog stays
// open for the next card until it is cancelled.
#include <QString>

class TmdCartao;

class TfrmLiberarCatraca
{
public:
    // A supervisor is asked first; nothing opens without one. Other modes do nothing.
    static void LiberarCatraca(TmdCartao &m, const QString &ModoVenda);
    // The dialog for the authorising user; it sets no positive result: false.
    static bool ExibirForm(TmdCartao &m, const QString &sUSU_NOMEAut, bool touch);
};
