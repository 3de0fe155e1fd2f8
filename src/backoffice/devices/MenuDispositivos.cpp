#include "backoffice/devices/MenuDispositivos.h"

#include <algorithm>

namespace MenuDispositivos {

namespace {
std::vector<Botao> &registro()
{
    static std::vector<Botao> v;
    return v;
}
} // namespace

void registrar(Botao b)
{
    auto &v = registro();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Botao &x) { return x.numero == b.numero; }), v.end());
    v.push_back(std::move(b));
    std::stable_sort(v.begin(), v.end(), [](const Botao &a, const Botao &c) { return a.numero < c.numero; });
}

std::vector<Botao> botoes()
{
    std::vector<Botao> out;
    for (const Botao &b : registro())
        if (b.abrir)
            out.push_back(b);
    return out;
}

void limpar()
{
    registro().clear();
}

void RegistrarTelaCadTRP(std::function<void()> abrir)
{
    registrar({3, QStringLiteral("btnCadTRP"), QStringLiteral("TRP (Terminal de Requisição de Produto)"), std::move(abrir)});
}

void RegistrarTelaConfigTRPProduto(std::function<void()> abrir)
{
    registrar({12, QStringLiteral("btnConfigTRPProduto"), QStringLiteral("Configuração de TRP por Produto"), std::move(abrir)});
}

} // namespace MenuDispositivos
