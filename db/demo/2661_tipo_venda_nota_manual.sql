-- The paper-invoice sale's site sale-type codes of the store's terminals: the manual sale refuses
-- to open while any of its four (counter, delivery, table, card) is missing, so every terminal
-- writes its paper invoices as "NOTA MANUAL".
UPDATE CADPDV SET PDV_TVSMANBALCAO = 62 WHERE LOJ_CODIGO = 1 AND PDV_TVSMANBALCAO IS NULL;
UPDATE CADPDV SET PDV_TVSMANDELIVERY = 62 WHERE LOJ_CODIGO = 1 AND PDV_TVSMANDELIVERY IS NULL;
UPDATE CADPDV SET PDV_TVSMANMESA = 62 WHERE LOJ_CODIGO = 1 AND PDV_TVSMANMESA IS NULL;
UPDATE CADPDV SET PDV_TVSMANCARTAO = 62 WHERE LOJ_CODIGO = 1 AND PDV_TVSMANCARTAO IS NULL;
