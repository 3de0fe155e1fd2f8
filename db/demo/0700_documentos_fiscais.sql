-- Fiscal documents beside the coupon: the counter terminal prints the credit voucher of a sale
-- on the fiscal printer as a management report, and a meal voucher paid above the total gives the
-- change as a credit voucher.
UPDATE CADPDV SET PDV_CVALEFISCAL = 'S', PDV_CVALEFISCAL_TIPO = 1 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1;
INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_TEF, FIN_EMITCVALE, FIN_CVALE, FIN_AUTGERENTE, FIN_PRIORIDADE)
  VALUES (1, 8, 'Vale-alimentação', 'S', 'N', 'S', 'N', 'N', 8);
INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 1, 8, 'Dinheiro');
