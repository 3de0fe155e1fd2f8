-- The legal files of a period read only that period, however long the store's history: the
-- coupons under a printer's Z counter (a reduction's coupons, a coupon's reduction), the coupons
-- and their cancelled attempts by the date the printer gave them, and the reductions of a period.
CREATE INDEX IX_VENDA_REDUCAO ON VENDA (LOJ_CODIGO, VEN_NUMSERIE, VEN_CRZ);
CREATE INDEX IX_VENDA_DATAECF ON VENDA COMPUTED BY (COALESCE(VEN_DATAECF, CAI_DATA));
CREATE INDEX IX_CANCVENDAAUX_DATAECF ON CANCVENDAAUX COMPUTED BY (COALESCE(VEN_DATAECF, CAI_DATA));
CREATE INDEX IX_ARQMAGM_DATA ON ARQMAGM (LOJ_CODIGO, ARM_DATA);
