// Withdrawals and supplies on a real database with a fiscal printer that keeps its state: the
// numbering between terminals, the checks before anything is printed, the rows stored, the
// reversal, the mandatory withdrawal, and the recovery of one the printer took before a crash.
#include "MovimentoFixture.h"

#include "cash/AberturaCaixa.h"
#include "cash/MenuOperacional.h"
#include "cash/ui/RegistroTelasCaixa.h"
#include "kit/MenuPrincipal.h"

#include <map>

#include "cash/MovimentoCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/TmdSangria.h"
#include "cash/TmdSuprimento.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"

namespace {

// Each test plays the operator on TmdSangria or TmdSuprimento: a number is proposed and analysed,
// the entry is filled in, and Finalizar or Estornar runs against answers queued beforehand in the
// prompter. The outcome is then read back from the tables, from the emulated printer's lists and
// from the journal file. The amounts rest on a starting drawer of 180 in cash, of which 100 is the
// float and 80 may be withdrawn when the float is protected. Answers and expected messages must be
// queued before the call that consumes them.
class SangriaTest : public MovimentoFixture
{
protected:
    // A new withdrawal entered up to the confirmation: amounts per method code.
    void preparar(TmdSangria &s, const QString &historico, std::initializer_list<std::pair<int, double>> valores)
    {
        // The order matters: the number is proposed first, and analysing it as new opens the entry
        // whose method lines are filled below. A failed ASSERT here leaves this helper but not the
        // test that called it.
        const int proposto = s.EntrarControle();
        ASSERT_EQ(s.AnalisarControle(QString::number(proposto), false), TmdSangria::Analise::Novo);
        s.historico = historico;
        // Amounts are matched by method code, so a code the entry does not list is passed over
        // silently. Going through two-decimal text turns a double such as 180.01 into exactly that
        // amount, which the one-cent boundary cases depend on.
        for (auto [fin, v] : valores)
            for (SangriaFinalizador &f : s.finalizadores)
                if (f.FIN_CODIGO == fin)
                    f.SAF_VALOR = Currency::fromString(QString::number(v, 'f', 2));
    }
    // Takes the first column of the first row as an integer, so it suits COUNT queries; the text
    // is read as Latin-1, so the SQL should stay plain ASCII.
    qint64 contar(const char *sql) { return ler(QString::fromLatin1(sql)).asInteger(); }
    // The journal is a file beside the database, so its presence shows whether an operation is
    // still recorded as pending, independently of what the tables hold.
    bool journal() const { return QFile::exists(db.dir() + QStringLiteral("/ControleOperacao.TXT")); }
};

// Follows one withdrawal through the whole path: confirmation, printing, the header and method
// rows, the clearing of the journal, and the effect on the drawer balance and the next number.
TEST_F(SangriaTest, FiscalWithdrawalIsPrintedOnceAndStoredWithItsDocumentNumber)
{
    TmdSangria s;
    // 50 in cash and 15 on the card make the single printed total of 65,00. Only the 50 comes out
    // of the cash method, so its balance goes from 180 to 130.
    preparar(s, QStringLiteral("depósito banco"), {{1, 50}, {2, 15}});
    EXPECT_EQ(s.controle, 1);
    prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
    ASSERT_TRUE(s.Finalizar()) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(ecf.sangrias, QStringList{QStringLiteral("65,00")});
    EXPECT_EQ(ler("SELECT SAN_VLRTOTAL FROM SANGRIA WHERE SAN_CONTROLE = 1").asCurrency(), Currency(65));
    // The history was typed in lower case and is stored in upper case, including the accented
    // letter.
    EXPECT_EQ(ler("SELECT SAN_HISTORICO FROM SANGRIA WHERE SAN_CONTROLE = 1").asString(), QStringLiteral("DEPÓSITO BANCO"));
    // Joining the columns checks the fiscal flag, the printer's document number and the cancelled
    // flag at once; a NULL in one of them would make the whole text NULL and fail the comparison.
    EXPECT_EQ(ler("SELECT SAN_CF || '/' || SAN_COO || '/' || SAN_CANCELADA FROM SANGRIA").asString(), QStringLiteral("S/101/N"));
    EXPECT_EQ(ler("SELECT SAN_CONTROLEGERAL FROM SANGRIA").asInteger(), 1);
    // Only the methods withdrawn are stored; the debit card left at 0 is not.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIAFINAL"), 2);
    EXPECT_EQ(ler("SELECT SAF_VALOR FROM SANGRIAFINAL WHERE FIN_CODIGO = 2").asCurrency(), Currency(15));
    EXPECT_FALSE(journal()) << "the intent is cleared after the commit";
    EXPECT_EQ(s.modo, TmdSangria::B);
    // The cash held drops by what was withdrawn; the next number follows.
    EXPECT_EQ(TMDCaixa(md).CalcVlrFinalizadorEmCaixa(1), Currency(130));
    EXPECT_EQ(s.EntrarControle(), 2);
}

// The cases also pin the order of the checks: history, amount and float are refused before the
// confirmation question, the balance of a method only after it.
TEST_F(SangriaTest, ChecksRefuseBeforeAnythingIsPrinted)
{
    // One row per refusal. The other fields of a row are kept valid, so the expected message can
    // come from one check alone.
    struct Caso
    {
        const char *nome;
        const char *historico;
        double dinheiro, cartao;
        bool semFundo;           // CFG_NAOPERMITIRSANGRIAFUNDOCAIXA
        const char *mensagem;
        TmdSangria::Falha falha;
    };
    // The cash limits are tested one cent over: 180.01 against the 180 in the drawer, and 80.01
    // against the 80 left once the float of 100 is set aside. The latter is well within the
    // drawer, so it fails only because the float is protected.
    const Caso casos[] = {
        {"no history", "", 10, 0, false, "Preencha o campo HISTÓRICO.", TmdSangria::Falha::Historico},
        {"nothing withdrawn", "X", 0, 0, false, "Valor inválido.", TmdSangria::Falha::Valor},
        {"card above its balance", "X", 10, 41, false, "Saldo insuficiente de Cartão de crédito para realizar a sangria.",
         TmdSangria::Falha::Saldo},
        {"cash above the drawer", "X", 180.01, 0, false, "Saldo insuficiente de Dinheiro para realizar a sangria.",
         TmdSangria::Falha::Saldo},
        {"cash taken from the float", "X", 80.01, 0, true,
         "O valor disponível para sangria(desconsiderando o fundo de caixa) é inferior ao informado.", TmdSangria::Falha::Fundo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set on every pass, so the float rule of one case cannot carry over into another.
        definirConfig("CFG_NAOPERMITIRSANGRIAFUNDOCAIXA", c.semFundo ? "S" : "N");
        TmdSangria s;
        preparar(s, QString::fromUtf8(c.historico), {{1, c.dinheiro}, {2, c.cartao}});
        // The balance check runs after the operator has confirmed, so these cases need an answer
        // queued; for the others Finalizar returns before asking.
        if (c.falha == TmdSangria::Falha::Saldo)
            prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(s.Finalizar());
        EXPECT_EQ(s.ultimaFalha, c.falha);
        EXPECT_EQ(s.modo, TmdSangria::I) << "the entry stays open for correction";
        // Abandoning the entry releases its reserved number, which is why the reservation table is
        // expected to be empty after the loop.
        s.Cancelar();
    }
    EXPECT_TRUE(ecf.sangrias.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIA"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIAAUX"), 0) << "a cancelled entry gives its number back";
    // Exactly the cash without the float passes the float check.
    definirConfig("CFG_NAOPERMITIRSANGRIAFUNDOCAIXA", "S");
    // 180 less the float of 100 is 80, so taking exactly 80 must pass: the limit itself is
    // allowed.
    TmdSangria s;
    preparar(s, QStringLiteral("X"), {{1, 80}});
    prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
    EXPECT_TRUE(s.Finalizar());
}

// A proposed number is not yet a reserved one. The proposal ignores the other terminal's pending
// reservation, and the clash is resolved when the number is analysed.
TEST_F(SangriaTest, AnotherTerminalsReservationMovesTheNumberOn)
{
    // Terminal 2 reserved number 1 a moment ago and has not saved it yet.
    executar("INSERT INTO SANGRIAAUX (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE) VALUES (1, :D, 1)", {{"D", hoje()}});
    TmdSangria s;
    EXPECT_EQ(s.EntrarControle(), 1);
    // The text passed in is still 1, but that number is already reserved, so the entry is opened
    // under 2. Code that goes on using the proposed number instead of s.controle would refer to
    // the other terminal's withdrawal.
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSangria::Analise::Novo);
    EXPECT_EQ(s.controle, 2) << "the number field shows the number taken";
    // The number kept for the day must follow the one actually taken, not the one first proposed.
    EXPECT_EQ(md.ExibirControleData(1, hoje(), QStringLiteral("SAN_CONTROLE")), 2);
}

