-- The file exports: the program rows of the export screens (the manager's profile takes every
-- program), and the salad sold by weight marked for the label scale with its department, shelf
-- life and packing date. Its nutrients and recipe come with the catalogue; the table sales of the
-- past days feed the movement and table-item files.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmExportarArquivo', 'Exportar arquivo') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmExportarItensVDMesa', 'Exportação de itens da venda mesa') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmExportarBalanca', 'Exportar para balança') MATCHING (PRG_FORM);
UPDATE RCADPRODUTO SET PRO_BALEXPORTAR = 'S', PRO_BALCODDEPTO = 1, PRO_BALTIPOIMPRESSAO = 'P', PRO_BALIMPVALIDADE = 'S',
  PRO_BALVALIDADE = 3, PRO_BALIMPDATAEMBALAGEM = 'S', PRO_BALQTDEPORCAO = 100, PRO_BALUNIDADEPORCAO = 0,
  PRO_BALMEDIDACASEIRAINTEIRA = 1, PRO_BALMEDIDACASEIRADECIMAL = 0, PRO_BALMEDIDACASEIRATIPO = 24
  WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3;
