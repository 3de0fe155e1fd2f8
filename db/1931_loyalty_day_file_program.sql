-- The loyalty programme's day-file screen under the users' rights.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('FRMGERARARQDOTZ', 'Gerar Arquivo de Movimento Fidelidade') MATCHING (PRG_FORM);
