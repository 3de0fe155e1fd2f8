-- The permission keys of the card opened in advance: its opening screen and the entrance change.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmAbrirCartao', 'Abertura de Cartão') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('AlterarPortaria', 'Alterar Portaria') MATCHING (PRG_FORM);
