#pragma once
// "Cadastro de Intervalo de Cartões Válidos": the day's ranges of valid tab-card numbers of a
// store, one day at a time. A range number typed is changed when it exists and included when it
// does not; a day before today whose cash register is no longer open is shown read-only. Opened
// from the configuration menu and, on today's date, from the cash opening. The rules are in
// IntervaloCartao.
class TfrmCadIntervaloCartao
{
public:
    // bLanctoAbertura: opened from the cash opening (starts on today with the next range proposed).
    static void ExibirForm(bool bLanctoAbertura);
};
