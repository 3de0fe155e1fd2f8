-- The table reports and the flash sales of the open day, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMFATGIROMESA', 'Relatório de Giro de Mesa') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmRelMesasAberta', 'Relatório de Mesas/Cartões') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFlashVendas', 'Flash de Vendas') MATCHING (PRG_FORM);