// A refusal by the printer must leave nothing behind, neither rows nor a journal that a later
// recovery could act on, while the typed entry survives for another attempt.
TEST_F(SangriaTest, PrinterRefusalKeepsTheEntryAndStoresNothing)
{
    TmdSangria s;
    preparar(s, QStringLiteral("X"), {{1, 10}});
    ecf.ligado = false;
    // The question comes before the printer is driven, so the failed attempt uses up this answer
    // and the retry below needs its own.
    prompter.responder(true);
    EXPECT_FALSE(s.Finalizar());
    EXPECT_EQ(s.ultimaFalha, TmdSangria::Falha::Impressora);
    EXPECT_EQ(s.modo, TmdSangria::I);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIA"), 0);
    EXPECT_FALSE(journal());
    ecf.ligado = true;
    prompter.responder(true);
    EXPECT_TRUE(s.Finalizar()) << "the same entry goes through once the printer answers";
    // One document from two attempts: the refused one printed nothing.
    EXPECT_EQ(ecf.sangrias.size(), 1);
}

// Covers the life of a stored withdrawal: viewing it, reversing it, finding it already reversed,
// and the refusal of withdrawals that belong elsewhere.
TEST_F(SangriaTest, ReversalMarksItCancelledOnceAndOnlyOnThisOpening)
{
    TmdSangria s;
    preparar(s, QStringLiteral("X"), {{1, 30}});
    prompter.responder(true);
    ASSERT_TRUE(s.Finalizar());

    s.EntrarControle();
    // The question is asked because the second argument of AnalisarControle is true; the later
    // calls pass false and open the existing withdrawal directly.
    prompter.responder(true, QStringLiteral("Já existe sangria com código de controle 1. Deseja visualizá-la?"));
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), true), TmdSangria::Analise::Existente);
    EXPECT_EQ(s.rodape, QStringLiteral("<F6> Cancelar"));
    // A stored withdrawal lists just the methods it was made with, here cash alone, unlike a new
    // entry, which offers the others as well.
    ASSERT_EQ(s.finalizadores.size(), 1u);
    EXPECT_EQ(s.finalizadores[0].FIN_NOME, QStringLiteral("Dinheiro"));
    // With this set to N the reversal needs the operator's confirmation alone; the S case has its
    // own test below.
    definirConfig("CFG_AUTCANCSANGRIA", "N");
    prompter.responder(true, QStringLiteral("Deseja realmente estornar este lançamento?"));
    ASSERT_TRUE(s.Estornar());
    EXPECT_EQ(ler("SELECT SAN_CANCELADA FROM SANGRIA WHERE SAN_CONTROLE = 1").asString(), QStringLiteral("S"));
    // Taking 30 had left 150; the cancelled row no longer counts, so the balance is back to 180.
    EXPECT_EQ(TMDCaixa(md).CalcVlrFinalizadorEmCaixa(1), Currency(180)) << "a cancelled withdrawal gives its cash back";
    EXPECT_EQ(ecf.sangrias.size(), 1) << "the printer is not involved in a reversal";

    // Opened again, the withdrawal shows as cancelled and no longer offers F6. No answer is queued
    // for Estornar, because it must refuse before asking anything.
    s.EntrarControle();
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSangria::Analise::Existente);
    EXPECT_EQ(s.cancelada, QStringLiteral("S"));
    EXPECT_TRUE(s.rodape.isEmpty());
    EXPECT_FALSE(s.Estornar());
    s.Cancelar();

    // Another terminal's and another opening's withdrawals are not opened here.
    executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL) VALUES (1, :D, 7, 2, 1, 5)",
             {{"D", hoje()}});
    // Number 7 differs from the current register in the terminal and number 8 in the opening, so
    // each refusal below has a single cause.
    executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL) VALUES (1, :D, 8, 1, 2, 5)",
             {{"D", hoje()}});
    prompter.esperarMensagem(QStringLiteral("Lançamento realizado em outro PDV."));
    EXPECT_EQ(s.AnalisarControle(QStringLiteral("7"), false), TmdSangria::Analise::Recusado);
    prompter.esperarMensagem(QStringLiteral("Lançamento realizado em outra abertura de caixa."));
    EXPECT_EQ(s.AnalisarControle(QStringLiteral("8"), false), TmdSangria::Analise::Recusado);
    prompter.esperarMensagem(QStringLiteral("Controle inválido."));
    EXPECT_EQ(s.AnalisarControle(QStringLiteral("abc"), false), TmdSangria::Analise::Invalido);
}

