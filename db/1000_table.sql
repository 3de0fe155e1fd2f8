-- Table service: the store's registered tables (each row is also the lock of its table while a
-- terminal works on it) and the reservation of the table control numbers.
CREATE TABLE CADMESA (
  LOJ_CODIGO INTEGER NOT NULL,
  MES_CODIGO SMALLINT NOT NULL,
  MES_DESCRICAO VARCHAR(30),
  CONSTRAINT PK_CADMESA PRIMARY KEY (LOJ_CODIGO, MES_CODIGO)
);

-- A table control number is taken by inserting its row; a second terminal that computed the same
-- number fails on the key and takes the next one.
CREATE TABLE VENDAMESAAUX (
  LOJ_CODIGO INTEGER NOT NULL,
  VME_CONTROLE INTEGER NOT NULL,
  CONSTRAINT PK_VENDAMESAAUX PRIMARY KEY (LOJ_CODIGO, VME_CONTROLE)
);

-- The open sale of a table is looked up by table over the open cash dates, and the free control
-- numbers by number over the same dates.
CREATE INDEX IX_VENDAMESA_MESA ON VENDAMESA (LOJ_CODIGO, MES_CODIGO, CAI_DATA);
CREATE INDEX IX_VENDAMESA_CONTROLE ON VENDAMESA (LOJ_CODIGO, VME_CONTROLE);
