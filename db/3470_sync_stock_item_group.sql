-- The stock items the head office sends keep their item group and the day they were switched off
-- (the product file names the group of each item and deactivates the items it no longer lists).
-- Added only when missing: another subsystem may bring them.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADITEMESTOQUE' AND RDB$FIELD_NAME = 'GRI_CODIGO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADITEMESTOQUE ADD GRI_CODIGO INTEGER';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADITEMESTOQUE' AND RDB$FIELD_NAME = 'ITE_DTDESATIVACAO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CADITEMESTOQUE ADD ITE_DTDESATIVACAO DATE';
END^
SET TERM ; ^
