#pragma once
// The checks of the cheque data dialog, without widgets: the fields in their tab order with
// their captions, lengths and accepted keys, and the first blank field that stops the
// confirmation.
#include "sale/model/TiposVenda.h"

#include <QString>
#include <vector>

namespace DadosCheque {

struct Campo
{
    const char *nome;      // object name of the field
    QString rotulo;        // caption above it
    int tamanho;           // most characters
    bool soDigitos;        // only digits are typed
    QString TDadosCheque::*valor;
};

// The eight fields in tab order: bank, agency, its check digit, account, its check digit,
// cheque number, holder, holder's tax number.
const std::vector<Campo> &Campos();

// The first field (index into Campos()) left blank, or -1 when the data may be confirmed; the
// agency check digit may stay blank. `mensagem` receives what the operator is told.
int PrimeiroCampoVazio(const TDadosCheque &d, QString &mensagem);

} // namespace DadosCheque
