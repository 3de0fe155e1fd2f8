// The questions whose "Sim" undoes or reprograms something for good, asked as the operator meets
// them and answered "Não": each proposes "Não" (the button a hurried Enter presses), and the one
// control question that undoes nothing ("Emitir Leitura X?") keeps "Sim".
#include "MovimentoFixture.h"

#include "cash/ContNumerario.h"
#include "cash/RetiradaCofre.h"
#include "cash/TmdSangria.h"
#include "cash/TmdSuprimento.h"
#include "fiscal/ecf/ModulosFiscais.h"

#include <functional>

namespace {

// Needs a manager with access to the four fiscal buttons, since a button refused for lack of
// permission would never reach its question.
class PerguntasIrreversiveis : public MovimentoFixture
{
protected:
    // The manager may use the fiscal modules' buttons.
    void SetUp() override
    {
        MovimentoFixture::SetUp();
        // Each button gets a program row and a permission row. UPDATE OR INSERT with MATCHING
        // accepts rows that are already there.
        for (const char *form : {"mnuECFHorarioVerao", "mnuECFTruncamento", "mnuECFArredondamento", "mnuECFLeituraX"}) {
            executar("UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES (:F, :F) MATCHING (PRG_FORM)",
                     {{"F", QString::fromLatin1(form)}});
            executar("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', :F, '2') "
                     "MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)",
                     {{"F", QString::fromLatin1(form)}});
        }
    }
};

// Each case is a function that brings up one question and answers it. The loop at the end then
// checks which button that question proposed.
TEST_F(PerguntasIrreversiveis, EachProposesNaoAndAnsweredNaoChangesNothing)
{
    // A reversal needs a stored withdrawal, so this makes one through the normal path, recalls it
    // by its number and refuses the reversal. An ASSERT failing in here leaves the lambda, not the
    // whole test.
    const auto sangria = [this] {
        TmdSangria s;
        const int proposto = s.EntrarControle();
        ASSERT_EQ(s.AnalisarControle(QString::number(proposto), false), TmdSangria::Analise::Novo);
        s.historico = QStringLiteral("X");
        // Only the finaliser with code 1 receives a value, so the withdrawal totals 10.
        for (SangriaFinalizador &f : s.finalizadores)
            if (f.FIN_CODIGO == 1)
                f.SAF_VALOR = Currency(10);
        prompter.responder(true);
        ASSERT_TRUE(s.Finalizar());
        // The new number proposed here is ignored: the lookup uses the one just stored, which is
        // why the analysis changes from Novo to Existente.
        s.EntrarControle();
        prompter.responder(true);
        ASSERT_EQ(s.AnalisarControle(QString::number(proposto), true), TmdSangria::Analise::Existente);
        prompter.responder(false, QStringLiteral("Deseja realmente estornar este lançamento?"));
        EXPECT_FALSE(s.Estornar());
        // The return value alone would not show that the row was left untouched, so the cancelled
        // flag is read back.
        EXPECT_EQ(ler("SELECT SAN_CANCELADA FROM SANGRIA WHERE SAN_CONTROLE = :C", {{"C", proposto}}).asString(), QStringLiteral("N"));
    };
    // Follows the same path as the withdrawal, but a supply has a single value instead of a list
    // of finalisers.
    const auto suprimento = [this] {
        TmdSuprimento s;
        const int proposto = s.EntrarControle();
        ASSERT_EQ(s.AnalisarControle(QString::number(proposto), false), TmdSuprimento::Analise::Novo);
        s.historico = QStringLiteral("X");
        s.valor = Currency(10);
        prompter.responder(true);
        ASSERT_TRUE(s.Finalizar());
        s.EntrarControle();
        prompter.responder(true);
        ASSERT_EQ(s.AnalisarControle(QString::number(proposto), true), TmdSuprimento::Analise::Existente);
        prompter.responder(false, QStringLiteral("Deseja realmente estornar este lançamento?"));
        EXPECT_FALSE(s.Estornar());
        EXPECT_EQ(ler("SELECT SUP_CANCELADO FROM SUPRIMENTO WHERE SUP_CONTROLE = :C", {{"C", proposto}}).asString(), QStringLiteral("N"));
    };
    // Builds the case for a fiscal button. The text and the function pointer are captured by value
    // because the returned closure runs later, when these parameters no longer exist.
    const auto modulo = [this](const char *pergunta, void (*botao)()) {
        return [this, pergunta, botao] {
            prompter.responder(false, QString::fromUtf8(pergunta));
            botao();
        };
    };
    // No collection is stored beforehand: the point is the question asked and the false that
    // follows a "Não".
    const auto retirada = [this] {
        RetiradaCofre r;
        prompter.responder(false, QStringLiteral("Confirma a exclusão?"));
        EXPECT_FALSE(r.Excluir(1));
    };
    const auto contagem = [this] {
        ContNumerario c;
        prompter.responder(false, QStringLiteral("Deseja cancelar o fechamento de caixa?"));
        EXPECT_FALSE(c.Cancelar());
    };
    // botao is the proposed button: 2 for "Não", 1 for "Sim".
    const struct
    {
        const char *nome;
        std::function<void()> perguntar;
        int botao;
    } casos[] = {
        {"Estornar sangria", sangria, 2},
        {"Estornar suprimento", suprimento, 2},
        {"Excluir retirada do cofre", retirada, 2},
        {"Cancelar o fechamento de caixa", contagem, 2},
        {"Programa / Desprograma horário de verão", modulo("Deseja programar/desprogramar horário de verão?", ModulosFiscais::HorarioVerao), 2},
        {"Programa / Desprograma truncamento", modulo("Deseja programar/desprogramar truncamento?", ModulosFiscais::Truncamento), 2},
        {"Programa / Desprograma arredondamento", modulo("Deseja programar/desprogramar arredondamento?", ModulosFiscais::Arredondamento), 2},
        {"Leitura X", modulo("Emitir Leitura X?", ModulosFiscais::LeituraX), 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case recorded, so that its last question cannot be taken for
        // this one's.
        prompter.limpar();
        c.perguntar();
        // Must stop here when nothing was asked, since back() on an empty list is undefined.
        ASSERT_FALSE(prompter.questoes.empty()) << prompter.textos().join('|').toStdString();
        // Only the last question counts. The withdrawal and supply cases answer others on the way
        // to the reversal.
        EXPECT_EQ(prompter.questoes.back().botao, c.botao) << prompter.perguntas.back().toStdString();
        // An answer left in the queue would mean that an expected question never came.
        EXPECT_TRUE(prompter.semRespostasPendentes());
    }
}

} // namespace
