#pragma once
// A table-service terminal (PDV 3) on a fresh store with the demo catalogue, tables 1 to 5, two
// waiters, the Bematech printer played by the simulator and a scripted operator; the table
// module's dialogs answer from the fixture's fields.
#include "support/TerminalBalcaoTeste.h"

#include "core/Currency.h"

#include <QDate>
#include <memory>

class TmdMesa;
class TMD;

class MesaTeste : public TerminalBalcaoTeste
{
protected:
    // `demo`: one more script of the demo folder (composable or combinable products).
    explicit MesaTeste(const char *demo = nullptr) : TerminalBalcaoTeste(demo) {}
    void SetUp() override;
    void TearDown() override;
    void dadosExtras() override;

    // Looks the code up and launches it on the loaded table.
    bool lancar(const QString &codigo, const QString &qtde = QStringLiteral("1"));
    // A stored table sale written directly: its VENDA and VENDAMESA rows.
    void vendaMesa(const QDate &data, int venda, int controle, int mesa, const char *situacao);
    // An open cash date.
    void diaAberto(const QDate &data);
    // A supervisor's authorisation accepted for the password 4826 (the user as typed), until the
    // test ends.
    void supervisor();
    // Another terminal (PDV `pdv`) on the same database, its settings loaded; the first stays current.
    std::unique_ptr<TMD> outroTerminal(int pdv = 4);

    TmdMesa *mesa = nullptr;
    // What the dialogs answer.
    int pessoas = 0;
    QString area = QStringLiteral("VARANDA");
    bool pessoasConfirma = true;
    Currency taxaDialogo;
    int pessoasDivisao = 0;
    Currency descontoDialogo;
    Currency referenciaDesconto; // what the discount dialog was shown
    int perguntasTaxa = 0;
};
