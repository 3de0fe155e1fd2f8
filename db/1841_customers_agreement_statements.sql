-- The access keys of the agreement statements per open account and per agreement.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClienteConvenioDetalhado', 'Consulta Conta Cliente - Convênio Detalhado') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClienteConvenioPorCliente', 'Consulta Conta Cliente - Cliente por Convênio') MATCHING (PRG_FORM);
