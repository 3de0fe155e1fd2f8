-- One row per ticket with the hour its sale ended, for the billing by period: a finished sale that
-- keeps an item not cancelled (a joined tab card's emptied sale is no ticket), at its end time,
-- or, for the sales that store no end time (most do not), at the hour of its last item kept, so
-- each hour's tickets stand beside the items billed in it.
CREATE OR ALTER VIEW VTCHORA (LOJ_CODIGO, CAI_DATA, CAI_ABERTURA, PDV_CODIGO, VEN_CONTROLE, HORA) AS
  SELECT V.LOJ_CODIGO, V.CAI_DATA, V.CAI_ABERTURA, V.PDV_CODIGO, V.VEN_CONTROLE,
         COALESCE(CAST(V.VEN_HRFIMVENDA AS TIME),
                  (SELECT MAX(I.VIT_HORA) FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA
                     AND I.VEN_CONTROLE = V.VEN_CONTROLE AND COALESCE(I.VIT_CANCELADO, 'N') = 'N'),
                  CAST(V.VEN_HRINICIOVENDA AS TIME))
  FROM VENDA V
  WHERE V.VEN_SITUACAO = 'F'
    AND EXISTS (SELECT 1 FROM VENDAITEM K WHERE K.LOJ_CODIGO = V.LOJ_CODIGO AND K.CAI_DATA = V.CAI_DATA
                  AND K.VEN_CONTROLE = V.VEN_CONTROLE AND COALESCE(K.VIT_CANCELADO, 'N') = 'N');
