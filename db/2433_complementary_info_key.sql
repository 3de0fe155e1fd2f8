-- The access key of the register of the NF-e's complementary-information texts.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmCadInfComplementar', 'Cadastro de Informação complementar') MATCHING (PRG_FORM);
