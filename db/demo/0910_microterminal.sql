-- Demo micro terminal: a small sales device on port 1 whose day's register the manager imports
-- from the operational menu into one cash sale of its opening.
UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO, PDV_VDBALCAO, PDV_VDMESA, PDV_VDCARTAO,
  PDV_VDDELIVERY, PDV_VDMANUAL, PDV_TEF, PDV_DISPLAY, PDV_BALANCA, PDV_PESOBALANCA, PDV_ECF, PDV_NOTAFISCALCONSUMIDOR,
  PDV_TIPOEMISSAOQFX, PDV_MICROTERMINAL, PDV_MTPORTA, PDV_MTTIPO)
  VALUES (1, 4, 'Micro terminal', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 0, 0, 'N', 0, 'S', 1, 1)
  MATCHING (LOJ_CODIGO, PDV_CODIGO);
