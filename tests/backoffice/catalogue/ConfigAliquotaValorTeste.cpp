/*
 * Extends the sale catalogue fixture with a large generated group for the bulk screens, and counts
 * its rows by condition so that tests can check a mass change.
 */
#include "ConfigAliquotaValorTeste.h"

void ConfigAliquotaValorTeste::SetUp()
{
    TelasCatalogoVendaTeste::SetUp();
    // A fatal failure in the base SetUp returns only from that method, so it is tested here before
    // using the database.
    if (HasFatalFailure())
        return;
    executar(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO, GRP_PRIORIDADE) "
                            "VALUES (1, 9, 'LOTE', 'S', 9)"));
    // Product 30 gets code 10030, mix 'S', no ST, rate 0, CST '20', price 40 and combo price 0.
    executar(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
        "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, PRO_MIXPRODUTO) "
        "VALUES (1, 10000 + :I, 'LOTE ' || :I, 'UN', 9, 'S', IIF(MOD(:I, 3) = 0, 'S', 'N')); "
        "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_CST, PRO_ALIQTRIBUTOEST) "
        "VALUES (1, 10000 + :I, IIF(MOD(:I, 10) = 0, NULL, 'T'), IIF(MOD(:I, 10) = 0, 0, 18), "
        "IIF(MOD(:I, 5) = 0, '20', '00'), IIF(MOD(:I, 4) = 0, 0, 5)); "
        "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_VALORCOMBO, PNI_ATIVO) "
        "VALUES (1, 10000 + :I, 1, IIF(MOD(:I, 7) = 0, 0, 10 + MOD(:I, 50)), IIF(MOD(:I, 6) = 0, 0, 2), 'S'); "
        "I = I + 1; END END"),
        {{"N", Quantidade}});
}

int ConfigAliquotaValorTeste::contarLote(const QString &condicao)
{
    // The condition is glued on after AND, so one containing OR needs its own parentheses.
    return contar(QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                 "R.PRO_CODIGO = P.PRO_CODIGO JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                 "N.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = 1 AND P.GRP_CODIGO = 9 AND ")
                  + condicao);
}
