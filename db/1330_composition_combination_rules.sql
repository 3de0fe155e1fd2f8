-- Product combination rules: the products that every combination, or every combination of a
-- given number of products, adds to the sale (kept by the general configuration's rule
-- registration; read by the combination launch of the sale screens).
CREATE TABLE CONFIGREGRACOMB (
  LOJ_CODIGO INTEGER NOT NULL,
  RGC_CODIGO SMALLINT NOT NULL,
  RGC_TODAS CHAR(1) DEFAULT 'S',
  RGC_NUMCOMBINACAO SMALLINT DEFAULT 0,
  PRO_CODIGO INTEGER,
  PNI_NIVEL SMALLINT,
  RGC_QTDE NUMERIC(18,3),
  CONSTRAINT PK_CONFIGREGRACOMB PRIMARY KEY (LOJ_CODIGO, RGC_CODIGO)
);
