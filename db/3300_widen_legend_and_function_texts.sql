-- The head office's product file carries legends of up to 100 characters and specific-function
-- descriptions of up to 50; the columns take them whole.
ALTER TABLE CADLEGENDA ALTER COLUMN LEG_LEGENDA TYPE VARCHAR(100);
ALTER TABLE CADFUNCAOESPECIFICA ALTER COLUMN FES_DESCRICAO TYPE VARCHAR(50);
