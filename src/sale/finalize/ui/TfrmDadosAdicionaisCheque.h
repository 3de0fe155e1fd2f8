#pragma once
// The cheque data dialog of the payment screens (`TfrmDadosAdicionaisCheque`, caption "Dados
// Adicionais Cheque"): bank, agency, account, cheque number, holder and tax number.
#include "sale/model/TiposVenda.h"

#include <QString>

class TfrmDadosAdicionaisCheque
{
public:
    // Shows the record's fields with the method text and the amount; on confirmation the eight
    // fields go back into the record and true is returned. Cancelled: the record is unchanged.
    [[nodiscard]] static bool ExibirForm(const QString &sFinalizador, const QString &sValor, TDadosCheque &DadosCheque);
};
