#pragma once
// Keeps the buttons the subsystems registered at load across a test that empties the menu.
#include "kit/MenuPrincipal.h"

#include <vector>

class RegistroMenuGuardado
{
public:
    RegistroMenuGuardado() : m_botoes(MenuPrincipal::botoesVisiveis()) {}
    ~RegistroMenuGuardado()
    {
        MenuPrincipal::limpar();
        for (const auto &b : m_botoes)
            MenuPrincipal::registrar(b);
    }

private:
    std::vector<MenuPrincipal::Botao> m_botoes;
};
