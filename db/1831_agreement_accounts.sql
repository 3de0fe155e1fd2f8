-- The agreement accounts: the payment of an agreement's customers together, the balance summary
-- per agreement and the balances per customer of an agreement (with their export file).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmPagtoConvenio', 'Pagamento de Convênio') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClienteConvenioResumido', 'Convênio - Por Período Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmConsCTAClientePorConvenio', 'Convênio - Por Período e Cliente') MATCHING (PRG_FORM);

-- The agreement's accounts are found through the customers' agreement.
CREATE INDEX IDX_CADCLIENTE_CNV ON CADCLIENTE (LOJ_CODIGO, CNV_CODIGO);
