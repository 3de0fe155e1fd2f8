#pragma once
// What the buttons of the fiscal-modules screen do, without widgets: the permission check, the
// question, the facade call and the audit row of each. The screen only lays the buttons out.
#include "core/Gancho.h"

#include <QString>
#include <functional>

namespace ModulosFiscais {

// Permission keys of the buttons.
inline const QString kLeituraMF = QStringLiteral("mnuECFLeituraMemoriaFiscal");

// The user's level for the key; below 1 the refusal is shown and false answered.
bool Permitido(const QString &Chave);

// The fiscal-memory reading and MFD mirror dialogs of the legal functions, filled at start by
// their screens; Local is "modulo" from this screen (its own audit rows and questions).
struct Ganchos
{
    static constexpr const char *Registro = "ModulosFiscais::Ganchos";
    Gancho<void(const QString &Local)> abrirLeituraMemoriaFiscal{Registro, "abrirLeituraMemoriaFiscal"};
    Gancho<void(const QString &Local)> abrirLeituraMFD{Registro, "abrirLeituraMFD"};
    static Ganchos &instancia();
};

void LeituraMemoriaFiscal();  // 01 (the permission, then the reading dialog)
void LeituraX();              // 02
void UltimaReducaoZ();        // 04 (the Z-reduction dialog in information mode)
void DataHoraImpressora();    // 05
void DataMovimento();         // 06
void NumSerieVersao();        // 07
void HorarioVerao();          // 08
void Truncamento();           // 09
void Arredondamento();        // 10
void LeituraMFD();            // 16 (the MFD mirror dialog)
void MesasContasAbertas();    // 18

// 13 to 15: the printer validated, the permission, the programming warning, a supervisor, then
// the dialog in a loop: `Dialogo` shows one and answers whether it programmed something.
enum class Programacao { Aliquota, RelatorioGerencial, FormaPagamento };
void Programar(Programacao Tipo, const std::function<bool()> &Dialogo);

} // namespace ModulosFiscais
