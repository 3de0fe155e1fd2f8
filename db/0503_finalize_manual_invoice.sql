-- The payment screens look a paper invoice up by its number before tying it to a sale.
CREATE INDEX IX_VENDAMANUAL_NUMERO ON VENDAMANUAL (LOJ_CODIGO, VMA_NUMERO);
