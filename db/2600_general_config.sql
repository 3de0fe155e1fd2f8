-- Agreements (convênios) of a store: the default agreement offered when a customer is registered
-- and the agreement whose customers take part in the balance exchange are settings that name one.
-- (A new database has it already: the agreement registry's script creates it with its address.)
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADCONVENIO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE CADCONVENIO (LOJ_CODIGO INTEGER NOT NULL, CNV_CODIGO INTEGER NOT NULL, CNV_NOME VARCHAR(60), '
                   || 'CNV_CONTATO VARCHAR(60), CNV_FONE VARCHAR(20), CONSTRAINT PK_CADCONVENIO PRIMARY KEY (LOJ_CODIGO, CNV_CODIGO))';
END^
SET TERM ; ^

-- The general configuration screen's access key.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConfigGeral', 'Configuração Geral do Sistema') MATCHING (PRG_FORM);
