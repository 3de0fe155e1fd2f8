-- The printer of each report on each terminal: a row may name no printer (0), as the routing
-- screen creates it for every report of the store before a printer is chosen. The row's printer
-- is therefore no longer bound to the terminal's printers; whoever prints a report joins them.
ALTER TABLE RELIMPRRELA DROP CONSTRAINT FK_RELIMPRRELA_PDV;
