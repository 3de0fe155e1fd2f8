// The first cash opening of a day, on a store the head office feeds, copies the reference
// products' settings to the products that name them after its day-start updates, with the wait
// notice on screen, and the terminal takes its settings again; a store that does not synchronise
// does neither there.
#include "cash/AberturaCaixa.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(ReferenciaAbertura, DiaSincronizadoCopiaOsProdutosDeReferencia)
{
    const struct
    {
        const char *nome;
        bool sincronismo;
        const char *esperado;
    } casos[] = {{"loja sincronizada", true, "01"}, {"loja sem sincronismo", false, "nulo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase db;
        ScriptedPrompter prompter;
        TMD md;
        TMDCore::makeCurrent(&md);
        md.abrirConexao(db.loja());
        md.iLOJ_CODIGO = 1;
        md.iLojaPadrao = 99; // no closed day of its own to send
        md.sCFG_PATHSINC = db.dir() + QStringLiteral("/FECHATO/");
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (99, 'LOJA SEM MOVIMENTO') MATCHING (LOJ_CODIGO)"));
        // The head office turned the table sale on for this terminal since the program started.
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_VDMESA) VALUES (99, 5, 'CAIXA', 'S') "
                                   "MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
        md.iPDV_CODIGO = 5;
        md.bPDV_VDMESA = false;
        Shell::registrarGanchos();
        Shell::ligarModulo(md);
        MDConfigFiscal(md).gb_Sincronismo = c.sincronismo;
        for (int p : {701, 702})
            db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_ATIVO) VALUES (1, :P, 'P', 'S') "
                                       "MATCHING (LOJ_CODIGO, PRO_CODIGO)"),
                        {{"P", p}});
        db.executar(QStringLiteral("UPDATE CADPRODUTO SET PIS_CST = '01' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 701"));
        db.executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 701 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 702"));
        if (c.sincronismo)
            prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
        ASSERT_TRUE(bool(AberturaServicos::instancia().sincronizarInicioDia));
        AberturaServicos::instancia().sincronizarInicioDia();
        prompter.verificarPendentes();
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COALESCE(PIS_CST, 'nulo') FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 702")).asString(),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(prompter.textos().contains(QStringLiteral("Aguarde, processando...")), c.sincronismo);
        // No closed day waits: the opening sends nothing and says nothing of it.
        EXPECT_FALSE(prompter.textos().contains(QStringLiteral("Não há movimentação para ser exportada.")));
        EXPECT_EQ(md.bPDV_VDMESA, c.sincronismo) << "the terminal's settings read again";
        TMDCore::forget(&md);
    }
}
