-- The registered-discount report screen, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsDescPreCad', 'Relatório de Desconto Pré-Cadastrado') MATCHING (PRG_FORM);
