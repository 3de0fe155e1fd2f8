/*
 * Keeps the cheque fields as a constant table of captions, limits and pointers to TDadosCheque
 * members, and checks an entry by reading through those pointers. The check names fields by their
 * position in the table, so both lists must keep the same order.
 */
#include "sale/finalize/DadosCheque.h"

namespace DadosCheque {

const std::vector<Campo> &Campos()
{
    // Built once, on the first call; a row inserted in the middle shifts the indexes used by
    // PrimeiroCampoVazio.
    static const std::vector<Campo> campos{
        {"edtCHQ_BANCO", QStringLiteral("Código do Banco"), 4, true, &TDadosCheque::CODIGOBANCO},
        {"edtCHQ_AGENCIA", QStringLiteral("Agencia"), 4, true, &TDadosCheque::AGENCIA},
        {"edtCHQ_AGENCIADV", QStringLiteral("DV."), 2, true, &TDadosCheque::AGENCIADV},
        {"edtCHQ_CONTA", QStringLiteral("Conta"), 9, true, &TDadosCheque::CONTA},
        {"edtCHQ_CONTADV", QStringLiteral("DV."), 2, true, &TDadosCheque::CONTADV},
        {"edtCHQ_NUMERO", QStringLiteral("Número do Cheque"), 6, true, &TDadosCheque::NUMERO},
        {"edtCHQ_CORRENTISTA", QStringLiteral("Correntista"), 40, false, &TDadosCheque::CORRENTISTA},
        {"edtCHQ_CPFCNPJ", QStringLiteral("CPF/CNPJ"), 18, true, &TDadosCheque::CPFCNPJ},
    };
    return campos;
}

int PrimeiroCampoVazio(const TDadosCheque &d, QString &mensagem)
{
    // In the order the fields are checked; the agency check digit (index 2) is optional.
    static const struct { int campo; const char *mensagem; } obrigatorios[] = {
        {0, "Preencha o campo código do banco."},
        {1, "Preencha o campo agencia."},
        {3, "Preencha o campo conta."},
        {4, "Preencha o campo dig. verif. da conta."},
        {5, "Preencha o campo número do cheque."},
        {6, "Preencha o campo correntista."},
        {7, "Preencha o campo CPF/CNPJ."},
    };
    for (const auto &o : obrigatorios) {
        // Spaces alone count as blank: with the bank filled and AGENCIA holding "  ", the result
        // is 1.
        if ((d.*(Campos()[size_t(o.campo)].valor)).trimmed().isEmpty()) {
            mensagem = QString::fromUtf8(o.mensagem);
            return o.campo;
        }
    }
    // Clears any message left in the caller's string by an earlier failed check.
    mensagem.clear();
    return -1;
}

} // namespace DadosCheque
