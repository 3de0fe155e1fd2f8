-- The emergency-password flag of the store's cash day, which the movement file reports per opening.
ALTER TABLE CAIXASITUACAO ADD CAI_SNHEMERG VARCHAR(1);
