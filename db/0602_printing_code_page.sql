-- The character table (code page) a receipt printer prints in, by name ("CP850", "CP860", "CP858",
-- "CP437", "CP1252", or "ISO-8859-1" for a printer that selects none). Every job on the printer
-- selects it first (ESC t n) and writes its text in it; the printers registered before get CP850.
ALTER TABLE CADIMPRESSORA ADD IMP_PAGINACODIGO VARCHAR(12) DEFAULT 'CP850';
UPDATE CADIMPRESSORA SET IMP_PAGINACODIGO = 'CP850' WHERE IMP_PAGINACODIGO IS NULL;
