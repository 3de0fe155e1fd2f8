-- The kiosk's guided sale: a line chosen in a step of a product that was itself chosen in a step
-- hangs on that product's line, so that the line and everything chosen for it leave the order
-- together.
ALTER TABLE VENDAITEM ADD VIT_NUMLANCTOAUX INTEGER;
