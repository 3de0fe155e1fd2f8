-- The head office's product update file carries the translation references with their kind and
-- texts of up to 150 characters, translations of up to 300 and the applications' screens with
-- names of up to 100 characters and their own active flag.
ALTER TABLE CADTRADUCAOREFERENCIA ALTER COLUMN TRR_DESCRICAO TYPE VARCHAR(150);
ALTER TABLE CADTRADUCAOREFERENCIA ADD TRR_TIPO CHAR(1);
ALTER TABLE CADTRADUCAO ALTER COLUMN TRA_TRADUCAO TYPE VARCHAR(300);
ALTER TABLE CADAPLICACAOTELA ALTER COLUMN ATE_NOME TYPE VARCHAR(100);
ALTER TABLE CADAPLICACAOTELA ADD ATE_ATIVO CHAR(1) DEFAULT 'S';
