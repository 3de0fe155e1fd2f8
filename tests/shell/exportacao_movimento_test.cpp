// The movement export the day closing runs: the daily update runs it whether or not a day is due,
// so a store whose days all went hears that there is nothing to export; a terminal's day close
// runs it only when a day waits.
#include "cash/FechamentoDia.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(ExportacaoMovimento, AtualizacaoDiariaSempreExecutaEOFechamentoDoPdvSoComDiaPendente)
{
    const struct
    {
        const char *nome;
        bool soComMovimento;
        bool avisa;
    } casos[] = {{"atualização diária", false, true}, {"encerramento do dia do PDV", true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase db;
        ScriptedPrompter prompter;
        TMD md;
        TMDCore::makeCurrent(&md);
        md.abrirConexao(db.loja());
        md.iLOJ_CODIGO = md.iLojaPadrao = 99; // a store with no closed day to send
        md.sCFG_PATHSINC = db.dir() + QStringLiteral("/FECHATO/");
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (99, 'LOJA SEM MOVIMENTO') MATCHING (LOJ_CODIGO)"));
        Shell::registrarGanchos();
        Shell::ligarModulo(md);
        if (c.avisa)
            prompter.esperarMensagem(QStringLiteral("Não há movimentação para ser exportada."));
        ASSERT_TRUE(bool(AtualizacaoDiariaServicos::instancia().exportarMovimento));
        // Nothing waits: nothing is pending either way.
        EXPECT_TRUE(AtualizacaoDiariaServicos::instancia().exportarMovimento(99, c.soComMovimento));
        prompter.verificarPendentes();
        EXPECT_EQ(prompter.textos().size(), c.avisa ? 1 : 0) << prompter.textos().join(QLatin1Char('|')).toStdString();
        TMDCore::forget(&md);
    }
}
