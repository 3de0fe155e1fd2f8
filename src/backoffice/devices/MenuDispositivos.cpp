/*
 * Keeps the menu's buttons in one shared list, which registrar() fills, botoes() reads without the
 * entries that have no action, and limpar() empties.
 */
#include "backoffice/devices/MenuDispositivos.h"

#include "backoffice/config/RegistroBotoes.h"

namespace MenuDispositivos {

namespace {
RegistroBotoes<Botao> &registro()
{
    // Built on the first call, so even a registration made during static initialisation finds the
    // list ready.
    static RegistroBotoes<Botao> v;
    return v;
}
} // namespace

void registrar(Botao b)
{
    registro().registrar(std::move(b));
}

std::vector<Botao> botoes()
{
    return registro().filtrar([](const Botao &b) { return bool(b.abrir); });
}

void limpar()
{
    registro().limpar();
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
