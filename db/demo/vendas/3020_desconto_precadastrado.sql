-- Registered discounts on the past days: the table sale of the day before yesterday took the
-- house courtesy (2,00, authorised by the manager), yesterday's first counter sale the staff
-- discount (1,00) and the control reports' counter sale of yesterday the staff discount too
-- (2,95), both given by the cashier, whose user is linked to the cash operator.
UPDATE OR INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('CAIXA', 1, 2) MATCHING (USU_NOME, LOJ_CODIGO);
UPDATE VENDA SET DSC_CODIGO = 2, VEN_VLRDESCTOPRECAD = 2, VEN_USUGERENTEDESCTO = 'GERENTE'
  WHERE LOJ_CODIGO = 1 AND CAI_DATA = CURRENT_DATE - 2 AND VEN_CONTROLE = 3;
UPDATE VENDA SET DSC_CODIGO = 1, VEN_VLRDESCTOPRECAD = 1
  WHERE LOJ_CODIGO = 1 AND CAI_DATA = CURRENT_DATE - 1 AND VEN_CONTROLE = 1;
UPDATE VENDA SET DSC_CODIGO = 1, VEN_VLRDESCTOPRECAD = 2.95
  WHERE LOJ_CODIGO = 1 AND CAI_DATA = CURRENT_DATE - 1 AND VEN_CONTROLE = 3;
