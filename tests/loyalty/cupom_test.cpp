// The promotional coupons: the check of a typed code against the store's promotions, the valid
// days' text, and the coupons of a cancelled sale freed again.
#include "FidelidadeTeste.h"
#include "core/TMDIdentity.h"

#include "loyalty/CupomPromocional.h"
#include "loyalty/CuponsDigitados.h"
#include "core/Autorizacao.h"
#include "loyalty/FidelidadeCentral.h"

using namespace CupomPromocional;

namespace {

// Thursday 14/05/2026 is the day of the checks.
const QDate kQuinta(2026, 5, 14);

} // namespace

// Fixture for the coupon checks. Its helpers write promotions, coupons and programme options
// straight into the tables, so a test can start from a consumed or cancelled coupon without making
// a sale first.
class CupomTeste : public FidelidadeTeste
{
protected:
    // The base class goes first, since the inserts need what it prepares. Product 50 is the one
    // cupom() uses by default; 51 is inactive and serves the refusal of a withdrawn product.
    void SetUp() override
    {
        FidelidadeTeste::SetUp();
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 50, 'Brinde', 'S')"));
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, 51, 'Velho', 'N')"));
    }
    // A promotion valid from `inicio` to `fim` on the given days ("DSTQQSSF": Sunday..Saturday, holiday).
    void promocao(int controle, const QDate &inicio, const QDate &fim, const char *dias = "SSSSSSSS", const char *ativo = "S")
    {
        // dias has to hold eight characters, as dias[0] to dias[7] are read without a check.
        // "NNNNSNNS" turns on PRM_QUI, from index 4, and PRM_FERIADO, from index 7, and leaves the
        // other days off.
        executar(QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_NOME, PRM_ATIVO, PRM_DTINI, PRM_DTVAL, PRM_DOM, "
                                "PRM_SEG, PRM_TER, PRM_QUA, PRM_QUI, PRM_SEX, PRM_SAB, PRM_FERIADO) VALUES (1, :C, :N, :A, :I, :F, "
                                ":D0, :D1, :D2, :D3, :D4, :D5, :D6, :D7)"),
                 {{"C", controle}, {"N", QStringLiteral("Promo %1").arg(controle)}, {"A", ativo}, {"I", inicio}, {"F", fim},
                  {"D0", QString(QChar::fromLatin1(dias[0]))}, {"D1", QString(QChar::fromLatin1(dias[1]))},
                  {"D2", QString(QChar::fromLatin1(dias[2]))}, {"D3", QString(QChar::fromLatin1(dias[3]))},
                  {"D4", QString(QChar::fromLatin1(dias[4]))}, {"D5", QString(QChar::fromLatin1(dias[5]))},
                  {"D6", QString(QChar::fromLatin1(dias[6]))}, {"D7", QString(QChar::fromLatin1(dias[7]))}});
    }
    // Writes an option and a coupon under the same number, so controle has to be new within a
    // test. produto 0 makes an option with no product of the store; naoCadastrado above 0 records
    // the number of the product the store lacks, and 0 leaves that column null.
    void cupom(int controle, int promocao, const QString &codigo, int produto = 50, const char *cancelado = "N",
               const char *consumido = "N", int naoCadastrado = 0)
    {
        executar(QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO, "
                                "POP_CODPRODUTONCAD) VALUES (1, :C, :P, 'Opção', :PRO, :NC)"),
                 {{"C", controle}, {"P", promocao}, {"PRO", produto}, {"NC", naoCadastrado > 0 ? SqlValue(naoCadastrado) : SqlValue()}});
        // :C is bound once and fills both CUP_CONTROLE and POP_CONTROLE, which ties the coupon to
        // the option just written.
        executar(QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, CUP_CODIGO, "
                                "CUP_CANCELADO, CUP_CONSUMIDO) VALUES (1, :C, :P, :C, :COD, :CA, :CO)"),
                 {{"C", controle}, {"P", promocao}, {"COD", codigo}, {"CA", cancelado}, {"CO", consumido}});
    }
    // Writes programme 1 with its options, then loads them into md, which works from the loaded
    // copy. These are plain inserts: a test calls this once and makes later changes with an UPDATE
    // and another load. The ASSERT leaves just this helper, not the test that called it.
    void opcoes(bool diaRestrito, bool autGerente)
    {
        executar(QStringLiteral("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'Cupons', 'S')"));
        for (const auto &[nome, valor] : {std::pair{"ACEITARCUPDIARESTRITO", diaRestrito}, std::pair{"ACEITARCUPDIARESTAUTGER", autGerente},
                                          std::pair{"BALPROGFIDELIDADE", true}})
            executar(QStringLiteral("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) VALUES "
                                    "(1, 1, :N, :V)"),
                     {{"N", QString::fromLatin1(nome)}, {"V", valor ? QStringLiteral("S") : QStringLiteral("N")}});
        ASSERT_TRUE(md.CarregarProgramaFidelidade());
    }
    // Drops the coupon found and gives just the verdict. The day is passed in instead of being
    // taken from the clock, so the results do not change with the date the tests run on. An empty
    // uso means that no coupon is typed or kept with a sale.
    bool validar(const QString &codigo, const QDate &hoje = kQuinta, const EmUso &uso = {})
    {
        CupomValidado c;
        return ValidarCupomFidelidade(md, codigo, uso, hoje, true, c);
    }
};

