-- The legal side of the fiscal-printer program: the stock item's own bar code and activity, read
-- by the technical production index, and the installed legal versions with the manager's
-- acknowledgement (rows written by the installer, one per version).
ALTER TABLE CADITEMESTOQUE ADD ITE_CODBARRA VARCHAR(20);
ALTER TABLE CADITEMESTOQUE ADD ITE_ATIVO VARCHAR(1) DEFAULT 'S';

CREATE TABLE ATUALIZACAOPAF (
  LOJ_CODIGO INTEGER NOT NULL,
  ATP_VERSAO VARCHAR(20) NOT NULL,
  ATP_ACEITE VARCHAR(1) DEFAULT 'N',
  FUN_CODIGO INTEGER,
  ATP_FUNCCPF VARCHAR(11),
  CONSTRAINT PK_ATUALIZACAOPAF PRIMARY KEY (LOJ_CODIGO, ATP_VERSAO)
);
