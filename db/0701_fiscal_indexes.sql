-- The reduction count looks the memory records up by the printer's number in homologation mode.
CREATE INDEX IX_ARQMAGM_ECF ON ARQMAGM (LOJ_CODIGO, ARM_ECF);
