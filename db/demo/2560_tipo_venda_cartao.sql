-- The card sale's site sale-type code of the store's terminals: the card sale checks it before
-- any card is fed, and writes it into every card sale.
UPDATE CADPDV SET PDV_TVSCARTAO = 61 WHERE LOJ_CODIGO = 1 AND PDV_TVSCARTAO IS NULL;
