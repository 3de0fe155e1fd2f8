-- Demo production display: the kitchen's screen (COZINHA, production terminal 3), showing the
-- dishes weighed at the counter (the salad). Terminal 1 sends to the displays and, so that one PC
-- can try both sides, shows the kitchen's screen itself from the main menu ("Tela de Produção").
-- The cheese bread and the espresso stay on the printed tickets only: table service does not yet
-- send its conferred items to the displays.
UPDATE OR INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO, TRP_TIPO, TRP_REGTEMPOPRODUCAO)
  VALUES (1, 3, 'COZINHA', 'P', 'S') MATCHING (LOJ_CODIGO, TRP_CODIGO);
UPDATE OR INSERT INTO CONTROLE (LOJ_CODIGO, TRP_CODIGO) VALUES (1, 3) MATCHING (LOJ_CODIGO);

UPDATE OR INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO)
  VALUES (1, 3, 1, 3) MATCHING (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA);

UPDATE CADPDV SET PDV_ENVIARTRP = 'S', PDV_TRP = 3 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1;