TEST_F(CupomTeste, EachRefusalTellsItsReasonAndAGoodCouponIsAccepted)
{
    // Promotion 1 ends on the very day of the checks, promotion 2 has good dates but is switched
    // off, and promotion 3 starts a day later. All three allow every day, so the day flags cannot
    // be the cause of a refusal.
    promocao(1, kQuinta.addDays(-10), kQuinta);
    promocao(2, kQuinta.addDays(-10), kQuinta.addDays(10), "SSSSSSSS", "N");
    promocao(3, kQuinta.addDays(1), kQuinta.addDays(10));
    cupom(1, 1, QStringLiteral("BOM"));
    cupom(2, 2, QStringLiteral("INATIVA"));
    cupom(3, 1, QStringLiteral("USADO"), 50, "N", "S");
    cupom(4, 1, QStringLiteral("CANCELADO"), 50, "S");
    cupom(5, 3, QStringLiteral("FUTURO"));
    // FORA has no product in the store and the unregistered number 987, which its message quotes.
    // VELHO points to product 51, which exists but is inactive.
    cupom(6, 1, QStringLiteral("FORA"), 0, "N", "N", 987);
    cupom(7, 1, QStringLiteral("VELHO"), 51);
    struct Caso { const char *codigo; QDate dia; const char *mensagem; };
    // Each coupon has one thing wrong, so the message shows which check refused it. BOM is sound
    // and fails through the day alone: on 15/05 its promotion has been over for a day, and the
    // text names the last valid one, 14/05.
    const Caso casos[] = {
        {"NADA", kQuinta, "Cupom promocional não encontrado."},
        {"INATIVA", kQuinta, "Promoção inativa. Entre em contato com o seu consultor."},
        {"USADO", kQuinta, "Cupom já utilizado anteriormente."},
        {"CANCELADO", kQuinta, "Cupom cancelado."},
        {"BOM", kQuinta.addDays(1), "Promoção finalizada em 14/05/2026"},
        {"FUTURO", kQuinta, "Promoção válida a partir de 15/05/2026"},
        {"FORA", kQuinta, "O produto 987 não está contido no cardápio desta loja. Entre em contato com o franqueador e solicite a "
                          "inclusão e geração de atualização de produtos."},
        {"VELHO", kQuinta, "Produto da Promoção está Inativo [51]."},
    };
    for (const Caso &c : casos) {
        // Announced before the call, because the message comes up while the check is running.
        prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(validar(QString::fromLatin1(c.codigo), c.dia)) << c.codigo;
        EXPECT_EQ(prompter.mensagens.back().titulo, QStringLiteral("AVISO")) << c.codigo;
    }
    // The last day of the promotion is still valid.
    CupomValidado v;
    // The coupon refused for 15/05 above passes for 14/05, so a refusal leaves it unchanged.
    ASSERT_TRUE(ValidarCupomFidelidade(md, QStringLiteral("BOM"), {}, kQuinta, true, v));
    EXPECT_EQ(v.CUP_CONTROLE, 1);
    EXPECT_EQ(v.PRM_NOME, QStringLiteral("Promo 1"));
    EXPECT_EQ(v.PRO_CODIGO, 50);
    EXPECT_TRUE(VerificaExistenciaCupom(md, QStringLiteral("BOM")));
    EXPECT_FALSE(VerificaExistenciaCupom(md, QStringLiteral("NADA")));
}

