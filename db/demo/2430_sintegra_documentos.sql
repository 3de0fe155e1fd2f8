-- The SINTEGRA file's document and stock records switched on: the substituted ICMS of the NF-e
-- (53) and the month's initial stock count (74). The month's NF-e and count come with the past
-- sales (db/demo/vendas).
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG53', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG74', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
