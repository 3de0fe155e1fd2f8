#include "reports/MenuRelatorio.h"

#include "backoffice/config/RegistroBotoes.h"

namespace MenuRelatorio {

namespace {

RegistroBotoes<Botao> &registro()
{
    static RegistroBotoes<Botao> r;
    return r;
}

} // namespace

void registrar(Botao b)
{
    registro().registrar(std::move(b));
}

std::vector<Botao> botoes()
{
    return registro().filtrar([](const Botao &) { return true; });
}

void limpar()
{
    registro().limpar();
}

} // namespace MenuRelatorio
