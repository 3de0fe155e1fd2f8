-- Demo cash reports: the reduction and closing reports print on the receipt printer of
-- terminal 1, and the payment methods say whether they are debit methods (none is).
INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 20, 'Redução de caixa');
INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 21, 'Fechamento de caixa');
INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 20, 1, 1);
INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 21, 1, 1);
UPDATE CADFINALIZADOR SET FIN_DEBITO = 'N' WHERE LOJ_CODIGO = 1 AND FIN_DEBITO IS NULL;
