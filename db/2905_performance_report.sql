-- The performance report, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmRelDesempenho', 'Relatório de Desempenho') MATCHING (PRG_FORM);
