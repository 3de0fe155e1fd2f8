-- The hand-written NF-e: the recipient's state registration and SUFRAMA code on the customer.
ALTER TABLE CADCLIENTE ADD CLI_IE VARCHAR(20);
ALTER TABLE CADCLIENTE ADD CLI_CODSUFRAMA VARCHAR(20);
