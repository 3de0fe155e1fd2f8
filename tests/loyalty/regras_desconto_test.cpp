// The discount rules' customer list dated per day: a customer listed again on a later day keeps
// both entries, and the rule follows the entry still valid on the cash date.
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(RegrasDesconto, ACustomerListedOnSeveralDaysQualifiesByTheEntryStillValid)
{
    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    const QDate dia(2026, 5, 14);
    md.dCAI_DATA = dia;
    TMDCore::makeCurrent(&md);
    db.executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                               "VALUES (1, 2, 'CAFE', 'UN', 1, 'S')"));
    db.executar(QStringLiteral("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PDE_SEQUENCIA, PRO_CODIGO, PDE_TIPOVENDA, PDE_MOMENTO, PDE_TIPO, "
                               "PDE_VALOR, PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA) VALUES (1, 1, 2, 1, 'S', '%', 15, 0, 'S', 'S')"));
    // Listed 10 days before for 5 days (over), and again 3 days before for a week.
    db.executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 7, :D, 5)"),
                {{"D", dia.addDays(-10)}});
    const Currency dois(2), dez(10);
    EXPECT_EQ(md.CalculaDescontoSempreProduto(7, 1, 2, 0, dois, dez), Currency());
    db.executar(QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (1, 7, :D, 7)"),
                {{"D", dia.addDays(-3)}});
    EXPECT_EQ(md.CalculaDescontoSempreProduto(7, 1, 2, 0, dois, dez), Currency::fromDouble(3.0)); // 15% of 20,00
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTEDESCTO WHERE CLI_CODIGO = 7")).asInteger(), 2);
    TMDCore::forget(&md);
}
