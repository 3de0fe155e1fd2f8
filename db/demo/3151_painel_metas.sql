-- The head office's web service for the goals panel ("Operacional" > "Acompanhamento de Meta"):
-- its stand-in listens on 127.0.0.1:7430 while scripts/run.sh runs the program.
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_FOLENDSERVIDOR', '127.0.0.1:7430') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