TEST_F(CupomTeste, ACouponAlreadyTypedOrKeptWithTheSaleIsRefused)
{
    promocao(1, kQuinta.addDays(-10), kQuinta);
    cupom(1, 1, QStringLiteral("BOM"));
    prompter.esperarMensagem(QStringLiteral("Cupom já sendo utilizado nesse momento na loja."));
    // EmUso holds coupon numbers, not codes: 1 is the CUP_CONTROLE of BOM. The first list stands
    // for coupons typed on the screen, the second for those kept with the sale, and each has its
    // own message.
    EXPECT_FALSE(validar(QStringLiteral("BOM"), kQuinta, {{1}, {}}));
    prompter.esperarMensagem(QStringLiteral("Cupom já sendo utilizado nesse caixa."));
    EXPECT_FALSE(validar(QStringLiteral("BOM"), kQuinta, {{}, {1}}));
}

// Each check refreshes the open cash days first, so its ranking of promotions follows the days
// open now.
TEST_F(CupomTeste, EachCheckRefreshesTheOpenCashDaysFirst)
{
    promocao(1, kQuinta.addDays(-10), kQuinta);
    cupom(1, 1, QStringLiteral("BOM"));
    auto &g = CupomPromocional::Ganchos::instancia();
    // The hook is shared by the whole process. Without putting the old one back, later tests would
    // call a lambda whose captured locals are gone.
    const auto antes = g.ObterIntervaloCaixaAberto;
    int refrescos = 0;
    g.ObterIntervaloCaixaAberto = [&](TMDCore &m) {
        ++refrescos;
        // The dates are set through the module handed to the hook and read back from md below,
        // which shows that the check passes on the module it was given.
        MDIdentity(m).dMenorDataAberta = MDIdentity(m).dMaiorDataAberta = kQuinta;
    };
    // EXPECT and not ASSERT: after a failure the test must still reach the line that restores the
    // hook.
    EXPECT_TRUE(validar(QStringLiteral("BOM")));
    g.ObterIntervaloCaixaAberto = antes;
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(md.dMenorDataAberta, kQuinta);
}