// The operator's yes is not enough here: the supervisor is asked after it, and dismissing that
// request must leave the row untouched.
TEST_F(SangriaTest, ReversalAsksASupervisorWhenTheStoreSaysSo)
{
    TmdSangria s;
    preparar(s, QStringLiteral("X"), {{1, 30}});
    prompter.responder(true);
    ASSERT_TRUE(s.Finalizar());
    definirConfig("CFG_AUTCANCSANGRIA", "S");
    s.EntrarControle();
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSangria::Analise::Existente);
    prompter.responder(true);
    prompter.cancelarAutorizacao();
    EXPECT_FALSE(s.Estornar());
    EXPECT_EQ(ler("SELECT SAN_CANCELADA FROM SANGRIA").asString(), QStringLiteral("N"));
}

// The check is made again after the withdrawal screen closes, so what decides is the cash left in
// the drawer, not whether a withdrawal was made.
TEST_F(SangriaTest, MandatoryWithdrawalBlocksSellingUntilAWithdrawalBringsTheCashBelow)
{
    definirConfig("CFG_SANGRIABLOQUEIO", "S");
    definirConfig("CFG_SANGRIABLOQUEIOVALOR", "60");
    TMDCaixa &cx = TMDCaixa::instancia();
    // Captured by reference in the hook below, so changing it between calls changes what the
    // operator withdraws the next time the screen opens.
    double retirar = 0;
    // The withdrawal screen, as the operator would fill it.
    TMDCaixa::aoAbrirTelaSangria() = [&] {
        // Runs inside VeriSangObriCaix, after the limit question has been answered; the
        // confirmation it queues is therefore consumed by this nested Finalizar.
        TmdSangria s;
        preparar(s, QStringLiteral("SANGRIA OBRIGATÓRIA"), {{1, retirar}});
        prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
        EXPECT_TRUE(s.Finalizar());
    };
    const QString pergunta = QStringLiteral("O valor em caixa (dinheiro) ultrapassou o limite permitido. Para fazer outras vendas será "
                                            "necessário realizar uma Sangria. Deseja realizar a sangria?");
    // 80 in cash (float not counted): a withdrawal of 10 leaves 70, still blocked.
    retirar = 10;
    // The limit is 60 and the float does not count: 80 less 10 is 70, so the withdrawal is stored
    // and selling is still refused.
    prompter.responder(true, pergunta);
    EXPECT_FALSE(cx.VeriSangObriCaix(hoje(), 1, 1));
    // 25 more leaves 45: selling goes on.
    retirar = 25;
    prompter.responder(true, pergunta);
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1));
    // At 45 the drawer is under 60, so the call passes with no answer queued and without opening
    // the screen.
    EXPECT_TRUE(cx.VeriSangObriCaix(hoje(), 1, 1)) << "no question once below the limit";
    EXPECT_EQ(ecf.sangrias, (QStringList{QStringLiteral("10,00"), QStringLiteral("25,00")}));
    // The hook is shared by the whole program and captures locals of this test by reference, so it
    // must be emptied before they go out of scope.
    TMDCaixa::aoAbrirTelaSangria() = {};
}

