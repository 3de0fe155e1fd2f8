#pragma once
// The kiosk's button on the main menu ("Auto Atendimento"), shown on a terminal whose
// self-service role is "P" (pre-sales) or "V" (sales).
void RegistrarTelasAutoAtendimento();
