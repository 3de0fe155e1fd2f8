#pragma once
// The download of a micro terminal's SINTEGRA fiscal totals (records 60M/60A or 60D): the store's
// micro terminals, and the reception run with its progress, warnings and audit row.
#include <QString>
#include <functional>
#include <vector>

namespace DescarregarTotais {

enum class Registro { R60MA, R60D };

struct Terminal
{
    int PDV = 0;
    QString Descricao;
    QString Porta; // "COM" and the port number ("COM" alone without one)
    int NumeroPorta = 0;
};

// The store's terminals marked as micro terminals, by code.
[[nodiscard]] bool Listar(int Loja, std::vector<Terminal> &Terminais);

// What the screen shows while the reception runs.
struct Progresso
{
    std::function<void()> abrir;                 // the progress window, "Tentando receber dados do Terminal"
    std::function<void(const QString &)> status; // its status line
    std::function<void(int)> posicao;            // the bar and the percentage
    std::function<void()> fechar;
};

enum class Resultado { Recebido, FalhaRecepcao, FalhaInicio, Outro };

// The run for the terminal chosen (PDV: the combo's text; blank refuses with "Selecione um PDV.").
// The received file goes to the micro-terminal folder; the audit row is written unless the
// reception broke off.
Resultado Descarregar(Registro R, int Loja, const QString &PDV, int Porta, const Progresso &P);

// Where the received totals of that terminal are kept.
QString Arquivo(Registro R, int Loja, const QString &PDV);

} // namespace DescarregarTotais
