-- The production displays per terminal screen: its program row (the store list is filled by this key).
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCONFIGTRPPDV', 'Configuração de TRP por PDV') MATCHING (PRG_FORM);
