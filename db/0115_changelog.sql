-- Sales of an earlier day changed after they were sent (answers of electronic invoices, voiding,
-- duplicated sales): the day's export sends them again under their own sale day.
CREATE TABLE VENDALOGALTERACAO (
  LOJ_CODIGO INTEGER NOT NULL,
  VLA_DATA DATE NOT NULL,
  CAI_DATA DATE NOT NULL,
  VEN_CONTROLE INTEGER NOT NULL,
  CONSTRAINT PK_VENDALOGALTERACAO PRIMARY KEY (LOJ_CODIGO, VLA_DATA, CAI_DATA, VEN_CONTROLE)
);
