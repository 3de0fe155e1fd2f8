-- A department ticket may go to the terminal's fiscal printer, inside a management report
-- (TKD_FISCAL = 'S'); all fiscal departments of one run are one such ticket. Before the report
-- is opened the ticket is marked "T" with the printer's COO of that moment (TKD_COO): at the next
-- start the COO the printer gives then tells whether the report was opened.
ALTER TABLE TICKETDEPTO ADD TKD_FISCAL CHAR(1) DEFAULT 'N' NOT NULL, ADD TKD_COO VARCHAR(10);
-- "F": every line of a fiscal ticket is out, the report not yet known to be closed.
ALTER TABLE TICKETDEPTO DROP CONSTRAINT CK_TKD_SITUACAO;
ALTER TABLE TICKETDEPTO ADD CONSTRAINT CK_TKD_SITUACAO CHECK (TKD_SITUACAO IN ('P', 'T', 'F', 'E'));