// Recovery decides by comparing the COO in the journal with the printer's current one: if it moved
// on, the document was issued and is stored; if it is the same, the intent is dropped.
TEST_F(SangriaTest, RecoveryStoresAWithdrawalThePrinterTookAndDropsOneItDidNot)
{
    // The journal a withdrawal writes before the printer is driven, with the COO read then.
    auto intencao = [&](int numero, const QString &coo) {
        // Only the file written by registrar outlives this object, as it would after a crash;
        // recovery has nothing else to rebuild the withdrawal from.
        OperacaoJournal j(md, EtapaSangria, 1, hoje());
        j.definir(QStringLiteral("PDV"), QStringLiteral("1"));
        j.definir(QStringLiteral("CAI_ABERTURA"), QStringLiteral("1"));
        j.definir(QStringLiteral("CONTROLE"), QString::number(numero));
        j.definir(QStringLiteral("CONTROLEGERAL"), QString::number(numero));
        j.definir(QStringLiteral("HORA"), QStringLiteral("10:00:00"));
        j.definir(QStringLiteral("HISTORICO"), QStringLiteral("COFRE Ç"));
        j.definir(QStringLiteral("VALOR"), QStringLiteral("25"));
        // Pairs of method code and amount: 20 from method 1 and 5 from method 2, adding up to the
        // 25 given as VALOR.
        j.definir(QStringLiteral("FINALIZADORES"), QStringLiteral("1:20;2:5"));
        j.documentos(coo, QString(), {QStringLiteral("Sangria")});
        ASSERT_TRUE(j.registrar());
    };
    // Printed (the COO moved by one), not stored.
    intencao(4, QStringLiteral("100"));
    // Moving the counter by hand imitates a document issued just before the crash. The printer's
    // list stays empty, which lets the last check prove that recovery printed nothing.
    ecf.coo = 101;
    EXPECT_EQ(Untfuncoes::TratarQuedaMovimentoCaixa(md, false), Untfuncoes::QuedaMovimento::Concluida);
    EXPECT_EQ(ler("SELECT SAN_VLRTOTAL FROM SANGRIA WHERE SAN_CONTROLE = 4").asCurrency(), Currency(25));
    // The stored document number is the printer's 101, not the 100 that the journal recorded
    // before printing.
    EXPECT_EQ(ler("SELECT SAN_COO FROM SANGRIA WHERE SAN_CONTROLE = 4").asString(), QStringLiteral("101"));
    EXPECT_EQ(ler("SELECT SAN_HISTORICO FROM SANGRIA WHERE SAN_CONTROLE = 4").asString(), QStringLiteral("COFRE Ç"));
    EXPECT_EQ(ler("SELECT SUM(SAF_VALOR) FROM SANGRIAFINAL WHERE SAN_CONTROLE = 4").asCurrency(), Currency(25));
    EXPECT_FALSE(journal());
    // The same journal again (a crash before it was cleared): nothing is counted twice.
    intencao(4, QStringLiteral("100"));
    // Recovery still reports the operation as concluded, since row 4 is already there, but it must
    // add no second row.
    EXPECT_EQ(Untfuncoes::TratarQuedaMovimentoCaixa(md, false), Untfuncoes::QuedaMovimento::Concluida);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIA"), 1);
    // Not printed: dropped.
    intencao(5, QStringLiteral("101"));
    EXPECT_EQ(Untfuncoes::TratarQuedaMovimentoCaixa(md, false), Untfuncoes::QuedaMovimento::Descartada);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SANGRIA"), 1);
    EXPECT_FALSE(journal());
    EXPECT_TRUE(ecf.sangrias.isEmpty()) << "the recovery never prints a withdrawal again";
}

