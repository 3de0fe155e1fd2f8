#pragma once
// The micro terminal: a small sales device that keeps the day's product movement and unloads it
// as its register file "r60r.plu". The import turns that file into one finished cash sale on the
// terminal's open opening and reduces the opening, which then goes to the cash closing.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QString>
#include <vector>

struct MicroTerminalServicos
{
    static constexpr const char *Registro = "MicroTerminalServicos";
    // The closing of the micro terminal's reduced opening.
    Gancho<void(int PDV)> fechatoCaixa{Registro, "fechatoCaixa"};
    // The notice that closes the import: the operator checks the device's unloading confirmation
    // and returns it to its main screen (without the screens, a plain message says so).
    Gancho<void()> mensagemDescarregamento{Registro, "mensagemDescarregamento"};
    static MicroTerminalServicos &instancia();
};

// One line of the register file.
struct LinhaR60R
{
    qint64 PRO_CODIGO = 0;
    Currency VIT_VLRUNIT;
    Currency VIT_QTDE;
};

namespace MicroTerminal {

// The lines of the register file's text; false with the reason when a field is not a whole number.
[[nodiscard]] bool LerR60R(const QByteArray &Conteudo, std::vector<LinhaR60R> &Linhas, QString &Erro);
// Asks the device on that port and of that kind to unload its register into the file (the maker
// library "MendroMicroTerminal", found in the program folder). False when the transfer failed.
[[nodiscard]] bool Descarregar(int Porta, int Tipo, const QString &Arquivo);
// The reception of the device's fiscal totals (Tipo 1: records 60M/60A, 2: record 60D) into the
// file: the first status, then each next one asked. 1 connected and receiving, 2 to 99 percent,
// 100 finished, -1 failed during the reception, -27 failed to start (no library included).
[[nodiscard]] int IniciarRecepcaoTotais(int Porta, int Tipo, const QString &Arquivo);
[[nodiscard]] int StatusRecepcaoTotais();

} // namespace MicroTerminal

namespace Untfuncoes {

// "MicroTerminal/" in the program folder, created when missing.
QString DiretorioMicroTerminal();
// Imports the micro terminal PDV's register into its open opening; the second argument is not used.
void ImportarMicroTerminal(int PDV, const QString &Texto = {});

} // namespace Untfuncoes
