#include "backoffice/config/MenuConfiguracao.h"

#include <algorithm>

namespace MenuConfiguracao {

namespace {

std::vector<Botao> &registro()
{
    static std::vector<Botao> botoes;
    return botoes;
}

} // namespace

void registrar(Botao b)
{
    auto &v = registro();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Botao &x) { return x.numero == b.numero; }), v.end());
    v.push_back(std::move(b));
    std::stable_sort(v.begin(), v.end(), [](const Botao &a, const Botao &c) { return a.numero < c.numero; });
}

std::vector<Botao> botoesVisiveis()
{
    std::vector<Botao> out;
    for (const Botao &b : registro())
        if (b.abrir && (!b.visivel || b.visivel()))
            out.push_back(b);
    return out;
}

void limpar()
{
    registro().clear();
}

} // namespace MenuConfiguracao
