#pragma once
// A counter terminal on a fresh store database with the demo catalogue, a Bematech printer
// played by the simulator (registered for this terminal) and a scripted operator.
#include "support/TerminalBalcaoTeste.h"

class BalcaoTeste : public TerminalBalcaoTeste
{
protected:
    void dadosExtras() override;

    // One condition of the simulated printer ("papel", "ligada"...).
    void simular(const char *chave, const QString &valor);
    void preVendaTerminal(bool sim);
    // Looks the code up as the screens do and launches it; false when refused.
    bool lancar(const QString &codigo, const QString &qtde = QStringLiteral("1"), const QString &modo = QStringLiteral("D"));
    void etiquetaBalanca();
    QString cooImpressora();
    bool cupomAberto();
    QString serieImpressora();
    // A supervisor and a cashier able to sign in.
    void criarUsuarios();
};
