-- The serial of the store's certificate (Fisco/Certificados of the data folder) that signs the
-- legal XML documents to the tax authority. The service's address is left empty: the documents
-- are kept and marked without transmission until mendro-setup --fisco points it at the stand-in.
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_PAFFISCOCERTIFICADO', '1A2B3C') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
