-- The daily export screens (the two client sales files and the payment methods), for the access
-- rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmExportarArquivoTabrano', 'Exportação de Arquivo Tabrano') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMEXPORTARARQUIVOPELMONT', 'Exportação de Arquivo Pelmont') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMEXPORTARARQUIVOFINALIZADORES', 'Exportação de Finalizadores de Venda') MATCHING (PRG_FORM);
