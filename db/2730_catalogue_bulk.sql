-- The bulk product screens: their program rows (permission keys).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigAliquota', 'Configuração de Alíquota') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigProdutoValor', 'Configuração de Valor de Produto') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONFIGNFC', 'Configuração NFC-e / S@T') MATCHING (PRG_FORM);
