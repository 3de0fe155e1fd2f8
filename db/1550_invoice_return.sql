-- The address of the state's consumer query page of the NFC-e, per store, state and environment
-- (1 production, 2 homologation), learnt from the QR-code URLs the middleware returns; the receipt
-- prints the consumer-query address.
CREATE TABLE CADENDERECOCONSULTANFCE (
  LOJ_CODIGO INTEGER NOT NULL,
  ECN_UF VARCHAR(2) NOT NULL,
  ECN_TPAMB SMALLINT NOT NULL,
  ECN_ENDERECO VARCHAR(255),
  ECN_ENDERECOCONSDANFE VARCHAR(255),
  CONSTRAINT PK_CADENDERECOCONSULTANFCE PRIMARY KEY (LOJ_CODIGO, ECN_UF, ECN_TPAMB)
);

-- The store's counter of justification codes (the middleware's contingency reasons are
-- registered as justifications).
ALTER TABLE CONTROLE ADD JUS_CODIGO INTEGER;
