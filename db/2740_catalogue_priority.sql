-- The product prioritisation screen: its program row (the store list is filled by this key).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMPRIORIZARPRODUTO', 'Priorização de Produto para Exibição') MATCHING (PRG_FORM);
