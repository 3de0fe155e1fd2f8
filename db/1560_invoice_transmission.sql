-- The journal of the NFC-e and CF-e SAT transmission: one row per document on its way to the
-- fiscal middleware, written and committed before the request goes out and removed once the
-- answer is recorded. A start that finds one asks the middleware about the document (by its
-- series and number, at the middleware it was sent to) instead of sending it again.
CREATE TABLE NFCEENVIO (
  LOJ_CODIGO INTEGER NOT NULL,
  CAI_DATA DATE NOT NULL,
  VEN_CONTROLE INTEGER NOT NULL,
  PDV_CODIGO INTEGER NOT NULL,
  NEV_ENDERECO VARCHAR(100),
  NEV_PORTA VARCHAR(10),
  NEV_CNPJ VARCHAR(18),
  NEV_SERIE VARCHAR(3),
  NEV_NUMERO INTEGER,
  NEV_TPAMB SMALLINT,
  NEV_VERSAO VARCHAR(10),
  NEV_TPDANFE VARCHAR(2),
  NEV_PROTOCOLO VARCHAR(60),
  NEV_MOMENTO TIMESTAMP,
  CONSTRAINT PK_NFCEENVIO PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
);