TEST_F(CupomTeste, HolidayFlagAloneDecidesOnAHolidayAndOtherDaysFollowTheWeekDays)
{
    // Coupons outside their days are not accepted at all here, so the check refuses outright and
    // asks no supervisor.
    opcoes(false, false);
    promocao(1, kQuinta.addDays(-10), kQuinta.addDays(10), "NNNNSNNS"); // Thursdays and holidays
    promocao(2, kQuinta.addDays(-10), kQuinta.addDays(10), "SSSSSSSN"); // every week day, not holidays
    cupom(1, 1, QStringLiteral("QUINTA"));
    cupom(2, 2, QStringLiteral("SEMANA"));
    EXPECT_TRUE(validar(QStringLiteral("QUINTA")));
    prompter.esperarMensagem(QStringLiteral("Promoção válida de Quinta e Feriado."));
    EXPECT_FALSE(validar(QStringLiteral("QUINTA"), kQuinta.addDays(1)));

    // Added only now, so that the Thursday and the Friday above are judged as ordinary days.
    executar(QStringLiteral("INSERT INTO CADFERIADO (LOJ_CODIGO, FER_DATA, FER_NOME, FER_ATIVO) VALUES (1, :D, 'Feriado', 'S')"),
             {{"D", kQuinta.addDays(2)}}); // a Saturday
    // Promotion 1 does not allow Saturdays, yet its coupon passes because its holiday flag is on.
    EXPECT_TRUE(validar(QStringLiteral("QUINTA"), kQuinta.addDays(2)));
    prompter.esperarMensagem(QStringLiteral("Promoção válida de Domingo, Segunda, Terça, Quarta, Quinta, Sexta e Sabado."));
    // The reverse: promotion 2 allows Saturdays and is still refused, its holiday flag being off.
    // Joining the two flags with an "or" would wrongly let this coupon in.
    EXPECT_FALSE(validar(QStringLiteral("SEMANA"), kQuinta.addDays(2)));
}

TEST_F(CupomTeste, OutsideItsDaysASupervisorMayLetTheCouponInWhenTheStoreAllowsIt)
{
    // The first option lets coupons in outside their days, the second makes that depend on a
    // supervisor.
    opcoes(true, true);
    promocao(1, kQuinta.addDays(-10), kQuinta.addDays(10), "NNNNNNSN"); // Saturdays only
    cupom(1, 1, QStringLiteral("SABADO"));
    // The check runs on a Thursday against a promotion for Saturdays. A "no" to this question
    // refuses the coupon, and no credentials are asked for.
    prompter.responder(false, QStringLiteral("Promoção válida de Sabado.\r\rSolicitar autorização da gerência para lançar?"));
    EXPECT_FALSE(validar(QStringLiteral("SABADO")));
    // Both replies are queued before the call, in the order in which they are asked for: yes to
    // the question, then the supervisor's credentials.
    prompter.responder(true).autorizar(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    // The verifier says whether the password is right and hands back in usuario the name to
    // record, which is how GERENTE ends up in VCP_USUGERENTE.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("1234");
    });
    CupomValidado v;
    EXPECT_TRUE(ValidarCupomFidelidade(md, QStringLiteral("SABADO"), {}, kQuinta, true, v));
    EXPECT_EQ(v.VCP_USUGERENTE, QStringLiteral("GERENTE"));
    // The registration outlives the test object, so it is emptied once it has served and later
    // tests do not inherit it.
    Autorizacao::registrarVerificador({});
    // Restricted days accepted without a supervisor: any day goes.
    executar(QStringLiteral("UPDATE CONFIGPROGRAMAFIDELIDADE SET CPF_VALOR = 'N' WHERE CPF_HABILITACAO = 'ACEITARCUPDIARESTAUTGER'"));
    // md keeps the options it loaded, so the UPDATE counts only from here on. No reply is queued
    // for the next check: the coupon has to pass without a question.
    ASSERT_TRUE(md.CarregarProgramaFidelidade());
    EXPECT_TRUE(validar(QStringLiteral("SABADO")));
}

TEST_F(CupomTeste, ValidDaysTextJoinsTheLastTwoWithE)
{
    // Days left out of the initialiser stay false. The text runs from Sunday to Saturday with the
    // holiday last, "e" takes the place of the last comma, and a single day has neither.
    EXPECT_EQ(DiasValidosPromocao({.dom = true, .seg = true, .ter = true}), QStringLiteral("Domingo, Segunda e Terça"));
    EXPECT_EQ(DiasValidosPromocao({.sab = true, .feriado = true}), QStringLiteral("Sabado e Feriado"));
    EXPECT_EQ(DiasValidosPromocao({.qua = true}), QStringLiteral("Quarta"));
}

