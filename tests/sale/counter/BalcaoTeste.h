#pragma once
// A counter terminal on a fresh store database with the demo catalogue, a Bematech printer
// played by the simulator (registered for this terminal) and a scripted operator.
#include "support/TerminalBalcaoTeste.h"

#include <QString>

// Closes the counter sale open in `bal`, paid whole in cash, as the operator's closing does: the
// coupon closed on the printer of serial `serie` when the sale is fiscal, then the sale stored.
void fecharVendaEmDinheiro(TMD &md, TmdBalcao &bal, bool fiscal, const QString &serie = {});

class BalcaoTeste : public TerminalBalcaoTeste
{
protected:
    // `demo` names the script of the demo folder run after the catalogue.
    explicit BalcaoTeste(const char *demo = nullptr) : TerminalBalcaoTeste(demo) {}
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
    // A large store's catalogue in one statement: `produtos` products from code 1001 described
    // "Produto <code>", each with a bar code ("789" and the code in 10 digits) and one active price
    // level of 4.50.
    // `produtos` products from code `primeiro` on, each with a bar code and a price level.
    void catalogoGrande(int produtos, int primeiro = 1001);
    // Records the terminal's attachment has read so far (sequential and by index), as the engine
    // counts them (MON$RECORD_STATS), so a test of a hot path does not depend on timing. Each look
    // opens a transaction of its own, since the monitoring tables are a snapshot per transaction.
    qint64 registrosLidos();
    // Pages the terminal's attachment has written so far (MON$IO_STATS).
    qint64 paginasEscritas();
};
