-- The day closing deletes the audit rows older than the store's log period: they are found by date.
CREATE INDEX IDX_LOG_DATA ON LOG (LOG_DATA);
