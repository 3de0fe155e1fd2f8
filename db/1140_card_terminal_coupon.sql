-- The fiscal coupon of a card closed on a card terminal that hands its cards to the cash server:
-- 'P' while the terminal VCA_CUPOMPDV prints it (written and committed before the printer is
-- driven, so that the start-up recovery of that terminal finds an interrupted coupon however far
-- it got), 'S' once the printer closed it and its payment row is stored (the card is never printed
-- twice; it waits only for its hand-over), NULL when no coupon was printed.
ALTER TABLE VENDACARTAO ADD VCA_CUPOMTERMINAL CHAR(1);
ALTER TABLE VENDACARTAO ADD VCA_CUPOMPDV INTEGER;
-- Each start of a card terminal looks for its card coupons left at 'P'.
CREATE INDEX IX_VENDACARTAO_CUPOMTERMINAL ON VENDACARTAO (LOJ_CODIGO, VCA_CUPOMPDV, VCA_CUPOMTERMINAL);
-- A terminal sale whose copy on the cash server was taken back when the card was cancelled on the
-- card terminal ('S'): its items there are cancelled and its amounts taken out of the sale there,
-- once.
ALTER TABLE MAPEAMENTOVENDA ADD MAP_CANCELADO CHAR(1);
