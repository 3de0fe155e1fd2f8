-- What is typed in a product search is looked up in any case and without the leading blanks the
-- list ignores: this index finds the descriptions beginning with a typed text by a range, in the
-- order of the same expression, so a look-up reads the rows it brings and no others.
CREATE INDEX IX_CADPRODUTO_DESCRICAO_CAIXA ON CADPRODUTO COMPUTED BY (UPPER(TRIM(LEADING FROM PRO_DESCRICAO)));
