// Consumer identification, Dotz number and consumer e-mail.
#include "FinalizaFixture.h"

#include "sale/finalize/IdentificacaoCliente.h"

namespace {

using namespace IdentificacaoCliente;

// Feeds documents, Dotz numbers and e-mails straight to the rule functions, with no dialog open.
// The tests using this fixture queue the expected message on the prompter before the call that
// raises it, then check the returned flag and the text left behind. Confirmar leaves its accepted
// document in sDocumento, which lives outside the fixture. The mask and e-mail tests need neither
// prompter nor fixture.
class Identificacao : public FinalizaFixture
{
protected:
    const tDadosDocIdentificacao cpf{1, 1, "CPF", "###.###.###-##;1;_"};
    const tDadosDocIdentificacao cnpj{2, 2, "CNPJ", "##.###.###/####-##;1;_"};
    // The empty mask and the 0 give a type with no check digits, so "MG-12.345" passes as typed.
    const tDadosDocIdentificacao outro{3, 0, "RG", ""};
};

TEST_F(Identificacao, DocumentsCheckedByTheirTypesCheckDigits)
{
    struct Caso { const tDadosDocIdentificacao *tipo; const char *doc; const char *msg; };
    // The CPF weights give 295 for 529982247; 295 mod 11 is 9, so the first check digit is 11 - 9
    // = 2, and the second works out to 5. 111.111.111-11 satisfies the same sums, so it needs its
    // own refusal. In the alphanumeric CNPJ a letter counts as its ASCII code less 48: A is 17.
    const Caso casos[] = {
        {&cpf, "529.982.247-25", nullptr},
        {&cpf, "529.982.247-24", "Número do(a) CPF inválido."},
        {&cpf, "111.111.111-11", "Número do(a) CPF inválido."},
        {&cpf, "529.982.247-2_", "Número do(a) CPF inválido."},    // ten digits
        {&cnpj, "11.222.333/0001-81", nullptr},
        {&cnpj, "11.222.333/0001-80", "Número do(a) CNPJ inválido."},
        {&cpf, "52998224725a", "Número do(a) CPF inválido."},     // a letter is refused, not dropped
        {&cnpj, "529a982b247c25", "Número do(a) CNPJ inválido."},
        {&cnpj, "12.ABC.345/01DE-35", nullptr},                    // the alphanumeric CNPJ
        {&cnpj, "12.ABC.345/01DE-36", "Número do(a) CNPJ inválido."},
        {&outro, "MG-12.345", nullptr},                             // free text
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.doc);
        if (c.msg)
            prompter.esperarMensagem(QString::fromUtf8(c.msg));
        EXPECT_EQ(Confirmar(*c.tipo, QString::fromUtf8(c.doc), "JOSE", "RUA A", false), c.msg == nullptr);
        // sDocumento is compared on acceptance alone, and keeps the punctuation as given.
        if (!c.msg) {
            EXPECT_EQ(sDocumento, QString::fromUtf8(c.doc));
        }
        // Checked inside the loop, so a message that never came is reported under its own
        // document.
        prompter.verificarPendentes();
    }
}

TEST_F(Identificacao, EmptyMandatoryAndInvoiceTerminalRules)
{
    // An old value is planted to show that accepting an empty document clears it; a mask holding
    // only blanks counts as empty.
    sDocumento = "velho";
    ASSERT_TRUE(Confirmar(cpf, "___.___.___-__", "", "", false));
    EXPECT_EQ(sDocumento, "");
    prompter.esperarMensagem("Informe o CPF/CNPJ do Cliente.");
    EXPECT_FALSE(Confirmar(cpf, "", "", "", true));

    // These flags stay set for the remaining calls of the test.
    md.gb_PDVTrabNotaFiscCons = md.gb_NFCSAT = true;
    md.sLOJ_CNPJ = "11.222.333/0001-81";
    prompter.esperarMensagem("Número do(a) CNPJ não pode ser o mesmo da Loja.");
    EXPECT_FALSE(Confirmar(cnpj, "11.222.333/0001-81", "", "", false));
    prompter.esperarMensagem("Tamanho minímo para o nome do cliente deve ser de 2 caracteres.");
    EXPECT_FALSE(Confirmar(cpf, "529.982.247-25", "A", "", false));
    // A refused document and a short name: both messages.
    prompter.esperarMensagem("Número do(a) CPF inválido.")
        .esperarMensagem("Tamanho minímo para o nome do cliente deve ser de 2 caracteres.");
    EXPECT_FALSE(Confirmar(cpf, "529.982.247-24", "A", "", false));
    // The two-character minimum applies to a name that was given; an empty one passes.
    EXPECT_TRUE(Confirmar(cpf, "529.982.247-25", "", "", false));
}

TEST(Mascara, DigitsGoToTheirPositions)
{
    // Each digit takes the next #, the punctuation is copied, and the ;1;_ tail stays out of the
    // result.
    EXPECT_EQ(AplicarMascara("###.###.###-##;1;_", "52998224725"), "529.982.247-25");
    EXPECT_EQ(AplicarMascara("##.###.###/####-##;1;_", "11222333000181"), "11.222.333/0001-81");
}

TEST_F(Identificacao, DotzNumber)
{
    QString n = "x";
    ASSERT_TRUE(ValidarNumeroDotz("", n));
    EXPECT_EQ(n, "");
    prompter.esperarMensagem("Campo inválido.");
    EXPECT_FALSE(ValidarNumeroDotz("123456789012", n));
    prompter.esperarMensagem("Número do documento inválido.");
    // Eleven digits are checked as a CPF, hence a different message from the twelve-digit number
    // above.
    EXPECT_FALSE(ValidarNumeroDotz("12345678901", n));
    ASSERT_TRUE(ValidarNumeroDotz("1234567890123456", n));
    EXPECT_EQ(n, "1234567890123456");
    ASSERT_TRUE(ValidarNumeroDotz("52998224725", n));
    // letters are no empty number: they are refused, and blanks alone are empty
    prompter.esperarMensagem("Campo inválido.");
    EXPECT_FALSE(ValidarNumeroDotz("ABC", n));
    ASSERT_TRUE(ValidarNumeroDotz("   ", n));
    EXPECT_EQ(n, "");
}

TEST(Email, Rule)
{
    struct Caso { const char *email; bool ok; };
    // "ana@mail" has the eight characters required, so it is the missing dot after the @ that
    // refuses it.
    const Caso casos[] = {
        {"ab@cd.ef", true},        // eight characters
        {"a@cd.ef", false},        // seven
        {"joão@mail.com", false},  // accented letter
        {"1ana@mail.com", false},
        {"ana@.mail.com", false},
        {"ana.@mail.com", false},
        {"ana@@mail.com", false},
        {"ana@mail", false},
        {".ana@mail.com", false},
        {"ana(x)@mail.com", false},
        {"", false},
        {" ana@mail.com ", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.email)), c.ok) << c.email;
}

} // namespace