// The coupons of a cancelled sale are freed and leave the sale together: when the database refuses
// to unlink them, the coupons stay consumed and tied to the sale, and a second try then does both.
TEST_F(CupomTeste, CouponsOfACancelledSaleAreFreedAndLeaveTheSaleTogether)
{
    promocao(1, kQuinta.addDays(-10), kQuinta);
    // Both coupons start as consumed, but only coupon 1 gets tied to sale 5. Coupon 2 shows that
    // the cancelling frees nothing beyond the sale's own coupons.
    cupom(1, 1, QStringLiteral("A"), 50, "N", "S");
    cupom(2, 1, QStringLiteral("B"), 50, "N", "S");
    venda(5, 10, Documento, {{10, 1, 10}});
    executar(QStringLiteral("INSERT INTO VENDACUPOMPROMOCIONAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CUP_CONTROLE) VALUES (1, :D, 5, 1)"),
             {{"D", Dia}});
    const auto situacao = [this](int cupom) {
        return ler(QStringLiteral("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = :C"), {{"C", cupom}}).asString();
    };
    const auto ligados = [this] { return ler(QStringLiteral("SELECT COUNT(*) FROM VENDACUPOMPROMOCIONAL")).asInteger(); };

    executar(QStringLiteral("CREATE EXCEPTION E_CUPOM_PRESO 'cupom preso'"));
    // The trigger makes the unlinking fail in the database itself, while an update of the coupon
    // row would still go through. That is the half-done state the method must not leave.
    executar(QStringLiteral("CREATE TRIGGER T_CUPOM_PRESO FOR VENDACUPOMPROMOCIONAL BEFORE DELETE AS BEGIN EXCEPTION E_CUPOM_PRESO; END"));
    prompter.esperarMensagemContendo(QStringLiteral("cupom preso"));
    EXPECT_FALSE(Fidelidade::CancelarVendaCupomFidelidade(md, {1, Dia, 5}));
    prompter.verificarPendentes();
    // Had the coupon been freed on its own, it would read N here while still tied to the sale, and
    // could be used a second time.
    EXPECT_EQ(situacao(1), QStringLiteral("S"));
    EXPECT_EQ(ligados(), 1);
    // The failed try has to end its transaction as well, or the second one would start on top of
    // unfinished work.
    EXPECT_FALSE(MDDatabase(md).TrabalhoAberto(TMDDatabase::ibtAuxiliar));

    executar(QStringLiteral("DROP TRIGGER T_CUPOM_PRESO"));
    ASSERT_TRUE(Fidelidade::CancelarVendaCupomFidelidade(md, {1, Dia, 5}));
    EXPECT_EQ(situacao(1), QStringLiteral("N"));
    EXPECT_EQ(situacao(2), QStringLiteral("S"));
    EXPECT_EQ(ligados(), 0);
}

TEST_F(CupomTeste, CounterTakesCouponsOnlyWhenTheProgrammeAndItsSaleTypeOptionAreOn)
{
    // opcoes() has not run yet, so no programme is loaded and the answer is no.
    EXPECT_FALSE(UtilizaProgramaFidelidade(md, 1, false));
    opcoes(false, false);
    // Sale type 1 follows BALPROGFIDELIDADE, which opcoes() turns on. Type 2 below has no option
    // row, and that reads as off, not as an error.
    EXPECT_TRUE(UtilizaProgramaFidelidade(md, 1, false));
    EXPECT_FALSE(UtilizaProgramaFidelidade(md, 2, false)); // delivery not set
    EXPECT_FALSE(UtilizaProgramaFidelidade(md, 1, true));  // the screen does not open by itself
}

