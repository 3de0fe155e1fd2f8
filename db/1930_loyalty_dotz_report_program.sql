-- The Dotz points report under the users' rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMRELDOTZ', 'Relatório de pontuação de emissão - Dotz') MATCHING (PRG_FORM);
