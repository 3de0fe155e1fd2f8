-- The product searches read the catalogue in the order they open in (by description, ties by
-- code): walking this index gives their first rows without sorting the whole catalogue first.
CREATE INDEX IX_CADPRODUTO_DESCRICAO ON CADPRODUTO (PRO_DESCRICAO, PRO_CODIGO);
