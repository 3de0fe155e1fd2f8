-- The store's password at a ticket-validation service is kept under the secrets' key, whose stored
-- form is longer than the password.
ALTER TABLE CADVALIDACAOTICKET ALTER COLUMN VAL_SENHA TYPE VARCHAR(250);
