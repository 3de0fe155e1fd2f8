-- The monthly tax files: the store's registration complete for SINTEGRA (a contact and a phone
-- of digits only, the foreign identifier and establishment with their captions for the receipt's
-- header) and for the Paraguayan sales book, the optional SINTEGRA records switched on and
-- the two dialogs' program rows. The month to generate comes with the past sales (db/demo/vendas).
UPDATE CADLOJA SET LOJ_PROP = 'Gerente Demonstração', LOJ_FONE = '8130000000', LOJ_IDENTPJEX = '80012345-6',
  LOJ_REPLEGIDENTPJEX = '1234567-8', LOJ_REPLEGRAZAOSOCIAL = 'Representante Demonstração', LOJ_NRESTABELECIMENTO = 1,
  LOJ_IDENTPJEXLEGENDA = 'RUC', LOJ_NRESTABLEGENDA = 'Estab.'
  WHERE LOJ_CODIGO = 1;
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG60D', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG60I', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG60R', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_REG61R', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmGerarArqMagSintegra', 'Gerar arquivo magnético - Sintegra') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmGerarArqMagHechaukaLivroVendas', 'Gerar arquivo magnético - Vendas Paraguai') MATCHING (PRG_FORM);
