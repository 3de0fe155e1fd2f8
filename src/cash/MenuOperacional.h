#pragma once
// The screens of the operational menu that other parts of the program provide. Each button calls
// its hook; while a hook is empty the button tells the operator that the screen is not available
// yet. The cash screens of this layer (opening, withdrawal, supply, situation panel, drop-safe
// collection) are called directly.
#include "core/Gancho.h"

#include <QString>

struct MenuOperacionalServicos
{
    static constexpr const char *Registro = "MenuOperacionalServicos";
    // The reduction of a terminal's opening (0: the screen asks for the terminal), keyboard or
    // touch as the terminal is set (TMD.bPDV_TOUCHOPERACIONAL).
    Gancho<void(int PDV)> reducaoCaixa{Registro, "reducaoCaixa"};
    // The reduction the PDV situation panel asks for one terminal: that terminal only (its field,
    // search and the panel button locked), "PDV reduzido com sucesso." once reduced.
    Gancho<void(int PDV)> reducaoCaixaPainel{Registro, "reducaoCaixaPainel"};
    // The closing of a reduced opening (0: the screen asks for the terminal).
    Gancho<void(int PDV)> fechatoCaixa{Registro, "fechatoCaixa"};
    // The closing the PDV situation panel asks for one terminal: that terminal loaded on show, its
    // search and the panel button off, the screen closed after the closing or a cancelled count.
    Gancho<void(int PDV)> fechatoCaixaPainel{Registro, "fechatoCaixaPainel"};
    // The day closing (0: the store's day; a terminal: that terminal's day in a 24-hour store).
    Gancho<void(int PDV)> encerramentoDia{Registro, "encerramentoDia"};
    Gancho<void()> reimpressaoReducao{Registro, "reimpressaoReducao"};
    Gancho<void()> flashVendas{Registro, "flashVendas"};
    Gancho<void()> caixaPorAbertura{Registro, "caixaPorAbertura"};
    Gancho<void()> caixaDiario{Registro, "caixaDiario"};
    Gancho<void()> visualCaixaParcial{Registro, "visualCaixaParcial"};
    Gancho<void()> menuNFeEstoque{Registro, "menuNFeEstoque"};
    Gancho<void()> cancelarDoacao{Registro, "cancelarDoacao"};
    Gancho<void()> painelMetas{Registro, "painelMetas"};
    Gancho<void()> gerarArquivosIntegracao{Registro, "gerarArquivosIntegracao"};
    static MenuOperacionalServicos &instancia();
};

namespace MenuOperacional {

// What the operator reads on a button whose screen is not in this build.
QString Indisponivel(const QString &Tela);
// Runs the hook, or tells the operator the screen is not available yet.
void Chamar(const Gancho<void()> &g, const QString &Tela);
void Chamar(const Gancho<void(int)> &g, int PDV, const QString &Tela);

} // namespace MenuOperacional
