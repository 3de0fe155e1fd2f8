// The pager check, the consumer e-mail registry and the loyalty CPF captured on the PIN pad
// stand-in.
#include "FinalizaFixture.h"

#include "sale/finalize/IdentificacaoCliente.h"
#include "sale/finalize/PagerEmail.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Sets up one pager for each outcome: 1 is active and free, 2 is active but in use, and 9 is
// inactive. Number 7 is left unregistered for the not-found case.
class Pager : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 1, 'S')");
        executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 2, 'S')");
        executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 9, 'N')");
        abrirVenda({"1"});
        gravarVenda();
        // Pager 2 is with a customer; pager 1 was handed out with a cancelled sale.
        executar("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, :D, :V, 2, 'A')",
                 {{"D", Dia}, {"V", venda}});
        // Situation 'C' must not hold the pager, otherwise number 1 could never be handed out
        // again after a cancelled sale.
        executar("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, :D, :V, 1, 'C')",
                 {{"D", Dia}, {"V", venda}});
    }
};

TEST_F(Pager, EachRefusalAndAFreePager)
{
    RegrasPager r;
    EXPECT_FALSE(r.obrigatorio());
    // The -1 is a marker: it is still there after all the refusals, which proves that a refused
    // number never reaches the output.
    int codigo = -1;
    // Empty and non-numeric input share one message, as do unknown and inactive pagers. The long
    // numbers must appear in the message in full, so they cannot be squeezed into a smaller
    // integer before the text is built.
    const struct
    {
        const char *numero;
        const char *mensagem;
    } recusas[] = {
        {"", "Informe o número do pager."},
        {"abc", "Informe o número do pager."},
        {"7", "Pager número 7 não encontrado ou não está ativo."},
        {"9", "Pager número 9 não encontrado ou não está ativo."},
        {"2", "O pager selecionado está em uso."},
        // the touch field takes 15 digits: past the registry's numbering, no pager, never 65537 taken as 1
        {"65537", "Pager número 65537 não encontrado ou não está ativo."},
        {"999999999999999", "Pager número 999999999999999 não encontrado ou não está ativo."},
    };
    for (const auto &c : recusas) {
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(r.Confirmar(c.numero, codigo)) << c.numero;
    }
    EXPECT_EQ(codigo, -1);
    // Surrounding spaces are ignored.
    ASSERT_TRUE(r.Confirmar(" 1 ", codigo));
    EXPECT_EQ(codigo, 1);
    EXPECT_TRUE(r.PodeFechar("")); // optional: any close
}

TEST_F(Pager, MandatoryPagerClosesOnlyWithAFreeOne)
{
    // The setting is accepted in lower case too.
    definirConfig("CFG_BALPAGERIDENTOBRIG", "s");
    RegrasPager r;
    ASSERT_TRUE(r.obrigatorio());
    // When the pager is mandatory, closing goes through the same checks as confirming and shows
    // the same messages. In the optional case above, an empty field closes without any.
    prompter.esperarMensagem("O pager selecionado está em uso.");
    EXPECT_FALSE(r.PodeFechar("2"));
    prompter.esperarMensagem("Informe o número do pager.");
    EXPECT_FALSE(r.PodeFechar(""));
    EXPECT_TRUE(r.PodeFechar("1"));
}

class RegistroEmailTeste : public FinalizaFixture
{
};

TEST_F(RegistroEmailTeste, KnownAddressKeepsItsCodeNewOneGetsTheNextCommitted)
{
    // The existing code is 4 with a single row in the table, so the 5 expected below shows that
    // the next code follows the highest one and not the row count.
    executar("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (1, 4, 'ANA@EXEMPLO.COM')");
    // The address is trimmed before the lookup; otherwise the spaces would make it look new and
    // register it again.
    EXPECT_EQ(RegistroEmail::ConsultarEmailCliente(" ANA@EXEMPLO.COM "), 4);
    EXPECT_EQ(RegistroEmail::ConsultarEmailCliente("BIA@EXEMPLO.COM"), 5);
    // Committed: another connection sees it, and asking again does not add it twice.
    EXPECT_EQ(ler("SELECT CEM_CODIGO FROM CADEMAIL WHERE CEM_DESCRICAO = 'BIA@EXEMPLO.COM'").asInteger(), 5);
    EXPECT_EQ(RegistroEmail::ConsultarEmailCliente("BIA@EXEMPLO.COM"), 5);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADEMAIL").asInteger(), 2);
}

