-- Demo of the product prioritisation screen: the coffee is shown first.
UPDATE CADPRODUTO SET PRO_PRIORIZAR = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2;
