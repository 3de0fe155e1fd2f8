-- The demo's model rows of the other makers the fiscal-printer simulator plays, keyed by the
-- maker's code as the other rows are: Elgin (8), Epson (9) and Dataregis (6); mendro-setup --ecf
-- moves the terminal to one.
INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO, ECF_TERMICA, ECF_MFD, ECF_ARREDONDAMENTO)
VALUES (8, 1, 'Elgin FIT (MFD)', 'S', 'S', 0);
INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO, ECF_TERMICA, ECF_MFD, ECF_ARREDONDAMENTO)
VALUES (9, 1, 'Epson TM-T81 FBIII (MFD)', 'S', 'S', 0);
INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO, ECF_TERMICA, ECF_MFD, ECF_ARREDONDAMENTO)
VALUES (6, 1, 'Dataregis (MFD)', 'S', 'S', 0);