// The coupon screen's list: a typed code checked and kept with its promotion and option product,
// the same code again refused while it is on the screen, one the sale holds refused too, and the
// coupons handed to the sale leave the list.
TEST_F(CupomTeste, TypedCouponsAreKeptOnceAndHandedToTheSaleWithTheirOptionProducts)
{
    // EntrarCupom is given no date, so the promotion is laid around the current day instead of
    // kQuinta.
    const QDate hoje = QDate::currentDate();
    promocao(1, hoje.addDays(-10), hoje.addDays(10));
    cupom(1, 1, QStringLiteral("A1"));
    // An option without a store product and without an unregistered number: unlike FORA in the
    // refusals, it is accepted, and it counts as product 0.
    cupom(2, 1, QStringLiteral("B2"), 0);
    cupom(3, 1, QStringLiteral("C3"));
    CuponsDigitados lista;
    // The blanks around the code are dropped: A1 is found in the table here and refused below as
    // already typed. 12 is the sale number kept with the entry.
    EXPECT_TRUE(lista.EntrarCupom(md, QStringLiteral(" A1 "), 12, {}, true));
    EXPECT_TRUE(lista.EntrarCupom(md, QStringLiteral("B2"), 12, {}, true));
    const struct
    {
        const char *codigo, *mensagem;
    } recusas[] = {
        {"A1", "Cupom já sendo utilizado nesse momento na loja."},
        {"C3", "Cupom já sendo utilizado nesse caixa."},
        {"ZZ", "Cupom não encontrado no banco de dados do PDV.\rNão foi possível fazer a verificação on-line, pois a Internet não "
               "está disponível.\rVerifique sua conexão e tente novamente."}, // no head-office server set
    };
    for (const auto &r : recusas) {
        prompter.esperarMensagem(QString::fromUtf8(r.mensagem));
        // {3} is the number of C3, held by the sale. The arguments are the same for the three
        // codes, so the reason for each refusal lies in the code. ZZ is in no table and goes on to
        // the on-line fetch, which ends in the Internet message.
        EXPECT_FALSE(lista.EntrarCupom(md, QString::fromUtf8(r.codigo), 12, {3}, true)) << r.codigo;
    }
    EXPECT_FALSE(lista.EntrarCupom(md, QStringLiteral("   "), 12, {}, true)); // nothing typed, nothing said
    prompter.verificarPendentes();
    ASSERT_EQ(lista.cdsCupomFidelidade.size(), 2);
    EXPECT_EQ(lista.cdsCupomFidelidade[0].sPromocao, QStringLiteral("Promo 1"));
    EXPECT_EQ(lista.cdsCupomFidelidade[0].VEN_CONTROLE, 12);
    // One product for each coupon in the order typed, with 0 kept in its place, so positions match
    // those of the list.
    EXPECT_EQ(lista.ProdutosLancar(), (QList<int>{50, 0}));

    // Takes a position in the list, not a coupon number: 0 is A1, and B2 then moves up to its
    // place.
    lista.ExcluirSelecionado(0);
    EXPECT_EQ(lista.ProdutosLancar(), QList<int>{0});
    EXPECT_TRUE(lista.EntrarCupom(md, QStringLiteral("A1"), 12, {}, true)); // free again once deleted
    const QList<CupomDigitado> lancados = lista.Retirar();
    ASSERT_EQ(lancados.size(), 2);
    // A1 was typed again after its deletion and so comes after B2: the order is that of entry, not
    // of number.
    EXPECT_EQ(lancados[0].CUP_CONTROLE, 2);
    EXPECT_EQ(lancados[1].CUP_CONTROLE, 1);
    EXPECT_TRUE(lista.cdsCupomFidelidade.isEmpty());

    // Retirar() has emptied the list, so nothing on the screen stands against A1 any more; the
    // refusal below comes from CUP_CONSUMIDO alone.
    ASSERT_TRUE(AlterarStatusCupom(md, 1, true));
    EXPECT_EQ(ler(QStringLiteral("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = 1")).asString(), QStringLiteral("S"));
    prompter.esperarMensagem(QStringLiteral("Cupom já utilizado anteriormente."));
    EXPECT_FALSE(lista.EntrarCupom(md, QStringLiteral("A1"), 13, {}, true));
}

