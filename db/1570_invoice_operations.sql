-- The journal of the follow-up operations on electronic documents that go to the fiscal
-- middleware: a cancellation ('C') of a sale's document or the voiding ('I') of a range of
-- numbers. The row is written and committed before the request goes out and removed once the
-- answer is recorded; a start that finds one asks the middleware about the document (or the
-- first number of the range) and records what it says, never sending the request again.
CREATE TABLE NFCEOPERACAO (
  NOP_ID INTEGER NOT NULL,
  LOJ_CODIGO INTEGER NOT NULL,
  PDV_CODIGO INTEGER NOT NULL,
  NOP_TIPO CHAR(1) NOT NULL,
  CAI_DATA DATE,
  VEN_CONTROLE INTEGER,
  NOP_SERIE VARCHAR(3),
  NOP_NUMINICIAL INTEGER,
  NOP_NUMFINAL INTEGER,
  NOP_SITUACAO CHAR(1),
  JUS_CODIGO INTEGER,
  NOP_USUAUTO VARCHAR(30),
  NOP_JUSTIFICATIVA VARCHAR(255),
  NOP_MOMENTO TIMESTAMP,
  CONSTRAINT PK_NFCEOPERACAO PRIMARY KEY (NOP_ID)
);

CREATE SEQUENCE GEN_NFCEOPERACAO;
