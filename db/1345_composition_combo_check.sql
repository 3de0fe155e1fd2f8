-- Which automatic combo a sale's remaining products form next.
-- PRODUTOS lists the products and their quantities as "12|2.00, 57|1.00". The answer is one
-- combination of one active combo of the store that those quantities can form, taken from the
-- expansion in COMBOAUTOMATICOAUX: one row per product with the units it takes and their share of
-- the discount. Among the combinations that fit, the one with the greatest total discount comes
-- first (then the lowest combo and combination numbers). No row when none fits.
-- A combination that takes no unit of some product is never returned: it could be formed forever.
SET TERM ^ ;
CREATE PROCEDURE VERIFICAR_COMBO (
  LOJ_CODIGO INTEGER,
  PRODUTOS VARCHAR(8000))
RETURNS (
  CBA_CODIGO INTEGER,
  PRO_CODIGO INTEGER,
  CBA_QTDE NUMERIC(15,4),
  CBA_VLRDESCTO NUMERIC(15,4))
AS
DECLARE VARIABLE LISTA VARCHAR(8010);
DECLARE VARIABLE COMBO INTEGER;
DECLARE VARIABLE COMBINACAO INTEGER;
DECLARE VARIABLE PRODUTO INTEGER;
DECLARE VARIABLE QTDE NUMERIC(15,4);
DECLARE VARIABLE CHAVE VARCHAR(20);
DECLARE VARIABLE INICIO INTEGER;
DECLARE VARIABLE FIM INTEGER;
DECLARE VARIABLE FORMA SMALLINT;
BEGIN
  -- Every entry between commas (",12|2.00,57|1.00,"), so that one code is never found inside another.
  LISTA = ',' || REPLACE(COALESCE(PRODUTOS, ''), ' ', '') || ',';
  -- Only combinations whose every product is listed; their quantities are checked below.
  FOR SELECT X.CBA_CODIGO, X.CBA_SEQUENCIA
        FROM COMBOAUTOMATICOAUX X
        JOIN COMBOAUTOMATICO C ON C.LOJ_CODIGO = X.LOJ_CODIGO AND C.CBA_CODIGO = X.CBA_CODIGO
       WHERE X.LOJ_CODIGO = :LOJ_CODIGO AND UPPER(C.CBA_ATIVO) = 'S'
       GROUP BY X.CBA_CODIGO, X.CBA_SEQUENCIA
      HAVING MIN(COALESCE(X.CBA_QTDE, 0)) >= 1
         AND COUNT(*) = SUM(IIF(POSITION(',' || X.PRO_CODIGO || '|' IN :LISTA) > 0, 1, 0))
       ORDER BY MAX(COALESCE(X.CBA_VLRDESCTOTOTAL, 0)) DESC, X.CBA_CODIGO, X.CBA_SEQUENCIA
        INTO :COMBO, :COMBINACAO
  DO BEGIN
    FORMA = 1;
    FOR SELECT PRO_CODIGO, CBA_QTDE
          FROM COMBOAUTOMATICOAUX
         WHERE LOJ_CODIGO = :LOJ_CODIGO AND CBA_CODIGO = :COMBO AND CBA_SEQUENCIA = :COMBINACAO
          INTO :PRODUTO, :QTDE
    DO BEGIN
      CHAVE = ',' || PRODUTO || '|';
      INICIO = POSITION(CHAVE IN LISTA);
      IF (INICIO = 0) THEN
        FORMA = 0;
      ELSE BEGIN
        INICIO = INICIO + CHAR_LENGTH(CHAVE);
        FIM = POSITION(',', LISTA, INICIO);
        IF (CAST(SUBSTRING(LISTA FROM INICIO FOR FIM - INICIO) AS NUMERIC(15,4)) < TRUNC(QTDE)) THEN
          FORMA = 0;
      END
      IF (FORMA = 0) THEN
        LEAVE;
    END
    IF (FORMA = 1) THEN BEGIN
      FOR SELECT PRO_CODIGO, TRUNC(CBA_QTDE), COALESCE(CBA_VLRDESCTO, 0)
            FROM COMBOAUTOMATICOAUX
           WHERE LOJ_CODIGO = :LOJ_CODIGO AND CBA_CODIGO = :COMBO AND CBA_SEQUENCIA = :COMBINACAO
           ORDER BY PRO_CODIGO
            INTO :PRO_CODIGO, :CBA_QTDE, :CBA_VLRDESCTO
      DO BEGIN
        CBA_CODIGO = COMBO;
        SUSPEND;
      END
      EXIT;
    END
  END
END^
SET TERM ; ^
