-- Demo data of the latest product download: the orange juice (product 95) arrived from the head
-- office today and goes to the BAR display on terminal 1, so the production display screen's
-- "Filtrar últimos produtos" lists the juice alone.
UPDATE CADPRODUTO SET PRO_DATAIMPORTACAO = CURRENT_DATE WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 95;
INSERT INTO RELTRPPDV (LOJ_CODIGO, PDV_CODIGO, PRO_CODIGO, TPD_SEQUENCIA, TRP_CODIGO)
  SELECT P.LOJ_CODIGO, 1, P.PRO_CODIGO, 1, 2 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = 1 AND P.PRO_CODIGO = 95
  AND NOT EXISTS (SELECT 1 FROM RELTRPPDV R WHERE R.LOJ_CODIGO = 1 AND R.PDV_CODIGO = 1 AND R.PRO_CODIGO = 95 AND R.TPD_SEQUENCIA = 1);
