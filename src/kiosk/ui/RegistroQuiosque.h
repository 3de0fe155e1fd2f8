#pragma once
// The kiosk's button on the main menu ("Auto Atendimento"), shown on a terminal whose
// self-service role is "P" (pre-sales) or "V" (sales).
void RegistrarTelasAutoAtendimento();

class TMDVenda;
// The product look-up of the kiosk's entry mode ("AA") opens the kiosk's own sub-product choice,
// and a product going into a kiosk order the kiosk's own size (level) choice; the other modes keep
// their pickers.
void LigarEscolhasQuiosque(TMDVenda &venda);
