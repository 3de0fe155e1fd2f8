-- The manager may open the performance report of the reports menu.
UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmRelDesempenho', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM);
