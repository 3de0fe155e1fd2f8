-- The fiscal printer is looked up by its serial number alone.
CREATE INDEX IX_CADECF_NUMSERIE ON CADECF (ECF_NUMSERIE);
