-- What an online order still owes after a step that drives the fiscal printer or the fiscal
-- middleware: 'I' its completion (the fiscal document of the import, the status returns and the
-- production), written with the imported sale in one transaction and removed with the order's
-- imported mark; 'C' its cancellation from the monitor, written before the electronic document's
-- cancellation is asked for and removed once the order is cancelled. The monitor of the terminal
-- that left a row finishes it at its next cycle.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ZUNTFOODPENDENCIA')) THEN
    EXECUTE STATEMENT 'CREATE TABLE ZUNTFOODPENDENCIA (LOJ_CODIGO INTEGER NOT NULL, CAI_DATA DATE NOT NULL, VEN_CONTROLE INTEGER NOT NULL, ZFP_TIPO VARCHAR(1) NOT NULL, PDV_CODIGO INTEGER NOT NULL, ZFP_PEDIDO VARCHAR(30), ZFP_USUARIO VARCHAR(30), ZFP_USUGERENTE VARCHAR(30), ZFP_HORA TIMESTAMP, CONSTRAINT PK_ZUNTFOODPENDENCIA PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, ZFP_TIPO))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_ZUNTFOODPENDENCIA_PDV')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_ZUNTFOODPENDENCIA_PDV ON ZUNTFOODPENDENCIA (LOJ_CODIGO, PDV_CODIGO)';
END^
SET TERM ; ^
