-- The fiscal-book files (SPED Fiscal and the electronic fiscal book): the tax authority's codes of
-- the store's city, the store's layout version, the units the files name
-- and the dialog's program row. The month to generate comes with the past sales (db/demo/vendas).
UPDATE CADCIDADE SET CID_CODIBGE = '2611606', CID_CODPAIS = '1058' WHERE CID_CODIGO = 2611606;
UPDATE CADLOJA SET LOJ_LFECODVERSAOSRP = '7', LOJ_CONTCPF = '12345678909', LOJ_EMAIL = 'loja@demonstracao.com.br'
  WHERE LOJ_CODIGO = 1;
UPDATE OR INSERT INTO CADUNIDADE (UNI_SIGLA, UNI_DESCRICAO) VALUES ('UN', 'Unidade') MATCHING (UNI_SIGLA);
UPDATE OR INSERT INTO CADUNIDADE (UNI_SIGLA, UNI_DESCRICAO) VALUES ('LT', 'Lata') MATCHING (UNI_SIGLA);
UPDATE OR INSERT INTO CADUNIDADE (UNI_SIGLA, UNI_DESCRICAO) VALUES ('KG', 'Quilograma') MATCHING (UNI_SIGLA);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmArqLivroFiscalPAF', 'Gerar Arquivo Magnético - Ato Cotepe 35-2005') MATCHING (PRG_FORM);
