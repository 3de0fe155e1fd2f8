-- The cancellation justification report screen of table sales, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmRelaJustCancVend', 'Justificativa de Cancelamentos da Venda Mesa') MATCHING (PRG_FORM);
