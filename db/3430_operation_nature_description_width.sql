-- An operation nature's description takes up to 250 characters.
ALTER TABLE CADNATUREZAOP ALTER COLUMN NOP_DESCRICAO TYPE VARCHAR(250);
