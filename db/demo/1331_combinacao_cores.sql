-- The pizzas' group in its own colours on the touch screens' tiles: red down to orange, white
-- captions (the combination window hands these colours on to the product look-up).
UPDATE CADGRUPOPRODUTO SET GRP_CORFUNDO = '$001E1EB4', GRP_MCORFUNDO2 = '$00288CF0', GRP_CORFONTEDESCRICAO = 'clWhite'
  WHERE LOJ_CODIGO = 1 AND GRP_CODIGO = 3;
