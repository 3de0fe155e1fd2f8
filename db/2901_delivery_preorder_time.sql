-- The time a delivery pre-order is booked for ("hh:mm:ss"): the column was one character wide and
-- could hold no time.
ALTER TABLE VENDADELIVERY ALTER COLUMN VDE_PREPEDIDOHORA TYPE VARCHAR(8);
