-- The control and back-office report screens, for the access rights. The product movement by
-- operator shares the right of the product movement screen.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsClienteRetaguarda', 'Consulta Cadastro de Clientes') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsProdutoRetaguarda', 'Consulta Cadastro de Produtos') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCadObservacao', 'Consulta Cadastro de Observação') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONSCHEQUE', 'Consulta de Cheques') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsDesconto', 'Consulta de Desconto') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCuponsCancelados', 'Consulta Cupons Cancelados') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsMovContraVale', 'Consulta de Movimentação de Contra-Vale') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsMovProduto', 'Movimentação de Produtos de Venda') MATCHING (PRG_FORM);
