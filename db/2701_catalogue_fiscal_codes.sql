-- The fiscal code lists that come with the database: ICMS tax situations, the common CFOPs,
-- goods origins, CSOSN, PIS and COFINS situations, ICMS base modalities and relief reasons.
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('00', 'Tributada integralmente');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('10', 'Tributada e com cobrança do ICMS por substituição tributária');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('20', 'Com redução de base de cálculo');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('30', 'Isenta ou não tributada e com cobrança do ICMS por substituição tributária');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('40', 'Isenta');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('41', 'Não tributada');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('50', 'Suspensão');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('51', 'Diferimento');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('60', 'ICMS cobrado anteriormente por substituição tributária');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('70', 'Com redução de base de cálculo e cobrança do ICMS por substituição tributária');
INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('90', 'Outras');

INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (1102, 'Compra para comercialização');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (2102, 'Compra para comercialização');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (3102, 'Compra para comercialização');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5101, 'Venda de produção do estabelecimento');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5102, 'Venda de mercadoria adquirida ou recebida de terceiros');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5405, 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5933, 'Prestação de serviço tributado pelo ISSQN');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (6102, 'Venda de mercadoria adquirida ou recebida de terceiros');
INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (7102, 'Venda de mercadoria adquirida ou recebida de terceiros');

INSERT INTO CADORIGEMCST (OCS_CODIGO, OCS_DESCRICAO, OCS_ATIVO) VALUES (0, '0 - Nacional', 'S');
INSERT INTO CADORIGEMCST (OCS_CODIGO, OCS_DESCRICAO, OCS_ATIVO) VALUES (1, '1 - Estrangeira - importação direta', 'S');
INSERT INTO CADORIGEMCST (OCS_CODIGO, OCS_DESCRICAO, OCS_ATIVO) VALUES (2, '2 - Estrangeira - adquirida no mercado interno', 'S');

INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (102, '102 - Tributada sem permissão de crédito', 'S');
INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (103, '103 - Isenção do ICMS para faixa de receita bruta', 'S');
INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (300, '300 - Imune', 'S');
INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (400, '400 - Não tributada', 'S');
INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (500, '500 - ICMS cobrado anteriormente por substituição tributária', 'S');
INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (900, '900 - Outros', 'S');

INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('01', '01 - Operação tributável com alíquota básica', 'S');
INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('04', '04 - Operação tributável monofásica - revenda a alíquota zero', 'S');
INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('49', '49 - Outras operações de saída', 'S');
INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('99', '99 - Outras operações', 'S');

INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('01', '01 - Operação tributável com alíquota básica', 'S');
INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('04', '04 - Operação tributável monofásica - revenda a alíquota zero', 'S');
INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('49', '49 - Outras operações de saída', 'S');
INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('99', '99 - Outras operações', 'S');

INSERT INTO CADMODBCICMS (CMI_CODIGO, CMI_DESCRICAO, CMI_ATIVO) VALUES (0, 'Margem valor agregado (%)', 'S');
INSERT INTO CADMODBCICMS (CMI_CODIGO, CMI_DESCRICAO, CMI_ATIVO) VALUES (1, 'Pauta (valor)', 'S');
INSERT INTO CADMODBCICMS (CMI_CODIGO, CMI_DESCRICAO, CMI_ATIVO) VALUES (2, 'Preço tabelado máximo (valor)', 'S');
INSERT INTO CADMODBCICMS (CMI_CODIGO, CMI_DESCRICAO, CMI_ATIVO) VALUES (3, 'Valor da operação', 'S');

INSERT INTO CADMODBCICMSST (CMS_CODIGO, CMS_DESCRICAO, CMS_ATIVO) VALUES (0, 'Preço tabelado ou máximo sugerido', 'S');
INSERT INTO CADMODBCICMSST (CMS_CODIGO, CMS_DESCRICAO, CMS_ATIVO) VALUES (4, 'Margem valor agregado (%)', 'S');
INSERT INTO CADMODBCICMSST (CMS_CODIGO, CMS_DESCRICAO, CMS_ATIVO) VALUES (5, 'Pauta (valor)', 'S');

INSERT INTO CADMOTIVODESONICMS (MDI_CODIGO, MDI_DESCRICAO) VALUES (1, 'Táxi');
INSERT INTO CADMOTIVODESONICMS (MDI_CODIGO, MDI_DESCRICAO) VALUES (9, 'Outros');
INSERT INTO CADMOTIVODESONICMS (MDI_CODIGO, MDI_DESCRICAO) VALUES (12, 'Órgão de fomento e desenvolvimento agropecuário');
