#pragma once
// The customer as the sale terminals read it: one customer of the installation's store with the
// address line composed for a delivery (by the street registry when the store delivers by its trade
// area), the delivery fee of the customer's fee entry, and whether a phone is registered.
#include "core/Currency.h"

#include <QDate>
#include <QString>

struct DadosClienteVenda
{
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_CEP, CLI_CIDADE, CLI_UF, CLI_REFERENCIA, CLI_OBSERVACAO,
        CLI_FONE, CLI_BRINDE, CLI_BLOQUEADO, CLI_HISTORICO, CLI_DOTZID;
    QDate CLI_DTNASC, CLI_DTCAD, CLI_DTULTPED;
    Currency TXE_VALOR; // the fee of the customer's fee entry; 0 when none
    int DOC_CODIGO = 0, DOI_CODIGO = 0;
    QString DOC_DOCUMENTO; // empty when the stored number holds no digit
};

namespace TmdCliente {

// The customer of the code: true with its data; false, with every field empty, when there is no
// such customer or it could not be read (the reading was told and logged by the database layer).
[[nodiscard]] bool DadosCliente(int CLI_CODIGO, DadosClienteVenda &Dados);
// Whether a customer of the store has exactly this phone.
[[nodiscard]] bool ConsCliFone(const QString &Fone);
// The customer whose name begins with the key (kind 'N') or whose phone is exactly the key (kind
// 'T'); several open the customer search (Modo "D" keyboard, "TS" touch; any other mode answers
// true with code 0). False when none was found or the search was left without a choice.
[[nodiscard]] bool ConsCliNomeFone(const QString &Chave, QChar Tipo, int &CLI_CODIGO, const QString &Modo);
// The customer holding the card (digits only): code, name, blocked and, when asked, the balance of
// the open accounts. False, with the outs untouched, when no customer holds it.
[[nodiscard]] bool ValidarClienteCartao(const QString &Cartao, int &CLI_CODIGO, QString &CLI_NOME, Currency &Saldo, bool &Bloqueado,
                                        bool RetornarSaldo);

} // namespace TmdCliente
