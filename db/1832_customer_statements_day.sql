-- The consolidated statement, the statement of a day and the period statement day by day are
-- programs the user permissions name.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClienteConsolidada', 'Conta Cliente Consolidada') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClienteDoDia', 'Consumo do dia') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClientePorPeriodoConsolidado', 'Conta Cliente Por Período Detalhado') MATCHING (PRG_FORM);
