#include "backoffice/config/MenuConfiguracao.h"

#include "backoffice/config/RegistroBotoes.h"

#include <map>

namespace MenuConfiguracao {

namespace {

RegistroBotoes<Botao> &registro()
{
    static RegistroBotoes<Botao> botoes;
    return botoes;
}

std::map<int, std::function<QString()>> &legendas()
{
    static std::map<int, std::function<QString()>> l;
    return l;
}

} // namespace

void registrar(Botao b)
{
    registro().registrar(std::move(b));
}

std::vector<Botao> botoesVisiveis()
{
    return registro().filtrar([](const Botao &b) { return b.abrir && (!b.visivel || b.visivel()); });
}

void limpar()
{
    registro().limpar();
    legendas().clear();
}

void definirLegendaAtual(int numero, std::function<QString()> legenda)
{
    legendas()[numero] = std::move(legenda);
}

std::function<QString()> legendaAtual(int numero)
{
    const auto it = legendas().find(numero);
    return it == legendas().end() ? std::function<QString()>() : it->second;
}

} // namespace MenuConfiguracao
