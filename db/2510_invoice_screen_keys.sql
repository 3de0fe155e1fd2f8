-- Access keys of the hand-written invoice screens: the NF-e screen (its store list offers the
-- stores where the user holds the key) and the NFC-e screen opened from the NFC-e console, whose
-- corrections need full access.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmVdNFe', 'Nota Fiscal Eletrônica') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('frmVdNFCe', 'Nota Fiscal Eletrônica ao Consumidor') MATCHING (PRG_FORM);
