-- Terminal 1 weighs on a scale of the kind registered as "Outras" (the PcScale library; the
-- simulated one reads the weight in grams from balanca/PcScale.txt in the data folder), gross
-- weight. "Salada por quilo" and the other products sold by weight read it at the counter.
UPDATE CADPDV SET PDV_BALANCA = 'S', PDV_MARCABALANCA = 0, PDV_PESOBALANCA = 0 WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1;
