-- The discount screens under the users' rights: the registered discounts and the discount rules.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCADDESCONTO', 'Cadastro de Desconto') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmRegrasDesconto', 'Regra de Desconto') MATCHING (PRG_FORM);
