#pragma once
// The registry behind a menu whose buttons have fixed numbers: a button registered again under
// its number replaces the former one, and the buttons come out in number order.
#include <algorithm>
#include <vector>

template <class Botao> class RegistroBotoes
{
public:
    void registrar(Botao b)
    {
        m_botoes.erase(std::remove_if(m_botoes.begin(), m_botoes.end(), [&](const Botao &x) { return x.numero == b.numero; }),
                       m_botoes.end());
        m_botoes.push_back(std::move(b));
        std::stable_sort(m_botoes.begin(), m_botoes.end(), [](const Botao &a, const Botao &c) { return a.numero < c.numero; });
    }
    // Registers the button only when none has its number yet.
    void registrarSeAusente(Botao b)
    {
        if (std::none_of(m_botoes.begin(), m_botoes.end(), [&](const Botao &x) { return x.numero == b.numero; }))
            registrar(std::move(b));
    }
    // The buttons that pass the test, in order.
    template <class Teste> std::vector<Botao> filtrar(Teste mostrar) const
    {
        std::vector<Botao> out;
        for (const Botao &b : m_botoes)
            if (mostrar(b))
                out.push_back(b);
        return out;
    }
    void limpar() { m_botoes.clear(); }

private:
    std::vector<Botao> m_botoes;
};
