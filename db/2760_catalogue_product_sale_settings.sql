-- The bulk sale settings of products: its program row (the store list is filled by this key).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONFIGPRODUTOVENDA', 'Configuração de Produto') MATCHING (PRG_FORM);
