-- The customer account statement for a period: its permission key, and the reads it makes of the
-- payments of an account by cash date.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClientePorPeriodo', 'Conta Cliente Por Período') MATCHING (PRG_FORM);

CREATE INDEX IDX_VENDACLIENTEPAGTO_DATA ON VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, CAI_DATA);
