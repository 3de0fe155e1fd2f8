-- A paper invoice is entered once per store: its number, series and sub-series name one note.
-- Two terminals typing the same note meet here when the second stores its sale.
CREATE UNIQUE INDEX UQ_VENDAMANUAL_NOTA ON VENDAMANUAL (LOJ_CODIGO, VMA_NUMERO, VMA_SERIE, VMA_SUBSERIE);
