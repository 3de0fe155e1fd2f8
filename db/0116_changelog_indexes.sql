-- The cash opening dates the change log rows written before the day was known, whatever the store.
CREATE INDEX IX_VENDALOGALTERACAO_DATA ON VENDALOGALTERACAO (VLA_DATA);
