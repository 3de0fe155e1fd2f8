-- The totalisers of each stored Z reduction (ARQMAGM): one row per tax rate, substitution,
-- exempt, not taxed, discounts and cancellations, written and deleted together with their header.
-- A printer may hold the same rate twice, so the code is no key.
CREATE TABLE ARQMAGA (
  LOJ_CODIGO INTEGER NOT NULL,
  ARM_CONTROLE INTEGER NOT NULL,
  ARA_ALIQUOTA VARCHAR(4) NOT NULL,
  ARA_VALOR NUMERIC(18,2)
);
CREATE INDEX IX_ARQMAGA_REDUCAO ON ARQMAGA (LOJ_CODIGO, ARM_CONTROLE);
