-- The name of the "imported" answer being delivered for a call-centre order: stored after its file
-- is reserved and before it is written, so that an order answered just before a fall is never
-- answered twice.
ALTER TABLE VENDADELIVERY ADD VDE_CALLRETORNO VARCHAR(40);
