-- The delivery registrations: the counters that propose the next fee, region and delivery-time
-- codes, and the permission keys of their screens.
ALTER TABLE CONTROLE ADD TXE_CODIGO INTEGER;
ALTER TABLE CONTROLE ADD REG_CODIGO INTEGER;
ALTER TABLE CONTROLE ADD TVD_CODIGO INTEGER;

UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmCadTaxaEntrega', 'Cadastro de Taxa de Entrega') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmCadRegiao', 'Região para Taxa de Entrega') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FrmCadTempoDelivery', 'Cadastro de Tempo da Venda Delivery') MATCHING (PRG_FORM);
