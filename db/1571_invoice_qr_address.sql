-- The consumer-query address of an NFC-e as the middleware answered it (the text of its QR code),
-- kept with the document so that the console can print the DANFE again. Documents recorded
-- before this column have none and cannot be reprinted.
ALTER TABLE VENDANFE ADD VNE_URLQRCODE VARCHAR(1000);
