-- The permission keys of the inactive card's open sale: cancelling it and moving it to another card.
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('CANCCARTAOINATIVO', 'Cancelar venda de cartão inativo') MATCHING (PRG_FORM);
UPDATE OR INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('TRANSFCARTAOINATIVO', 'Transferir venda de cartão inativo') MATCHING (PRG_FORM);
