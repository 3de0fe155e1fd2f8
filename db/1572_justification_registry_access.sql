-- The justification registry, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmCadJustificativa', 'Cadastro de Justificativas') MATCHING (PRG_FORM);
