-- The showcase products' ICMS situation and fiscal operation, fitting their tax-rate letters, so
-- that only the demo's deliberate mismatch shows the CST alert on the bulk configuration screens.
UPDATE RCADPRODUTO SET
  PRO_CST = CASE SUBSTRING(PRO_ST FROM 1 FOR 1) WHEN 'T' THEN '00' WHEN 'I' THEN '40' WHEN 'N' THEN '41' WHEN 'F' THEN '60' END,
  PRO_CFOP = COALESCE(PRO_CFOP, CASE SUBSTRING(PRO_ST FROM 1 FOR 1) WHEN 'F' THEN '5405' WHEN 'T' THEN '5102'
                                    WHEN 'I' THEN '5102' WHEN 'N' THEN '5102' END)
  WHERE LOJ_CODIGO = 1 AND PRO_CST IS NULL AND PRO_ST IS NOT NULL;
