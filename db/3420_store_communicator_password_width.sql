-- The communicator's password is kept under the secrets' key: its stored form (mark, nonce, tag
-- and the text, in base64) is longer than the password typed, which takes up to 100 characters.
ALTER TABLE CADLOJA ALTER COLUMN LOJ_COM_SENHA TYPE VARCHAR(200);
