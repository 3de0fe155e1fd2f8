-- The promotion item values screen under the users' rights (its stores are those the user may open it on).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigPromocaoItem', 'Configuração de valor de item de promoção por produto') MATCHING (PRG_FORM);
