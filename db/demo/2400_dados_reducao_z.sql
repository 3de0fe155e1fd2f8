-- The stored Z-reduction data's consultation: the manager's profile takes every program row.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('LanctoDadosRedZ', 'Lançamento de dados da Redução Z') MATCHING (PRG_FORM);
