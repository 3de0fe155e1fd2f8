-- The counter terminal takes paper invoices: "NF Manual" on the payment screen ties one to the
-- sale being paid, with the store's usual series.
UPDATE CADPDV SET PDV_VDMANUAL = 'S' WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1;
INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MANSERIE', 'D');
