#pragma once
// The buttons of the back-office reports menu ("CONSULTAS / RELATÓRIOS"), by their number: each
// report subsystem registers its own once its screen exists, so the menu never shows a button
// that leads nowhere.
#include <QString>
#include <functional>
#include <vector>

namespace MenuRelatorio {

struct Botao
{
    int numero = 0;
    QString nome;    // object name, e.g. "btn4"
    QString legenda; // e.g. "Consulta de Faturamento"
    std::function<void()> abrir;
};

void registrar(Botao b);
std::vector<Botao> botoes();
void limpar(); // for tests

} // namespace MenuRelatorio
