#pragma once
// A counter terminal on a fresh store database with the demo catalogue, a Bematech printer
// played by the simulator (registered for this terminal) and a scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;
class TmdBalcao;

class BalcaoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Counter sales of this terminal go to the fiscal printer.
    void fiscal(bool sim);
    // One condition of the simulated printer ("papel", "ligada"...).
    void simular(const char *chave, const QString &valor);
    void preVendaTerminal(bool sim);
    void definirConfig(const QString &chave, const QString &valor);
    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    // Looks the code up as the screens do and launches it; false when refused.
    bool lancar(const QString &codigo, const QString &qtde = QStringLiteral("1"), const QString &modo = QStringLiteral("D"));
    void etiquetaBalanca();
    QString cooImpressora();
    bool cupomAberto();
    QString serieImpressora();
    // A supervisor and a cashier able to sign in.
    void criarUsuarios();

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    TmdBalcao *bal = nullptr;
};
