-- The cancellation (CNC) of a stored card operation, kept on the operation itself so that a
-- transaction is never cancelled twice:
--   TEF_CANCELAMENTO: NULL none; 'P' the cancellation was asked (its request may have gone), its
--                     outcome not yet known; 'S' cancelled by the management program.
--   TEF_IDCNC: the TEF_ID of the cancellation request.
-- 'P' is written with the request's intent (TEFINTENCAO) in one transaction; the answer, or the
-- start-up recovery reading it from the exchange folders, settles it.
ALTER TABLE TEFOPERACAO ADD TEF_CANCELAMENTO CHAR(1);
ALTER TABLE TEFOPERACAO ADD TEF_IDCNC INTEGER;
CREATE INDEX IX_TEFOPERACAO_VENDA ON TEFOPERACAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE);
