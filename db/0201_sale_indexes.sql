-- Look-ups of sales by columns other than the primary key. A day's sales are reached through the
-- primary key's leading columns (store, day); these are the look-ups that have no such start: the
-- crash recovery's search for sales never dated, and the credit notes of a sale being opened.
CREATE INDEX IX_VENDADELIVERY_DTABERTURA ON VENDADELIVERY (VDE_DTABERTURA);
CREATE INDEX IX_VENDAMESA_DTABERTURA ON VENDAMESA (VME_DTABERTURA);
CREATE INDEX IX_VENDACARTAO_DTABERTURA ON VENDACARTAO (VCA_DTABERTURA);
CREATE INDEX IX_CONTRAVALE_VENDA ON CONTRAVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE);
