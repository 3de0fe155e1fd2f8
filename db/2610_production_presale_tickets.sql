-- The department tickets of a pre-sale: a pre-sale terminal that sends its orders to the kitchen
-- when they are stored keeps their tickets beside the sales' ones. VEN_CONTROLE then holds the
-- pre-sale's number (PRV_CONTROLE), which may equal a sale's, so the kind joins the key.
ALTER TABLE TICKETDEPTO ADD TKD_PREVENDA CHAR(1) DEFAULT 'N' NOT NULL;
ALTER TABLE TICKETDEPTO DROP CONSTRAINT PK_TICKETDEPTO;
ALTER TABLE TICKETDEPTO ADD CONSTRAINT PK_TICKETDEPTO PRIMARY KEY (LOJ_CODIGO, CAI_DATA, TKD_PREVENDA, VEN_CONTROLE, TKD_SEQ);
ALTER TABLE TICKETDEPTO ADD CONSTRAINT CK_TKD_PREVENDA CHECK (TKD_PREVENDA IN ('S', 'N'));
