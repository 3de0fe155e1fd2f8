#pragma once
// The buttons of the printers and devices menu ("IMPRESSORA / RELATÓRIO"), by their fixed
// numbers. The registrations of this folder fill theirs; the screens of production terminals
// hang theirs on with the two functions below. A button without a screen is not shown.
#include <QString>
#include <functional>
#include <vector>

namespace MenuDispositivos {

struct Botao
{
    int numero = 0;
    QString nome;    // object name
    QString legenda; // caption
    std::function<void()> abrir;
};

void registrar(Botao b);
std::vector<Botao> botoes();
void limpar(); // for tests

// Button 03 "TRP (Terminal de Requisição de Produto)": the production terminal registration.
void RegistrarTelaCadTRP(std::function<void()> abrir);
// Button 12 "Configuração de TRP por Produto": the production terminals per product.
void RegistrarTelaConfigTRPProduto(std::function<void()> abrir);

} // namespace MenuDispositivos
