-- The last month's closed day of the SINTEGRA file (2910) also feeds the SPED Fiscal and the
-- electronic fiscal book: its coupon under the day's Z reduction (counter 41 of the printer that
-- issued it, registered in the store) on the printer's date.
UPDATE OR INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_CODIGO, ECF_ECF, ECF_MODELO)
  VALUES (1, 'DEMO000000000001', 2, 1, '1') MATCHING (LOJ_CODIGO, ECF_NUMSERIE);
UPDATE VENDA SET VEN_CRZ = 41, VEN_ECF = 1, VEN_DATAECF = CAI_DATA
  WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 9001 AND CAI_DATA = CURRENT_DATE - EXTRACT(DAY FROM CURRENT_DATE) - 4;
