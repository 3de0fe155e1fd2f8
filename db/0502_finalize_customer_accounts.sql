-- Customer accounts: the sales charged to a customer's account are collected on its open account
-- ('A') until it is settled ('F'). One open account per customer and store.
CREATE TABLE VENDACLIENTE (
  LOJ_CODIGO INTEGER NOT NULL,
  VCL_CONTROLE INTEGER NOT NULL,
  CLI_CODIGO INTEGER NOT NULL,
  VCL_SITUACAO VARCHAR(1) DEFAULT 'A' NOT NULL,
  CONSTRAINT PK_VENDACLIENTE PRIMARY KEY (LOJ_CODIGO, VCL_CONTROLE)
);
CREATE INDEX IDX_VENDACLIENTE_CLI ON VENDACLIENTE (LOJ_CODIGO, CLI_CODIGO, VCL_SITUACAO);

-- The customer's registered consumer document.
ALTER TABLE CADCLIENTE ADD DOC_CODIGO INTEGER;
