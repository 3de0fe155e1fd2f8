-- The delivery customer of the demo store, found by her phone on the order screens: the agreement
-- accounts took customer 10 for one of their own, so she has a code of her own (with her address,
-- her district's fee and the phone) and the agreement's customer keeps no phone.
UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, CLI_BAIRRO,
  CLI_CEP, CID_CODIGO, CLI_REFERENCIA, TXE_CODIGO, CLI_BLOQUEADO, CLI_LIMITE, CLI_SALDO)
  VALUES (1, 12, 'Maria Souza', '81999990000', 'Rua das Flores', 120, 'Ap 3', 'Boa Viagem', '51020-000', 2611606,
  'Em frente à padaria', 1, 'N', 'N', 0)
  MATCHING (LOJ_CODIGO, CLI_CODIGO);
UPDATE CADCLIENTE SET CLI_FONE = NULL WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 10 AND CLI_NOME <> 'Maria Souza';
UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, CLI_CODIGO) VALUES (1, 12) MATCHING (LOJ_CODIGO);
UPDATE CADCLIENTE SET REG_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 12;
