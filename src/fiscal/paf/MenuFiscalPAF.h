#pragma once
// What the buttons of the fiscal menu do, without widgets: the question, the printer reading or
// report or file, the audit row. The screen lays out the buttons the layout names and calls these.
#include <QList>
#include <QString>

namespace MenuFiscalPAF {

enum class Botao {
    LX, LMF, ArqMF, ArqMFD, ArqAC1704, TransfMesas, Identificacao, VendasPeriodo, IndiceTecnico, Parametros,
    RegistrosPAF, MesasAbertas, EspelhoMFD, EnvioReducaoZ, EnvioEstoque, VendasCPF
};

struct DefBotao
{
    Botao botao;
    int numero;      // the number of its hint in this layout
    QString legenda;
    QString dica;    // "01 - LX"
};

// The buttons of the layout (Novo: the one for rules version 5.6) that the rules version in force
// shows, in order.
QList<DefBotao> Botoes(bool Novo);
// Whether the version in force opens the newer layout (5.6 exactly, rounded to one decimal).
bool LayoutNovo();

// Runs the button.
void Executar(Botao b);

} // namespace MenuFiscalPAF
