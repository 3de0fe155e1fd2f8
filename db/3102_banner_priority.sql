-- The kiosk shows a screen's banners by their priority (lowest first; banners without one last,
-- then by code), as the head office's banner records carry it.
ALTER TABLE CADBANNER ADD BNN_PRIORIDADE INTEGER;
