-- Counters shared by the terminals of a store: one row per store (CONTROLE) and one per store and
-- cash date (CONTROLEDATA), one INTEGER column per counter. Each subsystem adds its own counter
-- columns with ALTER TABLE in its own script; the ones below are those of the central data module
-- and of the sale numbers every sale mode draws.
CREATE TABLE CONTROLE (
  LOJ_CODIGO INTEGER NOT NULL,
  PRV_CONTROLE INTEGER,
  VCL_CONTROLE INTEGER,
  ANG_CODIGO INTEGER,
  CLI_CODIGO INTEGER,
  ARM_CONTROLE INTEGER,
  CONSTRAINT PK_CONTROLE PRIMARY KEY (LOJ_CODIGO)
);

CREATE TABLE CONTROLEDATA (
  LOJ_CODIGO INTEGER NOT NULL,
  CAI_DATA DATE NOT NULL,
  VEN_CONTROLE INTEGER,
  VME_CONTROLE INTEGER,
  VBA_CONTROLE INTEGER,
  PRV_CONTROLE INTEGER,
  OIM_CONTROLE INTEGER,
  CONSTRAINT PK_CONTROLEDATA PRIMARY KEY (LOJ_CODIGO, CAI_DATA)
);
