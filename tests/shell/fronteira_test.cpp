// The screen boundary: what a screen opened from the menu throws is rolled back, logged and shown
// once, and the menu goes on.
#include "RegistroMenuGuardado.h"

#include "core/TMDCore.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_executartela.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FronteiraTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A commit the engine refuses: the database's commit trigger fails every transaction that
        // sees a row of PEDIDO_RECUSADO (only the writer sees its own uncommitted row).
        banco.executar("CREATE TABLE PEDIDO_RECUSADO (ID INTEGER NOT NULL PRIMARY KEY)");
        banco.executar("CREATE TABLE PEDIDO_ACEITO (ID INTEGER NOT NULL PRIMARY KEY)");
        banco.executar("CREATE EXCEPTION E_COMMIT_RECUSADO 'confirmação recusada pelo banco'");
        banco.executar("CREATE TRIGGER RECUSAR_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                       "IF (EXISTS (SELECT 1 FROM PEDIDO_RECUSADO)) THEN EXCEPTION E_COMMIT_RECUSADO; END");
        md.abrirConexao(banco.loja());
        md.aoGravarLogErro = [this](const QString &l) { log << l; };
        MenuPrincipal::limpar();
    }

    // A screen as the older ones are written: the transaction paired by hand, the commit last.
    MenuPrincipal::Botao botaoQueGrava(const char *legenda, const char *tabela, int id, bool *chegouAoFim)
    {
        MenuPrincipal::Botao b;
        b.legenda = legenda;
        b.usaBanco = false; // the test's module is connected already
        b.abrir = [this, tabela, id, chegouAoFim] {
            md.IniciarTransacao(TMDDatabase::ibtPrincipal);
            if (md.ExecutarSQL(QStringLiteral("INSERT INTO %1 (ID) VALUES (:ID)").arg(QLatin1String(tabela)), 0,
                               TMDDatabase::ibtPrincipal, {{"ID", id}})
                != TMDDatabase::rsOk)
                return;
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            *chegouAoFim = true;
        };
        return b;
    }

    qint64 contar(const char *tabela, quint8 componente)
    {
        DataSetPtr ds;
        if (md.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(tabela)), ds, componente)
            != TMDDatabase::rsOk)
            return -1;
        return ds->FieldByName("N").asInteger();
    }

    RegistroMenuGuardado guardado;
    TestDatabase banco;
    ScriptedPrompter prompter;
    TMDCore md;
    QStringList log;
};

TEST_F(FronteiraTela, FailedCommitUnderAScreenIsShownRolledBackAndTheMenuGoesOn)
{
    bool recusadaChegouAoFim = false, aceitaChegouAoFim = false;
    MenuPrincipal::registrar(botaoQueGrava("Grava recusado", "PEDIDO_RECUSADO", 1, &recusadaChegouAoFim));
    MenuPrincipal::registrar(botaoQueGrava("Grava aceito", "PEDIDO_ACEITO", 7, &aceitaChegouAoFim));
    const auto botoes = MenuPrincipal::botoesVisiveis();
    ASSERT_EQ(botoes.size(), 2u);

    bool abriu = true;
    prompter.esperarMensagemContendo("confirmação recusada pelo banco");
    EXPECT_NO_THROW(abriu = MenuPrincipal::executar(botoes[0]));
    EXPECT_FALSE(abriu);
    EXPECT_FALSE(recusadaChegouAoFim);

    // Shown once, with the engine's own text.
    ASSERT_EQ(prompter.mensagens.size(), 1u) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(prompter.mensagens[0].titulo, "ERRO");
    EXPECT_TRUE(prompter.contem("confirmação recusada pelo banco")) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.contem("operação foi interrompida"));
    // Logged, naming the component it rolled back.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("confirmação recusada pelo banco")) << log.last().toStdString();
    EXPECT_TRUE(log.last().contains("Transações desfeitas: 1")) << log.last().toStdString();

    // Nothing half-written: not even the writer's own component still sees the row.
    EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(contar("PEDIDO_RECUSADO", TMDDatabase::ibtPrincipal), 0);
    EXPECT_TRUE(banco.ler("SELECT COUNT(*) FROM PEDIDO_RECUSADO").asInteger() == 0);

    // The program goes on: the next screen uses the same component and commits.
    prompter.limpar();
    EXPECT_TRUE(MenuPrincipal::executar(botoes[1]));
    EXPECT_TRUE(aceitaChegouAoFim);
    EXPECT_TRUE(prompter.mensagens.empty());
    EXPECT_EQ(banco.ler("SELECT COUNT(*) FROM PEDIDO_ACEITO").asInteger(), 1);
}

TEST_F(FronteiraTela, BrokenRuleIsCaughtOnceAndOnlyComponentsWithWorkAreRolledBack)
{
    // Component 3 only read; component 6 holds a write; the screen then breaks a rule.
    ASSERT_EQ(contar("PEDIDO_ACEITO", TMDDatabase::ibtAuxiliar), 0);
    prompter.esperarMensagemContendo("regra quebrada na tela");
    const bool ok = Untfuncoes::ExecutarTela([&] {
        ASSERT_EQ(md.ExecutarSQL("INSERT INTO PEDIDO_ACEITO (ID) VALUES (3)", 0, TMDDatabase::ibtAuxiliar2),
                  TMDDatabase::rsOk);
        throw std::logic_error("regra quebrada na tela");
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(prompter.contem("regra quebrada na tela"));
    EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtAuxiliar2));
    EXPECT_TRUE(md.TransacaoAberta(TMDDatabase::ibtAuxiliar)) << "a read-only component is left alone";
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("Transações desfeitas: 6")) << log.last().toStdString();
    EXPECT_EQ(banco.ler("SELECT COUNT(*) FROM PEDIDO_ACEITO").asInteger(), 0);
}

} // namespace