// ---- supply ----

TEST_F(SangriaTest, FiscalSupplyIsPrintedAndStored)
{
    // A supply has one amount and no list of methods, but otherwise follows the same steps as a
    // withdrawal.
    TmdSuprimento s;
    EXPECT_EQ(s.EntrarControle(), 1);
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSuprimento::Analise::Novo);
    s.historico = QStringLiteral("troco");
    s.valor = Currency(40);
    prompter.responder(true, QStringLiteral("Confirma o suprimento de caixa?"));
    ASSERT_TRUE(s.Finalizar()) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(ecf.suprimentos, QStringList{QStringLiteral("40,00")});
    EXPECT_EQ(ler("SELECT SUP_VALOR FROM SUPRIMENTO WHERE SUP_CONTROLE = 1").asCurrency(), Currency(40));
    EXPECT_EQ(ler("SELECT SUP_HISTORICO || '/' || SUP_CF || '/' || SUP_COO || '/' || SUP_CANCELADO FROM SUPRIMENTO").asString(),
              QStringLiteral("TROCO/S/101/N"));
    EXPECT_FALSE(journal());
    // The whole supply goes into the cash method: 180 plus 40 is 220.
    EXPECT_EQ(TMDCaixa(md).CalcVlrFinalizadorEmCaixa(1), Currency(220));
    EXPECT_EQ(s.EntrarControle(), 2);
}

