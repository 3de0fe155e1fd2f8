-- The service staff reports, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxEntregaDetalhado', 'Consulta Taxa de Entrega - por Período Detalhado') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxEntregaTxResumido', 'Consulta Taxa de Entrega - por Tx de Entrega Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxEntregaResumido', 'Consulta Taxa de Entrega - Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCancelamentoDelivery', 'Consulta de Cancelamento de Delivery') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxServicoMesaDetalhado', 'Consulta Taxa de Serviço - Detalhado') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxServicoMesaResumido', 'Consulta Taxa de Serviço - Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsTxServicoMesaProduto', 'Consulta Taxa de Serviço - por Período e por Produto') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsGorjeta', 'Consulta de Gorjeta') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONSGORJETAENTREGADOR', 'Consulta de Gorjeta de Entregador') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsFatEntregador', 'Consulta de Faturamento por Entregador') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsFatGarcomDetalhado', 'Consulta de movimentação de garçom detalhado') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMFATGARCOMRESUMIDO', 'Consulta de movimentação de garçom resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsFatGarcomProduto', 'Consulta de movimentação de garçom - por garçom e produto') MATCHING (PRG_FORM);
