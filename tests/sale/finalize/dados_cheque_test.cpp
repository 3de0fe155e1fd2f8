// The checks of the cheque data: which blank field stops the confirmation, in the order the
// operator fills them.
#include "sale/finalize/DadosCheque.h"

#include <gtest/gtest.h>

namespace {

// A cheque with no blank field; the tests clear fields from it, so a blank found is one they made.
TDadosCheque completo()
{
    return {.CODIGOBANCO = "001", .AGENCIA = "1234", .AGENCIADV = "5", .CONTA = "55667", .CONTADV = "8",
            .NUMERO = "000123", .CORRENTISTA = "JOSE", .CPFCNPJ = "12345678909"};
}

struct CasoCheque
{
    // A pointer to member lets one loop blank a different field for each case.
    QString TDadosCheque::*campo;
    int indice;
    const char *mensagem;
};

TEST(DadosCheque, TheFirstBlankFieldInTabOrderStopsTheConfirmation)
{
    // Index 2 is missing because it belongs to the agency's check digit, which may stay blank.
    const CasoCheque casos[] = {
        {&TDadosCheque::CODIGOBANCO, 0, "Preencha o campo código do banco."},
        {&TDadosCheque::AGENCIA, 1, "Preencha o campo agencia."},
        {&TDadosCheque::CONTA, 3, "Preencha o campo conta."},
        {&TDadosCheque::CONTADV, 4, "Preencha o campo dig. verif. da conta."},
        {&TDadosCheque::NUMERO, 5, "Preencha o campo número do cheque."},
        {&TDadosCheque::CORRENTISTA, 6, "Preencha o campo correntista."},
        {&TDadosCheque::CPFCNPJ, 7, "Preencha o campo CPF/CNPJ."},
    };
    for (const CasoCheque &c : casos) {
        TDadosCheque d = completo();
        d.*(c.campo) = QStringLiteral("   "); // only blanks count as blank
        QString mensagem;
        EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), c.indice) << c.mensagem;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // Ties the returned index to the field list, so reordering that list without the checks is
        // noticed.
        EXPECT_EQ(DadosCheque::Campos()[size_t(c.indice)].valor, c.campo);
    }
}

TEST(DadosCheque, OnlyTheAgencyCheckDigitMayStayBlankAndTheEarliestBlankIsNamed)
{
    TDadosCheque d = completo();
    d.AGENCIADV.clear();
    // Starts with text to show that a complete cheque clears the message as well as returning -1.
    QString mensagem = QStringLiteral("x");
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), -1);
    EXPECT_TRUE(mensagem.isEmpty());

    TDadosCheque vazio;
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(vazio, mensagem), 0);
    d.CPFCNPJ.clear();
    d.CONTA.clear();
    // Account (3) and CPF/CNPJ (7) are both blank now; the lower index wins, whatever order they
    // were cleared in.
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), 3);
}

} // namespace