class PinPadTeste : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        roteiro = pasta.filePath("roteiro.txt");
        qputenv("MENDRO_PINPAD_ROTEIRO", roteiro.toUtf8());
        // The dedicated client is the default for these tests; those about other clients change
        // the flags themselves.
        md.sTEF_DTEF = "S";
        prompter.permitirMensagem("Solicitando informação ao Consumidor...")
            .permitirMensagem("Solicitando confirmação ao Consumidor...");
    }
    void TearDown() override
    {
        // The environment variable belongs to the whole process, so it is removed here to keep
        // later tests from being pointed at a script in a deleted folder.
        qunsetenv("MENDRO_PINPAD_ROTEIRO");
        FinalizaFixture::TearDown();
    }
    void escrever(const QString &texto)
    {
        // Truncating replaces any earlier script. The ASSERT inside leaves this helper alone, not
        // the calling test.
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    // An exhausted script and one that cannot be opened both come back as an empty string.
    QString restante()
    {
        QFile f(roteiro);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir pasta;
    QString roteiro;
};

TEST_F(PinPadTeste, DedicatedClientAsksAgainUntilAValidConfirmedCpf)
{
    // The first number fails its check digits and is asked again with no confirmation step. The
    // second is valid but declined with NAO, and the third is confirmed with SIM. The last line is
    // there to prove that nothing more is requested.
    escrever("CPF 52998224724\nCPF 52998224725\nNAO\nCPF 52998224725\nSIM\nCPF 11111111111\n");
    prompter.esperarMensagem("CPF inválido.");
    EXPECT_EQ(IdentificacaoCliente::CapturarCPFPinPad(), "529.982.247-25");
    EXPECT_EQ(restante(), "CPF 11111111111"); // stopped at the confirmation
}

TEST_F(PinPadTeste, ConsumerWhoNeverConfirmsIsAskedUntilTheRequestFails)
{
    // Declining does not end the loop, however often it happens; the failed request does, and the
    // result is then empty.
    escrever("CPF 52998224725\nNAO\nCPF 52998224725\nNAO\nFALHA\n");
    EXPECT_EQ(IdentificacaoCliente::CapturarCPFPinPad(), "");
    EXPECT_EQ(restante(), "");
}

TEST_F(PinPadTeste, SiTefConfirmsOnThePinPadItselfAndNoClientCapturesNothing)
{
    // The same script is used up differently here: SiTef takes the number alone and the SIM line
    // stays, because no separate confirmation is requested. With both clients off, the script is
    // not touched at all.
    md.sTEF_DTEF = "N";
    md.sTEF_SITEF = "S";
    escrever("CPF 52998224725\nSIM\n");
    EXPECT_EQ(IdentificacaoCliente::CapturarCPFPinPad(), "529.982.247-25");
    EXPECT_EQ(restante(), "SIM");
    md.sTEF_SITEF = "N";
    EXPECT_EQ(IdentificacaoCliente::CapturarCPFPinPad(), "");
    EXPECT_EQ(restante(), "SIM");
}

TEST_F(PinPadTeste, ButtonOfferedOnlyWithEveryCondition)
{
    EXPECT_FALSE(IdentificacaoCliente::PinPadFidelidadeDisponivel());
    // The conditions are added one at a time. With the dedicated client and both flags on, the
    // button still waits for CFG_TEF, and switching the dedicated client off withdraws it again.
    md.bTEF_CAPTURACPFFIDELIDADEPINPAD = true;
    md.bPDV_TEF = true;
    EXPECT_FALSE(IdentificacaoCliente::PinPadFidelidadeDisponivel()); // CFG_TEF not "S"
    definirConfig("CFG_TEF", "s");
    EXPECT_TRUE(IdentificacaoCliente::PinPadFidelidadeDisponivel());
    md.sTEF_DTEF = "N";
    EXPECT_FALSE(IdentificacaoCliente::PinPadFidelidadeDisponivel());
}

} // namespace
