// The checks of the cheque data: which blank field stops the confirmation, in the order the
// operator fills them.
#include "sale/finalize/DadosCheque.h"

#include <gtest/gtest.h>

namespace {

TDadosCheque completo()
{
    return {.BCO_CODIGO = "001", .CHQ_AGENCIA = "1234", .CHQ_AGENCIADV = "5", .CHQ_CONTA = "55667", .CHQ_CONTADV = "8",
            .CHQ_NUMERO = "000123", .CHQ_CORRENTISTA = "JOSE", .CHQ_CPFCNPJ = "12345678909"};
}

struct CasoCheque
{
    QString TDadosCheque::*campo;
    int indice;
    const char *mensagem;
};

TEST(DadosCheque, TheFirstBlankFieldInTabOrderStopsTheConfirmation)
{
    const CasoCheque casos[] = {
        {&TDadosCheque::BCO_CODIGO, 0, "Preencha o campo código do banco."},
        {&TDadosCheque::CHQ_AGENCIA, 1, "Preencha o campo agencia."},
        {&TDadosCheque::CHQ_CONTA, 3, "Preencha o campo conta."},
        {&TDadosCheque::CHQ_CONTADV, 4, "Preencha o campo dig. verif. da conta."},
        {&TDadosCheque::CHQ_NUMERO, 5, "Preencha o campo número do cheque."},
        {&TDadosCheque::CHQ_CORRENTISTA, 6, "Preencha o campo correntista."},
        {&TDadosCheque::CHQ_CPFCNPJ, 7, "Preencha o campo CPF/CNPJ."},
    };
    for (const CasoCheque &c : casos) {
        TDadosCheque d = completo();
        d.*(c.campo) = QStringLiteral("   "); // only blanks count as blank
        QString mensagem;
        EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), c.indice) << c.mensagem;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(DadosCheque::Campos()[size_t(c.indice)].valor, c.campo);
    }
}

TEST(DadosCheque, OnlyTheAgencyCheckDigitMayStayBlankAndTheEarliestBlankIsNamed)
{
    TDadosCheque d = completo();
    d.CHQ_AGENCIADV.clear();
    QString mensagem = QStringLiteral("x");
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), -1);
    EXPECT_TRUE(mensagem.isEmpty());

    TDadosCheque vazio;
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(vazio, mensagem), 0);
    d.CHQ_CPFCNPJ.clear();
    d.CHQ_CONTA.clear();
    EXPECT_EQ(DadosCheque::PrimeiroCampoVazio(d, mensagem), 3);
}

} // namespace
