-- The sales map, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsMapaVenda', 'Consulta de Mapa de Venda') MATCHING (PRG_FORM);