// The stored 999999 leaves room for exactly 1 more. The cancelled 500 must be left out of the sum,
// or even that 1 would be refused.
TEST_F(SangriaTest, SupplyMaximumCountsTheOpeningsSuppliesNotCancelled)
{
    executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, SUP_CANCELADO) "
             "VALUES (1, :D, 1, 1, 1, 999999, 'N')", {{"D", hoje()}});
    executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, SUP_CANCELADO) "
             "VALUES (1, :D, 2, 1, 1, 500, 'S')", {{"D", hoje()}});
    Untmd::gb_SuprFisc = false; // a receipt instead of the printer
    TmdSuprimento s;
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("3"), false), TmdSuprimento::Analise::Novo);
    s.historico = QStringLiteral("X");
    // 999999 plus 1.01 is one cent over the 1000000 allowed. The refusal comes before the
    // confirmation question, so only the message is queued.
    s.valor = Currency::fromString(QStringLiteral("1.01"));
    prompter.esperarMensagem(QStringLiteral("Valor total de Suprimento nesta data ultrapassa o valor máximo permitido! Verifique."));
    EXPECT_FALSE(s.Finalizar());
    EXPECT_EQ(s.valor, Currency()) << "the amount is reset";
    // The refusal cleared the amount but not the history, so the amount alone has to be entered
    // again.
    s.valor = Currency(1);
    prompter.responder(true, QStringLiteral("Confirma o suprimento de caixa?"));
    EXPECT_TRUE(s.Finalizar()) << "exactly the maximum is accepted";
    // N marks a supply documented by a receipt; the printed one in the earlier test is stored with
    // S.
    EXPECT_EQ(ler("SELECT SUP_CF FROM SUPRIMENTO WHERE SUP_CONTROLE = 3").asString(), QStringLiteral("N"));
    EXPECT_TRUE(ecf.suprimentos.isEmpty());
}

TEST_F(SangriaTest, SupplyTakesTheNextFreeNumberAndIsReversedWithoutThePrinter)
{
    // Another terminal stored number 1 while this one showed it as free.
    TmdSuprimento s;
    // The number is free at this point and is taken by the insert below, so Finalizar has to look
    // again when it saves rather than rely on this result.
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSuprimento::Analise::Novo);
    executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR) VALUES (1, :D, 1, 2, 1, 5)",
             {{"D", hoje()}});
    s.historico = QStringLiteral("X");
    s.valor = Currency(10);
    prompter.responder(true);
    ASSERT_TRUE(s.Finalizar());
    // The caller learns the number really used from ultimoGravado, since it may differ from the
    // one on the screen.
    EXPECT_EQ(s.ultimoGravado, 2);
    EXPECT_EQ(ler("SELECT SUP_VALOR FROM SUPRIMENTO WHERE SUP_CONTROLE = 2").asCurrency(), Currency(10));

    s.EntrarControle();
    prompter.responder(true, QStringLiteral("Já existe suprimento com código de controle 2. Deseja visualizá-lo?"));
    ASSERT_EQ(s.AnalisarControle(QStringLiteral("2"), true), TmdSuprimento::Analise::Existente);
    EXPECT_EQ(s.valor, Currency(10));
    prompter.responder(true, QStringLiteral("Deseja realmente estornar este lançamento?"));
    ASSERT_TRUE(s.Estornar());
    EXPECT_EQ(ler("SELECT SUP_CANCELADO FROM SUPRIMENTO WHERE SUP_CONTROLE = 2").asString(), QStringLiteral("S"));
    // The one document is the original supply; the reversal only marks the row.
    EXPECT_EQ(ecf.suprimentos.size(), 1);
    prompter.esperarMensagem(QStringLiteral("Lançamento realizado em outro PDV."));
    // Number 1 is the row inserted for terminal 2, so it can be neither viewed nor reversed from
    // here.
    EXPECT_EQ(s.AnalisarControle(QStringLiteral("1"), false), TmdSuprimento::Analise::Recusado);
}

} // namespace

