-- The cash reports find the store's registered sale type of a sale's kind (an item whose site
-- code names no registered type is summed under it).
CREATE INDEX IX_CADTIPOVENDA_KIND ON CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGOFC);
