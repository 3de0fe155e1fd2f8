// The "Chamar senha" screen's opening on a pager terminal: it does not open without the
// protocol chosen, an active protocol or the transmitter's port; an alert without a command cannot
// be chosen, and the first one that has a command starts pressed.
#include "ProducaoFixture.h"

#include "core/TMDIdentity.h"
#include "production/ui/TfrmTouchConcluirProducao.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ProducaoTeste;

namespace {

void configurar(TestDatabase &db, const char *chave, const QString &valor)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :C, :V) MATCHING "
                               "(LOJ_CODIGO, CFG_HABILITACAO)"),
                {{"C", QString::fromLatin1(chave)}, {"V", valor}});
}

TEST(TelaConcluirProducao, APagerTerminalOpensOnlyWithItsProtocolAndPort)
{
    struct Caso
    {
        const char *protocolo; // PPR_CODIGO setting
        const char *ativo;     // the protocol's PPR_ATIVO
        const char *porta;     // CFG_PAGERPORTA
        const char *mensagem;  // "" opens
    };
    const Caso casos[] = {
        {"", "S", "COM1", "O Protocolo de comunicação com o pager não foi selecionado na \"Configuração Geral\". Verifique."},
        {"1", "N", "COM1", "O Protocolo de comunicação com o pager NÃO está cadastrado ou está inativo. Verifique."},
        {"1", "S", " ", "A porta de comunicação com pager não está configurada. Verifique."},
        {"1", "S", "COM1", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        // Only alerts 2 and 3 have commands.
        db.executar(QStringLiteral("INSERT INTO CADPAGERPROTOCOLO (LOJ_CODIGO, PPR_CODIGO, PPR_DESCRICAO, PPR_ATIVO, PPR_CMDALERTA2, PPR_CMDALERTA3, "
                                   "PPR_LINHACOMANDO) VALUES (1, 1, 'T', :A, '2,66', '2,67', '<C><P>')"),
                    {{"A", QString::fromLatin1(c.ativo)}});
        configurar(db, "PPR_CODIGO", QString::fromLatin1(c.protocolo));
        configurar(db, "CFG_PAGERPORTA", QString::fromLatin1(c.porta));
        ScriptedPrompter prompter;
        Modulo md(terminal1(db.lojaPath(), pasta));
        MDIdentity(md.core()).bPDV_PAGER = true;
        TfrmTouchConcluirProducao tela;
        if (*c.mensagem) {
            prompter.esperarMensagem(QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(tela.Preparar());
            continue;
        }
        ASSERT_TRUE(tela.Preparar());
        EXPECT_FALSE(tela.btnAlerta[0]->isEnabled());
        EXPECT_EQ(tela.alerta(), 2);
        EXPECT_TRUE(tela.btnAlerta[1]->isChecked());
        tela.escolherAlerta(1); // no command: stays on 2
        EXPECT_EQ(tela.alerta(), 2);
        tela.escolherAlerta(3);
        EXPECT_TRUE(tela.btnAlerta[2]->isChecked() && !tela.btnAlerta[1]->isChecked());
        // Nothing waits: Enter on a number says so.
        tela.edtControle->setText(QStringLiteral("12"));
        prompter.esperarMensagem(QStringLiteral("Não foram encontrado vendas para concluir a produção."));
        tela.Concluir();
        tela.edtControle->clear();
        prompter.esperarMensagem(QStringLiteral("Favor informar um código de controle"));
        tela.Concluir();
    }
}

} // namespace