// Two terminals of the store type the same coupon: the first holds its row while the coupon waits
// on its screen, so the second is refused by the lock; dropped from the first screen it is free
// for the second, and consumed there (on the hold itself) it is refused to everyone as used.
TEST_F(CupomTeste, ACouponHeldOnOneTerminalIsRefusedOnAnotherUntilDroppedOrConsumed)
{
    const QDate hoje = QDate::currentDate();
    promocao(1, hoje.addDays(-10), hoje.addDays(10));
    cupom(1, 1, QStringLiteral("A1"));
    cupom(2, 1, QStringLiteral("B2"));
    // The second terminal needs a core with a connection of its own: a row lock stops other
    // transactions, not the one that holds it.
    TMDCore outro;
    outro.abrirConexao(db.loja());
    outro.iLOJ_CODIGO = 1;
    outro.iLojaPadrao = 1;
    outro.iPDV_CODIGO = 2;
    outro.dCAI_DATA = Dia;
    CuponsDigitados caixa1, caixa2;
    const auto consumido = [this](int cupom) {
        return ler(QStringLiteral("SELECT CUP_CONSUMIDO FROM CADPROMOCAOCUPOM WHERE CUP_CONTROLE = :C"), {{"C", cupom}}).asString();
    };

    ASSERT_TRUE(caixa1.EntrarCupom(md, QStringLiteral("A1"), 12, {}, true));
    prompter.esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_FALSE(caixa2.EntrarCupom(outro, QStringLiteral("A1"), 40, {}, true));
    // A coupon refused by the lock must not stay in the list, where it would pass for one this
    // terminal holds.
    EXPECT_TRUE(caixa2.cdsCupomFidelidade.isEmpty());

    caixa1.ExcluirTodos(); // left the first screen: its row is free
    // The roles are now swapped: the second terminal holds the row and the first one meets the
    // lock.
    ASSERT_TRUE(caixa2.EntrarCupom(outro, QStringLiteral("A1"), 40, {}, true));
    prompter.esperarMensagem(QStringLiteral("Registro bloqueado."));
    EXPECT_FALSE(caixa1.EntrarCupom(md, QStringLiteral("A1"), 12, {}, true));

    // The second terminal's sale takes it: consumed on the transaction that holds the row.
    const QList<CupomDigitado> venda = caixa2.Retirar();
    ASSERT_EQ(venda.size(), 1);
    ASSERT_TRUE(AlterarStatusCupom(outro, 1, true));
    // Read without going through outro. A transaction does not show others what it has not
    // committed, so S means that the second terminal's change is final.
    EXPECT_EQ(consumido(1), QStringLiteral("S"));
    prompter.esperarMensagem(QStringLiteral("Cupom já utilizado anteriormente."));
    EXPECT_FALSE(caixa1.EntrarCupom(md, QStringLiteral("A1"), 12, {}, true));

    // A coupon parked without a sale is consumed through its hold as well, and the hold ends.
    ASSERT_TRUE(caixa1.EntrarCupom(md, QStringLiteral("B2"), 0, {}, true));
    ASSERT_TRUE(caixa1.Estacionar(md, QDateTime::currentDateTime()));
    EXPECT_EQ(consumido(2), QStringLiteral("S"));
    // No hold on coupon 2 is left in md. From here on CUP_CONSUMIDO alone keeps the parked coupon
    // from being used elsewhere.
    EXPECT_EQ(TravaCupom::Ativa(md, 2), nullptr);
    caixa1.CancLancCupoFide(md); // the parked coupon dropped: free again, written outside any hold
    EXPECT_EQ(consumido(2), QStringLiteral("N"));
    prompter.verificarPendentes();
}
