#include "backoffice/config/MenuConfiguracao.h"

#include "backoffice/config/RegistroBotoes.h"

namespace MenuConfiguracao {

namespace {

RegistroBotoes<Botao> &registro()
{
    static RegistroBotoes<Botao> botoes;
    return botoes;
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
}

} // namespace MenuConfiguracao
