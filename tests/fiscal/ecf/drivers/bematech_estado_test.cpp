// The day state the fiscal rules read: day open, reduction pending, and a few printer flags.
#include "bematech_support.h"

#include <stdexcept>

using namespace Untbematech;

TEST_F(BematechTest, DayOpenAndReductionPendingAroundTwoOClock)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AberturaDoDia(QStringLiteral("0,00"), QStringLiteral("Dinheiro")));

    struct Caso { const char *relogio; bool aberto; bool pendente; };
    const Caso casos[] = {
        {"2026-12-14 23:59:00", true, false},  // the movement date itself
        {"2026-12-15 01:30:00", true, false},
        {"2026-12-15 01:59:59", true, false},
        {"2026-12-15 02:00:00", true, true},   // the day still counts as open at two sharp
        {"2026-12-15 02:30:00", false, true},
        {"2026-12-16 00:10:00", true, true},   // two days later: pending at any hour
    };
    for (const Caso &c : casos) {
        ASSERT_EQ(controle("relogio_parado", c.relogio), 1);
        bool aberto = !c.aberto, pendente = !c.pendente;
        ASSERT_TRUE(Bem1_DiaAberto(aberto)) << c.relogio;
        ASSERT_TRUE(Bem1_ZPendente(pendente)) << c.relogio;
        EXPECT_EQ(aberto, c.aberto) << c.relogio;
        EXPECT_EQ(pendente, c.pendente) << c.relogio;
    }
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(BematechTest, ALastReductionWithoutSalesHasAnEmptyTaxedTotal)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(Bem1_AberturaDoDia(QStringLiteral("0,00"), QStringLiteral("Dinheiro")));
    ASSERT_TRUE(Bem1_ReducaoZ(QString()));
    QString coo, at, opnf, crz, cro, movimento;
    ASSERT_TRUE(Bem1_DadosUltimaReducaoZ(coo, at, opnf, crz, cro, movimento));
    EXPECT_EQ(at, QStringLiteral(",0"));
    EXPECT_EQ(opnf, QStringLiteral("0,00"));
    EXPECT_EQ(movimento, QStringLiteral("14/12/26"));
    QString data;
    ASSERT_TRUE(Bem1_DataMovimentoUltimaReducaoMFD(data));
    EXPECT_EQ(data.trimmed(), QStringLiteral("141226"));
}

TEST_F(BematechTest, DiscountOnServiceTaxIsReadOnlyOnTheModelsThatHaveIt)
{
    ScriptedPrompter prompter;
    ASSERT_EQ(controle("desconto_issqn", "1"), 1);
    QString parametro;
    ASSERT_TRUE(Bem1_ParamDescontoISSQN(parametro));
    EXPECT_EQ(parametro, QStringLiteral("S"));

    md->dDadosECF.ECF_MODELO = 3;
    ASSERT_TRUE(Bem1_ParamDescontoISSQN(parametro));
    EXPECT_EQ(parametro, QStringLiteral("N"));

    md->dDadosECF.ECF_MFD = false;
    ASSERT_TRUE(Bem1_ParamDescontoISSQN(parametro));
    EXPECT_EQ(parametro, QStringLiteral("N"));
    EXPECT_TRUE(logContem(QStringLiteral("<Função inexistente em ECF matricial>")));
}

TEST_F(BematechTest, BasicSoftwareRecordingDateAndAdditionalMemoryLetter)
{
    ScriptedPrompter prompter;
    QString data, hora, letra;
    ASSERT_TRUE(Bem1_DataHoraSB(data, hora, letra));
    EXPECT_EQ(data.size(), 10);
    EXPECT_EQ(hora.size(), 8);
    EXPECT_TRUE(logContem(QStringLiteral("DataInst = ") + data + QStringLiteral(" HoraInst = ") + hora));
    QString sigla = QStringLiteral("?");
    ASSERT_TRUE(Bem1_MFAdicional(sigla));
    EXPECT_EQ(sigla.size(), 1);
}

namespace {
// The library's entry failing inside its call, as a damaged library does.
int dataHoraQueFalha(char *, char *, char *)
{
    throw std::runtime_error("falha dentro da biblioteca");
}
} // namespace

// A call that fails inside the library reads nothing: date and time come back empty, the answer
// is false, and the log says the call went wrong.
TEST_F(BematechTest, ABasicSoftwareDateReadingThatFailsInsideTheCallEmptiesDateAndTime)
{
    ScriptedPrompter prompter;
    const char *entrada = "Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional";
    void *original = BematechDll.SubstituirEntrada(entrada, reinterpret_cast<void *>(&dataHoraQueFalha));
    struct Devolver
    {
        const char *entrada;
        void *original;
        ~Devolver() { (void)BematechDll.SubstituirEntrada(entrada, original); }
    } devolver{entrada, original};
    QString data = QStringLiteral("01/01/2020"), hora = QStringLiteral("10:00:00"), letra;
    EXPECT_FALSE(Bem1_DataHoraSB(data, hora, letra));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(hora.isEmpty());
    EXPECT_TRUE(logContem(QStringLiteral("<Entrou em tratamento de erro do sistema>")));
    EXPECT_TRUE(prompter.mensagens.empty());
}
