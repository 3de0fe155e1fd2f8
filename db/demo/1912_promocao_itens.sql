-- The demo manager may change the promotion items' prices.
UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmConfigPromocaoItem', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM);
