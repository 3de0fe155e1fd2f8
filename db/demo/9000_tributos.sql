-- Approximate tax burden (federal, state and municipal, in percent) that the fiscal coupon shows
-- for every demo product; applied last, so products added by the earlier demo files get it too.
UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, PRO_ALIQTRIBUTOSMUN = 0
  WHERE LOJ_CODIGO = 1 AND PRO_ALIQTRIBUTOSFED IS NULL AND PRO_ALIQTRIBUTOEST IS NULL AND PRO_ALIQTRIBUTOSMUN IS NULL;
