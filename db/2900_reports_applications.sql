-- The ordering applications a delivery order can come from (the store's own call centre, the
-- online ordering sites); the delivery listing filters and names orders by them. An order without
-- an application counts as application 4.
CREATE TABLE CADAPLICACAO (
  LOJ_CODIGO INTEGER NOT NULL,
  APP_CODIGO INTEGER NOT NULL,
  APP_NOME VARCHAR(40),
  APP_ATIVO CHAR(1) DEFAULT 'S',
  CONSTRAINT PK_CADAPLICACAO PRIMARY KEY (LOJ_CODIGO, APP_CODIGO)
);

-- The report screens of the revenue menu and the sales listings, for the access rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatData', 'Faturamento por Data') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatHora', 'Faturamento por Hora') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatPdv', 'Faturamento por PDV - Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatPdvData', 'Faturamento por PDV e por Data') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatOperador', 'Faturamento por Operador - Resumido') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatOperData', 'Faturamento por Operador e por Data') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatVendaBalcao', 'Faturamento Venda Balcão') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatVendaDelivery', 'Faturamento Venda Delivery') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatVendaMesa', 'Faturamento Venda Mesa') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatVendaCartao', 'Faturamento Venda Cartão') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmFatVendaManual', 'Faturamento NF. Manual') MATCHING (PRG_FORM);
