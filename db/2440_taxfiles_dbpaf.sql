-- The record of fiscal-table rows inserted ("I"), altered ("A") or deleted ("D") outside the
-- program: the legal files mark such rows with "?". Nothing in the program writes it.
-- DBP_VRNOVO holds the row's key as text, its parts joined by "|".
CREATE TABLE DBPAF (
  DBP_TABELA VARCHAR(31) NOT NULL,
  DBP_OPERACAO CHAR(1) NOT NULL,
  DBP_VRNOVO VARCHAR(250)
);
CREATE INDEX IX_DBPAF_TABELA ON DBPAF (DBP_TABELA, DBP_OPERACAO);
