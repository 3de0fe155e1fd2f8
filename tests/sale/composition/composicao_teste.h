#pragma once
// A counter terminal on a fresh store database with the demo catalogue and its composable
// sandwiches, a Bematech printer played by the simulator and a scripted operator.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "sale/composition/Composicao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TMD;
class TmdBalcao;

class ComposicaoTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Counter sales of this terminal go to the fiscal printer.
    void fiscal(bool sim);
    void definirConfig(const QString &chave, const QString &valor);
    void executar(const QString &sql, const SqlParams &params = {});
    SqlValue ler(const QString &sql, const SqlParams &params = {});
    // The counter sale opened as its first launch opens it; the composition's parameters for it.
    ParametrosComposicao parametros(bool touch);
    // What the simulated printer printed so far.
    QString bobina();
    // A component of the touch list offered under the current operation for the product.
    ComponenteDisponivel componente(Composicao &c, int produto);

    // Demo products.
    static constexpr int kXSalada = 1311, kNatural = 1312, kBacon = 1313, kQueijo = 1314, kOvo = 1315, kCebola = 1316,
                         kTomate = 1317, kAlface = 1318;
    static constexpr int kIngredientes = 132;

    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
    TmdBalcao *bal = nullptr;
};
