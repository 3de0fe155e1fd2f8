-- The report screens of the reports menu's second part, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsMovProdutoHora', 'Movimentação de Produtos de Venda Por Hora') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONSSANGRIA', 'Consulta de Sangria') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONSTICKET', 'Consulta de Cupom Promocional') MATCHING (PRG_FORM);
