-- The permission key of the registration of the day's valid card number ranges.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMCADINTERVALOCARTAO', 'Intervalo de cartões válidos') MATCHING (PRG_FORM);