namespace {

// The main menu's supply and withdrawal buttons, when these are fiscal documents, check the fiscal
// printer before any screen opens, in homologation or not, under the wait box: a terminal whose
// printer does not answer (here its model's library is not loaded) opens neither; as plain
// documents they open without asking the printer.
TEST_F(SangriaTest, FiscalMovementButtonsCheckThePrinterFirstInEveryMode)
{
    // A reference to the live hook, so that assigning to it at the end restores it; the values
    // saved below are copies. These hooks belong to shared instances and would otherwise carry
    // over into later tests.
    Gancho<bool(QDate &)> &escolherData = AberturaServicos::instancia().escolherData;
    const auto antesData = escolherData;
    const auto antesSituacao = AberturaServicos::instancia().exibirSituacaoPDV;
    const auto antesReimpressao = MenuOperacionalServicos::instancia().reimpressaoReducao;
    const auto antesTela = TMDCaixa::aoAbrirTelaSangria();
    MenuPrincipal::limpar();
    RegistrarTelasCaixa();
    // Keeps copies of the buttons by caption, so their checks can be called repeatedly without
    // depending on the menu's own list.
    std::map<QString, MenuPrincipal::Botao> botoes;
    for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
        botoes[b.legenda] = b;
    // Indexing a map with a missing key would quietly insert an empty button, so both captions are
    // confirmed before they are used.
    ASSERT_EQ(botoes.count(QStringLiteral("Suprimento")), 1u);
    ASSERT_EQ(botoes.count(QStringLiteral("Sangria")), 1u);
    const bool homologacao = md.gb_SISTHMLG;
    // The wait box is allowed rather than expected, as it accompanies the printer check without
    // being its result.
    prompter.permitirMensagem(QStringLiteral("Validando ECF, aguarde..."));
    for (const bool h : {false, true}) {
        md.gb_SISTHMLG = h;
        for (const char *legenda : {"Suprimento", "Sangria"}) {
            SCOPED_TRACE(std::string(legenda) + (h ? " homologação" : ""));
            prompter.esperarMensagemContendo(QStringLiteral("Bemafi32.dll"));
            EXPECT_FALSE(botoes[QString::fromLatin1(legenda)].verificar());
            // Checked on every pass, so a message that never came is reported against the button
            // and mode that missed it.
            prompter.verificarPendentes();
        }
    }
    md.gb_SISTHMLG = homologacao;
    // With both movements as plain documents the same two checks pass although the printer is as
    // unavailable as before, which shows that it is not consulted.
    Untmd::gb_SangFisc = Untmd::gb_SuprFisc = false;
    EXPECT_TRUE(botoes[QStringLiteral("Suprimento")].verificar());
    EXPECT_TRUE(botoes[QStringLiteral("Sangria")].verificar());
    MenuPrincipal::limpar();
    escolherData = antesData;
    AberturaServicos::instancia().exibirSituacaoPDV = antesSituacao;
    MenuOperacionalServicos::instancia().reimpressaoReducao = antesReimpressao;
    TMDCaixa::aoAbrirTelaSangria() = antesTela;
}

} // namespace
