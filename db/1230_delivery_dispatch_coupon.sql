-- The fiscal coupon of a delivery order printed after its entry (at dispatch): 'P' while the
-- terminal VDE_CUPOMPDV prints it (written and committed before the printer is driven, so that the
-- start-up recovery of that terminal finds an interrupted coupon however far it got), 'S' once the
-- printer closed it (the order is never printed twice), NULL when no coupon was printed.
ALTER TABLE VENDADELIVERY ADD VDE_CUPOMFISCAL CHAR(1);
ALTER TABLE VENDADELIVERY ADD VDE_CUPOMPDV INTEGER;
