-- The completion of an order that is calling its customer: written before the pager is alerted
-- (CHP_SITUACAO "E") and marked once the transmitter took the line ("P"); the completion's rows
-- (the pager called, the panel's number, the end of production) are then stored and this row goes
-- with them. A row left by a fall is finished at the next start without alerting the pager again.
CREATE TABLE CHAMADAPEDIDO (
  LOJ_CODIGO INTEGER NOT NULL,
  CAI_DATA DATE NOT NULL,
  VEN_CONTROLE INTEGER NOT NULL,
  PDV_CODIGO SMALLINT NOT NULL,
  PGE_CODIGO SMALLINT,
  CHP_TIPOVENDA SMALLINT,
  CHP_PAINEL CHAR(1) DEFAULT 'N',
  CHP_SITUACAO CHAR(1) DEFAULT 'E' NOT NULL,
  CHP_HORA TIMESTAMP,
  CONSTRAINT PK_CHAMADAPEDIDO PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE),
  CONSTRAINT CK_CHP_SITUACAO CHECK (CHP_SITUACAO IN ('E', 'P'))
);
