-- The card transactions of the interactive clients (the dedicated card library and SiTef): one
-- row per transaction, written and committed before the library is asked to charge, confirm or
-- undo, so that the start after a fall settles what the library still holds: a transaction of a
-- stored sale is confirmed, any other undone; none is ever started again.
--   TTR_CLIENTE: 'D' the dedicated library, 'S' SiTef.
--   TTR_ESTADO: 'I' start asked, no answer recorded; 'A' approved, waiting for the coupon;
--               'C' confirmation asked; 'F' confirmed; 'U' undo asked; 'D' undone or refused.
CREATE TABLE TEFTRANSACAO (
  LOJ_CODIGO INTEGER NOT NULL,
  PDV_CODIGO INTEGER NOT NULL,
  TTR_ID INTEGER NOT NULL,
  TTR_CLIENTE CHAR(1) NOT NULL,
  TTR_ESTADO CHAR(1) NOT NULL,
  CAI_DATA DATE,
  VEN_CONTROLE INTEGER,
  FIN_CODIGO INTEGER,
  TTR_TIPO SMALLINT,
  TTR_VALOR NUMERIC(18,4),
  TTR_COO VARCHAR(20),
  TTR_DATACUPOM VARCHAR(8),
  TTR_HORACUPOM VARCHAR(6),
  TTR_NSU VARCHAR(20),
  TTR_MOMENTO TIMESTAMP,
  CONSTRAINT PK_TEFTRANSACAO PRIMARY KEY (LOJ_CODIGO, PDV_CODIGO, TTR_ID)
);
