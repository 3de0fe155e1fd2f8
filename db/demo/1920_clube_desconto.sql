-- The demo reaches the discount club's ticket service through its description, served by the
-- stand-in (platform/ticket-sim) started with: validacao-ticket --porta 8089
-- The namespace, service and port names keep their defaults.
INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_WSDLVALIDACAOTICKET', 'http://127.0.0.1:8089/wsdl');
