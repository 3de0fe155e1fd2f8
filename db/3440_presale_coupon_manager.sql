-- A promotional coupon kept with a stored pre-sale keeps the supervisor who let it into the order
-- (empty when none was asked), so the sale that imports the pre-sale records the same name.
ALTER TABLE PREVENDAPROMOCAOCUPOM ADD VCP_USUGERENTE VARCHAR(30);
