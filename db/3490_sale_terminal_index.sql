-- The sales of a terminal over a period, the terminal first: the revenue by terminal sums each
-- terminal's sales of the period, and by the day first (IX_VENDA_ABERTURA) every terminal read the
-- sales of all of them over the whole period.
CREATE INDEX IX_VENDA_PDV_DATA ON VENDA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA);
