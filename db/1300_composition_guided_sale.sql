-- Guided sale: the numbered steps that the sale screens ask right after a product is launched
-- (pick products from a touch group, or launch one fixed product), kept by the guided-sale
-- configuration screen and by the head office's table updates.
CREATE TABLE CONFIGVENDAORIENTADA (
  LOJ_CODIGO INTEGER NOT NULL,
  PRO_CODIGO INTEGER NOT NULL,
  CVO_SEQUENCIA SMALLINT NOT NULL,
  GRT_CODIGO SMALLINT,
  PRO_CODIGO_VO INTEGER,
  PRO_CODIGOREF INTEGER,
  CVO_QTDE NUMERIC(18,4),
  CVO_OBRIGATORIO VARCHAR(1),
  CONSTRAINT PK_CONFIGVENDAORIENTADA PRIMARY KEY (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA)
);

-- The products whose steps offer a touch group (the product list narrowed to a group).
CREATE INDEX IDX_CONFIGVENDAORIENTADA_GRT ON CONFIGVENDAORIENTADA (LOJ_CODIGO, GRT_CODIGO);
