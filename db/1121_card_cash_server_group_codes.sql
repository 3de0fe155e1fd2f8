-- A product group copied to the cash terminal's database carries the card terminal's prefix in
-- front of its code (group 3 of terminal 1005 is 10053 there): group codes take whole integers,
-- as product codes do. The key is made again around the wider column.
ALTER TABLE CADGRUPOPRODUTO DROP CONSTRAINT PK_CADGRUPOPRODUTO;
ALTER TABLE CADGRUPOPRODUTO ALTER COLUMN GRP_CODIGO TYPE INTEGER;
ALTER TABLE CADGRUPOPRODUTO ADD CONSTRAINT PK_CADGRUPOPRODUTO PRIMARY KEY (LOJ_CODIGO, GRP_CODIGO);
ALTER TABLE CADPRODUTO ALTER COLUMN GRP_CODIGO TYPE INTEGER;
