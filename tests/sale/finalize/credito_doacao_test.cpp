// Prepaid table credit and the donations of the open days.
#include "FinalizaFixture.h"

#include "sale/finalize/ConsDoacoes.h"
#include "sale/finalize/CreditoMesa.h"

namespace {

class Credito : public FinalizaFixture
{
protected:
    // Walks the dataset itself and leaves its cursor at the end, so a test must read the fields of
    // the current credit before calling this.
    QList<std::pair<int, Currency>> linhas()
    {
        QList<std::pair<int, Currency>> out;
        ClientDataSet &c = md.cdsVendaCredito;
        for (c.First(); !c.Eof(); c.Next())
            out.append({int(c.FieldByName("VCR_CONTROLE").asInteger()), c.FieldByName("VCR_VALOR").asCurrency()});
        return out;
    }
};

TEST_F(Credito, TakenWithChangeAndReversed)
{
    abrirVenda({"1"});
    CreditoMesa c(Currency(100), Currency(), false);
    ASSERT_TRUE(c.Abrir());

    prompter.esperarMensagem("Valor de crédito inválido.");
    // The arguments are the credit, the payment form and the amount handed over. The refusals that
    // follow each break one rule: zero credit, form 77 unknown, 20 paid for a credit of 30, 1000
    // against a balance of 100, and an unreadable amount.
    EXPECT_FALSE(c.Confirmar("0", 1, "10"));
    prompter.esperarMensagem("Forma de pagto não cadastrada.");
    EXPECT_FALSE(c.Confirmar("10", 77, "10"));
    prompter.esperarMensagem("O valor da forma de pagamento deve ser maior ou igual ao valor do crédito.");
    EXPECT_FALSE(c.Confirmar("30", 1, "20"));
    prompter.esperarMensagem("O valor do crédito não pode ser maior que o saldo devedor (R$ 100,00).");
    EXPECT_FALSE(c.Confirmar("1000", 1, "1000"));
    prompter.esperarMensagem("Valor de crédito inválido.");
    EXPECT_FALSE(c.Confirmar("1e12", 1, ""));
    // 50 handed over for a credit of 30 gives change of 20. Answering no must leave the dataset
    // empty, as checked next.
    prompter.responder(false, "Troco: 20,00\nConfirma o crédito?");
    EXPECT_FALSE(c.Confirmar("30", 1, "50"));
    EXPECT_TRUE(md.cdsVendaCredito.IsEmpty());

    prompter.responder(true, "Troco: 20,00\nConfirma o crédito?");
    ASSERT_TRUE(c.Confirmar("30", 1, "50"));
    EXPECT_EQ(md.cdsVendaCredito.FieldByName("VCR_VLRFIN").asCurrency(), Currency(50));
    prompter.responder(true, "Confirma o crédito?");
    // A blank payment amount stands for the credit's own value, so there is no change and the
    // question loses its first line.
    ASSERT_TRUE(c.Confirmar("12,50", 2, ""));
    // 30 + 12.50 = 42.50, raw 425000, which leaves 57.50 of the 100 owed.
    EXPECT_EQ(c.totalCredito(), Currency::fromRaw(425000));
    EXPECT_EQ(c.saldoDevedor(), Currency::fromRaw(575000));
    gravarVenda();
    EXPECT_EQ(ler("SELECT SUM(VCR_VALOR) FROM VENDACREDITO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(),
              Currency::fromRaw(425000));

    // Reversal with the supervisor; the last number is reused by the next credit.
    definirConfig("CFG_AUTESTCREDITO", "s");
    // The setting above is a lower-case "s" and still calls for the supervisor. Cancelling that
    // window keeps credit 2 in place, so the next attempt can reverse it.
    prompter.responder(true, "Estornar o crédito selecionado?\nCtrl: 2 Valor: 12,50").cancelarAutorizacao();
    EXPECT_FALSE(c.Estornar(2));
    prompter.responder(true).autorizar("ANA", "4826");
    ASSERT_TRUE(c.Estornar(2));
    EXPECT_TRUE(c.estornou());
    EXPECT_EQ(c.totalCredito(), Currency(30));
    prompter.responder(true);
    ASSERT_TRUE(c.Confirmar("5", 1, "5"));
    using L = std::pair<int, Currency>;
    EXPECT_EQ(linhas(), (QList<L>{{1, Currency(30)}, {2, Currency(5)}}));
    gravarVenda();
    // 30 + 5 = 35: saving again must also remove the reversed 12.50 from the table, or the sum
    // would be higher.
    EXPECT_EQ(ler("SELECT SUM(VCR_VALOR) FROM VENDACREDITO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(35));
}

TEST_F(Credito, CreditsOfAnotherTerminalBlockTheDialog)
{
    abrirVenda({"1"});
    gravarVenda();
    // Written straight to the table with terminal 3, after the sale is saved, to look like a
    // credit taken elsewhere.
    executar("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCR_CONTROLE, VCR_VALOR, FIN_CODIGO, PDV_CODIGO) "
             "VALUES (1, :D, :V, 1, 10, 1, 3)", {{"D", Dia}, {"V", venda}});
    CreditoMesa c(Currency(100), Currency(10), true);
    prompter.esperarMensagem("Favor lançar o crédito no PDV 3.");
    EXPECT_FALSE(c.Abrir());
    prompter.esperarMensagem("Não há crédito a ser estornado.");
    EXPECT_FALSE(c.PodeEstornar());
}

class Doacao : public FinalizaFixture
{
protected:
    void SetUp() override
    {
        FinalizaFixture::SetUp();
        executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", Dia}});
        executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_TIPO) VALUES (1, 4, 'Cliente desistiu', 'D')");
        abrirVenda({"1"});
        gravarVenda();
        // The amounts are fixed by hand so the later sum is known: a donation of 1.50 beside
        // change of 3.50.
        executar("UPDATE VENDA SET VEN_VLRDOACAO = 1.5, VEN_TROCO = 3.5, VEN_VLRTOTAL = 5.5 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    }
    // Kept out of SetUp because the test first needs the refusal given while no register is open.
    void abrirCaixa()
    {
        executar("INSERT INTO CAIXA (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, :D, 1, 1, 'A')",
                 {{"D", Dia}});
    }
};

TEST_F(Doacao, CancelledWithItsJustificationBecomesChange)
{
    std::vector<LinhaDoacao> l = ConsDoacoes::Consultar(0, 0);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].TIPOVENDA, "BALCÃO");
    EXPECT_EQ(l[0].CANC, "Não");
    // The first argument narrows by kind of sale, and 6 leaves this counter sale out. The second
    // narrows by cancellation: further down, 1 finds the cancelled donation and 2 does not.
    EXPECT_TRUE(ConsDoacoes::Consultar(6, 0).empty());

    prompter.esperarMensagem("O caixa não está aberto.");
    // The closed register is refused before any question is asked; the confirmation appears once
    // it is open.
    EXPECT_FALSE(ConsDoacoes::PodeCancelar(l[0]));
    abrirCaixa();
    prompter.responder(false, "Confirma o cancelamento da doação?");
    EXPECT_FALSE(ConsDoacoes::PodeCancelar(l[0]));
    prompter.responder(true);
    ASSERT_TRUE(ConsDoacoes::PodeCancelar(l[0]));
    const std::vector<Justificativa> js = ConsDoacoes::Justificativas();
    ASSERT_EQ(js.size(), 1u);
    prompter.esperarMensagem("Selecione uma justificativa.");
    EXPECT_FALSE(ConsDoacoes::Cancelar(l[0], {}));
    ASSERT_TRUE(ConsDoacoes::Cancelar(l[0], js[0]));

    // The donation goes back to the customer: 3.50 + 1.50 = 5.00.
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
    // Queried again because the lines are copies taken earlier and do not follow the change in the
    // database.
    l = ConsDoacoes::Consultar(0, 1);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].CANC, "Sim");
    EXPECT_EQ(l[0].JUS_DESCRICAO, "Cliente desistiu");
    EXPECT_TRUE(ConsDoacoes::Consultar(0, 2).empty());
    prompter.esperarMensagem("Doação já cancelada.");
    EXPECT_FALSE(ConsDoacoes::PodeCancelar(l[0]));
    // Even run twice, the change grows once.
    ASSERT_TRUE(ConsDoacoes::Cancelar(l[0], js[0]));
    // The second call also reports success, yet the change stays at 5.00 instead of growing to
    // 6.50.
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
}

} // namespace
