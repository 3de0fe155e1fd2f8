#pragma once
// Cash drawer and customer pole display.
#include <QString>
#include <functional>

class TMDStore;

namespace Untfuncoes {

// Opens the drawer as the terminal is configured (sPDV_ABERGAVETA "F" fiscal printer, "R" the
// drawer printer); unless SemAutorizacao, CFG_AUTABRIRGAVETA "S" asks a supervisor first.
void AbrirGaveta(const QString &ModoVenda, bool SemAutorizacao);
// The drawer wired to the terminal's drawer printer (iIMP_CODIGOGaveta).
void AbrirGavetaRemota();

// Two lines of 20 characters on the customer display, when the terminal has one.
void Display(const QString &Linha1, const QString &Linha2);
// Parity codes: 0 even, 1 odd, 2 none, 3 mark, 4 space.
void EscreverDisplay(int Porta, int Velocidade, int Paridade, int BitsDados, int BitsParada, const QString &Linha1,
                     const QString &Linha2);
// Through the OPOS display library; Porta "0" means the terminal's display port.
void EscreverDisplayOPOS(const QString &Linha1, const QString &Linha2, const QString &Porta);
void ApagarDisplayOPOS();
// Opens the OPOS display ("COM1", time-out in ms); false when the library is missing or refuses.
bool AbrirDisplayOPOS(const QString &Porta, int TempoLimite);

// The fiscal printer's drawer (Untecf.AbrirGavetaFiscal), registered by the fiscal facade.
void registrarGavetaFiscal(std::function<bool(int iECF)> abrir);
// True while the terminal registration screen is open (it reports display tests itself).
void registrarTelaCadastroPdvAberta(std::function<bool()> aberta);
// Hands the display command decoder and the OPOS opening to the central data module's start-up.
void RegistrarDisplayNoModulo(TMDStore &modulo);

} // namespace Untfuncoes
