-- The legal stock: the data of the daily copy of the stock position (the printer and its clock
-- when it was taken), the stock item's rounding and production flags of the monthly stock
-- document, the record of fiscal rows changed outside the program (written by nothing here, only
-- read), and the journal of each document handed to the tax authority's reception service.

-- ESTPOSICAODADOSBAIXA, the moment of the previous-day stock copy, comes with the registers file's
-- script (2310).

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DBPAF')) THEN
    EXECUTE STATEMENT 'CREATE TABLE DBPAF (DBP_TABELA VARCHAR(40), DBP_OPERACAO CHAR(1), DBP_VRNOVO VARCHAR(200))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADITEMESTOQUE' AND RDB$FIELD_NAME = 'ITE_IAT')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADITEMESTOQUE ADD ITE_IAT CHAR(1)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADITEMESTOQUE' AND RDB$FIELD_NAME = 'ITE_IPPT')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADITEMESTOQUE ADD ITE_IPPT CHAR(1)';
END^
SET TERM ; ^

-- One row per document handed to the reception service: written before the request goes out,
-- closed with the answer. A row left open after a crash means the document may have reached the
-- service: it is asked about, never sent blindly again.
CREATE TABLE PAFENVIOFISCO (
  LOJ_CODIGO INTEGER NOT NULL,
  PEF_TIPO VARCHAR(10) NOT NULL,
  PEF_CHAVE VARCHAR(60) NOT NULL,
  PEF_SITUACAO CHAR(1) DEFAULT 'P',
  PEF_MOMENTO TIMESTAMP,
  PEF_RECIBO VARCHAR(100),
  PEF_ARQUIVO VARCHAR(300),
  CONSTRAINT PK_PAFENVIOFISCO PRIMARY KEY (LOJ_CODIGO, PEF_TIPO, PEF_CHAVE)
);
