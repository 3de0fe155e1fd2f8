-- The file-exchange card client's dedicated mode keeps a confirmation (CNF) or undo (NCN) that the
-- client never acknowledged as an open row of its own, to be sent again before the next request:
-- its request text is kept on that row, so each one waiting goes again as it was written (the
-- backup file holds only the last one).
ALTER TABLE TEFOPERACAO ADD TEF_REQUISICAO VARCHAR(2000);
