-- The fan club's coffee promotion ran last month: the programme report of that period still shows
-- its options (the juice the catalogue lacks among them), while a cash opening of today has no
-- current promotion to warn about. mendro-setup --descontos brings it into the current month.
UPDATE CADPROMOCAO SET PRM_DTINI = CURRENT_DATE - 50, PRM_DTVAL = CURRENT_DATE - 20 WHERE LOJ_CODIGO = 1 AND PRM_CONTROLE = 900;
