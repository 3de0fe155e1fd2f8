-- The demo store's registration completed: its city, owners, accountant and the technician of its
-- electronic fiscal book file. The back-office terminal (2) weighs on an Urano scale (model
-- "URANO 10 ou 11" on COM1), set up from the configuration menu's "Configuração de Balança".
UPDATE CADLOJA SET CID_CODIGO = 2611606, LOJ_PROP = 'ANA DEMONSTRAÇÃO', LOJ_CONTNOME = 'Contábil Recife',
  LOJ_CONTCRC = '12345', LOJ_CONTFONE = '8130001111', CID_CODIGOCONT = 2611606 WHERE LOJ_CODIGO = 1;
UPDATE OR INSERT INTO CADLOJATECNICO (LOJ_CODIGO, TEC_NOME, TEC_CPF, TEC_FONE, TEC_EMAIL)
  VALUES (1, 'Carlos Técnico', '52998224725', '8130002222', 'tecnico@mendro.example') MATCHING (LOJ_CODIGO);
UPDATE CADPDV SET PDV_BALANCA = 'S', PDV_MARCABALANCA = 1, PDV_MODELOBALANCA = 0, PDV_PORTABALANCA = 0
  WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2;
UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_BALANCA', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO);
